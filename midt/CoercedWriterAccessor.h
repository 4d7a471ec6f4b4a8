// A builder's view of a value it writes: a value node or the coerced value of an attribute.
#ifndef MIDT_COERCEDWRITERACCESSOR_H
#define MIDT_COERCEDWRITERACCESSOR_H

#include "midt/AccessorDependency.h"
#include "midt/Recruiters.h"
#include "midt/ValueTypes.h"

namespace midt {

// Binding makes the target's vertex depend on the builder and claims the target's writer once.
// Writing marks nothing: while the builder is stale, everything downstream of the target is too.
template <typename T>
class CoercedWriterAccessor : private internal::WriteAccessorDependency {
 public:
  CoercedWriterAccessor(DependencyEnabledInterface* builder, CoercedWriterRecruiterInterface<T>& target)
      : WriteAccessorDependency(builder, target.recruitCoercedDependency()),
        writer(target.getCoercedWriter()) {}
  CoercedWriterAccessor(const CoercedWriterAccessor&) = delete;
  CoercedWriterAccessor& operator=(const CoercedWriterAccessor&) = delete;
  virtual ~CoercedWriterAccessor() = default;

  // Copies the value into the target.
  virtual void write(const T& value) { writer->writeCoerced(value); }

 private:
  iattr::CoercedWriterAccessibleInterface<T>* writer;
};

extern template class CoercedWriterAccessor<bool>;
extern template class CoercedWriterAccessor<int>;
extern template class CoercedWriterAccessor<unsigned int>;
extern template class CoercedWriterAccessor<long>;
extern template class CoercedWriterAccessor<unsigned long>;
extern template class CoercedWriterAccessor<double>;
extern template class CoercedWriterAccessor<std::string>;
extern template class CoercedWriterAccessor<zusdo::ChannelSet>;
extern template class CoercedWriterAccessor<zusdo::Interval>;
extern template class CoercedWriterAccessor<zusdo::ClockingTerminal>;
extern template class CoercedWriterAccessor<zusdo::AcquisitionType>;
extern template class CoercedWriterAccessor<zusdo::CalSignal>;
extern template class CoercedWriterAccessor<zusdo::FetchDataType>;
extern template class CoercedWriterAccessor<zusdo::FetchRelativeTo>;
extern template class CoercedWriterAccessor<zusdo::TriggerType>;
extern template class CoercedWriterAccessor<zusdo::TriggerModifier>;
extern template class CoercedWriterAccessor<zusdo::TriggerCoupling>;
extern template class CoercedWriterAccessor<zusdo::VerticalCoupling>;
extern template class CoercedWriterAccessor<boost::optional<zusdo::TriggerSlope> >;
extern template class CoercedWriterAccessor<boost::optional<zusdo::TriggerWindowMode> >;
extern template class CoercedWriterAccessor<boost::optional<zusdo::DataTriggerTimeQualifier> >;
extern template class CoercedWriterAccessor<CaselessStringSet>;
extern template class CoercedWriterAccessor<std::vector<double> >;
extern template class CoercedWriterAccessor<std::vector<std::string> >;
extern template class CoercedWriterAccessor<std::vector<zusdo::ClockingTerminal> >;
extern template class CoercedWriterAccessor<std::vector<zusdo::TriggerCoupling> >;

}  // namespace midt

#endif
