// The simulated board of this family: the simulated device with the model's answers.
#ifndef ZU4410API_HARDWARE_ZEPHRALSIMULATED_H
#define ZU4410API_HARDWARE_ZEPHRALSIMULATED_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "source/zu4410API/hardware/ZephralHardwareInterface.h"
#include "zusdo/simulated/SimulatedDevice.h"

namespace zu4410API {

class ZephralSimulated : public zusdo::SimulatedDevice, public ZephralHardwareInterface {
 public:
  explicit ZephralSimulated(std::int32_t productId);
  ~ZephralSimulated() override;

  // 4 channels and 768 MiB for product ids 0x7790 and 0x7794; 8 channels and 1.5 GiB otherwise.
  std::uint32_t getNumberOfChannels() override;
  std::uint64_t getMemorySize() override;
  bool hasFixedBandwidth() override;
  // No probe-compensation block on a simulated board.
  bool enableProbeCompensation(bool enable) override;
  std::int32_t getExtendedStatus() override;
  // Not supported: 0xBFFA0011.
  void writeSkeilonSignalEnable(std::uint32_t channel, std::uint16_t mode) override;

  std::string getDeviceInformation() override;
  // Checks the channel as commitChannel does; the channel's scaling stays as it was.
  void commitFirFilter(std::uint32_t channel, bool enabled, const std::vector<double>& coefficients) override;
  // Keeps the channel's actual range for the doubles of later fetches, as commitChannel does:
  // the model experts commit channels through this operation only.
  void commitChannelSettings(std::uint32_t channel, zusdo::VerticalCoupling coupling, bool correctionEnabled,
                             double impedance, double range, double offset, double bandwidth,
                             double rangeAdjust, double sampleRate) override;
  void getActualChannelRange(std::uint32_t channel, zusdo::VerticalCoupling coupling, double tisFactor,
                             bool scaling, double& gain, double impedance, double range, double offset,
                             double bandwidth, double rangeAdjust, double sampleRate,
                             double& offsetOut) override;

  std::int32_t productId() const noexcept { return productId_; }

 private:
  std::int32_t productId_;
};

// A simulated board for the PCI product id.
std::shared_ptr<zusdo::HardwareInterface> makeZephralSimulated(std::int32_t productId);

}  // namespace zu4410API

#endif
