// Messages of statuses that name the Lua translators, as the formatter lays them out.
#include <gtest/gtest.h>

#include <string>

#include "LuaTestSupport.h"
#include "support/zumxl/translateStatus.h"
#include "support/zuxlator/DefaultXlator.h"
#include "support/zuxlator/Registration.h"
#include "support/zuxlatorlua/LuaXlator.h"

namespace {

// The registrations of the driver library and, under its own name, of the device API library.
zuxlator::LocalXlatorRegistration driverXlator("mxlator_wavex", luatest::kSettings,
                                               zuxlator::createLuaXlator);
// Registered under a name of its own with the same settings, the device API translator is the one
// that answers Korean and Chinese, while the driver translator gives English for those two
// languages.
zuxlator::LocalXlatorRegistration deviceApiXlator("mxlator_zu4410API", luatest::kSettings,
                                                  zuxlator::createDeviceApiLuaXlator);
// The registrations are file-scope objects, so they exist before any test calls
// zumxl_translateStatus.
zuxlator::LocalXlatorRegistration defaultXlator(zuxlator::kDefaultXlatorName, "{}",
                                                zuxlator::createDefaultXlator);

// Flags for zumxl_translateStatus used by most cases; the debug-section test adds the 0x4 bit,
// giving 0x40000006.
constexpr std::uint32_t kDynamicOnly = 0x40000002;
// Language numbers as the translators take them, the same ones convertLangToDir maps to directory
// names.
constexpr std::uint32_t kEnglish = 0, kFrench = 1, kGerman = 2, kJapanese = 3, kKorean = 4, kChinese = 5;

// Puts the usage items into ordered_data of an elaboration naming the translator and adds where
// the error was raised; with kDynamicOnly only the item lines reach the text.
std::string elaboration(const std::string& translator, const std::string& items) {
  return R"({"translator":")" + translator +
         R"(","translator_info":{"is_debug":"0","version":1,"ordered_data":[)" + items +
         R"(]},"component":"wavex4410","file":"x.cpp","line":12})";
}

// Every case uses the same status code, so differences in the text come only from the items, the
// translator and the language.
std::string translate(const std::string& json, std::uint32_t language, std::uint32_t flags = kDynamicOnly) {
  zuerr::Status status;
  status.setCode(-1074118654);
  status.setJson(json.c_str());
  zuhtl::String text;
  zuerr::Status error;
  zumxl_translateStatus(&status, language, flags, &text, &error);
  EXPECT_EQ(0, error.code) << error.jsonText();
  return text.c_str();
}

// Enum attribute 1250012, which is 0x1312DC, with value 2: "Width" in English, French and German,
// "幅" in Japanese.
const char* const kWidthItem =
    R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":2,"value_type":{"type":"enum","id":1250012,"value_type":"int32_t"}})";
// Attribute 1250001, which is 0x1312D1: "Vertical Range" in every language shown except Japanese,
// where it is "垂直レンジ".
const char* const kPropertyItem =
    R"({"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1250001,"value_type":"uint32_t"})";
// A string value is printed exactly as given.
const char* const kChannelItem =
    R"({"type":"usage","usage":"kUsageTypeChannelName","value":"0","value_type":"string"})";

// name becomes the test name through the lambda that ends the instantiation, so each must be
// unique and valid as a test name.
struct TranslationCase {
  const char* name;
  const char* translator;
  std::uint32_t language;
  std::string items;
  const char* expected;
};

class DynamicLines : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(DynamicLines, AreTranslated) {
  const TranslationCase& c = GetParam();
  // Each usage item becomes one line of its term, a colon, a space and the value, and lines follow
  // the order of the items; comment items print nothing.
  EXPECT_EQ(c.expected, translate(elaboration(c.translator, c.items), c.language));
}

