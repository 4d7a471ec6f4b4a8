#pragma once
// How the subsystem wrappers turn a failed platform status into an exception.

#include "support/zuapal/tStatus.h"
#include "support/zuerr/Status.h"

namespace wavexFPGA {

// Throws zuerr::Exception with the status's code, "file", "line" and "component".
[[noreturn]] void throwStatus(const nZUAPALS100::tStatus& status);

// For operations that throw: converts any error.
inline void throwIfFailed(const nZUAPALS100::tStatus& status) {
  if (status.isError()) throwStatus(status);
}

// For operations that may run from destructors: converts an error only while no other
// exception propagates.
inline void throwIfFailedUnlessUnwinding(const nZUAPALS100::tStatus& status) { status.throwIfError(); }

// Throws -52003 for an argument the wrapper refuses, raised at the caller's site.
[[noreturn]] void throwSoftwareFault(const zuerr::ErrorConstantSite& site);

}  // namespace wavexFPGA
