// Parsing and schema validation of document texts, and the generated schema.
#include "impexp/JSONStringParser.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ImpexpTestSupport.h"

namespace {

using impexp_test::code;
using impexp_test::comment;
using impexp_test::raised;
using impexp_test::stringUsage;

// The expected text checked at 176 shows the entity's schema joining the document's properties,
// with its name appended to the top-level required list.
std::string schemaText() {
  impexp::JSONSchemaGenerator generator;
  generator.addEntity("attributes", impexp::kAttributeArraySchemaText, true);
  return generator.generate();
}

// The document carries members the schema never names: "extra" at the top level and inside the
// first attribute. The third attribute has no "name". This shows that unnamed members pass and
// that name is optional.
const char kValidDocument[] =
    "{\"formatVersion\":1,\"oldestCompatibleFormatVersion\":1,\"timeStamp\":\"t\","
    "\"session\":{\"resourceName\":\"Dev1\",\"channels\":\"\",\"optionString\":\"\"},"
    "\"generatedBy\":{\"name\":\"n\",\"version\":\"23.8.0f149\"},"
    "\"devices\":[{\"alias\":\"Dev1\",\"modelNumber\":30612}],"
    "\"attributes\":[{\"id\":1,\"name\":\"a\",\"channel\":\"\",\"value\":1,\"extra\":[]},"
    "{\"id\":2,\"name\":\"b\",\"channel\":\"0\",\"value\":\"x\"},"
    "{\"id\":3,\"channel\":\"\",\"value\":true}],\"extra\":{}}";

// Gives the elaboration expected for a schema failure. It holds three parts joined by commas, in
// this order: the schema rule broken, the keyword that failed, and the path into the document.
std::string schemaRefusal(const std::string& rule, const std::string& keyword, const std::string& path) {
  return raised("errors::invalidSchema", "impexp/JSONStringParser.cpp",
                stringUsage("impexp_kUsageTypeSchemaRuleViolation", rule) + "," +
                    stringUsage("impexp_kUsageTypeSchemaViolationType", keyword) + "," +
                    stringUsage("impexp_kUsageTypeSchemaErrorPath", path));
}

// Replaces only the first occurrence. When the target text is absent, the EXPECT reports it, and
// replace then throws std::out_of_range because npos lies past the end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// The schema is emitted with no white space, and the attribute entity lands as the last property.
// Inside items, "value" is required but has no type entry, so any JSON value satisfies it.
// resourceName and alias are typed but not required.
TEST(JSONSchemaGenerator, AttributesJoinTheDocumentSchemaCompactly) {
  EXPECT_EQ(schemaText(),
            "{\"type\":\"object\",\"properties\":{\"formatVersion\":{\"type\":\"integer\"},"
            "\"oldestCompatibleFormatVersion\":{\"type\":\"integer\"},\"timeStamp\":{\"type\":\"string\"},"
            "\"session\":{\"type\":\"object\",\"properties\":{\"resourceName\":{\"type\":\"string\"},"
            "\"channels\":{\"type\":\"string\"},\"optionString\":{\"type\":\"string\"}},"
            "\"required\":[\"channels\",\"optionString\"]},"
            "\"generatedBy\":{\"type\":\"object\",\"properties\":{\"name\":{\"type\":\"string\"},"
            "\"version\":{\"type\":\"string\"}},\"required\":[\"name\",\"version\"]},"
            "\"devices\":{\"type\":\"array\",\"items\":{\"type\":\"object\",\"properties\":{"
            "\"alias\":{\"type\":\"string\"},\"modelNumber\":{\"type\":\"integer\"}},"
            "\"required\":[\"modelNumber\"]}},"
            "\"attributes\":{\"type\":\"array\",\"items\":{\"type\":\"object\",\"properties\":{"
            "\"id\":{\"type\":\"integer\"},\"channel\":{\"type\":\"string\"}},"
            "\"required\":[\"id\",\"channel\",\"value\"]}}},"
            "\"required\":[\"formatVersion\",\"oldestCompatibleFormatVersion\",\"timeStamp\",\"session\","
            "\"generatedBy\",\"devices\",\"attributes\"]}");
}

// The document passes even though it has unnamed members and an attribute without a name.
TEST(JSONStringParser, ValidDocumentWithExtraMembersPasses) {
  impexp::JSONStringParser parser(schemaText());
  const auto document = parser.parse(kValidDocument);
  ASSERT_TRUE(document->IsObject());
  EXPECT_EQ((*document)["attributes"].Size(), 3u);
}

// Only two codes appear: one for text that is not JSON and one for a schema violation. "{}" is
// valid JSON but breaks the root's required rule, so both its rule and its path are "#". Comments,
// trailing commas, NaN, numbers past double range and trailing content are refused as malformed,
// not tolerated.
TEST(JSONStringParser, RefusedTexts) {
  impexp::JSONStringParser parser(schemaText());
  const std::string notJson = raised("errors::corruptedFormat", "impexp/JSONStringParser.cpp", comment("Invalid JSON File!!!"));
  // The root bracket is itself a level, so kMaximumNesting + 1 brackets at the root is exactly one
  // level over the limit.
  std::string deep = std::string(impexp::kMaximumNesting + 1, '[') + std::string(impexp::kMaximumNesting + 1, ']');
  const struct {
    const char* name;
    std::string text;
    std::uint32_t code;
    std::string elaboration;
  } rows[] = {
      {"empty object", "{}", 0xBFFA87B7, schemaRefusal("#", "required", "#")},
      {"white space only", "  ", 0xBFFA87B6, notJson},
      {"empty", "", 0xBFFA87B6, notJson},
      {"second value", "{} x", 0xBFFA87B6, notJson},
      {"comment", "{ /* c */ }", 0xBFFA87B6, notJson},
      {"trailing comma", "[1,]", 0xBFFA87B6, notJson},
      {"NaN literal", "{\"a\":NaN}", 0xBFFA87B6, notJson},
      {"number beyond double", "{\"a\":1e400}", 0xBFFA87B6, notJson},
      {"nesting one level too deep", deep, 0xBFFA87B6, notJson},
      {"version as text", replaced(kValidDocument, "\"formatVersion\":1", "\"formatVersion\":\"1\""), 0xBFFA87B7,
       schemaRefusal("#/properties/formatVersion", "type", "#/formatVersion")},
      {"version with a fraction", replaced(kValidDocument, "\"formatVersion\":1", "\"formatVersion\":1.0"),
       0xBFFA87B7, schemaRefusal("#/properties/formatVersion", "type", "#/formatVersion")},
      {"third attribute without value", replaced(kValidDocument, "\"value\":true", "\"v\":true"), 0xBFFA87B7,
       schemaRefusal("#/properties/attributes/items", "required", "#/attributes/2")},
      {"device without model number", replaced(kValidDocument, "\"modelNumber\":30612", "\"m\":1"), 0xBFFA87B7,
       schemaRefusal("#/properties/devices/items", "required", "#/devices/0")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto r = impexp_test::refusal([&] { parser.parse(row.text.c_str()); });
    EXPECT_EQ(r.code, code(row.code));
    EXPECT_EQ(r.elaboration, row.elaboration);
  }
  // A null pointer is refused with its own code rather than read, and it carries the same comment
  // text as malformed JSON.
  const auto r = impexp_test::refusal([&] { parser.parse(nullptr); });
  EXPECT_EQ(r.code, code(0xBFFA9053));
  EXPECT_EQ(r.elaboration, raised("zumxl::kErrorNULLPtr", "impexp/JSONStringParser.cpp", comment("Invalid JSON File!!!")));
}

// Readers disagree on which of two equal names counts: any object that repeats one is refused,
// named by the place of the repetition, whether the repeated member is valid or not.
TEST(JSONStringParser, RepeatedMemberNamesAreRefusedWherever) {
  impexp::JSONStringParser parser(schemaText());
  // The expected elaboration pairs a fixed comment with the path of the repeated member.
  const auto repeated = [](const std::string& path) {
    return raised(
        "errors::corruptedFormat", "impexp/JSONStringParser.cpp",
        comment("Repeated member name") + "," + stringUsage("impexp_kUsageTypeSchemaErrorPath", path));
  };
  // Paths follow JSON Pointer escaping, so the member name "a/b" appears as "a~1b". For example,
  // the repeated "k" in the first element of that array gives "#/extra/a~1b/0/k".
  const struct {
    const char* name;
    std::string text;
    std::string path;
  } rows[] = {
      {"value of an attribute", replaced(kValidDocument, "\"value\":1,", "\"value\":2.0,\"value\":4.0,"),
       "#/attributes/0/value"},
      {"format version, wrong one second",
       replaced(kValidDocument, "\"formatVersion\":1,", "\"formatVersion\":1,\"formatVersion\":\"x\","),
       "#/formatVersion"},
      {"format version, wrong one first",
       replaced(kValidDocument, "\"formatVersion\":1,", "\"formatVersion\":\"x\",\"formatVersion\":1,"),
       "#/formatVersion"},
      {"model number",
       replaced(kValidDocument, "\"modelNumber\":30612", "\"modelNumber\":30612,\"modelNumber\":1"),
       "#/devices/0/modelNumber"},
      {"channel of the second attribute",
       replaced(kValidDocument, "\"channel\":\"0\"", "\"channel\":\"0\",\"channel\":\"1\""),
       "#/attributes/1/channel"},
      {"inside an extra member",
       replaced(kValidDocument, "\"extra\":{}", "\"extra\":{\"a/b\":[{\"k\":1,\"k\":1}]}"),
       "#/extra/a~1b/0/k"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto r = impexp_test::refusal([&] { parser.parse(row.text.c_str()); });
    EXPECT_EQ(r.code, code(0xBFFA87B6));
    EXPECT_EQ(r.elaboration, repeated(row.path));
  }
  // Equal names in different objects are no repetition.
  EXPECT_TRUE(parser.parse(kValidDocument)->IsObject());
}

TEST(JSONStringParser, NestingUpToTheLimitParsesAndDepthInsideStringsDoesNotCount) {
  impexp::JSONStringParser parser(schemaText());
  // The root is the first level: 63 more reach the limit, 64 more pass it.
  const auto nested = [](int levels) {
    // "extra" sits one level inside the root, so levels brackets reach depth levels + 1. With
    // kMaximumNesting - 1 brackets the depth equals the limit exactly.
    return replaced(kValidDocument, "\"extra\":{}", "\"extra\":" + std::string(levels, '[') + std::string(levels, ']'));
  };
  EXPECT_TRUE(parser.parse(nested(impexp::kMaximumNesting - 1).c_str())->IsObject());
  EXPECT_EQ(impexp_test::refusal([&] { parser.parse(nested(impexp::kMaximumNesting).c_str()); }).code,
            code(0xBFFA87B6));
  // A thousand '[' inside a string value are text, not structure, so they add no depth.
  const std::string brackets(1000, '[');
  EXPECT_TRUE(parser.parse(replaced(kValidDocument, "\"t\"", "\"" + brackets + "\"").c_str())->IsObject());
  // A million levels: refused, no stack runs out.
  const std::string million = std::string(1000000, '[') + std::string(1000000, ']');
  EXPECT_EQ(impexp_test::refusal([&] { parser.parse(million.c_str()); }).code, code(0xBFFA87B6));
}

TEST(JSONStringParser, TextEndsAtItsFirstNul) {
  impexp::JSONStringParser parser(schemaText());
  // sizeof counts the terminating NUL, so withTerminator holds the document, a NUL, then
  // "garbage". Through c_str the parser must stop at that NUL.
  std::string withTerminator(kValidDocument, sizeof kValidDocument);  // strlen + 1 bytes
  withTerminator += "garbage";
  const auto a = parser.parse(kValidDocument);
  const auto b = parser.parse(withTerminator.c_str());
  // The two parsed values are compared by content, so the bytes after the NUL must leave no trace.
  EXPECT_TRUE(*a == *b);
}

}  // namespace
