/*
 * Checks desired values and builds the expert's refusals. A refusal is a zuerr::Exception whose
 * status first takes a code and a raise site; only when the code is taken does a JsonCursor get
 * the translator information, and usage items are then appended in order before the throw. 64-bit
 * values are formatted into a fixed buffer through the platform's bounded print and appended as
 * JSON strings. Range checks accept either accessor kind through the desiredOf overloads.
 */
#include "zusdo/builders/utilities.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdarg>

#include "atat/ranges/DefaultComparison.h"
#include "midt/AccessorElaboration.h"
#include "midt/Errors.h"
#include "support/zuapal/format.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"
#include "support/zuxlator/json1.h"

namespace zusdo {

namespace {

// Reports quote this site; its line stays fixed.
const zuerr::ErrorConstantSite kInvalidValueSite{{__FILE__, 62, "zu4410api"},
                                                 "zumxl::kErrorInvalidAttributeValue"};

// The decimal text of a 64-bit integer item.
struct NumberText {
  // 100 bytes is ample: the longest 64-bit decimal, "-9223372036854775808", takes 20 characters
  // plus the terminator.
  char text[100];
};

// Writes the digits as a JSON string, exactly as they were formatted, rather than as a JSON
// number.
zuerr::JsonCursor& addDecimalTextItem(zuerr::JsonCursor& cursor, const char* usage, const NumberText& number,
                                      const char* valueType) noexcept {
  return zuerr::appendUsageItem(cursor, usage, [&number, valueType](char* p, const zuerr::JsonGrower* g) {
    p = jsonz_addString(p, "value", number.text, g);
    return jsonz_addString(p, "value_type", valueType, g);
  });
}

// The desired value behind either accessor kind of the range check.
double desiredOf(midt::AttributeDesiredReaderAccessor<double>& accessor) { return accessor.read(); }
// Overload resolution picks the reader at compile time, so checkInRange compiles only for these
// two accessor types.
double desiredOf(midt::AttributeCoercedWriterAccessor<double>& accessor) { return accessor.readDesired(); }

// Items of a range refusal; the value is read again for them, as every rule does.
template <typename Accessor>
[[noreturn]] void refuseOutOfRange(Accessor& accessor, double min, double max) {
  // A static inside a function template exists once per instantiation, so each accessor type gets
  // its own site object, and each records this same place.
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  // When the status does not take the code, no items are added, but the exception is still thrown.
  if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
    midt::addAccessorAttributeElaboration(cursor, accessor);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", desiredOf(accessor));
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeMinValue", min);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeMaxValue", max);
  }
  throw failure;
}

template <typename Accessor>
void checkInRange(Accessor& accessor, double min, double max) {
  using Compare = atat::DefaultComparison<double>;
  const double value = desiredOf(accessor);
  // Example with min 0 and max 10: 10 passes, since the bounds are inclusive. With a NaN max,
  // 1e300 passes but infinity is refused by the DBL_MAX test, which also fails for NaN.
  bool refused = Compare::compare(value, min) == -1 || std::isnan(value);
  if (!refused && !std::isnan(max)) refused = Compare::compare(value, max) == 1;
  if (!refused) refused = !(std::fabs(value) <= DBL_MAX);
  if (refused) refuseOutOfRange(accessor, min, max);
}

}  // namespace

void checkValidValues(midt::AttributeDesiredReaderAccessor<int>& accessor,
                      const std::vector<int>& validValues) {
  if (validValues.empty()) return;
  const int desired = accessor.read();
  // Linear search. For the list {1, 2, 4}, a desired 3 falls through to the refusal.
  if (std::find(validValues.begin(), validValues.end(), desired) != validValues.end()) return;

  zuerr::Exception failure;
  zuerr::Status& status = failure.status;
  // Unlike beginRuleElaboration, this builds its cursor directly from the status, with the
  // file-level site.
  if (status.setCodeWithConstant(kErrorInvalidAttributeValue, kInvalidValueSite)) {
    const int refused = accessor.read();
    zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(midt::kTranslatorName, &status);
    midt::addAccessorAttributeElaboration(cursor, accessor);
    zuerr::addElaborationInt32Item(cursor, "kUsageTypeInvalidValue", refused);
    zuerr::addElaborationInt32ListItem(cursor, "kUsageTypeValidValues", validValues);
  }
  throw failure;
}

