/*
 * Checks a document that already passed schema validation against the importing session, then runs
 * every entity parser over it. parse first collects the document's device aliases and the
 * session's aliases. It then checks the format versions, builds retargeting maps from the
 * document's channel text and the session's channels, checks model numbers, and checks the
 * generator's version text. Only after all of these pass are the parsers called, each with the
 * same maps, value retargeters and alias lists. The member helpers turn a missing or wrongly typed
 * member into a schema error that names its path.
 */
#include "impexp/JSONDocumentParser.h"

#include <cstring>

#include "impexp/ImpexpErrors.h"
#include "miivi/Raise.h"

namespace impexp {

namespace {

[[noreturn]] void refuseCorrupted(const char* comment) {
  miivi::Raise(errors::corruptedFormat, ZUERR_CONSTANT_SITE(errors::corruptedFormat)).comment(comment).raise();
}

// A member the schema guarantees; a document that was not validated is refused as one that
// breaks the schema.
const rapidjson::Value& member(const rapidjson::Value& object, const char* name, const char* path) {
  const auto found = object.IsObject() ? object.FindMember(name) : object.MemberEnd();
  if (!object.IsObject() || found == object.MemberEnd()) {
    miivi::Raise(errors::invalidSchema, ZUERR_CONSTANT_SITE(errors::invalidSchema))
        .string("impexp_kUsageTypeSchemaErrorPath", path)
        .raise();
  }
  return found->value;
}

// IsInt is false for a fractional number or for one outside int32, such as 3000000000. Such a
// value is refused as a corrupted format rather than as a schema error.
std::int32_t int32Member(const rapidjson::Value& object, const char* name, const char* path) {
  const rapidjson::Value& value = member(object, name, path);
  if (!value.IsInt()) refuseCorrupted("Number out of range.");
  return value.GetInt();
}

std::string stringMember(const rapidjson::Value& object, const char* name, const char* path) {
  const rapidjson::Value& value = member(object, name, path);
  if (!value.IsString()) {
    miivi::Raise(errors::invalidSchema, ZUERR_CONSTANT_SITE(errors::invalidSchema))
        .string("impexp_kUsageTypeSchemaErrorPath", path)
        .raise();
  }
  return std::string(value.GetString(), value.GetStringLength());
}

// Reads one number of a version text: "0", or a digit 1-9 followed by digits, at most max.
bool readVersionNumber(const char*& p, unsigned max) noexcept {
  if (*p < '0' || *p > '9') return false;
  if (*p == '0') {
    ++p;
    return *p < '0' || *p > '9';
  }
  unsigned value = 0;
  while (*p >= '0' && *p <= '9') {
    value = value * 10 + static_cast<unsigned>(*p - '0');
    if (value > max) return false;
    ++p;
  }
  return true;
}

}  // namespace

// Example: for "1.2.3f45", major 1, '.', minor 2, '.', update 3, the letter 'f' and build 45 are
// all accepted, so the result is true.
bool isLibraryVersion(const std::string& text) noexcept {
  const char* p = text.c_str();
  if (!readVersionNumber(p, 255) || *p++ != '.') return false;
  if (!readVersionNumber(p, 15) || *p++ != '.') return false;
  if (!readVersionNumber(p, 15)) return false;
  // The explicit NUL test is needed because strchr also matches the terminating NUL of "abdf".
  // Without it, a text ending right after the update number would pass.
  if (*p == '\0' || std::strchr("abdf", *p) == nullptr) return false;
  ++p;
  return readVersionNumber(p, 16383);
}

// A negative id wraps around, so -1 is stored under 4294967295.
void JSONDocumentParser::addValueRetargeter(std::int32_t id, std::shared_ptr<const StringRetargeter> retargeter) {
  retargeters_.addValueRetargeter(static_cast<std::uint32_t>(id), std::move(retargeter));
}

// The document must not claim a format older than its own oldest compatible format. For example,
// format 2 with oldest 3 is refused.
void JSONDocumentParser::checkFormatVersions(const JsonDocument& document) const {
  const std::int32_t format = int32Member(document, "formatVersion", "#/formatVersion");
  const std::int32_t oldest = int32Member(document, "oldestCompatibleFormatVersion", "#/oldestCompatibleFormatVersion");
  if (format < oldest) refuseCorrupted("The format version is below the oldest compatible format version.");
  // Example: a document with oldest compatible format 3 is refused by a session at format 2 and
  // accepted by one at format 4. The error reports the session's oldest compatible version next to
  // the document's requirement.
  if (session_->formatVersion < oldest) {
    miivi::Raise(errors::libraryOutOfDate, ZUERR_CONSTANT_SITE(errors::libraryOutOfDate))
        .int32("impexp_kUsageTypeAttributeConfigurationOldestCompatibleVersion",
               session_->oldestCompatibleFormatVersion)
        .int32("impexp_kUsageTypeAttributeConfigurationExpectedVersion", oldest)
        .raise();
  }
}

void JSONDocumentParser::checkModelNumbers(const rapidjson::Value& devices) const {
  std::vector<std::int32_t> modelNumbers;
  for (const rapidjson::Value& device : devices.GetArray()) {
    // Every device must carry an int32 model number, and all of them report the same path.
    modelNumbers.push_back(int32Member(device, "modelNumber", "#/devices"));
  }
  // An empty list has no first device to compare: it fits no session.
  const bool fits = modelNumbers.size() >= 2 ||
                    (modelNumbers.size() == 1 && !session_->devices.empty() &&
                     modelNumbers.front() == session_->devices.front().modelNumber);
  if (!fits) {
    miivi::Raise(errors::incompatibleModelNumber, ZUERR_CONSTANT_SITE(errors::incompatibleModelNumber)).raise();
  }
}

void JSONDocumentParser::parse(const JsonDocument& document, const EntityParsers& parsers) {
  // Fetched before any check because both the alias scan and checkModelNumbers walk this array.
  const rapidjson::Value& devices = member(document, "devices", "#/devices");
  if (!devices.IsArray()) {
    miivi::Raise(errors::invalidSchema, ZUERR_CONSTANT_SITE(errors::invalidSchema))
        .string("impexp_kUsageTypeSchemaErrorPath", "#/devices")
        .raise();
  }
  std::vector<std::string> aliases;
  // Aliases are gathered leniently: entries that are not objects, and devices without a string
  // alias, add nothing. The list can therefore be shorter than the device array.
  for (const rapidjson::Value& device : devices.GetArray()) {
    if (!device.IsObject()) continue;
    const auto alias = device.FindMember("alias");
    if (alias != device.MemberEnd() && alias->value.IsString()) {
      aliases.emplace_back(alias->value.GetString(), alias->value.GetStringLength());
    }
  }
  std::vector<std::string> sessionDevices;
  for (const DeviceDescription& device : session_->devices) sessionDevices.push_back(device.alias);

  // Versions are checked before the retargeting maps are built, so a document from an incompatible
  // format is refused before its session member is read.
  checkFormatVersions(document);
  const RetargetingMaps maps(stringMember(member(document, "session", "#/session"), "channels", "#/session/channels"),
                             session_->channels, aliases, sessionDevices);
  checkModelNumbers(devices);
  const std::string version =
      stringMember(member(document, "generatedBy", "#/generatedBy"), "version", "#/generatedBy/version");
  if (!isLibraryVersion(version)) {
    miivi::Raise(errors::invalidVersionFormat, ZUERR_CONSTANT_SITE(errors::invalidVersionFormat))
        .string("impexp_kUsageTypeAttributeConfigurationVersion", version)
        .raise();
  }

  maps.getDeviceNamePairs(aliases, sessionDevices);
  // Each parser receives the same maps, retargeters and alias lists, in the order the parsers are
  // given.
  for (const auto& parser : parsers) {
    parser->parse(document, maps.getChannelMap(), retargeters_, aliases, sessionDevices);
  }
}

}  // namespace impexp
