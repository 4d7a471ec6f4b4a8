/*
 * Emits the ConstBuilder instantiations the header declares extern, and defines the interval
 * overload of makeConstBuilder.
 */
#include "zusdo/builders/ConstBuilder.h"

namespace zusdo {

ConstBuilder<Interval>* makeConstBuilder(midt::internal::DependencyInterface* root, double low, double high,
                                         midt::CoercedWriterRecruiterInterface<Interval>& target) {
  // The two ends are packed into an Interval, low end first, then handed to the generic
  // constructor.
  return new ConstBuilder<Interval>(root, Interval{low, high}, target);
}

template class ConstBuilder<double>;
template class ConstBuilder<int>;
template class ConstBuilder<unsigned int>;
template class ConstBuilder<Interval>;
template class ConstBuilder<std::vector<double> >;
template class ConstBuilder<std::vector<ClockingTerminal> >;
template class ConstBuilder<std::vector<TriggerCoupling> >;

}  // namespace zusdo
