/*
 * Turns a channel's desired vertical range, vertical offset and bandwidth into coerced settings.
 * The range and offset are divided by the probe attenuation to reach the front end, and the
 * coerced range is written back at the probe tip. Each resolve reads its accessors, then either
 * writes the coerced values and returns or throws a zuerr::Exception whose elaboration carries the
 * refused value and its limit. Two local helpers do every list lookup, both through the same
 * tolerant three-way comparison, so values equal within its tolerance count as equal.
 */
#include <algorithm>
#include <cmath>

#include "atat/ranges/DefaultComparison.h"
#include "dsi/builders/BandwidthBuilder.h"
#include "dsi/builders/BuilderUtils.h"
#include "dsi/builders/VerticalOffsetBuilder.h"
#include "dsi/builders/VerticalRangeBuilder.h"
#include "midt/AccessorElaboration.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "zusdo/builders/utilities.h"

namespace dsi {

namespace {

using Compare = atat::DefaultComparison<double>;

// The largest entry; among entries equal within the tolerance the first one.
double largest(const std::vector<double>& values) noexcept {
  // An empty list yields NaN, which each caller tests with std::isnan to refuse the value instead
  // of reading past the end.
  double max = values.empty() ? std::nan("") : values.front();
  for (double value : values) {
    // Only a strictly larger entry replaces max, so among tolerantly equal entries the earliest is
    // kept.
    if (Compare::compare(max, value) == -1) max = value;
  }
  return max;
}

// The first entry of the ascending list that is not below x (tolerantly), or the end.
std::vector<double>::const_iterator firstNotBelow(const std::vector<double>& values, double x) {
  // std::lower_bound needs the list ascending under the same tolerant order; an entry equal to x
  // within tolerance counts as not below it, so {0.5, 2, 10} with x 0.5000001 gives 0.5 and x 1
  // gives 2.
  return std::lower_bound(values.begin(), values.end(), x,
                          [](double entry, double wanted) { return Compare::compare(entry, wanted) == -1; });
}

}  // namespace

VerticalRangeBuilder::VerticalRangeBuilder(
    midt::internal::DependencyInterface* root,
    midt::CoercedWriterAttributeRecruiterInterface<double>& rangeAttribute,
    midt::CoercedReaderRecruiterInterface<std::vector<double> >& allowed,
    midt::CoercedReaderRecruiterInterface<double>& attenuation,
    midt::CoercedWriterRecruiterInterface<double>& setting)
    : BuilderBase(root, "VerticalRangeBuilder"),
      range(dependencyEnabled, rangeAttribute),
      allowedRanges(dependencyEnabled, allowed),
      probeAttenuation(dependencyEnabled, attenuation),
      rangeSetting(dependencyEnabled, setting) {}

void VerticalRangeBuilder::resolve() {
  const std::vector<double> ranges = allowedRanges.read();
  const double max = largest(ranges);
  const double desired = range.readDesired();
  const double attenuation = probeAttenuation.read();
  // Example: 20 V at the tip with attenuation 10 needs 2 V at the front end.
  const double frontEnd = desired / attenuation;

  // Any positive, finite range is a request, also one so small that it is 0 within the
  // tolerance or at the front end: it gets the smallest allowed range.
  const bool request = desired > 0.0 && std::isfinite(desired);
  // Because the test is "not above", a front-end value equal to the largest range within tolerance
  // is still coerced to it. An empty list, with max NaN, skips coercion.
  if (request && !std::isnan(max) && Compare::compare(frontEnd, max) != 1) {
    const auto chosen = firstNotBelow(ranges, frontEnd);
    // Guards against lower_bound finding no entry, which leaves the value to the refusals below.
    if (chosen != ranges.end()) {
      rangeSetting.write(*chosen);
      // With allowed ranges {0.5, 2, 10} and attenuation 10, 20 V becomes setting 2 and range 20,
      // so the attribute reads back at the tip.
      range.write(attenuation * *chosen);
      return;
    }
  }
  // Example: 150 V at attenuation 10 is 15 V at the front end, above 10, so it is refused and 10 ×
  // 10 = 100 V is reported as the maximum.
  if (!std::isnan(frontEnd) && !std::isnan(max) && Compare::compare(frontEnd, max) == 1) {
    // The static site is built once and names where the code was raised.
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"},
                                               zusdo::kErrorVerticalRangeTooLargeConstant};
    zuerr::Exception failure;
    zuerr::JsonCursor cursor{};
    // The elaboration is filled only when this returns true; the exception is thrown either way.
    if (zusdo::beginRuleElaboration(failure.status, zusdo::kErrorVerticalRangeTooLarge, site, cursor)) {
      midt::addAccessorAttributeElaboration(cursor, range);
      zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", desired);
      // The largest range the user can set, at the probe tip like the refused one.
      zuerr::addElaborationFloatItem(cursor, "kUsageTypeMaxValue", max * attenuation);
    }
    throw failure;
  }
  // Whatever was neither coerced nor refused as too large, such as 0, negative or non-finite
  // ranges, is left to these shared checks, finiteness first.
  checkDesiredFinite(range, zusdo::kErrorInvalidAttributeValue);
  checkDesiredNotZero(range, zusdo::kErrorInvalidAttributeValue);
  checkDesiredNotNegative(range, zusdo::kErrorInvalidAttributeValue);
}

