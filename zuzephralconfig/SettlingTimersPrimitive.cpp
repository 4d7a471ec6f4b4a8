/*
 * Wraps FPGA block 406, which holds scalar timer durations, start and wait strobes, and one
 * configuration register per channel that both records the analog settings and reads them back.
 * The constructor binds the register map to the block and collects pointers to its channel
 * registers, and every per-channel call indexes that list. Reads across several channels share
 * readChannels, which applies a per-field decoder. The phase-DAC and analog-settling calls and all
 * reads use the quiet check; the configuration writes use the ordinary one.
 */
#include "zuzephralconfig/SettlingTimersPrimitive.h"

#include "zuhsaiconfig/ConfigErrors.h"

namespace zuzephralconfig {

using zuhsaiconfig::checkBlockVersion;
using zuhsaiconfig::checkIndex;
using zuhsaiconfig::findBlock;
using zuhsaiconfig::kRegisterTimeoutMs;
using zuhsaiconfig::raiseTranslated;
using zuhsaiconfig::throwIfFailed;
using zuhsaiconfig::throwIfFailedQuietly;

namespace {

// Shared by the range check on write and on read-back, so both report the same
// invalid-vertical-range error.
[[noreturn]] void raiseInvalidRange() {
  raiseTranslated(hsaiDevCapsErrors::kErrorInvalidVerticalRange,
                  ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidVerticalRange));
}

}  // namespace

SettlingTimersPrimitive::SettlingTimersPrimitive(zuifw::InstructionTarget* bus,
                                                 zuifw::ContextInterface* configurationBlock,
                                                 std::uint32_t channelCount)
    : bus_(bus), context_(findBlock(*configurationBlock, 406, 0)), map_(bus, context_), channelCount_(channelCount) {
  checkBlockVersion(*context_, 0, 0);
  // channels_ points into map_'s own registers, so the pointers stay valid only while this object
  // does.
  for (auto& reg : map_.ChannelSettlingConfig) channels_.push_back(&reg);
}

void SettlingTimersPrimitive::setPhaseDacSettlingTime(std::uint32_t duration) {
  nZUAPALS100::tStatus status;
  map_.PhaseDacSettlingTime.writeValue(duration, status, true, true, kRegisterTimeoutMs);
  throwIfFailedQuietly(status);
}

void SettlingTimersPrimitive::setAnalogSettlingTime(std::uint32_t duration) {
  nZUAPALS100::tStatus status;
  map_.AnalogSettlingTime.writeValue(duration, status, true, true, kRegisterTimeoutMs);
  throwIfFailedQuietly(status);
}

void SettlingTimersPrimitive::waitForAnalogSettling(std::int32_t timeoutMs) {
  nZUAPALS100::tStatus status;
  // timeoutMs is the register access's own timeout, so the wait lasts at most that long.
  map_.AnalogSettlingStart.writeStart(true, status, true, true, timeoutMs);
  throwIfFailedQuietly(status);
}

void SettlingTimersPrimitive::writeSettlingTimes(const SettlingTimerValues& values) {
  nZUAPALS100::tStatus status;
  map_.SettlingTimeImpedance1.writeValue(values.settlingTimeImpedance1, status, true, true,
                                         kRegisterTimeoutMs);
  map_.SettlingTime2.writeValue(values.settlingTime2, status, true, true, kRegisterTimeoutMs);
  map_.SettlingTime3.writeValue(values.settlingTime3, status, true, true, kRegisterTimeoutMs);
  map_.SettlingTime1.writeValue(values.settlingTime1, status, true, true, kRegisterTimeoutMs);
  map_.SettlingTime4.writeValue(values.settlingTime4, status, true, true, kRegisterTimeoutMs);
  // One status runs through all five writes and is checked once at the end.
  throwIfFailed(status);
}

void SettlingTimersPrimitive::writeChannelSettlingConfig(const ChannelAnalogSettings& settings, bool enabled) {
  checkIndex(settings.channel, channels_.size());
  // The range is validated only on an enabled channel; a disabled channel ignores it.
  if (enabled && (settings.verticalRange < 1 || settings.verticalRange > 10)) raiseInvalidRange();
  ChannelRegister& reg = *channels_[settings.channel];
  nZUAPALS100::tStatus status;
  // Range index n is stored as n - 1, so 10 becomes 9. A disabled channel gets range code 6,
  // coupling class 2, no bandwidth limit, high impedance and offset 0x8000.
  reg.setRangeCode(enabled ? static_cast<std::uint64_t>(settings.verticalRange - 1) : 6, status);
  // Only coupling 1 (DC) maps to class 1; every other value maps to 0.
  reg.setCouplingClass(enabled ? (settings.coupling == 1 ? 1 : 0) : 2, status);
  reg.setBandwidthLimit(enabled && settings.bandwidth != 0, status);
  // Any impedance other than 1 (50 ohm) is written as high impedance.
  reg.setHighImpedance(enabled ? settings.impedance != 1 : true, status);
  reg.setOffsetCode(enabled ? settings.offsetCode : 0x8000, status);
  reg.write(status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

void SettlingTimersPrimitive::writeChannelOffsetCode(std::uint32_t channel, std::uint16_t offsetCode) {
  checkIndex(channel, channels_.size());
  nZUAPALS100::tStatus status;
  channels_[channel]->writeOffsetCode(offsetCode, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

std::int32_t SettlingTimersPrimitive::waitUntilSettled(std::int32_t timeoutMs) {
  nZUAPALS100::tStatus status;
  map_.SettleWait.writeWaitAll(true, status, true, true, timeoutMs);
  throwIfFailedQuietly(status);
  // Always returns 0; a wait that runs out shows only as a failed status.
  return 0;
}

std::uint32_t SettlingTimersPrimitive::readSettlingStatus() {
  nZUAPALS100::tStatus status;
  const std::uint32_t value = map_.SettlingStatus.readValue(status, kRegisterTimeoutMs);
  throwIfFailedQuietly(status);
  return value;
}

template <typename Decode>
std::vector<std::int32_t> SettlingTimersPrimitive::readChannels(Decode decode) {
  std::vector<std::int32_t> values;
  nZUAPALS100::tStatus status;
  // Reads stop at the smaller of the device's channel count and the register list's size.
  for (std::uint32_t n = 0; n < channelCount_ && n < channels_.size(); ++n) {
    channels_[n]->read(status, kRegisterTimeoutMs);
    throwIfFailedQuietly(status);
    // When the quiet check does not throw, an error still yields an empty vector rather than a
    // partial one.
    if (status.isError()) return {};
    values.push_back(decode(*channels_[n]));
  }
  return values;
}

std::vector<std::int32_t> SettlingTimersPrimitive::readChannelImpedances() {
  // A disabled channel is written with high impedance, so it reads back as 2.
  return readChannels([](const ChannelRegister& reg) { return reg.getHighImpedance() == 1 ? 2 : 1; });
}

std::vector<std::int32_t> SettlingTimersPrimitive::readChannelRanges() {
  return readChannels([](const ChannelRegister& reg) {
    // A decoder that throws drops every value read so far. Raw code 9 reads back as index 10, and
    // a disabled channel's code 6 reads back as 7.
    if (reg.getRangeCode() > 9) raiseInvalidRange();
    return static_cast<std::int32_t>(reg.getRangeCode() + 1);
  });
}

std::vector<std::int32_t> SettlingTimersPrimitive::readChannelCouplings() {
  // Class 0 and the disabled class 2 both read back as 2 (AC).
  return readChannels([](const ChannelRegister& reg) { return reg.getCouplingClass() == 1 ? 1 : 2; });
}

}  // namespace zuzephralconfig
