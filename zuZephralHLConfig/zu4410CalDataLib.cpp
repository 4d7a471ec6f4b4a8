/*
 * Implements the calibration-data clients as thin wrappers over the zu4410CalData C library. Each
 * method converts its arguments to library types, makes one library call on the stored handle
 * through callLibrary (two calls for the TDC table), and converts the outputs back. callLibrary
 * gives the library a fresh status record laid over a zuerr::Status and throws a zuerr::Exception
 * on a negative code. Channel configurations pass through keysOf before every DC, offset-DAC and
 * attenuator call. The serialization and adjustment-info methods share generic helpers that take
 * the library entry point as a function pointer, and createCalDataLib picks the concrete client
 * from the model code.
 */
#include "zuZephralHLConfig/zu4410CalDataLib.h"

#include <exception>

#include "support/zuapal/ByteBuffer.h"
#include "support/zuapal/tStatus.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"
#include "zu4410caldata.h"
#include "zuGroupAUtilities/BasicType2EnumConversion.h"
#include "zuGroupAUtilities/RaiseMessage.h"

namespace zu4410caldatalibclient {

namespace {

using zu4410CalData::AdjustmentTime;

// The library writes into the caller's status record, whose layout it shares.
zu4410CalData_Status* asLibraryStatus(zuerr::Status& status) noexcept {
  // If the two records ever differ in size the build stops here, because the cast below would
  // otherwise let the library write past the end of the zuerr::Status.
  static_assert(sizeof(zu4410CalData_Status) == sizeof(zuerr::Status), "the library shares the status layout");
  return reinterpret_cast<zu4410CalData_Status*>(&status);
}

// One library call with a fresh record: an error throws (unless an exception is already on its
// way), a warning is dropped.
template <typename Call>
void callLibrary(Call&& call) {
  zuerr::Status status;
  call(asLibraryStatus(status));
  // Only a negative code throws; zero or a positive code returns normally. While another exception
  // is propagating, for example from a destructor during unwinding, a second throw would call
  // std::terminate. In that case the error is dropped and the caller keeps its preset outputs.
  if (status.code < 0 && std::uncaught_exceptions() == 0) throw zuerr::Exception(status);
}

// The library's keys of a front-end state, converted in the order range, bandwidth, coupling,
// impedance, sample rate so that the first invalid field decides the error.
struct Keys {
  std::uint32_t channel;
  std::uint8_t bandwidth;
  std::uint8_t coupling;
  std::uint8_t impedance;
  double range;
  double sampleRate;
};

Keys keysOf(const hsaiGroupA::ChannelConfiguration& c, bool withSampleRate) {
  // Value-initialised, so sampleRate stays 0.0 when withSampleRate is false; the attenuator and
  // offset-DAC calls that pass false never read it.
  Keys keys{};
  keys.channel = c.channel;
  keys.range = hsaiGroupA::verticalRangeToVolts(c.verticalRange);
  // Bandwidth goes through two conversions: first to the bandwidth type, then to the library's
  // byte code.
  keys.bandwidth = hsaiGroupA::toCalDataBandwidth(hsaiGroupA::toBandwidthType(static_cast<std::int32_t>(c.bandwidth)));
  keys.coupling = hsaiGroupA::toCalDataCoupling(static_cast<std::int32_t>(c.coupling));
  keys.impedance = hsaiGroupA::toCalDataImpedance(static_cast<std::int32_t>(c.impedance));
  if (withSampleRate) keys.sampleRate = hsaiGroupA::adcSampleRateSelectToRate(c.adcSampleRateSelect);
  return keys;
}

using Serialize = void (*)(std::uint32_t, const std::uint8_t**, std::uint32_t*, zu4410CalData_Status*);
using GetAdjustment = void (*)(std::uint32_t, std::uint64_t*, std::uint64_t*, double*, zu4410CalData_Status*);
using SetAdjustment = void (*)(std::uint32_t, std::uint64_t, std::uint64_t, double, zu4410CalData_Status*);

// Copies the library's serialized bytes into a vector owned by the caller. A null data pointer
// yields an empty vector whatever size reports.
std::vector<std::uint8_t> serializeToVector(std::uint32_t handle, Serialize serialize) {
  const std::uint8_t* data = nullptr;
  std::uint32_t size = 0;
  callLibrary([&](zu4410CalData_Status* s) { serialize(handle, &data, &size, s); });
  if (data == nullptr) return {};
  return std::vector<std::uint8_t>(data, data + size);
}

// Appends the serialized bytes to the end of buffer one at a time, growing it by one slot per byte
// with insertRoom. For example, 3 bytes appended to a buffer of size 10 leave it at size 13. If a
// growth fails, the loop stops and the bytes copied so far stay in the buffer. A memory-full
// platform status is then recorded and converted into a zuerr::Exception, unless an exception is
// already propagating.
void serializeToBuffer(std::uint32_t handle, Serialize serialize, nZUAPALS100::ByteBuffer& buffer) {
  const std::uint8_t* data = nullptr;
  std::uint32_t size = 0;
  callLibrary([&](zu4410CalData_Status* s) { serialize(handle, &data, &size, s); });
  nZUAPALS100::tStatus platform;
  // A null data pointer appends nothing, even when size is nonzero.
  for (std::uint32_t i = 0; i < size && data != nullptr && !platform.isError(); ++i) {
    buffer.insertRoom(buffer.size, 1);
    if (buffer.allocationFailed) {
      platform.setCode(zuapalerr_memoryFull, "zu4410api", __FILE__, __LINE__);
      break;
    }
    buffer.data[buffer.size] = data[i];
    ++buffer.size;
  }
  if (platform.isError() && std::uncaught_exceptions() == 0) {
    zuerr::Exception error;
    platform.mergeInto(error.status);
    throw error;
  }
}

// Both outputs are cleared before the call, so after any failure the caller holds zeros rather
// than its old values. The library's double is narrowed to float on the way out.
void getAdjustment(std::uint32_t handle, GetAdjustment get, AdjustmentTime& time, float& value) {
  std::uint64_t word1 = 0;
  std::uint64_t word0 = 0;
  double result = 0.0;
  time = AdjustmentTime{};
  value = 0.0f;
  callLibrary([&](zu4410CalData_Status* s) { get(handle, &word1, &word0, &result, s); });
  time.word1 = word1;
  time.word0 = word0;
  value = static_cast<float>(result);
}

void setAdjustment(std::uint32_t handle, SetAdjustment set, const AdjustmentTime& time, float value) {
  // The float is widened to double for the library; the two time words pass across unchanged.
  callLibrary([&](zu4410CalData_Status* s) { set(handle, time.word1, time.word0, static_cast<double>(value), s); });
}

}  // namespace

// Defines the pure virtual destructor. A definition is required even though the declaration is =
// 0, because every derived destructor calls it.
zu4410CalDataLib::~zu4410CalDataLib() = default;

double zu4410CalDataLib::convertTdcCodeToTime(std::int32_t code, double period) {
  // 0.0 is what the caller gets if the call fails while an exception is already propagating.
  double time = 0.0;
  callLibrary([&](zu4410CalData_Status* s) { zu4410CalData_ConvertTdcCodeToTime2(handle_, code, period, &time, s); });
  return time;
}

std::uint32_t zu4410CalDataLib::convertTimeToPhaseDacCode(double& residual, double currentValue,
                                                          double requestedTime, double period) {
  // Not preset by the library's contract; 0 keeps a failed call from reading an indeterminate value.
  std::uint32_t code = 0;
  callLibrary([&](zu4410CalData_Status* s) {
    zu4410CalData_ConvertTimeToPhaseDacCode2(handle_, &code, &residual, currentValue, requestedTime, period, s);
  });
  return code;
}

// Reads the same timebase value as getTimebaseCalData, through the same single library call.
std::uint32_t zu4410CalDataLib::getSyncTimebaseCalData() { return getTimebaseCalData(); }

// The three serializers differ only in the library entry point they hand to serializeToVector; the
// ToBuffer variants below do the same with serializeToBuffer.
std::vector<std::uint8_t> zu4410CalDataLib::serializeFactoryCalData() {
  return serializeToVector(handle_, &zu4410CalData_SerializeFactoryCalData);
}
std::vector<std::uint8_t> zu4410CalDataLib::serializeExternalCalData() {
  return serializeToVector(handle_, &zu4410CalData_SerializeExternalCalData);
}
std::vector<std::uint8_t> zu4410CalDataLib::serializeSelfCalData() {
  return serializeToVector(handle_, &zu4410CalData_SerializeSelfCalData);
}

void zu4410CalDataLib::serializeFactoryCalDataToBuffer(nZUAPALS100::ByteBuffer& buffer) {
  serializeToBuffer(handle_, &zu4410CalData_SerializeFactoryCalData, buffer);
}
void zu4410CalDataLib::serializeExternalCalDataToBuffer(nZUAPALS100::ByteBuffer& buffer) {
  serializeToBuffer(handle_, &zu4410CalData_SerializeExternalCalData, buffer);
}
void zu4410CalDataLib::serializeSelfCalDataToBuffer(nZUAPALS100::ByteBuffer& buffer) {
  serializeToBuffer(handle_, &zu4410CalData_SerializeSelfCalData, buffer);
}

// The three pointers are passed to the library untouched; this code neither reads nor checks them.
void zu4410CalDataLib::getMiscInfo(void* a, void* b, void* c) {
  callLibrary([&](zu4410CalData_Status* s) { zu4410CalData_GetMiscInfo(handle_, a, b, c, s); });
}

void zu4410CalDataLib::setMiscInfo(const void* a, const void* b) {
  callLibrary([&](zu4410CalData_Status* s) { zu4410CalData_SetMiscInfo(handle_, a, b, s); });
}

hsaiCommon::GainOffset zu4410CalDataLib::getDcCalData(const hsaiGroupA::ChannelConfiguration& configuration) {
  // DC calibration is keyed on the sample rate as well as the front-end fields.
  const Keys k = keysOf(configuration, true);
  double gain = 0.0;
  double offset = 0.0;
  callLibrary([&](zu4410CalData_Status* s) {
    zu4410CalData_GetDcCalData2(handle_, k.channel, k.bandwidth, k.coupling, k.impedance, k.range, 0.0,
                                k.sampleRate, &gain, &offset, s);
  });
  return hsaiCommon::GainOffset(gain, offset);
}

void zu4410CalDataLib::setDcCalData(const hsaiGroupA::ChannelConfiguration& configuration,
                                    const hsaiCommon::GainOffset& calibration) {
  const Keys k = keysOf(configuration, true);
  callLibrary([&](zu4410CalData_Status* s) {
    zu4410CalData_SetDcCalData2(handle_, k.channel, k.bandwidth, k.coupling, k.impedance, k.range, 0.0,
                                k.sampleRate, calibration.gain, calibration.offset, s);
  });
}

std::uint32_t zu4410CalDataLib::getTimebaseCalData() {
  std::uint32_t value = 0;
  callLibrary([&](zu4410CalData_Status* s) { zu4410CalData_GetTimebaseCalData(handle_, &value, s); });
  return value;
}

void zu4410CalDataLib::setTimebaseCalData(std::uint32_t value) {
  callLibrary([&](zu4410CalData_Status* s) { zu4410CalData_SetTimebaseCalData(handle_, value, s); });
}

// Two-pass read. The first call passes capacity 0 only to learn the element count; the second
// fills a vector of exactly that size and reports the count again. A count of 0 sends a null
// pointer. If the two counts differ, for example 8 then 9, a software fault is raised instead of
// returning the vector.
std::vector<std::uint64_t> zu4410CalDataLib::getTdcCalData() {
  std::uint64_t dummy = 0;
  std::uint32_t count = 0;
  callLibrary([&](zu4410CalData_Status* s) { zu4410CalData_GetTdcCalData(handle_, &dummy, 0, &count, s); });
  std::vector<std::uint64_t> elements(count, 0);
  std::uint32_t second = 0;
  callLibrary([&](zu4410CalData_Status* s) {
    zu4410CalData_GetTdcCalData(handle_, elements.empty() ? nullptr : elements.data(),
                                static_cast<std::uint32_t>(elements.size()), &second, s);
  });
  if (second != count) {
    zuGroupAUtilities::raiseBare(nZUAPALS100_tStatus_kSoftwareFault,
                                 ZUERR_CONSTANT_SITE_IN("zu4410api", nZUAPALS100_tStatus_kSoftwareFault));
  }
  return elements;
}

void zu4410CalDataLib::setTdcCalData(const std::vector<std::uint64_t>& elements) {
  callLibrary([&](zu4410CalData_Status* s) {
    // An empty vector sends a null pointer with count 0.
    zu4410CalData_SetTdcCalData(handle_, elements.empty() ? nullptr : elements.data(),
                                static_cast<std::uint32_t>(elements.size()), s);
  });
}

std::vector<double> zu4410CalDataLib::getPhaseCalData() {
  // The library's first output lands in element 1 and its second in element 0. setPhaseCalData
  // passes them back in the same swapped order, so a vector read here and written back reaches the
  // library unchanged.
  std::vector<double> values(2, 0.0);
  callLibrary([&](zu4410CalData_Status* s) { zu4410CalData_GetPhaseCalData(handle_, &values[1], &values[0], s); });
  return values;
}

void zu4410CalDataLib::setPhaseCalData(const std::vector<double>& values) {
  // Exactly two values; anything else would be read past its end.
  if (values.size() != 2) {
    zuGroupAUtilities::raiseBare(nZUAPALS100_tStatus_kInvalidParameter,
                                 ZUERR_CONSTANT_SITE_IN("zu4410api", nZUAPALS100_tStatus_kInvalidParameter));
  }
  callLibrary([&](zu4410CalData_Status* s) { zu4410CalData_SetPhaseCalData(handle_, values[1], values[0], s); });
}

void zu4410CalDataLib::getDcAdjustmentInfo(AdjustmentTime& time, float& value) {
  getAdjustment(handle_, &zu4410CalData_GetDcAdjustmentInfo, time, value);
}
void zu4410CalDataLib::setDcAdjustmentInfo(const AdjustmentTime& time, float value) {
  setAdjustment(handle_, &zu4410CalData_SetDcAdjustmentInfo, time, value);
}
void zu4410CalDataLib::getTimebaseAdjustmentInfo(AdjustmentTime& time, float& value) {
  getAdjustment(handle_, &zu4410CalData_GetTimebaseAdjustmentInfo, time, value);
}
void zu4410CalDataLib::setTimebaseAdjustmentInfo(const AdjustmentTime& time, float value) {
  setAdjustment(handle_, &zu4410CalData_SetTimebaseAdjustmentInfo, time, value);
}

std::uint32_t zu4410CalDataLib::getExternalCalMapRevision() {
  std::uint32_t revision = 0;
  callLibrary([&](zu4410CalData_Status* s) { zu4410CalData_GetExternalCalMapRevision(handle_, &revision, s); });
  return revision;
}

std::uint32_t zu4410CalDataLib::getSelfCalMapRevision() {
  std::uint32_t revision = 0;
  callLibrary([&](zu4410CalData_Status* s) { zu4410CalData_GetSelfCalMapRevision(handle_, &revision, s); });
  return revision;
}

// Attenuator and offset-DAC calls use the front-end keys without a sample rate. They go through
// BrontalCalDataLib's own handle_, since the base class's copy is private.
std::uint16_t BrontalCalDataLib::getCompensatedAttenuatorCalData(
    const hsaiGroupA::ChannelConfiguration& configuration) {
  const Keys k = keysOf(configuration, false);
  std::uint16_t code = 0;
  callLibrary([&](zu4410CalData_Status* s) {
    zu4410CalData_GetCompensatedAttenuatorCalData(handle_, k.channel, k.bandwidth, k.coupling, k.impedance,
                                                  k.range, 0.0, &code, s);
  });
  return code;
}

void BrontalCalDataLib::setCompensatedAttenuatorCalData(const hsaiGroupA::ChannelConfiguration& configuration,
                                                        std::int32_t code) {
  const Keys k = keysOf(configuration, false);
  callLibrary([&](zu4410CalData_Status* s) {
    // The code is reinterpreted as unsigned, so -1 reaches the library as 4294967295. It is passed
    // before range here, unlike in the getter's argument order.
    zu4410CalData_SetCompensatedAttenuatorCalData(handle_, k.channel, k.bandwidth, k.coupling, k.impedance,
                                                  static_cast<std::uint32_t>(code), k.range, 0.0, s);
  });
}

hsaiCommon::GainOffset BrontalCalDataLib::getOffsetDacCalData(const hsaiGroupA::ChannelConfiguration& configuration) {
  const Keys k = keysOf(configuration, false);
  double gain = 0.0;
  double offset = 0.0;
  callLibrary([&](zu4410CalData_Status* s) {
    zu4410CalData_GetOffsetDacCalData(handle_, k.channel, k.bandwidth, k.coupling, k.impedance, k.range, 0.0,
                                      &gain, &offset, s);
  });
  return hsaiCommon::GainOffset(gain, offset);
}

void BrontalCalDataLib::setOffsetDacCalData(const hsaiGroupA::ChannelConfiguration& configuration,
                                            const hsaiCommon::GainOffset& calibration) {
  const Keys k = keysOf(configuration, false);
  callLibrary([&](zu4410CalData_Status* s) {
    zu4410CalData_SetOffsetDacCalData(handle_, k.channel, k.bandwidth, k.coupling, k.impedance, k.range, 0.0,
                                      calibration.gain, calibration.offset, s);
  });
}

// The Brontal adjustment-info pairs reuse the same getAdjustment and setAdjustment helpers as the
// base class; only the entry point differs.
void BrontalCalDataLib::getOffsetDac1MOhmAdjustmentInfo(AdjustmentTime& time, float& value) {
  getAdjustment(handle_, &zu4410CalData_GetOffsetDac1MOhmAdjustmentInfo, time, value);
}
void BrontalCalDataLib::setOffsetDac1MOhmAdjustmentInfo(const AdjustmentTime& time, float value) {
  setAdjustment(handle_, &zu4410CalData_SetOffsetDac1MOhmAdjustmentInfo, time, value);
}
void BrontalCalDataLib::getOffsetDac50OhmAdjustmentInfo(AdjustmentTime& time, float& value) {
  getAdjustment(handle_, &zu4410CalData_GetOffsetDac50OhmAdjustmentInfo, time, value);
}
void BrontalCalDataLib::setOffsetDac50OhmAdjustmentInfo(const AdjustmentTime& time, float value) {
  setAdjustment(handle_, &zu4410CalData_SetOffsetDac50OhmAdjustmentInfo, time, value);
}
void BrontalCalDataLib::getCompensatedAttenuationAdjustmentInfo(AdjustmentTime& time, float& value) {
  getAdjustment(handle_, &zu4410CalData_GetCompensatedAttenuationAdjustmentInfo, time, value);
}
void BrontalCalDataLib::setCompensatedAttenuationAdjustmentInfo(const AdjustmentTime& time, float value) {
  setAdjustment(handle_, &zu4410CalData_SetCompensatedAttenuationAdjustmentInfo, time, value);
}
void BrontalCalDataLib::getPhaseCalAdjustmentInfo(AdjustmentTime& time, float& value) {
  getAdjustment(handle_, &zu4410CalData_GetPhaseCalAdjustmentInfo, time, value);
}
void BrontalCalDataLib::setPhaseCalAdjustmentInfo(const AdjustmentTime& time, float value) {
  setAdjustment(handle_, &zu4410CalData_SetPhaseCalAdjustmentInfo, time, value);
}
void BrontalCalDataLib::getTdcCalAdjustmentInfo(AdjustmentTime& time, float& value) {
  getAdjustment(handle_, &zu4410CalData_GetTdcCalAdjustmentInfo, time, value);
}
void BrontalCalDataLib::setTdcCalAdjustmentInfo(const AdjustmentTime& time, float value) {
  setAdjustment(handle_, &zu4410CalData_SetTdcCalAdjustmentInfo, time, value);
}

// The two ranges are checked in order and do not overlap. Code 0 and any code above 6 fall through
// to raiseBare with the software-fault site.
std::unique_ptr<zu4410CalDataLib> createCalDataLib(std::uint32_t handle, std::uint32_t modelCode) {
  if (modelCode >= 1 && modelCode <= 3) return std::make_unique<ZephralCalDataLib>(handle);
  if (modelCode >= 4 && modelCode <= 6) return std::make_unique<BrontalCalDataLib>(handle);
  zuGroupAUtilities::raiseBare(static_cast<std::int32_t>(0xBFFA9178u),
                               ZUERR_CONSTANT_SITE_IN("zu4410api", zumxl::kErrorSoftwareFault));
}

}  // namespace zu4410caldatalibclient
