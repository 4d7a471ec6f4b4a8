// The session's acquisition as the synchronisation service prepares, starts and watches it.
#ifndef ZUSDO_TANDO_TANDOCONTROLLERIMPL_H
#define ZUSDO_TANDO_TANDOCONTROLLERIMPL_H

#include "ajelch/TandoCallbacks.h"

namespace amiss {
class SessionStateTransitionInterface;
class HardwareIsDoneInterface;
}  // namespace amiss

namespace zusdo {

struct SynchronizedFlag;
class TimeCoordinator;

// No lock of its own; the state transition takes its own mutex.
class TandoControllerImpl : public ajelch::TandoController {
 public:
  // None is owned.
  TandoControllerImpl(amiss::SessionStateTransitionInterface* transition,
                      amiss::HardwareIsDoneInterface* hardwareIsDone, SynchronizedFlag* synchronizedFlag,
                      TimeCoordinator* timeCoordinator) noexcept
      : transition(transition),
        hardwareIsDone(hardwareIsDone),
        synchronizedFlag(synchronizedFlag),
        timeCoordinator(timeCoordinator) {}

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
};

}  // namespace zusdo

#endif
