#pragma once

#include <atomic>
#include <map>

#include "support/zuapal/SharedPtr.h"
#include "support/zuapal/tThreadController.h"
#include "zuslid/autoClose/CrossProcessAutoCloseThread.h"
#include "zuslid/autoClose/CrossProcessAutoCloseThreadSignaller.h"
#include "zuslid/utilities/LockableInterface.h"

namespace zuslid {

template <class SessionT, class ResultT>
class AutoCloseManagerInterface {
 public:
  virtual ~AutoCloseManagerInterface() = default;
  // Stores the close function that watchers and direct closes call.
  virtual void setCloseFunction(CloseFunction<SessionT, ResultT> closeFunction,
                                zuerr::Status& status) noexcept = 0;
  // Arms and starts a watcher for a session of this process; -52003 without a close function.
  virtual void startWatcher(const SessionKey& key, zuerr::Status& status) noexcept = 0;
  // Releases and removes this process's watcher of the key, if any; -52003 without a close
  // function; -52007 when the watcher does not answer (its entry then stays).
  virtual void stopWatcher(const SessionKey& key, zuerr::Status& status) noexcept = 0;
  // Closes a session that holds a device: mode 2 through the session's watcher (waits up to
  // 1000 ms, -52007), any other mode by calling the close function on this thread (-52003
  // without one). Takes and releases the manager's lock; the caller must not hold the table lock.
  virtual void closeSession(const SessionKey& key, std::uint32_t mode, zuerr::Status& status) noexcept = 0;
  // Calls the close function with the key's session on this thread and returns its result;
  // -52003 without calling when no close function is set.
  virtual ResultT callCloseFunction(const SessionKey& key) noexcept = 0;
};

// Keeps the watchers of this process, one per watched session, and closes sessions on request.
// Its lock (a cross-process mutex) guards the map and the factory calls; it is released while a
// requester waits for an answer so that a watcher of this process can take it.
template <class SessionT, class ResultT>
class AutoCloseManager : public AutoCloseManagerInterface<SessionT, ResultT> {
 public:
  AutoCloseManager(const char* baseName, LockableInterface& lock,
                   CrossProcessAutoCloseSharedObjectsFactoryInterface<SessionT>& objectsFactory,
                   CrossProcessAutoCloseThreadFactoryInterface<SessionT, ResultT>& threadFactory,
                   CrossProcessAutoCloseThreadSignallerFactoryInterface<SessionT, ResultT>& signallerFactory,
                   zuerr::Status& status) noexcept;
  // Releases, wakes and joins every watcher.
  ~AutoCloseManager() override;
  AutoCloseManager(const AutoCloseManager&) = delete;
  AutoCloseManager& operator=(const AutoCloseManager&) = delete;

  void setCloseFunction(CloseFunction<SessionT, ResultT> closeFunction,
                        zuerr::Status& status) noexcept override;
  void startWatcher(const SessionKey& key, zuerr::Status& status) noexcept override;
  void stopWatcher(const SessionKey& key, zuerr::Status& status) noexcept override;
  void closeSession(const SessionKey& key, std::uint32_t mode, zuerr::Status& status) noexcept override;
  ResultT callCloseFunction(const SessionKey& key) noexcept override;

  // The number of watchers this process keeps.
  std::size_t watcherCount() const noexcept { return watchers_.size(); }

 private:
  struct WatcherEntry {
    zuhtl::SharedPtr<CrossProcessAutoCloseThreadInterface<SessionT, ResultT>> watcher;
    zuhtl::SharedPtr<wavex4410::nZUAPAL000::tThreadController> controller;
  };
  using WatcherMap = std::map<SessionKey, WatcherEntry>;

  bool hasCloseFunction(zuerr::Status& status) noexcept;
  // Releases the entry's watcher and, when it was armed or force is set, joins it and erases the
  // entry. Returns whether the entry was erased.
  bool removeWatcher(typename WatcherMap::iterator entry, bool force, zuerr::Status& status) noexcept;

  zuhtl::String baseName_;
  // Handed over again at every session open, under the table's lock, while a conflict
  // resolution of another thread may be calling it without that lock.
  std::atomic<CloseFunction<SessionT, ResultT>> closeFunction_{nullptr};
  LockableInterface* lock_;
  CrossProcessAutoCloseSharedObjectsFactoryInterface<SessionT>* objectsFactory_;
  CrossProcessAutoCloseThreadFactoryInterface<SessionT, ResultT>* threadFactory_;
  CrossProcessAutoCloseThreadSignallerFactoryInterface<SessionT, ResultT>* signallerFactory_;
  WatcherMap watchers_;
};

}  // namespace zuslid
