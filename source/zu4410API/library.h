#ifndef ZU4410API_LIBRARY_H
#define ZU4410API_LIBRARY_H

#include "support/zuapal/trace.h"

namespace zu4410API::nZUAPAL000 {

// The library's trace object, constructed at load over the console trace destination.
const tTrace& libraryTrace() noexcept;

}  // namespace zu4410API::nZUAPAL000

#endif
