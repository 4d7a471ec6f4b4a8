/*
 * Checks requested channel, front-end and clock values against the limits and lists that caps_
 * reports, and either returns the accepted value or throws through raiseMessage with a code and a
 * message that names the allowed range or choices. Range checks negate their comparison, so a NaN
 * request fails. List checks go through listCheck, which builds the "Valid ...: " text from name
 * functions such as couplingName. For bandwidth, impedance and coupling, 0 means "use the device
 * default". Each verifier is const and reads no member but caps_.
 */
#include <functional>

#include "zuGroupAUtilities/RaiseMessage.h"
#include "zuZephralHLConfig/DevCapsErrors.h"
#include "zuZephralHLConfig/HsaiDevCaps.h"

namespace hsaiCommon {

namespace {

using zuGroupAUtilities::raiseMessage;

// Linear search of the pairs. A value not in the table gives an empty string, so impedanceName(3)
// adds nothing visible to a message.
std::string nameIn(std::int32_t value, std::initializer_list<std::pair<std::int32_t, const char*>> table) {
  for (const auto& entry : table) {
    if (entry.first == value) return entry.second;
  }
  return std::string();
}

// Returns the value when the list holds it; else throws with the names of all valid values,
// each followed by ", ".
std::int32_t listCheck(std::int32_t value, const std::vector<std::int32_t>& valid,
                       const std::function<std::string(std::int32_t)>& name, std::int32_t code,
                       const zuerr::ErrorConstantSite& site, const char* heading) {
  // Names pile up in list order only while no element has matched. For valid {1, 2} and value 3
  // with couplingName, the text is "DC, AC, ", trailing separator included.
  std::string names;
  for (std::int32_t element : valid) {
    if (element == value) return value;
    names += name(element);
    names += ", ";
  }
  // Reached only when no element matched. An empty list therefore refuses every value, with an
  // empty list of names.
  raiseMessage(code, site, {heading, names});
}

}  // namespace

// Kind 1 is full bandwidth, 2 the anti-alias filter and 3 the 150 MHz setting. Any other kind
// yields an empty name.
std::string bandwidthTypeName(std::int32_t kind) {
  return nameIn(kind, {{1, "Full Bandwidth"}, {2, "Anti-Alias Filter"}, {3, "150 MHz"}});
}
std::string couplingName(std::int32_t coupling) { return nameIn(coupling, {{1, "DC"}, {2, "AC"}}); }
std::string impedanceName(std::int32_t impedance) { return nameIn(impedance, {{1, "50 ohm"}, {2, "1M ohm"}}); }
// Source 0 is a real choice here ("Clock In"), not a default, which is why the source verifiers
// below have no zero case.
std::string externalSampleClockSourceName(std::int32_t source) {
  return nameIn(source, {{0, "Clock In"}, {1, "PXIe_DStarA"}, {2, "AUX 0/Clock In"}});
}
std::string referenceClockSourceName(std::int32_t source) {
  return nameIn(source, {{0, "None"}, {1, "Clock In"}, {2, "PXI Clock"}, {3, "AUX 0/Clock In"}});
}
std::string exportedClockName(std::int32_t clock) {
  return nameIn(clock, {{0, "None"}, {1, "ADC Clock"}, {2, "PLL Reference Clock"}});
}
std::string outputTerminalName(std::int32_t terminal) {
  return nameIn(terminal, {{0, "Do Not Export"}, {1, "Clock Out"}, {2, "AUX 0/Clock Out"}});
}

// Limits are compared so that a NaN request fails.

double CommonVerifier::verifyMinimumBandwidth(double minimumBandwidth, std::int32_t impedance) const {
  // For GroupA models the limit is the widest bandwidth: 100e6 on 4410 models and 270e6 on the
  // 4411. A request equal to the limit passes.
  const double limit = caps_->getDefaultMinimumBandwidth(impedance);
  if (!(minimumBandwidth <= limit)) {
    raiseMessage(hsaiDevCapsCodes::kErrorInvalidBandwidthType,
                 ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidBandwidthType),
                 {"Minimum bandwidth for ", impedanceName(impedance), " impedance must be less than ", limit,
                  " Hz."});
  }
  return minimumBandwidth;
}

