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

}  // namespace

SessionInformationGlobals::SessionInformationGlobals() noexcept
    : objectsFactory_(kSessionInformationName, kStateWordSize, status_),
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
  delete manager_;
  delete autoClose_;
  delete autoCloseLock_;
  delete table_;
  // Last: until the auto-close manager has joined its watchers, a watcher's close function may
  // still ask for the manager and take this mutex.
  if (mutexInitialised_) pthread_mutex_destroy(&mutex_);
}

SessionInformationManager<unsigned int, int>* SessionInformationGlobals::getManager(
    zuerr::Status& status) noexcept {
  status.mergeFrom(status_);
  if (status.code < 0 || !mutexInitialised_) return nullptr;
  pthread_mutex_lock(&mutex_);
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
  static SessionInformationGlobals globals;
  return globals.getManager(status);
}

}  // namespace zuslid
