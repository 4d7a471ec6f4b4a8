// A builder's view of a value it reads: a value node or the coerced value of an attribute.
#ifndef MIDT_COERCEDREADERACCESSOR_H
#define MIDT_COERCEDREADERACCESSOR_H

#include "midt/AccessorDependency.h"
#include "midt/Recruiters.h"
#include "midt/ValueTypes.h"

namespace midt {

// Binding makes the builder depend on the source's vertex; a recruiter failure leaves no edge.
// Reading neither resolves nor marks anything: the edge alone orders the builder after the source.
template <typename T>
class CoercedReaderAccessor : private internal::ReadAccessorDependency {
 public:
  // The base is built first and makes the edge from the builder to the source's coerced vertex;
  // the reader is fetched only afterwards, so if getCoercedReader throws, the base that was
  // already built is destroyed again.
  CoercedReaderAccessor(DependencyEnabledInterface* builder, CoercedReaderRecruiterInterface<T>& source)
      : ReadAccessorDependency(builder, source.recruitCoercedDependency()),
        reader(source.getCoercedReader()) {}
  // Neither copied nor assigned, so the reader pointer stays paired with the binding made in the
  // constructor.
  CoercedReaderAccessor(const CoercedReaderAccessor&) = delete;
  CoercedReaderAccessor& operator=(const CoercedReaderAccessor&) = delete;
  // Virtual, as read is, so a subclass that overrides read is destroyed fully through a pointer to
  // this class.
  virtual ~CoercedReaderAccessor() = default;

  // The source's value (a copy).
  virtual T read() { return reader->readCoerced(); }

 private:
  // Not owned: the source hands it out and read dereferences it every time, so the source must
  // outlive the accessor.
  iattr::CoercedReaderAccessibleInterface<T>* reader;
};

// Explicit instantiation declarations: these types are compiled once in another unit and not again
// where this header is included; types not listed here are instantiated implicitly where they are
// used.
extern template class CoercedReaderAccessor<bool>;
extern template class CoercedReaderAccessor<int>;
extern template class CoercedReaderAccessor<unsigned int>;
extern template class CoercedReaderAccessor<long>;
extern template class CoercedReaderAccessor<unsigned long>;
extern template class CoercedReaderAccessor<double>;
extern template class CoercedReaderAccessor<std::string>;
extern template class CoercedReaderAccessor<zusdo::ChannelSet>;
extern template class CoercedReaderAccessor<zusdo::Interval>;
extern template class CoercedReaderAccessor<zusdo::ClockingTerminal>;
extern template class CoercedReaderAccessor<zusdo::CalSignal>;
extern template class CoercedReaderAccessor<zusdo::FetchDataType>;
extern template class CoercedReaderAccessor<zusdo::TriggerType>;
extern template class CoercedReaderAccessor<zusdo::TriggerSlope>;
extern template class CoercedReaderAccessor<zusdo::TriggerModifier>;
extern template class CoercedReaderAccessor<zusdo::TriggerCoupling>;
extern template class CoercedReaderAccessor<zusdo::VerticalCoupling>;
extern template class CoercedReaderAccessor<boost::optional<zusdo::TriggerSlope> >;
extern template class CoercedReaderAccessor<boost::optional<zusdo::TriggerWindowMode> >;
extern template class CoercedReaderAccessor<std::vector<double> >;
extern template class CoercedReaderAccessor<std::vector<std::string> >;
extern template class CoercedReaderAccessor<std::vector<zusdo::AcquisitionType> >;
extern template class CoercedReaderAccessor<std::vector<zusdo::CalSignal> >;
extern template class CoercedReaderAccessor<std::vector<zusdo::ClockingTerminal> >;
extern template class CoercedReaderAccessor<std::vector<zusdo::FetchDataType> >;
extern template class CoercedReaderAccessor<std::vector<zusdo::FetchRelativeTo> >;
extern template class CoercedReaderAccessor<std::vector<zusdo::TriggerCoupling> >;
extern template class CoercedReaderAccessor<std::vector<zusdo::TriggerModifier> >;
extern template class CoercedReaderAccessor<std::vector<zusdo::VerticalCoupling> >;

}  // namespace midt

#endif
