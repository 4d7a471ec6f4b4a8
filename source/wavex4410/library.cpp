// Component name of this library, written into every elaboration it raises, also by the
// support code linked into it.
#include "support/zuerr/Component.h"

const char* zuerr::libraryComponent() noexcept { return "wavex4410"; }
