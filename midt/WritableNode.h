// The common part of the value nodes that one builder writes and others read: one container
// serves as both views and remembers whether the write happened.
#ifndef MIDT_WRITABLENODE_H
#define MIDT_WRITABLENODE_H

#include <string>
#include <utility>

#include "midt/NodeBase.h"
#include "midt/Recruiters.h"

namespace midt {
namespace internal {

// A value the node keeps itself. Value-initialised: a reader that runs before the writer sees
// 0, {0, 0} or an empty value, never indeterminate memory.
template <typename T>
class OwnedValue {
 public:
  T& get() noexcept { return value; }

 private:
  T value{};
};

// A value in storage outside the graph; the storage must outlive the node.
template <typename T>
class ReferencedValue {
 public:
  explicit ReferencedValue(T& variable) noexcept : target(&variable) {}
  T& get() noexcept { return *target; }

 private:
  T* target;
};

// Storage is OwnedValue<T> or ReferencedValue<T>: where the value lives.
template <typename T, typename Storage>
class WritableNode : public NodeBase, public CoercedWriterRecruiterInterface<T> {
 public:
  class Container : public virtual iattr::CoercedReaderAccessibleInterface<T>,
                    public virtual iattr::CoercedWriterAccessibleInterface<T> {
   public:
    explicit Container(Storage initial) : storage(std::move(initial)) {}
    T readCoerced() override { return storage.get(); }
    void writeCoerced(const T& newValue) override {
      written = true;
      storage.get() = newValue;
    }
    bool isWritten() const noexcept { return written; }

   private:
    Storage storage;
    bool written = false;
  };

  // Notes that the writer was handed out.
  iattr::CoercedWriterAccessibleInterface<T>* getCoercedWriter() override {
    writerUnclaimed = false;
    return &container;
  }
  iattr::CoercedReaderAccessibleInterface<T>* getCoercedReader() override { return &container; }
  DependencyEnabledInterface* recruitCoercedDependency() override { return this; }

  bool isWritten() const noexcept { return container.isWritten(); }
  bool isWriterUnclaimed() const noexcept { return writerUnclaimed; }

 protected:
  WritableNode(const std::string& name, Storage storage) : NodeBase(name), container(std::move(storage)) {}

 private:
  Container container;
  bool writerUnclaimed = true;
};

}  // namespace internal
}  // namespace midt

#endif
