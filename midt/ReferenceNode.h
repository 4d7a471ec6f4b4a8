// A value that a builder leaves in storage outside the graph (the fetch snapshot, the source
// terminal of an imported route). The storage must outlive the node.
#ifndef MIDT_REFERENCENODE_H
#define MIDT_REFERENCENODE_H

#include <string>

#include "midt/ValueTypes.h"
#include "midt/WritableNode.h"

namespace midt {

template <typename T>
class ReferenceNode : public internal::WritableNode<T, internal::ReferencedValue<T> > {
 public:
  ReferenceNode(const std::string& name, T& variable)
      : internal::WritableNode<T, internal::ReferencedValue<T> >(name,
                                                                 internal::ReferencedValue<T>(variable)) {}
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
