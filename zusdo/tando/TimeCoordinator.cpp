/*
 * Keeps one pair of device time and system time taken together, behind its own mutex, and hands
 * out consistent copies. coordinate reads both registry attributes and the clock before locking,
 * so the mutex guards only the plain assignment. A throwing read leaves the previous pair and the
 * flag as they were.
 */
#include "zusdo/tando/TimeCoordinator.h"

#include "atat/attributes/Elaboration.h"
#include "support/zuapal/clock.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "support/zuxlator/json1.h"
#include "zusdo/session/SessionErrors.h"
#include "zusdo/session/TypedAttributeAccess.h"

namespace zusdo {

void TimeCoordinator::coordinate() {
  const double period = getApiAttribute<double>(*registry, 1150512, "").get();
  const long counter = getApiAttribute<long>(*registry, 1150511, "").get();
  const zuapal::tAbsoluteTime now = zuapal::getAbsoluteTime();
  // Device time is period times counter: a period of 1e-9 s and a counter of 5000 give 5e-6 s.
  const CoordinatedTime reading{period * static_cast<double>(counter), now.fraction, now.seconds};
  std::lock_guard<std::mutex> guard(mutex);
  time = reading;
  coordinated = true;
}

CoordinatedTime TimeCoordinator::getCoordinatedTime() const {
  bool known = false;
  CoordinatedTime copy;
  {
    std::lock_guard<std::mutex> guard(mutex);
    known = coordinated;
    copy = time;
  }
  // The error is built and thrown only after the lock is released, so nothing is allocated or
  // thrown while the mutex is held.
  if (!known) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                               "zumxl::kErrorSoftwareFault"};
    zuerr::Status status;
    if (status.setCodeWithConstant(kErrorSoftwareFault, site)) {
      zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(atat::kTranslatorName, &status);
      cursor.cursor = jsonz_addString(cursor.cursor, nullptr,
                                      "System and device time have not been coordinated", &cursor.grower);
    }
    throw zuerr::Exception(status);
  }
  return copy;
}

bool TimeCoordinator::isCoordinated() const {
  std::lock_guard<std::mutex> guard(mutex);
  return coordinated;
}

}  // namespace zusdo
