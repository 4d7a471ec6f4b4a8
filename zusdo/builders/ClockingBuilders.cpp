/*
 * Rule functions that read coerced or desired attribute values through accessors, then either
 * write a derived value or throw a zuerr::Exception. Elaboration items are added to that exception
 * only when beginRuleElaboration returns true. Terminal text becomes a ClockingTerminal checked
 * against an allowed list, and the reference source yields the reference rate. The requested rate,
 * ADC rate and maximum give the decimation, from which come rounded numerator and denominator
 * counts. With an external sample clock the decimation rule writes nothing and the divisor and
 * multiplier checks apply instead. Two builders pass the export terminal and absolute offset to
 * the hardware.
 */
#include "zusdo/builders/ClockingBuilders.h"

#include <cmath>
#include <limits>

#include "atat/ranges/DefaultComparison.h"
#include "midt/AccessorElaboration.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "zusdo/builders/utilities.h"
#include "zusdo/hardware/HardwareInterface.h"
#include "zusdo/types/ClockingTerminalText.h"

namespace zusdo {

namespace {

using Compare = atat::DefaultComparison<double>;

// The one reference rate accepted from the PXI clock and from either clock input.
constexpr double kTenMegahertz = 10e6;
// Written as the reference rate when there is no reference source.
constexpr double kHundredMegahertz = 100e6;

// A refusal of a desired value without items.
[[noreturn]] void refuseWithoutItems(const zuerr::ErrorConstantSite& site, std::int32_t code) {
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  // The return value, which elsewhere gates the adding of items, is ignored here, so the status
  // carries only the code and the site.
  beginRuleElaboration(failure.status, code, site, cursor);
  throw failure;
}

// floor(x + 0.5) as an unsigned 64-bit count; values from 2^63 on pass through the top bit as an
// unsigned conversion does, and what no count can hold (negative, NaN, 2^64 and above) gives 0
// rather than an undefined conversion.
std::uint64_t roundToCount(double x) noexcept {
  // Halves round up: 2.5 gives floor(3.0) = 3, and -0.4 gives floor(0.1) = 0, which passes the
  // check below as a valid count.
  const double rounded = std::floor(x + 0.5);
  // The negated comparison is also true for NaN, which a plain rounded < 0.0 test would let
  // through to the cast.
  if (!(rounded >= 0.0) || rounded >= 18446744073709551616.0) return 0;
  return static_cast<std::uint64_t>(rounded);
}

}  // namespace

ClockingTerminal clockingTerminalFromString(const std::string& text) noexcept {
  // Entry i maps to the enumerator whose value is i + 1, so reordering or inserting texts changes
  // what every later text yields.
  static const char* const kTexts[] = {
      "VAL_NO_SOURCE",    "VAL_INTERNAL_TIMEBASE", "VAL_PXI_CLK",
      "VAL_CLK_IN",       "VAL_CLK_OUT",           "VAL_PXIE_DSTAR_A",
      "VAL_AUX_0_CLK_IN", "VAL_AUX_0_CLK_OUT",     "VAL_ONBOARD_CONFIGURABLE_RATE_CLK"};
  // Empty text is answered before the table scan and yields the same terminal as "VAL_NO_SOURCE".
  if (text.empty()) return kClockingTerminalNoSource;
  // The alias is tested before the table, which holds only the VAL_PXI_CLK spelling.
  if (text == "VAL_PXI_CLOCK") return kClockingTerminalPxiClk;
  // The bound 9 is the table's length; adding a text means changing both.
  for (int i = 0; i < 9; ++i) {
    if (text == kTexts[i]) return static_cast<ClockingTerminal>(i + 1);
  }
  return kClockingTerminalInvalid;
}

double intToDouble(int value) noexcept { return static_cast<double>(value); }

void resolveClockingTerminal(midt::CoercedReaderAccessor<std::vector<ClockingTerminal> >& allowed,
                             midt::AttributeDesiredReaderAccessor<std::string>& text,
                             midt::CoercedWriterAccessor<ClockingTerminal>& terminal) {
  const std::vector<ClockingTerminal> terminals = allowed.read();
  const std::string desired = text.read();
  // Text that names no terminal maps to kClockingTerminalInvalid, and it is accepted only if the
  // allowed list itself holds that value.
  const ClockingTerminal requested = clockingTerminalFromString(desired);
  // A linear scan of the allowed list; duplicates in the list are harmless because the first match
  // returns.
  for (ClockingTerminal candidate : terminals) {
    if (candidate == requested) {
      terminal.write(requested);
      return;
    }
  }
  // The static site is built once, on the first refusal, and records this file and line for every
  // later one.
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
    // The valid texts keep the allowed list's order, so the elaboration lists them as the list
    // holds them.
    std::vector<std::string> valid;
    valid.reserve(terminals.size());
    for (ClockingTerminal candidate : terminals) valid.push_back(clockingTerminalToString(candidate));
    // Items name the attribute, the rejected text and the valid texts, in that order.
    midt::addAccessorAttributeElaboration(cursor, text);
    zuerr::addElaborationStringItem(cursor, "kUsageTypeInvalidValue", desired.c_str());
    addElaborationStringListItem(cursor, "kUsageTypeValidValues", valid);
  }
  throw failure;
}

