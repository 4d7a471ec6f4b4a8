#pragma once

#include <cstdint>

// Three-way comparison of the UTF-8 byte ranges [aBegin, aEnd) and [bBegin, bEnd) after full
// case folding (utf8_foldCase) of each code point: -1 when a sorts before b, 0 when equal,
// 1 when after. Code points compare as unsigned numbers; a proper prefix sorts first. Decoding
// is lenient (decodeUtf8CodePoint), so no input fails. Empty ranges may have null pointers.
int utf8_compareCaseless(const char* aBegin, const char* aEnd, const char* bBegin, const char* bEnd) noexcept;

// Writes the one to three code points that cp folds to into out and returns how many.
// Only Latin (U+0041..U+0232, U+1E00..U+1E9B), Roman numerals, circled letters, the Latin
// ligatures and the full-width capitals fold; every other code point maps to itself.
int utf8_foldCase(std::uint32_t cp, std::uint32_t out[3]) noexcept;
