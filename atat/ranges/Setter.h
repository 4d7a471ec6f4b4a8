// Write policy of a typed attribute.
#ifndef ATAT_RANGES_SETTER_H
#define ATAT_RANGES_SETTER_H

#include "atat/iattr/AttributeInterface.h"

namespace atat {

template <typename T>
class Setter {
 public:
  virtual ~Setter() = default;
  // Before a public set; a throw (zuerr::Exception) refuses it with the attribute untouched.
  virtual void beforeSet(iattr::AttributeInterface<T>& attribute) = 0;
  // Before a reset to the default; a throw refuses it with the attribute untouched.
  virtual void beforeReset(iattr::AttributeInterface<T>& attribute) = 0;
  // After a public set, also when nothing changed; a throw undoes the set.
  virtual void afterSet(iattr::AttributeInterface<T>& attribute) = 0;
  // After a reset, also when nothing changed; a throw undoes the reset.
  virtual void afterReset(iattr::AttributeInterface<T>& attribute) = 0;
};

}  // namespace atat

#endif
