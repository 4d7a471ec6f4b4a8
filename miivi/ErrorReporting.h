// How the auxiliary library's entry points report a failure: the exception in flight becomes
// the returned status, and its explanation, translated, the engine's error information.
#ifndef MIIVI_ERRORREPORTING_H
#define MIIVI_ERRORREPORTING_H

#include <cstdint>

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"

namespace miivi {

class IviWrapperInterface;

// The message translator as the error path uses it.
class MxlWrapper {
 public:
  virtual ~MxlWrapper() = default;
  // The status as text in the language; a failure leaves its status in error.
  virtual void translateStatus(const zuerr::Status* status, std::int32_t language, std::int32_t flags,
                               zuhtl::String* text, zuerr::Status* error);
  // Codes keep their value in this library.
  virtual void mapStatusCode(zuerr::Status* status);
};

// Only inside a catch handler: merges the exception being handled into the status. A
// zuerr::ExceptionBase gives its status; std::bad_alloc 0xBFFA0056 and any other
// std::exception 0xBFFA0000, each with "std_exception_what". Other exceptions pass through.
void translateException(zuerr::Status* status);

// The text handed to the engine when the translator cannot explain a status.
constexpr const char* kNoDescription = "Could not retrieve error description.";
// Longest elaboration the engine takes unmarked; a longer one gets "..." at 1020 to 1022.
constexpr std::size_t kLongestElaboration = 1022;

// Only inside a catch handler: translateException, then the translated dynamic part of the
// status (flags | 0xA) as the error information of the wrapper's handle, through the
// engine's raw mode (never raises). A status whose dynamic part is empty is described by its
// code's own text (flags | 0x1). The status keeps the code the entry point returns.
void reportErrorToIvi(zuerr::Status* status, IviWrapperInterface* wrapper, MxlWrapper* mxl, std::uint32_t language,
                      std::int32_t flags);

}  // namespace miivi

#endif
