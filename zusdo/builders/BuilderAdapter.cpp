/*
 * Builds the display name that every adapter of one arity shares; for example, arity 3 gives
 * "BuilderAdapter3".
 */
#include "zusdo/builders/BuilderAdapter.h"

namespace zusdo {
namespace internal {

std::string builderAdapterName(std::size_t arity) { return "BuilderAdapter" + std::to_string(arity); }

}  // namespace internal
}  // namespace zusdo
