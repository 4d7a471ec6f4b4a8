/*
 * Wraps a framework string handle that points just past a 32-bit length word. Freeing starts at
 * that word. getLength reads the word byte-wise. The conversions go by the terminator through the
 * locale's wcstombs, and the hexadecimal parse uses the narrow text.
 */
#include "zuslid/deviceFinder/COMString.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

#include "support/zuapal/zuapalerr.h"
#include "zuslid/RaiseHelpers.h"

namespace zuslid {

void COMString::release() noexcept {
  if (handle_ == nullptr) return;
  // The block was allocated starting at the length word, one uint32_t before the handle.
  std::free(reinterpret_cast<char*>(handle_) - sizeof(std::uint32_t));
  handle_ = nullptr;
}

std::uint32_t COMString::getLength() const noexcept {
  if (handle_ == nullptr) return 0;
  std::uint32_t length;
  // The word is copied byte by byte, so the read does not depend on the handle's alignment.
  std::memcpy(&length, reinterpret_cast<const char*>(handle_) - sizeof length, sizeof length);
  return length;
}

void COMString::toNarrowString(zuhtl::String& out, zuerr::Status& status) const noexcept {
  if (status.code < 0) return;
  // The length word comes from the framework; the characters end at their terminator.
  const std::size_t characters = handle_ != nullptr ? std::wcslen(handle_) : 0;
  // One byte per wide character plus the terminator.
  const std::size_t size = characters + 1;
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[size]);
  if (!buffer) {
    raiseWithElaboration(&status, zuapalerr_softwareFaultAPALInternalUseOnly,
                         ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly), "Memory full");
    return;
  }
  buffer[0] = '\0';
  if (handle_ != nullptr) {
    const std::size_t written = std::wcstombs(buffer.get(), handle_, size);
    // When a character cannot be converted, wcstombs gives -1 and the text becomes empty. A full
    // buffer has its last byte overwritten. For example, size 5 and written 5 gives buffer[4] = 0.
    buffer[written == static_cast<std::size_t>(-1) ? 0 : (written < size ? written : size - 1)] = '\0';
  }
  out.assign(buffer.get(), &status);
}

void COMString::parseHexInteger(std::uint32_t& out, zuerr::Status& status) const noexcept {
  if (status.code < 0) return;
  zuhtl::String text;
  toNarrowString(text, status);
  if (status.code < 0) return;
  unsigned value = 0;
  // %x skips leading blanks, accepts an optional 0x, and stops at the first non-hex character. So
  // " 1A2Bz" gives 0x1A2B.
  if (std::sscanf(text.c_str(), "%x", &value) != 1) {
    raiseWithElaboration(&status, zuapalerr_softwareFaultAPALInternalUseOnly,
                         ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly),
                         "Integer not found in string!");
    return;
  }
  out = value;
}

}  // namespace zuslid
