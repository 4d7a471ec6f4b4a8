/*
 * Gives the two binding classes their bodies. Each name on a list gets a has_ test and a
 * forwarding call that read one slot of the binding's entry-point array, and a loader fills that
 * array from an opened library. A name's slot is its position in a string table built from the
 * same name list, found at compile time. So the array, the table and the loader agree as long as
 * all are expanded from that one list. complete() is what the driver object checks before it hands
 * a binding out.
 */
#include "autosetup/Bindings.h"

#include <cstdio>
#include <string_view>

#include "support/zudynlib/zudynlib.h"
#include "support/zuerr/Status.h"

namespace {

// Each name becomes one string_view in list order; position i is the slot that resolve fills and
// that has_ and the forwarding calls read.
#define BINDING_NAME_TEXT(name) #name,
constexpr std::string_view kWavexNames[] = {WAVEX_WRAPPER_NAMES(BINDING_NAME_TEXT)};
constexpr std::string_view kIviNames[] = {IVI_WRAPPER_NAMES(BINDING_NAME_TEXT)};
#undef BINDING_NAME_TEXT

// Evaluated at compile time inside the macros below. It gives -1 for a name not on the list, which
// the forwarding calls' static_assert turns into a build error.
template <std::size_t N>
constexpr int indexOf(const std::string_view (&names)[N], std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

template <std::size_t N>
void resolve(const std::string_view (&names)[N], void* library, void** pointers, zuerr::Status* status,
             const char* prefix, const char* suffix) noexcept {
  // A null status, or one already holding an error, leaves every pointer untouched, so a failed
  // load does not go on to look up symbols.
  if (status == nullptr || status->code < 0) return;
  for (std::size_t i = 0; i < N; ++i) {
    char fullName[256];
    // Builds prefix + name + suffix, reading a null prefix or suffix as empty; snprintf cuts the
    // result to 255 characters.
    std::snprintf(fullName, sizeof fullName, "%s%.*s%s", prefix != nullptr ? prefix : "",
                  static_cast<int>(names[i].size()), names[i].data(), suffix != nullptr ? suffix : "");
    // A fresh status for each name lets a missing symbol leave only its own slot null while the
    // loop goes on; mergeFrom folds each result into the caller's status.
    zuerr::Status nameStatus;
    pointers[i] = zudynlib_symbol(library, fullName, &nameStatus);
    status->mergeFrom(nameStatus);
  }
}

// A single null slot is enough to make the binding incomplete.
template <std::size_t N>
bool allResolved(void* const (&pointers)[N]) noexcept {
  for (void* pointer : pointers)
    if (pointer == nullptr) return false;
  return true;
}

}  // namespace

namespace wavex_wrapper {

// Pins the length of the list: adding or removing a name breaks the build until this count is
// changed with it.
static_assert(kEntryPointCount == 187, "the general driver's list");

// The slot is a compile-time constant, so a has_ test is a single array read.
#define WAVEX_WRAPPER_HAS(name)                                                   \
  bool WavexLibrary::has_##name() const noexcept {                                \
    constexpr int slot = indexOf(kWavexNames, #name);                            \
    return entryPoints_[slot] != nullptr;                                        \
  }
WAVEX_WRAPPER_NAMES(WAVEX_WRAPPER_HAS)
#undef WAVEX_WRAPPER_HAS

#define WAVEX_WRAPPER_CALL(name, parameters, arguments)                              \
  ViStatus WavexLibrary::name parameters {                                           \
    constexpr int slot = indexOf(kWavexNames, #name);                               \
    static_assert(slot >= 0, #name " is not on the general driver's list");         \
    using Function = ViStatus(*) parameters;                                         \
    return reinterpret_cast<Function>(entryPoints_[slot]) arguments;                \
  }
WAVEX_WRAPPER_FUNCTIONS(WAVEX_WRAPPER_CALL)
#undef WAVEX_WRAPPER_CALL

bool WavexLibrary::complete() const noexcept { return allResolved(entryPoints_); }

// pointers is the binding's own entryPoints() array, so slot i receives the i-th name of
// kWavexNames.
void loadEntryPoints(void* library, void** pointers, zuerr::Status* status, const char* prefix,
                     const char* suffix) noexcept {
  resolve(kWavexNames, library, pointers, status, prefix, suffix);
}

}  // namespace wavex_wrapper

namespace ivi_wrapper {

// The same length check for the engine's list.
static_assert(kEntryPointCount == 234, "the engine's list");

#define IVI_WRAPPER_HAS(name)                                                     \
  bool IVILibrary::has_##name() const noexcept {                                  \
    constexpr int slot = indexOf(kIviNames, #name);                              \
    return entryPoints_[slot] != nullptr;                                        \
  }
IVI_WRAPPER_NAMES(IVI_WRAPPER_HAS)
#undef IVI_WRAPPER_HAS

#define IVI_WRAPPER_CALL(ReturnType, name, parameters, arguments)                    \
  ReturnType IVILibrary::name parameters {                                           \
    constexpr int slot = indexOf(kIviNames, #name);                                 \
    static_assert(slot >= 0, #name " is not on the engine's list");                 \
    using Function = ReturnType(*) parameters;                                       \
    return reinterpret_cast<Function>(entryPoints_[slot]) arguments;                \
  }
ZUIVI_ENGINE_FUNCTIONS(IVI_WRAPPER_CALL)
#undef IVI_WRAPPER_CALL

bool IVILibrary::complete() const noexcept { return allResolved(entryPoints_); }

void loadEntryPoints(void* library, void** pointers, zuerr::Status* status, const char* prefix,
                     const char* suffix) noexcept {
  resolve(kIviNames, library, pointers, status, prefix, suffix);
}

}  // namespace ivi_wrapper
