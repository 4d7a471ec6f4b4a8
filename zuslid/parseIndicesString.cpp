/*
 * Parses channel index lists into a flat vector of indices. parseIndexList walks the text item by
 * item and uses readNumber for each digit run. It expands each number or range into consecutive
 * entries, and caps both the size of a number and the total count before any entry is written.
 */
#include "zuslid/parseIndicesString.h"

#include <string_view>

#include "zuslid/CharacterClasses.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/SlidErrors.h"

namespace zuslid {
namespace {

// The digit run at pos, moving pos past it; false when its value exceeds kMaxIndexListValue.
bool readNumber(std::string_view text, std::size_t& pos, std::uint32_t& value) noexcept {
  std::uint64_t result = 0;
  bool fits = true;
  for (; pos < text.size() && isDecimalDigit(text[pos]); ++pos) {
    // Digits past the limit are still consumed so pos lands after the whole run, but the value
    // stops growing.
    if (fits) {
      result = result * 10 + static_cast<std::uint64_t>(text[pos] - '0');
      fits = result <= kMaxIndexListValue;
    }
  }
  value = static_cast<std::uint32_t>(result);
  return fits;
}

}  // namespace

void parseIndexList(const char* text, zuhtl::Vector<std::uint32_t>& out, zuerr::Status* status) {
  if (statusBlocks(status)) return;
  out = zuhtl::Vector<std::uint32_t>();
  const std::string_view list = text != nullptr ? std::string_view(text) : std::string_view();
  std::size_t pos = 0;
  for (;;) {
    pos = skipListBlanks(list, pos);
    if (pos >= list.size()) break;
    if (!isDecimalDigit(list[pos])) {
      raise(status, ivierrors::ERR_BAD_CHANNEL_NAME, ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_CHANNEL_NAME));
      return;
    }
    std::uint32_t first = 0;
    if (!readNumber(list, pos, first)) {
      raise(status, ivierrors::ERR_BAD_CHANNEL_NAME, ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_CHANNEL_NAME));
      return;
    }
    std::uint32_t last = first;
    // No blank may stand between a number and its range separator.
    if (pos < list.size() && isRangeSeparator(list[pos])) {
      pos = skipListBlanks(list, pos + 1);
      if (pos >= list.size() || !isDecimalDigit(list[pos]) || !readNumber(list, pos, last)) {
        raise(status, ivierrors::ERR_BAD_CHANNEL_NAME, ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_CHANNEL_NAME));
        return;
      }
    }
    // Range length in either direction: "3:1" gives 3 - 1 + 1 = 3 entries.
    const std::uint64_t count = (first <= last ? last - first : first - last) + std::uint64_t{1};
    // Written as a subtraction so the sum cannot overflow; this check keeps out at or below
    // kMaxIndexListEntries.
    if (count > kMaxIndexListEntries - out.size()) {
      raise(status, ivierrors::ERR_OUT_OF_MEMORY, ZUERR_CONSTANT_SITE(ivierrors::ERR_OUT_OF_MEMORY));
      return;
    }
    std::size_t at = out.size();
    out.insertFill(at, static_cast<std::size_t>(count), 0, status);
    if (status->code < 0) return;
    if (first <= last) {
      for (std::uint32_t i = first; i <= last; ++i) out[at++] = i;
    } else {
      // Counts down from first to last inclusive; starting at first + 1 lets the post-decrement
      // test stop at last even when it is 0.
      for (std::uint32_t i = first + 1; i-- > last;) out[at++] = i;
    }
    pos = skipListBlanks(list, pos);
    if (pos >= list.size()) break;
    if (list[pos] != ',') {
      raise(status, ivierrors::ERR_BAD_CHANNEL_NAME, ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_CHANNEL_NAME));
      return;
    }
    ++pos;
  }
  // Only blank or absent text gets here with nothing, since a lone comma fails the digit check.
  if (out.empty()) status->setCode(kErrorIndexListSelectsNothing);
}

}  // namespace zuslid
