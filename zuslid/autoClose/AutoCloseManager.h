#pragma once

#include <atomic>
#include <map>
#include <vector>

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
  // Removes the shared objects that sessions of ended processes left on the machine.
  virtual void removeObjectsOfEndedProcesses() noexcept = 0;
};

// Keeps the watchers of this process, one per watched session, and closes sessions on request.
// Its lock (a cross-process mutex) guards the map and the factory calls; it is released while a
// requester waits for an answer so that a watcher of this process can take it, and no watcher
// is joined while it is held. A watcher that has answered is joined by the next call that takes
// the lock, so that a session closed at another process's request leaves neither thread nor
// objects behind for long.
template <class SessionT, class ResultT>
class AutoCloseManager : public AutoCloseManagerInterface<SessionT, ResultT> {
 public:
  AutoCloseManager(const char* baseName, LockableInterface& lock,
                   CrossProcessAutoCloseSharedObjectsFactoryInterface<SessionT>& objectsFactory,
                   CrossProcessAutoCloseThreadFactoryInterface<SessionT, ResultT>& threadFactory,
                   CrossProcessAutoCloseThreadSignallerFactoryInterface<SessionT, ResultT>& signallerFactory,
                   zuerr::Status& status) noexcept;
  // Shuts down (see shutdown).
  ~AutoCloseManager() override;
  AutoCloseManager(const AutoCloseManager&) = delete;
  AutoCloseManager& operator=(const AutoCloseManager&) = delete;

  void setCloseFunction(CloseFunction<SessionT, ResultT> closeFunction,
                        zuerr::Status& status) noexcept override;
  void startWatcher(const SessionKey& key, zuerr::Status& status) noexcept override;
  void stopWatcher(const SessionKey& key, zuerr::Status& status) noexcept override;
  void closeSession(const SessionKey& key, std::uint32_t mode, zuerr::Status& status) noexcept override;
  ResultT callCloseFunction(const SessionKey& key) noexcept override;
  void removeObjectsOfEndedProcesses() noexcept override;

  // Wakes every watcher, whatever its shared state word says, and joins them without holding the
  // lock; a watcher closing a session at another process's request finishes first. Later starts
  // are refused (-52003).
  void shutdown() noexcept;

  // The number of watchers this process keeps.
  std::size_t watcherCount() const noexcept { return watchers_.size(); }

 private:
  struct WatcherEntry {
    zuhtl::SharedPtr<CrossProcessAutoCloseThreadInterface<SessionT, ResultT>> watcher;
    zuhtl::SharedPtr<wavex4410::nZUAPAL000::tThreadController> controller;
  };
  using WatcherMap = std::map<SessionKey, WatcherEntry>;
  using WatcherList = std::vector<WatcherEntry>;

  bool hasCloseFunction(zuerr::Status& status) noexcept;
  // Creates, records and starts a watcher (the caller holds the lock).
  void start(const SessionKey& key, zuerr::Status& status) noexcept;
  // Moves the entry into out and erases it from the map; the next entry.
  typename WatcherMap::iterator moveOut(typename WatcherMap::iterator entry, WatcherList& out) noexcept;
  // Moves the entries whose watchers have answered into out (the caller holds the lock).
  void takeAnswered(WatcherList& out) noexcept;
  // Joins the watchers and drops them (the caller holds no lock).
  static void joinAll(WatcherList& entries) noexcept;

  zuhtl::String baseName_;
  // Handed over again at every session open, under the table's lock, while a conflict
  // resolution of another thread may be calling it without that lock.
  std::atomic<CloseFunction<SessionT, ResultT>> closeFunction_{nullptr};
  LockableInterface* lock_;
  CrossProcessAutoCloseSharedObjectsFactoryInterface<SessionT>* objectsFactory_;
  CrossProcessAutoCloseThreadFactoryInterface<SessionT, ResultT>* threadFactory_;
  CrossProcessAutoCloseThreadSignallerFactoryInterface<SessionT, ResultT>* signallerFactory_;
  WatcherMap watchers_;
  bool shutDown_ = false;
};

}  // namespace zuslid
