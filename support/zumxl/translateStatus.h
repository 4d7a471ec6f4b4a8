// Translation of a status record into message text in the caller's language.
#ifndef ZUMXL_TRANSLATESTATUS_H
#define ZUMXL_TRANSLATESTATUS_H

#include <cstdint>

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"

// Replaces text with the message of the status: its static description, the dynamic
// description of its ordered items, debug information and nested errors, as the flags word
// asks (0x1 static, 0x2 dynamic, 0x4 debug, 0x8 nested; 0x40000000 is ignored), in the
// language of the language word (bits 0-7 language index, bits 8-11 development environment).
// Does nothing when the code of status is 0 or error already holds an error.
//
// A translation that fails is repeated with fewer demands: without nested errors, then with
// the static description alone, then with the static description of the bare code by the
// default translator. A failure that survives them all stays in error, and its JSON text ends
// the message, after an empty line when some text was produced. Every call creates and
// destroys its own translator session; no lock is taken.
void zumxl_translateStatus(const zuerr::Status* status, std::uint32_t language, std::uint32_t flags,
                           zuhtl::String* text, zuerr::Status* error) noexcept;

#endif
