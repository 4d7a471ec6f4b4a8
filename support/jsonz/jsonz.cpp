/*
 * Builds and reads JSON text in place inside a fixed char buffer, without allocating. Writers call
 * jsonz_makeRoom at a cursor: it decides whether a comma is needed, counts the zero bytes after
 * the text's terminator as free space, and shifts the rest of the text right to open a gap. The
 * growing variants retry after a grower callback hands back a new cursor. Readers run a recursive
 * validator that reports each value's kind and extent in a jsonz_ParseResult. Member lookup,
 * number conversion and unescaping build on that, decoding escapes to UTF-8 with decodeOne.
 */
#include "support/jsonz/jsonz.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <charconv>
#include <cstring>

namespace {

bool isBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Stops at the terminating NUL because NUL is not a blank, so callers can always test the returned
// character.
const char* skipBlanks(const char* p) noexcept {
    while (isBlank(*p)) {
        ++p;
    }
    return p;
}

// Returns -1 for a NUL as well, which lets callers detect text that ends inside an escape.
int hexValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The two-character escape of c, or 0 when c has none.
char shortEscape(unsigned char c) noexcept {
    // '/' has no entry, so it is written unescaped even though the reader accepts "\/".
    switch (c) {
        case '"': return '"';
        case '\\': return '\\';
        case 0x08: return 'b';
        case 0x09: return 't';
        case 0x0A: return 'n';
        case 0x0C: return 'f';
        case 0x0D: return 'r';
        default: return 0;
    }
}

// --- Writing ------------------------------------------------------------------------------

enum class ValueForm { quoted, verbatim };

// Writes one item of `size` bytes in total into a gap opened at the cursor.
char* tryWrite(char* cursor, const char* key, ValueForm form, const char* value,
               std::size_t valueLength) noexcept {
    // A key costs its escaped length plus two quotes and a colon, matching jsonz_writeKey.
    // Example: key "a" with quoted value "x" gives 4 + 3 = 7 bytes, written as "a":"x".
    std::size_t size = key != nullptr ? jsonz_escapedLength(key) + 3 : 0;
    size += form == ValueForm::quoted ? jsonz_escapedLength(value) + 2 : valueLength;
    // The returned pointer is where the size bytes go; any comma makeRoom adds is already placed
    // outside them.
    char* p = jsonz_makeRoom(cursor, size);
    if (p == nullptr) {
        return nullptr;
    }
    if (key != nullptr) {
        p = jsonz_writeKey(p, key);
    }
    if (form == ValueForm::quoted) {
        *p++ = '"';
        p = jsonz_escape(p, value);
        *p++ = '"';
    } else {
        // Verbatim text is copied as given, with no check that it is valid JSON.
        std::memcpy(p, value, valueLength);
        p += valueLength;
    }
    return p;
}

char* tryWriteVerbatim(char* cursor, const char* key, const char* text) noexcept {
    return tryWrite(cursor, key, ValueForm::verbatim, text, std::strlen(text));
}

// Loops until a write fits, there is no grower callback, or the callback returns null. Each retry
// uses the cursor the callback returns, not the old one.
template <typename TryWrite>
char* writeGrowing(char* cursor, const zuerr::JsonGrower* grower, TryWrite tryWriteAt) noexcept {
    while (cursor != nullptr) {
        char* result = tryWriteAt(cursor);
        if (result != nullptr) {
            return result;
        }
        if (grower == nullptr || grower->callback == nullptr) {
            return nullptr;
        }
        cursor = grower->callback(cursor, grower->context);
    }
    return nullptr;
}

// --- Reading ------------------------------------------------------------------------------

struct ParseError {
    std::int32_t code;
    // Where the problem was found; parseValueAt compares these positions to report the attempt
    // that got furthest.
    const char* position;
};

// Declared ahead because containers parse their members through it recursively.
const char* parseValueAt(const char* p, jsonz_ParseResult* result, ParseError& error,
                         int depth) noexcept;

// p at the opening quotation mark; returns the position after the closing one.
const char* parseString(const char* p, ParseError& error) noexcept {
    // Only validates and measures the string; it decodes nothing.
    if (*p != '"') {
        error = {jsonz_errorString, p};
        return nullptr;
    }
    const char* q = p + 1;
    for (;;) {
        const unsigned char c = static_cast<unsigned char>(*q);
        if (c == '"') {
            return q + 1;
        }
        // Raw control bytes, including the terminating NUL, end the string with a string error.
        if (c < 0x20) {
            error = {jsonz_errorString, q};
            return nullptr;
        }
        if (c != '\\') {
            ++q;
            continue;
        }
        const char e = q[1];
        // A backslash at the very end of the text counts as a cut-off string, not a bad escape.
        if (e == '\0') {
            error = {jsonz_errorString, q + 1};
            return nullptr;
        }
        if (e == '"' || e == '\\' || e == '/' || e == 'b' || e == 'f' || e == 'n' || e == 'r' ||
            e == 't') {
            q += 2;
            continue;
        }
        if (e != 'u') {
            error = {jsonz_errorEscape, q + 1};
            return nullptr;
        }
        std::uint32_t unit = 0;
        for (int i = 2; i < 6; ++i) {
            const int h = hexValue(q[i]);
            if (h < 0) {
                // A NUL among the four hex digits means the text was cut off; any other non-hex
                // character is a bad escape.
                error = {q[i] == '\0' ? jsonz_errorString : jsonz_errorEscape, q + i};
                return nullptr;
            }
            unit = unit * 16 + static_cast<std::uint32_t>(h);
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A surrogate escape must be a high one followed at once by a low one.
            std::uint32_t low = 0;
            bool paired = unit <= 0xDBFF && q[6] == '\\' && q[7] == 'u';
            // A non-hex digit, including a NUL, clears paired and stops the loop before reading
            // further.
            for (int i = 8; paired && i < 12; ++i) {
                const int h = hexValue(q[i]);
                paired = h >= 0;
                low = low * 16 + static_cast<std::uint32_t>(h < 0 ? 0 : h);
            }
            if (!paired || low < 0xDC00 || low > 0xDFFF) {
                error = {jsonz_errorEscape, q + 1};
                return nullptr;
            }
            q += 6;
        }
        q += 6;
    }
}

// Scans an optional minus, digits, an optional fraction and an optional exponent. It reports only
// the end position, or null, and records no error code. An exponent also sets hasFraction, so
// "1e3" is later converted through a double.
const char* parseNumber(const char* p, bool& hasFraction) noexcept {
    const char* q = p;
    hasFraction = false;
    if (*q == '-') {
        ++q;
    } else if (!isDigit(*q)) {
        return nullptr;
    }
    while (isDigit(*q)) ++q;
    if (*q == '.') {
        hasFraction = true;
        ++q;
        while (isDigit(*q)) ++q;
    }
    if (*q == 'e' || *q == 'E') {
        hasFraction = true;
        ++q;
        // After the exponent letter exactly one sign or digit is consumed, then any further
        // digits.
        if (*q != '+' && *q != '-' && !isDigit(*q)) {
            return nullptr;
        }
        ++q;
        while (isDigit(*q)) ++q;
    }
    return q;
}

// Objects and arrays share one grammar; they differ in brackets, members and error code.
const char* parseContainer(const char* p, ParseError& error, int depth, bool isObject) noexcept {
    const char open = isObject ? '{' : '[';
    const char close = isObject ? '}' : ']';
    const std::int32_t endError = isObject ? jsonz_errorObject : jsonz_errorArray;
    // A container at or beyond jsonz_maxDepth is rejected with the container's own error code.
    if (*p != open || depth >= jsonz_maxDepth) {
        error = {endError, p};
        return nullptr;
    }
    p = skipBlanks(p + 1);
    if (*p == close) {
        return p + 1;
    }
    for (;;) {
        if (*p == '\0') {
            error = {endError, p};
            return nullptr;
        }
        if (isObject) {
            const char* q = parseString(p, error);
            if (q == nullptr) {
                return nullptr;
            }
            p = skipBlanks(q);
            if (*p != ':') {
                // Reaching the end of the text reports an unclosed container; any other character
                // reports a missing colon.
                error = {*p == '\0' ? endError : jsonz_errorColon, p};
                return nullptr;
            }
            p = skipBlanks(p + 1);
            if (*p == '\0') {
                error = {endError, p};
                return nullptr;
            }
        }
        jsonz_ParseResult value;
        // Members are one level deeper, so nesting is limited by jsonz_maxDepth no matter how
        // brackets alternate.
        const char* q = parseValueAt(p, &value, error, depth + 1);
        if (q == nullptr) {
            return nullptr;
        }
        p = skipBlanks(q);
        if (*p == ',') {
            p = skipBlanks(p + 1);
            // A comma right before the closing bracket is an error of its own, e.g. [1,2,].
            if (*p == close) {
                error = {jsonz_errorTrailingComma, p};
                return nullptr;
            }
            continue;
        }
        if (*p == close) {
            return p + 1;
        }
        // At the end of the text the container is reported as unclosed; otherwise a separator is
        // missing.
        error = {*p == '\0' ? endError : jsonz_errorSeparator, p};
        return nullptr;
    }
}

// Matches a prefix only, so "trueX" matches "true" and the caller meets the X. strncmp stops at
// the text's NUL, so it never reads past the end.
const char* parseLiteral(const char* p, const char* word) noexcept {
    const std::size_t n = std::strlen(word);
    return std::strncmp(p, word, n) == 0 ? p + n : nullptr;
}

const char* parseValueAt(const char* p, jsonz_ParseResult* result, ParseError& error,
                         int depth) noexcept {
    p = skipBlanks(p);
    // Checked here as well as in parseContainer. Otherwise all three failed attempts would sit at
    // p, the tie rule below would keep the string error, and the depth failure would be reported
    // as a string error.
    if ((*p == '{' || *p == '[') && depth >= jsonz_maxDepth) {
        error = {*p == '{' ? jsonz_errorObject : jsonz_errorArray, p};
        *result = {jsonz_kindError, p, static_cast<std::size_t>(error.code), false};
        return nullptr;
    }
    // Each attempt gets its own error so the one that progressed furthest can be chosen
    // afterwards.
    ParseError stringError{};
    ParseError objectError{};
    ParseError arrayError{};
    // Each parser fails at once on a wrong first character, so trying them in turn costs little.
    const char* q = parseString(p, stringError);
    if (q != nullptr) {
        *result = {jsonz_kindString, p + 1, static_cast<std::size_t>(q - p - 2), false};
        return q;
    }
    bool hasFraction = false;
    q = parseNumber(p, hasFraction);
    if (q != nullptr) {
        *result = {jsonz_kindNumber, p, static_cast<std::size_t>(q - p), hasFraction};
        return q;
    }
    q = parseContainer(p, objectError, depth, true);
    if (q != nullptr) {
        *result = {jsonz_kindObject, p, static_cast<std::size_t>(q - p), false};
        return q;
    }
    q = parseContainer(p, arrayError, depth, false);
    if (q != nullptr) {
        *result = {jsonz_kindArray, p, static_cast<std::size_t>(q - p), false};
        return q;
    }
    if ((q = parseLiteral(p, "true")) != nullptr) {
        *result = {jsonz_kindBoolean, p, 4, true};
        return q;
    }
    if ((q = parseLiteral(p, "false")) != nullptr) {
        *result = {jsonz_kindBoolean, p, 5, false};
        return q;
    }
    if ((q = parseLiteral(p, "null")) != nullptr) {
        *result = {jsonz_kindNull, p, 4, false};
        return q;
    }
    // The furthest error wins, and ties keep the string error. Example: for [1,} the array attempt
    // fails at '}', past the string and object errors at p, so the array's nested error is
    // reported. Failures of numbers and literals are never recorded.
    error = stringError;
    if (objectError.position > error.position) error = objectError;
    if (arrayError.position > error.position) error = arrayError;
    *result = {jsonz_kindError, error.position, static_cast<std::size_t>(error.code), false};
    return nullptr;
}

// Decodes one byte or escape of a string body at p (before end) into out. Returns the number
// of bytes written, 0 for a decoded NUL, -1 for an invalid or cut-off escape.
int decodeOne(const char*& p, const char* end, unsigned char out[4]) noexcept {
    if (*p != '\\') {
        out[0] = static_cast<unsigned char>(*p++);
        return 1;
    }
    // An escape needs at least the backslash and one more byte before end.
    if (end - p < 2) {
        return -1;
    }
    const char e = p[1];
    unsigned char simple = 0;
    switch (e) {
        case '"': simple = '"'; break;
        case '\\': simple = '\\'; break;
        case '/': simple = '/'; break;
        case 'b': simple = 0x08; break;
        case 'f': simple = 0x0C; break;
        case 'n': simple = 0x0A; break;
        case 'r': simple = 0x0D; break;
        case 't': simple = 0x09; break;
        case 'u': break;
        default: return -1;
    }
    if (simple != 0) {
        out[0] = simple;
        p += 2;
        return 1;
    }
    auto readHex4 = [end](const char* at, std::uint32_t& value) noexcept {
        if (end - at < 6 || at[0] != '\\' || at[1] != 'u') return false;
        value = 0;
        for (int i = 2; i < 6; ++i) {
            const int h = hexValue(at[i]);
            if (h < 0) return false;
            value = value * 16 + static_cast<std::uint32_t>(h);
        }
        return true;
    };
    std::uint32_t v = 0;
    if (!readHex4(p, v)) {
        return -1;
    }
    p += 6;
    // p is already past the escape, so a caller that stops on 0 has consumed it.
    if (v == 0) {
        return 0;
    }
    if (v < 0x80) {
        out[0] = static_cast<unsigned char>(v);
        return 1;
    }
    if (v < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (v >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (v & 0x3F));
        return 2;
    }
    if (v < 0xD800 || v > 0xDFFF) {
        out[0] = static_cast<unsigned char>(0xE0 | (v >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((v >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (v & 0x3F));
        return 3;
    }
    // Only a high surrogate followed by a low one makes a code point; a lone or reversed
    // surrogate is a malformed escape (decoding it would write text that is not UTF-8).
    if (v > 0xDBFF) {
        return -1;
    }
    std::uint32_t w = 0;
    if (!readHex4(p, w) || w < 0xDC00 || w > 0xDFFF) {
        return -1;
    }
    p += 6;
    // Combines the pair into one code point. Example: D83D and DE00 give 0x3D * 0x400 + 0x200 +
    // 0x10000 = 0x1F600, written as F0 9F 98 80.
    const std::uint32_t cp = (v - 0xD800) * 0x400 + (w - 0xDC00) + 0x10000;
    out[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
    out[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    return 4;
}

// Whether a key body as written, escapes decoded, equals key byte for byte; a decoded NUL
// ends the body's key.
bool keyEquals(const char* body, std::size_t length, const char* key) noexcept {
    const char* p = body;
    const char* end = body + length;
    const unsigned char* k = reinterpret_cast<const unsigned char*>(key);
    unsigned char decoded[4];
    while (p < end) {
        const int n = decodeOne(p, end, decoded);
        // A body with an invalid escape never matches any key.
        if (n < 0) return false;
        // Body bytes after a decoded NUL are ignored, matching a C string key that ends at its
        // NUL.
        if (n == 0) break;
        for (int i = 0; i < n; ++i) {
            if (*k != decoded[i]) return false;
            ++k;
        }
    }
    // The key must end exactly where the decoded body does, so "ab" does not match key "a".
    return *k == '\0';
}

// Keeps the low 32 bits. Example: 0x100000001 gives 1, and INT64_MAX gives -1.
std::int32_t truncateToInt32(std::int64_t value) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// The number text (position, length) as int32; false when nothing converts. The whole text is
// read, whatever its length and whatever the locale's decimal separator.
bool numberToInt(const char* position, std::size_t length, bool hasFraction,
                 std::int32_t& value) noexcept {
    const char* const end = position + length;
    if (!hasFraction) {
        // Read into 64 bits (saturating beyond them): scanning an int32 out of range would
        // be undefined. A leading zero reads as octal, as "%i" does.
        const char* p = position;
        const bool negative = p < end && *p == '-';
        if (negative) ++p;
        int base = 10;
        // A lone "0" stays decimal because it needs a following character to count as an octal
        // prefix. Example: "010" reads as 8.
        if (end - p > 1 && *p == '0') {
            base = 8;
            ++p;
        }
        std::uint64_t magnitude = 0;
        const auto result = std::from_chars(p, end, magnitude, base);
        // In octal the leading zero is already a digit, so "09" reads as 0 rather than failing.
        if (result.ptr == p && !(base == 8)) return false;
        std::int64_t wide = 0;
        // Magnitudes past INT64_MAX saturate. "-9223372036854775808" lands on INT64_MIN, its exact
        // value, and "99999999999999999999" becomes INT64_MAX and then -1.
        if (result.ec == std::errc::result_out_of_range || magnitude > static_cast<std::uint64_t>(INT64_MAX)) {
            wide = negative ? INT64_MIN : INT64_MAX;
        } else {
            wide = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
        }
        value = truncateToInt32(wide);
        return true;
    }
    double d = 0.0;
    // std::from_chars ignores the locale, so '.' is always the decimal separator.
    const auto result = std::from_chars(position, end, d, std::chars_format::general);
    if (result.ptr == position) return false;
    // On out_of_range from_chars leaves d unchanged, so the value is rebuilt from the exponent's
    // sign.
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the range of a double: a positive exponent overflows, a negative one underflows.
        const char* e = position;
        while (e < result.ptr && *e != 'e' && *e != 'E') ++e;
        const bool underflow = e + 1 < result.ptr && e[1] == '-';
        d = underflow ? 0.0 : (*position == '-' ? -HUGE_VAL : HUGE_VAL);
    }
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    d = std::trunc(d);
    constexpr double twoTo63 = 9223372036854775808.0;
    std::int64_t wide = 0;
    // Saturates before the cast because converting a double outside int64 range is undefined.
    if (d >= twoTo63) {
        wide = INT64_MAX;
    } else if (d < -twoTo63) {
        wide = INT64_MIN;
    } else {
        wide = static_cast<std::int64_t>(d);
    }
    value = truncateToInt32(wide);
    return true;
}

}  // namespace

// --- Buffer and low-level writing ---------------------------------------------------------

char* jsonz_initBuffer(char* buffer, std::size_t size, const char* text) noexcept {
    // When text is null the buffer's current contents, up to size bytes, are the text.
    if (buffer == nullptr || size < 2) {
        return nullptr;
    }
    const std::size_t length = text != nullptr ? std::strlen(text) : strnlen(buffer, size);
    // The buffer needs the text, its terminator and one sentinel byte. At exactly length + 2
    // bytes, no free space is left.
    if (length + 1 >= size) {
        return nullptr;
    }
    if (text != nullptr && text != buffer) {
        std::memmove(buffer, text, length + 1);
    }
    // The zeros between the terminator and the sentinel are the free space that jsonz_makeRoom
    // counts.
    std::memset(buffer + length + 1, 0, size - length - 2);
    // A nonzero last byte stops makeRoom's count of free zero bytes before it runs off the buffer.
    buffer[size - 1] = 'J';
    // Returns the last character of the text. For "{}" that is the '}', so the first write lands
    // inside the object; for empty text it returns the NUL, where an item goes with no comma.
    return length > 0 ? buffer + length - 1 : buffer;
}

char* jsonz_makeRoom(char* cursor, std::size_t n) noexcept {
    enum { none, before, after } comma = none;
    char* insertion = cursor;
    const char c = *cursor;
    // At an opening bracket the item goes right after it, with a trailing comma when the container
    // already has members.
    if (c == '{' || c == '[') {
        insertion = cursor + 1;
        const char next = *skipBlanks(insertion);
        if (next != (c == '{' ? '}' : ']') && next != '\0') {
            comma = after;
        }
    } else if (c == '}' || c == ']') {
        // At a closing bracket the item goes before it, with a leading comma unless the previous
        // non-blank character is the matching opener.
        const char* back = cursor - 1;
        while (isBlank(*back)) {
            --back;
        }
        if (*back != (c == '}' ? '{' : '[')) {
            comma = before;
        }
    } else if (c != '\0') {
        // At any other character the item goes at the cursor after a comma. At the NUL it is
        // appended with no comma.
        comma = before;
    }
    const std::size_t room = n + (comma == none ? 0 : 1);
    char* nul = insertion + std::strlen(insertion);
    std::size_t free = 0;
    // Counts zero bytes after the terminator, at most room. Example: "{}" in 8 bytes leaves
    // indices 3–6 zero before the sentinel, so up to 4 bytes fit.
    while (free < room && nul[free + 1] == '\0') {
        ++free;
    }
    if (free < room) {
        return nullptr;
    }
    // Shifts everything from the insertion point up to the old terminator, then writes the new
    // terminator room bytes later.
    std::memmove(insertion + room, insertion, static_cast<std::size_t>(nul - insertion));
    nul[room] = '\0';
    if (comma == before) {
        insertion[0] = ',';
        return insertion + 1;
    }
    if (comma == after) {
        insertion[room - 1] = ',';
    }
    return insertion;
}

// Must agree byte for byte with jsonz_escape, since the writers reserve exactly this much.
// Example: a"b counts 4. Bytes of 0x80 and above count 1 each and pass through raw.
std::size_t jsonz_escapedLength(const char* text) noexcept {
    if (text == nullptr) {
        return 0;
    }
    std::size_t n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        if (shortEscape(*p) != 0) {
            n += 2;
        } else if (*p < 0x20 || *p == 0x7F) {
            n += 6;
        } else {
            n += 1;
        }
    }
    return n;
}

char* jsonz_escape(char* out, const char* text) noexcept {
    if (text == nullptr) {
        return out;
    }
    static const char hex[] = "0123456789abcdef";
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        const char e = shortEscape(*p);
        if (e != 0) {
            *out++ = '\\';
            *out++ = e;
        } else if (*p < 0x20 || *p == 0x7F) {
            *out++ = '\\';
            *out++ = 'u';
            *out++ = '0';
            *out++ = '0';
            *out++ = hex[*p >> 4];
            *out++ = hex[*p & 0xF];
        } else {
            *out++ = static_cast<char>(*p);
        }
    }
    return out;
}

// Writes jsonz_escapedLength(key) + 3 bytes, the amount tryWrite reserves for a key.
char* jsonz_writeKey(char* out, const char* key) noexcept {
    *out++ = '"';
    out = jsonz_escape(out, key);
    *out++ = '"';
    *out++ = ':';
    return out;
}

// --- Writers that never grow ------------------------------------------------------------

char* jsonz_tryAddString(char* cursor, const char* key, const char* value) noexcept {
    // A null value is written as an empty string. The length argument is unused for quoted values.
    return tryWrite(cursor, key, ValueForm::quoted, value != nullptr ? value : "", 0);
}

char* jsonz_tryAddInt(char* cursor, const char* key, std::int32_t value) noexcept {
    char text[64];
    std::snprintf(text, sizeof text, "%i", value);
    return tryWriteVerbatim(cursor, key, text);
}

char* jsonz_tryAddUInt(char* cursor, const char* key, std::uint32_t value) noexcept {
    char text[64];
    std::snprintf(text, sizeof text, "%u", value);
    return tryWriteVerbatim(cursor, key, text);
}

char* jsonz_tryAddUInt64(char* cursor, const char* key, std::uint64_t value) noexcept {
    char text[64];
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(value));
    return tryWriteVerbatim(cursor, key, text);
}

char* jsonz_tryAddDouble(char* cursor, const char* key, double value) noexcept {
    // JSON has no not-a-number or infinity; "nan" or "inf" would leave the text unreadable
    // and every later write would fail.
    if (!std::isfinite(value)) {
        return tryWriteVerbatim(cursor, key, "null");
    }
    char text[64];
    // "%.20g" gives more digits than a double needs to read back unchanged. Example: 0.1 becomes
    // 0.10000000000000000555.
    std::snprintf(text, sizeof text, "%.20g", value);
    // snprintf follows the C locale's decimal separator, which may be ','; JSON needs '.'.
    for (char* p = text; *p != '\0'; ++p) {
        if (*p == ',') *p = '.';
    }
    return tryWriteVerbatim(cursor, key, text);
}

char* jsonz_tryAddBool(char* cursor, const char* key, bool value) noexcept {
    return tryWriteVerbatim(cursor, key, value ? "true" : "false");
}

char* jsonz_tryAddRaw(char* cursor, const char* key, const char* json) noexcept {
    // A null fragment becomes null. Any other fragment goes in unchecked.
    return tryWriteVerbatim(cursor, key, json != nullptr ? json : "null");
}

char* jsonz_tryBeginObject(char* cursor, const char* key) noexcept {
    // Writes an empty object; jsonz_beginObject then steps back onto its '}' so later writes land
    // inside.
    return tryWriteVerbatim(cursor, key, "{}");
}

char* jsonz_tryBeginArray(char* cursor, const char* key) noexcept {
    return tryWriteVerbatim(cursor, key, "[]");
}

// --- Growing writers ---------------------------------------------------------------------

char* jsonz_addString(char* cursor, const char* key, const char* value,
                      const zuerr::JsonGrower* grower) noexcept {
    return writeGrowing(cursor, grower, [&](char* c) { return jsonz_tryAddString(c, key, value); });
}

char* jsonz_addInt(char* cursor, const char* key, std::int32_t value,
                   const zuerr::JsonGrower* grower) noexcept {
    return writeGrowing(cursor, grower, [&](char* c) { return jsonz_tryAddInt(c, key, value); });
}

char* jsonz_addUInt(char* cursor, const char* key, std::uint32_t value,
                    const zuerr::JsonGrower* grower) noexcept {
    return writeGrowing(cursor, grower, [&](char* c) { return jsonz_tryAddUInt(c, key, value); });
}

char* jsonz_addUInt64(char* cursor, const char* key, std::uint64_t value,
                      const zuerr::JsonGrower* grower) noexcept {
    return writeGrowing(cursor, grower, [&](char* c) { return jsonz_tryAddUInt64(c, key, value); });
}

char* jsonz_addDouble(char* cursor, const char* key, double value,
                      const zuerr::JsonGrower* grower) noexcept {
    return writeGrowing(cursor, grower, [&](char* c) { return jsonz_tryAddDouble(c, key, value); });
}

char* jsonz_addBool(char* cursor, const char* key, bool value,
                    const zuerr::JsonGrower* grower) noexcept {
    return writeGrowing(cursor, grower, [&](char* c) { return jsonz_tryAddBool(c, key, value); });
}

char* jsonz_addRaw(char* cursor, const char* key, const char* json,
                   const zuerr::JsonGrower* grower) noexcept {
    return writeGrowing(cursor, grower, [&](char* c) { return jsonz_tryAddRaw(c, key, json); });
}

char* jsonz_beginObject(char* cursor, const char* key, const zuerr::JsonGrower* grower) noexcept {
    char* after = writeGrowing(cursor, grower, [&](char* c) { return jsonz_tryBeginObject(c, key); });
    // Returns the new object's closing brace, the cursor for writing its members.
    return after != nullptr ? after - 1 : nullptr;
}

char* jsonz_beginArray(char* cursor, const char* key, const zuerr::JsonGrower* grower) noexcept {
    char* after = writeGrowing(cursor, grower, [&](char* c) { return jsonz_tryBeginArray(c, key); });
    return after != nullptr ? after - 1 : nullptr;
}

char* jsonz_endObject(char* cursor, const zuerr::JsonGrower*) noexcept {
    // Steps past the closing bracket, back into the parent. No grower is needed because nothing is
    // written.
    return cursor != nullptr ? cursor + 1 : nullptr;
}

char* jsonz_endArray(char* cursor, const zuerr::JsonGrower*) noexcept {
    return cursor != nullptr ? cursor + 1 : nullptr;
}

// --- Readers ------------------------------------------------------------------------------

const char* jsonz_parseValue(const char* text, jsonz_ParseResult* result) noexcept {
    // A local result lets callers pass null when they only need the end position.
    jsonz_ParseResult local;
    if (result == nullptr) {
        result = &local;
    }
    if (text == nullptr) {
        *result = {jsonz_kindError, nullptr, static_cast<std::size_t>(jsonz_errorNoText), false};
        return nullptr;
    }
    ParseError error{};
    return parseValueAt(text, result, error, 0);
}

// Searches only the object's direct members and returns the start of the first matching key's
// value. It returns null when the text is not an object, the object is empty, the key is absent,
// or the text is malformed before a match.
const char* jsonz_findMember(const char* object, const char* key) noexcept {
    if (object == nullptr || key == nullptr) {
        return nullptr;
    }
    const char* p = skipBlanks(object);
    if (*p != '{') {
        return nullptr;
    }
    p = skipBlanks(p + 1);
    ParseError error{};
    for (;;) {
        const char* q = parseString(p, error);
        if (q == nullptr) {
            return nullptr;
        }
        const bool found = keyEquals(p + 1, static_cast<std::size_t>(q - p - 2), key);
        p = skipBlanks(q);
        if (*p != ':') {
            return nullptr;
        }
        p = skipBlanks(p + 1);
        if (found) {
            return p;
        }
        jsonz_ParseResult value;
        // Skipping a value uses depth 1, since it sits one level inside the object.
        q = parseValueAt(p, &value, error, 1);
        if (q == nullptr) {
            return nullptr;
        }
        p = skipBlanks(q);
        // Without a comma the object has ended, or the text is malformed, so the key is absent.
        if (*p != ',') {
            return nullptr;
        }
        p = skipBlanks(p + 1);
    }
}

char* jsonz_findMember(char* object, const char* key) noexcept {
    return const_cast<char*>(jsonz_findMember(static_cast<const char*>(object), key));
}

// On success it returns a pointer into the text at the string body, still escaped and not
// NUL-terminated, with its length. jsonz_unescapeString decodes it. Otherwise it returns the
// default, its strlen as the length, and a null end.
const char* jsonz_getString(const char* position, const char* defaultValue, std::size_t* length,
                            const char** end) noexcept {
    jsonz_ParseResult value;
    const char* after = position != nullptr ? jsonz_parseValue(position, &value) : nullptr;
    if (after != nullptr && value.kind == jsonz_kindString) {
        if (end != nullptr) *end = after;
        if (length != nullptr) *length = value.length;
        return value.position;
    }
    if (end != nullptr) *end = nullptr;
    if (length != nullptr) *length = defaultValue != nullptr ? std::strlen(defaultValue) : 0;
    return defaultValue;
}

// Only a JSON number converts. Strings, booleans and failed conversions give the default and a
// null end.
std::int32_t jsonz_getInt(const char* position, std::int32_t defaultValue, const char** end) noexcept {
    jsonz_ParseResult value;
    const char* after = position != nullptr ? jsonz_parseValue(position, &value) : nullptr;
    std::int32_t converted = 0;
    if (after != nullptr && value.kind == jsonz_kindNumber &&
        numberToInt(value.position, value.length, value.flag, converted)) {
        if (end != nullptr) *end = after;
        return converted;
    }
    if (end != nullptr) *end = nullptr;
    return defaultValue;
}

// out needs at least length + 1 bytes, since no escape decodes to more bytes than it occupies: 2
// become 1, 6 become at most 3, and 12 become 4. Returns the new terminator.
char* jsonz_unescapeString(const char* body, std::size_t length, char* out) noexcept {
    if (out == nullptr) {
        return nullptr;
    }
    if (body == nullptr) {
        *out = '\0';
        // A null body is accepted only with length 0, giving an empty string.
        return length == 0 ? out : nullptr;
    }
    const char* p = body;
    const char* end = body + length;
    unsigned char decoded[4];
    while (p < end) {
        const int n = decodeOne(p, end, decoded);
        // A decoded NUL or a bad escape fails, leaving out terminated after the bytes already
        // decoded.
        if (n <= 0) {
            *out = '\0';
            return nullptr;
        }
        std::memcpy(out, decoded, static_cast<std::size_t>(n));
        out += n;
    }
    *out = '\0';
    return out;
}

const char* jsonz_findEnd(const char* text) noexcept {
    // The text must start with the bracket itself; leading blanks are not skipped.
    if (text == nullptr || (*text != '{' && *text != '[')) {
        return nullptr;
    }
    ParseError error{};
    // A full parse, so brackets inside strings do not confuse the match. Returns the matching
    // closing bracket, or null when the container is malformed.
    const char* after = parseContainer(text, error, 0, *text == '{');
    return after != nullptr ? after - 1 : nullptr;
}

char* jsonz_findEnd(char* text) noexcept {
    return const_cast<char*>(jsonz_findEnd(static_cast<const char*>(text)));
}

// Returns the start of the first element, or null for an empty array or non-array text.
const char* jsonz_firstElement(const char* array) noexcept {
    if (array == nullptr) {
        return nullptr;
    }
    const char* p = skipBlanks(array);
    if (*p != '[') {
        return nullptr;
    }
    p = skipBlanks(p + 1);
    return *p == ']' ? nullptr : p;
}

// Takes the position right after an element, such as the end jsonz_parseValue returns. It gives
// the next element's start, or null when ']' or anything other than a comma follows.
const char* jsonz_nextElement(const char* afterElement) noexcept {
    if (afterElement == nullptr) {
        return nullptr;
    }
    const char* p = skipBlanks(afterElement);
    return *p == ',' ? skipBlanks(p + 1) : nullptr;
}