std::uint32_t CommonVerifier::verifyChannel(std::uint32_t channel) const {
  // The channel is unsigned, so only the upper bound needs checking. With 8 channels, 0 to 7 pass
  // and 8 fails.
  const std::uint32_t count = caps_->getNumberOfChannels();
  if (!(channel < count)) {
    raiseMessage(hsaiDevCapsCodes::kErrorInvalidChannel,
                 ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidChannel),
                 {"Channel number must be between ", std::int32_t{0}, " and ", count - 1});
  }
  return channel;
}

std::int32_t CommonVerifier::verifyBandwidth(std::int32_t kind) const {
  // The default is returned as is, without being checked against the valid list.
  if (kind == 0) return caps_->getDefaultBandwidth();
  const std::vector<std::int32_t> valid = caps_->getValidBandwidths();
  // A request for kind 1 falls back to kind 2 when 1 is not listed. On a 4410 (valid {2}), 1
  // becomes 2; on the 4411 (valid {2, 1}), 1 stays 1. If neither is listed, listCheck refuses 1.
  if (kind == 1) {
    for (std::int32_t element : valid) {
      if (element == 1) return 1;
    }
    for (std::int32_t element : valid) {
      if (element == 2) return 2;
    }
  }
  return listCheck(kind, valid, bandwidthTypeName, hsaiDevCapsCodes::kErrorInvalidBandwidthType,
                   ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidBandwidthType),
                   "Valid Bandwidths: ");
}

std::int32_t CommonVerifier::verifyImpedance(std::int32_t impedance) const {
  // For example, a 4412 model defaults to impedance 2.
  if (impedance == 0) return caps_->getDefaultImpedance();
  return listCheck(impedance, caps_->getValidImpedances(), impedanceName,
                   hsaiDevCapsCodes::kErrorInvalidImpedance,
                   ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidImpedance),
                   "Valid Impedances: ");
}

std::int32_t CommonVerifier::verifyCoupling(std::int32_t coupling) const {
  // GroupA models default to coupling 1.
  if (coupling == 0) return caps_->getDefaultCoupling();
  return listCheck(coupling, caps_->getValidCouplings(), couplingName,
                   hsaiDevCapsCodes::kErrorInvalidCouplingType,
                   ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidCouplingType),
                   "Valid Couplings: ");
}

void CommonVerifier::verifyRangeAdjust(double adjust) const {
  // Both bounds are inclusive. The method only checks and returns nothing.
  if (!(adjust >= -1.0 && adjust <= 1.0)) {
    raiseMessage(hsaiDevCapsCodes::kErrorInvalidRangeAdjust,
                 ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidRangeAdjust),
                 {"Range Adjust must be between -1 and 1"});
  }
}

double CommonVerifier::verifyVerticalRange(double range, std::int32_t impedance) const {
  // On GroupA models, getMaxVerticalRange itself raises for impedances other than 1 and 2, before
  // this range test runs. A 4412 at impedance 2 accepts 0 to 80 V.
  const double maximum = caps_->getMaxVerticalRange(impedance);
  if (!(range >= 0.0 && range <= maximum)) {
    raiseMessage(hsaiDevCapsCodes::kErrorInvalidVerticalRange,
                 ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidVerticalRange),
                 {"The vertical range for ", impedanceName(impedance), " impedance must be between 0 V and ",
                  maximum, " V."});
  }
  return range;
}

