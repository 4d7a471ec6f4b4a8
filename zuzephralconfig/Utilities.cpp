#include "zuzephralconfig/Utilities.h"

#include <cerrno>
#include <ctime>

#include "zuhsaiconfig/ConfigErrors.h"

namespace zuzephralconfig {

void checkConfigurationBlockVersion(const zuifw::ContextInterface& configurationBlock) {
  nZUAPALS100::tStatus status;
  bool tooOld = false;
  bool tooNew = false;
  configurationBlock.checkVersion(2, 1, false, &tooOld, &tooNew, status);
  zuhsaiconfig::throwIfFailed(status);
  if (tooOld) {
    zuhsaiconfig::raiseTranslated(codes::kVersionTooOld,
                                  ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorVersionTooOld));
  }
  if (tooNew) {
    zuhsaiconfig::raiseTranslated(codes::kVersionTooNew,
                                  ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorVersionTooNew));
  }
}

void sleepMilliseconds(std::int32_t ms) noexcept {
  if (ms <= 0) return;
  timespec request{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  timespec remaining{};
  while (nanosleep(&request, &remaining) != 0 && errno == EINTR) request = remaining;
}

}  // namespace zuzephralconfig
