/*
 * Refuses probe compensation for the variant that has none.
 */
#include "zusdo/session/ProbeCompensationAttribute.h"

#include "zusdo/session/SessionErrors.h"

namespace zusdo {

// Every call raises kErrorNotSupported; the error site is built once.
void ProbeCompensationUnsupported::enable() {
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                             "(((-2147483647L-1) + 0x3FFA0000L) + 0x11)"};
  raiseAt(kErrorNotSupported, site);
}

}  // namespace zusdo
