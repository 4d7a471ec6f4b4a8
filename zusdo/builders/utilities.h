// Checks shared by the expert's builders, and the way every rule of the expert refuses a value:
// a zuerr::Exception whose status names the code, the raise site and, for the translator
// "mxlator_zu4410API", ordered usage items (the attribute first, then the refused value, then
// what would have been accepted).
#ifndef ZUSDO_BUILDERS_UTILITIES_H
#define ZUSDO_BUILDERS_UTILITIES_H

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "midt/AccessorElaboration.h"
#include "midt/AttributeAccessors.h"
#include "support/jsonz/jsonz.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"
#include "zusdo/attributes/AttributeErrors.h"
#include "zusdo/session/SessionErrors.h"

namespace zusdo {

// The codes the expert's rules raise, each with the text its raise sites record as
// "error_constant".

// A desired value is refused: out of range, not allowed, inconsistent with another setting
// (kErrorInvalidValue, 0xBFFA0010, of the session's codes).
constexpr const char* kErrorInvalidValueConstant = "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)";
// Records times record length do not fit the onboard memory.
constexpr std::int32_t kErrorRecordsDoNotFitMemory = static_cast<std::int32_t>(0xBFFA4003u);
constexpr const char* kErrorRecordsDoNotFitMemoryConstant =
    "((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 3L)";
// The vertical range is above the largest allowed range.
constexpr std::int32_t kErrorVerticalRangeTooLarge = static_cast<std::int32_t>(0xBFFA4074u);
constexpr const char* kErrorVerticalRangeTooLargeConstant =
    "((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 116L)";
// The vertical offset exceeds the maximum offset.
constexpr std::int32_t kErrorVerticalOffsetTooLarge = static_cast<std::int32_t>(0xBFFA4075u);
constexpr const char* kErrorVerticalOffsetTooLargeConstant =
    "((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 117L)";
// A Tando-synchronised trigger is asked for together with an external sample clock.
constexpr std::int32_t kErrorTandoWithExternalClock = static_cast<std::int32_t>(0xBFFA40B8u);
constexpr const char* kErrorTandoWithExternalClockConstant =
    "((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 184L)";
// Two clock terminals that may not both be external are both external.
constexpr std::int32_t kErrorInvalidRefClkSrcGivenSampClkSrc = static_cast<std::int32_t>(0xBFFA90B1u);
constexpr const char* kErrorInvalidRefClkSrcGivenSampClkSrcConstant =
    "zumxl::kErrorInvalidRefClkSrcGivenSampClkSrc";
// A value is not among the valid values, or not a usable number.
// kErrorInvalidAttributeValue (0xBFFA9126) comes with the attribute errors.
constexpr const char* kErrorInvalidAttributeValueConstant = "zumxl::kErrorInvalidAttributeValue";
// An internal table of the rules is inconsistent (kErrorSoftwareFault, 0xBFFA9178, of the session's
// codes).
constexpr const char* kErrorSoftwareFaultConstant = "zumxl::kErrorSoftwareFault";

// printf-style formatting through the platform layer's bounded print: at most size bytes,
// terminator included, are written (nothing when size is 0). Returns what vsnprintf returns.
int formatNumberText(char* buffer, std::size_t size, const char* format, ...) noexcept
    __attribute__((format(printf, 3, 4)));

// The first steps of a rule's refusal on the exception's empty status: takes the code with
// the site and, when taken, opens the translator's ordered list and sets cursor inside it.
// Returns whether the code was taken; the caller then appends its items and throws.
bool beginRuleElaboration(zuerr::Status& status, std::int32_t code, const zuerr::ErrorConstantSite& site,
                          zuerr::JsonCursor& cursor) noexcept;

// Usage items of the expert besides those of zuerr (support/zuerr/ElaborationItems.h).

// "value": the decimal text ("%li") as a JSON string, "value_type": "int64_t".
zuerr::JsonCursor& addElaborationInt64Item(zuerr::JsonCursor& cursor, const char* usage,
                                           std::int64_t value) noexcept;
// "value": the decimal text ("%lu") as a JSON string, "value_type": "uint64_t".
zuerr::JsonCursor& addElaborationUInt64Item(zuerr::JsonCursor& cursor, const char* usage,
                                            std::uint64_t value) noexcept;
// {"type":"comment","comment":text}.
zuerr::JsonCursor& addElaborationComment(zuerr::JsonCursor& cursor, const char* text) noexcept;
// {"type":"empty"}: starts the items of the second attribute when one error reports two.
zuerr::JsonCursor& addElaborationSeparator(zuerr::JsonCursor& cursor) noexcept;
// "value": an array of the strings in order, "value_type": "string".
zuerr::JsonCursor& addElaborationStringListItem(zuerr::JsonCursor& cursor, const char* usage,
                                                const std::vector<std::string>& values) noexcept;

// Writes "value_type":{"type":"enum","id":<attributeId>,"value_type":"int32_t"} at p, the
// member of an enumeration item; the id names the attribute whose enumeration the value
// belongs to.
template <typename E>
char* addElaborationEnumValueType(char* p, const zuerr::JsonGrower* grower,
                                  std::int32_t attributeId) noexcept {
  static_assert(std::is_enum<E>::value, "an enumeration item holds an enumeration");
  p = jsonz_beginObject(p, "value_type", grower);
  p = jsonz_addString(p, "type", "enum", grower);
  p = jsonz_addInt(p, "id", attributeId, grower);
  p = jsonz_addString(p, "value_type", "int32_t", grower);
  return jsonz_endObject(p);
}

// "value": the int32 value, "value_type": the enumeration of the attribute.
template <typename E>
zuerr::JsonCursor& addElaborationEnumItem(zuerr::JsonCursor& cursor, const char* usage,
                                          std::int32_t attributeId, E value) noexcept {
  return zuerr::appendUsageItem(cursor, usage, [attributeId, value](char* p, const zuerr::JsonGrower* g) {
    p = jsonz_addInt(p, "value", static_cast<std::int32_t>(value), g);
    return addElaborationEnumValueType<E>(p, g, attributeId);
  });
}

// "value": an array of the int32 values in order, "value_type": the enumeration of the attribute.
template <typename E>
zuerr::JsonCursor& addElaborationEnumListItem(zuerr::JsonCursor& cursor, const char* usage,
                                              std::int32_t attributeId,
                                              const std::vector<E>& values) noexcept {
  return zuerr::appendUsageItem(cursor, usage, [attributeId, &values](char* p, const zuerr::JsonGrower* g) {
    p = jsonz_beginArray(p, "value", g);
    for (const E v : values) p = jsonz_addInt(p, nullptr, static_cast<std::int32_t>(v), g);
    p = jsonz_endArray(p);
    return addElaborationEnumValueType<E>(p, g, attributeId);
  });
}

// Accepts the desired value of an int32 attribute when the list is empty (no restriction; the
// value is not read) or holds it; otherwise throws zuerr::Exception 0xBFFA9126 naming the
// attribute, the refused value and the whole list. Nothing in the graph changes.
void checkValidValues(midt::AttributeDesiredReaderAccessor<int>& accessor,
                      const std::vector<int>& validValues);

namespace internal {
const zuerr::ErrorConstantSite& enumValidValuesSite() noexcept;
}  // namespace internal

// The same for an enumeration attribute; both items are enumeration items of the attribute.
template <typename E, typename = typename std::enable_if<std::is_enum<E>::value>::type>
void checkValidValues(midt::AttributeDesiredReaderAccessor<E>& accessor, const std::vector<E>& validValues) {
  if (validValues.empty()) return;
  if (std::find(validValues.begin(), validValues.end(), accessor.read()) != validValues.end()) return;

  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  if (beginRuleElaboration(failure.status, kErrorInvalidAttributeValue, internal::enumValidValuesSite(),
                           cursor)) {
    const std::int32_t id = accessor.getAttribute().getId();
    midt::addAccessorAttributeElaboration(cursor, accessor);
    addElaborationEnumItem(cursor, "kUsageTypeInvalidValue", id, accessor.read());
    addElaborationEnumListItem(cursor, "kUsageTypeValidValues", id, validValues);
  }
  throw failure;
}

// Refuses with 0xBFFA0010 a desired value below min or above max (both inclusive, equal within
// atat::DefaultComparison<double>), NaN or infinite; a NaN max sets no upper bound. The items:
// the attribute, the value, min and max as floats.
void checkDesiredInRange(midt::AttributeDesiredReaderAccessor<double>& accessor, double min, double max);
// The same for the desired value behind the accessor of a builder that coerces the attribute.
void checkDesiredInRange(midt::AttributeCoercedWriterAccessor<double>& accessor, double min, double max);

}  // namespace zusdo

#endif
