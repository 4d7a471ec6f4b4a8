// The C interface of a message translator, and the words that describe a request.
//
// A translator explains the statuses of one library: for a code its static description,
// for an elaboration its dynamic description document. Translator objects may come from
// another library (the optional translator manager), so the interface is a plain table of
// functions at the start of the object, and every text crosses the boundary through the
// caller's allocator.
#ifndef ZUXLATOR_XLATOR_H
#define ZUXLATOR_XLATOR_H

#include <cstddef>
#include <cstdint>

namespace zuerr {
struct Status;
}

// Allocator of the texts that translators return: (block or null, size in bytes, context,
// status) -> block. A translator allocates a text of length n with size n + 1; the caller
// frees it with the same function and size 0.
using zuxlator_allocator = void* (*)(void* block, std::size_t size, void* context, zuerr::Status* status);

// The table at the start of every translator object; further data may follow it.
struct zuxlator_xlator {
  std::uint64_t size;  // of this table in bytes: 32
  // Releases the translator object.
  void (*destroy)(zuxlator_xlator* xlator);
  // The static description of the code, allocated with alloc, or null. A null entry means
  // the translator has none.
  char* (*getStaticDesc)(zuxlator_xlator* xlator, std::int32_t code, std::uint32_t language,
                         zuxlator_allocator alloc, void* context, zuerr::Status* status);
  // The dynamic description document of the elaboration in the named format, allocated
  // with alloc, or null. A null entry means the translator has none.
  char* (*getDynamicDesc)(zuxlator_xlator* xlator, const char* elaboration, std::uint32_t language,
                          const char* format, zuxlator_allocator alloc, void* context, zuerr::Status* status);
};

// The allocator the translation code passes: size 0 frees the block and returns null;
// without a status it is a plain realloc; with a status that holds an error it returns null;
// otherwise a failed realloc raises -52000 with {"zuxlator_debug":{"debug":"realloc failed"}}.
void* zuxlator_defaultAlloc(void* block, std::size_t size, void* context, zuerr::Status* status) noexcept;

namespace zuxlator {

// Language word, passed unchanged to every translator: bits 0-7 the language index
// (0 English ... 5 Simplified Chinese), bits 8-11 the caller's development environment.
inline unsigned languageIndex(std::uint32_t languageWord) noexcept { return languageWord & 0xFFu; }
inline unsigned developmentEnvironment(std::uint32_t languageWord) noexcept {
  return (languageWord >> 8) & 0xFu;
}

// Flags word of a translation request. Callers also set kFlagCaller, which translation ignores.
constexpr std::uint32_t kFlagStatic = 0x1;   // static description of the code
constexpr std::uint32_t kFlagDynamic = 0x2;  // dynamic description of the ordered items
constexpr std::uint32_t kFlagDebug = 0x4;    // debug information
constexpr std::uint32_t kFlagNested = 0x8;   // nested errors
constexpr std::uint32_t kFlagCaller = 0x40000000;

// The translator of a status whose elaboration names none.
constexpr const char* kDefaultXlatorName = "zuxlator_default";

// The translators that explain the statuses of the device API library and of the driver and
// auxiliary libraries.
constexpr const char* kDeviceApiXlatorName = "mxlator_zu4410API";
constexpr const char* kDriverXlatorName = "mxlator_wavex";

}  // namespace zuxlator

#endif
