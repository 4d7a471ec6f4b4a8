// A value that one builder computes and others read (sample clock rate, trigger sources...).
#ifndef MIDT_INTERMEDIATENODE_H
#define MIDT_INTERMEDIATENODE_H

#include <string>

#include "midt/ValueTypes.h"
#include "midt/WritableNode.h"

namespace midt {

// Reading and writing come from WritableNode; this class only fixes the storage as one the node
// holds itself.
template <typename T>
class IntermediateNode : public internal::WritableNode<T, internal::OwnedValue<T> > {
 public:
  // Unlike ReferenceNode, no outside variable is needed: the storage is an OwnedValue made by its
  // default constructor.
  explicit IntermediateNode(const std::string& name)
      : internal::WritableNode<T, internal::OwnedValue<T> >(name, internal::OwnedValue<T>()) {}
};

// Every specialization listed here is instantiated once, in midt/ValueNodes.cpp; the extern
// declarations stop each including file from instantiating these members again.
extern template class IntermediateNode<bool>;
extern template class IntermediateNode<int>;
extern template class IntermediateNode<unsigned int>;
extern template class IntermediateNode<unsigned long>;
extern template class IntermediateNode<double>;
extern template class IntermediateNode<std::string>;
extern template class IntermediateNode<std::vector<double> >;
extern template class IntermediateNode<std::vector<std::string> >;
extern template class IntermediateNode<zusdo::ChannelSet>;
extern template class IntermediateNode<zusdo::ClockingTerminal>;
extern template class IntermediateNode<zusdo::Interval>;
extern template class IntermediateNode<zusdo::TriggerType>;
extern template class IntermediateNode<zusdo::TriggerCoupling>;
extern template class IntermediateNode<zusdo::TriggerModifier>;
extern template class IntermediateNode<zusdo::VerticalCoupling>;
// With boost::optional the computed value may be empty, so readers of these nodes must handle the
// no-value case.
extern template class IntermediateNode<boost::optional<zusdo::TriggerSlope> >;
extern template class IntermediateNode<boost::optional<zusdo::TriggerWindowMode> >;
extern template class IntermediateNode<boost::optional<zusdo::DataTriggerTimeQualifier> >;
// Vector types are specializations distinct from their element type, so each needs its own entry,
// both here and in ValueNodes.cpp.
extern template class IntermediateNode<std::vector<zusdo::SkeilonMode> >;
extern template class IntermediateNode<std::vector<zusdo::ClockingTerminal> >;
extern template class IntermediateNode<std::vector<zusdo::TriggerCoupling> >;

}  // namespace midt

#endif
