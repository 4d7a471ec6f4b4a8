// What the primitives of the synchronisation blocks share: binding to the block's context and
// turning a failed register access into the exception.
#ifndef ZUSYNCIDL_SYNCBLOCK_H
#define ZUSYNCIDL_SYNCBLOCK_H

#include <cstdint>

#include "support/zuapal/tStatus.h"
#include "support/zuerr/Status.h"
#include "zuifw/Context.h"

namespace zusyncidl {

// Throws -52003 with the mismatch text when the block id (identity bits 0-15) is not uid, then
// checks version 0 / oldest 0 and throws its failure. Touches no register.
void bindBlock(const zuifw::ContextInterface& context, std::uint16_t uid, const char* mismatch,
               const zuerr::ErrorConstantSite& site);
// Throws a status that holds an error, unless an exception is already on its way.
void throwIfError(const nZUAPALS100::tStatus& status);
// Throws code with its site and the member "zusyncidl_debug".
[[noreturn]] void raiseSync(std::int32_t code, const zuerr::ErrorConstantSite& site, const char* debug);

}  // namespace zusyncidl

#endif
