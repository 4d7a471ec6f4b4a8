// The IVI session lock, handed to the synchronisation service as a pair of callbacks so that
// it can serialise its calls into a session with the driver's own entry points. The IVI
// engine's lock functions are bound once per process, from "libivi.so" loaded by name.
#ifndef ZUSDO_TANDO_CLIENTLOCKCONTROLLER_H
#define ZUSDO_TANDO_CLIENTLOCKCONTROLLER_H

#include <cstdint>

#include "ajelch/zuAJELFunction.h"

namespace zusdo {

class clientLockController {
 public:
  // Binds the IVI engine when no earlier call of the process did (a failed binding is tried
  // again by the next call). Valid, with both callbacks, exactly when both functions are bound.
  void initialize() noexcept;

  bool isValid() const noexcept { return valid; }
  // The lock pair for the service; both callbacks null while invalid.
  const ajelch::SessionLockPair& callbacks() const noexcept { return pair; }

  // Locks the IVI session. locked tells whether a lock was taken: only when Ivi_LockSession
  // returned a non-negative code; never for handle 0 or an error already in the status.
  // An engine that is not bound reports 0xBFFA9170 with the library's name.
  static void lockSession(std::uint64_t iviSession, bool* locked, zuerr::Status* status);
  // Unlocks the IVI session; nothing for handle 0 or an error already in the status.
  static void unlockSession(std::uint64_t iviSession, zuerr::Status* status);

 private:
  bool valid = false;
  ajelch::SessionLockPair pair{};
};

}  // namespace zusdo

#endif
