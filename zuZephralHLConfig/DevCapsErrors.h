// Codes of the device capabilities and their verifiers.
#ifndef ZUZEPHRALHLCONFIG_DEVCAPSERRORS_H
#define ZUZEPHRALHLCONFIG_DEVCAPSERRORS_H

#include <cstdint>

// The codes raised under the error constants hsaiDevCapsErrors::*.
namespace hsaiDevCapsCodes {
// Each cast keeps the 32-bit pattern and gives a negative int32. The codes from here through
// kErrorInvalidRangeAdjust rise by one each, so a new code must not reuse any of them.
constexpr std::int32_t kErrorInvalidCouplingType = static_cast<std::int32_t>(0xBFFA8319u);
constexpr std::int32_t kErrorInvalidExportedClock = static_cast<std::int32_t>(0xBFFA831Au);
constexpr std::int32_t kErrorInvalidReferenceClockRate = static_cast<std::int32_t>(0xBFFA831Bu);
constexpr std::int32_t kErrorInvalidReferenceClockSource = static_cast<std::int32_t>(0xBFFA831Cu);
constexpr std::int32_t kErrorInvalidExternalSampleClockRate = static_cast<std::int32_t>(0xBFFA831Du);
constexpr std::int32_t kErrorInvalidExternalSampleClockSource = static_cast<std::int32_t>(0xBFFA831Eu);
constexpr std::int32_t kErrorInvalidBandwidthType = static_cast<std::int32_t>(0xBFFA831Fu);
constexpr std::int32_t kErrorInvalidVerticalRange = static_cast<std::int32_t>(0xBFFA8320u);
constexpr std::int32_t kErrorInvalidImpedance = static_cast<std::int32_t>(0xBFFA8321u);
constexpr std::int32_t kErrorInvalidChannel = static_cast<std::int32_t>(0xBFFA8322u);
constexpr std::int32_t kErrorInvalidVerticalOffset = static_cast<std::int32_t>(0xBFFA8323u);
constexpr std::int32_t kErrorInvalidOutputTerminal = static_cast<std::int32_t>(0xBFFA8324u);
constexpr std::int32_t kErrorInvalidRangeAdjust = static_cast<std::int32_t>(0xBFFA8325u);
// Sits outside that run. It is raised by coerceOnboardSampleClockRate and getClockDivider in
// GroupADevCaps.cpp.
constexpr std::int32_t kErrorInvalidOnboardSampleClockRate = static_cast<std::int32_t>(0xBFFA836Cu);
}  // namespace hsaiDevCapsCodes

namespace zuZephralHLConfig {
// Codes raised under the configuration's error constants.
constexpr std::int32_t kErrorInvalidClockConfigForExportClock = static_cast<std::int32_t>(0xBFFA835Au);
// Raised by GroupADevCaps::verifyPhaseDacClockConfiguration; the export-clock code above is raised
// by GroupA1DevCaps::verifyExportClockConfiguration.
constexpr std::int32_t kErrorInvalidClockConfigForPhaseDac = static_cast<std::int32_t>(0xBFFA835Bu);
// raiseUnsupported in GroupADevCaps.cpp raises this code when the base class refuses DAC checks
// and bandwidth-select queries.
constexpr std::int32_t kErrorFeatureUnsupported = -52002;
// This code and kErrorOutOfMemory are plain negative decimals, not bit patterns.
constexpr std::int32_t kErrorSoftwareFaultPlatform = -52003;
// GroupADevCaps.cpp keeps a local constant of the same value, raised by createDevCaps;
// designFirFilterCoefficients raises this one when the windowed taps sum to zero.
constexpr std::int32_t kErrorSoftwareFault = static_cast<std::int32_t>(0xBFFA9178u);
constexpr std::int32_t kErrorOutOfMemory = -52000;
}  // namespace zuZephralHLConfig

#endif
