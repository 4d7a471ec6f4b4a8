/*
 * Resolves directory variables and "$name/" paths for the translator scripts, and exposes them,
 * with the language-directory and error-description lookups, as the Lua module zuxlatorluautils.
 * Each Lua entry point checks its arguments, puts a Scratch userdata on the Lua stack and runs the
 * C routine into that Scratch's status and string. It then pushes the result or raises the
 * status's JSON text as a Lua error. luaopen_zuxlatorluautils must run first in a state, because
 * it registers the metatable whose finaliser destroys each Scratch.
 */
#include "support/zuxlatorlua/LuaUtils.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "support/zuapal/zuapalerr.h"
#include "support/zumxl/Languages.h"
#include "support/zusysq/zusysq.h"
#include "support/zuxlator/ElaborationWriter.h"
#include "support/zuxlator/ErrorDescriptionFiles.h"

extern "C" {
#include <lauxlib.h>
}

namespace zuxlatorlua {

namespace {

// A null status counts as not failed, so callers without a status still go on; only a negative
// code stops them.
bool failed(const zuerr::Status* status) noexcept { return status != nullptr && status->code < 0; }

struct DirectoryVariable {
  const char* name;
  void (*query)(zuhtl::String& result, zuerr::Status* status) noexcept;
};

// Lookup is by exact, case-sensitive name and takes the first match; names not listed here resolve
// to an empty string.
const DirectoryVariable kVariables[] = {
    {"_zuShared32Dir",
     [](zuhtl::String& result, zuerr::Status* status) noexcept { zusysq_zuShared32Dir(result, status); }},
    {"_multiarchlibdir", zusysq_multiarchLibDir},
    {"_zuSharedDir", zusysq_zuSharedDir},
    {"_commonAppDataDir", zusysq_commonAppDataDir},
    {"_tempDir", zusysq_tempDir},
};

}  // namespace

void lookupVariable(const char* variable, zuhtl::String* result, zuerr::Status* status) noexcept {
  if (failed(status) || result == nullptr) return;
  // Cleared before the null check, so a null variable name yields "" and no stale content.
  result->clear();
  if (variable == nullptr) return;
  for (const DirectoryVariable& entry : kVariables) {
    if (std::strcmp(entry.name, variable) == 0) {
      entry.query(*result, status);
      return;
    }
  }
}

void expandPath(const char* path, zuhtl::String* result, zuerr::Status* status) noexcept {
  if (failed(status) || result == nullptr) return;
  result->clear();
  if (path == nullptr) return;
  zuhtl::String name;
  zuhtl::String value;
  // The scan goes on behind each substituted value: a value is a directory as the system
  // reports it, and expanding a "$" inside it again could grow the path without end.
  const char* rest = path;
  // Example: "$_tempDir/x/$foo/y" appends the temp directory T, then "/x/" (rest restarts at the
  // slash, so the slash is kept), then "" for the unknown foo, then "/y", giving "T/x//y".
  while (*rest != '\0') {
    const char* dollar = std::strchr(rest, '$');
    if (dollar == nullptr) {
      result->append(rest, rest + std::strlen(rest), status);
      break;
    }
    result->append(rest, dollar, status);
    const char* slash = std::strchr(dollar + 1, '/');
    if (slash == nullptr) {
      // The debug path is the text expanded so far followed by the unexpanded remainder from the
      // "$"; result keeps only the expanded part.
      zuhtl::String working;
      working.assign(result->c_str(), status);
      working.append(dollar, dollar + std::strlen(dollar), status);
      // The elaboration is written only when setCodeWithConstant returns true.
      if (status->setCodeWithConstant(zuapalerr_invalidParameter,
                                      ZUERR_CONSTANT_SITE_IN("wavex4410", zuapalerr_invalidParameter))) {
        zuxlator::ElaborationWriter(status)
            .beginObject("zuxlator_debug")
            .add("zuxlatordll", "plugin dll path invalid")
            .add("dllPath", working.c_str())
            .endObject();
      }
      return;
    }
    name.assignRange(dollar + 1, slash, status);
    lookupVariable(name.c_str(), &value, status);
    result->append(value.begin(), value.end(), status);
    // Stops at the first failure of an append or lookup and leaves the partial result in place.
    if (failed(status)) return;
    rest = slash;
  }
}

}  // namespace zuxlatorlua

