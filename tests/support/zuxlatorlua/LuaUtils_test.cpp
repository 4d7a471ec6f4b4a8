/*
 * Checks the path, language and error-description helpers, first through the C++ expandPath and
 * then through the zuxlatorluautils module opened in a fresh Lua state. Several answers depend on
 * the TMPDIR environment variable, so each test that reads it sets it for its own span through
 * TempDirVariable, whose destructor puts back the earlier value or removes the variable. The
 * expected texts show the rule: a variable starts at a dollar sign, its name runs up to the next
 * slash, its value replaces the dollar and the name, and the slash stays.
 */
#include "support/zuxlatorlua/LuaUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "LuaTestSupport.h"

namespace {

// TMPDIR for the duration of a test.
class TempDirVariable {
 public:
  // Records whether TMPDIR was set before overwriting it, because putting back an empty string is
  // not the same as removing the variable.
  explicit TempDirVariable(const char* value) {
    const char* old = std::getenv("TMPDIR");
    hadValue_ = old != nullptr;
    if (hadValue_) old_ = old;
    setenv("TMPDIR", value, 1);
  }
  ~TempDirVariable() {
    if (hadValue_) {
      setenv("TMPDIR", old_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

 private:
  bool hadValue_;
  std::string old_;
};

// Gives back whatever expandPath left in the string, also when it fails; the caller reads status
// for the outcome.
std::string expand(const char* path, zuerr::Status& status) {
  zuhtl::String result;
  zuxlatorlua::expandPath(path, &result, &status);
  return result.c_str();
}

// An unknown name and an empty name both expand to nothing and keep their slash, so "$_unknown/a"
// becomes "/a". The double slash in "/scratch/a//var/local/korvex/b" comes from the literal slash
// before the second dollar followed by the value's own leading slash.
TEST(ExpandPath, ReplacesEachVariableUpToItsSlash) {
  luatest::SharedDirectory shared;
  TempDirVariable tmp("/scratch");
  struct Case {
    const char* path;
    std::string expected;
  } const cases[] = {
      {"$_tempDir/a/$_commonAppDataDir/b", "/scratch/a//var/local/korvex/b"},
      {"$_unknown/a", "/a"},
      {"$/a", "/a"},
      {"$_zuShared32Dir/errors", shared.share() + "/errors"},
      {"$_zuSharedDir/x/", shared.share() + "/x/"},
      {"no/variables", "no/variables"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    zuerr::Status status;
    EXPECT_EQ(c.expected, expand(c.path, status));
    EXPECT_EQ(0, status.code);
  }
}

// Saves and restores TMPDIR by hand because TempDirVariable can only set a value, not remove one;
// with TMPDIR unset the temporary directory is /tmp.
TEST(ExpandPath, FallsBackToTmpWithoutTmpdir) {
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old != nullptr ? old : "";
  unsetenv("TMPDIR");
  zuerr::Status status;
  EXPECT_EQ("/tmp/a", expand("$_tempDir/a", status));
  if (old != nullptr) setenv("TMPDIR", saved.c_str(), 1);
}

// A directory that itself contains "$name/" is taken as it is: expanding it again would never
// end when the name is its own variable.
TEST(ExpandPath, SubstitutedTextIsNotExpandedAgain) {
  TempDirVariable tmp("/x/$_tempDir/");
  zuerr::Status status;
  EXPECT_EQ("/x/$_tempDir//a//var/local/korvex/b", expand("$_tempDir/a/$_commonAppDataDir/b", status));
  EXPECT_EQ(0, status.code);
}

// The first variable becomes "/scratch" and "/a" follows, but the second $_tempDir has no slash
// after it, so the status carries code -52005 and reports the text expanded so far,
// "/scratch/a$_tempDir", as dllPath.
TEST(ExpandPath, VariableWithoutSlashIsRefused) {
  TempDirVariable tmp("/scratch");
  zuerr::Status status;
  expand("$_tempDir/a$_tempDir", status);
  EXPECT_EQ(-52005, status.code);
  EXPECT_EQ("zuapalerr_invalidParameter", luatest::member(status, "error_constant"));
  EXPECT_EQ(R"({"zuxlatordll":"plugin dll path invalid","dllPath":"/scratch/a$_tempDir"})",
            luatest::member(status, "zuxlator_debug"));
}

class LuaUtilsModule : public ::testing::Test {
 protected:
  // luaopen_zuxlatorluautils is called like a Lua function with no arguments and no results kept;
  // the cases show it leaves the module both as the global zuxlatorluautils and as what require
  // returns.
  void SetUp() override {
    luaL_openlibs(L.get());
    lua_pushcfunction(L.get(), luaopen_zuxlatorluautils);
    lua_call(L.get(), 0, 0);
  }
  std::string run(const std::string& chunk) { return luatest::run(L.get(), chunk); }

  luatest::StatePtr L{luaL_newstate()};
};

// Variable names are matched with case, so '_TEMPDIR' yields an empty string; convertLangToDir
// maps 2 to German and 5 to ChineseS; and the first argument of expandPath must be a string even
// though only the second is expanded.
TEST_F(LuaUtilsModule, AnswersDirectoriesAndLanguages) {
  TempDirVariable tmp("/scratch");
  struct Case {
    const char* chunk;
    const char* expected;
  } const cases[] = {
      {"return zuxlatorluautils.lookupVariable('x', '_commonAppDataDir')", "/var/local/korvex"},
      {"return zuxlatorluautils.lookupVariable('x', '_tempDir')", "/scratch"},
      {"return zuxlatorluautils.lookupVariable('x', '_TEMPDIR')", ""},
      {"return zuxlatorluautils.expandPath('x', '$_tempDir/a')", "/scratch/a"},
      {"return zuxlatorluautils.convertLangToDir(2)", "German"},
      {"return zuxlatorluautils.convertLangToDir(5)", "ChineseS"},
      {"return zuxlatorluautils.mbsToUtf8(3, 'テキスト')", "テキスト"},
      {"return require('zuxlatorluautils') == zuxlatorluautils", "true"},
      {"return zuxlatorluautils.expandPath(nil, '/a')",
       "error: test:1: bad argument #1 to 'expandPath' (string expected, got nil)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chunk);
    EXPECT_EQ(c.expected, run(c.chunk));
  }
}

// Failures reach the script as Lua errors whose message is the elaboration of the status.
TEST_F(LuaUtilsModule, FailuresCarryTheStatusElaboration) {
  struct Case {
    const char* chunk;
    const char* errorConstant;
    const char* debug;
  } const cases[] = {
      {"zuxlatorluautils.expandPath('x', '$_tempDir')", "zuapalerr_invalidParameter",
       R"({"zuxlatordll":"plugin dll path invalid","dllPath":"$_tempDir"})"},
      {"zuxlatorluautils.convertLangToDir(6)", "zuapalerr_invalidParameter",
       R"({"wiroerrorsparser":"invalid language","lang":6})"},
      {"zuxlatorluautils.findErrorDescriptionFromDir('/nonexistent/x', 5)", "zuapalerr_resourceNotFound",
       R"({"debug":"open dir failed","path":"/nonexistent/x"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chunk);
    // pcall hands back the message itself, without a position.
    const std::string message =
        run(std::string("local ok, message = pcall(function() return ") + c.chunk + " end) return message");
    // The caught message is itself a JSON text, so its members are read from it directly; language
    // 6 lies just past the 0 to 5 accepted elsewhere.
    EXPECT_EQ(c.errorConstant, luatest::memberOf(message, "error_constant"));
    EXPECT_EQ(c.debug, luatest::memberOf(message, "zuxlator_debug"));
  }
}

// findErrorDescriptionFromErrorsDir picks the language subdirectory by number, 2 giving German and
// 0 English, and a code without a row gives nil. The row written as "0xBFFA4001" is found by
// -1074118655, the same 32 bits read as signed (3220848641 minus 2^32), and a two-line description
// comes back whole.
TEST_F(LuaUtilsModule, FindsDescriptionsOrNil) {
  luatest::SharedDirectory dir;
  dir.describe("errors/English/wavex.txt", "-52005", "An argument is invalid.");
  dir.describe("errors/German/wavex.txt", "-52005", "Ein Argument ist ungültig.");
  dir.describe("plain/codes.err", "0xBFFA4001", "First line.\nSecond line.");
  const std::string base = "'" + dir.path() + "/";
  struct Case {
    std::string chunk;
    const char* expected;
  } const cases[] = {
      {"return zuxlatorluautils.findErrorDescriptionFromErrorsDir(" + base + "errors', -52005, 2)",
       "Ein Argument ist ungültig."},
      {"return zuxlatorluautils.findErrorDescriptionFromErrorsDir(" + base + "errors', -52005, 0)",
       "An argument is invalid."},
      {"return zuxlatorluautils.findErrorDescriptionFromErrorsDir(" + base + "errors', -52006, 0)", "nil"},
      {"return zuxlatorluautils.findErrorDescriptionFromDir(" + base + "plain', -1074118655)",
       "First line.\nSecond line."},
      {"return zuxlatorluautils.findErrorDescriptionFromFile(" + base + "plain', -1074118655)",
       "First line.\nSecond line."},
      {"return zuxlatorluautils.findErrorDescriptionFromDir(" + base + "plain', 7)", "nil"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chunk);
    EXPECT_EQ(c.expected, run(c.chunk));
  }
}

}  // namespace
