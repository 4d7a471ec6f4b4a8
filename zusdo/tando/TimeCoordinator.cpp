#include "zusdo/tando/TimeCoordinator.h"

#include <ctime>

#include "zusdo/session/SessionErrors.h"

namespace zusdo {

void TimeCoordinator::coordinate() {
  const double period = registry->getPublicAPIAttribute<double>(1150512, "").get();
  const long counter = registry->getPublicAPIAttribute<long>(1150511, "").get();
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  time = CoordinatedTime{period * static_cast<double>(counter), static_cast<std::int64_t>(now.tv_sec),
                         static_cast<std::int64_t>(now.tv_nsec)};
  coordinated = true;
}

CoordinatedTime TimeCoordinator::getCoordinatedTime() const {
  if (!coordinated) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                               "zumxl::kErrorSoftwareFault"};
    raiseAt(kErrorSoftwareFault, site, "System and device time have not been coordinated");
  }
  return time;
}

}  // namespace zusdo
