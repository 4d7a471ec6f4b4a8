#include "zuslid/sessionInformationManager/SessionInformationGlobals.h"

#include <new>

#include "support/zuapal/tStatus.h"
#include "support/zuapal/zuapalerr.h"
#include "support/zusysq/zusysq.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/sharedMemory/GrowableSharedMemory.h"
#include "zuslid/utilities/Text.h"

namespace zuslid {

namespace {

constexpr std::uint64_t kStateWordSize = 4;

void raiseShutDown(zuerr::Status& status) noexcept {
  raiseWithElaboration(&status, zuapalerr_softwareFaultAPALInternalUseOnly,
                       ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly), kUsageShutDown);
}

}  // namespace

SessionInformationGlobals::SessionInformationGlobals(std::atomic<bool>* gone) noexcept
    : gone_(gone),
      objectsFactory_(kSessionInformationName, kStateWordSize, status_),
      threadFactory_(kSessionInformationName, objectsFactory_, status_),
      signallerFactory_(objectsFactory_) {
  mutexInitialised_ = initRecursiveMutex(mutex_);
  // The directory table must outlive this holder: at exit the holder still opens the
  // auto-close objects of its watchers below the state directory.
  zuerr::Status directoryStatus;
  zuhtl::String directory;
  zusysq_sharedStateDir(directory, &directoryStatus);
  if (!mutexInitialised_) {
    nZUAPALS100::tStatus platform;
    wavex4410::nZUAPAL000::raiseStatus(&platform, zuapalerr_softwareFaultAPALInternalUseOnly);
    platform.mergeInto(status_);
  }
}

SessionInformationGlobals::~SessionInformationGlobals() {
  // The watchers go first, while the manager is still handed out: a close request that arrives
  // now is served (or answered without a close) by a watcher whose close function may still
  // ask for the manager. Nothing is held meanwhile that such a close function takes.
  if (autoClose_ != nullptr) autoClose_->shutdown();
  if (mutexInitialised_) pthread_mutex_lock(&mutex_);
  closed_ = true;
  if (mutexInitialised_) pthread_mutex_unlock(&mutex_);
  delete manager_;
  manager_ = nullptr;
  delete autoClose_;
  autoClose_ = nullptr;
  delete autoCloseLock_;
  autoCloseLock_ = nullptr;
  delete table_;
  table_ = nullptr;
  if (mutexInitialised_) pthread_mutex_destroy(&mutex_);
  if (gone_ != nullptr) gone_->store(true);
}

SessionInformationManager<unsigned int, int>* SessionInformationGlobals::getManager(
    zuerr::Status& status) noexcept {
  status.mergeFrom(status_);
  if (status.code < 0 || !mutexInitialised_) return nullptr;
  pthread_mutex_lock(&mutex_);
  if (closed_) {
    pthread_mutex_unlock(&mutex_);
    raiseShutDown(status);
    return nullptr;
  }
  if (manager_ == nullptr) {
    if (table_ == nullptr) {
      auto* memory = new (std::nothrow) GrowableSharedMemory(kSessionInformationName, status);
      if (memory == nullptr) raiseMemoryFull(&status, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull));
      if (memory != nullptr) {
        table_ = new (std::nothrow) SessionInformationTable<unsigned int>(memory);
        if (table_ == nullptr) {
          delete memory;
          raiseMemoryFull(&status, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull));
        }
      }
      if (status.code >= 0) {
        ScopedLock guard(*table_, status);
        table_->initialise(status);
      }
    }
    if (status.code >= 0) {
      zuhtl::String lockName;
      appendText(lockName, kSessionInformationName, status);
      appendText(lockName, "AutoCloseManagerMutex", status);
      if (status.code >= 0) autoCloseLock_ = new (std::nothrow) MutexCrossProcess(lockName.c_str(), status);
      if (status.code >= 0 && autoCloseLock_ == nullptr)
        raiseMemoryFull(&status, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull));
    }
    if (status.code >= 0) {
      autoClose_ = new (std::nothrow)
          AutoCloseManager<unsigned int, int>(kSessionInformationName, *autoCloseLock_, objectsFactory_,
                                              threadFactory_, signallerFactory_, status);
      if (autoClose_ == nullptr) raiseMemoryFull(&status, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull));
    }
    if (status.code >= 0) {
      manager_ =
          new (std::nothrow) SessionInformationManager<unsigned int, int>(*autoClose_, checker_, *table_);
      if (manager_ == nullptr) raiseMemoryFull(&status, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull));
    }
    if (manager_ != nullptr) manager_->purge(status);
    status_.mergeFrom(status);
  }
  SessionInformationManager<unsigned int, int>* manager = status_.code < 0 ? nullptr : manager_;
  pthread_mutex_unlock(&mutex_);
  return manager;
}

SessionInformationManager<unsigned int, int>* getSessionInformationManager(zuerr::Status& status) noexcept {
  // Set once the process's holder has been destroyed at unload: a caller that comes later (a
  // close function on a thread the application left running) is refused instead of touching it.
  static std::atomic<bool> gone{false};
  if (status.code < 0) return nullptr;
  if (gone.load()) {
    raiseShutDown(status);
    return nullptr;
  }
  static SessionInformationGlobals globals(&gone);
  return globals.getManager(status);
}

}  // namespace zuslid
