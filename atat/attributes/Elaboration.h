// What the attribute library writes into the elaboration of the errors it raises or passes
// on: the items go to the device API's translator.
#ifndef ATAT_ATTRIBUTES_ELABORATION_H
#define ATAT_ATTRIBUTES_ELABORATION_H

#include <cstdint>

#include "support/jsonz/jsonz.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"
#include "support/zuxlator/xlator.h"

namespace atat {

constexpr const char* kTranslatorName = zuxlator::kDeviceApiXlatorName;

// The cursor behind the ordered items of the device API's translator; null (items dropped)
// when the status names another translator or its buffer cannot grow.
zuerr::JsonCursor beginTranslatorItems(zuerr::Status& status) noexcept;

// Appends "kUsageTypeAttributeIdentifier" (the id as uint32) and, only for a channel name
// that is neither null nor empty, "kUsageTypeChannelName". The code is never changed.
void addAttributeContext(zuerr::Status& status, std::int32_t id, const char* channelName) noexcept;

// Appends {"type":"comment","comment":<text>} through the cursor.
void addCommentItem(zuerr::JsonCursor& cursor, const char* text) noexcept;

// The status carried by an exception, extended in place by handlers that rethrow.
inline zuerr::Status& exceptionStatus(zuerr::ExceptionBase& e) noexcept { return e.status; }

}  // namespace atat

#endif