double CommonVerifier::verifyVerticalOffset(double offset, double range, std::int32_t impedance) const {
  // GroupA first rounds the range up to a table index. For example, a 4412 at 1 MOhm with a 6.0 V
  // range uses index 8 (10 V), so the offset must lie within -4.5 to 4.5 V. The maximum is fetched
  // first, so its errors win.
  const double maximum = caps_->getMaxVerticalOffset(impedance, range);
  const double minimum = caps_->getMinVerticalOffset(impedance, range);
  if (!(offset >= minimum && offset <= maximum)) {
    raiseMessage(hsaiDevCapsCodes::kErrorInvalidVerticalOffset,
                 ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidVerticalOffset),
                 {"The vertical offset for ", impedanceName(impedance), " impedance and ", range,
                  " V vertical range must be between ", minimum, " V and ", maximum, " V."});
  }
  return offset;
}

std::int32_t CommonVerifier::verifyWaitUntilSettledTimeout(std::int32_t timeout) const {
  // Zero and positive timeouts pass. The code is written as a literal here, with the same value as
  // kErrorInvalidValue elsewhere.
  if (timeout < 0) {
    raiseMessage(static_cast<std::int32_t>(0xBFFA8306u),
                 ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorInvalidValue),
                 {"Invalid timeout value for Wait Until Settled"});
  }
  return timeout;
}

double CommonVerifier::verifyExternalSampleClockRate(double rate) const {
  // Inclusive bounds. On GroupA models these are 150e6 to 250e6 Hz.
  const double maximum = caps_->getMaxExternalSampleClockRate();
  const double minimum = caps_->getMinExternalSampleClockRate();
  if (!(rate >= minimum && rate <= maximum)) {
    raiseMessage(hsaiDevCapsCodes::kErrorInvalidExternalSampleClockRate,
                 ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidExternalSampleClockRate),
                 {"External clock rate must be between ", minimum, " Hz and ", maximum, " Hz."});
  }
  return rate;
}

double CommonVerifier::verifyReferenceClockRate(double rate) const {
  // GroupA sets the minimum and maximum both to 10e6, so only a rate exactly equal to that passes;
  // there is no tolerance.
  const double maximum = caps_->getMaxReferenceClockRate();
  const double minimum = caps_->getMinReferenceClockRate();
  if (!(rate >= minimum && rate <= maximum)) {
    raiseMessage(hsaiDevCapsCodes::kErrorInvalidReferenceClockRate,
                 ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidReferenceClockRate),
                 {"Reference clock rate must be between ", minimum, " Hz and ", maximum, " Hz."});
  }
  return rate;
}

// The message lists sources in caps order. For GroupA ({0, 2, 1}) that reads "Clock In, AUX
// 0/Clock In, PXIe_DStarA, ".
std::int32_t CommonVerifier::verifyExternalSampleClockSource(std::int32_t source) const {
  return listCheck(
      source, caps_->getValidExternalSampleClockSources(), externalSampleClockSourceName,
      hsaiDevCapsCodes::kErrorInvalidExternalSampleClockSource,
      ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidExternalSampleClockSource),
      "Valid External Clock Sources: ");
}

std::int32_t CommonVerifier::verifyReferenceClockSource(std::int32_t source) const {
  return listCheck(source, caps_->getValidReferenceClockSources(), referenceClockSourceName,
                   hsaiDevCapsCodes::kErrorInvalidReferenceClockSource,
                   ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidReferenceClockSource),
                   "Valid Reference Clocks: ");
}

// GroupA lists {0, 2}, so 1 ("ADC Clock") is refused.
std::int32_t CommonVerifier::verifyExportedClock(std::int32_t clock) const {
  return listCheck(clock, caps_->getValidExportedClocks(), exportedClockName,
                   hsaiDevCapsCodes::kErrorInvalidExportedClock,
                   ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidExportedClock),
                   "Valid Exported Clocks: ");
}

std::int32_t CommonVerifier::verifyOutputTerminal(std::int32_t terminal) const {
  return listCheck(terminal, caps_->getValidOutputTerminals(), outputTerminalName,
                   hsaiDevCapsCodes::kErrorInvalidOutputTerminal,
                   ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidOutputTerminal),
                   "Valid Output Terminals: ");
}

}  // namespace hsaiCommon
