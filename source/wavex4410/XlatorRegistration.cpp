// The translators of the driver library, in lookup order: the Lua translator that explains the
// library's own errors, then the default translator for statuses that name none.
#include "support/zusysq/zusysq.h"
#include "support/zuxlator/DefaultXlator.h"
#include "support/zuxlator/Registration.h"
#include "support/zuxlatorlua/LuaXlator.h"
#include "support/zuxlatorlua/RegistrationSettings.h"

namespace {

// The directory table behind the translator's directory variables is built once, at load; the
// status of that first query is not kept (every later query reports its own).
const bool directoriesLoaded = [] {
  zuhtl::String directory;
  zuerr::Status status;
  zusysq_multiarchLibDir(directory, &status);
  return true;
}();

const zuxlatorlua::RegistrationSettings luaSettings("wavex");
zuxlator::LocalXlatorRegistration luaXlator("mxlator_wavex", luaSettings.text(), zuxlator::createLuaXlator);
zuxlator::LocalXlatorRegistration defaultXlator(zuxlator::kDefaultXlatorName, "{}",
                                                zuxlator::createDefaultXlator);

}  // namespace
