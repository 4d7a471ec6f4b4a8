// Caseless equality of two UTF-8 texts of equal length, as the driver compares names.
#ifndef WAVEXSDI_UTILITIES_CASELESSTEXT_H
#define WAVEXSDI_UTILITIES_CASELESSTEXT_H

#include <cstring>

#include "support/utf8/CompareCaseless.h"

namespace wavexsdi {

inline bool equalsCaseless(const char* a, const char* b) noexcept {
  const std::size_t lengthA = std::strlen(a);
  const std::size_t lengthB = std::strlen(b);
  return lengthA == lengthB && utf8_compareCaseless(a, a + lengthA, b, b + lengthB) == 0;
}

}  // namespace wavexsdi

#endif
