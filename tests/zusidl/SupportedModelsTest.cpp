// The supported-model table, the accepted languages and the creation of a driver's IVI session.
#include "zusidl/SupportedModels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/iviengine/IviEngine.h"

namespace {

using namespace wavex4410::nZUSIDL100;

TEST(SupportedModels, ModelLookupMatchesExactlyAndSkipsUnmatchedRows) {
  // Matching is exact and case-sensitive: "4410r (8ch)" and the partial "4410R" answer 0. An empty
  // board type matches "4410R (4CH)" but "PXI" does not. An empty or null model with an empty or
  // null board type answers defaultProductId(), yet with "PXIe" it answers 0. The key
  // "3576_25MHz_DDC" matches while the shown spelling "3576 (25MHz DDC)" does not.
  const struct {
    const char* model;
    const char* boardType;
    std::uint32_t productId;
  } rows[] = {
      {"4410R (4CH)", "", 0x7790},
      {"4410R (4CH)", "PXI", 0},
      {"4410R (8CH)", "PXIe", 0x7791},
      {"4410r (8ch)", "", 0},
      {"4410R", "PXIe", 0},
      {"", "PXIe", 0},
      {"", "", defaultProductId()},
      {nullptr, nullptr, defaultProductId()},
      {"3576 (25MHz DDC)", "", 0},
      {"3576_25MHz_DDC", "", 0x101A},
      {"3597", "", accessoryProductId()},
      // "PXIe" / "3514": the first row is neither listed nor matched, the second is.
      {"3514", "PXIe", 0x1032},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << (row.model ? row.model : "null") << " / "
                                      << (row.boardType ? row.boardType : "null"));
    EXPECT_EQ(findProductIdByModel(row.model, row.boardType), row.productId);
  }
  // The table holds 70 rows; the default and accessory ids differ, so the rows above that expect
  // each one are told apart.
  EXPECT_EQ(kSupportedModelCount, 70u);
  EXPECT_NE(defaultProductId(), accessoryProductId());
}

TEST(SupportedModels, TheListHoldsListedRowsInOrderWithATrailingComma) {
  zuhtl::String list;
  zuerr::Status status;
  listSupportedModels(list, &status);
  ASSERT_EQ(status.code, 0);
  const std::string text = list.c_str();
  // rfind(prefix, 0) == 0 checks that the list starts with these four names in this order.
  EXPECT_EQ(text.rfind("ZU PXI-3342,ZU PCI-3342,ZU PXIe-3342,ZU PXI-3378,", 0), 0u);
  // 13 is the length of "ZU PXIe-3290,", so the list ends with that name and its trailing comma.
  EXPECT_EQ(text.substr(text.size() - 13), "ZU PXIe-3290,");
  EXPECT_NE(text.find("ZU PXIe-3576 (25MHz DDC),"), std::string::npos);
  // The list uses the shown spelling, not the lookup key, and leaves out PCIe-3342 even though
  // getModelNameByProductId names it below.
  EXPECT_EQ(text.find("3576_25MHz_DDC"), std::string::npos);
  EXPECT_EQ(text.find("ZU PCIe-3342"), std::string::npos);
  EXPECT_NE(text.find("ZU PXIe-4410R (8CH),ZU PXIe-4411R (8CH),"), std::string::npos);

  // A status that already holds an error leaves the list alone.
  zuhtl::String untouched;
  zuerr::Status failed;
  // Sets an error before the call; listSupportedModels must then write nothing.
  failed.setCode(-1);
  listSupportedModels(untouched, &failed);
  EXPECT_TRUE(untouched.empty());
}

