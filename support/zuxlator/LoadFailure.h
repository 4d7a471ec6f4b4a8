// The message of a library that could not be loaded by name. zudynlib keeps the loader's own
// words in the elaboration's "internal_error", which a message does not show; these items
// show the library and those words in the message itself.
#ifndef ZUXLATOR_LOADFAILURE_H
#define ZUXLATOR_LOADFAILURE_H

#include "support/zuerr/Status.h"

namespace zuxlator {
namespace json1 {

// After a failed zudynlib_load or zudynlib_symbol on the status: names the translator (as
// addTranslatorInfo does) and appends "kUsageTypeLibraryName" with the library as it was asked
// for and, when the elaboration holds one, "kUsageTypeLoaderMessage" with the loader's message.
// Returns the cursor after the items (null when they could not be written).
zuerr::JsonCursor addLoadFailureItems(const char* translatorName, const char* library, zuerr::Status* status) noexcept;

}  // namespace json1
}  // namespace zuxlator

#endif