void checkClockTerminalConflict(midt::CoercedReaderAccessor<ClockingTerminal>& first,
                                midt::CoercedReaderAccessor<ClockingTerminal>& second) {
  if (!isExternalClockingTerminal(first.read())) return;
  if (!isExternalClockingTerminal(second.read())) return;
  // Reached only when both terminals are external; one external terminal alone passes.
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"},
                                             kErrorInvalidRefClkSrcGivenSampClkSrcConstant};
  refuseWithoutItems(site, kErrorInvalidRefClkSrcGivenSampClkSrc);
}

void referenceClockRateFromSource(midt::CoercedReaderAccessor<ClockingTerminal>& source,
                                  midt::AttributeCoercedWriterAccessor<double>& rateAttribute,
                                  midt::CoercedWriterAccessor<double>& rate) {
  switch (source.read()) {
    // The PXI clock sets the attribute's coerced value as well as the rate, so the attribute
    // reports 10 MHz whatever was desired.
    case kClockingTerminalPxiClk:
      rateAttribute.write(kTenMegahertz);
      rate.write(kTenMegahertz);
      return;
    // Only the rate is written here; the attribute's coerced value is left as it was.
    case kClockingTerminalNoSource:
      rate.write(kHundredMegahertz);
      return;
    case kClockingTerminalClkIn:
    case kClockingTerminalAux0ClkIn: {
      // Both clock inputs take the desired value as it was set and accept it only when Compare
      // reports it equal to 10 MHz.
      const double desired = rateAttribute.readDesired();
      if (Compare::compare(desired, kTenMegahertz) != 0) {
        static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"},
                                                   kErrorInvalidValueConstant};
        zuerr::Exception failure;
        zuerr::JsonCursor cursor{};
        if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
          midt::addAccessorAttributeElaboration(cursor, rateAttribute);
          // The refusal reports the desired rate and 10 MHz as the single valid value.
          zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", desired);
          zuerr::addElaborationFloatItem(cursor, "kUsageTypeValidValues", kTenMegahertz);
        }
        throw failure;
      }
      // On success only the rate is written, not the attribute's coerced value.
      rate.write(kTenMegahertz);
      return;
    }
    // Every other terminal, kClockingTerminalInvalid included, is refused; refuseWithoutItems
    // never returns, so the switch cannot fall out.
    default: {
      static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"},
                                                 kErrorInvalidValueConstant};
      refuseWithoutItems(site, kErrorInvalidValue);
    }
  }
}

