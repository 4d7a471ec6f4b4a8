// The session's acquisition as the synchronisation service prepares, starts and watches it.
#ifndef ZUSDO_TANDO_TANDOCONTROLLERIMPL_H
#define ZUSDO_TANDO_TANDOCONTROLLERIMPL_H

#include <boost/thread/mutex.hpp>

#include "ajelch/TandoCallbacks.h"

namespace amiss {
class SessionStateTransitionInterface;
class HardwareIsDoneInterface;
}  // namespace amiss

namespace zusdo {

struct SynchronizedFlag;
class TimeCoordinator;

// Each call takes the session mutex, as the device API's calls do (after the IVI lock that the
// service holds around it); the state transition then takes its own mutex.
class TandoControllerImpl : public ajelch::TandoController {
 public:
  // None is owned.
  TandoControllerImpl(amiss::SessionStateTransitionInterface* transition,
                      amiss::HardwareIsDoneInterface* hardwareIsDone, SynchronizedFlag* synchronizedFlag,
                      TimeCoordinator* timeCoordinator, boost::mutex* sessionMutex) noexcept
      : transition(transition),
        hardwareIsDone(hardwareIsDone),
        synchronizedFlag(synchronizedFlag),
        timeCoordinator(timeCoordinator),
        sessionMutex(sessionMutex) {}

  // Sets the synchronised flag, initiates (up to running), then pairs device and system
  // time; a failing step ends it (the flag stays set).
  void initiate(zuerr::Status* status) override;
  // Commits (ends committed).
  void prepareForInitiate(zuerr::Status* status) override;
  // The hardware-is-done answer; false after an error.
  bool isAcquisitionDone(zuerr::Status* status) override;

 private:
  amiss::SessionStateTransitionInterface* transition;
  amiss::HardwareIsDoneInterface* hardwareIsDone;
  SynchronizedFlag* synchronizedFlag;
  TimeCoordinator* timeCoordinator;
  boost::mutex* sessionMutex;
};

}  // namespace zusdo

#endif
