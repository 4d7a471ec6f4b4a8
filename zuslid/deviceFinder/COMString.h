#pragma once

#include <cstdint>

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"

namespace zuslid {

// A string property as the framework returns it: wide characters preceded in memory by a
// 32-bit length word, null when empty. The block starting at the length word is ours to free.
class COMString {
 public:
  COMString() noexcept = default;
  ~COMString() { release(); }
  COMString(const COMString&) = delete;
  COMString& operator=(const COMString&) = delete;

  // Forgets the handle without freeing it.
  void clear() noexcept { handle_ = nullptr; }
  void release() noexcept;
  // The length word; 0 for a null handle.
  std::uint32_t getLength() const noexcept;
  // Where the framework writes the handle; the old one is released first.
  wchar_t** address() noexcept {
    release();
    return &handle_;
  }
  const wchar_t* get() const noexcept { return handle_; }

  // The text through the wide-to-multibyte conversion of the current locale. -52003 when the
  // buffer cannot be had.
  void toNarrowString(zuhtl::String& out, zuerr::Status& status) const noexcept;
  // The text read as hexadecimal ("%x"); -52003 when it holds no number.
  void parseHexInteger(std::uint32_t& out, zuerr::Status& status) const noexcept;

 private:
  wchar_t* handle_ = nullptr;
};

}  // namespace zuslid
