/*
 * Implements the service's acquisition callbacks. Each one checks the status with mayRun, takes
 * the session mutex and forwards to the state transition, the hardware-done query or the time
 * coordinator, turning exceptions into the status.
 */
#include "zusdo/tando/TandoControllerImpl.h"

#include <boost/thread/lock_guard.hpp>
#include <exception>

#include "amiss/sessionState/HardwareIsDoneInterface.h"
#include "amiss/sessionState/SessionStateTransitionInterface.h"
#include "atat/translateException/translateException.h"
#include "support/zuerr/Status.h"
#include "zusdo/session/RangeTableAttributes.h"
#include "zusdo/tando/TandoUtilities.h"
#include "zusdo/tando/TimeCoordinator.h"

namespace zusdo {

void TandoControllerImpl::initiate(zuerr::Status* status) {
  if (!mayRun(status)) return;
  try {
    const boost::lock_guard<boost::mutex> lock(*sessionMutex);
    // The order is flag, then initiate, then coordinate. A throw at any step skips the steps after
    // it but does not clear the flag.
    setTandoSynchronizedFlag(*synchronizedFlag, true);
    transition->initiate();
    timeCoordinator->coordinate();
  } catch (const std::exception&) {
    atat::translateException(status);
  }
}

void TandoControllerImpl::prepareForInitiate(zuerr::Status* status) {
  if (!mayRun(status)) return;
  try {
    const boost::lock_guard<boost::mutex> lock(*sessionMutex);
    transition->commit();
  } catch (const std::exception&) {
    atat::translateException(status);
  }
}

bool TandoControllerImpl::isAcquisitionDone(zuerr::Status* status) {
  // A null or error status returns false without asking the hardware, the same answer an exception
  // gives below.
  if (!mayRun(status)) return false;
  try {
    const boost::lock_guard<boost::mutex> lock(*sessionMutex);
    return hardwareIsDone->isHardwareDone();
  } catch (const std::exception&) {
    atat::translateException(status);
    return false;
  }
}

}  // namespace zusdo
