#pragma once

#include "support/zuapal/tThreadController.h"
#include "support/zuhtl/BasicString.h"
#include "zuslid/autoClose/CrossProcessAutoCloseSharedObjects.h"

namespace zuslid {

// The function that closes a session of this process: the driver's close unless the
// application registered another one.
template <class SessionT, class ResultT>
using CloseFunction = ResultT (*)(SessionT session);

template <class SessionT, class ResultT>
class CrossProcessAutoCloseThreadInterface : public wavex4410::nZUAPAL000::iThread {};

// The watcher of one session whose auto-close behaviour is "AnyProcess". It serves exactly one
// wake-up: when its state word asks for a close it calls the close function (on its own
// thread, without the state lock); in any case it answers and ends.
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

 private:
  CrossProcessAutoCloseSharedObjectsInterface* objects_;
  SessionT session_;
  CloseFunction<SessionT, ResultT> closeFunction_;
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
