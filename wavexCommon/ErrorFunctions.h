// What the open and close functions use of the error functions.
#ifndef WAVEXCOMMON_ERRORFUNCTIONS_H
#define WAVEXCOMMON_ERRORFUNCTIONS_H

#include <cstdint>

#include "wavex4410.h"

namespace wavexcommon {

// The session's full error description into the caller's buffer, taken (cleared) on a read,
// under the session lock when a session is given; the language applies without a session.
ViStatus getErrorWithLanguageLocked(ViSession vi, ViStatus* code, ViInt32 bufferSize, ViChar* buffer,
                                    std::int32_t language) noexcept;

}  // namespace wavexcommon

#endif
