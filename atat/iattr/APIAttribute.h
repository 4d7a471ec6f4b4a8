// The user's view of a typed attribute; implements the public face by forwarding to the
// attribute's own read, write and desired read.
#ifndef ATAT_IATTR_APIATTRIBUTE_H
#define ATAT_IATTR_APIATTRIBUTE_H

#include "atat/iattr/AttributeBaseInterface.h"
#include "atat/iattr/PublicAPIAttributeInterface.h"

namespace iattr {

template <typename T>
class APIAttribute : public AttributeBaseInterface,
                     public PublicAPIAttributeInterface<typename PublicAccessType<T>::type> {
 public:
  using PublicType = typename PublicAccessType<T>::type;

  // Read through the getter policy; returns the coerced value. Policy failures pass on.
  virtual T getValue() = 0;
  // Write as the user through the setter hooks and the range; undone when a step throws.
  virtual void setValue(const T& value) = 0;
  // The desired value; no policy runs.
  virtual T getDesiredValue() = 0;

  // An int given for an enumeration is taken as its value unchecked: the range and the
  // setter decide whether it is acceptable.
  void set(PublicType value) override {
    const T local = static_cast<T>(value);
    setValue(local);
  }
  PublicType get() override { return static_cast<PublicType>(getValue()); }
  PublicType getDesired() override { return static_cast<PublicType>(getDesiredValue()); }
};

}  // namespace iattr

#endif
