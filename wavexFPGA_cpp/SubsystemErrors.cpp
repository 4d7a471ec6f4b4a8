/*
 * Builds a zuerr::Exception, from a platform status or from the software-fault code at the
 * caller's site, and throws it.
 */
#include "wavexFPGA_cpp/SubsystemErrors.h"

#include "support/zuerr/Exception.h"

namespace wavexFPGA {

void throwStatus(const nZUAPALS100::tStatus& status) {
  zuerr::Exception error;
  status.mergeInto(error.status);
  throw error;
}

void throwSoftwareFault(const zuerr::ErrorConstantSite& site) {
  zuerr::Exception error;
  error.status.setCodeWithConstant(nZUAPALS100_tStatus_kSoftwareFault, site);
  throw error;
}

}  // namespace wavexFPGA
