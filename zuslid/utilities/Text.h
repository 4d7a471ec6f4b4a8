#pragma once

#include <cstdio>
#include <cstring>
#include <string_view>

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"

namespace zuslid {

// A terminated text as a view (null counts as empty).
inline std::string_view viewOf(const char* text) noexcept {
  return text != nullptr ? std::string_view(text) : std::string_view();
}

// Appends a terminated text (null counts as empty).
inline void appendText(zuhtl::String& out, const char* text, zuerr::Status& status) noexcept {
  if (text != nullptr) out.append(text, text + std::strlen(text), &status);
}

// Appends a signed 32-bit number in decimal ("%d").
inline void appendDecimal(zuhtl::String& out, long long value, zuerr::Status& status) noexcept {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%lld", value);
  appendText(out, digits, status);
}

}  // namespace zuslid
