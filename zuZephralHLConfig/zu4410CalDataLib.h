// The client of the calibration-data library over one calibration-data session. The client
// does not own the session; it keeps nothing but the handle.
#ifndef ZUZEPHRALHLCONFIG_ZU4410CALDATALIB_H
#define ZUZEPHRALHLCONFIG_ZU4410CALDATALIB_H

#include <cstdint>
#include <memory>

#include "zuZephralHLConfig/CalDataInterface.h"

namespace zu4410caldatalibclient {

// Abstract base for both device clients. It implements every method of the group-A interface, each
// forwarding to the library with handle_. The interface is a virtual base, so a derived class that
// also reaches it through another path holds a single copy of it.
class zu4410CalDataLib : public virtual zu4410CalData::GroupACalDataInterface {
 public:
  // Only stores the handle and makes no library call, so nothing checks the handle until the first
  // method call.
  explicit zu4410CalDataLib(std::uint32_t handle) noexcept : handle_(handle) {}
  // Pure virtual yet defined in the source file. This keeps the class abstract, so
  // createCalDataLib can only return one of the two final subclasses.
  ~zu4410CalDataLib() override = 0;

  double convertTdcCodeToTime(std::int32_t code, double period) override;
  std::uint32_t convertTimeToPhaseDacCode(double& residual, double currentValue, double requestedTime,
                                          double period) override;
  // Returns the same value as getTimebaseCalData.
  std::uint32_t getSyncTimebaseCalData() override;
  std::vector<std::uint8_t> serializeFactoryCalData() override;
  std::vector<std::uint8_t> serializeExternalCalData() override;
  std::vector<std::uint8_t> serializeSelfCalData() override;
  void serializeFactoryCalDataToBuffer(nZUAPALS100::ByteBuffer& buffer) override;
  void serializeExternalCalDataToBuffer(nZUAPALS100::ByteBuffer& buffer) override;
  void serializeSelfCalDataToBuffer(nZUAPALS100::ByteBuffer& buffer) override;
  void getMiscInfo(void* a, void* b, void* c) override;
  void setMiscInfo(const void* a, const void* b) override;
  hsaiCommon::GainOffset getDcCalData(const hsaiGroupA::ChannelConfiguration& configuration) override;
  void setDcCalData(const hsaiGroupA::ChannelConfiguration& configuration,
                    const hsaiCommon::GainOffset& calibration) override;
  std::uint32_t getTimebaseCalData() override;
  void setTimebaseCalData(std::uint32_t value) override;
  // Reads in two library calls and raises a software fault if the element count changes between
  // them.
  std::vector<std::uint64_t> getTdcCalData() override;
  void setTdcCalData(const std::vector<std::uint64_t>& elements) override;
  // Always two elements, stored in the reverse of the library's argument order; setPhaseCalData
  // rejects any other size.
  std::vector<double> getPhaseCalData() override;
  void setPhaseCalData(const std::vector<double>& values) override;
  void getDcAdjustmentInfo(zu4410CalData::AdjustmentTime& time, float& value) override;
  void setDcAdjustmentInfo(const zu4410CalData::AdjustmentTime& time, float value) override;
  void getTimebaseAdjustmentInfo(zu4410CalData::AdjustmentTime& time, float& value) override;
  void setTimebaseAdjustmentInfo(const zu4410CalData::AdjustmentTime& time, float value) override;
  std::uint32_t getExternalCalMapRevision() override;
  std::uint32_t getSelfCalMapRevision() override;

 private:
  // Passed as the first argument of every library call made by the methods above. It is private,
  // so subclasses cannot reach it.
  std::uint32_t handle_;
};

// Adds no methods or state of its own; everything it offers comes from zu4410CalDataLib.
class ZephralCalDataLib final : public zu4410CalDataLib, public virtual zu4410CalData::ZephralCalDataInterface {
 public:
  explicit ZephralCalDataLib(std::uint32_t handle) noexcept : zu4410CalDataLib(handle) {}
  ~ZephralCalDataLib() override = default;
};

// Adds the attenuator, offset-DAC and extra adjustment-info methods on top of the base client.
// Unlike the Zephral client, its interface base is not virtual.
class BrontalCalDataLib final : public zu4410CalDataLib, public zu4410CalData::BrontalCalDataInterface {
 public:
  // Both handle copies are set from the same argument, so base-class and Brontal-only methods
  // address the same session.
  explicit BrontalCalDataLib(std::uint32_t handle) noexcept : zu4410CalDataLib(handle), handle_(handle) {}
  ~BrontalCalDataLib() override = default;

  std::uint16_t getCompensatedAttenuatorCalData(const hsaiGroupA::ChannelConfiguration& configuration) override;
  void setCompensatedAttenuatorCalData(const hsaiGroupA::ChannelConfiguration& configuration,
                                       std::int32_t code) override;
  hsaiCommon::GainOffset getOffsetDacCalData(const hsaiGroupA::ChannelConfiguration& configuration) override;
  void setOffsetDacCalData(const hsaiGroupA::ChannelConfiguration& configuration,
                           const hsaiCommon::GainOffset& calibration) override;
  void getOffsetDac1MOhmAdjustmentInfo(zu4410CalData::AdjustmentTime& time, float& value) override;
  void setOffsetDac1MOhmAdjustmentInfo(const zu4410CalData::AdjustmentTime& time, float value) override;
  void getOffsetDac50OhmAdjustmentInfo(zu4410CalData::AdjustmentTime& time, float& value) override;
  void setOffsetDac50OhmAdjustmentInfo(const zu4410CalData::AdjustmentTime& time, float value) override;
  void getCompensatedAttenuationAdjustmentInfo(zu4410CalData::AdjustmentTime& time, float& value) override;
  void setCompensatedAttenuationAdjustmentInfo(const zu4410CalData::AdjustmentTime& time, float value) override;
  void getPhaseCalAdjustmentInfo(zu4410CalData::AdjustmentTime& time, float& value) override;
  void setPhaseCalAdjustmentInfo(const zu4410CalData::AdjustmentTime& time, float value) override;
  void getTdcCalAdjustmentInfo(zu4410CalData::AdjustmentTime& time, float& value) override;
  void setTdcCalAdjustmentInfo(const zu4410CalData::AdjustmentTime& time, float value) override;

 private:
  // A second copy of the handle, needed because the base class's handle_ is private. It must stay
  // equal to the base's copy.
  std::uint32_t handle_;
};

// Models 1 to 3: the Zephral client, 4 to 6: the Brontal client; else 0xBFFA9178.
std::unique_ptr<zu4410CalDataLib> createCalDataLib(std::uint32_t handle, std::uint32_t modelCode);

}  // namespace zu4410caldatalibclient

#endif
