// The translators of the auxiliary library, in lookup order: the Lua translator that explains
// the library's own errors (they all name "mxlator_wavex"), then the default translator for
// statuses that name none.
#include "support/zuxlator/DefaultXlator.h"
#include "support/zuxlator/Registration.h"
#include "support/zuxlatorlua/LuaXlator.h"
#include "support/zuxlatorlua/RegistrationSettings.h"

namespace {

const bool directoriesLoaded = zuxlatorlua::loadDirectoryTable();

const zuxlatorlua::RegistrationSettings luaSettings("wavex");
zuxlator::LocalXlatorRegistration luaXlator("mxlator_wavex", luaSettings.text(), zuxlator::createLuaXlator);
zuxlator::LocalXlatorRegistration defaultXlator(zuxlator::kDefaultXlatorName, "{}",
                                                zuxlator::createDefaultXlator);

}  // namespace
