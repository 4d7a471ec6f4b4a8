// The checks of a validated document against the importing session, and the reading and typing
// of its attribute records.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>

#include "ImpexpTestSupport.h"
#include "impexp/AttributeJSONParser.h"
#include "impexp/JSONAttributeFacade.h"
#include "impexp/JSONDocumentParser.h"
#include "impexp/JSONStringParser.h"
#include "miivi/Raise.h"

namespace {

using impexp_test::code;
using impexp_test::idUsage;
using impexp_test::raised;
using impexp_test::stringUsage;
using impexp_test::usage;

// The session's exportable attributes by key; unknown keys are refused as the session's table
// refuses them.
struct FakeTypes : impexp::AttributeTypeGetterInterface {
  std::map<std::pair<std::uint32_t, std::string>, std::int32_t> types;
  // Looks up the id and channel as one key, so id 4 with channel "0" and id 4 with channel "" are
  // different entries. A miss raises 0xBFFA000C with the id as a usage item. The "unknown id last"
  // row expects this code and checks no elaboration.
  std::int32_t getType(const impexp::AttributeKey& key) override {
    const auto found = types.find({key.id, key.channel});
    if (found == types.end()) {
      miivi::Raise(static_cast<std::int32_t>(0xBFFA000Cu), ZUERR_CONSTANT_SITE(0xBFFA000C))
          .uint32("kUsageTypeAttributeId", key.id)
          .raise();
    }
    return found->second;
  }
};

// Records each write of the import copy as "id/channel=value".
struct FakeCopier : impexp::ImportableAttributeCopierInterface {
  std::vector<std::string> writes;
  // Counts copyFrom invocations. The refusal tests expect 0 to show that a refused document
  // reaches no write. FormatVersions resets it per row. RefusedRecords never resets it, so a call
  // in any of its rows would fail every later row.
  int calls = 0;
  void copyFrom(impexp::AttributeFacadeFactoryInterface& facades,
                impexp::JSONAttributeContainerInterface& container) override {
    ++calls;
    // Walks the container by index, so the writes keep the container's order. RecordsAreTyped…
    // expects that order to be document order, not id order.
    for (std::uint64_t i = 0; i < container.size(); ++i) {
      const impexp::AttributeKey key = container.keyAt(i);
      const impexp::AttributePtr facade = facades.createFacade(key);
      std::ostringstream value;
      // visitAttributeType turns the record's runtime type code into a pointer tag of the matching
      // C++ type. The lambda recovers T from the tag and reads the value through the facade's
      // interface for T.
      impexp::visitAttributeType(facade->getType(), [&](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        const T v = std::dynamic_pointer_cast<impexp::IviAttributeInterface<T>>(facade)->getValue();
        // Booleans are held as uint16_t and are streamed as a number. True therefore appears as
        // "1" and false as "0" in the expected writes.
        if constexpr (std::is_same_v<T, std::uint16_t>) {
          value << static_cast<unsigned>(v);
        } else {
          value << v;
        }
      });
      // Builds the text "id/channel=value". For example, id 4, channel "0" and value 5 give
      // "4/0=5". An empty channel leaves "13/=1".
      writes.push_back(std::to_string(key.id) + "/" + key.channel + "=" + value.str());
    }
  }
};

// Builds the JSON text of an import document from string fields. Each test overrides only the
// field it exercises.
struct Document {
  // The defaults pass every header check: format and oldest compatible version are both 1, the
  // generator version is in the accepted form, and there are no channels.
  std::string formatVersion = "1", oldest = "1", version = "23.8.0f149", channels = "";
  // One device with model 30612, the same model as the session's device. The alias Dev1 differs
  // from the session's Dev2, which gives the retargeters a device to rename.
  std::string devices = "{\"alias\":\"Dev1\",\"modelNumber\":30612}";
  std::string attributes;

