/*
 * Trims with std::find_if: trimLeft erases up to the first kept byte, and trimRight turns the
 * reverse match into a forward position with base().
 */
#include "zusdo/strings/Trim.h"

#include <algorithm>

namespace zusdo {

bool isNotWhitespace(char c) noexcept {
  const auto byte = static_cast<unsigned char>(c);
  return byte != ' ' && (byte < 9 || byte > 13);
}

void trimLeft(std::string& text) {
  text.erase(text.begin(), std::find_if(text.begin(), text.end(), isNotWhitespace));
}

void trimRight(std::string& text) {
  text.erase(std::find_if(text.rbegin(), text.rend(), isNotWhitespace).base(), text.end());
}

}  // namespace zusdo
