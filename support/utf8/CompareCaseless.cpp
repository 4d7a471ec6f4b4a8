#include "support/utf8/CompareCaseless.h"

#include <cstring>

#include "support/utf8/CaseFoldTable.h"
#include "support/utf8/Utf8Decode.h"

int utf8_foldCase(std::uint32_t cp, std::uint32_t out[3]) noexcept {
  for (const utf8_detail::CaseFoldRange& range : utf8_detail::kCaseFoldRanges) {
    if (cp < range.first) break;
    if (cp > range.last) continue;
    const std::uint32_t* entry = range.entries + (cp - range.first) * range.slots;
    int count = 0;
    // A fold never contains U+0000, so the first zero slot ends the entry.
    while (count < static_cast<int>(range.slots) && entry[count] != 0) {
      out[count] = entry[count];
      ++count;
    }
    return count;
  }
  out[0] = cp;
  return 1;
}

namespace {

// Delivers the folded code points of one byte range one at a time.
class FoldedReader {
 public:
  FoldedReader(const char* begin, const char* end) noexcept : cursor_(begin), end_(end) {}

  // Stores the next folded code point in cp; false when the range is exhausted.
  bool next(std::uint32_t& cp) noexcept {
    if (pos_ == count_) {
      if (cursor_ == nullptr || cursor_ >= end_) return false;
      count_ = utf8_foldCase(utf8_decodeCodePoint(cursor_, end_), pending_);
      pos_ = 0;
    }
    cp = pending_[pos_++];
    return true;
  }

 private:
  const char* cursor_;
  const char* end_;
  std::uint32_t pending_[3] = {0, 0, 0};
  int count_ = 0;
  int pos_ = 0;
};

std::size_t rangeSize(const char* begin, const char* end) noexcept {
  return begin != nullptr && end > begin ? static_cast<std::size_t>(end - begin) : 0;
}

}  // namespace

int utf8_compareCaseless(const char* aBegin, const char* aEnd, const char* bBegin,
                         const char* bEnd) noexcept {
  // memcmp rather than strncmp: a range may hold a NUL, and bytes after it still count.
  const std::size_t aSize = rangeSize(aBegin, aEnd);
  const std::size_t bSize = rangeSize(bBegin, bEnd);
  if (aSize == bSize && (aSize == 0 || std::memcmp(aBegin, bBegin, aSize) == 0)) return 0;

  FoldedReader a(aBegin, aBegin + aSize);
  FoldedReader b(bBegin, bBegin + bSize);
  for (;;) {
    std::uint32_t ca = 0;
    std::uint32_t cb = 0;
    const bool haveA = a.next(ca);
    const bool haveB = b.next(cb);
    if (!haveA) return haveB ? -1 : 0;
    if (!haveB) return 1;
    if (ca != cb) return ca < cb ? -1 : 1;
  }
}
