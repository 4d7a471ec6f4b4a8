// The translator information of an elaboration: which translator explains the status, and
// the ordered items it needs ("translator", "translator_info": {"is_debug", "version",
// "ordered_data"}).
#ifndef ZUXLATOR_JSON1_H
#define ZUXLATOR_JSON1_H

#include "support/jsonz/jsonz.h"
#include "support/zuerr/Status.h"

namespace zuxlator {
namespace json1 {

// Makes sure the elaboration names the translator and holds "translator_info" with
// "ordered_data", and returns the cursor at which the next item goes (after the items
// already there), with the record's own grower. An existing "translator_info" is completed,
// never written twice. The cursor is null when the buffer cannot be made or grown, when the
// record is null, when the elaboration is not one JSON object, when it already names another
// translator (the first translator and its items stay), or when its "translator_info" is not
// an object or its "ordered_data" not an array. The code is never changed.
zuerr::JsonCursor addTranslatorInfo(const char* translatorName, zuerr::Status* status) noexcept;
// The same, arguments in the other order.
inline zuerr::JsonCursor addTranslatorInfo(zuerr::Status* status, const char* translatorName) noexcept {
    return addTranslatorInfo(translatorName, status);
}

}  // namespace json1
}  // namespace zuxlator

#endif
