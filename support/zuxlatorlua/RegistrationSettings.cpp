/*
 * Assembles a library's registration JSON by joining fixed text around the driver name, and
 * queries the multiarch library directory while discarding that query's status.
 */
#include "support/zuxlatorlua/RegistrationSettings.h"

#include <cstring>

#include "support/zusysq/zusysq.h"

namespace zuxlatorlua {

RegistrationSettings::RegistrationSettings(const char* driverName) noexcept {
  static const char kBefore[] =
      "{\"zuxlatorlua_xlator\":\"mxlator\",\"zuxlatorlua_settings\":{\"driverName\":\"";
  static const char kAfter[] =
      "\",\"zuSharedErrorsDir\":\"$_zuShared32Dir/errors\",\"MIErrorsDir\":\"$_zuShared32Dir/mierrors\"}}";
  const char* name = driverName != nullptr ? driverName : "";
  // Each step records any failure in status_, which text() checks, so that one test covers all
  // three steps.
  text_.assign(kBefore, &status_);
  text_.append(name, name + std::strlen(name), &status_);
  text_.append(kAfter, kAfter + sizeof kAfter - 1, &status_);
}

bool loadDirectoryTable() noexcept {
  zuhtl::String directory;
  zuerr::Status status;
  zusysq_multiarchLibDir(directory, &status);
  return true;
}

}  // namespace zuxlatorlua
