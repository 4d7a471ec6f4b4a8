/*
 * Builds and throws the refusal raised when a read-only attribute is set.
 */
#include "atat/attributes/NotSettable.h"

#include "atat/attributes/Elaboration.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"

namespace atat {

void raiseNotSettable(std::int32_t errorCode, std::int32_t attributeId, const char* channelName) {
  zuerr::Status status;
  // When the code is not taken, the bare status is thrown without the attribute's items.
  if (status.setCodeWithConstant(errorCode, ZUERR_CONSTANT_SITE(errorCode))) {
    addAttributeContext(status, attributeId, channelName);
  }
  throw zuerr::Exception(status);
}

}  // namespace atat
