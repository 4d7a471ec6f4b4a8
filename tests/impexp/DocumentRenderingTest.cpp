// The whole document as an export writes it, byte for byte, and its reading back.
#include "impexp/DocumentRendering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ImpexpTestSupport.h"
#include "impexp/JSONAttributeFacade.h"
#include "impexp/JSONStringParser.h"

namespace {

using impexp_test::code;

// A fixed clock keeps the timeStamp line equal to the one in kHeader.
struct FixedClock : impexp::UTCTimeGetterInterface {
  std::string getTime() override { return "2024-05-17T09:30:00"; }
};

// Stands for the session's attribute table: adds the records the test gives.
struct FakeExportCopier : impexp::ExportableAttributeCopierInterface {
  // Each test sets fill before rendering. copyTo hands it the container that the renderer then
  // writes out.
  std::function<void(impexp::JSONAttributeContainerInterface&)> fill;
  void copyTo(impexp::AttributeFacadeFactoryInterface&, impexp::JSONAttributeContainerInterface& container) override {
    fill(container);
  }
};

struct Rendering : ::testing::Test {
  // The option string is copied verbatim into the header's "optionString".
  impexp::SessionDescription session{"Dev1", "", "Simulate=1,RangeCheck=0,Cache=1,DriverSetup=", {{"Dev1", 30612}}, 1, 1};
  FixedClock clock;
  impexp::ConfigurationBufferRenderer renderer{&session, &clock};
  // Records, container and facades are declared in this order because each holds a pointer to the
  // one before it.
  impexp::AttributeRecords records;
  impexp::JSONAttributeContainer container{&records};
  impexp::JSONAttributeFacadeFactory facades{&container};
  FakeExportCopier copier;

