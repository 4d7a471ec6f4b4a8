/*
 * Accepts a desired double only when it is a finite number above zero and writes it unchanged to
 * the target. A NaN, infinite, zero or negative value instead throws an invalid-value exception
 * whose elaboration names the attribute, the rejected value and the bound 0.
 */
#include "zusdo/builders/GreaterThanZeroBuilder.h"

#include <cfloat>
#include <cmath>

#include "atat/ranges/DefaultComparison.h"
#include "midt/AccessorElaboration.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "zusdo/builders/utilities.h"

namespace zusdo {

void requirePositiveValue(midt::AttributeDesiredReaderAccessor<double>& value,
                          midt::CoercedWriterAccessor<double>& target) {
  const double v = value.read();
  // Above 0 tolerantly: a value within 1e-12 of 0 counts as 0.
  if (!std::isnan(v) && atat::DefaultComparison<double>::compare(v, 0.0) == 1 && std::fabs(v) <= DBL_MAX) {
    target.write(v);
    return;
  }
  // The site is built once, at the first refusal. The elaboration items are added only when
  // beginRuleElaboration reports that it opened one, but the exception is thrown either way.
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
    midt::addAccessorAttributeElaboration(cursor, value);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", v);
    zuerr::addElaborationInt32Item(cursor, "kUsageTypeValMustBeGreaterThan", 0);
  }
  throw failure;
}

}  // namespace zusdo
