#include "zuslid/autoClose/AutoCloseManager.h"

#include <memory>
#include <new>

#include "support/zuapal/zuapalerr.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/utilities/Text.h"

namespace zuslid {

template <class SessionT, class ResultT>
AutoCloseManager<SessionT, ResultT>::AutoCloseManager(
    const char* baseName, LockableInterface& lock,
    CrossProcessAutoCloseSharedObjectsFactoryInterface<SessionT>& objectsFactory,
    CrossProcessAutoCloseThreadFactoryInterface<SessionT, ResultT>& threadFactory,
    CrossProcessAutoCloseThreadSignallerFactoryInterface<SessionT, ResultT>& signallerFactory,
    zuerr::Status& status) noexcept
    : lock_(&lock),
      objectsFactory_(&objectsFactory),
      threadFactory_(&threadFactory),
      signallerFactory_(&signallerFactory) {
  appendText(baseName_, baseName, status);
}

template <class SessionT, class ResultT>
AutoCloseManager<SessionT, ResultT>::~AutoCloseManager() {
  zuerr::Status status;
  ScopedLock guard(*lock_, status);
  while (!watchers_.empty()) {
    auto entry = watchers_.begin();
    zuerr::Status removal;
    if (removeWatcher(entry, true, removal)) {
      status.mergeFrom(removal);
      continue;
    }
    status.mergeFrom(removal);
    // A watcher that cannot be told to end may still run: its objects are left to it rather
    // than freed under it, and the entry is dropped so that the next one is served.
    if (entry->second.controller && entry->second.controller->isRunning())
      (void)new (std::nothrow) WatcherEntry(std::move(entry->second));
    watchers_.erase(entry);
  }
}

template <class SessionT, class ResultT>
bool AutoCloseManager<SessionT, ResultT>::hasCloseFunction(zuerr::Status& status) noexcept {
  if (closeFunction_ != nullptr) return true;
  raiseWithElaboration(&status, zuapalerr_softwareFaultAPALInternalUseOnly,
                       ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly),
                       kUsageCloseFunctionMissing);
  return false;
}

template <class SessionT, class ResultT>
void AutoCloseManager<SessionT, ResultT>::setCloseFunction(CloseFunction<SessionT, ResultT> closeFunction,
                                                           zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  closeFunction_ = closeFunction;
  threadFactory_->setCloseFunction(closeFunction, status);
}

template <class SessionT, class ResultT>
void AutoCloseManager<SessionT, ResultT>::startWatcher(const SessionKey& key,
                                                       zuerr::Status& status) noexcept {
  if (status.code < 0 || !hasCloseFunction(status)) return;
  ScopedLock guard(*lock_, status);
  if (status.code < 0) return;
  // An entry left by an earlier session of this handle, closed at another process's request:
  // its watcher has answered and ended. It shares the new session's objects, so it goes first.
  auto earlier = watchers_.find(key);
  if (earlier != watchers_.end() && !removeWatcher(earlier, true, status)) return;

  zuhtl::SharedPtr<CrossProcessAutoCloseThreadInterface<SessionT, ResultT>> watcher(
      threadFactory_->create(key, status), &status);
  if (status.code < 0 || !watcher) return;
  zuhtl::SharedPtr<wavex4410::nZUAPAL000::tThreadController> controller(
      new (std::nothrow) wavex4410::nZUAPAL000::tThreadController, &status);
  if (!controller) {
    raiseMemoryFull(&status, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull));
    return;
  }
  if (status.code < 0) return;
  typename WatcherMap::iterator entry;
  try {
    entry = watchers_.emplace(key, WatcherEntry{watcher, controller}).first;
  } catch (const std::bad_alloc&) {
    raiseMemoryFull(&status, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull));
    return;
  }
  nZUAPALS100::tStatus platform;
  entry->second.controller->start(entry->second.watcher.get(), &platform);
  platform.mergeInto(status);
}

template <class SessionT, class ResultT>
void AutoCloseManager<SessionT, ResultT>::stopWatcher(const SessionKey& key, zuerr::Status& status) noexcept {
  if (status.code < 0 || !hasCloseFunction(status)) return;
  ScopedLock guard(*lock_, status);
  if (status.code < 0) return;
  auto entry = watchers_.find(key);
  if (entry != watchers_.end()) removeWatcher(entry, false, status);
}

template <class SessionT, class ResultT>
bool AutoCloseManager<SessionT, ResultT>::removeWatcher(typename WatcherMap::iterator entry, bool force,
                                                        zuerr::Status& status) noexcept {
  if (status.code < 0) return false;
  std::unique_ptr<CrossProcessAutoCloseThreadSignallerInterface<SessionT, ResultT>> signaller(
      signallerFactory_->create(entry->first, status));
  if (!signaller || status.code < 0) return false;
  const bool released = signaller->releaseWatcher(status);
  if (!(released || force) || status.code < 0) return false;
  entry->second.controller->join();
  watchers_.erase(entry);
  return true;
}

template <class SessionT, class ResultT>
void AutoCloseManager<SessionT, ResultT>::closeSession(const SessionKey& key, std::uint32_t mode,
                                                       zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  if (mode != 2) {
    if (hasCloseFunction(status)) callCloseFunction(key);
    return;
  }
  lock_->lock(status);
  if (status.code < 0) return;
  std::unique_ptr<CrossProcessAutoCloseThreadSignallerInterface<SessionT, ResultT>> signaller(
      signallerFactory_->create(key, status));
  if (!signaller || status.code < 0) {
    lock_->unlock();
    return;
  }
  const bool watchedHere = watchers_.count(key) != 0;
  // The watcher's close takes this lock (through the removal of the session's record).
  lock_->unlock();
  signaller->requestClose(status);
  zuerr::Status relock;
  lock_->lock(relock);
  status.mergeFrom(relock);
  if (relock.code < 0) return;
  if (watchedHere && status.code >= 0) {
    auto entry = watchers_.find(key);
    if (entry != watchers_.end()) {
      entry->second.controller->join();
      watchers_.erase(entry);
    }
  }
  signaller.reset();
  lock_->unlock();
}

template <class SessionT, class ResultT>
ResultT AutoCloseManager<SessionT, ResultT>::callCloseFunction(const SessionKey& key) noexcept {
  const CloseFunction<SessionT, ResultT> closeFunction = closeFunction_.load();
  if (closeFunction == nullptr) return static_cast<ResultT>(zuapalerr_softwareFaultAPALInternalUseOnly);
  return closeFunction(static_cast<SessionT>(key.session));
}

template class AutoCloseManager<unsigned int, int>;

}  // namespace zuslid
