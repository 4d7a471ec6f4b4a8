// The registration JSON of a library's Lua translator, assembled when the library is loaded.
#ifndef ZUXLATORLUA_REGISTRATIONSETTINGS_H
#define ZUXLATORLUA_REGISTRATIONSETTINGS_H

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"

namespace zuxlatorlua {

// {"zuxlatorlua_xlator":"mxlator","zuxlatorlua_settings":{"driverName":<driver name>,
// "zuSharedErrorsDir":"$_zuShared32Dir/errors","MIErrorsDir":"$_zuShared32Dir/mierrors"}}:
// the translator script "mxlator", the prefix of the attribute-name tables and the
// directories of the error descriptions. Meant for a static object of the registering library;
// the text stays valid as long as the object.
class RegistrationSettings {
 public:
  explicit RegistrationSettings(const char* driverName) noexcept;
  RegistrationSettings(const RegistrationSettings&) = delete;
  RegistrationSettings& operator=(const RegistrationSettings&) = delete;

  // The JSON text; "" when memory was short at load. The registration is made either way, and
  // a translator created from "" fails with the setup script's error.
  const char* text() const noexcept { return status_.code < 0 ? "" : text_.c_str(); }

 private:
  zuerr::Status status_;
  zuhtl::String text_;
};

// Builds the directory table behind the translator's directory variables. Meant for a static
// object of the registering library, so that the table is built at load; the status of that
// first query is not kept (every later query reports its own). Always true.
bool loadDirectoryTable() noexcept;

}  // namespace zuxlatorlua

#endif
