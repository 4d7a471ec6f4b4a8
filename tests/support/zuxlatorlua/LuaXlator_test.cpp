/*
 * Exercises the Lua-backed translator: createXlator loads a set of embedded scripts into one Lua
 * state, applies the JSON settings and returns a struct of entry points, which the tests call with
 * the struct itself as first argument. getStaticDesc looks a code up in description files under
 * the shared directory, and getDynamicDesc hands an elaboration to the scripts to format. Failures
 * are reported through a zuerr::Status whose JSON members the tests read, and a status already in
 * error makes creation and both lookups return null without touching it.
 */
#include "support/zuxlatorlua/LuaXlator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "LuaTestSupport.h"

namespace {

using luatest::take;
using luatest::XlatorPtr;

// Defaults to the driver's script set and the shared test settings; a test replaces either one to
// make creation fail.
XlatorPtr create(zuerr::Status& status, const zuxlatorlua::ScriptSet& scripts = zuxlatorlua::kDriverScripts,
                 const char* settings = luatest::kSettings) {
  return XlatorPtr(zuxlatorlua::createXlator("mxlator_wavex", settings, &status, scripts));
}

// Also requires success, since a missing description still comes back as text rather than as an
// error.
std::string staticDesc(zuxlator_xlator* xlator, std::int32_t code, std::uint32_t language) {
  zuerr::Status status;
  std::string text =
      take(xlator->getStaticDesc(xlator, code, language, zuxlator_defaultAlloc, nullptr, &status));
  EXPECT_EQ(0, status.code) << status.jsonText();
  return text;
}

TEST(LuaXlator, CreatesATranslatorWithAllFourEntries) {
  zuerr::Status status;
  XlatorPtr xlator = create(status);
  ASSERT_NE(nullptr, xlator) << status.jsonText();
  EXPECT_EQ(0, status.code);
  EXPECT_EQ(32u, xlator->size);
  EXPECT_NE(nullptr, xlator->destroy);
  EXPECT_NE(nullptr, xlator->getStaticDesc);
  EXPECT_NE(nullptr, xlator->getDynamicDesc);
}

// A status already in error is left as given: its code stays -1 and no JSON members are added.
TEST(LuaXlator, NothingIsCreatedOnAStatusInError) {
  zuerr::Status status;
  status.setCode(-1);
  EXPECT_EQ(nullptr, create(status));
  EXPECT_EQ(-1, status.code);
  EXPECT_STREQ("{}", status.jsonText());
}

TEST(LuaXlator, AScriptThatDoesNotCompileFailsTheCreation) {
  // The last field is the length of the text: "return {" has 8 characters and "not Lua at all" has
  // 14.
  static const zuxlatorlua::EmbeddedScript broken = {"broken.lua", "return {", 8};
  static const zuxlatorlua::EmbeddedScript notAScript = {"notes.txt", "not Lua at all", 14};
  static const zuxlatorlua::EmbeddedScript* const scripts[] = {&zuxlatorlua::kScript_json, &notAScript,
                                                               &broken, &zuxlatorlua::kScript_zuxlatorlua};
  zuerr::Status status;
  testing::internal::CaptureStderr();
  XlatorPtr xlator = create(status, {scripts, 4});
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(nullptr, xlator);
  // Only broken.lua is reported, although notes.txt comes before it and is not valid Lua, so the
  // file not named .lua is not reported as a failed load.
  EXPECT_EQ("ERROR: Failed to load \"broken.lua\": broken.lua:1: unexpected symbol near '<eof>'\n", errors);
  EXPECT_EQ(-52003, status.code);
  EXPECT_EQ("zuapalerr_softwareFaultAPALInternalUseOnly", luatest::member(status, "error_constant"));
  EXPECT_EQ("wavex4410", luatest::member(status, "component"));
  EXPECT_EQ(R"({"api":"lua","code":1})", luatest::member(status, "internal_error"));
  EXPECT_EQ(R"({"debug":"failed to add embedded modules to preload table"})",
            luatest::member(status, "zuxlatorlua_debug"));
}

TEST(LuaXlator, AFailingSetupFailsTheCreation) {
  struct Case {
    const char* settings;
    const char* settingsInJson;
  } const cases[] = {
      {"not json", "not json"},
      {R"({"zuxlatorlua_xlator":"no_such_module"})", R"({\"zuxlatorlua_xlator\":\"no_such_module\"})"},
      {"", ""},
  };
  // Bad JSON, settings naming an unknown module and an empty text all fail in the same setup step;
  // the debug member repeats the settings as a JSON string, so their quotes come back escaped.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    zuerr::Status status;
    EXPECT_EQ(nullptr, create(status, zuxlatorlua::kDriverScripts, c.settings));
    EXPECT_EQ(-52003, status.code);
    EXPECT_EQ(std::string(R"({"debug":"lua setupEnv failed","name":"mxlator_wavex","registrationInfo":")") +
                  c.settingsInJson + "\"}",
              luatest::member(status, "zuxlatorlua_debug"));
    EXPECT_EQ("lua", luatest::memberOf(luatest::member(status, "internal_error"), "api"));
  }
}

