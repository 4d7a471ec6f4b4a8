/*
 * Builds the variant for a model code: 1 to 3 gives the first hardware variant and 4 to 6 the
 * second, while any other value, 0 and 7 included, throws the software-fault error.
 */
#include "support/zuerr/Exception.h"
#include "zuzephralconfig/ConfigPrimitives.h"
#include "zuzephralconfig/Utilities.h"
#include "zuzephralconfig/ZephralConfigPrimitives.h"

namespace zuzephralconfig {

std::unique_ptr<ConfigPrimitives> createConfigPrimitives(std::int32_t modelCode, zuifw::InstructionTarget* bus,
                                                         zuifw::ContextInterface* root, std::int32_t channelCount,
                                                         const std::string& devicePath) {
  if (modelCode >= 1 && modelCode <= 3) {
    return std::make_unique<ZephralConfigPrimitives>(bus, root, channelCount, devicePath);
  }
  if (modelCode >= 4 && modelCode <= 6) {
    return std::make_unique<BrontalConfigPrimitives>(bus, root, channelCount, devicePath);
  }
  // Reached only for codes outside both ranges, so no object has been built by then.
  zuerr::Exception error;
  error.status.setCodeWithConstant(codes::kSoftwareFault, ZUERR_CONSTANT_SITE_IN("zu4410api", zumxl::kErrorSoftwareFault));
  throw error;
}

}  // namespace zuzephralconfig