TEST(SupportedModels, ModelNamesByProductId) {
  const struct {
    std::uint32_t productId;
    const char* name;
  } rows[] = {{0x7791, "ZU PXIe-4410R (8CH)"},
              {0x7851, "ZU PXIe-4412 (8CH - 325T)"},
              {0x101A, "ZU PXIe-3576 (25MHz DDC)"},
              {0x1004, "ZU PCIe-3342"},
              {0xDEAD, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    zuerr::Status status;
    // Starts with a stale text so the empty answer for an unknown id shows that the name was
    // overwritten.
    zuhtl::String name("stale", &status);
    getModelNameByProductId(row.productId, name, &status);
    EXPECT_EQ(std::string(name.c_str()), row.name);
  }
  // The driver names come back as one comma-separated string in this order.
  EXPECT_STREQ(getSupportedDriverNames(), "plomar,wavex4410,wavex3464,wavex3288");
}

TEST(SupportedModels, AcceptedLanguages) {
  // A list holding only -1 accepts nothing, so -1 ends a list; kAcceptedLanguages holds 0 to 3 and
  // 6, and -1 itself is never accepted.
  const std::int32_t empty[] = {-1};
  EXPECT_FALSE(isValueInList(0, empty));
  for (const std::int32_t language : {0, 1, 2, 3, 6}) EXPECT_TRUE(isValueInList(language, kAcceptedLanguages));
  for (const std::int32_t language : {4, 5, 7, -1}) EXPECT_FALSE(isValueInList(language, kAcceptedLanguages));
}

// Collects what createIviSession hands back; stored starts at -1 so a language attribute that was
// never read shows up.
struct Created {
  zuivi::ViStatus result = 0;
  zuivi::ViSession vi = 0;
  std::int32_t language = 0;
  zuivi::ViInt32 stored = -1;
  std::string options;
  std::string resource;
};

Created create(const char* options, std::int32_t language) {
  Created c;
  c.language = language;
  zuhtl::String resource;
  zuhtl::String optionsToUse;
  // Starts at 7 so the check below shows that createIviSession sets it to 0.
  std::uint16_t logical = 7;
  c.result = createIviSession("wavex", "PXI1Slot2", options, resource, optionsToUse, &c.vi, &logical, &c.language,
                              kAcceptedLanguages);
  // Reads back the language the session stored, but only when a session was created.
  if (c.vi != 0) zuivi::Ivi_GetAttributeViInt32(c.vi, "", kAttrSessionLanguage, 0, &c.stored);
  c.options = optionsToUse.c_str();
  c.resource = resource.c_str();
  EXPECT_EQ(logical, 0);
  return c;
}

TEST(CreateIviSession, SettlesTheSessionsLanguage) {
  // Given languages 4 and 5 fall back to 0, 99 becomes 6 and 6 is kept. A Language entry in
  // DriverSetup overrides the given one in any case ("DE" gives 2), while an unknown one ("xx")
  // keeps the given value. Each session must report the settled language through both the output
  // and its attribute, and the options handed on no longer name Language.
  const struct {
    const char* options;
    std::int32_t language;
    std::int32_t expected;
  } rows[] = {
      {"Simulate=1", 0, 0},
      {"Simulate=1", 3, 3},
      {"Simulate=1", 4, 0},
      {"Simulate=1", 5, 0},
      {"Simulate=1", 6, 6},
      {"Simulate=1", 99, 6},
      {"Simulate=1,DriverSetup=Language:fr", 2, 1},
      {"Simulate=1,DriverSetup=Model:4410R (8CH);Language:DE", 0, 2},
      {"Simulate=1,DriverSetup=Language:xx", 2, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.options << " " << row.language);
    const Created c = create(row.options, row.language);
    EXPECT_EQ(c.result, 0);
    ASSERT_NE(c.vi, 0u);
    EXPECT_EQ(c.language, row.expected);
    EXPECT_EQ(c.stored, row.expected);
    EXPECT_EQ(c.resource, "PXI1Slot2");
    EXPECT_EQ(c.options.find("Language"), std::string::npos);
    EXPECT_TRUE(zuivi::Ivi_Simulating(c.vi));
    zuivi::Ivi_Dispose(c.vi);
  }
}

TEST(CreateIviSession, ALanguageTheDriverDoesNotAcceptFailsAfterTheSessionExists) {
  const struct {
    const char* name;
    const char* longName;
  } rows[] = {{"ko", "Korean"}, {"ch", "ChineseS"}};
  for (const auto& row : rows) {
    const char* name = row.name;
    SCOPED_TRACE(name);
    // Clears error info held without a session, so nothing from an earlier row carries into this
    // one.
    zuivi::Ivi_ClearErrorInfo(0);
    const Created c = create((std::string("Simulate=1,DriverSetup=Language:") + name).c_str(), 0);
    EXPECT_EQ(c.result, static_cast<zuivi::ViStatus>(0xBFFA004Cu));
    ASSERT_NE(c.vi, 0u);
    zuivi::ViStatus primary = 0;
    zuivi::Ivi_GetAttributeViInt32(c.vi, "", 1050101, 0, &primary);
    EXPECT_EQ(primary, static_cast<zuivi::ViStatus>(0xBFFA004Cu));
    std::vector<char> text(1024, '\0');
    zuivi::Ivi_GetAttributeViString(c.vi, "", 1050103, 0, static_cast<zuivi::ViInt32>(text.size()), text.data());
    EXPECT_NE(std::string(text.data()).find(row.longName), std::string::npos) << text.data();
    zuivi::Ivi_Dispose(c.vi);
  }
}

TEST(CreateIviSession, FailuresBeforeTheSessionLeaveNone) {
  // Starts at 99 so the check below shows that a failed creation writes 0 to the handle; a null
  // logical-name output is passed here.
  zuivi::ViSession vi = 99;
  zuhtl::String resource;
  zuhtl::String options;
  std::int32_t language = 0;
  // The engine refuses an overlong resource name before any session exists.
  const std::string longName(300, 'x');
  EXPECT_LT(createIviSession("wavex", longName.c_str(), "Simulate=1", resource, options, &vi, nullptr, &language,
                             kAcceptedLanguages),
            0);
  EXPECT_EQ(vi, 0u);
}

}  // namespace
