// The status record: the error channel of every C-level function of the three libraries.
//
// A record carries a signed 32-bit code (0 success, > 0 warning, < 0 error) and a JSON
// elaboration held in a heap buffer that the record grows by itself through its own grow
// callback. The buffer layout and the writers and readers that work on it are in
// support/jsonz/jsonz.h.
#ifndef ZUERR_STATUS_H
#define ZUERR_STATUS_H

#include <cstdint>
#include <type_traits>

namespace zuerr {

struct Status;

// Enlarges the record's buffer to at least newSize bytes, or frees it when newSize is 0.
// Returns false, with buffer and capacity unchanged, when it cannot.
using GrowCallback = bool (*)(Status* record, std::uint32_t newSize);

// The place in the sources that raises a code. Always a static constant record: a status
// that refers to it may live until the library is unloaded.
struct SourceSite {
    const char* file;       // path of the raising source file as the build recorded it
    std::int32_t line;
    const char* component;  // "zu4410api", "wavex4410", "wavex4410_aux"; may be null
};

// A source site that also names the raised code as it is written in the source, after
// macro expansion. It serves wherever a source site is expected.
struct ErrorConstantSite : SourceSite {
    const char* errorConstant;
};

// Fields and their order are shared with the C callers of the exported functions, so the
// record stays a standard-layout struct of exactly these four fields.
//
// The record's operations apply the merge rule and never throw. They do not follow the
// entry rule of the system's functions (do nothing when the code is already negative);
// each function that takes a record implements that rule itself.
struct Status {
    std::int32_t code;
    std::uint32_t capacity;  // bytes of the buffer, sentinel included; 0 when there is none
    GrowCallback grow;
    char* text;              // null reads as the empty elaboration "{}"

    Status() noexcept : code(0), capacity(0), grow(&Status::defaultGrow), text(nullptr) {}
    explicit Status(GrowCallback growCallback) noexcept
        : code(0), capacity(0), grow(growCallback), text(nullptr) {}
    // Frees the buffer through the record's own callback (a record may come from another
    // library, whose allocator is not ours).
    ~Status();
    // Two records never share a buffer: copying goes through copyFrom, mergeFrom or moveFrom.
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    // The elaboration text; "{}" when there is no buffer.
    const char* jsonText() const noexcept { return text != nullptr ? text : "{}"; }

    // The default grow callback: malloc'd buffers of 512 bytes or a power of two above,
    // never shrinking; false for sizes above 2^31 - 1 or when the allocation fails.
    static bool defaultGrow(Status* record, std::uint32_t newSize) noexcept;

    // Takes the code by the merge rule (first error wins, an error replaces a warning, 0 never
    // overwrites); taking resets an existing buffer to "{}". Never allocates.
    bool setCode(std::int32_t newCode) noexcept;
    // Takes the code as setCode and, when taken, writes "file", "line" and "component" into a
    // fresh "{}". complete, when given, tells whether every member was written.
    bool setCodeWithLocation(std::int32_t newCode, const SourceSite& site,
                             bool* complete = nullptr) noexcept;
    // As setCodeWithLocation, with "error_constant" written first.
    bool setCodeWithConstant(std::int32_t newCode, const ErrorConstantSite& site,
                             bool* complete = nullptr) noexcept;

    // Replaces the text by a copy of json ("{}" when null), growing the buffer as needed.
    // Returns the position of the text's last character (the root's closing brace), or null.
    char* setJson(const char* json = nullptr) noexcept;
    // Makes sure the buffer holds at least n + 2 bytes and returns the position of the root's
    // closing brace or bracket; null when the buffer cannot grow or the text is malformed.
    char* rootCursor(std::uint32_t n) noexcept;
    // Doubles the buffer and returns the position of the same character in the new buffer.
    char* growAndRelocate(const char* cursor) noexcept;
    // Writes "key":"value" at the cursor, growing as needed; cursor after it, or null.
    char* appendString(char* cursor, const char* key, const char* value) noexcept;
    // Writes "file", "line" and (when the site has one) "component"; null cursor stays null.
    char* appendLocation(char* cursor, const SourceSite& site) noexcept;

    // Copies code and text without the merge rule; false (code unchanged) when the text
    // cannot be copied.
    bool copyFrom(const Status& other) noexcept;
    // Takes other's code by the merge rule and, when taken, a copy of its text.
    bool mergeFrom(const Status& other, bool* textCopied = nullptr) noexcept;
    // As mergeFrom, but takes over other's buffer itself when both records use the same grow
    // callback; other keeps its code and is left without buffer.
    bool moveFrom(Status& other, bool* textCopied = nullptr) noexcept;
};

static_assert(std::is_standard_layout<Status>::value, "C callers share the record's layout");

// The grower callback of the JSON writers for a record's buffer: the context is the record.
char* statusGrowCallback(char* cursor, void* context) noexcept;

}  // namespace zuerr

// Raise sites.
//
// One static support library is linked into each of the three shared libraries, so a site of
// the shared code names the library it runs in (zuerr::libraryComponent). Code that belongs to
// one library only may fix its component where it is built (for example
// target_compile_definitions(x PRIVATE ZU_COMPONENT="wavex4410")). A site that must name
// another component, or none, uses the _IN forms.
#ifndef ZU_COMPONENT
#define ZU_COMPONENT ::zuerr::libraryComponent()
#endif

#include "support/zuerr/Component.h"

#define ZUERR_STRINGIFY_(x) #x
#define ZUERR_STRINGIFY(x) ZUERR_STRINGIFY_(x)

// A reference to a function-local constant site of this file and line. The error constant
// is the code argument written out after macro expansion, e.g.
//   status->setCodeWithConstant(zuapalerr_invalidParameter,
//                               ZUERR_CONSTANT_SITE(zuapalerr_invalidParameter));
#define ZUERR_CONSTANT_SITE_IN(component, code)                                         \
    ([]() noexcept -> const ::zuerr::ErrorConstantSite& {                              \
        static const ::zuerr::ErrorConstantSite zuerrSite{{__FILE__, __LINE__, component}, \
                                                          ZUERR_STRINGIFY(code)};        \
        return zuerrSite;                                                                \
    }())
#define ZUERR_CONSTANT_SITE(code) ZUERR_CONSTANT_SITE_IN(ZU_COMPONENT, code)

// A reference to a function-local constant source site of this file and line.
#define ZUERR_SOURCE_SITE_IN(component)                                      \
    ([]() noexcept -> const ::zuerr::SourceSite& {                          \
        static const ::zuerr::SourceSite zuerrSite{__FILE__, __LINE__, component}; \
        return zuerrSite;                                                     \
    }())
#define ZUERR_SOURCE_SITE() ZUERR_SOURCE_SITE_IN(ZU_COMPONENT)

#endif
