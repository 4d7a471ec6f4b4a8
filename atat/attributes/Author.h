// Who wrote an attribute's desired value last.
#ifndef ATAT_ATTRIBUTES_AUTHOR_H
#define ATAT_ATTRIBUTES_AUTHOR_H

#include <cstdint>

namespace atat {

enum class Author : std::int32_t {
  Default = 0,   // construction and reset
  User = 1,      // the public set of the device API
  Internal = 2,  // a rule of the session writing a desired value
};

}  // namespace atat

#endif
