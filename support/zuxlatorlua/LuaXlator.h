// The Lua translator: a translator object whose answers come from Lua scripts.
//
// Each object owns one Lua 5.1 state with the standard libraries, "lfs", "stdint", "cjson" and
// "zuxlatorluautils" opened, the library's embedded scripts in package.preload, and the setup
// script run with the translator's name and registration JSON. The state is used only by the
// translator session that created the object, on one thread at a time. All raises name the
// component "wavex4410".
#ifndef ZUXLATORLUA_LUAXLATOR_H
#define ZUXLATORLUA_LUAXLATOR_H

#include "support/zuerr/Status.h"
#include "support/zuxlator/xlator.h"
#include "support/zuxlatorlua/EmbeddedScripts.h"

namespace zuxlatorlua {

// A new Lua translator that preloads the given scripts, or null when the status holds an error
// (nothing is left behind). Failures: -52000 when the state cannot be created; -52003 when a
// library fails to open ("failed to load lua lib"), a script fails to compile ("failed to add
// embedded modules to preload table"; one "ERROR: Failed to load" line per script goes to the
// standard error stream) or the setup script fails ("lua setupEnv failed").
zuxlator_xlator* createXlator(const char* name, const char* registrationInfo, zuerr::Status* status,
                              const ScriptSet& scripts) noexcept;

}  // namespace zuxlatorlua

namespace zuxlator {

// Factories of the registrations "mxlator_wavex" (driver library) and "mxlator_zu4410API"
// (device API library): createXlator with the library's script set.
zuxlator_xlator* createLuaXlator(const char* name, const char* registrationInfo,
                                 zuerr::Status* status) noexcept;
zuxlator_xlator* createDeviceApiLuaXlator(const char* name, const char* registrationInfo,
                                          zuerr::Status* status) noexcept;

}  // namespace zuxlator

#endif
