// The generic builders the expert uses, built once here.
#include "midt/builders/BuilderFactories.h"

namespace midt {

// These are explicit instantiation definitions paired with the extern template declarations in the
// builder headers. Any type added to a header's extern list needs its matching definition here.
template class UnaryFunctionBuilder<double, double>;
template class UnaryFunctionBuilder<int, int>;
template class UnaryFunctionBuilder<std::vector<double>, std::vector<double> >;
template class UnaryFunctionBuilder<bool, bool>;
template class UnaryFunctionBuilder<long, long>;
template class UnaryFunctionBuilder<unsigned long, unsigned long>;
// Mixed pairs such as int to double cannot come from the copy form of makeUnaryFunctionBuilder,
// whose static_assert requires In and Out to be the same, so they come from the function-taking
// overload.
template class UnaryFunctionBuilder<int, double>;
template class UnaryFunctionBuilder<unsigned int, int>;
template class UnaryFunctionBuilder<zusdo::ClockingTerminal, bool>;
template class UnaryFunctionBuilder<std::string, std::string>;
// This is the only binary function instance, matching its single extern declaration.
template class BinaryFunctionBuilder<double, double, zusdo::Interval>;
template class UnaryActionBuilder<int>;
template class UnaryActionBuilder<unsigned int>;
template class UnaryActionBuilder<unsigned long>;
template class UnaryActionBuilder<zusdo::CalSignal>;
template class BinaryActionBuilder<zusdo::TriggerType, zusdo::TriggerSlope>;
template class BinaryActionBuilder<unsigned int, unsigned int>;
template class BinaryActionBuilder<unsigned long, unsigned long>;

// Each enforcer type needs an addValueItem overload. Double, bool, int and string have their own,
// and the remaining three types must resolve to the enumeration template.
template class DefaultEnforcerBuilder<double>;
template class DefaultEnforcerBuilder<bool>;
template class DefaultEnforcerBuilder<int>;
template class DefaultEnforcerBuilder<std::string>;
template class DefaultEnforcerBuilder<zusdo::SkeilonMode>;
template class DefaultEnforcerBuilder<zusdo::FetchRecordMode>;
template class DefaultEnforcerBuilder<zusdo::ChannelTerminalConfiguration>;

}  // namespace midt
