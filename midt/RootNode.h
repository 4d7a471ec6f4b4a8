// One tree of builders under a named root vertex: the expert's verify, commit and fetch roots.
// The root owns its builders and its anchor, a builder that every builder of the root depends
// on, so that the anchor's work runs before the work of any other builder of the root.
#ifndef MIDT_ROOTNODE_H
#define MIDT_ROOTNODE_H

#include <cstddef>
#include <memory>
#include <vector>

#include "midt/Dependency.h"

namespace midt {

class BuilderInterface;
class BuilderBase;

class RootNode {
 public:
  explicit RootNode(const char* name);
  RootNode(const RootNode&) = delete;
  RootNode& operator=(const RootNode&) = delete;
  // The builders in insertion order, then the anchor, then the root vertex: no vertex dies
  // while an edge still touches it.
  ~RootNode();

  // The root vertex, the root argument of every builder made for this root.
  Dependency& getDependency();
  // Takes the builder over; a null one, or one that is not a BuilderBase, throws
  // boost::bad_pointer ("Null pointer in 'push_back()'") and a non-null one is deleted. With an
  // anchor in place, the builder is made to depend on it after its other inputs.
  void addBuilder(BuilderInterface* builder);
  // Takes the builder over as the anchor and makes every builder already added depend on it.
  // A null builder throws boost::bad_pointer. A second anchor is refused with 0xBFFA4001 and
  // deleted: the edges to the first are owned by the builders and would outlive it.
  void setAnchor(BuilderBase* builder);
  // The anchor, or null.
  BuilderBase* getAnchor() const noexcept { return anchor.get(); }
  // Deletes every builder (insertion order), then the anchor; the root vertex stays, and a new
  // anchor may be set. Adding builders, setting the anchor and clearing make the root stale, so
  // the next resolve runs what is wired then.
  void clearBuilders() noexcept;
  std::size_t getBuilderCount() const noexcept { return builders.size(); }

  // Resolves the root vertex, then notes that it was resolved.
  void resolve();
  bool isResolved() const noexcept { return resolved; }

 private:
  void rewired() noexcept;

  std::unique_ptr<internal::DependencyInterface> vertex;
  bool resolved;
  std::unique_ptr<BuilderBase> anchor;
  std::vector<std::unique_ptr<BuilderBase> > builders;
};

}  // namespace midt

#endif
