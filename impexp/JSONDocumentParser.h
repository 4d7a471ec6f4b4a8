// The import half of the document: checks a validated document against the importing session
// and hands it to the entity parsers.
#ifndef IMPEXP_JSONDOCUMENTPARSER_H
#define IMPEXP_JSONDOCUMENTPARSER_H

#include <memory>
#include <string>
#include <vector>

#include "impexp/AttributeJSONParser.h"
#include "impexp/RapidJson.h"
#include "impexp/Retargeting.h"
#include "impexp/SessionDescription.h"

namespace impexp {

using EntityParsers = std::vector<std::shared_ptr<ImportableConfigurationEntityParserInterface>>;

class JSONDocumentParserInterface {
 public:
  virtual ~JSONDocumentParserInterface() = default;
  // Checks versions, devices and the generator's version, then runs every entity parser.
  virtual void parse(const JsonDocument& document, const EntityParsers& parsers) = 0;
  virtual void addValueRetargeter(std::int32_t id, std::shared_ptr<const StringRetargeter> retargeter) = 0;
};

class JSONDocumentParser : public JSONDocumentParserInterface {
 public:
  explicit JSONDocumentParser(const SessionDescription* session) noexcept : session_(session) {}
  JSONDocumentParser(const JSONDocumentParser&) = delete;
  JSONDocumentParser& operator=(const JSONDocumentParser&) = delete;

  // Refusals, in the order checked: "formatVersion" below "oldestCompatibleFormatVersion" or
  // either outside int32 0xBFFA87B6; "oldestCompatibleFormatVersion" above the session's format
  // 0xBFFA87B3; no device, or one device whose model number is not the session's 0xBFFA87B4 (a
  // model number outside int32 0xBFFA87B6); a generator version of another form 0xBFFA87B2.
  void parse(const JsonDocument& document, const EntityParsers& parsers) override;
  // The first retargeter of an id stays.
  void addValueRetargeter(std::int32_t id, std::shared_ptr<const StringRetargeter> retargeter) override;

 private:
  void checkFormatVersions(const JsonDocument& document) const;
  void checkModelNumbers(const rapidjson::Value& devices) const;

  const SessionDescription* session_;
  AttributeValueRetargeterMap retargeters_;
};

// Whether the text begins with a library version: major (0..255) "." minor (0..15) "."
// update (0..15), a phase letter a, b, d or f, and a build number (0..16383), each without
// leading zeros. What follows the build number is not examined.
bool isLibraryVersion(const std::string& text) noexcept;

}  // namespace impexp

#endif
