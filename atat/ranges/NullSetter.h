// The setter of an attribute that is given none.
#ifndef ATAT_RANGES_NULLSETTER_H
#define ATAT_RANGES_NULLSETTER_H

#include "atat/ranges/Setter.h"

namespace atat {

// All four hooks return at once: a set or reset runs no policy.
template <typename T>
class NullSetter : public virtual Setter<T> {
 public:
  constexpr NullSetter() noexcept = default;
  void beforeSet(iattr::AttributeInterface<T>&) override {}
  void beforeReset(iattr::AttributeInterface<T>&) override {}
  void afterSet(iattr::AttributeInterface<T>&) override {}
  void afterReset(iattr::AttributeInterface<T>&) override {}
};

// One shared instance per value type, built before any attribute; attributes only point to it.
template <typename T>
inline NullSetter<T> nullSetter;

}  // namespace atat

#endif
