#pragma once

#include <pthread.h>

#include <atomic>

#include "zuslid/sessionInformationManager/SessionInformationManager.h"
#include "zuslid/utilities/MutexCrossProcess.h"

namespace zuslid {

// Base name of every cross-process object of the driver's session bookkeeping.
constexpr const char* kSessionInformationName = "wavexSessionInformation";

// What one process needs for the session table: the table, the auto-close machinery and the
// manager over them, built on first use and kept until the holder goes. The driver library has
// one (getSessionInformationManager); tests build their own.
class SessionInformationGlobals {
 public:
  // gone, when given, is set once the holder has been destroyed.
  explicit SessionInformationGlobals(std::atomic<bool>* gone = nullptr) noexcept;
  // Releases and joins the watchers while the manager is still handed out, then refuses the
  // manager (-52003) and destroys it (which purges this process's records), the auto-close
  // manager, the lock and the table.
  ~SessionInformationGlobals();
  SessionInformationGlobals(const SessionInformationGlobals&) = delete;
  SessionInformationGlobals& operator=(const SessionInformationGlobals&) = delete;

  // The manager, built (and the table purged) on the first call; null on failure. A failed
  // build is kept and reported by every later call.
  SessionInformationManager<unsigned int, int>* getManager(zuerr::Status& status) noexcept;

  AutoCloseManager<unsigned int, int>* autoCloseManager() noexcept { return autoClose_; }

 private:
  std::atomic<bool>* gone_;
  zuerr::Status status_;
  ProcessChecker checker_;
  CrossProcessAutoCloseSharedObjectsFactory<unsigned int> objectsFactory_;
  CrossProcessAutoCloseThreadFactory<unsigned int, int> threadFactory_;
  CrossProcessAutoCloseThreadSignallerFactory<unsigned int, int> signallerFactory_;
  SessionInformationTable<unsigned int>* table_ = nullptr;
  MutexCrossProcess* autoCloseLock_ = nullptr;
  AutoCloseManager<unsigned int, int>* autoClose_ = nullptr;
  SessionInformationManager<unsigned int, int>* manager_ = nullptr;
  pthread_mutex_t mutex_;
  bool mutexInitialised_ = false;
  bool closed_ = false;
};

// The process's manager (see SessionInformationGlobals::getManager).
SessionInformationManager<unsigned int, int>* getSessionInformationManager(zuerr::Status& status) noexcept;

}  // namespace zuslid
