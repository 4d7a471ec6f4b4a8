/*
 * Builds a zuerr::Status for each fetch failure and throws it as zuerr::Exception. Conversion
 * failures carry their code and the device API translator's information. Block-offset and
 * data-type failures share an invalid-parameter helper that attaches a debug text.
 */
#include "zusdo/fetch/FetchErrors.h"

#include "support/zuapal/zuapalerr.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"
#include "support/zuxlator/json1.h"
#include "support/zuxlator/xlator.h"

namespace zusdo {

namespace {

[[noreturn]] void raiseInvalidParameter(const char* debugText) {
  zuerr::Status status;
  if (status.setCodeWithConstant(zuapalerr_invalidParameter,
                                 ZUERR_CONSTANT_SITE(zuapalerr_invalidParameter))) {
    // The debug text is attached only when the code was set and a cursor was obtained; the
    // exception is thrown either way.
    if (char* cursor = status.rootCursor(2)) {
      status.appendString(cursor, "zusdo_debug", debugText);
    }
  }
  throw zuerr::Exception(status);
}

}  // namespace

void raiseConversionError(std::int32_t error) {
  zuerr::Status status;
  if (status.setCodeWithConstant(error, ZUERR_CONSTANT_SITE(error))) {
    zuxlator::json1::addTranslatorInfo(zuxlator::kDeviceApiXlatorName, &status);
  }
  throw zuerr::Exception(status);
}

void raiseBlockOffsetError() { raiseInvalidParameter("strategy array offset is greater than array size"); }

void raiseUnsupportedDataType() { raiseInvalidParameter("fetch data type is not supported"); }

}  // namespace zusdo
