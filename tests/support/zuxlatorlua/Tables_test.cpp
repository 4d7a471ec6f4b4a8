// The term and attribute-name tables that the libraries carry.
#include <gtest/gtest.h>

#include <string>

#include "LuaTestSupport.h"

namespace {

// The keys of the usage items and message pieces that the system's own raise sites write.
const char* const kKeysWritten[] = {
    "kUsageTypeAttributeIdentifier",
    "kUsageTypeAttributeId",
    "kUsageTypeAffectedAttribute",
    "kUsageTypeConflictingAttr",
    "kUsageTypeConflictingProperty",
    "kUsageTypeUnspecifiedProperty",
    "kUsageTypeChannelName",
    "kUsageTypeDevice",
    "kUsageTypeValue",
    "kUsageTypeInvalidValue",
    "kUsageTypeInvalidInput",
    "kUsageTypeCoercedValue",
    "kUsageTypeValidValues",
    "kUsageTypeMinValue",
    "kUsageTypeMaxValue",
    "kUsageTypeValMustBeGreaterThan",
    "kUsageTypeValMustBeLessThan",
    "kUsageTypeValMustBeLessThanOrEqualTo",
    "kUsageTypeMaxNumRecsGivenRecSize",
    "kUsageTypeMaxSampsPerChanGivenNumRecs",
    "kUsageTypeSpecifiedSampClkRate",
    "kUsageTypeCalcCutoffFreq",
    "kUsageTypeSpecifiedTimeout",
    "kUsageTypeParameterName",
    "kUsageTypeLibraryName",
    "kUsageTypeLoaderMessage",
    "kUsageTypeFilePath",
    "kSidlInvalidFileHandle",
    "kSidlInvalidLanguage",
    "kSidlInvalidTag",
    "kSidlNotBoolean",
    "kSidlNotInteger",
    "kSidlRepeatedTag",
    "kSidlSetupContainsEqual",
    "kSidlSetupNotParsed",
    "kSidlUsageTypeErrno",
    "impexp_kUsageTypeAttributeConfigurationExpectedVersion",
    "impexp_kUsageTypeAttributeConfigurationOldestCompatibleVersion",
    "impexp_kUsageTypeAttributeConfigurationSessionChannels",
    "impexp_kUsageTypeAttributeConfigurationSessionInstruments",
    "impexp_kUsageTypeAttributeConfigurationVersion",
    "impexp_kUsageTypeAttributeImportingInstrument",
    "impexp_kUsageTypeExpectedSessionChannels",
    "impexp_kUsageTypeSchemaErrorPath",
    "impexp_kUsageTypeSchemaRuleViolation",
    "impexp_kUsageTypeSchemaViolationType",
};

// Preloads the device API script set, the one carrying all six languages of terms, so require can
// find commonTerms_kor and commonTerms_chs as well.
class Tables : public ::testing::Test {
 protected:
  void SetUp() override {
    luaL_openlibs(L.get());
    luatest::preload(L.get(), zuxlatorlua::kDeviceApiScripts);
  }
  std::string run(const std::string& chunk) { return luatest::run(L.get(), chunk); }

