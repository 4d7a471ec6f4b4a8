/*
 * Builds translator objects whose function table forwards to Lua scripts, with one Lua state per
 * object. createXlator opens the libraries one at a time, compiles the set's embedded scripts into
 * package.preload, requires "zuxlatorlua" and calls zuxlatorlua_setupEnv with the name and
 * registration information. Any step that fails closes the state and is reported through raiseLua.
 * getStaticDesc and getDynamicDesc fill a CallArgs record, and describe runs callScript under
 * lua_cpcall. callScript calls the matching function of the global zuxlatorlua_xlator table and
 * copies its string result into a block from the caller's allocator, and the Lua stack is emptied
 * after every call.
 */
#include "support/zuxlatorlua/LuaXlator.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <type_traits>

#include "support/zuapal/zuapalerr.h"
#include "support/zumxl/ErrorCodeMapping.h"
#include "support/zuxlator/ElaborationWriter.h"
#include "support/zuxlatorlua/LuaUtils.h"
#include "support/zuxlatorlua/StdInt.h"

extern "C" {
#include <lauxlib.h>
#include <lfs.h>
#include <lua.h>
#include <lualib.h>
extern int luaopen_cjson(lua_State* L);
}

// Every Lua API call that can raise runs inside lua_cpcall. The protected bodies below are C
// functions that keep no object with a destructor on their stack: what they need to hand back
// goes into the plain argument structure that the caller owns.
namespace {

using zuxlator::kComponent;

// Standard layout with the table first, so the object and its table share one address; fromTable
// relies on this and must only receive tables made by createXlator.
struct LuaXlator {
  zuxlator_xlator table;  // first, so the object is its table
  lua_State* state;
};
static_assert(std::is_standard_layout<LuaXlator>::value, "the translator object starts with its table");

LuaXlator* fromTable(zuxlator_xlator* xlator) noexcept { return reinterpret_cast<LuaXlator*>(xlator); }

struct Library {
  const char* name;
  lua_CFunction opener;
};

// Opened in this order, each in its own protected call, so a failure names the library. package
// precedes the extra modules because openLibrary copies their tables into package.loaded; the base
// library's empty name skips that copy.
const Library kLibraries[] = {
    {"", luaopen_base},
    {LUA_LOADLIBNAME, luaopen_package},
    {LUA_TABLIBNAME, luaopen_table},
    {LUA_IOLIBNAME, luaopen_io},
    {LUA_OSLIBNAME, luaopen_os},
    {LUA_STRLIBNAME, luaopen_string},
    {LUA_MATHLIBNAME, luaopen_math},
    {LUA_DBLIBNAME, luaopen_debug},
    {"lfs", luaopen_lfs},
    {"stdint", luaopen_stdint},
    {"cjson", luaopen_cjson},
    {"zuxlatorluautils", luaopen_zuxlatorluautils},
};

// The message of a failed protected call, read without anything that could raise.
const char* errorMessage(lua_State* L) noexcept {
  return lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "";
}

// Raises code with "internal_error" {"api":"lua","code":luaCode[,"string":message]} and
// "zuxlatorlua_debug" {"debug":debug[, name: value]...}.
void raiseLua(zuerr::Status* status, const zuerr::ErrorConstantSite& site, std::int32_t code, int luaCode,
              const char* message, const char* debug, const char* key1 = nullptr,
              const char* value1 = nullptr, const char* key2 = nullptr,
              const char* value2 = nullptr) noexcept {
  // Nothing is written when setCodeWithConstant returns false.
  if (!status->setCodeWithConstant(code, site)) return;
  zuxlator::ElaborationWriter writer(status);
  writer.beginObject("internal_error").add("api", "lua").add("code", luaCode);
  if (message != nullptr) writer.add("string", message);
  writer.endObject().beginObject("zuxlatorlua_debug").add("debug", debug);
  // A key given with a null value is still written, with an empty string.
  if (key1 != nullptr) writer.add(key1, value1 != nullptr ? value1 : "");
  if (key2 != nullptr) writer.add(key2, value2 != nullptr ? value2 : "");
  writer.endObject();
}

void raiseDebug(zuerr::Status* status, const zuerr::ErrorConstantSite& site, std::int32_t code,
                const char* debug) noexcept {
  if (status->setCodeWithConstant(code, site)) {
    zuxlator::ElaborationWriter(status).beginObject("zuxlatorlua_debug").add("debug", debug).endObject();
  }
}

// --- Creation ---------------------------------------------------------------------------

int openLibrary(lua_State* L) {
  const auto* library = static_cast<const Library*>(lua_touserdata(L, 1));
  // The opener receives the library name as its only argument, and one result is kept.
  lua_pushcfunction(L, library->opener);
  lua_pushstring(L, library->name);
  lua_call(L, 1, 1);
  // lfs and cjson leave their table only on the stack under this Lua; the setup script empties
  // the search paths, so require finds them only in package.loaded.
  if (library->name[0] != '\0' && !lua_isnil(L, -1)) {
    lua_getglobal(L, LUA_LOADLIBNAME);
    if (lua_istable(L, -1)) {
      lua_getfield(L, -1, "loaded");
      if (lua_istable(L, -1)) {
        lua_getfield(L, -1, library->name);
        if (lua_isnil(L, -1)) {
          // The stack is result, package, loaded, entry, so index -4 is the library's table and -3
          // the loaded table. An existing entry is kept, and leftover values are dropped when the
          // protected call returns.
          lua_pushvalue(L, -4);
          lua_setfield(L, -3, library->name);
        }
      }
    }
  }
  return 0;
}

struct PreloadArgs {
  const zuxlatorlua::ScriptSet* scripts;
  int failures;
};

// A script that fails to compile is counted and skipped, so every broken script is reported in one
// pass.
int fillPreload(lua_State* L) {
  auto* args = static_cast<PreloadArgs*>(lua_touserdata(L, 1));
  lua_getglobal(L, LUA_LOADLIBNAME);
  lua_getfield(L, -1, "preload");
  const int preload = lua_gettop(L);
  for (std::size_t i = 0; i < args->scripts->count; ++i) {
    const zuxlatorlua::EmbeddedScript* script = args->scripts->scripts[i];
    const char* dot = std::strrchr(script->fileName, '.');
    // Files without a ".lua" or ".luac" extension are skipped without counting as a failure.
    if (dot == nullptr || (std::strcmp(dot, ".lua") != 0 && std::strcmp(dot, ".luac") != 0)) continue;
    // The key is the name up to the last dot, so "mxlator.luac" becomes "mxlator".
    lua_pushlstring(L, script->fileName, static_cast<std::size_t>(dot - script->fileName));
    // The "@" prefix makes Lua name the chunk by its file name in messages and tracebacks.
    lua_pushfstring(L, "@%s", script->fileName);
    const int loaded = luaL_loadbuffer(L, script->text, script->length, lua_tostring(L, -1));
    // Leaves the key and the compiled function (or the error message) for the settable or the pop
    // below.
    lua_remove(L, -2);
    if (loaded != 0) {
      std::fprintf(stderr, "ERROR: Failed to load \"%s\": %s\n", script->fileName, errorMessage(L));
      lua_pop(L, 2);
      ++args->failures;
      continue;
    }
    lua_settable(L, preload);
  }
  return 0;
}

int unmapErrorCode(lua_State* L) {
  // The same 32-bit reinterpretation as checkCode in the Lua utilities, so unsigned and signed
  // forms of a code map alike.
  const auto code = static_cast<std::int32_t>(static_cast<std::uint32_t>(luaL_checkinteger(L, 1)));
  lua_pushinteger(L, zumxl_unmapErrorCode(code));
  return 1;
}

struct SetupArgs {
  const char* name;
  const char* registrationInfo;
};

int runSetup(lua_State* L) {
  const auto* args = static_cast<const SetupArgs*>(lua_touserdata(L, 1));
  // Requiring runs the preloaded script; setupEnv is looked up only afterwards, so a definition
  // made while it loads is found.
  lua_getglobal(L, "require");
  lua_pushstring(L, "zuxlatorlua");
  lua_call(L, 1, 0);
  lua_getglobal(L, "zuxlatorlua_setupEnv");
  lua_pushstring(L, args->name);
  lua_pushstring(L, args->registrationInfo);
  lua_call(L, 2, 0);
  // Registered after setup, so it is visible to the description calls but not while setupEnv runs.
  lua_register(L, "zumxl_unmapErrorCode", unmapErrorCode);
  return 0;
}

// --- Descriptions -----------------------------------------------------------------------

struct CallArgs {
  // in
  const char* function;     // "getStaticDesc" or "getDynamicDesc"
  std::int32_t code;        // getStaticDesc
  const char* elaboration;  // getDynamicDesc
  std::uint32_t language;
  const char* format;  // getDynamicDesc
  zuxlator_allocator alloc;
  void* context;
  zuerr::Status* status;
  // out
  int scriptResult;  // the script call's own protected-call result
  // isNumber and number are set only for dynamic calls whose script returned a number; text then
  // stays null.
  bool isNumber;
  std::int32_t number;
  // Once set, the caller owns the block and frees it with the same allocator and size 0.
  char* text;
};

int callScript(lua_State* L) {
  auto* args = static_cast<CallArgs*>(lua_touserdata(L, 1));
  // Also drops the light userdata, which has already been read; a handler then sits at index 1.
  lua_settop(L, 0);
  int handler = 0;
  lua_getglobal(L, "zuxlatorlua_errHandler");
  // Without a global handler function, lua_pcall gets 0 and passes on the bare error value.
  if (lua_isfunction(L, -1)) {
    handler = lua_gettop(L);
  } else {
    lua_pop(L, 1);
  }
  lua_getglobal(L, "zuxlatorlua_xlator");
  lua_getfield(L, -1, args->function);
  lua_remove(L, -2);
  // Static calls pass code, language index and environment; dynamic calls always add the format,
  // because getDynamicDesc never leaves it null. Example: language word 0x0205 gives index 5 and
  // environment 2.
  int argumentCount = 3;
  if (args->elaboration != nullptr) {
    lua_pushstring(L, args->elaboration);
  } else {
    lua_pushinteger(L, args->code);
  }
  lua_pushinteger(L, zuxlator::languageIndex(args->language));
  lua_pushinteger(L, zuxlator::developmentEnvironment(args->language));
  if (args->format != nullptr) {
    lua_pushstring(L, args->format);
    ++argumentCount;
  }
  args->scriptResult = lua_pcall(L, argumentCount, 1, handler);
  // Re-raises the error value on top, so lua_cpcall fails and describe reads it as the message.
  if (args->scriptResult != 0) return lua_error(L);

  // Only dynamic calls treat a number as a status code; for static calls lua_isstring accepts the
  // number and it is copied as text.
  if (args->format != nullptr && lua_type(L, -1) == LUA_TNUMBER) {
    args->isNumber = true;
    args->number = static_cast<std::int32_t>(lua_tointeger(L, -1));
    return 0;
  }
  std::size_t length = 0;
  const char* text = "";
  // Any other result, such as nil or a table, becomes an empty text of one byte.
  if (lua_isstring(L, -1)) text = lua_tolstring(L, -1, &length);
  auto* block = static_cast<char*>(args->alloc(nullptr, length + 1, args->context, args->status));
  // When allocation fails, text stays null and any report is left to the allocator through the
  // status.
  if (block != nullptr) {
    std::memcpy(block, text, length);
    block[length] = '\0';
    args->text = block;
  }
  return 0;
}

// Runs the script's function; null with -52003 when it fails in Lua.
char* describe(zuxlator_xlator* xlator, CallArgs& args, const char* failureDebug) noexcept {
  lua_State* L = xlator != nullptr ? fromTable(xlator)->state : nullptr;
  zuerr::Status* status = args.status;
  // Returns null without raising anything when the status is missing or already failed, or when
  // the state or allocator is missing.
  if (status == nullptr || status->code < 0 || L == nullptr || args.alloc == nullptr) return nullptr;
  const int result = lua_cpcall(L, callScript, &args);
  if (result != 0) {
    // The Lua code reported is the script's own pcall result when the script failed, and otherwise
    // lua_cpcall's, for example from a failure while pushing the arguments.
    raiseLua(status, ZUERR_CONSTANT_SITE_IN(kComponent, zuapalerr_softwareFaultAPALInternalUseOnly),
             zuapalerr_softwareFaultAPALInternalUseOnly, args.scriptResult != 0 ? args.scriptResult : result,
             errorMessage(L), failureDebug);
    lua_settop(L, 0);
    return nullptr;
  }
  lua_settop(L, 0);
  return args.text;
}

void destroyLuaXlator(zuxlator_xlator* xlator) {
  if (xlator == nullptr) return;
  LuaXlator* object = fromTable(xlator);
  // lua_close runs the pending finalisers, including those of any Scratch records the utilities
  // left behind.
  if (object->state != nullptr) lua_close(object->state);
  delete object;
}

char* getStaticDesc(zuxlator_xlator* xlator, std::int32_t code, std::uint32_t language,
                    zuxlator_allocator alloc, void* context, zuerr::Status* status) {
  CallArgs args{};
  args.function = "getStaticDesc";
  args.code = code;
  args.language = language;
  args.alloc = alloc;
  args.context = context;
  args.status = status;
  return describe(xlator, args, "failed to get static desc");
}

char* getDynamicDesc(zuxlator_xlator* xlator, const char* elaboration, std::uint32_t language,
                     const char* format, zuxlator_allocator alloc, void* context, zuerr::Status* status) {
  CallArgs args{};
  args.function = "getDynamicDesc";
  args.elaboration = elaboration != nullptr ? elaboration : "";
  args.language = language;
  args.format = format != nullptr ? format : "";
  args.alloc = alloc;
  args.context = context;
  args.status = status;
  char* text = describe(xlator, args, "failed to get dynamic desc");
  // A failed describe leaves isNumber false; a returned 0 gives null text and no error.
  if (args.isNumber && args.number != 0) {
    // The script answers with a status code when it cannot describe the elaboration.
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, kComponent},
                                               "(int32_t)lua_tointeger(L, -1)"};
    raiseDebug(status, site, args.number, "failed to get dynamic desc");
  }
  return text;
}

}  // namespace

