// The edge holders embedded in accessors: each owns the one edge its accessor stands for.
#ifndef MIDT_ACCESSORDEPENDENCY_H
#define MIDT_ACCESSORDEPENDENCY_H

#include "midt/Dependency.h"

namespace midt {
namespace internal {

// The reader (a builder) depends on the source (a node or an attribute vertex).
class ReadAccessorDependency : public DependencyOwner {
 public:
  ReadAccessorDependency(DependencyEnabledInterface* reader, DependencyEnabledInterface* source) {
    associate(reader, source);
  }
};

// The target depends on the writer (a builder).
class WriteAccessorDependency : public DependencyOwner {
 public:
  WriteAccessorDependency(DependencyEnabledInterface* writer, DependencyEnabledInterface* target) {
    associate(target, writer);
  }
};

}  // namespace internal
}  // namespace midt

#endif
