/*
 * Destroys a session together with the wrapper it owns, and raises the invalid-handle error with
 * its translator.
 */
#include "miivi/AuxErrors.h"
#include "miivi/IviWrapper.h"
#include "miivi/Raise.h"
#include "miivi/SessionRegistry.h"

namespace miivi {

Session::~Session() { delete wrapper_; }

void throwInvalidSessionHandle() {
  Raise(ivierrors::ERR_INVALID_SESSION_HANDLE, ZUERR_CONSTANT_SITE(ivierrors::ERR_INVALID_SESSION_HANDLE)).raise();
}

}  // namespace miivi
