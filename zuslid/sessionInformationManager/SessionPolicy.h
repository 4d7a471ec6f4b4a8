#pragma once

#include "zuslid/autoClose/SessionKey.h"
#include "zuslid/processChecker/ProcessCheckerInterface.h"

namespace zuslid {

template <class SessionT>
class SessionPolicyInterface {
 public:
  virtual ~SessionPolicyInterface() = default;
  // Both the owner and the creator of the session run.
  virtual bool isSessionAlive(const SessionKey& key, zuerr::Status& status) noexcept = 0;
  // Not alive, or recorded by the calling process (whose records die with it).
  virtual bool isSessionStale(const SessionKey& key, zuerr::Status& status) noexcept = 0;
  // Kinds conflict when they are equal or either is 2.
  virtual bool sessionKindsConflict(std::uint32_t a, std::uint32_t b) noexcept = 0;
};

template <class SessionT>
class SessionPolicy : public SessionPolicyInterface<SessionT> {
 public:
  explicit SessionPolicy(ProcessCheckerInterface& checker) noexcept : checker_(&checker) {}

  bool isSessionAlive(const SessionKey& key, zuerr::Status& status) noexcept override {
    return checker_->isProcessAlive(key.ownerProcessId, key.ownerStartTime, status) &&
           checker_->isProcessAlive(key.creatorProcessId, key.creatorStartTime, status);
  }
  bool isSessionStale(const SessionKey& key, zuerr::Status& status) noexcept override {
    if (!isSessionAlive(key, status)) return true;
    const ProcessIdentity self = checker_->getProcessStartTime(status);
    return status.code >= 0 && key.creatorProcessId == self.processId &&
           key.creatorStartTime == self.startTime;
  }
  bool sessionKindsConflict(std::uint32_t a, std::uint32_t b) noexcept override {
    return a == b || a == 2 || b == 2;
  }

 private:
  ProcessCheckerInterface* checker_;
};

}  // namespace zuslid
