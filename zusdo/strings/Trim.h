#pragma once
// Whitespace trimming of terminal names. Whitespace is the blank and the bytes 9 to 13
// (tab, line feed, vertical tab, form feed, carriage return); every other byte, the bytes of
// UTF-8 sequences included, is kept.

#include <string>

namespace zusdo {

// True for every byte that is not whitespace in the sense above.
bool isNotWhitespace(char c) noexcept;

// Erases the bytes before the first non-whitespace byte (all of them for an all-blank text).
void trimLeft(std::string& text);

// Erases the bytes after the last non-whitespace byte (all of them for an all-blank text).
void trimRight(std::string& text);

}  // namespace zusdo