int formatNumberText(char* buffer, std::size_t size, const char* format, ...) noexcept {
  va_list arguments;
  va_start(arguments, format);
  // do_vsnprintf receives the va_list, and va_end must follow va_start on every path. For example,
  // "%li" with -42 writes "-42" and returns 3.
  const int written = do_vsnprintf(buffer, size, format, arguments);
  va_end(arguments);
  return written;
}

bool beginRuleElaboration(zuerr::Status& status, std::int32_t code, const zuerr::ErrorConstantSite& site,
                          zuerr::JsonCursor& cursor) noexcept {
  // The code and the site are taken first, and only after that does the cursor move inside the
  // status; the caller's cursor is replaced.
  if (!status.setCodeWithConstant(code, site)) return false;
  status.rootCursor(2);
  cursor = zuxlator::json1::addTranslatorInfo(&status, midt::kTranslatorName);
  return true;
}

zuerr::JsonCursor& addElaborationInt64Item(zuerr::JsonCursor& cursor, const char* usage,
                                           std::int64_t value) noexcept {
  NumberText number;
  // The cast makes the argument long, which is the type "%li" expects; 123 becomes "123".
  formatNumberText(number.text, sizeof number.text, "%li", static_cast<long>(value));
  return addDecimalTextItem(cursor, usage, number, "int64_t");
}

zuerr::JsonCursor& addElaborationUInt64Item(zuerr::JsonCursor& cursor, const char* usage,
                                            std::uint64_t value) noexcept {
  NumberText number;
  formatNumberText(number.text, sizeof number.text, "%lu", static_cast<unsigned long>(value));
  return addDecimalTextItem(cursor, usage, number, "uint64_t");
}

zuerr::JsonCursor& addElaborationComment(zuerr::JsonCursor& cursor, const char* text) noexcept {
  // Writes an unnamed array element straight at cursor.cursor, not through appendUsageItem, and
  // stores the advanced position back so the next item follows it.
  char* p = jsonz_beginObject(cursor.cursor, nullptr, &cursor.grower);
  p = jsonz_addString(p, "type", "comment", &cursor.grower);
  p = jsonz_addString(p, "comment", text, &cursor.grower);
  cursor.cursor = jsonz_endObject(p);
  return cursor;
}

zuerr::JsonCursor& addElaborationSeparator(zuerr::JsonCursor& cursor) noexcept {
  char* p = jsonz_beginObject(cursor.cursor, nullptr, &cursor.grower);
  p = jsonz_addString(p, "type", "empty", &cursor.grower);
  cursor.cursor = jsonz_endObject(p);
  return cursor;
}

zuerr::JsonCursor& addElaborationStringListItem(zuerr::JsonCursor& cursor, const char* usage,
                                                const std::vector<std::string>& values) noexcept {
  return zuerr::appendUsageItem(cursor, usage, [&values](char* p, const zuerr::JsonGrower* g) {
    p = jsonz_beginArray(p, "value", g);
    // Strings keep the vector's order; an empty vector gives "value": [].
    for (const std::string& v : values) p = jsonz_addString(p, nullptr, v.c_str(), g);
    p = jsonz_endArray(p);
    return jsonz_addString(p, "value_type", "string", g);
  });
}

namespace internal {
const zuerr::ErrorConstantSite& enumValidValuesSite() noexcept {
  // One site is built on the first call and shared by every enumeration instantiation of the
  // header's checkValidValues, instead of one static per instantiation.
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"},
                                             kErrorInvalidAttributeValueConstant};
  return site;
}
}  // namespace internal

void checkDesiredInRange(midt::AttributeDesiredReaderAccessor<double>& accessor, double min, double max) {
  // Each overload instantiates its own checkInRange and so its own refuseOutOfRange site.
  checkInRange(accessor, min, max);
}

void checkDesiredInRange(midt::AttributeCoercedWriterAccessor<double>& accessor, double min, double max) {
  checkInRange(accessor, min, max);
}

}  // namespace zusdo
