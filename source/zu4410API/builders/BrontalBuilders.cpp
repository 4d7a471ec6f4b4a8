/*
 * Implements the second variant's rules: offset limits and range lists chosen by impedance, an
 * analog delay chosen by sample rate, the per-channel FIR filter, and the onboard sample clock
 * rate check. The filter's design builder writes a ChannelFilterNodes pair that its commit builder
 * then reads and hands to the hardware. Rejections build a zuerr::Exception whose elaboration
 * items describe the refused value and the valid alternatives. The error sites are function-local
 * statics, so each is built once on first use.
 */
#include "source/zu4410API/builders/BrontalBuilders.h"

#include <cstddef>
#include <typeinfo>

#include "FixedPoint/Format.h"
#include "atat/ranges/DefaultComparison.h"
#include "midt/AccessorElaboration.h"
#include "source/zu4410API/hardware/ZephralHardwareInterface.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "zuZephralHLConfig/FilterConfiguration.h"
#include "zusdo/builders/utilities.h"

namespace zu4410API {

namespace {

// Equality under the library's default double comparison (compare returns 0); every setting match
// in this file goes through it.
bool same(double a, double b) noexcept { return atat::DefaultComparison<double>::compare(a, b) == 0; }

// Reports quote these sites; their lines stay fixed.
const zuerr::ErrorConstantSite& onboardRateSite() noexcept {
  static const zuerr::ErrorConstantSite site{{__FILE__, 123, "zu4410api"}, zusdo::kErrorInvalidValueConstant};
  return site;
}
const zuerr::ErrorConstantSite& filterSite(std::int32_t line) noexcept {
  static const zuerr::ErrorConstantSite bandwidth{{__FILE__, 295, "zu4410api"},
                                                  zusdo::kErrorInvalidValueConstant};
  static const zuerr::ErrorConstantSite rate{{__FILE__, 302, "zu4410api"}, zusdo::kErrorInvalidValueConstant};
  static const zuerr::ErrorConstantSite cutoff{{__FILE__, 307, "zu4410api"},
                                               zusdo::kErrorInvalidValueConstant};
  static const zuerr::ErrorConstantSite other{{__FILE__, 313, "zu4410api"},
                                              zusdo::kErrorInvalidValueConstant};
  // Maps the line chosen by refuseFilter to its site; 313 and any unexpected line share the last
  // site.
  switch (line) {
    case 295:
      return bandwidth;
    case 302:
      return rate;
    case 307:
      return cutoff;
    default:
      return other;
  }
}

// The refusal of a (bandwidth, sample rate) pair that the filter configuration cannot serve.
[[noreturn]] void refuseFilter(const zuZephralHLConfig::FilterConfiguration& configuration, double bandwidth,
                               double rate) {
  using zuZephralHLConfig::FilterConfiguration;
  const std::int32_t status = configuration.getStatus();
  // Picks a site line from the configuration's status: unsupported bandwidth gives 295, a sample
  // rate too high or too low gives 302, a cutoff above Nyquist gives 307, and any other status
  // gives 313.
  const std::int32_t line = status == zuZephralHLConfig::kFilterBandwidthNotSupported ? 295
                            : (status == zuZephralHLConfig::kFilterSampleRateTooHigh ||
                               status == zuZephralHLConfig::kFilterSampleRateTooLow)
                                ? 302
                            : status == zuZephralHLConfig::kFilterCutoffAboveNyquist ? 307
                                                                                     : 313;
  // Everything the items need is computed before the code is taken.
  const std::vector<double> supported =
      line == 295 ? FilterConfiguration::getSupportedBandwidths() : std::vector<double>();
  const double cutoff = line == 307 ? configuration.getCutoffFrequency() : 0.0;
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  // Items are added only when beginRuleElaboration returns true; the exception is thrown either
  // way.
  if (zusdo::beginRuleElaboration(failure.status, zusdo::kErrorInvalidValue, filterSite(line), cursor)) {
    switch (line) {
      case 295:
        zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", bandwidth);
        zuerr::addElaborationFloatListItem(cursor, "kUsageTypeValidValues", supported);
        break;
      case 302:
        zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", rate);
        zuerr::addElaborationFloatItem(cursor, "kUsageTypeValMustBeGreaterThan",
                                       FilterConfiguration::getMinSampleRate());
        zuerr::addElaborationFloatItem(cursor, "kUsageTypeValMustBeLessThan",
                                       FilterConfiguration::getMaxSampleRate());
        break;
      case 307:
        zuerr::addElaborationFloatItem(cursor, "kUsageTypeCalcCutoffFreq", cutoff);
        zuerr::addElaborationFloatItem(cursor, "kUsageTypeSpecifiedSampClkRate", rate);
        break;
      default:
        // The unclassified status reports both the bandwidth and the rate under the same
        // invalid-value item.
        zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", bandwidth);
        zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", rate);
        break;
    }
  }
  throw failure;
}

}  // namespace

ChannelFilterNodes::ChannelFilterNodes()
    : filterEnabled("filterEnabled"), filterCoefficients("filterCoefficients") {}

void brontalMaximumOffset(midt::CoercedReaderAccessor<double>& range,
                          midt::CoercedReaderAccessor<double>& impedance,
                          midt::CoercedWriterAccessor<double>& maximumOffset) {
  const double ohms = impedance.read();
  const double volts = range.read();
  // 0.5 V is the limit for every combination not listed below, including impedances other than 50
  // and 1e6 ohms. Example: 50 ohm at 5 V gives 2.5, 1 Mohm at 40 V gives 20, and 50 ohm at 1.4 V
  // keeps 0.5.
  double limit = 0.5;
  if (same(ohms, 50.0)) {
    if (same(volts, 10.0))
      limit = 0.0;
    else if (same(volts, 5.0))
      limit = 2.5;
  } else if (same(ohms, 1e6)) {
    if (same(volts, 80.0))
      limit = 0.0;
    else if (same(volts, 40.0))
      limit = 20.0;
    else if (same(volts, 10.0) || same(volts, 5.0))
      limit = 4.5;
  }
  maximumOffset.write(limit);
}

void brontalAllowedVerticalRanges(midt::CoercedReaderAccessor<double>& impedance,
                                  midt::CoercedWriterAccessor<std::vector<double> >& ranges) {
  // Any impedance other than 1e6 ohms gets the shorter five-range list.
  if (same(impedance.read(), 1e6))
    ranges.write({0.2, 0.7, 1.4, 5.0, 10.0, 40.0, 80.0});
  else
    ranges.write({0.2, 0.7, 1.4, 5.0, 10.0});
}

void brontalAnalogDelayForRate(midt::CoercedReaderAccessor<double>& rate,
                               midt::CoercedWriterAccessor<double>& delay) {
  // Base delay plus a rate-dependent term: 1.5e8 Hz gives 1.022183e-6 s, 2e8 Hz gives 7.4206e-7 s,
  // and 2.5e8 Hz or any other rate keeps the base 5.8606e-7 s.
  double seconds = 5.8606e-7;
  const double hertz = rate.read();
  if (same(hertz, 1.5e8))
    seconds += 4.36123e-7;
  else if (same(hertz, 2e8))
    seconds += 1.56e-7;
  delay.write(seconds);
}

std::vector<double> fixedFilterTaps20MHzAt250MSps() {
  static const std::uint64_t kRawWords[] = {0,     0,     0,    1357, 6447, 16016, 26303, 30826,
                                            26303, 16016, 6447, 1357, 0,    0,     0};
  constexpr FixedPoint::Format kTapFormat{1, 18, 1};
  std::vector<double> taps;
  // Sized from the array's element count, 15, which matches the tap count the filter nodes
  // document.
  taps.reserve(sizeof kRawWords / sizeof kRawWords[0]);
  // Each raw word is read through kTapFormat and converted to a double tap, in table order.
  for (const std::uint64_t raw : kRawWords) taps.push_back(FixedPoint::Value(raw, kTapFormat).toDouble());
  return taps;
}

FIRFilterCoefficientBuilder::FIRFilterCoefficientBuilder(
    midt::internal::DependencyInterface* root, midt::CoercedReaderRecruiterInterface<double>& rate,
    midt::CoercedReaderRecruiterInterface<double>& channelBandwidth,
    midt::CoercedReaderRecruiterInterface<double>& maxBandwidth, ChannelFilterNodes& filter)
    : BuilderBase(root, "FIRFilterCoefficientBuilder"),
      sampleRate(dependencyEnabled, rate),
      bandwidth(dependencyEnabled, channelBandwidth),
      maximumBandwidth(dependencyEnabled, maxBandwidth),
      enabled(dependencyEnabled, filter.filterEnabled),
      coefficients(dependencyEnabled, filter.filterCoefficients) {}

void FIRFilterCoefficientBuilder::resolve() {
  const double rate = sampleRate.read();
  const double channelBandwidth = bandwidth.read();
  const double maxBandwidth = maximumBandwidth.read();
  // The maximum-bandwidth test comes first, so a channel at full bandwidth gets no filter even at
  // 250 MS/s.
  if (same(channelBandwidth, maxBandwidth)) {
    enabled.write(false);
    coefficients.write(std::vector<double>());
    return;
  }
  // This pair never reaches FilterConfiguration, so it cannot be refused, whatever status the
  // configuration would report.
  if (same(rate, 2.5e8) && same(channelBandwidth, 2e7)) {
    enabled.write(true);
    coefficients.write(fixedFilterTaps20MHzAt250MSps());
    return;
  }
  // Any other pair is checked by the configuration; a status other than kFilterUsable throws
  // through refuseFilter and leaves enabled and coefficients unwritten.
  const zuZephralHLConfig::FilterConfiguration configuration(channelBandwidth, rate);
  if (configuration.getStatus() != zuZephralHLConfig::kFilterUsable)
    refuseFilter(configuration, channelBandwidth, rate);
  // Designed before anything is written: a design that fails leaves both nodes as they were.
  const std::vector<double> designed = zuZephralHLConfig::designFirFilterCoefficients(configuration);
  enabled.write(true);
  coefficients.write(designed);
}

FIRFilterCommitBuilder::FIRFilterCommitBuilder(midt::internal::DependencyInterface* root,
                                               std::uint32_t channelIndex, zusdo::HardwareInterface* hardware,
                                               ChannelFilterNodes& filter)
    : BuilderBase(root, "FIRFilterCommitBuilder"),
      channel(channelIndex),
      modelHardware(modelOf(hardware)),
      enabled(dependencyEnabled, filter.filterEnabled),
      coefficients(dependencyEnabled, filter.filterCoefficients) {}

void FIRFilterCommitBuilder::resolve() {
  // Both values come from the nodes that the channel's FIRFilterCoefficientBuilder writes; a
  // disabled filter arrives with an empty tap list.
  const std::vector<double> taps = coefficients.read();
  const bool inUse = enabled.read();
  modelHardware->commitFirFilter(channel, inUse, taps);
}

OnboardSampleClockRateBuilder::OnboardSampleClockRateBuilder(
    midt::internal::DependencyInterface* root,
    midt::CoercedReaderRecruiterInterface<zusdo::ClockingTerminal>& sampleClockSource,
    midt::DesiredReaderAttributeRecruiterInterface<double>& timebaseRate,
    midt::DesiredReaderAttributeRecruiterInterface<int>& timebaseDivisor,
    midt::DesiredReaderAttributeRecruiterInterface<int>& timebaseMultiplier,
    midt::CoercedWriterRecruiterInterface<double>& target)
    : BuilderBase(root, "OnboardSampleClockRateBuilder"),
      validRates{1.5e8, 2e8, 2.5e8},
      defaultRate(2.5e8),
      source(dependencyEnabled, sampleClockSource),
      rate(dependencyEnabled, timebaseRate),
      divisor(dependencyEnabled, timebaseDivisor),
      multiplier(dependencyEnabled, timebaseMultiplier),
      onboardRate(dependencyEnabled, target) {}

void OnboardSampleClockRateBuilder::resolve() {
  // Any source other than the configurable onboard clock gets 2.5e8 without reading the desired
  // rate, divisor or multiplier.
  if (source.read() != zusdo::kClockingTerminalOnboardConfigurableRateClk) {
    onboardRate.write(defaultRate);
    return;
  }
  const double desired = rate.read();
  bool valid = false;
  // Example: a desired 1.8e8 matches none of 1.5e8, 2e8 and 2.5e8 and is refused; 2e8 passes on to
  // the divisor and multiplier checks.
  for (const double each : validRates) valid = valid || same(desired, each);
  if (!valid) {
    zuerr::Exception failure;
    zuerr::JsonCursor cursor{};
    if (zusdo::beginRuleElaboration(failure.status, zusdo::kErrorInvalidValue, onboardRateSite(), cursor)) {
      // The items name the attribute, its refused value and the three valid rates.
      midt::addAccessorAttributeElaboration(cursor, rate);
      zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", rate.read());
      zuerr::addElaborationFloatListItem(cursor, "kUsageTypeValidValues", validRates);
    }
    throw failure;
  }
  // Divisor before multiplier; the desired rate is written only after both checks pass.
  zusdo::checkValidValues(divisor, {1});
  zusdo::checkValidValues(multiplier, {1});
  onboardRate.write(desired);
}

}  // namespace zu4410API
