// Vertices of the dependency graph, the edges between them and the owners of those edges.
//
// Work is pulled: marking a vertex stale floods the mark downstream, and nothing is recomputed
// until somebody resolves a vertex, which first resolves its stale inputs (depth first, in the
// order the edges were made) and then does its own work once.
#ifndef MIDT_DEPENDENCY_H
#define MIDT_DEPENDENCY_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace midt {

class SerializeVisitorInterface;
class DependencyEnabledInterface;

namespace internal {

class DependencyInterface {
 public:
  virtual ~DependencyInterface() = default;

  // Marks this vertex and everything downstream stale; stops at vertices already stale.
  virtual void markResolveRequired() = 0;
  // Brings this vertex up to date: stale inputs first, then its own work once. An exception
  // leaves this vertex and the path to it stale. Refuses a cycle with 0xBFFA4001.
  virtual void resolve() = 0;
  // Describes the connected graph to the visitor (vertices and coloured edges).
  virtual void serialize(SerializeVisitorInterface& visitor) = 0;
  virtual const std::string& getName() const = 0;
  // True when a cycle is reachable through the inputs. Its marks are never reset: meant for a
  // graph that no longer changes, a second call repeats the first answer.
  virtual bool hasCircularDependency() = 0;
  // Appends to the dependents list; may throw std::bad_alloc, leaving the list unchanged.
  virtual void addDependent(DependencyInterface* dependent) = 0;
  // Removes the first equal entry of the dependents list; an absent entry is ignored.
  virtual void removeDependent(DependencyInterface* dependent) noexcept = 0;
  // Appends to the inputs list; may throw std::bad_alloc, leaving the list unchanged.
  virtual void addDependency(DependencyInterface* source) = 0;
  // Removes the first equal entry of the inputs list; an absent entry is ignored.
  virtual void removeDependency(DependencyInterface* source) noexcept = 0;
  virtual void setName(const std::string& name) = 0;

  // Root of the edge classes; an owner deletes its edges through it.
  class BaseDependencyAssociation {
   public:
    virtual ~BaseDependencyAssociation() = default;
  };

  // Lists the dependent among the source's dependents for as long as it lives.
  class MarkResolveRequiredAssociation : public BaseDependencyAssociation {
   public:
    MarkResolveRequiredAssociation(DependencyInterface* dependent, DependencyInterface* source);
    MarkResolveRequiredAssociation(const MarkResolveRequiredAssociation&) = delete;
    MarkResolveRequiredAssociation& operator=(const MarkResolveRequiredAssociation&) = delete;
    ~MarkResolveRequiredAssociation() override;

   protected:
    DependencyInterface* dependent;
    DependencyInterface* source;
  };

  // The full edge: the dependent depends on the source. Both lists name each other once per
  // live edge; destroying the edge removes both entries.
  class DependencyAssociation : public MarkResolveRequiredAssociation {
   public:
    DependencyAssociation(DependencyInterface* dependent, DependencyInterface* source);
    ~DependencyAssociation() override;
  };
};

}  // namespace internal

// The one concrete vertex. Born stale; it owns nothing of its neighbours and its destructor does
// not unlink it: owners remove their edges before the vertices go.
class Dependency : public internal::DependencyInterface {
 public:
  explicit Dependency(const std::string& name);
  Dependency(const Dependency&) = delete;
  Dependency& operator=(const Dependency&) = delete;
  ~Dependency() override;

  void markResolveRequired() override;
  void resolve() override;
  void serialize(SerializeVisitorInterface& visitor) override;
  const std::string& getName() const override { return name; }
  bool hasCircularDependency() override;
  void addDependent(DependencyInterface* dependent) override;
  void removeDependent(DependencyInterface* dependent) noexcept override;
  void addDependency(DependencyInterface* source) override;
  void removeDependency(DependencyInterface* source) noexcept override;
  void setName(const std::string& newName) override { name = newName; }

  bool isResolveRequired() const noexcept { return resolveRequired; }
  const std::vector<DependencyInterface*>& getInputs() const noexcept { return inputs; }
  const std::vector<DependencyInterface*>& getDependents() const noexcept { return dependents; }

 protected:
  // The vertex's own work, run after its inputs resolved.
  virtual void resolveSelf() {}
  // After the own work; clears the stale mark.
  virtual void markResolved() { resolveRequired = false; }
  // Describes this vertex alone.
  virtual void serializeSelf(SerializeVisitorInterface& visitor) {}
  // The walk over the inputs closure: green edges to inputs, black edges to dependents.
  virtual void serializeInputs(SerializeVisitorInterface& visitor);
  // The walk over everything connected: red edges from vertices outside the inputs closure.
  virtual void serializeReachable(SerializeVisitorInterface& visitor);
  // Clears both serialize marks over the connected graph.
  virtual void clearSerializeMarks(SerializeVisitorInterface& visitor);

 private:
  [[noreturn]] void refuseCycle() const;

  std::string name;
  bool resolveRequired = true;
  bool serializedInputs = false;
  bool serializedReachable = false;
  // Set while the vertex waits for its inputs or does its own work: meeting it again on the
  // way down means the graph has a cycle, which would otherwise recurse until the stack ends.
  bool inResolution = false;
  std::int32_t cycleMark = 0;
  std::vector<DependencyInterface*> inputs;
  std::vector<DependencyInterface*> dependents;
};

// Owns edges; they live exactly as long as their owner. Builders, accessors and attribute nodes
// are or contain one.
class DependencyOwner {
 public:
  DependencyOwner() = default;
  DependencyOwner(const DependencyOwner&) = delete;
  DependencyOwner& operator=(const DependencyOwner&) = delete;
  // Destroys the edges first made first, removing their entries from both vertices.
  virtual ~DependencyOwner();

  // Makes the dependent's vertex depend on the source's vertex; the edge belongs to this owner.
  // On failure nothing is left behind.
  void associate(DependencyEnabledInterface* dependent, DependencyEnabledInterface* source);
  // The same with a bare vertex as the dependent (a root).
  void associateRoot(internal::DependencyInterface* root, DependencyEnabledInterface* source);

 private:
  void own(internal::DependencyInterface* dependent, internal::DependencyInterface* source);

  std::vector<std::unique_ptr<internal::DependencyInterface::BaseDependencyAssociation> > edges;
};

}  // namespace midt

#endif
