#include "support/zuerr/Component.h"

namespace zuerr {

// Weak: the definition of the shared library that links this code takes its place.
__attribute__((weak)) const char* libraryComponent() noexcept { return "zu4410api"; }

}  // namespace zuerr
