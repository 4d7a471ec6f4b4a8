// The board's calibration data as the device API reads and writes it. Every operation is one
// call of the calibration-data library on the caller's thread; a library error becomes a
// zuerr::Exception with the library's code and elaboration, a warning is dropped.
#ifndef ZUZEPHRALHLCONFIG_CALDATAINTERFACE_H
#define ZUZEPHRALHLCONFIG_CALDATAINTERFACE_H

#include <cstdint>
#include <vector>

#include "zuZephralHLConfig/ChannelSettings.h"
#include "zuZephralHLConfig/GainOffset.h"

namespace nZUAPALS100 {
struct ByteBuffer;
}

namespace zu4410CalData {

// When an adjustment was made. The library hands the words over word1 first.
struct AdjustmentTime {
  std::uint64_t word0 = 0;
  std::uint64_t word1 = 0;
};

}  // namespace zu4410CalData

namespace hsaiCommon {

// What the synchronisation blocks need of the calibration data.
class iHsaiSyncCalData {
 public:
  virtual ~iHsaiSyncCalData() = default;
  // Seconds of a fine TDC code at the converter's clock period.
  virtual double convertTdcCodeToTime(std::int32_t code, double period) = 0;
  // The phase-DAC code for the requested shift; residual receives the time the code applies.
  virtual std::uint32_t convertTimeToPhaseDacCode(double& residual, double currentValue, double requestedTime,
                                                  double period) = 0;
  virtual std::uint32_t getSyncTimebaseCalData() = 0;
};

}  // namespace hsaiCommon

namespace zu4410CalData {

// Keys of a ChannelConfiguration are converted before the library is called; an invalid field
// fails with 0xBFFA8306 and its converter's message without a call.
class GroupACalDataInterface : public hsaiCommon::iHsaiSyncCalData {
 public:
  virtual std::vector<std::uint8_t> serializeFactoryCalData() = 0;
  virtual std::vector<std::uint8_t> serializeExternalCalData() = 0;
  virtual std::vector<std::uint8_t> serializeSelfCalData() = 0;
  // Append the image to the buffer; a buffer that cannot grow fails with -52000 and keeps the
  // bytes appended before.
  virtual void serializeFactoryCalDataToBuffer(nZUAPALS100::ByteBuffer& buffer) = 0;
  virtual void serializeExternalCalDataToBuffer(nZUAPALS100::ByteBuffer& buffer) = 0;
  virtual void serializeSelfCalDataToBuffer(nZUAPALS100::ByteBuffer& buffer) = 0;
  virtual void getMiscInfo(void* a, void* b, void* c) = 0;
  virtual void setMiscInfo(const void* a, const void* b) = 0;
  virtual hsaiCommon::GainOffset getDcCalData(const hsaiGroupA::ChannelConfiguration& configuration) = 0;
  virtual void setDcCalData(const hsaiGroupA::ChannelConfiguration& configuration,
                            const hsaiCommon::GainOffset& calibration) = 0;
  virtual std::uint32_t getTimebaseCalData() = 0;
  virtual void setTimebaseCalData(std::uint32_t value) = 0;
  // Two calls: the count, then the elements; differing counts fail with -52003.
  virtual std::vector<std::uint64_t> getTdcCalData() = 0;
  virtual void setTdcCalData(const std::vector<std::uint64_t>& elements) = 0;
  virtual std::vector<double> getPhaseCalData() = 0;
  // The vector must hold two elements, else -52005 without a call.
  virtual void setPhaseCalData(const std::vector<double>& values) = 0;
  virtual void getDcAdjustmentInfo(AdjustmentTime& time, float& value) = 0;
  virtual void setDcAdjustmentInfo(const AdjustmentTime& time, float value) = 0;
  virtual void getTimebaseAdjustmentInfo(AdjustmentTime& time, float& value) = 0;
  virtual void setTimebaseAdjustmentInfo(const AdjustmentTime& time, float value) = 0;
  virtual std::uint32_t getExternalCalMapRevision() = 0;
  virtual std::uint32_t getSelfCalMapRevision() = 0;
};

// Models 1 to 3.
class ZephralCalDataInterface : public virtual GroupACalDataInterface {};

// Models 4 to 6: the front-end DACs' calibration.
class BrontalCalDataInterface : public virtual GroupACalDataInterface {
 public:
  virtual std::uint16_t getCompensatedAttenuatorCalData(const hsaiGroupA::ChannelConfiguration& configuration) = 0;
  virtual void setCompensatedAttenuatorCalData(const hsaiGroupA::ChannelConfiguration& configuration,
                                               std::int32_t code) = 0;
  // Gain in DAC codes per volt, offset the code of 0 V.
  virtual hsaiCommon::GainOffset getOffsetDacCalData(const hsaiGroupA::ChannelConfiguration& configuration) = 0;
  virtual void setOffsetDacCalData(const hsaiGroupA::ChannelConfiguration& configuration,
                                   const hsaiCommon::GainOffset& calibration) = 0;
  virtual void getOffsetDac1MOhmAdjustmentInfo(AdjustmentTime& time, float& value) = 0;
  virtual void setOffsetDac1MOhmAdjustmentInfo(const AdjustmentTime& time, float value) = 0;
  virtual void getOffsetDac50OhmAdjustmentInfo(AdjustmentTime& time, float& value) = 0;
  virtual void setOffsetDac50OhmAdjustmentInfo(const AdjustmentTime& time, float value) = 0;
  virtual void getCompensatedAttenuationAdjustmentInfo(AdjustmentTime& time, float& value) = 0;
  virtual void setCompensatedAttenuationAdjustmentInfo(const AdjustmentTime& time, float value) = 0;
  virtual void getPhaseCalAdjustmentInfo(AdjustmentTime& time, float& value) = 0;
  virtual void setPhaseCalAdjustmentInfo(const AdjustmentTime& time, float value) = 0;
  virtual void getTdcCalAdjustmentInfo(AdjustmentTime& time, float& value) = 0;
  virtual void setTdcCalAdjustmentInfo(const AdjustmentTime& time, float value) = 0;
};

}  // namespace zu4410CalData

#endif