void checkExternalSampleClockRate(midt::CoercedReaderAccessor<bool>& external,
                                  midt::CoercedReaderAccessor<ClockingTerminal>& source,
                                  midt::CoercedReaderAccessor<double>& onboardRate,
                                  midt::CoercedReaderAccessor<Interval>& externalRange,
                                  midt::AttributeCoercedWriterAccessor<double>& timebaseRate) {
  // Without an external clock no range is checked and the source is not read.
  if (!external.read()) return;
  double low = 0.0;
  double high = 0.0;
  // With the internal timebase the range collapses to a single point, so the desired timebase rate
  // must match the onboard rate.
  if (source.read() == kClockingTerminalInternalTimebase) {
    low = onboardRate.read();
    high = onboardRate.read();
  } else {
    const Interval range = externalRange.read();
    low = range.low;
    high = range.high;
  }
  // checkDesiredInRange performs the comparison and any refusal; this function only picks the
  // bounds.
  checkDesiredInRange(timebaseRate, low, high);
}

void decimationForRequestedRate(midt::CoercedReaderAccessor<double>& requestedRate,
                                midt::CoercedReaderAccessor<int>& maximumDecimation,
                                midt::CoercedReaderAccessor<bool>& external,
                                midt::CoercedReaderAccessor<double>& adcRate,
                                midt::CoercedWriterAccessor<int>& decimation) {
  // With an external clock the requested rate, maximum and ADC rate are not read, and no
  // decimation is written.
  if (external.read()) return;
  const double requested = requestedRate.read();
  const int maximum = maximumDecimation.read();
  const double adc = adcRate.read();

  // A rate above the ADC rate by no more than 1e-12 Hz still counts as reaching it: with adc =
  // 250e6, a request of 250e6 + 1e-13 passes.
  const bool aboveAdcRate = requested > adc && std::fabs(requested - adc) > 1e-12;
  // The negated test also refuses NaN, which would fail requested > 0.0 and still pass requested
  // <= 0.0.
  if (aboveAdcRate || !(requested > 0.0) || !std::isfinite(requested)) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
    zuerr::Exception failure;
    zuerr::JsonCursor cursor{};
    if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
      // The rate a user sets is "Min Sample Rate"; this rule sees only the rate derived from it.
      addElaborationInt64Item(cursor, "kUsageTypeAttributeIdentifier", 1150009);
      zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", requested);
      zuerr::addElaborationFloatItem(cursor, "kUsageTypeMaxValue", adc);
    }
    throw failure;
  }

  // Example: adc = 250e6 and requested = 100e6 give ratio 2.5 and n = 2; 250e6 / 3 is about
  // 83.3e6, below 100e6, so the result is 2, a rate of 125e6.
  const double ratio = adc / requested;
  int result = maximum;
  // A NaN ratio (an ADC rate that is not finite) takes the maximum as well.
  if (ratio <= 2147483647.0) {
    // The 1e-12 lets a ratio that rounding left a hair below a whole number, such as
    // 2.9999999999999996, floor to that number.
    const int n = static_cast<int>(std::floor(ratio + 1e-12));
    if (n >= maximum) {
      result = maximum;
    } else {
      const double candidate = adc / (static_cast<double>(n) + 1.0);
      // n + 1 is chosen when adc / (n + 1) still reaches the requested rate under Compare's
      // equality, which covers a ratio rounded just below n + 1.
      result = !std::isnan(candidate) && Compare::compare(candidate, requested) >= 0 ? n + 1 : n;
    }
  }
  // Within the 1e-12 Hz tolerance a rate can pass the check and still lie above a tiny ADC
  // rate: the ratio is then below 1, and a decimation of 0 would divide the ADC rate by zero.
  if (result < 1) result = 1;
  decimation.write(result);
}

