// The parser of the document's "attributes" array: every record is read and typed against the
// importing session before the first value is written.
#ifndef IMPEXP_ATTRIBUTEJSONPARSER_H
#define IMPEXP_ATTRIBUTEJSONPARSER_H

#include <map>
#include <string>
#include <vector>

#include "impexp/AttributeFacade.h"
#include "impexp/AttributeInformation.h"
#include "impexp/JSONAttributeContainer.h"
#include "impexp/RapidJson.h"
#include "impexp/Retargeting.h"

namespace impexp {

using ChannelMap = std::map<std::string, std::string>;

class ImportableConfigurationEntityParserInterface {
 public:
  virtual ~ImportableConfigurationEntityParserInterface() = default;
  // Reads the entity's member of a validated document and applies it to the session. The
  // aliases and the session's devices are parallel lists: alias i belongs with device i.
  virtual void parse(const JsonDocument& document, ChannelMap channelMap, const AttributeValueRetargeterMap& registry,
                     const std::vector<std::string>& aliases, const std::vector<std::string>& sessionDevices) = 0;
};

class AttributeJSONParser : public ImportableConfigurationEntityParserInterface {
 public:
  AttributeJSONParser(AttributeTypeGetterInterface* types, AttributeDefaultValueGetterInterface* defaults,
                      ImportableAttributeCopierInterface* copier, AttributeFacadeFactoryInterface* facades,
                      JSONAttributeContainerInterface* container) noexcept
      : types_(types), defaults_(defaults), copier_(copier), facades_(facades), container_(container) {}
  AttributeJSONParser(const AttributeJSONParser&) = delete;
  AttributeJSONParser& operator=(const AttributeJSONParser&) = delete;

  // Each record in document order: typed by the session's attribute of its key (unknown keys
  // refused there), added to the container with its value; then the whole container is copied
  // into the session. A record without a text "name" is refused with 0xBFFA87B7, one of a
  // pointer-typed attribute with 0xBFFA000C, a value of the wrong JSON kind for the attribute's
  // type with 0xBFFA0010 - all before anything is written.
  void parse(const JsonDocument& document, ChannelMap channelMap, const AttributeValueRetargeterMap& registry,
             const std::vector<std::string>& aliases, const std::vector<std::string>& sessionDevices) override;

 private:
  void readRecord(const rapidjson::Value& record, std::size_t index, const ChannelMap& channelMap,
                  const AttributeValueRetargeterMap& registry, const std::vector<std::string>& aliases,
                  const std::vector<std::string>& sessionDevices);

  AttributeTypeGetterInterface* types_;
  // Kept for an entity factory that imports defaults; no step reads it yet.
  [[maybe_unused]] AttributeDefaultValueGetterInterface* defaults_;
  ImportableAttributeCopierInterface* copier_;
  AttributeFacadeFactoryInterface* facades_;
  JSONAttributeContainerInterface* container_;
};

}  // namespace impexp

#endif
