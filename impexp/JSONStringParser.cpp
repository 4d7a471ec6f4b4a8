/*
 * Turns a document text into a parsed document in stages: a cheap nesting scan, a strict parse, a
 * walk for repeated member names, then schema validation. The first stage that fails raises, so
 * later stages can rely on the earlier ones. The schema text comes from the constructor and is
 * parsed again on every call. JSONSchemaGenerator starts from the document schema and appends each
 * entity's schema to its "properties" and "required" members, then writes the whole schema out in
 * compact form.
 */
#include "impexp/JSONStringParser.h"

#include <unordered_set>

#include "impexp/ImpexpErrors.h"
#include "miivi/Raise.h"

namespace impexp {

// A device needs only "modelNumber"; "alias" is optional, which matches the lenient alias scan in
// the document parser.
const char* const kDocumentSchemaText =
    "{\"type\":\"object\","
    "\"properties\":{"
    "\"formatVersion\":{\"type\":\"integer\"},"
    "\"oldestCompatibleFormatVersion\":{\"type\":\"integer\"},"
    "\"timeStamp\":{\"type\":\"string\"},"
    "\"session\":{\"type\":\"object\",\"properties\":{"
    "\"resourceName\":{\"type\":\"string\"},\"channels\":{\"type\":\"string\"},"
    "\"optionString\":{\"type\":\"string\"}},"
    "\"required\":[\"channels\",\"optionString\"]},"
    "\"generatedBy\":{\"type\":\"object\",\"properties\":{"
    "\"name\":{\"type\":\"string\"},\"version\":{\"type\":\"string\"}},"
    "\"required\":[\"name\",\"version\"]},"
    "\"devices\":{\"type\":\"array\",\"items\":{\"type\":\"object\",\"properties\":{"
    "\"alias\":{\"type\":\"string\"},\"modelNumber\":{\"type\":\"integer\"}},"
    "\"required\":[\"modelNumber\"]}}},"
    "\"required\":[\"formatVersion\",\"oldestCompatibleFormatVersion\",\"timeStamp\",\"session\","
    "\"generatedBy\",\"devices\"]}";

// Each item must carry "id", "channel" and "value". The type of "value" is not constrained here.
const char* const kAttributeArraySchemaText =
    "{\"type\":\"array\",\"items\":{\"type\":\"object\",\"properties\":{"
    "\"id\":{\"type\":\"integer\"},\"channel\":{\"type\":\"string\"}},"
    "\"required\":[\"id\",\"channel\",\"value\"]}}";

namespace {

// Numbers are read at full precision: a double written in its shortest form reads back to the
// same bits (the normal-precision mode can be off in the last place).
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag;

// Whether the containers of the text (up to its first NUL) nest deeper than the limit. Only
// brackets outside strings count; malformed text is left to the parser.
bool nestsTooDeep(const char* text) noexcept {
  // Example: "[{}]" reaches depth 2, while the brackets inside "\"[[\"" are not counted because
  // they lie in a string.
  int depth = 0;
  bool inString = false;
  for (const char* p = text; *p != '\0'; ++p) {
    if (inString) {
      // A backslash skips the next character, so an escaped quote does not end the string.
      if (*p == '\\') {
        // A backslash just before the terminating NUL would otherwise step past the end of the
        // text.
        if (p[1] == '\0') break;
        ++p;
      } else if (*p == '"') {
        inString = false;
      }
    } else if (*p == '"') {
      inString = true;
    } else if (*p == '[' || *p == '{') {
      if (++depth > kMaximumNesting) return true;
    } else if (*p == ']' || *p == '}') {
      // The depth can go negative on unbalanced closers. Such text is then refused by the parser.
      --depth;
    }
  }
  return false;
}

[[noreturn]] void refuseText() {
  miivi::Raise(errors::corruptedFormat, ZUERR_CONSTANT_SITE(errors::corruptedFormat))
      .comment(kInvalidJsonComment)
      .raise();
}

// The pointer is rendered as a URI fragment such as "#/devices/0", the same form as the paths the
// errors report.
std::string uriFragment(const rapidjson::Pointer& pointer) {
  rapidjson::StringBuffer text;
  pointer.StringifyUriFragment(text);
  return std::string(text.GetString(), text.GetSize());
}

// The place of the first member name that an object repeats, walking the value in document
// order; null when no object repeats a name. JSON readers disagree on which of the repeated
// members counts, so a document that has one says nothing for sure. The nesting is bounded
// before this runs.
std::unique_ptr<rapidjson::Pointer> repeatedMember(const rapidjson::Value& value,
                                                   const rapidjson::Pointer& at) {
  // Names are checked before the walk descends into a value, so the walk is depth-first in
  // document order. For example, {"a":{"b":1,"b":2},"a":3} reports "#/a/b", because the inner
  // object is walked while the first "a" is handled.
  if (value.IsObject()) {
    std::unordered_set<std::string> names;
    for (const auto& member : value.GetObject()) {
      std::string name(member.name.GetString(), member.name.GetStringLength());
      // The explicit length keeps names that contain a NUL intact in the pointer.
      const rapidjson::Pointer place = at.Append(name.c_str(), member.name.GetStringLength());
      if (!names.insert(std::move(name)).second) return std::make_unique<rapidjson::Pointer>(place);
      if (auto inner = repeatedMember(member.value, place)) return inner;
    }
  } else if (value.IsArray()) {
    rapidjson::SizeType index = 0;
    for (const auto& element : value.GetArray()) {
      if (auto inner = repeatedMember(element, at.Append(index++))) return inner;
    }
  }
  return nullptr;
}

// The validator's keyword can be null, and building a std::string from a null pointer is
// undefined.
std::string textOrEmpty(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

JsonDocumentPtr parseJSONText(const char* text) {
  auto document = std::make_shared<JsonDocument>();
  document->Parse<kParseFlags>(text);
  return document;
}

JsonDocumentPtr JSONStringParser::parse(const char* text) {
  if (text == nullptr) {
    miivi::Raise(zumxl::kErrorNULLPtr, ZUERR_CONSTANT_SITE(zumxl::kErrorNULLPtr)).comment(kInvalidJsonComment).raise();
  }
  JsonDocument schemaJson;
  schemaJson.Parse(schemaText_.c_str());
  const rapidjson::SchemaDocument schema(schemaJson);

  // The nesting scan runs before parsing so that both the recursive repeated-name walk and the
  // validator only ever see bounded depth.
  if (nestsTooDeep(text)) refuseText();
  JsonDocumentPtr document = parseJSONText(text);
  if (document->HasParseError()) refuseText();
  // Repeated names are refused before validation because the schema would check only whichever of
  // the duplicate members the parser kept.
  if (const auto repeated = repeatedMember(*document, rapidjson::Pointer())) {
    miivi::Raise(errors::corruptedFormat, ZUERR_CONSTANT_SITE(errors::corruptedFormat))
        .comment(kRepeatedMemberComment)
        .string("impexp_kUsageTypeSchemaErrorPath", uriFragment(*repeated))
        .raise();
  }

  // The error carries the first violation found: the schema rule, its keyword, and the place in
  // the document.
  rapidjson::SchemaValidator validator(schema);
  if (!document->Accept(validator)) {
    miivi::Raise(errors::invalidSchema, ZUERR_CONSTANT_SITE(errors::invalidSchema))
        .string("impexp_kUsageTypeSchemaRuleViolation", uriFragment(validator.GetInvalidSchemaPointer()))
        .string("impexp_kUsageTypeSchemaViolationType", textOrEmpty(validator.GetInvalidSchemaKeyword()))
        .string("impexp_kUsageTypeSchemaErrorPath", uriFragment(validator.GetInvalidDocumentPointer()))
        .raise();
  }
  return document;
}

// The base schema has no entity members. addEntity adds them before generate is called.
JSONSchemaGenerator::JSONSchemaGenerator() : schema_(std::make_shared<JsonDocument>()) {
  schema_->Parse(kDocumentSchemaText);
}

void JSONSchemaGenerator::addEntity(const std::string& name, const std::string& schema, bool required) {
  auto& allocator = schema_->GetAllocator();
  // The entity is parsed with the schema's allocator and then deep-copied into it, so the result
  // lives as long as schema_. The name is copied as well, because name.c_str() does not outlive
  // the call.
  JsonDocument entity(&allocator);
  entity.Parse(schema.c_str());
  rapidjson::Value value;
  value.CopyFrom(entity, allocator);
  schema_->operator[]("properties").AddMember(rapidjson::Value(name.c_str(), allocator), value, allocator);
  if (required) schema_->operator[]("required").PushBack(rapidjson::Value(name.c_str(), allocator), allocator);
}

std::string JSONSchemaGenerator::generate() {
  // 256 is only the buffer's starting capacity; it grows for longer schemas.
  rapidjson::StringBuffer buffer(nullptr, 256);
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  schema_->Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace impexp
