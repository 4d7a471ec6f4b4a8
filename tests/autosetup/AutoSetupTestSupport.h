// The engine side of the auto-setup tests: the engine stand-in bound by name, with the error
// information that the run records kept for the test.
#ifndef TESTS_AUTOSETUP_AUTOSETUPTESTSUPPORT_H
#define TESTS_AUTOSETUP_AUTOSETUPTESTSUPPORT_H

#include <dlfcn.h>

#include <vector>

#include "autosetup/Bindings.h"
#include "support/zuerr/Status.h"

namespace autosetuptest {

class RecordingIviLibrary : public ivi_wrapper::IVILibrary {
 public:
  RecordingIviLibrary() {
    void* library = dlopen(IVI_ENGINE_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    zuerr::Status status;
    ivi_wrapper::loadEntryPoints(library, entryPoints(), &status, "", "");
    loadStatus = status.code;
  }
  zuivi::ViStatus Ivi_SetErrorInfo(zuivi::ViSession vi, zuivi::ViBoolean overwrite, zuivi::ViStatus primary,
                                   zuivi::ViStatus secondary, zuivi::ViConstString elaboration) override {
    recorded.push_back(primary);
    return IVILibrary::Ivi_SetErrorInfo(vi, overwrite, primary, secondary, elaboration);
  }
  zuivi::ViStatus Ivi_ClearErrorInfo(zuivi::ViSession vi) override {
    ++cleared;
    return IVILibrary::Ivi_ClearErrorInfo(vi);
  }

  zuivi::ViStatus loadStatus = 0;
  std::vector<zuivi::ViStatus> recorded;
  int cleared = 0;
};

}  // namespace autosetuptest

#endif
