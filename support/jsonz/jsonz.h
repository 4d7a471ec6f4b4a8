// In-place JSON writer and scanning reader of the status elaborations.
//
// Buffer layout (size C): the JSON text (L bytes, no NUL inside), one NUL, zero bytes up
// to the second-to-last byte (the free room, C - L - 2 bytes) and the sentinel 'J' in the
// last byte. Writers are never told the size: they find the NUL and count the zero bytes
// after it up to the sentinel. jsonz_initBuffer prepares such a buffer.
//
// A cursor points into the text, as a rule at the closing brace or bracket of the
// container that receives the next item; a writer inserts in front of it and returns a
// cursor that points at the same character again, so successive writes append in order.
// Nothing here allocates; failures are a null result, a default value or an error in the
// parse result.
#ifndef JSONZ_JSONZ_H
#define JSONZ_JSONZ_H

#include <cstddef>
#include <cstdint>

namespace zuerr {

// Relocates a cursor into an enlarged buffer; null when the buffer cannot grow. A grower
// whose callback is null never grows.
struct JsonGrower {
    char* (*callback)(char* cursor, void* context);
    void* context;
};

// A cursor travelling with its grower between functions that add items at one place. A
// null cursor means an earlier write failed; writes through it do nothing.
struct JsonCursor {
    char* cursor;
    JsonGrower grower;
};

}  // namespace zuerr

// Kinds of jsonz_ParseResult.
enum : std::int32_t {
    jsonz_kindError = 0,
    jsonz_kindNull = 1,
    jsonz_kindBoolean = 2,
    jsonz_kindNumber = 3,
    jsonz_kindString = 4,
    jsonz_kindArray = 5,
    jsonz_kindObject = 6,
};

// Error codes of the reader, held in jsonz_ParseResult::length when the kind is an error.
enum : std::int32_t {
    jsonz_errorNoText = 1,           // null pointer
    jsonz_errorString = 2,           // string expected, control byte inside, or text ends inside
    jsonz_errorObject = 3,           // object expected, or text ends inside one (or nests too deep)
    jsonz_errorArray = 4,            // array expected, or text ends inside one (or nests too deep)
    jsonz_errorColon = 5,            // colon after a member key missing
    jsonz_errorSeparator = 6,        // comma or closing brace/bracket expected
    jsonz_errorEscape = 7,           // invalid escape in a string
    jsonz_errorTrailingComma = 8,    // comma directly before a closing brace or bracket
};

// Containers nested deeper than this are malformed text for every reader and walker here:
// the reader recurses once per level, and the texts come from callers.
constexpr int jsonz_maxDepth = 128;

struct jsonz_ParseResult {
    std::int32_t kind;
    // String: first byte of its body. Other values: their first character. Error: where it
    // was found.
    const char* position;
    // String: body length as written (escapes not decoded). Number: length of its text.
    // Containers: length of the whole value text. Error: the error code.
    std::size_t length;
    // Number: it has a fraction or an exponent. Boolean: its value.
    bool flag;
};

// --- Buffer and low-level writing -------------------------------------------------------

// Copies text (or keeps the buffer's present text when null), zeroes the room and writes
// the sentinel. Returns buffer + L - 1 (the closing brace of an object text), or null when
// L + 2 exceeds size.
char* jsonz_initBuffer(char* buffer, std::size_t size, const char* text) noexcept;
// Opens a gap of n bytes (plus a comma where one is needed) at the cursor and returns where
// the item goes; null, with nothing changed, when the room is missing.
char* jsonz_makeRoom(char* cursor, std::size_t n) noexcept;
// Bytes that jsonz_escape writes for text (null counts as empty).
std::size_t jsonz_escapedLength(const char* text) noexcept;
// Writes text escaped at out and returns the position after it.
char* jsonz_escape(char* out, const char* text) noexcept;
// Writes "key": at out and returns the position after the colon.
char* jsonz_writeKey(char* out, const char* key) noexcept;

// --- Writers that never grow ----------------------------------------------------------
// key null writes an array element. The cursor must not be null. Each returns the position
// after the written value, or null when the room is missing.

