// The two libraries that auto setup opens by name at run time: the general digitizer driver
// "libwavex.so" and the IVI engine "libivi.so". Each binding holds one entry point per name of
// its list (autosetup/BindingNames.h), in list order, all null until resolved; the library
// handle is not kept, so the library stays loaded until the process ends.
#ifndef AUTOSETUP_BINDINGS_H
#define AUTOSETUP_BINDINGS_H

#include "autosetup/BindingNames.h"
#include "autosetup/WavexFunctions.h"
#include "support/iviengine/IviEngineFunctions.h"
#include "support/iviengine/IviEngineTypes.h"

namespace zuerr {
struct Status;
}

namespace wavex_wrapper {

using zuivi::ViAttr;
using zuivi::ViBoolean;
using zuivi::ViChar;
using zuivi::ViConstString;
using zuivi::ViInt32;
using zuivi::ViInt64;
using zuivi::ViReal64;
using zuivi::ViSession;
using zuivi::ViStatus;
using zuivi::ViUInt32;

#define WAVEX_WRAPPER_COUNT_ONE(name) +1
constexpr int kEntryPointCount = 0 WAVEX_WRAPPER_NAMES(WAVEX_WRAPPER_COUNT_ONE);
#undef WAVEX_WRAPPER_COUNT_ONE

// has<Name> tells whether the name was resolved; <Name> forwards to the entry point unchanged.
// A forwarding call through a missing entry point must not be made: the driver object refuses a
// binding that is not complete.
class WavexLibraryInterface {
 public:
  virtual ~WavexLibraryInterface() = default;
#define WAVEX_WRAPPER_HAS(name) virtual bool has_##name() const noexcept = 0;
  WAVEX_WRAPPER_NAMES(WAVEX_WRAPPER_HAS)
#undef WAVEX_WRAPPER_HAS
#define WAVEX_WRAPPER_CALL(name, parameters, arguments) virtual ViStatus name parameters = 0;
  WAVEX_WRAPPER_FUNCTIONS(WAVEX_WRAPPER_CALL)
#undef WAVEX_WRAPPER_CALL
};

class WavexLibrary : public WavexLibraryInterface {
 public:
#define WAVEX_WRAPPER_HAS(name) bool has_##name() const noexcept override;
  WAVEX_WRAPPER_NAMES(WAVEX_WRAPPER_HAS)
#undef WAVEX_WRAPPER_HAS
#define WAVEX_WRAPPER_CALL(name, parameters, arguments) ViStatus name parameters override;
  WAVEX_WRAPPER_FUNCTIONS(WAVEX_WRAPPER_CALL)
#undef WAVEX_WRAPPER_CALL

  void** entryPoints() noexcept { return entryPoints_; }
  // True when every name of the list was resolved.
  bool complete() const noexcept;

 private:
  void* entryPoints_[kEntryPointCount] = {};
};

// Resolves every name of the list, prefix + name + suffix, into pointers (kEntryPointCount of
// them). Nothing is resolved when the status already holds an error; a missing name leaves its
// pointer null, merges -52005 with the loader's elaboration into the status (the first missing
// name wins) and does not stop the others.
void loadEntryPoints(void* library, void** pointers, zuerr::Status* status, const char* prefix,
                     const char* suffix) noexcept;

}  // namespace wavex_wrapper

namespace ivi_wrapper {

// The engine table names its types unqualified; they are the engine's, inside this namespace only.
using namespace zuivi;  // NOLINT(google-build-using-namespace)

#define IVI_WRAPPER_COUNT_ONE(name) +1
constexpr int kEntryPointCount = 0 IVI_WRAPPER_NAMES(IVI_WRAPPER_COUNT_ONE);
#undef IVI_WRAPPER_COUNT_ONE

class IVILibraryInterface {
 public:
  virtual ~IVILibraryInterface() = default;
#define IVI_WRAPPER_HAS(name) virtual bool has_##name() const noexcept = 0;
  IVI_WRAPPER_NAMES(IVI_WRAPPER_HAS)
#undef IVI_WRAPPER_HAS
#define IVI_WRAPPER_CALL(ReturnType, name, parameters, arguments) virtual ReturnType name parameters = 0;
  ZUIVI_ENGINE_FUNCTIONS(IVI_WRAPPER_CALL)
#undef IVI_WRAPPER_CALL
};

class IVILibrary : public IVILibraryInterface {
 public:
#define IVI_WRAPPER_HAS(name) bool has_##name() const noexcept override;
  IVI_WRAPPER_NAMES(IVI_WRAPPER_HAS)
#undef IVI_WRAPPER_HAS
#define IVI_WRAPPER_CALL(ReturnType, name, parameters, arguments) ReturnType name parameters override;
  ZUIVI_ENGINE_FUNCTIONS(IVI_WRAPPER_CALL)
#undef IVI_WRAPPER_CALL

  void** entryPoints() noexcept { return entryPoints_; }
  bool complete() const noexcept;

 private:
  void* entryPoints_[kEntryPointCount] = {};
};

void loadEntryPoints(void* library, void** pointers, zuerr::Status* status, const char* prefix,
                     const char* suffix) noexcept;

}  // namespace ivi_wrapper

#endif
