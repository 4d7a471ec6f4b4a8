/*
 * Shifts the board's sample clock through the high-level commit. adjustFine turns a requested time
 * into a phase-DAC code using the calibration data, writes that code and stores the new phase
 * value. adjustCoarse steps the dynamic delay by the clock divider times the amount. Both methods
 * read the clock configuration from the commit first. Both report the applied shift through up to
 * two optional outputs and clear an optional flag.
 */
#include "zuHsaiGroupASync/GroupAAdjustmentPrimitive.h"

#include <cmath>
#include <cstdint>

#include "support/zuapal/tStatus.h"
#include "zuhsaiconfig/ConfigErrors.h"

namespace zuHsaiGroupASync {

namespace {

constexpr std::int32_t kErrorSoftwareFault = static_cast<std::int32_t>(0xBFFA9178u);
constexpr std::uint32_t kSettleTimeoutMs = 1000;
// The largest count that the 16-bit dynamic-delay step accepts.
constexpr std::int64_t kMostSteps = 0xFFFF;

struct ClockConfiguration {
  std::int32_t sampleClockSource = 0;
  std::int32_t referenceClockSource = 0;
  std::int32_t externalClockInput = 0;
  double rate = 0.0;
  bool valid = false;
};

ClockConfiguration readClockConfiguration(zuZephralHLConfig::GroupAHLCommitInterface& commit) {
  ClockConfiguration c;
  commit.getClockConfiguration(&c.sampleClockSource, &c.referenceClockSource, &c.externalClockInput, &c.rate,
                               &c.valid);
  return c;
}

template <typename T>
void setOutputs(T* applied, T* appliedAgain, bool* flag, T value) noexcept {
  // Any output passed as null is skipped, so callers may ask for none of them.
  if (applied != nullptr) *applied = value;
  if (appliedAgain != nullptr) *appliedAgain = value;
  if (flag != nullptr) *flag = false;
}

}  // namespace

void GroupAAdjustmentPrimitive::adjustFine(bool absolute, double time, double* applied, double* appliedAgain,
                                           bool* flag) {
  const ClockConfiguration clock = readClockConfiguration(*commit_);
  caps_->verifyPhaseDacClockConfiguration(clock.referenceClockSource, clock.sampleClockSource, clock.valid);
  // A relative shift builds on the phase value the commit holds; an absolute one starts from 0.
  const double base = absolute ? 0.0 : commit_->readPhaseDacValue();
  double shift = 0.0;
  // The period is the reciprocal of the rate, so 2.5e8 gives 4e-9 s. shift receives the time the
  // chosen code actually applies, which is what gets reported, not the requested time.
  const std::uint32_t code = calData_->convertTimeToPhaseDacCode(shift, base, time, 1.0 / clock.rate);
  // Only the low 16 bits of the code reach the DAC.
  commit_->setPhaseDac(static_cast<std::uint16_t>(code & 0xFFFF), caps_->getPhaseDacSettlingTime(), true);
  const double value = base + shift;
  // Read before the write below, so it holds the old value. In relative mode it equals base, which
  // means a change occurs exactly when shift is non-zero.
  const double held = commit_->readPhaseDacValue();
  commit_->writePhaseDacValue(value);
  // A NaN on either side counts as a change.
  if (!(value == held)) {
    commit_->waitForSettling(kSettleTimeoutMs);
    commit_->checkConverterLink();
  }
  setOutputs(applied, appliedAgain, flag, shift);
}

void GroupAAdjustmentPrimitive::adjustCoarse(std::int32_t amount, bool absolute, std::int32_t* applied,
                                             std::int32_t* appliedAgain, bool* flag) {
  // Returns before the clock is read or the absolute check runs, so an absolute request of 0
  // succeeds.
  if (amount == 0) {
    setOutputs<std::int32_t>(applied, appliedAgain, flag, 0);
    return;
  }
  if (absolute) {
    zuhsaiconfig::raiseTranslated(zuapalerr_featureUnsupported,
                                  ZUERR_CONSTANT_SITE_IN("zu4410api", nZUAPALS100_tStatus_kFeatureUnsupported),
                                  "Absolute coarse sample clock timebase adjustments not supported.");
  }
  const ClockConfiguration clock = readClockConfiguration(*commit_);
  if (!clock.valid) {
    zuhsaiconfig::raiseTranslated(kErrorSoftwareFault, ZUERR_CONSTANT_SITE_IN("zu4410api", zumxl::kErrorSoftwareFault),
                                  "Sample clock rate cache invalid");
  }
  // The product is formed in 64 bits so that it cannot overflow. With divider 4, amount 100 gives
  // 400 steps and amount -1 gives -4, which is refused. Divider 1000 with amount 70 gives 70000,
  // which is above 65535 and refused.
  const std::int64_t steps =
      std::int64_t{caps_->getClockDivider(clock.sampleClockSource, clock.rate)} * std::int64_t{amount};
  if (steps < 0 || steps > kMostSteps) {
    zuhsaiconfig::raiseTranslated(zuapalerr_invalidParameter,
                                  ZUERR_CONSTANT_SITE_IN("zu4410api", nZUAPALS100_tStatus_kInvalidParameter),
                                  "Coarse sample clock timebase adjustment out of range.");
  }
  // An external sample clock has no divider: nothing to step.
  if (steps != 0) commit_->stepDynamicDelay(static_cast<std::uint16_t>(steps));
  // The link is checked even when no step was taken.
  commit_->checkConverterLink();
  // Reports the requested amount, not the step count.
  setOutputs(applied, appliedAgain, flag, amount);
}

}  // namespace zuHsaiGroupASync
