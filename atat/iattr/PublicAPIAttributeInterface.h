// The typed face through which the device API sets and reads an attribute.
#ifndef ATAT_IATTR_PUBLICAPIATTRIBUTEINTERFACE_H
#define ATAT_IATTR_PUBLICAPIATTRIBUTEINTERFACE_H

#include <string>
#include <type_traits>

namespace iattr {

// P is the public access type: int for every enumeration, the value type itself otherwise.
template <typename P>
class PublicAPIAttributeInterface {
 public:
  // The user's set: setter hooks, coercion through the range, rollback when a step throws.
  virtual void set(P value) = 0;
  // The user's read: getter hooks (which may verify the session), then the coerced value.
  virtual P get() = 0;
  // The desired value; no policy runs.
  virtual P getDesired() = 0;
  virtual ~PublicAPIAttributeInterface() = default;
};

// The public access type of a value type T.
template <typename T, bool = std::is_enum<T>::value>
struct PublicAccessType {
  using type = T;
};
template <typename T>
struct PublicAccessType<T, true> {
  using type = int;
};

}  // namespace iattr

#endif
