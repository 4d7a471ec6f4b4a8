// A value of the graph that never changes: lists of allowed settings and the like.
#ifndef MIDT_CONSTNODE_H
#define MIDT_CONSTNODE_H

#include <string>

#include "midt/NodeBase.h"
#include "midt/Recruiters.h"
#include "midt/ValueTypes.h"

namespace midt {

// Readers bind their edge to the node itself and read through its container; with no writer face,
// nothing outside can change the value after construction.
template <typename T>
class ConstNode : public internal::NodeBase, public CoercedReaderRecruiterInterface<T> {
 public:
  class Container : public virtual iattr::CoercedReaderAccessibleInterface<T> {
   public:
    explicit Container(const T& initial) : value(initial) {}
    // Hands out a copy of the stored value on each call.
    T readCoerced() override { return value; }

   private:
    // Const and set once by the constructor, so every read returns the value the node was built
    // with.
    const T value;
  };

  ConstNode(const std::string& name, const T& value) : NodeBase(name), container(value) {}

  iattr::CoercedReaderAccessibleInterface<T>* getCoercedReader() override { return &container; }
  DependencyEnabledInterface* recruitCoercedDependency() override { return this; }

 private:
  Container container;
};

// Declarations only: these instantiations are compiled in another unit, and other types are
// instantiated where they are used.
extern template class ConstNode<int>;
extern template class ConstNode<unsigned int>;
extern template class ConstNode<double>;
extern template class ConstNode<std::string>;
extern template class ConstNode<std::vector<double> >;
extern template class ConstNode<zusdo::TriggerSlope>;
extern template class ConstNode<std::vector<zusdo::AcquisitionType> >;
extern template class ConstNode<std::vector<zusdo::CalSignal> >;
extern template class ConstNode<std::vector<zusdo::FetchDataType> >;
extern template class ConstNode<std::vector<zusdo::FetchRelativeTo> >;
extern template class ConstNode<std::vector<zusdo::TriggerModifier> >;
extern template class ConstNode<std::vector<zusdo::VerticalCoupling> >;

}  // namespace midt

#endif
