/*
 * Raises the device-is-running refusal of the write policy: builds a status with the given code
 * and the attribute id, then throws it.
 */
#include "amiss/attributes/SmartStateSetter.h"

#include "atat/attributes/Elaboration.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"

namespace amiss {

void raiseDeviceIsRunning(std::int32_t errorDeviceIsRunning, std::int32_t attributeId) {
  zuerr::Status status;
  // When the code cannot be set, no item is added, yet the exception is still thrown.
  if (status.setCodeWithConstant(errorDeviceIsRunning, ZUERR_CONSTANT_SITE(errorDeviceIsRunning))) {
    zuerr::JsonCursor cursor = atat::beginTranslatorItems(status);
    // The id only, also for a channel attribute.
    addElaborationUInt32Item(cursor, "kUsageTypeAttributeIdentifier",
                             static_cast<std::uint32_t>(attributeId));
  }
  throw zuerr::Exception(status);
}

}  // namespace amiss
