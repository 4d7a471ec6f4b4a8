/*
 * Provides the value translations that the attribute controller applies to converted aliases, and
 * the comma-separated list helpers. Each translation without a rule for its id or value throws
 * through raiseNoTranslation, so every unmapped case surfaces as the same invalid-value error.
 */
#include "zusdo/tando/TandoUtilities.h"

#include <boost/algorithm/string/split.hpp>

#include "atat/attributes/Elaboration.h"
#include "support/zuerr/Exception.h"
#include "support/zuxlator/json1.h"
#include "zusdo/session/SessionErrors.h"

namespace zusdo {

namespace {

constexpr std::int32_t kServiceSampleClockTimebaseSource = 0x1308;

// Builds the error site once, on first use, and throws. Being noreturn lets the translation
// functions end in this call without a return value.
[[noreturn]] void raiseNoTranslation() {
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                             "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)"};
  raiseAt(kErrorInvalidValue, site);
}

// The ids accepted for source-name writes. driverSourceToService also accepts
// kServiceSampleClockTimebaseSource, which serviceSourceToDriver rejects.
bool isSourceId(std::int32_t serviceId) noexcept {
  return serviceId == 0x1316 || serviceId == 0x1407 || serviceId == 0x1434 || serviceId == 0x2161;
}

}  // namespace

std::int32_t serviceTriggerTypeToDriver(std::int32_t serviceId, std::int32_t value) {
  // A wrong id and a wrong value raise the same error: (kServiceTriggerTypeId, 1) raises, and so
  // does any other id with value 2.
  if (serviceId != kServiceTriggerTypeId || value != 2) raiseNoTranslation();
  return 1002;
}

std::int32_t driverTriggerTypeToService(std::int32_t serviceId, std::int32_t value) {
  if (serviceId != kServiceTriggerTypeId) raiseNoTranslation();
  switch (value) {
    case 1:     // Edge
    case 2:     // Width
    case 3:     // Runt
    case 4:     // Glitch
    case 1001:  // Hysteresis
      return 1;
    case 5:  // Video
      return 6;
    case 6:  // Immediate
      return 4;
    case 1002:  // Digital
      return 2;
    case 1003:  // Window
      return 0;
    case 1004:  // Software
      return 5;
    default:
      raiseNoTranslation();
  }
}

std::string serviceSourceToDriver(std::int32_t serviceId, const std::string& value) {
  if (!isSourceId(serviceId)) raiseNoTranslation();
  // Only "" is rewritten; any other name is passed on unchecked.
  return value.empty() ? "VAL_NO_SOURCE" : value;
}

std::string driverSourceToService(std::int32_t serviceId, const std::string& value) {
  // An unset sample-clock timebase reads as "OnboardClock". The other source ids read both
  // "VAL_NO_SOURCE" and "VAL_IMMEDIATE" as "", so a written "" reads back as "".
  if (serviceId == kServiceSampleClockTimebaseSource)
    return value == "VAL_NO_SOURCE" || value.empty() ? "OnboardClock" : value;
  if (isSourceId(serviceId)) return value == "VAL_NO_SOURCE" || value == "VAL_IMMEDIATE" ? "" : value;
  raiseNoTranslation();
}

std::string joinStringList(const char* const* values, std::uint32_t count) {
  if (values == nullptr) {
    zuerr::Status status;
    if (status.setCodeWithLocation(kErrorNullStringList, ZUERR_SOURCE_SITE()))
      zuxlator::json1::addTranslatorInfo(atat::kTranslatorName, &status);
    throw zuerr::Exception(status);
  }
  std::string joined;
  // A null entry adds nothing but keeps its separator: {"a", null, "b"} gives "a,,b", which
  // splitStringList reads back as only "a" and "b".
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i != 0) joined += ',';
    if (values[i] != nullptr) joined += values[i];
  }
  return joined;
}

std::vector<std::string> splitStringList(const std::string& value) {
  std::vector<std::string> pieces;
  boost::algorithm::split(pieces, value, [](char c) { return c == ','; });
  std::vector<std::string> tokens;
  for (std::string& piece : pieces)
    if (!piece.empty()) tokens.push_back(std::move(piece));
  // The result is never empty: "" or ",," give a single empty token, so the list receiver always
  // gets at least one entry.
  if (tokens.empty()) tokens.emplace_back();
  return tokens;
}

}  // namespace zusdo
