// What the driver object keeps for auto setup: the bindings of the general digitizer driver and
// of the IVI engine, opened by name on the first request, and the auto-setup object. All three
// are owned here and deleted with the driver object, the auto-setup object first.
#ifndef AUTOSETUP_AUTOSETUPENTRY_H
#define AUTOSETUP_AUTOSETUPENTRY_H

#include <cstdint>

#include "support/iviengine/IviEngineTypes.h"

namespace wavex_wrapper {
class WavexLibrary;
}
namespace ivi_wrapper {
class IVILibrary;
}

namespace wavexautosetup {

class AutoSetup;

class AutoSetupEntry {
 public:
  AutoSetupEntry() noexcept = default;
  ~AutoSetupEntry();
  AutoSetupEntry(const AutoSetupEntry&) = delete;
  AutoSetupEntry& operator=(const AutoSetupEntry&) = delete;

  // Opens "libwavex.so" and "libivi.so" and makes the auto-setup object, whichever is still
  // missing. A library that does not open, or lacks a name of its list, gives -52005 and keeps no
  // binding, so the next request tries again; memory gives 0xBFFF003C. Failures are recorded as
  // the session's error information. Runs under the caller's IVI session lock.
  zuivi::ViStatus getAutoSetup(zuivi::ViSession vi, std::int32_t channelCount);
  // Runs auto setup on the session: 0, the first warning, or the error that ended the request,
  // recorded as the session's error information.
  zuivi::ViStatus autoSetup(zuivi::ViSession vi, std::int32_t channelCount);

  bool hasGeneralDriverBinding() const noexcept { return wavexLibrary_ != nullptr; }
  bool hasEngineBinding() const noexcept { return iviLibrary_ != nullptr; }

 private:
  wavex_wrapper::WavexLibrary* wavexLibrary_ = nullptr;
  ivi_wrapper::IVILibrary* iviLibrary_ = nullptr;
  AutoSetup* autoSetup_ = nullptr;
};

}  // namespace wavexautosetup

#endif
