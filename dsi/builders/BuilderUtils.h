// Number checks of the vertical builders: each reads the attribute's desired value through its
// accessor and refuses it with the code the caller gives, naming the attribute and the value.
#ifndef DSI_BUILDERS_BUILDERUTILS_H
#define DSI_BUILDERS_BUILDERUTILS_H

#include <cstdint>

#include "midt/AttributeAccessors.h"

namespace dsi {

// Refuses NaN and both infinities.
void checkDesiredFinite(midt::AttributeDesiredReaderAccessor<double>& accessor, std::int32_t code);
void checkDesiredFinite(midt::AttributeCoercedWriterAccessor<double>& accessor, std::int32_t code);
// Refuses 0.0 and -0.0; NaN passes.
void checkDesiredNotZero(midt::AttributeCoercedWriterAccessor<double>& accessor, std::int32_t code);
// Refuses values below 0 and names the minimum 0; -0.0 and NaN pass.
void checkDesiredNotNegative(midt::AttributeCoercedWriterAccessor<double>& accessor, std::int32_t code);

}  // namespace dsi

#endif