  // Fields are spliced in raw. Version fields land unquoted, so values such as 2147483648 reach
  // the parser as JSON numbers rather than texts. The version sits inside quotes. The devices and
  // attributes fields are array bodies without brackets.
  std::string text() const {
    return "{\"formatVersion\":" + formatVersion + ",\"oldestCompatibleFormatVersion\":" + oldest +
           ",\"timeStamp\":\"2024-05-17T09:30:00\",\"session\":{\"resourceName\":\"Dev1\",\"channels\":\"" + channels +
           "\",\"optionString\":\"\"},\"generatedBy\":{\"name\":\"libwavex4410_aux.so.23.8.0\",\"version\":\"" +
           version + "\"},\"devices\":[" + devices + "],\"attributes\":[" + attributes + "]}";
  }
};

struct Import : ::testing::Test {
  impexp::SessionDescription session{"Dev2", "", "", {{"Dev2", 30612}}, 1, 1};
  // The parser keeps a pointer to session. That member is declared first, so it is constructed
  // before the parser and destroyed after it.
  impexp::JSONDocumentParser documents{&session};
  FakeTypes types;
  FakeCopier copier;

  Import() {
    // Only ids registered here have their text values rewritten toward the importing session's
    // device names. TextValuesOfRegisteredIds… shows what the two retargeters do with 1150053 and
    // 1250013.
    documents.addValueRetargeter(1150053, std::make_shared<impexp::FullyQualifiedAttributeValueRetargeter>(false));
    documents.addValueRetargeter(1250013, std::make_shared<impexp::FullyQualifiedAttributeValueRetargeter>(true));
  }

  std::string schema() {
    impexp::JSONSchemaGenerator generator;
    generator.addEntity("attributes", impexp::kAttributeArraySchemaText, true);
    return generator.generate();
  }

  // Parses, validates and imports the document with a fresh container, as one operation does.
  void run(const Document& d) {
    // A new parser is built from the schema on each call, with "attributes" as its only entity.
    impexp::JSONStringParser parser(schema());
    const impexp::JsonDocumentPtr document = parser.parse(d.text().c_str());
    // Records, container and facade factory are new locals on each call, so no record of an
    // earlier row survives into the next. Each one holds a pointer to the one before, which lives
    // in the same scope.
    impexp::AttributeRecords records;
    impexp::JSONAttributeContainer container(&records);
    impexp::JSONAttributeFacadeFactory facades(&container);
    impexp::EntityParsers parsers{
        std::make_shared<impexp::AttributeJSONParser>(&types, nullptr, &copier, &facades, &container)};
    // The header is checked here before the entity parsers run. The refusals raised from
    // JSONDocumentParser.cpp leave copier.calls at 0.
    documents.parse(*document, parsers);
  }
};

// Accepted: format 2 or 1 with oldest 1. Refused as errors::libraryOutOfDate: oldest compatible
// version 2. Refused as errors::corruptedFormat: a format below its oldest (1 under 2, 0 under 1),
// or a number one past the int32 range, 2147483648 above and -2147483649 below.
TEST_F(Import, FormatVersions) {
  const struct {
    const char* format;
    const char* oldest;
    std::uint32_t code;
    std::string elaboration;
  } rows[] = {
      {"2", "1", 0, ""},
      {"1", "1", 0, ""},
      {"2", "2", 0xBFFA87B3,
       raised("errors::libraryOutOfDate", "impexp/JSONDocumentParser.cpp",
              usage("impexp_kUsageTypeAttributeConfigurationOldestCompatibleVersion", "1", "int32_t") + "," +
                  usage("impexp_kUsageTypeAttributeConfigurationExpectedVersion", "2", "int32_t"))},
      {"1", "2", 0xBFFA87B6,
       raised("errors::corruptedFormat", "impexp/JSONDocumentParser.cpp",
              impexp_test::comment("The format version is below the oldest compatible format version."))},
      {"0", "1", 0xBFFA87B6,
       raised("errors::corruptedFormat", "impexp/JSONDocumentParser.cpp",
              impexp_test::comment("The format version is below the oldest compatible format version."))},
      {"2147483648", "1", 0xBFFA87B6,
       raised("errors::corruptedFormat", "impexp/JSONDocumentParser.cpp", impexp_test::comment("Number out of range."))},
      {"1", "-2147483649", 0xBFFA87B6,
       raised("errors::corruptedFormat", "impexp/JSONDocumentParser.cpp", impexp_test::comment("Number out of range."))},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.format) + "/" + row.oldest);
    Document d;
    d.formatVersion = row.format;
    d.oldest = row.oldest;
    copier.calls = 0;
    if (row.code == 0) {
      EXPECT_NO_THROW(run(d));
      continue;
    }
    const auto r = impexp_test::refusal([&] { run(d); });
    EXPECT_EQ(r.code, code(row.code));
    EXPECT_EQ(r.elaboration, row.elaboration);
    // Header refusals come before any attribute is copied.
    EXPECT_EQ(copier.calls, 0);
  }
}