// The Lua side. These functions may leave through a Lua error (a longjmp), which would skip
// destructors: the status record and the result string they need therefore live in a
// userdata, which the collector finalises, and not on the C stack.
namespace {

// Lives in memory that Lua owns; its destructor runs only from collectScratch, when the collector
// or lua_close finalises the userdata.
struct Scratch {
  zuerr::Status status;
  zuhtl::String result;
};

constexpr const char* kScratchMetatable = "zuxlatorluautils.scratch";

int collectScratch(lua_State* L) {
  static_cast<Scratch*>(lua_touserdata(L, 1))->~Scratch();
  return 0;
}

Scratch* newScratch(lua_State* L) {
  // Nothing of the new record or string is allocated before the finaliser is in place.
  Scratch* scratch = new (lua_newuserdata(L, sizeof(Scratch))) Scratch();
  // Without the metatable that luaopen_zuxlatorluautils registers, this pushes nil and the
  // userdata gets no finaliser.
  luaL_getmetatable(L, kScratchMetatable);
  lua_setmetatable(L, -2);
  return scratch;
}

int raiseStatus(lua_State* L, const Scratch& scratch) {
  // lua_error does not return; lua_pushstring copies the JSON text into Lua before the Scratch can
  // be collected.
  lua_pushstring(L, scratch.status.jsonText());
  return lua_error(L);
}

// The result string, or the failure as a Lua error.
int returnResult(lua_State* L, const Scratch& scratch) {
  if (scratch.status.code < 0) return raiseStatus(L, scratch);
  lua_pushlstring(L, scratch.result.c_str(), scratch.result.length());
  return 1;
}

// The result string when it is not empty, else nil; the failure as a Lua error.
int returnDescription(lua_State* L, const Scratch& scratch) {
  if (scratch.status.code < 0) return raiseStatus(L, scratch);
  if (scratch.result.empty()) {
    lua_pushnil(L);
  } else {
    lua_pushlstring(L, scratch.result.c_str(), scratch.result.length());
  }
  return 1;
}

std::int32_t checkCode(lua_State* L, int index) {
  // Keeps the low 32 bits and reinterprets them, so scripts may pass codes as unsigned: 4294915291
  // (2^32 - 52005) arrives as -52005.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(luaL_checkinteger(L, index)));
}

int checkLanguage(lua_State* L, int index) {
  const lua_Integer language = luaL_checkinteger(L, index);
  // Values outside 0..INT_MAX become kZumxlLanguageInvalid and do not wrap.
  return language < 0 || language > INT_MAX ? kZumxlLanguageInvalid : static_cast<int>(language);
}

int mbsToUtf8(lua_State* L) {
  // Checks that the second argument is a string and returns it as it is; no conversion takes
  // place.
  luaL_checkstring(L, 2);
  lua_pushvalue(L, 2);
  return 1;
}

int lookupVariable(lua_State* L) {
  luaL_checkstring(L, 1);
  const char* variable = luaL_checkstring(L, 2);
  Scratch* scratch = newScratch(L);
  zuxlatorlua::lookupVariable(variable, &scratch->result, &scratch->status);
  return returnResult(L, *scratch);
}

int expandPath(lua_State* L) {
  luaL_checkstring(L, 1);
  const char* path = luaL_checkstring(L, 2);
  Scratch* scratch = newScratch(L);
  zuxlatorlua::expandPath(path, &scratch->result, &scratch->status);
  return returnResult(L, *scratch);
}

int convertLangToDir(lua_State* L) {
  const int language = checkLanguage(L, 1);
  Scratch* scratch = newScratch(L);
  const char* name = zuxlator_languageDirName(language, &scratch->status);
  if (scratch->status.code < 0) return raiseStatus(L, *scratch);
  lua_pushstring(L, name);
  return 1;
}

int findErrorDescriptionFromErrorsDir(lua_State* L) {
  const char* directory = luaL_checkstring(L, 1);
  const std::int32_t code = checkCode(L, 2);
  const int language = checkLanguage(L, 3);
  Scratch* scratch = newScratch(L);
  zuxlator_findErrorDescriptionFromErrorsDir(directory, code, language, &scratch->result, &scratch->status);
  // An empty description comes back as nil rather than "".
  return returnDescription(L, *scratch);
}

int findErrorDescriptionFromDir(lua_State* L) {
  const char* directory = luaL_checkstring(L, 1);
  const std::int32_t code = checkCode(L, 2);
  Scratch* scratch = newScratch(L);
  zuxlator_findErrorDescriptionFromDir(directory, code, &scratch->result, &scratch->status);
  return returnDescription(L, *scratch);
}

}  // namespace

extern "C" int luaopen_zuxlatorluautils(lua_State* L) {
  // The metatable is registered before the functions, so every newScratch in this state finds its
  // finaliser.
  luaL_newmetatable(L, kScratchMetatable);
  lua_pushcfunction(L, collectScratch);
  lua_setfield(L, -2, "__gc");
  lua_pop(L, 1);
  static const luaL_Reg functions[] = {
      {"mbsToUtf8", mbsToUtf8},
      {"lookupVariable", lookupVariable},
      {"expandPath", expandPath},
      {"convertLangToDir", convertLangToDir},
      {"findErrorDescriptionFromErrorsDir", findErrorDescriptionFromErrorsDir},
      {"findErrorDescriptionFromDir", findErrorDescriptionFromDir},
      // Searches the directory's files, like findErrorDescriptionFromDir.
      {"findErrorDescriptionFromFile", findErrorDescriptionFromDir},
      {nullptr, nullptr}};
  // luaL_register creates or reuses the global table and its package.loaded entry and leaves the
  // table on the stack as the one result.
  luaL_register(L, "zuxlatorluautils", functions);
  return 1;
}
