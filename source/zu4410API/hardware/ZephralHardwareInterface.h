// The model extension of the hardware interface that both hardware variants of this family
// implement: the device-information report and the model's own channel and FIR filter
// commits. The model experts reach it by casting the session's hardware interface.
#ifndef ZU4410API_HARDWARE_ZEPHRALHARDWAREINTERFACE_H
#define ZU4410API_HARDWARE_ZEPHRALHARDWAREINTERFACE_H

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "zusdo/hardware/HardwareInterface.h"
#include "zusdo/types/Enumerations.h"

namespace zu4410API {

// Operations 55 to 58. The base is virtual so that a simulated board can also derive from
// the simulated device's own hardware bases.
class ZephralHardwareInterface : public virtual zusdo::HardwareInterface {
 public:
  ~ZephralHardwareInterface() override = default;

  // 55: one line identifying the board (product code, memory, calibration map revisions,
  // CPLD date, bitfile signature). Simulated: "Not Available".
  virtual std::string getDeviceInformation() = 0;
  // 56: FIR filter of one channel; a channel above 7 is refused with 0xBFFA9178, an enabled
  // filter needs exactly 15 coefficients (else 0xBFFA8306).
  virtual void commitFirFilter(std::uint32_t channel, bool enabled,
                               const std::vector<double>& coefficients) = 0;
  // 57: verifies and commits one channel's settings and digital correction. A coupling other
  // than AC or DC is refused with 0xBFFA9126 before anything is written.
  virtual void commitChannelSettings(std::uint32_t channel, zusdo::VerticalCoupling coupling,
                                     bool correctionEnabled, double impedance, double range, double offset,
                                     double bandwidth, double rangeAdjust, double sampleRate) = 0;
  // 58: the channel's actual input range as the scaling coefficients' gain and offset; the
  // same checks as commitChannelSettings. The third argument is not read.
  virtual void getActualChannelRange(std::uint32_t channel, zusdo::VerticalCoupling coupling,
                                     double tisFactor, bool scaling, double& gain, double impedance,
                                     double range, double offset, double bandwidth, double rangeAdjust,
                                     double sampleRate, double& offsetOut) = 0;
};

// The Zephral model behind a device's hardware; std::bad_cast for none or another model.
inline ZephralHardwareInterface* modelOf(zusdo::HardwareInterface* hardware) {
  if (hardware == nullptr) throw std::bad_cast();
  return &dynamic_cast<ZephralHardwareInterface&>(*hardware);
}

}  // namespace zu4410API

#endif
