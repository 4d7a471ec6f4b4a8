// The translators of the device API library. Its errors name "mxlator_zu4410API"; no code of
// the library looks translators up itself, but a translator manager creates them through
// zuxlator_exported_create when another library has to explain such an error.
#include "source/zu4410API/XlatorRegistration.h"

#include "support/zuapal/zuapalerr.h"
#include "support/zuxlator/DefaultXlator.h"
#include "support/zuxlator/Registration.h"
#include "support/zuxlatorlua/LuaXlator.h"
#include "support/zuxlatorlua/RegistrationSettings.h"

namespace {

const bool directoriesLoaded = zuxlatorlua::loadDirectoryTable();

zuxlator::ExportedXlatorRegistration exportedLuaXlator("mxlator_zu4410API",
                                                       zuxlator::createDeviceApiLuaXlator);
const zuxlatorlua::RegistrationSettings luaSettings("wavex");
zuxlator::LocalXlatorRegistration luaXlator("mxlator_zu4410API", luaSettings.text(),
                                            zuxlator::createDeviceApiLuaXlator);
zuxlator::LocalXlatorRegistration defaultXlator(zuxlator::kDefaultXlatorName, "{}",
                                                zuxlator::createDefaultXlator);

}  // namespace

zuxlator_xlator* zuxlator_exported_create(const char* name, const char* registrationInfo,
                                          zuerr::Status* status) {
  return zuxlator::createExportedXlator(name, registrationInfo, status,
                                        ZUERR_CONSTANT_SITE_IN("zu4410api", zuapalerr_invalidParameter));
}