// An enum value without a name, or an enum id without a row, prints as its number, and an
// attribute without a row as 0x plus eight hex digits. A float given as a string keeps its text.
// In the elaboration case a header prints its term alone, an elaboration piece is appended to the
// line before, raw when its key has no row as with " kSidlNotInteger", and an empty item adds a
// blank line. Language 9 gives English, and Japanese with 0x300 added stays Japanese.
INSTANTIATE_TEST_SUITE_P(
    LuaXlator, DynamicLines,
    ::testing::Values(
        TranslationCase{"EnumValueByName", "mxlator_wavex", kEnglish, kWidthItem, "Invalid Value: Width"},
        TranslationCase{
            "EnumValueWithoutName", "mxlator_wavex", kEnglish,
            R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":99,"value_type":{"type":"enum","id":1250012,"value_type":"int32_t"}})",
            "Invalid Value: 99"},
        TranslationCase{
            "EnumOfUnknownAttribute", "mxlator_wavex", kEnglish,
            R"({"type":"usage","usage":"kUsageTypeValue","value":1,"value_type":{"type":"enum","id":7,"value_type":"int32_t"}})",
            "Value: 1"},
        TranslationCase{
            "EnumList", "mxlator_wavex", kEnglish,
            R"({"type":"usage","usage":"kUsageTypeValidValues","value":[1,2,1001],"value_type":{"type":"enum","id":1250012,"value_type":"int32_t"}})",
            "Valid Values: Edge, Width, Hysteresis"},
        TranslationCase{"AttributeAndChannel", "mxlator_wavex", kEnglish,
             std::string(kPropertyItem) + "," + kChannelItem, "Property: Vertical Range\nChannel Name: 0"},
        TranslationCase{
            "UnknownAttributeInHex", "mxlator_wavex", kEnglish,
            R"({"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1150000,"value_type":"uint32_t"})",
            "Property: 0x00118C30"},
        TranslationCase{
            "AttributeIdUsages", "mxlator_wavex", kEnglish,
            R"({"type":"usage","usage":"kUsageTypeConflictingAttr","value":[1250001,1250002],"value_type":"uint32_t"},)"
            R"({"type":"usage","usage":"kUsageTypeAffectedAttribute","value":1250006,"value_type":"uint32_t"})",
            "Conflicting Properties: Vertical Range, Vertical Offset\nAffected attribute: Max Input "
            "Frequency"},
        TranslationCase{"StringList", "mxlator_wavex", kEnglish,
             R"({"type":"usage","usage":"kUsageTypeValidValues","value":["a","b"],"value_type":"string"})",
             "Valid Values: a, b"},
        TranslationCase{"ScalarTexts", "mxlator_wavex", kEnglish,
             R"({"type":"usage","usage":"kUsageTypeValue","value":1074135024,"value_type":"int32_t"},)"
             R"({"type":"usage","usage":"kUsageTypeMinValue","value":0.5,"value_type":"float"},)"
             R"({"type":"usage","usage":"kUsageTypeMaxValue","value":"1.5e+03","value_type":"float"},)"
             R"({"type":"usage","usage":"kUsageTypeCoercedValue","value":true,"value_type":"bool"})",
             "Value: 1074135024\nMinimum Value: 0.5\nMaximum Value: 1.5e+03\nCoerced Value: true"},
        TranslationCase{"CommentIsNotShown", "mxlator_wavex", kEnglish,
             R"({"type":"comment","comment":"for developers"},)" + std::string(kChannelItem),
             "Channel Name: 0"},
        TranslationCase{
            "ElaborationHeaderAndEmpty", "mxlator_wavex", kEnglish,
            R"({"type":"header","usage":"kUsageTypeDevice"},{"type":"usage","usage":"kUsageTypeValue","value":1,"value_type":"int32_t"},)"
            R"({"type":"elaboration","usage":" kSidlNotInteger"},{"type":"elaboration","usage":"kSidlNotInteger"},)"
            R"({"type":"empty"},)" +
                std::string(kChannelItem),
            "Device\nValue: 1 kSidlNotIntegerDriverSetup value is not an integer.\n\nChannel Name: 0"},
        TranslationCase{"KeyWithoutRowIsShownRaw", "mxlator_wavex", kEnglish,
             R"({"type":"usage","usage":"kUsageTypeNoSuchTerm","value":3,"value_type":"int32_t"})",
             "kUsageTypeNoSuchTerm: 3"},
        TranslationCase{"French", "mxlator_wavex", kFrench, std::string(kWidthItem) + "," + kChannelItem,
             "Valeur non valide: Width\nNom de la voie: 0"},
        TranslationCase{"German", "mxlator_wavex", kGerman, std::string(kPropertyItem) + "," + kWidthItem,
             "Eigenschaft: Vertical Range\nUngültiger Wert: Width"},
        TranslationCase{"Japanese", "mxlator_wavex", kJapanese, std::string(kPropertyItem) + "," + kWidthItem,
             "プロパティ: 垂直レンジ\n無効な値: 幅"},
        TranslationCase{"KoreanInTheDriverIsEnglish", "mxlator_wavex", kKorean,
             std::string(kPropertyItem) + "," + kWidthItem, "Property: Vertical Range\nInvalid Value: Width"},
        TranslationCase{"ChineseInTheDriverIsEnglish", "mxlator_wavex", kChinese, kPropertyItem,
             "Property: Vertical Range"},
        TranslationCase{"KoreanInTheDeviceApi", "mxlator_zu4410API", kKorean,
             std::string(kPropertyItem) + "," + kWidthItem, "속성: Vertical Range\n유효하지 않은 값: Width"},
        TranslationCase{"ChineseInTheDeviceApi", "mxlator_zu4410API", kChinese,
             std::string(kPropertyItem) + "," + kChannelItem, "属性: Vertical Range\n通道名称: 0"},
        TranslationCase{"InvalidLanguageIsEnglish", "mxlator_wavex", 9, kWidthItem, "Invalid Value: Width"},
        TranslationCase{"DevelopmentEnvironmentFallsBack", "mxlator_wavex", kJapanese | 0x300, kPropertyItem,
             "プロパティ: 垂直レンジ"}),
    [](const ::testing::TestParamInfo<TranslationCase>& info) { return info.param.name; });

// With no usage items, flags 0x40000006 leave only the debug section: component, file and line,
// then rest_of_input_json holding what neither part used, here just the translator member.
TEST(LuaXlatorDebugSection, ShowsWhereTheErrorWasRaisedAndTheRest) {
  const std::string json = R"({"translator":"mxlator_wavex","translator_info":{"is_debug":"0","version":1,)"
                           R"("ordered_data":[]},"component":"wavex4410","file":"x.cpp","line":12})";
  EXPECT_EQ(
      "Component: wavex4410\nFile: x.cpp\nLine: 12\nrest_of_input_json: {\"translator\":\"mxlator_wavex\"}",
      translate(json, kEnglish, 0x40000006));
}

}  // namespace
