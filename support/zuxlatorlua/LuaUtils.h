// The Lua module "zuxlatorluautils": how the translator scripts reach the system's directories
// and the error-description files.
//
//   mbsToUtf8(language, text)                          the text (strings are UTF-8 here)
//   lookupVariable(translator, variable)               a directory variable's value, or ""
//   expandPath(translator, path)                       the path with "$variable/" replaced
//   convertLangToDir(language)                         "English" ... "ChineseS"
//   findErrorDescriptionFromErrorsDir(dir, code, lang) a description, or nil
//   findErrorDescriptionFromDir(dir, code)             a description, or nil
//   findErrorDescriptionFromFile(dir, code)            the same as findErrorDescriptionFromDir
//
// Every failure is a Lua error whose message is the JSON text of the failing status record.
#ifndef ZUXLATORLUA_LUAUTILS_H
#define ZUXLATORLUA_LUAUTILS_H

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"

extern "C" {
#include <lua.h>
}

// Registers the module table "zuxlatorluautils" (a global and a loaded module) and returns it.
extern "C" int luaopen_zuxlatorluautils(lua_State* L);

namespace zuxlatorlua {

// The directory of a variable: "_zuShared32Dir", "_multiarchlibdir", "_zuSharedDir",
// "_commonAppDataDir" or "_tempDir" (exact names). An unknown name gives "" and no error; a
// failed directory query reports its error. Does nothing when the status holds an error.
void lookupVariable(const char* variable, zuhtl::String* result, zuerr::Status* status) noexcept;

// Replaces every "$name" of the path, the name running up to the next "/", by the variable's
// value ("" for an unknown name). Substituted text is never expanded again. A "$" without a "/"
// behind it raises -52005 ({"zuxlator_debug":{"zuxlatordll":"plugin dll path invalid",
// "dllPath":...}}). Does nothing when the status holds an error.
void expandPath(const char* path, zuhtl::String* result, zuerr::Status* status) noexcept;

}  // namespace zuxlatorlua

#endif
