// Read policy of the attributes that the fetch rules compute: every read first brings the
// fetch settings up to date.
#ifndef ZUSDO_ATTRIBUTES_FETCHGETTER_H
#define ZUSDO_ATTRIBUTES_FETCHGETTER_H

#include "atat/ranges/Getter.h"
#include "zusdo/session/FetchVerifyInterface.h"

namespace zusdo {

template <typename T>
class FetchGetter : public atat::Getter<T> {
 public:
  // The verifier is the session's state delegate; not owned, it outlives the policy.
  explicit FetchGetter(FetchVerifyInterface* verifier) noexcept : verifier(verifier) {}

  void beforeGet(iattr::AttributeInterface<T>&) override {}
  // Only the side effect counts: afterwards the coerced values the fetch rules write are
  // current. A failure of the verification leaves the read without a value.
  void get(iattr::AttributeInterface<T>&) override { (void)verifier->verifyFetch(); }

  FetchVerifyInterface* const verifier;
};

}  // namespace zusdo

#endif
