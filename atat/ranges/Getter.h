// Read policy of a typed attribute.
#ifndef ATAT_RANGES_GETTER_H
#define ATAT_RANGES_GETTER_H

#include "atat/iattr/AttributeInterface.h"

namespace atat {

template <typename T>
class Getter {
 public:
  virtual ~Getter() = default;
  // Runs first on every public read; refuses by throwing zuerr::Exception.
  virtual void beforeGet(iattr::AttributeInterface<T>& attribute) = 0;
  // Runs second; brings the attribute's coerced value up to date (it may verify the session
  // or write a computed value). The read then returns the coerced value.
  virtual void get(iattr::AttributeInterface<T>& attribute) = 0;
};

}  // namespace atat

#endif
