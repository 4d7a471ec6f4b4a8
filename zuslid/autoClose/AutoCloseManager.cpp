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
  shutdown();
}

template <class SessionT, class ResultT>
void AutoCloseManager<SessionT, ResultT>::shutdown() noexcept {
  WatcherList all;
  {
    zuerr::Status status;
    ScopedLock guard(*lock_, status);
    shutDown_ = true;
    for (auto entry = watchers_.begin(); entry != watchers_.end();) entry = moveOut(entry, all);
  }
  // Every watcher is woken, whatever its shared state word says; one that is closing its session
  // at another process's request ends once the close function returns. None of them needs the
  // lock, which is not held while they are joined.
  for (WatcherEntry& entry : all) entry.watcher->release();
  joinAll(all);
}

template <class SessionT, class ResultT>
typename AutoCloseManager<SessionT, ResultT>::WatcherMap::iterator AutoCloseManager<SessionT, ResultT>::moveOut(
    typename WatcherMap::iterator entry, WatcherList& out) noexcept {
  try {
    out.push_back(std::move(entry->second));
  } catch (const std::bad_alloc&) {
    // Without room in the list the watcher is joined here; it needs nothing more to end.
    entry->second.watcher->release();
    entry->second.controller->join();
  }
  return watchers_.erase(entry);
}

template <class SessionT, class ResultT>
void AutoCloseManager<SessionT, ResultT>::takeAnswered(WatcherList& out) noexcept {
  for (auto entry = watchers_.begin(); entry != watchers_.end();) {
    // A watcher that has answered its one request only lets go of its objects and returns; its
    // session has been closed by its own process or at another's request.
    if (entry->second.watcher->hasAnswered() && !pthread_equal(entry->second.controller->thread, pthread_self()))
      entry = moveOut(entry, out);
    else
      ++entry;
  }
}

template <class SessionT, class ResultT>
void AutoCloseManager<SessionT, ResultT>::joinAll(WatcherList& entries) noexcept {
  for (WatcherEntry& entry : entries) entry.controller->join();
  entries.clear();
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
  WatcherList finished;
  {
    ScopedLock guard(*lock_, status);
    if (status.code < 0) return;
    if (shutDown_) {
      raiseWithElaboration(&status, zuapalerr_softwareFaultAPALInternalUseOnly,
                           ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly), kUsageShutDown);
      return;
    }
    takeAnswered(finished);
    if (watchers_.count(key) != 0) {
      // The session of this handle is still being closed at another process's request; a new
      // watcher would share its objects.
      raise(&status, zuapalerr_objectNameCollision, ZUERR_CONSTANT_SITE(zuapalerr_objectNameCollision));
    } else {
      start(key, status);
    }
  }
  joinAll(finished);
}

template <class SessionT, class ResultT>
void AutoCloseManager<SessionT, ResultT>::start(const SessionKey& key, zuerr::Status& status) noexcept {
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
  WatcherList finished;
  {
    ScopedLock guard(*lock_, status);
    if (status.code < 0) return;
    takeAnswered(finished);
    auto entry = watchers_.find(key);
    // A watcher that is closing this session at another process's request (this may be its own
    // thread) ends by itself and is joined by a later call.
    if (entry != watchers_.end() && entry->second.watcher->release()) moveOut(entry, finished);
  }
  joinAll(finished);
}

template <class SessionT, class ResultT>
void AutoCloseManager<SessionT, ResultT>::closeSession(const SessionKey& key, std::uint32_t mode,
                                                       zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  if (mode != 2) {
    if (hasCloseFunction(status)) callCloseFunction(key);
    return;
  }
  WatcherList finished;
  lock_->lock(status);
  if (status.code < 0) return;
  takeAnswered(finished);
  std::unique_ptr<CrossProcessAutoCloseThreadSignallerInterface<SessionT, ResultT>> signaller(
      signallerFactory_->create(key, status));
  // No objects: the session's watcher has ended, there is nobody to ask (the caller sees
  // whether the record went).
  if (!signaller || status.code < 0) {
    lock_->unlock();
    joinAll(finished);
    return;
  }
  // The watcher's close takes this lock (through the removal of the session's record).
  lock_->unlock();
  signaller->requestClose(status);
  zuerr::Status relock;
  lock_->lock(relock);
  status.mergeFrom(relock);
  if (relock.code >= 0) {
    // A watcher of this process that has answered has closed the session and is joined.
    takeAnswered(finished);
    signaller.reset();
    lock_->unlock();
  }
  joinAll(finished);
}

template <class SessionT, class ResultT>
ResultT AutoCloseManager<SessionT, ResultT>::callCloseFunction(const SessionKey& key) noexcept {
  const CloseFunction<SessionT, ResultT> closeFunction = closeFunction_.load();
  if (closeFunction == nullptr) return static_cast<ResultT>(zuapalerr_softwareFaultAPALInternalUseOnly);
  return closeFunction(static_cast<SessionT>(key.session));
}

template <class SessionT, class ResultT>
void AutoCloseManager<SessionT, ResultT>::removeObjectsOfEndedProcesses() noexcept {
  objectsFactory_->removeObjectsOfEndedProcesses();
}

template class AutoCloseManager<unsigned int, int>;

}  // namespace zuslid
