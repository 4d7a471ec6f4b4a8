// Strict ordering of strings without regard to case, as channel names are compared.
#ifndef ATAT_RANGES_CASEINSENSITIVELESS_H
#define ATAT_RANGES_CASEINSENSITIVELESS_H

#include <string>

#include "atat/ranges/DefaultComparison.h"

namespace atat {

struct CaseInsensitiveLess {
  bool operator()(const std::string& a, const std::string& b) const noexcept {
    return DefaultComparison<std::string>::compare(a, b) < 0;
  }
};

}  // namespace atat

#endif
