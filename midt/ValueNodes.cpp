// The node types the expert uses, built once here.
#include "midt/ConstNode.h"
#include "midt/IntermediateNode.h"
#include "midt/ReferenceNode.h"

namespace midt {

// These are explicit instantiation definitions: each listed specialization's members are compiled
// in this file. Other files that see a matching extern template declaration link against these.
template class ConstNode<int>;
template class ConstNode<unsigned int>;
template class ConstNode<double>;
template class ConstNode<std::string>;
template class ConstNode<std::vector<double> >;
// TriggerSlope appears bare here but only inside boost::optional among the IntermediateNode
// entries; these are distinct specializations.
template class ConstNode<zusdo::TriggerSlope>;
template class ConstNode<std::vector<zusdo::AcquisitionType> >;
template class ConstNode<std::vector<zusdo::CalSignal> >;
template class ConstNode<std::vector<zusdo::FetchDataType> >;
template class ConstNode<std::vector<zusdo::FetchRelativeTo> >;
template class ConstNode<std::vector<zusdo::TriggerModifier> >;
template class ConstNode<std::vector<zusdo::VerticalCoupling> >;

// This list matches, entry for entry, the extern declarations in IntermediateNode.h. A type added
// there without a line here can leave its members undefined at link time.
template class IntermediateNode<bool>;
template class IntermediateNode<int>;
template class IntermediateNode<unsigned int>;
template class IntermediateNode<unsigned long>;
template class IntermediateNode<double>;
template class IntermediateNode<std::string>;
template class IntermediateNode<std::vector<double> >;
template class IntermediateNode<std::vector<std::string> >;
template class IntermediateNode<zusdo::ChannelSet>;
template class IntermediateNode<zusdo::ClockingTerminal>;
template class IntermediateNode<zusdo::Interval>;
template class IntermediateNode<zusdo::TriggerType>;
template class IntermediateNode<zusdo::TriggerCoupling>;
template class IntermediateNode<zusdo::TriggerModifier>;
template class IntermediateNode<zusdo::VerticalCoupling>;
template class IntermediateNode<boost::optional<zusdo::TriggerSlope> >;
template class IntermediateNode<boost::optional<zusdo::TriggerWindowMode> >;
template class IntermediateNode<boost::optional<zusdo::DataTriggerTimeQualifier> >;
template class IntermediateNode<std::vector<zusdo::SkeilonMode> >;
template class IntermediateNode<std::vector<zusdo::ClockingTerminal> >;
template class IntermediateNode<std::vector<zusdo::TriggerCoupling> >;

// This list matches the extern list in ReferenceNode.h, which includes long and CaselessStringSet;
// in this file only the reference nodes use those two types.
template class ReferenceNode<int>;
template class ReferenceNode<unsigned int>;
template class ReferenceNode<long>;
template class ReferenceNode<unsigned long>;
template class ReferenceNode<double>;
template class ReferenceNode<std::string>;
template class ReferenceNode<CaselessStringSet>;
template class ReferenceNode<zusdo::ChannelSet>;
template class ReferenceNode<zusdo::FetchDataType>;
template class ReferenceNode<zusdo::FetchRelativeTo>;

}  // namespace midt
