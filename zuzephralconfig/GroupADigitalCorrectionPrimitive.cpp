/*
 * Adds FIR-filter control to the chip-family digital correction. The constructor records whether
 * the block version allows a filter, and isFirFilterAvailable caches the hardware presence flag
 * once the clocks are valid. configureFirFilter uses that answer to refuse, skip or program the
 * filter's channel mask and coefficients.
 */
#include "zuzephralconfig/GroupADigitalCorrectionPrimitive.h"

#include "support/zuerr/Exception.h"
#include "zuhsaiconfig/ConfigErrors.h"

namespace zuzephralconfig {

using zuhsaiconfig::kRegisterTimeoutMs;
using zuhsaiconfig::throwIfFailed;

namespace {

constexpr std::uint32_t kPresenceUnknown = 0;
constexpr std::uint32_t kPresent = 1;
constexpr std::uint32_t kAbsent = 2;

}  // namespace

GroupADigitalCorrectionPrimitive::GroupADigitalCorrectionPrimitive(zuifw::InstructionTarget* bus,
                                                                   zuifw::ContextInterface* parent,
                                                                   std::uint16_t blockId, std::uint8_t instance,
                                                                   std::function<bool()> clockingValid)
    : DigitalCorrectionPrimitive(bus, parent, blockId, instance), clockingValid_(std::move(clockingValid)) {
  nZUAPALS100::tStatus status;
  bool tooOld = false;
  bool tooNew = false;
  context_->checkVersion(1, 1, false, &tooOld, &tooNew, status);
  throwIfFailed(status);
  // Any version outside the (1, 1) check disables the filter for the object's life, without
  // touching the presence flag.
  firVersionOk_ = !tooOld && !tooNew;
}

bool GroupADigitalCorrectionPrimitive::isFirFilterAvailable() {
  if (!firVersionOk_) return false;
  // A cached answer is returned without a register read.
  if (firPresence_ != kPresenceUnknown) return firPresence_ == kPresent;
  // Invalid clocking returns false without caching, so a call made after the clocks are committed
  // still reads the flag.
  if (!clockingValid_()) return false;
  nZUAPALS100::tStatus status;
  const bool present = regs_.firPresent.readPresent(status, kRegisterTimeoutMs) != 0;
  throwIfFailed(status);
  firPresence_ = present ? kPresent : kAbsent;
  return present;
}

void GroupADigitalCorrectionPrimitive::configureFirFilter(bool enable, std::uint8_t channels,
                                                          const std::vector<FixedPoint::Value>& coefficients) {
  if (enable && !isFirFilterAvailable()) {
    zuerr::Exception error;
    error.status.setCodeWithConstant(zuapalerr_featureUnsupported,
                                     ZUERR_CONSTANT_SITE_IN("zu4410api", nZUAPALS100_tStatus_kFeatureUnsupported));
    throw error;
  }
  // Also reached on disable: without the filter, disabling returns here silently.
  if (!isFirFilterAvailable()) return;
  nZUAPALS100::tStatus status;
  regs_.firChannelEnable.read(status, kRegisterTimeoutMs);
  throwIfFailed(status);
  // The current mask is read back so that only the requested channels change.
  const std::uint8_t previous = regs_.firChannelEnable.getChannelMask();
  if (!enable) {
    // Clears only the requested bits: previous 0b0111 with channels 0b0100 leaves 0b0011.
    regs_.firChannelEnable.writeChannelMask(previous & static_cast<std::uint8_t>(~channels), status, true, true,
                                            kRegisterTimeoutMs);
    throwIfFailed(status);
    return;
  }
  // During loading only the requested channels are on: previous 0b0011 and channels 0b0100 give
  // 0b0100 here and 0b0111 at the end.
  regs_.firChannelEnable.writeChannelMask(channels, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
  // Coefficients are streamed in vector order while the load flag is high; an empty vector loads
  // none but still toggles the flag.
  regs_.firCoefficientLoad.writeLoad(true, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
  for (const FixedPoint::Value& coefficient : coefficients) {
    regs_.firCoefficient.writeCoefficient(coefficient.raw, status, true, true, kRegisterTimeoutMs);
    throwIfFailed(status);
  }
  regs_.firCoefficientLoad.writeLoad(false, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
  regs_.firChannelEnable.writeChannelMask(previous | channels, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

}  // namespace zuzephralconfig
