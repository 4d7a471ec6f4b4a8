/*
 * Converts text between the process locale's multibyte encoding and UTF-8, appending the result to
 * a String. Both directions append plain ASCII unchanged; other text goes through a block of wide
 * characters from the containers' allocator, which a BlockGuard frees on every return. The
 * locale-to-UTF-8 direction reports into the caller's status, while the UTF-8-to-locale direction
 * keeps a local status and returns its code. Results follow the current C locale, as mbstowcs and
 * wcstombs do.
 */
#include "support/zuhtl/Utf8Text.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "support/utf8/Utf8Decode.h"
#include "support/zuapal/zuapalerr.h"

namespace zuhtl {

namespace {

// True when no byte has its top bit set; an empty range counts as ASCII.
bool isAscii(const char* text, std::size_t length) noexcept {
  for (std::size_t i = 0; i < length; ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80u) return false;
  return true;
}

// Frees a block of the containers' allocator on every way out.
template <class T>
class BlockGuard {
 public:
  explicit BlockGuard(T* block) noexcept : block_(block) {}
  ~BlockGuard() { err::Allocator<T>::deallocate(block_); }
  BlockGuard(const BlockGuard&) = delete;
  BlockGuard& operator=(const BlockGuard&) = delete;

 private:
  T* block_;
};

}  // namespace

void appendUtf8CodePoint(String& string, std::uint32_t cp, zuerr::Status* status) noexcept {
  if (status != nullptr && status->code < 0) return;
  char bytes[4];
  int count = 0;
  if (cp < 0x80u) {
    string.appendFill(1, static_cast<char>(cp), status);
    return;
  }
  // Two bytes cover 0x80 to 0x7FF: for example 0xE9 gives 0xC3 here and 0xA9 as the last byte.
  if (cp < 0x800u) {
    bytes[count++] = static_cast<char>(0xC0u | (cp >> 6));
  } else if (cp < 0x10000u) {
    bytes[count++] = static_cast<char>(0xE0u | (cp >> 12));
    bytes[count++] = static_cast<char>(0x80u | ((cp >> 6) & 0x3Fu));
  } else {
    bytes[count++] = static_cast<char>(0xF0u | (cp >> 18));
    bytes[count++] = static_cast<char>(0x80u | ((cp >> 12) & 0x3Fu));
    bytes[count++] = static_cast<char>(0x80u | ((cp >> 6) & 0x3Fu));
  }
  bytes[count++] = static_cast<char>(0x80u | (cp & 0x3Fu));
  // One append, so that a failure never leaves half a sequence behind.
  string.append(bytes, bytes + count, status);
}

void appendMultibyteAsUtf8(const char* multibyte, String& utf8, zuerr::Status* status) noexcept {
  if (multibyte == nullptr || *multibyte == '\0') return;
  if (status != nullptr && status->code < 0) return;
  const std::size_t length = std::strlen(multibyte);
  if (isAscii(multibyte, length)) {
    utf8.append(multibyte, multibyte + length, status);
    return;
  }
  // With a null target mbstowcs only counts the wide characters, terminator not included;
  // (size_t)-1 means a sequence the locale cannot decode.
  const std::size_t count = std::mbstowcs(nullptr, multibyte, 0);
  if (count == static_cast<std::size_t>(-1)) {
    const std::int32_t err = kInvalidTextEncoding;
    if (status != nullptr) status->setCodeWithConstant(err, ZUERR_CONSTANT_SITE_IN("wavex4410", err));
    return;
  }
  // One slot more for the terminator that the second mbstowcs writes.
  wchar_t* wide = err::Allocator<wchar_t>::allocate(count + 1, status);
  if (wide == nullptr) return;
  BlockGuard<wchar_t> guard(wide);
  std::mbstowcs(wide, multibyte, count + 1);
  // Converted aside first: the target gets the whole text or nothing.
  String converted;
  for (std::size_t i = 0; i < count; ++i)
    appendUtf8CodePoint(converted, static_cast<std::uint32_t>(wide[i]), status);
  utf8.append(converted.begin(), converted.end(), status);
}

std::int32_t appendUtf8AsMultibyte(const char* utf8, bool strict, String& target) noexcept {
  if (utf8 == nullptr || *utf8 == '\0') return 0;
  zuerr::Status status;
  const std::size_t length = std::strlen(utf8);
  const char* end = utf8 + length;
  if (isAscii(utf8, length)) {
    target.append(utf8, end, &status);
    return status.code;
  }
  std::size_t count = 0;
  // First pass validates every code point and counts them, so the wide block below fits the
  // decoded text exactly.
  for (const char* cursor = utf8; cursor < end; ++count) {
    std::uint32_t cp = 0;
    if (validateNextUtf8CodePoint(cursor, end, cp) != kUtf8Valid) return kInvalidTextEncoding;
  }
  // Strict mode is checked only after validation, so invalid UTF-8 reports -52027 rather than
  // -52002.
  if (strict) return zuapalerr_featureUnsupported;

  wchar_t* wide = err::Allocator<wchar_t>::allocate(count + 1, &status);
  if (wide == nullptr) return zuapalerr_memoryFull;
  BlockGuard<wchar_t> wideGuard(wide);
  std::size_t i = 0;
  for (const char* cursor = utf8; cursor < end;)
    wide[i++] = static_cast<wchar_t>(decodeUtf8CodePoint(cursor, end));
  wide[i] = L'\0';

  // Byte count of the locale form, terminator not included; (size_t)-1 when some character has no
  // form in the locale.
  const std::size_t bytes = std::wcstombs(nullptr, wide, 0);
  if (bytes == static_cast<std::size_t>(-1)) return kInvalidTextEncoding;
  char* encoded = err::Allocator<char>::allocate(bytes + 1, &status);
  if (encoded == nullptr) return zuapalerr_memoryFull;
  BlockGuard<char> encodedGuard(encoded);
  std::wcstombs(encoded, wide, bytes + 1);
  target.append(encoded, encoded + bytes, &status);
  // Only a negative code is passed on; anything else returns 0.
  return status.code < 0 ? status.code : 0;
}

}  // namespace zuhtl