void checkExternalClockDecimation(midt::CoercedReaderAccessor<bool>& external,
                                  midt::CoercedReaderAccessor<int>& maximumDecimation,
                                  midt::AttributeDesiredReaderAccessor<int>& divisor) {
  if (!external.read()) return;
  const int desired = divisor.read();
  const int maximum = maximumDecimation.read();
  // Accepts 1 to the maximum inclusive; a maximum below 1 refuses every divisor.
  if (desired > 0 && desired <= maximum) return;
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
    midt::addAccessorAttributeElaboration(cursor, divisor);
    zuerr::addElaborationInt32Item(cursor, "kUsageTypeInvalidValue", desired);
    // The reported range is 1 to the maximum, matching the test above.
    zuerr::addElaborationInt32Item(cursor, "kUsageTypeMinValue", 1);
    zuerr::addElaborationInt32Item(cursor, "kUsageTypeMaxValue", maximum);
  }
  throw failure;
}

void requireOneWithExternalClock(midt::CoercedReaderAccessor<bool>& external,
                                 midt::AttributeDesiredReaderAccessor<int>& multiplier) {
  if (!external.read()) return;
  const int desired = multiplier.read();
  // Any value other than exactly 1 is refused, 0 and negatives included.
  if (desired == 1) return;
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
    midt::addAccessorAttributeElaboration(cursor, multiplier);
    zuerr::addElaborationInt32Item(cursor, "kUsageTypeInvalidValue", desired);
    zuerr::addElaborationInt32Item(cursor, "kUsageTypeValidValues", 1);
  }
  throw failure;
}

void checkSampleClockOffset(midt::CoercedReaderAccessor<double>& onboardRate,
                            midt::AttributeDesiredReaderAccessor<double>& offset,
                            midt::CoercedWriterAccessor<double>& offsetSeconds) {
  // Example: an onboard rate of 250e6 gives a 4 ns period and a half period of 2 ns, so offsets
  // from -2e-9 to 2e-9 are accepted.
  const double halfPeriod = 0.5 * (1.0 / onboardRate.read());
  checkDesiredInRange(offset, -halfPeriod, halfPeriod);
  // The desired offset is read again after the check and written unchanged, not clamped.
  offsetSeconds.write(offset.read());
}

void periodFromOnboardSampleClockRate(midt::CoercedReaderAccessor<double>& rate,
                                      midt::AttributeCoercedWriterAccessor<double>& period) {
  const double value = rate.read();
  // Zero is tested with Compare rather than ==, so a rate within its tolerance of 0 is refused as
  // well.
  if (Compare::compare(value, 0.0) == 0) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
    refuseWithoutItems(site, kErrorInvalidValue);
  }
  // Example: 125e6 gives a period of 8e-9 seconds.
  period.write(1.0 / value);
}

void reciprocal(midt::CoercedReaderAccessor<double>& x, midt::CoercedWriterAccessor<double>& result) {
  result.write(1.0 / x.read());
}

void divideByInteger(midt::CoercedReaderAccessor<double>& x, midt::CoercedReaderAccessor<int>& n,
                     midt::CoercedWriterAccessor<double>& result) {
  // An n of 0 produces an infinity or NaN rather than an exception, so callers depend on the
  // divisor check running first.
  result.write(x.read() / static_cast<double>(n.read()));
}

void referenceClockCountsFromRates(midt::CoercedReaderAccessor<double>& adcRate,
                                   midt::CoercedReaderAccessor<int>& decimation,
                                   midt::CoercedReaderAccessor<double>& referenceRate,
                                   midt::CoercedReaderAccessor<bool>& fpgaClockForm,
                                   midt::CoercedReaderAccessor<double>& fpgaClockRate,
                                   midt::AttributeCoercedWriterAccessor<unsigned long>& numerator,
                                   midt::AttributeCoercedWriterAccessor<unsigned long>& denominator) {
  // In the FPGA form the decimation and ADC rate are not read; the pair is the FPGA rate over the
  // reference rate.
  if (fpgaClockForm.read()) {
    numerator.write(roundToCount(fpgaClockRate.read()));
    denominator.write(roundToCount(referenceRate.read()));
  } else {
    numerator.write(roundToCount(adcRate.read()));
    // Example: adc = 250e6, decimation 2 and a 10e6 reference give 250000000 over 20000000, the
    // ratio 12.5 of 125e6 to 10e6.
    denominator.write(roundToCount(referenceRate.read() * static_cast<double>(decimation.read())));
  }
}