// Accepted: three dot-separated numbers, then one of d, a, b or f, then a build number, with an
// optional suffix such as "-beta". The bounds are 255 for the first number, 15 for the second and
// third, and 16383 for the build; one past each (256, 16, 16384) is refused.
TEST_F(Import, GeneratorVersions) {
  for (const char* text : {"23.8.0f149", "0.0.0d0", "255.15.15b16383", "23.8.0f149-beta", "1.2.3a4"}) {
    SCOPED_TRACE(text);
    Document d;
    d.version = text;
    EXPECT_NO_THROW(run(d));
  }
  // Also refused are leading zeros ("01", "00", "f01"), a missing letter or build, the letters c
  // and F, an empty part, a non-digit, and the empty text. Each refusal names the whole text.
  for (const char* text : {"23.8.0", "23.8.0c1", "256.0.0f1", "1.16.0f1", "01.0.0f1", "1.0.00f1", "1.0.0f16384",
                           "1.0.0f01", "", "1.0.16f1", "1.0.0F1", "1..0f1", "a.0.0f1"}) {
    SCOPED_TRACE(text);
    Document d;
    d.version = text;
    const auto r = impexp_test::refusal([&] { run(d); });
    EXPECT_EQ(r.code, code(0xBFFA87B2));
    EXPECT_EQ(r.elaboration, raised("errors::invalidVersionFormat", "impexp/JSONDocumentParser.cpp",
                                    stringUsage("impexp_kUsageTypeAttributeConfigurationVersion", text)));
  }
}

// Only the model number is compared, not the alias, and only when the document lists exactly one
// device. No devices at all is refused. Two devices skip the check even with models 1 and 2. A
// model number of 4294967296, beyond int32, is refused as a corrupted format.
TEST_F(Import, ModelNumbers) {
  const std::string incompatible = raised("errors::incompatibleModelNumber", "impexp/JSONDocumentParser.cpp", "");
  const struct {
    const char* name;
    std::string devices;
    std::uint32_t code;
  } rows[] = {
      {"same model, other alias", "{\"alias\":\"X\",\"modelNumber\":30612}", 0},
      {"no alias", "{\"modelNumber\":30612}", 0},
      {"other model, same alias", "{\"alias\":\"Dev2\",\"modelNumber\":30613}", 0xBFFA87B4},
      {"no device", "", 0xBFFA87B4},
      {"two devices skip the check", "{\"alias\":\"A\",\"modelNumber\":1},{\"alias\":\"B\",\"modelNumber\":2}", 0},
      {"model number beyond int32", "{\"alias\":\"A\",\"modelNumber\":4294967296}", 0xBFFA87B6},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Document d;
    d.devices = row.devices;
    if (row.code == 0) {
      EXPECT_NO_THROW(run(d));
      continue;
    }
    const auto r = impexp_test::refusal([&] { run(d); });
    EXPECT_EQ(r.code, code(row.code));
    // Only the incompatible-model refusal has its elaboration compared.
    if (row.code == 0xBFFA87B4) {
      EXPECT_EQ(r.elaboration, incompatible);
    }
  }
}

