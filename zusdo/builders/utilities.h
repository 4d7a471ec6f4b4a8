// Checks shared by the expert's builders.
#ifndef ZUSDO_BUILDERS_UTILITIES_H
#define ZUSDO_BUILDERS_UTILITIES_H

#include <cstdint>
#include <vector>

#include "midt/AttributeAccessors.h"

namespace zusdo {

// The code of a desired value outside the valid values.
constexpr std::int32_t kErrorInvalidAttributeValue = static_cast<std::int32_t>(0xBFFA9126u);

// Accepts the desired value of an int32 attribute when the list is empty (no restriction; the
// value is not read) or holds it; otherwise throws zuerr::Exception 0xBFFA9126 naming the
// attribute, the refused value and the whole list. Nothing in the graph changes.
void checkValidValues(midt::AttributeDesiredReaderAccessor<int>& accessor,
                      const std::vector<int>& validValues);

}  // namespace zusdo

#endif
