// Codes raised by the dependency graph library itself.
#ifndef MIDT_ERRORS_H
#define MIDT_ERRORS_H

#include <cstdint>

#include "support/zuxlator/xlator.h"

namespace midt {

// Internal error of the device API: the graph is not in a state its owner can have built
// (a cycle met while resolving, a second anchor for one root).
constexpr std::int32_t kErrorInternal = static_cast<std::int32_t>(0xBFFA4001u);

// The translator that explains the codes raised by the graph and its builders.
constexpr const char* kTranslatorName = zuxlator::kDeviceApiXlatorName;

// Raises kErrorInternal with the comment as the one ordered item. Used for faults of the
// graph's construction, which no user setting can cause.
[[noreturn]] void raiseInternalError(const char* comment);

}  // namespace midt

#endif
