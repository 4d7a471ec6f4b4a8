/*
 * Refuses NaN for the double null range, raising its code with the refused input and a comment
 * item.
 */
#include "atat/ranges/NullRange.h"

#include <cmath>

#include "atat/attributes/Elaboration.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"

namespace atat {

template <>
double NullRange<double, DefaultComparison<double> >::coerce(const double& desired) const {
  if (!std::isnan(desired)) return desired;

  zuerr::Status status;
  // A zero code, or one the status does not take, leaves the status bare, yet the value is still
  // refused by the throw.
  if (errorCode != 0 && status.setCodeWithConstant(errorCode, ZUERR_CONSTANT_SITE(errorCode))) {
    status.rootCursor(2);
    zuerr::JsonCursor cursor = beginTranslatorItems(status);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidInput", desired);
    addCommentItem(cursor, "The input value is not a number.");
  }
  throw zuerr::Exception(status);
}

}  // namespace atat
