// The getter of an attribute that is given none.
#ifndef ATAT_RANGES_NULLGETTER_H
#define ATAT_RANGES_NULLGETTER_H

#include "atat/ranges/Getter.h"

namespace atat {

// Both hooks return at once: a read returns the stored coerced value.
template <typename T>
class NullGetter : public virtual Getter<T> {
 public:
  constexpr NullGetter() noexcept = default;
  void beforeGet(iattr::AttributeInterface<T>&) override {}
  void get(iattr::AttributeInterface<T>&) override {}
};

// One shared instance per value type, built before any attribute; attributes only point to it.
template <typename T>
inline NullGetter<T> nullGetter;

}  // namespace atat

#endif
