/*
 * Reads the "attributes" array of a configuration document into the container one record at a
 * time, and only then hands the whole container to the copier that writes the session. Each
 * record's members and their JSON kinds are checked, its channel is renamed through the channel
 * map, its key is typed by the session's type getter, and its value is checked against that type
 * before it is stored. A refusal raises before the copier runs.
 */
#include "impexp/AttributeJSONParser.h"

#include <cstring>

#include "impexp/ImpexpErrors.h"
#include "miivi/Raise.h"

namespace impexp {

namespace {

// A member that the schema does not cover but the reader needs, reported as the validator
// reports the members it covers.
[[noreturn]] void refuseMember(const std::string& rule, const char* keyword, const std::string& path) {
  // Reports the schema rule, the failed keyword ("type" or "required") and the JSON pointer of the
  // offending member, then raises; it never returns.
  miivi::Raise(errors::invalidSchema, ZUERR_CONSTANT_SITE(errors::invalidSchema))
      .string("impexp_kUsageTypeSchemaRuleViolation", rule)
      .string("impexp_kUsageTypeSchemaViolationType", keyword)
      .string("impexp_kUsageTypeSchemaErrorPath", path)
      .raise();
}

[[noreturn]] void refuseValue(const AttributeKey& key) {
  miivi::Raise raise(ivierrors::ERR_INVALID_VALUE, ZUERR_CONSTANT_SITE(ivierrors::ERR_INVALID_VALUE));
  raise.uint32("kUsageTypeAttributeId", key.id);
  if (!key.channel.empty()) raise.string("kUsageTypeChannelName", key.channel);
  raise.raise();
}

// An id that no attribute can have (it does not fit 32 bits unsigned): named as the document
// gives it, with the record's channel.
[[noreturn]] void refuseId(const rapidjson::Value& id, const std::string& channel) {
  // Reached only for an integer id that does not fit 32 bits unsigned: a non-negative one such as
  // 4294967296 is named as a number, a negative one such as -1 as its decimal text.
  miivi::Raise raise(miivi::engineCode(MIIVI_IVI_ERROR_INVALID_ATTRIBUTE),
                     MIIVI_ENGINE_CODE_SITE(MIIVI_IVI_ERROR_INVALID_ATTRIBUTE));
  if (id.IsUint64()) {
    raise.uint64("kUsageTypeAttributeId", id.GetUint64());
  } else {
    raise.string("kUsageTypeAttributeId", std::to_string(id.GetInt64()));
  }
  if (!channel.empty()) raise.string("kUsageTypeChannelName", channel);
  raise.raise();
}

// A fractional number fails both tests, so an id like 1.5 is refused as the wrong type rather than
// rounded.
bool isInteger(const rapidjson::Value& v) noexcept { return v.IsInt64() || v.IsUint64(); }

// A string that a C string holds whole: an embedded NUL would cut it short on its way to the
// driver.
bool isWholeString(const rapidjson::Value& v) noexcept {
  return v.IsString() && std::strlen(v.GetString()) == v.GetStringLength();
}

const char kItemsRule[] = "#/properties/attributes/items";

}  // namespace

void AttributeJSONParser::parse(const JsonDocument& document, ChannelMap channelMap,
                                const AttributeValueRetargeterMap& registry, const std::vector<std::string>& aliases,
                                const std::vector<std::string>& sessionDevices) {
  // FindMember is only called on an object, and the checks run in this order, so a non-object
  // document reports "type" before "required".
  const auto attributes = document.IsObject() ? document.FindMember("attributes") : document.MemberEnd();
  if (!document.IsObject()) refuseMember("#", "type", "#");
  if (attributes == document.MemberEnd()) refuseMember("#", "required", "#");
  if (!attributes->value.IsArray()) refuseMember("#/properties/attributes", "type", "#/attributes");
  std::size_t index = 0;
  // The index counts from 0 and names the record in error paths, e.g. the third record is
  // "#/attributes/2".
  for (const rapidjson::Value& record : attributes->value.GetArray()) {
    readRecord(record, index++, channelMap, registry, aliases, sessionDevices);
  }
  copier_->copyFrom(*facades_, *container_);
}

void AttributeJSONParser::readRecord(const rapidjson::Value& record, std::size_t index, const ChannelMap& channelMap,
                                     const AttributeValueRetargeterMap& registry,
                                     const std::vector<std::string>& aliases,
                                     const std::vector<std::string>& sessionDevices) {
  const std::string path = "#/attributes/" + std::to_string(index);
  if (!record.IsObject()) refuseMember(kItemsRule, "type", path);
  const auto id = record.FindMember("id");
  const auto channelMember = record.FindMember("channel");
  const auto name = record.FindMember("name");
  const auto value = record.FindMember("value");
  // Missing id, channel or value is checked before any type, and the name only after the id and
  // channel types, so a record lacking a name but holding a text id reports the id's type first.
  if (id == record.MemberEnd() || channelMember == record.MemberEnd() || value == record.MemberEnd()) {
    refuseMember(kItemsRule, "required", path);
  }
  if (!isInteger(id->value)) refuseMember(std::string(kItemsRule) + "/properties/id", "type", path + "/id");
  if (!channelMember->value.IsString()) {
    refuseMember(std::string(kItemsRule) + "/properties/channel", "type", path + "/channel");
  }
  if (name == record.MemberEnd()) refuseMember(kItemsRule, "required", path);
  if (!name->value.IsString()) refuseMember(std::string(kItemsRule) + "/properties/name", "type", path + "/name");

  // The channel is renamed before the key is built: with a map {"A": "B"}, a record on channel "A"
  // is typed, refused and stored as channel "B".
  std::string channel(channelMember->value.GetString(), channelMember->value.GetStringLength());
  const auto mapped = channelMap.find(channel);
  if (mapped != channelMap.end()) channel = mapped->second;
  if (!id->value.IsUint()) refuseId(id->value, channel);
  const AttributeKey key{id->value.GetUint(), channel};

  const std::int32_t type = types_->getType(key);
  // A document cannot carry an address: storing one would hand the driver a pointer it never
  // made.
  if (type == kTypeViAddr) {
    miivi::Raise(miivi::engineCode(MIIVI_IVI_ERROR_INVALID_ATTRIBUTE),
                 MIIVI_ENGINE_CODE_SITE(MIIVI_IVI_ERROR_INVALID_ATTRIBUTE))
        .uint32("kUsageTypeAttributeId", key.id)
        .raise();
  }
  container_->add(key, type, std::string(name->value.GetString(), name->value.GetStringLength()));

  // Every value must be of the attribute's type and within it: nothing is truncated or taken
  // for another type.
  const rapidjson::Value& v = value->value;
  switch (type) {
    case kTypeViInt32:
      // IsInt admits only values that fit 32 bits signed, so 3000000000 is refused here but
      // accepted for a 64-bit attribute.
      if (!v.IsInt()) refuseValue(key);
      container_->set<std::int32_t>(key, v.GetInt());
      break;
    case kTypeViInt64:
      if (!v.IsInt64()) refuseValue(key);
      container_->set<std::int64_t>(key, v.GetInt64());
      break;
    case kTypeViReal64:
      // Any JSON number is taken, so an integer such as 5 is stored as 5.0.
      if (!v.IsNumber()) refuseValue(key);
      container_->set<double>(key, v.GetDouble());
      break;
    case kTypeViString: {
      if (!isWholeString(v)) refuseValue(key);
      std::string text(v.GetString(), v.GetStringLength());
      // Retargeting runs only when aliases are given; the retargeter is chosen by attribute id and
      // receives the mapped channel.
      if (!aliases.empty()) {
        text = registry.getValueRetargeter(key.id).retarget(aliases, sessionDevices, key.channel, text);
      }
      container_->set<std::string>(key, text);
      break;
    }
    case kTypeViSession:
      if (!v.IsUint()) refuseValue(key);
      container_->set<std::uint32_t>(key, v.GetUint());
      break;
    case kTypeViBoolean:
      if (!v.IsBool()) refuseValue(key);
      // JSON true and false become 1 and 0; a number is not taken as a boolean.
      container_->set<std::uint16_t>(key, v.GetBool() ? 1 : 0);
      break;
    default:
      break;
  }
}

}  // namespace impexp
