// The fetch-verify request: resolves the fetch settings and answers a snapshot of them.
// The session's state delegate implements it; the fetch attributes' getters and the session's
// fetch hold it.
#ifndef ZUSDO_SESSION_FETCHVERIFYINTERFACE_H
#define ZUSDO_SESSION_FETCHVERIFYINTERFACE_H

#include "zusdo/fetch/FetchParameters.h"

namespace zusdo {

class FetchVerifyInterface {
 public:
  // Validates and coerces every stale fetch setting and returns a copy of the result; errors
  // of the rules propagate (0xBFFA0010 and the rules' own codes).
  virtual FetchParameters verifyFetch() = 0;
  virtual ~FetchVerifyInterface() = default;
};

}  // namespace zusdo

#endif