namespace zuxlatorlua {

zuxlator_xlator* createXlator(const char* name, const char* registrationInfo, zuerr::Status* status,
                              const ScriptSet& scripts) noexcept {
  if (status == nullptr || status->code < 0) return nullptr;
  // The table size 32 is the value the interface fixes; state stays null until setup succeeds.
  auto* object = new (std::nothrow) LuaXlator{{32, destroyLuaXlator, getStaticDesc, getDynamicDesc}, nullptr};
  if (object == nullptr) {
    raiseDebug(status, ZUERR_CONSTANT_SITE_IN(kComponent, zuapalerr_memoryFull), zuapalerr_memoryFull,
               "failed to allocate lua xlator");
    return nullptr;
  }
  // The state is kept in the object only once it is fully set up.
  lua_State* L = luaL_newstate();
  if (L == nullptr) {
    raiseDebug(status, ZUERR_CONSTANT_SITE_IN(kComponent, zuapalerr_memoryFull), zuapalerr_memoryFull,
               "failed to create lua state");
    delete object;
    return nullptr;
  }
  // Closes the state and then deletes the object, whose state is still null, so destroyLuaXlator
  // is not involved.
  auto giveUp = [&]() noexcept {
    lua_close(L);
    delete object;
    return nullptr;
  };

  for (const Library& library : kLibraries) {
    const int result = lua_cpcall(L, openLibrary, const_cast<Library*>(&library));
    if (result != 0) {
      raiseLua(status, ZUERR_CONSTANT_SITE_IN(kComponent, zuapalerr_softwareFaultAPALInternalUseOnly),
               zuapalerr_softwareFaultAPALInternalUseOnly, result, errorMessage(L), "failed to load lua lib",
               "lib", library.name);
      return giveUp();
    }
  }

  PreloadArgs preload{&scripts, 0};
  const int preloaded = lua_cpcall(L, fillPreload, &preload);
  // Any compile failure fails creation; the Lua code is then reported as 1, and a message is
  // attached only when the protected call itself failed.
  if (preloaded != 0 || preload.failures != 0) {
    // The messages of the scripts that failed have gone to the standard error stream.
    raiseLua(status, ZUERR_CONSTANT_SITE_IN(kComponent, zuapalerr_softwareFaultAPALInternalUseOnly),
             zuapalerr_softwareFaultAPALInternalUseOnly, 1, preloaded != 0 ? errorMessage(L) : nullptr,
             "failed to add embedded modules to preload table");
    return giveUp();
  }

  SetupArgs setup{name, registrationInfo};
  // Setup runs last, when every library and preloaded script is available to require.
  const int setUp = lua_cpcall(L, runSetup, &setup);
  if (setUp != 0) {
    raiseLua(status, ZUERR_CONSTANT_SITE_IN(kComponent, zuapalerr_softwareFaultAPALInternalUseOnly),
             zuapalerr_softwareFaultAPALInternalUseOnly, setUp, errorMessage(L), "lua setupEnv failed",
             "name", name, "registrationInfo", registrationInfo);
    return giveUp();
  }
  // Clears whatever setup left on the stack, so later calls start from an empty stack.
  lua_settop(L, 0);
  object->state = L;
  // The same address as object, by the layout assertion; release it through its destroy entry.
  return &object->table;
}

}  // namespace zuxlatorlua