TEST_F(Import, RecordsAreTypedByTheSessionAndWrittenInDocumentOrder) {
  // The table includes the largest uint32 id, 4294967295. Id 4 is typed only with channel "0",
  // matching its record.
  types.types = {{{1, ""}, impexp::kTypeViInt32},    {{2, ""}, impexp::kTypeViInt64},
                 {{3, ""}, impexp::kTypeViInt32},    {{6, ""}, impexp::kTypeViInt64},
                 {{4, "0"}, impexp::kTypeViReal64},  {{5, ""}, impexp::kTypeViString},
                 {{11, ""}, impexp::kTypeViSession}, {{13, ""}, impexp::kTypeViBoolean},
                 {{14, ""}, impexp::kTypeViBoolean}, {{4294967295u, ""}, impexp::kTypeViInt32}};
  Document d;
  // The values at the very ends of each type are taken as they stand.
  d.attributes =
      "{\"id\":13,\"name\":\"b\",\"channel\":\"\",\"value\":true},"
      "{\"id\":14,\"name\":\"b\",\"channel\":\"\",\"value\":false},"
      "{\"id\":4,\"name\":\"r\",\"channel\":\"0\",\"value\":5},"
      "{\"id\":11,\"name\":\"s\",\"channel\":\"\",\"value\":4294967295},"
      "{\"id\":1,\"name\":\"i\",\"channel\":\"\",\"value\":2147483647},"
      "{\"id\":3,\"name\":\"i\",\"channel\":\"\",\"value\":-2147483648},"
      "{\"id\":2,\"name\":\"l\",\"channel\":\"\",\"value\":9223372036854775807},"
      "{\"id\":6,\"name\":\"l\",\"channel\":\"\",\"value\":-9223372036854775808},"
      "{\"id\":4294967295,\"name\":\"i\",\"channel\":\"\",\"value\":0},"
      "{\"id\":5,\"name\":\"t\",\"channel\":\"\",\"value\":\"/Dev1/PFI0\"}";
  run(d);
  // Each value comes back at its extreme unchanged. Boolean true becomes 1, the session value is
  // 4294967295, and the int64 bounds are ±9223372036854775807/8.
  EXPECT_EQ(copier.writes,
            (std::vector<std::string>{"13/=1", "14/=0", "4/0=5", "11/=4294967295", "1/=2147483647",
                                      "3/=-2147483648", "2/=9223372036854775807", "6/=-9223372036854775808",
                                      "4294967295/=0", "5/=/Dev1/PFI0"}));
}

TEST_F(Import, TextValuesOfRegisteredIdsNameTheImportingDevice) {
  types.types = {{{1150053, ""}, impexp::kTypeViString}, {{1250013, ""}, impexp::kTypeViString}};
  Document d;
  d.attributes =
      "{\"id\":1150053,\"name\":\"s\",\"channel\":\"\",\"value\":\"/Dev1/PFI0,,/Dev1/PFI1\"},"
      "{\"id\":1250013,\"name\":\"t\",\"channel\":\"\",\"value\":\"VAL_IMMEDIATE\"}";
  run(d);
  // The document alias Dev1 is paired with the session's Dev2, and the empty piece between the
  // double comma is dropped. "VAL_IMMEDIATE" has no device part and is written as it stands.
  EXPECT_EQ(copier.writes, (std::vector<std::string>{"1150053/=/Dev2/PFI0,/Dev2/PFI1", "1250013/=VAL_IMMEDIATE"}));

  // Without aliases in the document no retargeter is asked.
  copier.writes.clear();
  d.devices = "{\"modelNumber\":30612}";
  run(d);
  // With no alias there is nothing to pair, so even the double comma survives.
  EXPECT_EQ(copier.writes.front(), "1150053/=/Dev1/PFI0,,/Dev1/PFI1");

  // More aliases than the session has devices: only the common length pairs.
  copier.writes.clear();
  // Two document aliases against one session device. Dev1 pairs with Dev2, and Dev3 has no partner
  // and stays as it is. Two devices also skip the model check, so models 1 and 2 pass.
  d.devices = "{\"alias\":\"Dev1\",\"modelNumber\":1},{\"alias\":\"Dev3\",\"modelNumber\":2}";
  d.attributes = "{\"id\":1150053,\"name\":\"s\",\"channel\":\"\",\"value\":\"/Dev1/PFI0,/Dev3/PFI1\"}";
  run(d);
  EXPECT_EQ(copier.writes, (std::vector<std::string>{"1150053/=/Dev2/PFI0,/Dev3/PFI1"}));
}

