// The root interface of the graph's units of work.
#ifndef MIDT_BUILDERS_BUILDERINTERFACE_H
#define MIDT_BUILDERS_BUILDERINTERFACE_H

namespace midt {

class BuilderInterface {
 public:
  virtual ~BuilderInterface() = default;
  // The builder's own work: read through its accessors, compute, write or call out. Runs only
  // inside the resolution of its vertex, after every stale input; a throw leaves it stale.
  virtual void resolve() = 0;
};

}  // namespace midt

#endif