VerticalOffsetBuilder::VerticalOffsetBuilder(
    midt::internal::DependencyInterface* root,
    midt::DesiredReaderAttributeRecruiterInterface<double>& offsetAttribute,
    midt::CoercedReaderRecruiterInterface<double>& maximum,
    midt::CoercedReaderRecruiterInterface<double>& attenuation,
    midt::CoercedWriterRecruiterInterface<double>& setting)
    : BuilderBase(root, "OffsetBuilder"),
      offset(dependencyEnabled, offsetAttribute),
      maximumOffset(dependencyEnabled, maximum),
      probeAttenuation(dependencyEnabled, attenuation),
      offsetSetting(dependencyEnabled, setting) {}

void VerticalOffsetBuilder::resolve() {
  const double desired = offset.read();
  const double attenuation = probeAttenuation.read();
  // The limit is at the probe tip: maximum 1 V at attenuation 10 allows ±10 V.
  const double limit = maximumOffset.read() * attenuation;
  // A NaN offset fails both comparisons and is refused by the finiteness check instead.
  if (desired > limit || desired < -limit) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"},
                                               zusdo::kErrorVerticalOffsetTooLargeConstant};
    zuerr::Exception failure;
    zuerr::JsonCursor cursor{};
    if (zusdo::beginRuleElaboration(failure.status, zusdo::kErrorVerticalOffsetTooLarge, site, cursor)) {
      midt::addAccessorAttributeElaboration(cursor, offset);
      zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", desired);
      // Only the bound that was crossed is reported: 12 V gives maximum 10, −12 V gives minimum
      // −10.
      if (desired > limit) {
        zuerr::addElaborationFloatItem(cursor, "kUsageTypeMaxValue", limit);
      } else {
        zuerr::addElaborationFloatItem(cursor, "kUsageTypeMinValue", -limit);
      }
    }
    throw failure;
  }
  checkDesiredFinite(offset, zusdo::kErrorInvalidAttributeValue);
  // The front end gets the tip offset divided back, e.g. 5 V at attenuation 10 becomes 0.5.
  offsetSetting.write(desired / attenuation);
}

BandwidthBuilder::BandwidthBuilder(midt::internal::DependencyInterface* root,
                                   midt::CoercedWriterAttributeRecruiterInterface<double>& bandwidthAttribute,
                                   midt::CoercedReaderRecruiterInterface<std::vector<double> >& allowed,
                                   midt::CoercedReaderRecruiterInterface<double>& defaultValue)
    : BuilderBase(root, "BandwidthBuilder"),
      bandwidth(dependencyEnabled, bandwidthAttribute),
      allowedBandwidths(dependencyEnabled, allowed),
      defaultBandwidth(dependencyEnabled, defaultValue) {}

void BandwidthBuilder::resolve() {
  const std::vector<double> bandwidths = allowedBandwidths.read();
  const double max = largest(bandwidths);
  const double desired = bandwidth.readDesired();
  // A desired 0 (within tolerance) selects the default bandwidth, and −1 the largest allowed one,
  // before any range check.
  if (Compare::compare(desired, 0.0) == 0) {
    bandwidth.write(defaultBandwidth.read());
    return;
  }
  if (Compare::compare(desired, -1.0) == 0) {
    bandwidth.write(max);
    return;
  }
  // NaN, zero or negative values, an empty list or a value above the largest are refused without a
  // lookup; otherwise the value rises to the next allowed bandwidth, e.g. 30 in {20, 100} becomes
  // 100.
  const bool refused = std::isnan(desired) || Compare::compare(desired, 0.0) != 1 || std::isnan(max) ||
                       Compare::compare(desired, max) == 1;
  const auto chosen = refused ? bandwidths.end() : firstNotBelow(bandwidths, desired);
  if (chosen != bandwidths.end()) {
    bandwidth.write(*chosen);
    return;
  }
  // Refusal reports the valid span as 0 to the largest allowed bandwidth.
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"},
                                             zusdo::kErrorInvalidAttributeValueConstant};
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  if (zusdo::beginRuleElaboration(failure.status, zusdo::kErrorInvalidAttributeValue, site, cursor)) {
    midt::addAccessorAttributeElaboration(cursor, bandwidth);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", desired);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeMinValue", 0.0);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeMaxValue", max);
  }
  throw failure;
}

}  // namespace dsi
