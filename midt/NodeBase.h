// Base of the vertices that carry no rule of their own: value nodes. Resolving such a vertex
// only resolves its inputs (the builder that writes it).
#ifndef MIDT_NODEBASE_H
#define MIDT_NODEBASE_H

#include <string>

#include "midt/DependencyEnabled.h"

namespace midt {
namespace internal {

class NodeBase : public DependencyEnabled {
 public:
  explicit NodeBase(const std::string& name) : DependencyEnabled(name) {}

 protected:
  void resolve() override {}
  void onResolved() override {}
};

}  // namespace internal
}  // namespace midt

#endif
