/*
 * Throws a zuerr::Exception carrying a status built from the code and site, with translator info
 * and an optional comment.
 */
#include "zusdo/session/SessionErrors.h"

#include "atat/attributes/Elaboration.h"
#include "support/zuerr/Exception.h"
#include "support/zuxlator/json1.h"

namespace zusdo {

void raiseAt(std::int32_t code, const zuerr::ErrorConstantSite& site, const char* comment) {
  zuerr::Status status;
  // The status is thrown even when the code is not taken.
  if (status.setCodeWithConstant(code, site)) {
    zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(zuxlator::kDeviceApiXlatorName, &status);
    if (comment != nullptr) atat::addCommentItem(cursor, comment);
  }
  throw zuerr::Exception(status);
}

}  // namespace zusdo
