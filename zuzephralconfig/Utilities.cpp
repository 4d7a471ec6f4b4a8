#include "zuzephralconfig/Utilities.h"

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

}  // namespace zuzephralconfig
