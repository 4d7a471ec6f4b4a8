#include "zusdo/tando/TandoAdapters.h"

namespace zusdo {

const ClientLockController& clientLockController() noexcept {
  static const ClientLockController kNotAvailable;
  return kNotAvailable;
}

}  // namespace zusdo
