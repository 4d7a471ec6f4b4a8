/*
 * Each public check reads the attribute's desired value through its accessor and tests it. On
 * failure it calls refuse, which throws a zuerr::Exception carrying the caller's code, the
 * attribute and the refused value, and for the negativity check the minimum 0.
 */
#include "dsi/builders/BuilderUtils.h"

#include <cfloat>
#include <cmath>

#include "midt/AccessorElaboration.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "zusdo/builders/utilities.h"

namespace dsi {

namespace {

// The code is the caller's, so the site records the name of the parameter that carries it.
const zuerr::ErrorConstantSite& site() noexcept {
  static const zuerr::ErrorConstantSite raiseSite{{__FILE__, __LINE__, "zu4410api"}, "error"};
  return raiseSite;
}

template <typename Accessor>
[[noreturn]] void refuse(Accessor& accessor, std::int32_t code, double value, bool withMinimum) {
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  // The exception is thrown even when no elaboration is begun; only the details are skipped.
  if (zusdo::beginRuleElaboration(failure.status, code, site(), cursor)) {
    midt::addAccessorAttributeElaboration(cursor, accessor);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", value);
    if (withMinimum) zuerr::addElaborationInt32Item(cursor, "kUsageTypeMinValue", 0);
  }
  throw failure;
}

template <typename Accessor>
void checkFinite(Accessor& accessor, double value, std::int32_t code) {
  // The negated comparison also catches NaN, since any comparison with NaN is false; an infinity
  // fails because its magnitude exceeds DBL_MAX.
  if (!(std::fabs(value) <= DBL_MAX)) refuse(accessor, code, value, false);
}

}  // namespace

void checkDesiredFinite(midt::AttributeDesiredReaderAccessor<double>& accessor, std::int32_t code) {
  checkFinite(accessor, accessor.read(), code);
}

void checkDesiredFinite(midt::AttributeCoercedWriterAccessor<double>& accessor, std::int32_t code) {
  checkFinite(accessor, accessor.readDesired(), code);
}

void checkDesiredNotZero(midt::AttributeCoercedWriterAccessor<double>& accessor, std::int32_t code) {
  const double value = accessor.readDesired();
  // -0.0 == 0.0 holds, so negative zero is refused too.
  if (value == 0.0) refuse(accessor, code, value, false);
}

void checkDesiredNotNegative(midt::AttributeCoercedWriterAccessor<double>& accessor, std::int32_t code) {
  const double value = accessor.readDesired();
  // -0.0 < 0.0 and NaN < 0.0 are both false, so both pass.
  if (value < 0.0) refuse(accessor, code, value, true);
}

}  // namespace dsi