  luatest::StatePtr L{luaL_newstate()};
};

// A row missing in one language would show its raw key in that language's messages.
TEST_F(Tables, EveryLanguageHasATextForEveryKeyTheSystemWrites) {
  // The six suffixes cover every term module in the device API set, and each module also has to
  // declare its text as utf-8.
  for (const char* lang : {"eng", "fra", "deu", "jpn", "kor", "chs"}) {
    SCOPED_TRACE(lang);
    const std::string table = std::string("require('commonTerms_") + lang + "')";
    EXPECT_EQ("utf-8", run("return " + table + ".encoding"));
    for (const char* key : kKeysWritten) {
      SCOPED_TRACE(key);
      const std::string text = run("return " + table + ".getString('" + key + "')");
      EXPECT_NE("nil", text);
      // A text equal to its key would pass the nil check yet still show the raw key, so both are
      // refused.
      EXPECT_NE(key, text);
    }
  }
}

// An unknown key gives nil rather than the key itself; the formatter then prints the raw key, as
// in the KeyWithoutRowIsShownRaw translation case.
TEST_F(Tables, TermTablesAnswerUnknownKeysWithNil) {
  EXPECT_EQ("nil", run("return require('commonTerms_eng').getString('kUsageTypeNoSuchTerm')"));
  EXPECT_EQ("Property", run("return require('commonTerms_eng').getString('kUsageTypeAttributeIdentifier')"));
}

// Ids are looked up as eight uppercase hexadecimal digits: 1250001 is 0x1312D1, so its row is
// '001312D1'. Lowercase digits, a number instead of a string or other text give nil, as does
// '00118C30', an id without a row. Enum names are keyed by the value as a decimal string, an
// attribute without enums has an empty table, and two calls for one id return the same table.
TEST_F(Tables, AttributeTablesGiveRowsByHexadecimalId) {
  struct Case {
    const char* chunk;
    const char* expected;
  } const cases[] = {
      {"return require('wavex_attributes_eng').getAttribute('001312D1').shortName", "Vertical Range"},
      {"return next(require('wavex_attributes_eng').getAttribute('001312D1').enums)", "nil"},
      {"return require('wavex_attributes_eng').getAttribute('001312DC').enums['1004']", "Software"},
      {"return require('wavex_attributes_eng').getAttribute('00118C74').shortName",
       "Enable Records > Memory"},
      {"return require('wavex_attributes_eng').getAttribute('00131399').enums['1045']", "1080p/24 Fps"},
      {"return require('wavex_attributes_jpn').getAttribute('001312DC').enums['2']", "幅"},
      {"return require('wavex_attributes_jpn').getAttribute('001314C8').shortName", "幅条件"},
      {"return require('wavex_attributes_eng').getAttribute('00100793').shortName",
       "Class Specification Major Version"},
      {"return require('wavex_attributes_eng').getAttribute('00100794').shortName",
       "Class Specification Minor Version"},
      {"return require('wavex_attributes_jpn').getAttribute('00100793').shortName", "クラス仕様メジャーバージョン"},
      {"local t = require('wavex_attributes_eng') return t.getAttribute('001312DC') == "
       "t.getAttribute('001312DC')",
       "true"},
      {"return require('wavex_attributes_eng').getAttribute('00118C30')", "nil"},
      {"return require('wavex_attributes_eng').getAttribute('001312d1')", "nil"},
      {"return require('wavex_attributes_eng').getAttribute('.')", "nil"},
      {"return require('wavex_attributes_eng').getAttribute(1250001)", "nil"},
      {"return require('zumxl_defaultAttrTable').getAttribute('001312D1')", "nil"},
      {"return require('zumxl_utilities').convertLangShortToLong('chs')", "ChineseS"},
      {"return require('zumxl_utilities').convertLangLongToShort('Korean')", "kor"},
  };
  // Besides the attribute rows, the cases check that zumxl_defaultAttrTable gives nil for an id
  // the wavex tables know, and that zumxl_utilities maps between three-letter names and directory
  // names, chs to ChineseS and Korean to kor.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chunk);
    EXPECT_EQ(c.expected, run(c.chunk));
  }
}

// The driver set leaves out commonTerms_kor and commonTerms_chs, which the device API set places
// after commonTerms_jpn; every other script appears in the same order in both.
TEST(ScriptSets, OnlyTheDeviceApiCarriesKoreanAndChinese) {
  auto names = [](const zuxlatorlua::ScriptSet& set) {
    std::string joined;
    // Every name is followed by a space, so the expected strings end with one.
    for (std::size_t i = 0; i < set.count; ++i) joined += std::string(set.scripts[i]->fileName) + " ";
    return joined;
  };
  EXPECT_EQ(
      "json.luac util.luac commonTerms_eng.luac commonTerms_jpn.luac commonTerms_fra.luac "
      "commonTerms_deu.luac "
      "zumxl_defaultAttrTable.luac mxlator.luac zumxl_utilities.luac wavex_attributes_eng.luac "
      "wavex_attributes_jpn.luac zuxlatorlua.luac ",
      names(zuxlatorlua::kDriverScripts));
  EXPECT_EQ(
      "json.luac util.luac commonTerms_eng.luac commonTerms_jpn.luac commonTerms_kor.luac "
      "commonTerms_chs.luac "
      "commonTerms_fra.luac commonTerms_deu.luac zumxl_defaultAttrTable.luac mxlator.luac "
      "zumxl_utilities.luac "
      "wavex_attributes_eng.luac wavex_attributes_jpn.luac zuxlatorlua.luac ",
      names(zuxlatorlua::kDeviceApiScripts));
}

}  // namespace
