// The check that a desired value is a positive, finite number (the probe attenuation).
#ifndef ZUSDO_BUILDERS_GREATERTHANZEROBUILDER_H
#define ZUSDO_BUILDERS_GREATERTHANZEROBUILDER_H

#include "midt/AttributeAccessors.h"
#include "midt/CoercedWriterAccessor.h"

namespace zusdo {

// Passes the desired value on when it is above 0 (tolerantly: within 1e-12 of 0 counts as 0)
// and finite; otherwise 0xBFFA0010.
void requirePositiveValue(midt::AttributeDesiredReaderAccessor<double>& value,
                          midt::CoercedWriterAccessor<double>& target);

}  // namespace zusdo

#endif
