/*
 * Binds the IVI engine's lock and unlock functions once per process into a global binding and
 * exposes them as static callbacks. ensureBound lets one thread at a time bind, through busy, and
 * publishes the result through done. The callbacks load the function pointers atomically and
 * report a load error when a pointer is null. An atexit handler, registered by the binding's
 * constructor, clears the pointers and closes the library at process exit.
 */
#include "zusdo/tando/clientLockController.h"

#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "atat/attributes/Elaboration.h"
#include "support/zudynlib/zudynlib.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Status.h"
#include "support/zuxlator/json1.h"

namespace zusdo {

namespace {

constexpr std::int32_t kErrorDllFailedToLoad = static_cast<std::int32_t>(0xBFFA9170u);
constexpr const char* kIviEngineLibrary = "libivi.so";

using IviLockFunction = std::int32_t (*)(std::uint32_t session, std::uint16_t* callerHasLock);

// The process's binding of the IVI engine. The functions are written before done is set
// and never change while it is set; busy lets one thread at a time load the library.
struct IviBinding {
  std::atomic<std::int32_t> done{0};
  std::atomic<std::int32_t> busy{0};
  void* library = nullptr;
  std::atomic<IviLockFunction> lock{nullptr};
  std::atomic<IviLockFunction> unlock{nullptr};

  IviBinding() { std::atexit(&IviBinding::atExit); }

  static void atExit();
};

IviBinding binding;

void IviBinding::atExit() {
  std::int32_t expected = 1;
  // Only a completed binding is torn down. Resetting done to 0 means a later ensureBound would
  // bind again rather than use the closed library.
  if (!binding.done.compare_exchange_strong(expected, 0)) return;
  binding.lock = nullptr;
  binding.unlock = nullptr;
  zudynlib_close(binding.library);
  binding.library = nullptr;
}

void sleepRetryInterval() noexcept {
  // Keeps sleeping through signals: nanosleep stores the unslept rest in remaining, and the loop
  // resumes with it on EINTR. Any other failure ends the wait early.
  timespec remaining{0, 1000000};  // 1 ms
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

// Loads the engine and resolves both functions; true when both are bound.
bool bindEngine() noexcept {
  zuerr::Status status;
  // The load and both symbol lookups report into one status, and only its code is checked
  // afterwards, so a single test covers all three steps.
  void* library = zudynlib_load(kIviEngineLibrary, RTLD_NOW | RTLD_GLOBAL, &status);
  binding.library = library;
  if (library != nullptr) {
    binding.lock = reinterpret_cast<IviLockFunction>(zudynlib_symbol(library, "Ivi_LockSession", &status));
    binding.unlock =
        reinterpret_cast<IviLockFunction>(zudynlib_symbol(library, "Ivi_UnlockSession", &status));
  }
  if (status.code == 0) return true;
  // A partial binding is no binding: the next session tries again from the start.
  binding.lock = nullptr;
  binding.unlock = nullptr;
  binding.library = nullptr;
  zudynlib_close(library);
  return false;
}

// The engine's lock functions, binding them first when no thread has yet.
bool ensureBound() noexcept {
  // Fast path without taking busy: once done is 1, both function pointers are already stored.
  if (binding.done.load() != 0) return true;
  std::int32_t expected = 0;
  // compare_exchange_strong writes the current value into expected when it fails, so expected is
  // reset to 0 before each retry after a 1 ms sleep.
  while (!binding.busy.compare_exchange_strong(expected, 1)) {
    expected = 0;
    sleepRetryInterval();
  }
  // done is checked again while busy is held, so a thread that waited while another bound the
  // engine does not load it a second time.
  if (binding.done.load() == 0 && bindEngine()) binding.done.store(1);
  const bool bound = binding.done.load() != 0;
  binding.busy.exchange(0);
  return bound;
}

void reportNotBound(zuerr::Status* status) {
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                             "zumxl::kErrorDllFailedToLoad"};
  if (status->setCodeWithConstant(kErrorDllFailedToLoad, site)) {
    zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(atat::kTranslatorName, status);
    zuerr::addElaborationStringItem(cursor, "kUsageTypeLibraryName", kIviEngineLibrary);
  }
}

}  // namespace

void clientLockController::initialize() noexcept {
  valid = ensureBound();
  pair = valid ? ajelch::SessionLockPair{&clientLockController::lockSession,
                                         &clientLockController::unlockSession}
               : ajelch::SessionLockPair{};
}

void clientLockController::lockSession(std::uint64_t iviSession, bool* locked, zuerr::Status* status) {
  if (locked != nullptr) *locked = false;
  // Handle 0, a null status or an earlier error leaves the session unlocked and the status as it
  // was.
  if (iviSession == 0 || status == nullptr || status->code < 0) return;
  const IviLockFunction lock = binding.lock.load();
  if (lock == nullptr) {
    reportNotBound(status);
    return;
  }
  // Only the low 32 bits of the handle reach the engine, and no callerHasLock output is requested.
  // The engine's return code becomes the status code.
  const std::int32_t result = lock(static_cast<std::uint32_t>(iviSession), nullptr);
  status->setCodeWithLocation(result, ZUERR_SOURCE_SITE());
  if (locked != nullptr) *locked = result >= 0;
}

void clientLockController::unlockSession(std::uint64_t iviSession, zuerr::Status* status) {
  // The same guards as lockSession, so an unlock for handle 0 or after an error does nothing.
  if (iviSession == 0 || status == nullptr || status->code < 0) return;
  const IviLockFunction unlock = binding.unlock.load();
  if (unlock == nullptr) {
    reportNotBound(status);
    return;
  }
  const std::int32_t result = unlock(static_cast<std::uint32_t>(iviSession), nullptr);
  status->setCodeWithLocation(result, ZUERR_SOURCE_SITE());
}

}  // namespace zusdo
