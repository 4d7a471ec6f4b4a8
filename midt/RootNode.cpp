#include "midt/RootNode.h"

#include <boost/ptr_container/exception.hpp>
#include <string>
#include <typeinfo>

#include "midt/Errors.h"
#include "midt/builders/BuilderBase.h"

namespace midt {

RootNode::RootNode(const char* name) : vertex(new Dependency(name != nullptr ? name : "")), resolved(false) {}

RootNode::~RootNode() { clearBuilders(); }

void RootNode::clearBuilders() noexcept {
  for (auto& builder : builders) builder.reset();
  builders.clear();
  anchor.reset();
  rewired();
}

// The root's inputs changed: a root resolved before must run its new builders at the next
// resolve, so it is stale again.
void RootNode::rewired() noexcept {
  resolved = false;
  try {
    vertex->markResolveRequired();
  } catch (...) {
    // Marking a vertex allocates nothing; should it ever throw, the root stays as it was.
  }
}

Dependency& RootNode::getDependency() {
  auto* dependency = dynamic_cast<Dependency*>(vertex.get());
  if (dependency == nullptr) throw std::bad_cast();
  return *dependency;
}

void RootNode::addBuilder(BuilderInterface* builder) {
  std::unique_ptr<BuilderInterface> handed(builder);
  auto* base = dynamic_cast<BuilderBase*>(builder);
  if (base == nullptr) throw boost::bad_pointer("Null pointer in 'push_back()'");
  handed.release();
  std::unique_ptr<BuilderBase> owned(base);
  builders.reserve(builders.size() + 1);
  if (anchor) owned->associate(owned->getDependencyEnabled(), anchor->getDependencyEnabled());
  builders.push_back(std::move(owned));
  rewired();
}

void RootNode::setAnchor(BuilderBase* builder) {
  std::unique_ptr<BuilderBase> owned(builder);
  if (!owned) throw boost::bad_pointer("Null pointer in 'setAnchor()'");
  if (anchor) {
    raiseInternalError("The root node already has an anchor builder; a second anchor is refused.");
  }
  // Stored first: should an edge below fail, the edges already made point to a living anchor.
  anchor = std::move(owned);
  for (auto& each : builders) each->associate(each->getDependencyEnabled(), anchor->getDependencyEnabled());
  rewired();
}

void RootNode::resolve() {
  vertex->resolve();
  resolved = true;
}

}  // namespace midt