  std::string render() {
    return renderer.render({std::make_shared<impexp::AttributeJSONRenderer>(&copier, &facades, &container)});
  }
};

// Three-space indentation, and no trailing comma or closing brace. The tests append either the
// attributes member or just "\n}".
const char kHeader[] =
    "{\n"
    "   \"formatVersion\": 1,\n"
    "   \"oldestCompatibleFormatVersion\": 1,\n"
    "   \"timeStamp\": \"2024-05-17T09:30:00\",\n"
    "   \"session\": {\n"
    "      \"resourceName\": \"Dev1\",\n"
    "      \"channels\": \"\",\n"
    "      \"optionString\": \"Simulate=1,RangeCheck=0,Cache=1,DriverSetup=\"\n"
    "   },\n"
    "   \"generatedBy\": {\n"
    "      \"name\": \"libwavex4410_aux.so.23.8.0\",\n"
    "      \"version\": \"23.8.0f149\"\n"
    "   },\n"
    "   \"devices\": [\n"
    "      {\n"
    "         \"alias\": \"Dev1\",\n"
    "         \"modelNumber\": 30612\n"
    "      }\n"
    "   ]";

TEST_F(Rendering, WithoutAttributesTheArrayIsEmptyOnItsLine) {
  copier.fill = [](impexp::JSONAttributeContainerInterface&) {};
  // An entity renderer with no records still writes the key, as "[]" on one line. Without any
  // entity renderer the key is left out.
  EXPECT_EQ(render(), std::string(kHeader) + ",\n   \"attributes\": []\n}");
  EXPECT_EQ(renderer.render({}), std::string(kHeader) + "\n}");
}

// Records come out in the order they were added, not sorted by id. The tab is escaped as \t, and
// the real 100.0 keeps its ".0". 1LL<<40 prints as 1099511627776. The 4-byte name "Bo\0x" is cut
// at its NUL to "Bo". The boolean set to 256 renders as true. The ViAddr record has no "value", so
// "channel" closes it.
TEST_F(Rendering, EveryValueTypeInContainerOrder) {
  copier.fill = [](impexp::JSONAttributeContainerInterface& c) {
    c.add({1250013, ""}, impexp::kTypeViString, "Trigger Source");
    c.set<std::string>({1250013, ""}, "/Dev1/PFI0\ttab");
    c.add({1250001, "0"}, impexp::kTypeViReal64, "Vertical Range");
    c.set<double>({1250001, "0"}, 100.0);
    c.add({1150031, ""}, impexp::kTypeViInt32, "Number of Records");
    c.set<std::int32_t>({1150031, ""}, -3);
    c.add({2, ""}, impexp::kTypeViInt64, "Long");
    c.set<std::int64_t>({2, ""}, 1LL << 40);
    c.add({4294967295u, ""}, impexp::kTypeViSession, "Session");
    c.set<std::uint32_t>({4294967295u, ""}, 7);
    c.add({13, ""}, impexp::kTypeViBoolean, std::string("Bo\0x", 4));
    c.set<std::uint16_t>({13, ""}, 256);
    c.add({10, ""}, impexp::kTypeViAddr, "Pointer");
  };
  EXPECT_EQ(render(), std::string(kHeader) +
                          ",\n   \"attributes\": [\n"
                          "      {\n         \"id\": 1250013,\n         \"name\": \"Trigger Source\",\n"
                          "         \"channel\": \"\",\n         \"value\": \"/Dev1/PFI0\\ttab\"\n      },\n"
                          "      {\n         \"id\": 1250001,\n         \"name\": \"Vertical Range\",\n"
                          "         \"channel\": \"0\",\n         \"value\": 100.0\n      },\n"
                          "      {\n         \"id\": 1150031,\n         \"name\": \"Number of Records\",\n"
                          "         \"channel\": \"\",\n         \"value\": -3\n      },\n"
                          "      {\n         \"id\": 2,\n         \"name\": \"Long\",\n"
                          "         \"channel\": \"\",\n         \"value\": 1099511627776\n      },\n"
                          "      {\n         \"id\": 4294967295,\n         \"name\": \"Session\",\n"
                          "         \"channel\": \"\",\n         \"value\": 7\n      },\n"
                          "      {\n         \"id\": 13,\n         \"name\": \"Bo\",\n"
                          "         \"channel\": \"\",\n         \"value\": true\n      },\n"
                          "      {\n         \"id\": 10,\n         \"name\": \"Pointer\",\n"
                          "         \"channel\": \"\"\n      }\n"
                          "   ]\n}");
}

TEST_F(Rendering, ANonFiniteRealRefusesTheExportNamingTheAttribute) {
  for (double value : {std::nan(""), -HUGE_VAL}) {
    // The container shares records across the loop. Clearing them keeps the previous value's
    // records out of this render.
    records.clear();
    copier.fill = [value](impexp::JSONAttributeContainerInterface& c) {
      // The unset int32 record comes first, so the refusal must come from the real itself. It
      // names id 1250001 and channel "1", for NaN and for -HUGE_VAL alike.
      c.add({1, ""}, impexp::kTypeViInt32, "a");
      c.add({1250001, "1"}, impexp::kTypeViReal64, "Vertical Range");
      c.set<double>({1250001, "1"}, value);
    };
    const auto r = impexp_test::refusal([&] { render(); });
    EXPECT_EQ(r.code, code(0xBFFA0010));
    EXPECT_EQ(r.elaboration,
              impexp_test::raised("ivierrors::ERR_INVALID_VALUE", "impexp/DocumentRendering.cpp",
                                  impexp_test::idUsage(1250001) + "," +
                                      impexp_test::stringUsage("kUsageTypeChannelName", "1")));
  }
}

// The rendered text is parsed with the same schema the importer uses. A boolean set to 0 reads
// back as false.
TEST_F(Rendering, TheDocumentFollowsItsOwnSchema) {
  copier.fill = [](impexp::JSONAttributeContainerInterface& c) {
    c.add({1, "A"}, impexp::kTypeViBoolean, "b");
    c.set<std::uint16_t>({1, "A"}, 0);
  };
  impexp::JSONSchemaGenerator generator;
  generator.addEntity("attributes", impexp::kAttributeArraySchemaText, true);
  impexp::JSONStringParser parser(generator.generate());
  const auto document = parser.parse(render().c_str());
  EXPECT_FALSE((*document)["attributes"][0]["value"].GetBool());
}

TEST(UTCTime, IsoTextInWholeSecondsAndTheYearRange) {
  // Seconds since the epoch become ISO text with no zone: 0 gives the epoch, 1715938200 gives
  // 2024-05-17T09:30:00, and 253402300799 gives the last second of 9999. Both 2×253402300800 and
  // -20000000000 throw std::out_of_range.
  EXPECT_EQ(impexp::formatUtcTime(0), "1970-01-01T00:00:00");
  EXPECT_EQ(impexp::formatUtcTime(1715938200), "2024-05-17T09:30:00");
  EXPECT_EQ(impexp::formatUtcTime(253402300799LL), "9999-12-31T23:59:59");
  EXPECT_THROW(impexp::formatUtcTime(253402300800LL * 2), std::out_of_range);
  EXPECT_THROW(impexp::formatUtcTime(-20000000000LL), std::out_of_range);
  // Only the shape of the live clock's text is checked: 19 characters with 'T' at index 10.
  const std::string now = impexp::UTCTimeGetter().getTime();
  EXPECT_EQ(now.size(), 19u);
  EXPECT_EQ(now[10], 'T');
}

}  // namespace