void sampleClockCountsFromRates(midt::CoercedReaderAccessor<double>& adcRate,
                                midt::CoercedReaderAccessor<int>& decimation,
                                midt::CoercedReaderAccessor<double>& fpgaClockRate,
                                midt::CoercedReaderAccessor<bool>& fpgaClockForm,
                                midt::AttributeCoercedWriterAccessor<unsigned long>& numerator,
                                midt::AttributeCoercedWriterAccessor<unsigned long>& denominator) {
  if (fpgaClockForm.read()) {
    // The FPGA rate is read and rounded once and written to both sides, giving a ratio of exactly
    // 1.
    const std::uint64_t fpga = roundToCount(fpgaClockRate.read());
    numerator.write(fpga);
    denominator.write(fpga);
  } else {
    // Example: a 200e6 FPGA rate, decimation 2 and adc = 250e6 give 400000000 over 250000000, the
    // ratio 1.6 of 200e6 to 125e6.
    numerator.write(roundToCount(fpgaClockRate.read() * static_cast<double>(decimation.read())));
    denominator.write(roundToCount(adcRate.read()));
  }
}

void runAfterDivisorCheck(midt::BuilderBase& decimationMultiplexer, midt::BuilderBase& divisorCheck) {
  // The multiplexer's enabled dependency is associated with the check's, so the edge is registered
  // through the multiplexer, not the check.
  decimationMultiplexer.associate(decimationMultiplexer.getDependencyEnabled(),
                                  divisorCheck.getDependencyEnabled());
}

ExportedReferenceClockBuilder::ExportedReferenceClockBuilder(
    midt::internal::DependencyInterface* root, HardwareInterface* hw,
    midt::CoercedReaderRecruiterInterface<ClockingTerminal>& terminal)
    : BuilderBase(root, "ExportedReferenceClockBuilder"),
      hardware(hw),
      exportTerminal(dependencyEnabled, terminal) {}

void ExportedReferenceClockBuilder::resolve() {
  const ClockingTerminal terminal = exportTerminal.read();
  // Example: a first resolve with VAL_NO_SOURCE makes no hardware call; after any export,
  // VAL_NO_SOURCE is sent to turn it off.
  if (!exported && terminal == kClockingTerminalNoSource) return;
  hardware->configureExportedReferenceClock(terminal);
  // The flag never returns to false, so once set every later resolve calls the hardware,
  // VAL_NO_SOURCE included.
  exported = true;
}

AbsoluteSampleClockOffsetCommitBuilder::AbsoluteSampleClockOffsetCommitBuilder(
    midt::internal::DependencyInterface* root, SynchronizationInterface* hw,
    midt::CoercedReaderRecruiterInterface<double>& offset,
    midt::CoercedReaderRecruiterInterface<ClockingTerminal>& reference,
    midt::CoercedReaderRecruiterInterface<bool>& externalClock)
    : BuilderBase(root, "Absolute Sample Clock Offset Commit Builder"),
      hardware(hw),
      offsetSeconds(dependencyEnabled, offset),
      referenceSource(dependencyEnabled, reference),
      external(dependencyEnabled, externalClock) {}

void AbsoluteSampleClockOffsetCommitBuilder::resolve() {
  // External is read first; when it is true the short circuit leaves the reference source and the
  // offset unread.
  if (external.read() || referenceSource.read() == kClockingTerminalNoSource) return;
  // The offset passes unchanged; checkSampleClockOffset is what bounds it.
  hardware->adjustSampleClockTimebase(true, offsetSeconds.read());
}

}  // namespace zusdo
