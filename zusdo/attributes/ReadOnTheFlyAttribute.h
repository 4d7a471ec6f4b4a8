// A settable double whose read asks the hardware for a fresh value every time, in any session
// state and without verifying. The desired value keeps what the user set.
#ifndef ZUSDO_ATTRIBUTES_READONTHEFLYATTRIBUTE_H
#define ZUSDO_ATTRIBUTES_READONTHEFLYATTRIBUTE_H

#include <boost/function.hpp>
#include <cstdint>

#include "amiss/attributes/FunctorGetter.h"
#include "midt/DependencyAttribute.h"
#include "zusdo/attributes/AttributeGroupContext.h"
#include "zusdo/attributes/SessionAccessPolicies.h"

namespace zusdo {

template <typename T>
class ReadOnTheFlyAttribute;

template <>
class ReadOnTheFlyAttribute<double> : public midt::DependencyAttribute<double> {
 public:
  // The getter belongs to the caller and outlives the attribute. No range is given: the
  // null range refuses NaN with 0xBFFA9126.
  ReadOnTheFlyAttribute(const AttributeGroupContext& context, std::int32_t id, double defaultValue,
                        atat::FunctorGetter<double, boost::function<double()> >* getter)
      : midt::DependencyAttribute<double>(id, context.channelName, *context.registry, defaultValue, getter,
                                          context.policies->smartSetter<double>()) {}
};

}  // namespace zusdo

#endif