// Descriptions come from the driver's directory first, then from the standard errors directory,
// each in the requested language and then in English.
TEST(LuaXlator, StaticDescriptionsFollowTheSearchOrder) {
  luatest::SharedDirectory shared;
  shared.describe("share/errors/English/standard.txt", "-52005", "An argument is invalid.");
  shared.describe("share/errors/English/more.txt", "-52006", "Not found.");
  shared.describe("share/errors/French/standard.txt", "-52006", "Introuvable.");
  shared.describe("share/mierrors/wavex/English/wavex.txt", "0xBFFA4001", "The device is busy.");
  shared.describe("share/mierrors/wavex/Japanese/wavex.txt", "0xBFFA4001", "デバイスはビジー状態です。");
  // The .keep files make empty German and Japanese directories under errors, so those languages
  // are found but hold no row for the code, and the English row answers instead.
  shared.write("share/errors/German/.keep", "");
  shared.write("share/errors/Japanese/.keep", "");
  zuerr::Status status;
  XlatorPtr xlator = create(status);
  ASSERT_NE(nullptr, xlator) << status.jsonText();
  // 0xBFFA4001 comes from the driver's own Japanese file, while in French, which the driver lacks,
  // it falls back to the driver's English row; -52006 in French comes from the standard directory.
  // A code with no row anywhere gives the fixed text "Error description not found" with status 0,
  // which staticDesc checks.
  struct Case {
    std::int32_t code;
    std::uint32_t language;
    const char* expected;
  } const cases[] = {
      {-52005, 0, "An argument is invalid."},
      {-52005, 2, "An argument is invalid."},                                 // German has no row: English
      {static_cast<std::int32_t>(0xBFFA9405), 0, "An argument is invalid."},  // public code of -52005
      {-52006, 1, "Introuvable."},
      {-52006, 4, "Not found."},  // no Korean directory at all
      {-52006, 9, "Not found."},  // invalid language
      {static_cast<std::int32_t>(0xBFFA4001), 3, "デバイスはビジー状態です。"},
      {static_cast<std::int32_t>(0xBFFA4001), 1, "The device is busy."},
      {static_cast<std::int32_t>(0xBFFA4001), 0x100, "The device is busy."},  // wiro
      {-52007, 0, "Error description not found"},
      {-52007, 5, "Error description not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " in language " + std::to_string(c.language));
    EXPECT_EQ(c.expected, staticDesc(xlator.get(), c.code, c.language));
  }
}

// With no description files written, the lookup still answers with the fixed text instead of
// failing.
TEST(LuaXlator, StaticDescriptionWithoutAnyErrorsDirectory) {
  luatest::SharedDirectory shared;
  zuerr::Status status;
  XlatorPtr xlator = create(status);
  ASSERT_NE(nullptr, xlator);
  EXPECT_EQ("Error description not found", staticDesc(xlator.get(), -52005, 0));
}

// The format json2 gives no text and code -52029, while json1, used by the other tests, is
// accepted.
TEST(LuaXlator, DynamicDescriptionRefusesOtherFormats) {
  zuerr::Status status;
  XlatorPtr xlator = create(status);
  ASSERT_NE(nullptr, xlator);
  EXPECT_EQ("<null>", take(xlator->getDynamicDesc(xlator.get(), R"({"translator":"mxlator_wavex"})", 0,
                                                  "json2", zuxlator_defaultAlloc, nullptr, &status)));
  EXPECT_EQ(-52029, status.code);
  EXPECT_EQ("(int32_t)lua_tointeger(L, -1)", luatest::member(status, "error_constant"));
  EXPECT_EQ(R"({"debug":"failed to get dynamic desc"})", luatest::member(status, "zuxlatorlua_debug"));
}

TEST(LuaXlator, ScriptFailuresAreReportedWithTheLuaMessage) {
  zuerr::Status created;
  XlatorPtr xlator = create(created);
  ASSERT_NE(nullptr, xlator);
  struct Case {
    const char* elaboration;
    std::uint32_t language;
    const char* messageStart;
  } const cases[] = {
      {"{not json", 0, "mxlator.lua:"},
      {R"({"translator":"mxlator_wavex"})", 0x400, "mxlator.lua:"},  // no fifth environment
  };
  // Invalid JSON and language 0x400 both make the script raise; code 2 is Lua's runtime error
  // code, and the message starts at the script position and carries a stack traceback.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elaboration);
    zuerr::Status status;
    EXPECT_EQ("<null>", take(xlator->getDynamicDesc(xlator.get(), c.elaboration, c.language, "json1",
                                                    zuxlator_defaultAlloc, nullptr, &status)));
    EXPECT_EQ(-52003, status.code);
    EXPECT_EQ(R"({"debug":"failed to get dynamic desc"})", luatest::member(status, "zuxlatorlua_debug"));
    const std::string error = luatest::member(status, "internal_error");
    EXPECT_EQ("lua", luatest::memberOf(error, "api"));
    EXPECT_EQ("2", luatest::memberOf(error, "code"));
    EXPECT_THAT(luatest::memberOf(error, "string"), testing::StartsWith(c.messageStart));
    EXPECT_THAT(luatest::memberOf(error, "string"), testing::HasSubstr("stack traceback:"));
  }
  // The state stays usable after a failure.
  zuerr::Status status;
  // Even an empty elaboration yields some text rather than null.
  EXPECT_NE("<null>", take(xlator->getDynamicDesc(xlator.get(), "{}", 0, "json1", zuxlator_defaultAlloc,
                                                  nullptr, &status)));
  EXPECT_EQ(0, status.code);
}

// A preset code of -7 stops both lookups before any work: both return null and the code stays -7.
TEST(LuaXlator, DescriptionsAreNotAskedForOnAStatusInError) {
  zuerr::Status created;
  XlatorPtr xlator = create(created);
  ASSERT_NE(nullptr, xlator);
  zuerr::Status status;
  status.setCode(-7);
  EXPECT_EQ(nullptr,
            xlator->getDynamicDesc(xlator.get(), "{}", 0, "json1", zuxlator_defaultAlloc, nullptr, &status));
  EXPECT_EQ(nullptr, xlator->getStaticDesc(xlator.get(), -52005, 0, zuxlator_defaultAlloc, nullptr, &status));
  EXPECT_EQ(-7, status.code);
}

}  // namespace
