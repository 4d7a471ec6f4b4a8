// The value types that the graph's templates are built for once, in the library, so that their
// users do not compile them again.
#ifndef MIDT_VALUETYPES_H
#define MIDT_VALUETYPES_H

#include <boost/optional.hpp>
#include <set>
#include <string>
#include <vector>

#include "atat/ranges/CaseInsensitiveLess.h"
#include "zusdo/types/Enumerations.h"
#include "zusdo/types/ExpertValueTypes.h"

namespace midt {

using CaselessStringSet = std::set<std::string, atat::CaseInsensitiveLess>;

}  // namespace midt

#endif
