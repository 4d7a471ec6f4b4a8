#include "zusdo/builders/utilities.h"

#include <algorithm>

#include "midt/AccessorElaboration.h"
#include "midt/Errors.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"
#include "support/zuxlator/json1.h"

namespace zusdo {

namespace {

// Reports quote this site; its line stays fixed.
const zuerr::ErrorConstantSite kInvalidValueSite{{__FILE__, 62, "zu4410api"},
                                                 "zumxl::kErrorInvalidAttributeValue"};

}  // namespace

void checkValidValues(midt::AttributeDesiredReaderAccessor<int>& accessor,
                      const std::vector<int>& validValues) {
  if (validValues.empty()) return;
  const int desired = accessor.read();
  if (std::find(validValues.begin(), validValues.end(), desired) != validValues.end()) return;

  zuerr::Exception failure;
  zuerr::Status& status = failure.status;
  if (status.setCodeWithConstant(kErrorInvalidAttributeValue, kInvalidValueSite)) {
    const int refused = accessor.read();
    zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(midt::kTranslatorName, &status);
    midt::addAccessorAttributeElaboration(cursor, accessor);
    zuerr::addElaborationInt32Item(cursor, "kUsageTypeInvalidValue", refused);
    zuerr::addElaborationInt32ListItem(cursor, "kUsageTypeValidValues", validValues);
  }
  throw failure;
}

}  // namespace zusdo
