// A value that a builder leaves in storage outside the graph (the fetch snapshot, the source
// terminal of an imported route). The storage must outlive the node.
#ifndef MIDT_REFERENCENODE_H
#define MIDT_REFERENCENODE_H

#include <string>

#include "midt/NodeBase.h"
#include "midt/Recruiters.h"
#include "midt/ValueTypes.h"

namespace midt {

template <typename T>
class ReferenceNode : public internal::NodeBase, public CoercedWriterRecruiterInterface<T> {
 public:
  class Container : public virtual iattr::CoercedReaderAccessibleInterface<T>,
                    public virtual iattr::CoercedWriterAccessibleInterface<T> {
   public:
    explicit Container(T& variable) : target(&variable) {}
    T readCoerced() override { return *target; }
    void writeCoerced(const T& newValue) override {
      written = true;
      *target = newValue;
    }
    bool isWritten() const noexcept { return written; }

   private:
    T* target;
    bool written = false;
  };

  ReferenceNode(const std::string& name, T& variable) : NodeBase(name), container(variable) {}

  iattr::CoercedWriterAccessibleInterface<T>* getCoercedWriter() override {
    writerUnclaimed = false;
    return &container;
  }
  iattr::CoercedReaderAccessibleInterface<T>* getCoercedReader() override { return &container; }
  DependencyEnabledInterface* recruitCoercedDependency() override { return this; }

  bool isWritten() const noexcept { return container.isWritten(); }
  bool isWriterUnclaimed() const noexcept { return writerUnclaimed; }

 private:
  Container container;
  bool writerUnclaimed = true;
};

extern template class ReferenceNode<int>;
extern template class ReferenceNode<unsigned int>;
extern template class ReferenceNode<long>;
extern template class ReferenceNode<unsigned long>;
extern template class ReferenceNode<double>;
extern template class ReferenceNode<std::string>;
extern template class ReferenceNode<CaselessStringSet>;
extern template class ReferenceNode<zusdo::ChannelSet>;
extern template class ReferenceNode<zusdo::FetchDataType>;
extern template class ReferenceNode<zusdo::FetchRelativeTo>;

}  // namespace midt

#endif