char* jsonz_tryAddString(char* cursor, const char* key, const char* value) noexcept;  // null value: ""
char* jsonz_tryAddInt(char* cursor, const char* key, std::int32_t value) noexcept;
char* jsonz_tryAddUInt(char* cursor, const char* key, std::uint32_t value) noexcept;
char* jsonz_tryAddUInt64(char* cursor, const char* key, std::uint64_t value) noexcept;
// "%.20g" with a point whatever the locale; not-a-number and infinities are written null.
char* jsonz_tryAddDouble(char* cursor, const char* key, double value) noexcept;
char* jsonz_tryAddBool(char* cursor, const char* key, bool value) noexcept;
// The text unchanged, neither escaped nor validated; a null text is written null.
char* jsonz_tryAddRaw(char* cursor, const char* key, const char* json) noexcept;
// Position after the new empty object's or array's closing brace or bracket.
char* jsonz_tryBeginObject(char* cursor, const char* key) noexcept;
char* jsonz_tryBeginArray(char* cursor, const char* key) noexcept;

// --- Growing writers ------------------------------------------------------------------
// As the try writers, but a missing room asks the grower to enlarge the buffer and the
// write is retried at the relocated cursor. A null cursor gives null, so a chain of writes
// after a failure does nothing. grower may be null (never grows).

char* jsonz_addString(char* cursor, const char* key, const char* value,
                      const zuerr::JsonGrower* grower) noexcept;
char* jsonz_addInt(char* cursor, const char* key, std::int32_t value,
                   const zuerr::JsonGrower* grower) noexcept;
char* jsonz_addUInt(char* cursor, const char* key, std::uint32_t value,
                    const zuerr::JsonGrower* grower) noexcept;
char* jsonz_addUInt64(char* cursor, const char* key, std::uint64_t value,
                      const zuerr::JsonGrower* grower) noexcept;
char* jsonz_addDouble(char* cursor, const char* key, double value,
                      const zuerr::JsonGrower* grower) noexcept;
char* jsonz_addBool(char* cursor, const char* key, bool value,
                    const zuerr::JsonGrower* grower) noexcept;
char* jsonz_addRaw(char* cursor, const char* key, const char* json,
                   const zuerr::JsonGrower* grower) noexcept;
// Cursor at the new object's closing brace (or array's closing bracket).
char* jsonz_beginObject(char* cursor, const char* key, const zuerr::JsonGrower* grower) noexcept;
char* jsonz_beginArray(char* cursor, const char* key, const zuerr::JsonGrower* grower) noexcept;
// From the closing brace or bracket of a container one character on, into the enclosing
// container. A null cursor stays null; the grower is not used.
char* jsonz_endObject(char* cursor, const zuerr::JsonGrower* grower = nullptr) noexcept;
char* jsonz_endArray(char* cursor, const zuerr::JsonGrower* grower = nullptr) noexcept;

// --- Readers --------------------------------------------------------------------------

// Parses one value after blanks. Returns the position after it and fills result (may be
// null); on failure null, with the error found furthest into the text.
const char* jsonz_parseValue(const char* text, jsonz_ParseResult* result) noexcept;
// Position of the value of the first member with that key (escapes in the text's keys
// decoded) among the object's own members; null when absent or malformed.
const char* jsonz_findMember(const char* object, const char* key) noexcept;
char* jsonz_findMember(char* object, const char* key) noexcept;
// The body of the string value at the position (not decoded, not terminated) with its
// length as written; otherwise the default with its length. end, when given, is set to the
// position after the closing quotation mark, or null.
const char* jsonz_getString(const char* position, const char* defaultValue, std::size_t* length,
                            const char** end = nullptr) noexcept;
// The number at the position as int32: integers as "%i" reads them (a leading 0 is octal),
// others truncated toward zero; values outside int32 are reduced modulo 2^32 (beyond
// int64 they saturate first). Otherwise the default, with end null.
std::int32_t jsonz_getInt(const char* position, std::int32_t defaultValue,
                          const char** end = nullptr) noexcept;
// Decodes length bytes of a string body into out as UTF-8 and terminates it. Returns the
// position of the NUL, or null when an escape is invalid or decodes to 0 (out needs at most
// length + 1 bytes).
char* jsonz_unescapeString(const char* body, std::size_t length, char* out) noexcept;
// Position of the closing brace or bracket matching the opening at text[0], the whole value
// validated; null otherwise (leading blanks included).
const char* jsonz_findEnd(const char* text) noexcept;
char* jsonz_findEnd(char* text) noexcept;
// Position of the first element of an array (null for an empty array or a non-array).
const char* jsonz_firstElement(const char* array) noexcept;
// From the position after an element to the next element; null at the end.
const char* jsonz_nextElement(const char* afterElement) noexcept;

#endif
