/*
 * Decodes one UTF-8 sequence at a time in two ways: leniently, where every byte yields some code
 * point, and strictly, where a malformed sequence yields an error code and moves nothing. Both
 * share the lead-byte classification and the lead-byte payload mask.
 */
#include "support/utf8/Utf8Decode.h"

namespace {

// Number of following bytes that a lead byte announces; 0 for a byte that stands alone.
int followerCount(unsigned char lead) noexcept {
  // 0xC3 gives 1 and 0xE2 gives 2, while a byte such as 0x41 or 0x80 matches no pattern and stands
  // alone.
  if ((lead & 0xE0u) == 0xC0u) return 1;
  if ((lead & 0xF0u) == 0xE0u) return 2;
  if ((lead & 0xF8u) == 0xF0u) return 3;
  return 0;
}

std::uint32_t leadBits(unsigned char lead, int followers) noexcept {
  // Indexed by follower count: a standalone byte keeps all eight bits, and 0xE2 with two followers
  // keeps 0x02.
  static const unsigned char kMask[] = {0xFFu, 0x1Fu, 0x0Fu, 0x07u};
  return lead & kMask[followers];
}

}  // namespace

std::uint32_t decodeUtf8CodePoint(const char*& cursor, const char* end) noexcept {
  if (cursor >= end) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(cursor);
  const auto* e = reinterpret_cast<const unsigned char*>(end);
  const int followers = followerCount(*p);
  std::uint32_t cp = leadBits(*p, followers);
  ++p;
  // The bound matters: callers hand in ranges that are not NUL-terminated and may end in
  // the middle of a sequence.
  for (int i = 0; i < followers && p < e; ++i, ++p) cp = (cp << 6) | (*p & 0x3Fu);
  cursor = reinterpret_cast<const char*>(p);
  return cp;
}

int validateNextUtf8CodePoint(const char*& cursor, const char* end, std::uint32_t& out) noexcept {
  if (cursor >= end) return kUtf8Truncated;
  const auto* p = reinterpret_cast<const unsigned char*>(cursor);
  const unsigned char lead = *p;
  if (lead < 0x80u) {
    out = lead;
    ++cursor;
    return kUtf8Valid;
  }
  const int followers = followerCount(lead);
  if (followers == 0) return kUtf8InvalidLead;
  // With three followers the sequence needs four bytes, so three or fewer left before end is
  // truncation; this keeps every p[i] below inside the range.
  if (end - cursor <= followers) return kUtf8Truncated;
  std::uint32_t cp = leadBits(lead, followers);
  for (int i = 1; i <= followers; ++i) {
    if ((p[i] & 0xC0u) != 0x80u) return kUtf8MissingContinuation;
    cp = (cp << 6) | (p[i] & 0x3Fu);
  }
  static const std::uint32_t kSmallest[] = {0, 0x80u, 0x800u, 0x10000u};
  if (cp < kSmallest[followers]) return kUtf8Overlong;
  if (cp > 0x10FFFFu || (cp >= 0xD800u && cp <= 0xDFFFu)) return kUtf8OutOfRange;
  out = cp;
  cursor += followers + 1;
  return kUtf8Valid;
}
