#pragma once

#include <atomic>
#include <mutex>

#include "support/zuapal/tThreadController.h"
#include "support/zuhtl/BasicString.h"
#include "zuslid/autoClose/CrossProcessAutoCloseSharedObjects.h"

namespace zuslid {

// The function that closes a session of this process: the driver's close unless the
// application registered another one.
template <class SessionT, class ResultT>
using CloseFunction = ResultT (*)(SessionT session);

template <class SessionT, class ResultT>
class CrossProcessAutoCloseThreadInterface : public wavex4410::nZUAPAL000::iThread {
 public:
  // The owning process lets its watcher go: unless the watcher is already calling the close
  // function, it will not call it any more, whatever the shared state word says, and it is
  // woken. True when the thread needs nothing more to end and may be joined; false while it
  // serves a close request (it ends by itself once the close function has returned).
  virtual bool release() noexcept = 0;
  // Whether the watcher has answered (or given up) and needs nothing more to end.
  virtual bool hasAnswered() const noexcept = 0;
};

// The watcher of one session whose auto-close behaviour is "AnyProcess". It serves exactly one
// wake-up: when its state word asks for a close it marks the word closing and calls the close
// function (on its own thread, without the state lock); in any case it marks the word released,
// answers every request posted until then, lets go of the shared objects and ends.
template <class SessionT, class ResultT>
class CrossProcessAutoCloseThread : public CrossProcessAutoCloseThreadInterface<SessionT, ResultT> {
 public:
  // Takes ownership of the shared objects.
  CrossProcessAutoCloseThread(CrossProcessAutoCloseSharedObjectsInterface* objects, SessionT session,
                              CloseFunction<SessionT, ResultT> closeFunction) noexcept
      : objects_(objects), session_(session), closeFunction_(closeFunction) {}
  ~CrossProcessAutoCloseThread() override { delete objects_; }
  CrossProcessAutoCloseThread(const CrossProcessAutoCloseThread&) = delete;
  CrossProcessAutoCloseThread& operator=(const CrossProcessAutoCloseThread&) = delete;

  void run() override;
  bool release() noexcept override;
  bool hasAnswered() const noexcept override { return phase_.load() == kAnswered; }

 private:
  enum Phase : int { kWaiting, kServing, kAnswered };

  // Guards objects_ against the owner's release while the watcher lets go of them.
  std::mutex objectsMutex_;
  CrossProcessAutoCloseSharedObjectsInterface* objects_;
  SessionT session_;
  CloseFunction<SessionT, ResultT> closeFunction_;
  // Both change under the state lock (the phase also at the end, after the answer).
  std::atomic<int> phase_{kWaiting};
  std::atomic<bool> released_{false};
};

template <class SessionT, class ResultT>
class CrossProcessAutoCloseThreadFactoryInterface {
 public:
  virtual ~CrossProcessAutoCloseThreadFactoryInterface() = default;
  virtual void setCloseFunction(CloseFunction<SessionT, ResultT> closeFunction,
                                zuerr::Status& status) noexcept = 0;
  // A new watcher for the session, its state word armed; null on error.
  virtual CrossProcessAutoCloseThreadInterface<SessionT, ResultT>* create(const SessionKey& key,
                                                                          zuerr::Status& status) noexcept = 0;
};

template <class SessionT, class ResultT>
class CrossProcessAutoCloseThreadFactory
    : public CrossProcessAutoCloseThreadFactoryInterface<SessionT, ResultT> {
 public:
  CrossProcessAutoCloseThreadFactory(
      const char* baseName, CrossProcessAutoCloseSharedObjectsFactoryInterface<SessionT>& objectsFactory,
      zuerr::Status& status) noexcept;
  void setCloseFunction(CloseFunction<SessionT, ResultT> closeFunction,
                        zuerr::Status& status) noexcept override;
  CrossProcessAutoCloseThreadInterface<SessionT, ResultT>* create(const SessionKey& key,
                                                                  zuerr::Status& status) noexcept override;

 private:
  zuhtl::String baseName_;
  CrossProcessAutoCloseSharedObjectsFactoryInterface<SessionT>* objectsFactory_;
  CloseFunction<SessionT, ResultT> closeFunction_ = nullptr;
};

// Reads the state word under the memory's lock (the caller holds it); released when the status
// holds an error.
std::uint32_t readAutoCloseState(SharedMemoryInterface* memory, const zuerr::Status& status) noexcept;
void writeAutoCloseState(SharedMemoryInterface* memory, std::uint32_t state) noexcept;

}  // namespace zuslid
