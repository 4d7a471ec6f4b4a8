#pragma once

#include "zuslid/autoClose/CrossProcessAutoCloseSharedObjects.h"
#include "zuslid/processChecker/ProcessCheckerInterface.h"

namespace zuslid {

template <class SessionT, class ResultT>
class CrossProcessAutoCloseThreadSignallerInterface {
 public:
  virtual ~CrossProcessAutoCloseThreadSignallerInterface() = default;
  // The owner lets its armed watcher go: the state becomes released and, when it was armed,
  // the watcher is woken and its answer awaited (up to the time-out, -52007). True when the
  // watcher was armed. A pending close request is turned into released without a wake-up.
  virtual bool releaseWatcher(zuerr::Status& status) noexcept = 0;
  // Asks the watcher to close its session and waits for its answer; true when it answered.
  // False at once, without an error, when the watcher has answered already or was let go by its
  // owner (it closes nothing more). A watcher that does not take up the request within the
  // answer time, or whose close outlasts the closing limit, leaves -52007; one whose process
  // has ended leaves no error (its record is stale).
  virtual bool requestClose(zuerr::Status& status) noexcept = 0;
};

template <class SessionT, class ResultT>
class CrossProcessAutoCloseThreadSignaller
    : public CrossProcessAutoCloseThreadSignallerInterface<SessionT, ResultT> {
 public:
  // Takes ownership of the shared objects; creator is the process whose watcher answers.
  CrossProcessAutoCloseThreadSignaller(CrossProcessAutoCloseSharedObjectsInterface* objects,
                                       const ProcessIdentity& creator, std::uint32_t answerTimeoutMs,
                                       std::uint32_t closingLimitMs) noexcept
      : objects_(objects), creator_(creator), answerTimeoutMs_(answerTimeoutMs), closingLimitMs_(closingLimitMs) {}
  ~CrossProcessAutoCloseThreadSignaller() override { delete objects_; }
  CrossProcessAutoCloseThreadSignaller(const CrossProcessAutoCloseThreadSignaller&) = delete;
  CrossProcessAutoCloseThreadSignaller& operator=(const CrossProcessAutoCloseThreadSignaller&) = delete;

  bool releaseWatcher(zuerr::Status& status) noexcept override;
  bool requestClose(zuerr::Status& status) noexcept override;

 private:
  // Waits for the answer to a posted request (see requestClose).
  bool awaitAnswer(zuerr::Status& status) noexcept;

  CrossProcessAutoCloseSharedObjectsInterface* objects_;
  ProcessIdentity creator_;
  std::uint32_t answerTimeoutMs_;
  std::uint32_t closingLimitMs_;
};

template <class SessionT, class ResultT>
class CrossProcessAutoCloseThreadSignallerFactoryInterface {
 public:
  virtual ~CrossProcessAutoCloseThreadSignallerFactoryInterface() = default;
  // A new signaller for the session's watcher; null on error, and null without an error when
  // the session's objects are not there (its watcher has ended).
  virtual CrossProcessAutoCloseThreadSignallerInterface<SessionT, ResultT>* create(
      const SessionKey& key, zuerr::Status& status) noexcept = 0;
};

template <class SessionT, class ResultT>
class CrossProcessAutoCloseThreadSignallerFactory
    : public CrossProcessAutoCloseThreadSignallerFactoryInterface<SessionT, ResultT> {
 public:
  explicit CrossProcessAutoCloseThreadSignallerFactory(
      CrossProcessAutoCloseSharedObjectsFactoryInterface<SessionT>& objectsFactory) noexcept
      : objectsFactory_(&objectsFactory) {}
  CrossProcessAutoCloseThreadSignallerInterface<SessionT, ResultT>* create(
      const SessionKey& key, zuerr::Status& status) noexcept override;

 private:
  CrossProcessAutoCloseSharedObjectsFactoryInterface<SessionT>* objectsFactory_;
};

}  // namespace zuslid
