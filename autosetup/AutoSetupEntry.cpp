#include "autosetup/AutoSetupEntry.h"

#include <dlfcn.h>

#include <cstddef>
#include <new>
#include <string>

#include "autosetup/AutoSetup.h"
#include "autosetup/Bindings.h"
#include "support/iviengine/IviEngine.h"
#include "support/jsonz/jsonz.h"
#include "support/zudynlib/zudynlib.h"
#include "support/zuerr/Status.h"
#include "wavexSDI/utilities/DriverErrors.h"

namespace wavexautosetup {
namespace {

using wavexsdi::kErrorOutOfMemory;

// The loader's own message from the elaboration of a failed load or look-up: it names the path,
// or the first symbol that is missing.
std::string loaderMessage(const zuerr::Status& status) {
  std::size_t length = 0;
  const char* text =
      jsonz_getString(jsonz_findMember(jsonz_findMember(status.jsonText(), "internal_error"), "string"), "", &length);
  return std::string(text, length);
}

zuivi::ViStatus recordFailure(zuivi::ViSession vi, zuivi::ViStatus code, const std::string& elaboration) {
  zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, code, 0, elaboration.empty() ? nullptr : elaboration.c_str());
  return code;
}

// Opens the library by name and resolves the binding's list into a new binding. Only a binding
// with every name resolved is handed out: the run calls its entry points without asking.
template <class Binding, class Load>
zuivi::ViStatus bind(const char* library, Load loadEntryPoints, Binding** binding, std::string* elaboration) {
  zuerr::Status status;
  void* handle = zudynlib_load(library, RTLD_NOW | RTLD_GLOBAL, &status);
  if (handle == nullptr) {
    *elaboration = loaderMessage(status);
    return status.code;
  }
  Binding* made = new (std::nothrow) Binding();
  if (made == nullptr) return kErrorOutOfMemory;
  loadEntryPoints(handle, made->entryPoints(), &status, "", "");
  if (status.code < 0 || !made->complete()) {
    *elaboration = loaderMessage(status);
    delete made;
    return status.code < 0 ? status.code : -52005;
  }
  *binding = made;
  return 0;
}

}  // namespace

AutoSetupEntry::~AutoSetupEntry() {
  delete autoSetup_;
  delete iviLibrary_;
  delete wavexLibrary_;
}

zuivi::ViStatus AutoSetupEntry::getAutoSetup(zuivi::ViSession vi, std::int32_t channelCount) {
  std::string elaboration;
  zuivi::ViStatus status = 0;
  if (wavexLibrary_ == nullptr)
    status = bind("libwavex.so", wavex_wrapper::loadEntryPoints, &wavexLibrary_, &elaboration);
  if (status == 0 && iviLibrary_ == nullptr)
    status = bind("libivi.so", ivi_wrapper::loadEntryPoints, &iviLibrary_, &elaboration);
  if (status == 0 && autoSetup_ == nullptr) {
    autoSetup_ = new (std::nothrow) AutoSetup(vi, channelCount, wavexLibrary_, iviLibrary_);
    if (autoSetup_ == nullptr) status = kErrorOutOfMemory;
  }
  if (status < 0) return recordFailure(vi, status, elaboration);
  return status;
}

zuivi::ViStatus AutoSetupEntry::autoSetup(zuivi::ViSession vi, std::int32_t channelCount) {
  const zuivi::ViStatus prepared = getAutoSetup(vi, channelCount);
  if (prepared < 0) return prepared;
  if (prepared > 0) recordFailure(vi, prepared, std::string());
  const zuivi::ViStatus run = autoSetup_->autoSetup();
  if (run < 0) return recordFailure(vi, run, std::string());
  if (prepared > 0) return prepared;
  if (run > 0) recordFailure(vi, run, std::string());
  return run;
}

}  // namespace wavexautosetup
