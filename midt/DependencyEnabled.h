// Objects that embed a graph vertex whose hooks call back into them: builders, value nodes and
// the two vertices of every attribute.
#ifndef MIDT_DEPENDENCYENABLED_H
#define MIDT_DEPENDENCYENABLED_H

#include <string>

#include "midt/Dependency.h"

namespace midt {

class SerializeVisitorInterface;
class ResolverInterface;

class DependencyEnabledInterface {
 public:
  // The name of the embedded vertex.
  virtual const std::string& getName() const = 0;
  // Resolves the embedded vertex: its stale inputs, then this object's own work. Not virtual,
  // so that an object's own work, also called resolve, never replaces the pull.
  void resolve() { getDependency()->resolve(); }
  virtual ~DependencyEnabledInterface() = default;
  // The embedded vertex.
  virtual internal::DependencyInterface* getDependency() = 0;
  // The object's own work and after-work, as its vertex calls them.
  virtual ResolverInterface* getResolver() = 0;
};

class ResolverInterface {
 public:
  // The object's own work, once its inputs are up to date.
  virtual void resolve() = 0;
  // After the work succeeded; a throw leaves the vertex stale.
  virtual void onResolved() = 0;
  // Describes the object alone to the visitor.
  virtual void serialize(SerializeVisitorInterface& visitor) = 0;
  virtual ~ResolverInterface() = default;
};

class DependencyEnabled : public DependencyEnabledInterface, protected ResolverInterface {
 public:
  // The vertex whose hooks reach the object that embeds it.
  class DependencyObject : public Dependency {
   public:
    DependencyObject(ResolverInterface* owner, const std::string& name);

   protected:
    void resolveSelf() override;
    void markResolved() override;
    void serializeSelf(SerializeVisitorInterface& visitor) override;

   private:
    ResolverInterface* owner;
  };

  explicit DependencyEnabled(const std::string& name);
  DependencyEnabled(const DependencyEnabled&) = delete;
  DependencyEnabled& operator=(const DependencyEnabled&) = delete;
  ~DependencyEnabled() override;

  const std::string& getName() const override { return dependency.getName(); }
  internal::DependencyInterface* getDependency() override { return &dependency; }
  ResolverInterface* getResolver() override { return this; }
  // Draws nothing: a plain object shows only as the end of edges.
  void serialize(SerializeVisitorInterface& visitor) override {}

  // The embedded vertex seen as the concrete vertex (stale mark, lists).
  Dependency& getVertex() noexcept { return dependency; }
  const Dependency& getVertex() const noexcept { return dependency; }

 private:
  DependencyObject dependency;
};

}  // namespace midt

#endif
