// Writes a fixed value into its target each time it runs: at the first resolution of its root,
// and again only when the root's anchor was marked.
#ifndef ZUSDO_BUILDERS_CONSTBUILDER_H
#define ZUSDO_BUILDERS_CONSTBUILDER_H

#include <vector>

#include "midt/CoercedWriterAccessor.h"
#include "midt/builders/BuilderBase.h"
#include "zusdo/types/Enumerations.h"
#include "zusdo/types/ExpertValueTypes.h"

namespace zusdo {

template <typename T>
class ConstBuilder : public midt::BuilderBase {
 public:
  // The value is copied, then the output is bound.
  ConstBuilder(midt::internal::DependencyInterface* root, const T& constant,
               midt::CoercedWriterRecruiterInterface<T>& target)
      : BuilderBase(root, "ConstBuilder"), value(constant), output(dependencyEnabled, target) {}

  void resolve() override { output.write(value); }

 private:
  const T value;
  midt::CoercedWriterAccessor<T> output;
};

// A new constant builder, stale and hung under the root, for RootNode::addBuilder. A list is
// given as a braced sequence of its elements, copied in order.
template <typename T>
ConstBuilder<T>* makeConstBuilder(midt::internal::DependencyInterface* root, const T& value,
                                  midt::CoercedWriterRecruiterInterface<T>& target) {
  return new ConstBuilder<T>(root, value, target);
}

// The interval form: low end, then high end.
ConstBuilder<Interval>* makeConstBuilder(midt::internal::DependencyInterface* root, double low, double high,
                                         midt::CoercedWriterRecruiterInterface<Interval>& target);

extern template class ConstBuilder<double>;
extern template class ConstBuilder<int>;
extern template class ConstBuilder<unsigned int>;
extern template class ConstBuilder<Interval>;
extern template class ConstBuilder<std::vector<double> >;
extern template class ConstBuilder<std::vector<ClockingTerminal> >;
extern template class ConstBuilder<std::vector<TriggerCoupling> >;

}  // namespace zusdo

#endif