TEST_F(Import, RefusedRecordsStopTheImportBeforeAnythingIsWritten) {
  types.types = {{{1, ""}, impexp::kTypeViInt32},      {{4, ""}, impexp::kTypeViReal64},
                 {{5, "0"}, impexp::kTypeViString},    {{10, ""}, impexp::kTypeViAddr},
                 {{11, ""}, impexp::kTypeViSession},   {{2, ""}, impexp::kTypeViInt64},
                 {{13, ""}, impexp::kTypeViBoolean},   {{1250009, "0"}, impexp::kTypeViInt32},
                 {{1250009, ""}, impexp::kTypeViInt32}};
  // Every row puts a valid record first, so the refused record sits at index 1 (the
  // "#/attributes/1" paths). With copier.calls still 0, the whole array must be checked before the
  // copy.
  const std::string first = "{\"id\":1,\"name\":\"i\",\"channel\":\"\",\"value\":3},";
  const std::string invalidValue = "ivierrors::ERR_INVALID_VALUE";
  const std::string schemaItems = "impexp/AttributeJSONParser.cpp";
  const struct {
    const char* name;
    std::string record;
    std::uint32_t code;
    std::string elaboration;
  } rows[] = {
      {"unknown id last", "{\"id\":999,\"name\":\"x\",\"channel\":\"\",\"value\":1}", 0xBFFA000C, ""},
      {"pointer-typed attribute", "{\"id\":10,\"name\":\"p\",\"channel\":\"\",\"value\":null}", 0xBFFA000C,
       raised("(((-2147483647L-1) + 0x3FFA0000L) + 0x0C)", schemaItems, idUsage(10))},
      {"missing name", "{\"id\":1,\"channel\":\"\",\"value\":1}", 0xBFFA87B7,
       raised("errors::invalidSchema", schemaItems,
              stringUsage("impexp_kUsageTypeSchemaRuleViolation", "#/properties/attributes/items") + "," +
                  stringUsage("impexp_kUsageTypeSchemaViolationType", "required") + "," +
                  stringUsage("impexp_kUsageTypeSchemaErrorPath", "#/attributes/1"))},
      {"name not a text", "{\"id\":1,\"name\":7,\"channel\":\"\",\"value\":1}", 0xBFFA87B7,
       raised("errors::invalidSchema", schemaItems,
              stringUsage("impexp_kUsageTypeSchemaRuleViolation",
                          "#/properties/attributes/items/properties/name") +
                  "," + stringUsage("impexp_kUsageTypeSchemaViolationType", "type") + "," +
                  stringUsage("impexp_kUsageTypeSchemaErrorPath", "#/attributes/1/name"))},
      {"int32 from a real", "{\"id\":1,\"name\":\"i\",\"channel\":\"\",\"value\":1.5}", 0xBFFA0010,
       raised(invalidValue, schemaItems, idUsage(1))},
      {"int64 from a text", "{\"id\":2,\"name\":\"i\",\"channel\":\"\",\"value\":\"1\"}", 0xBFFA0010,
       raised(invalidValue, schemaItems, idUsage(2))},
      {"session from true", "{\"id\":11,\"name\":\"i\",\"channel\":\"\",\"value\":true}", 0xBFFA0010,
       raised(invalidValue, schemaItems, idUsage(11))},
      {"real from a text", "{\"id\":4,\"name\":\"r\",\"channel\":\"\",\"value\":\"1\"}", 0xBFFA0010,
       raised(invalidValue, schemaItems, idUsage(4))},
      {"text from a number", "{\"id\":5,\"name\":\"t\",\"channel\":\"0\",\"value\":1}", 0xBFFA0010,
       raised(invalidValue, schemaItems, idUsage(5) + "," + stringUsage("kUsageTypeChannelName", "0"))},
      // Values beyond their type, by one past each end.
      {"int32 above", "{\"id\":1,\"name\":\"i\",\"channel\":\"\",\"value\":2147483648}", 0xBFFA0010,
       raised(invalidValue, schemaItems, idUsage(1))},
      {"int32 below", "{\"id\":1,\"name\":\"i\",\"channel\":\"\",\"value\":-2147483649}", 0xBFFA0010,
       raised(invalidValue, schemaItems, idUsage(1))},
      {"int32 with the low bits of 1", "{\"id\":1,\"name\":\"i\",\"channel\":\"\",\"value\":4294967297}",
       0xBFFA0010, raised(invalidValue, schemaItems, idUsage(1))},
      {"int64 above", "{\"id\":2,\"name\":\"l\",\"channel\":\"\",\"value\":9223372036854775808}", 0xBFFA0010,
       raised(invalidValue, schemaItems, idUsage(2))},
      {"int64 largest uint64", "{\"id\":2,\"name\":\"l\",\"channel\":\"\",\"value\":18446744073709551615}",
       0xBFFA0010, raised(invalidValue, schemaItems, idUsage(2))},
      {"session below", "{\"id\":11,\"name\":\"s\",\"channel\":\"\",\"value\":-1}", 0xBFFA0010,
       raised(invalidValue, schemaItems, idUsage(11))},
      {"session above", "{\"id\":11,\"name\":\"s\",\"channel\":\"\",\"value\":4294967296}", 0xBFFA0010,
       raised(invalidValue, schemaItems, idUsage(11))},
      // Booleans and texts are checked as the other types are.
      {"boolean from 1", "{\"id\":13,\"name\":\"b\",\"channel\":\"\",\"value\":1}", 0xBFFA0010,
       raised(invalidValue, schemaItems, idUsage(13))},
      {"boolean from a text", "{\"id\":13,\"name\":\"b\",\"channel\":\"\",\"value\":\"true\"}", 0xBFFA0010,
       raised(invalidValue, schemaItems, idUsage(13))},
      {"boolean from an array", "{\"id\":13,\"name\":\"b\",\"channel\":\"\",\"value\":[true]}", 0xBFFA0010,
       raised(invalidValue, schemaItems, idUsage(13))},
      {"boolean from null", "{\"id\":13,\"name\":\"b\",\"channel\":\"\",\"value\":null}", 0xBFFA0010,
       raised(invalidValue, schemaItems, idUsage(13))},
      {"text with a NUL", "{\"id\":5,\"name\":\"t\",\"channel\":\"0\",\"value\":\"a\\u0000b\"}", 0xBFFA0010,
       raised(invalidValue, schemaItems, idUsage(5) + "," + stringUsage("kUsageTypeChannelName", "0"))},
      // Ids that no attribute can have, rather than the attribute of their low 32 bits.
      {"id above 32 bits", "{\"id\":4296217305,\"name\":\"i\",\"channel\":\"0\",\"value\":1}", 0xBFFA000C,
       raised("(((-2147483647L-1) + 0x3FFA0000L) + 0x0C)", schemaItems,
              usage("kUsageTypeAttributeId", "\"4296217305\"", "uint64_t") + "," +
                  stringUsage("kUsageTypeChannelName", "0"))},
      {"id 2^32", "{\"id\":4294967296,\"name\":\"i\",\"channel\":\"\",\"value\":1}", 0xBFFA000C,
       raised("(((-2147483647L-1) + 0x3FFA0000L) + 0x0C)", schemaItems,
              usage("kUsageTypeAttributeId", "\"4294967296\"", "uint64_t"))},
      {"negative id", "{\"id\":-1,\"name\":\"i\",\"channel\":\"\",\"value\":1}", 0xBFFA000C,
       raised("(((-2147483647L-1) + 0x3FFA0000L) + 0x0C)", schemaItems,
              stringUsage("kUsageTypeAttributeId", "-1"))},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Document d;
    d.attributes = first + row.record;
    const auto r = impexp_test::refusal([&] { run(d); });
    EXPECT_EQ(r.code, code(row.code));
    // An empty expected elaboration means only the code is compared.
    if (!row.elaboration.empty()) {
      EXPECT_EQ(r.elaboration, row.elaboration);
    }
    EXPECT_EQ(copier.calls, 0);
  }
}

TEST_F(Import, AnEmptyAttributesArrayWritesNothing) {
  run(Document{});
  // An empty array still reaches the copier once; it just gets nothing to write.
  EXPECT_EQ(copier.calls, 1);
  EXPECT_TRUE(copier.writes.empty());
}

}  // namespace
