// This build has no back end for a real board yet: opening one is refused as not supported,
// before the board is touched. Simulated boards are unaffected.
#include "source/zu4410API/hardware/ZephralHardware.h"

#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"
#include "support/zuxlator/json1.h"
#include "support/zuxlator/xlator.h"

namespace zu4410API {

std::shared_ptr<zusdo::HardwareInterface> makeZephralHardware(const char*, const char*, bool,
                                                              const std::shared_ptr<rocout::RoCoSessionInterface>&,
                                                              const char*) {
  zuerr::Exception failure;
  if (failure.status.setCodeWithConstant(static_cast<std::int32_t>(0xBFFA0011u),
                                         ZUERR_CONSTANT_SITE((((-2147483647L-1) + 0x3FFA0000L) + 0x11)))) {
    zuxlator::json1::addTranslatorInfo(zuxlator::kDeviceApiXlatorName, &failure.status);
  }
  throw failure;
}

}  // namespace zu4410API
