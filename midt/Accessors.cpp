// The accessor types the expert uses, built once here.
#include "midt/AccessorElaboration.h"
#include "midt/AttributeAccessors.h"
#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"

namespace midt {

// Explicit instantiation definitions: each line compiles every member of CoercedReaderAccessor for
// its type in this file, so a listed type must support all members, not only those a caller uses.
template class CoercedReaderAccessor<bool>;
template class CoercedReaderAccessor<int>;
template class CoercedReaderAccessor<unsigned int>;
template class CoercedReaderAccessor<long>;
template class CoercedReaderAccessor<unsigned long>;
template class CoercedReaderAccessor<double>;
template class CoercedReaderAccessor<std::string>;
template class CoercedReaderAccessor<zusdo::ChannelSet>;
template class CoercedReaderAccessor<zusdo::Interval>;
template class CoercedReaderAccessor<zusdo::ClockingTerminal>;
template class CoercedReaderAccessor<zusdo::CalSignal>;
template class CoercedReaderAccessor<zusdo::FetchDataType>;
template class CoercedReaderAccessor<zusdo::TriggerType>;
template class CoercedReaderAccessor<zusdo::TriggerSlope>;
template class CoercedReaderAccessor<zusdo::TriggerModifier>;
template class CoercedReaderAccessor<zusdo::TriggerCoupling>;
template class CoercedReaderAccessor<zusdo::VerticalCoupling>;
// An optional wrapper is its own type: this line does not stand for the plain TriggerSlope reader,
// and no plain TriggerWindowMode reader is listed at all.
template class CoercedReaderAccessor<boost::optional<zusdo::TriggerSlope> >;
template class CoercedReaderAccessor<boost::optional<zusdo::TriggerWindowMode> >;
// Vector instantiations are separate from scalar ones; the vector AcquisitionType reader below is
// listed while no plain AcquisitionType reader is.
template class CoercedReaderAccessor<std::vector<double> >;
template class CoercedReaderAccessor<std::vector<std::string> >;
template class CoercedReaderAccessor<std::vector<zusdo::AcquisitionType> >;
template class CoercedReaderAccessor<std::vector<zusdo::CalSignal> >;
template class CoercedReaderAccessor<std::vector<zusdo::ClockingTerminal> >;
template class CoercedReaderAccessor<std::vector<zusdo::FetchDataType> >;
template class CoercedReaderAccessor<std::vector<zusdo::FetchRelativeTo> >;
template class CoercedReaderAccessor<std::vector<zusdo::TriggerCoupling> >;
template class CoercedReaderAccessor<std::vector<zusdo::TriggerModifier> >;
template class CoercedReaderAccessor<std::vector<zusdo::VerticalCoupling> >;

// The writer list is kept apart from the reader list: plain AcquisitionType, plain FetchRelativeTo
// and CaselessStringSet, for example, appear only here.
template class CoercedWriterAccessor<bool>;
template class CoercedWriterAccessor<int>;
template class CoercedWriterAccessor<unsigned int>;
template class CoercedWriterAccessor<long>;
template class CoercedWriterAccessor<unsigned long>;
template class CoercedWriterAccessor<double>;
template class CoercedWriterAccessor<std::string>;
template class CoercedWriterAccessor<zusdo::ChannelSet>;
template class CoercedWriterAccessor<zusdo::Interval>;
template class CoercedWriterAccessor<zusdo::ClockingTerminal>;
template class CoercedWriterAccessor<zusdo::AcquisitionType>;
template class CoercedWriterAccessor<zusdo::CalSignal>;
template class CoercedWriterAccessor<zusdo::FetchDataType>;
template class CoercedWriterAccessor<zusdo::FetchRelativeTo>;
template class CoercedWriterAccessor<zusdo::TriggerType>;
template class CoercedWriterAccessor<zusdo::TriggerModifier>;
template class CoercedWriterAccessor<zusdo::TriggerCoupling>;
template class CoercedWriterAccessor<zusdo::VerticalCoupling>;
template class CoercedWriterAccessor<boost::optional<zusdo::TriggerSlope> >;
template class CoercedWriterAccessor<boost::optional<zusdo::TriggerWindowMode> >;
template class CoercedWriterAccessor<boost::optional<zusdo::DataTriggerTimeQualifier> >;
template class CoercedWriterAccessor<CaselessStringSet>;
template class CoercedWriterAccessor<std::vector<double> >;
template class CoercedWriterAccessor<std::vector<std::string> >;
template class CoercedWriterAccessor<std::vector<zusdo::ClockingTerminal> >;
template class CoercedWriterAccessor<std::vector<zusdo::TriggerCoupling> >;

// Each macro turns a type into one explicit instantiation definition and is undefined after use;
// the enumeration list is the same X-macro AttributeAccessors.h uses for its extern declarations,
// so a type added there gets both.
#define MIDT_ERROR_INFO_ACCESSOR(T) template class AttributeErrorInfoAccessor<T>;
// Desired readers take fewer plain types than error-info accessors (no unsigned int or unsigned
// long), matching the extern list in AttributeAccessors.h.
#define MIDT_DESIRED_READER_ACCESSOR(T) template class AttributeDesiredReaderAccessor<T>;
// The plain types and the enumerations must not overlap: defining the same specialization twice in
// one file does not compile.
MIDT_ERROR_INFO_ACCESSOR(bool)
MIDT_ERROR_INFO_ACCESSOR(int)
MIDT_ERROR_INFO_ACCESSOR(unsigned int)
MIDT_ERROR_INFO_ACCESSOR(long)
MIDT_ERROR_INFO_ACCESSOR(unsigned long)
MIDT_ERROR_INFO_ACCESSOR(double)
MIDT_ERROR_INFO_ACCESSOR(std::string)
MIDT_ATTRIBUTE_ACCESSOR_ENUMERATIONS(MIDT_ERROR_INFO_ACCESSOR)
MIDT_DESIRED_READER_ACCESSOR(bool)
MIDT_DESIRED_READER_ACCESSOR(int)
MIDT_DESIRED_READER_ACCESSOR(long)
MIDT_DESIRED_READER_ACCESSOR(double)
MIDT_DESIRED_READER_ACCESSOR(std::string)
MIDT_ATTRIBUTE_ACCESSOR_ENUMERATIONS(MIDT_DESIRED_READER_ACCESSOR)
#undef MIDT_ERROR_INFO_ACCESSOR
#undef MIDT_DESIRED_READER_ACCESSOR

template class AttributeCoercedReaderAccessor<double>;
// With the double line above, these four match the extern declarations for coerced readers in
// AttributeAccessors.h.
template class AttributeCoercedReaderAccessor<long>;
template class AttributeCoercedReaderAccessor<unsigned int>;
template class AttributeCoercedReaderAccessor<zusdo::TriggerModifier>;

// Seven coerced-writer types, matching that header's extern list; each object's constructor adds
// two edges, tying a builder to both vertices of the attribute.
template class AttributeCoercedWriterAccessor<bool>;
template class AttributeCoercedWriterAccessor<int>;
template class AttributeCoercedWriterAccessor<unsigned int>;
template class AttributeCoercedWriterAccessor<long>;
template class AttributeCoercedWriterAccessor<unsigned long>;
template class AttributeCoercedWriterAccessor<double>;
template class AttributeCoercedWriterAccessor<std::string>;

// Instantiations of the elaboration helper for the three types AccessorElaboration.h declares
// extern; each uses the AttributeErrorInfoAccessor instantiation for the same type defined above,
// SkeilonMode coming from the enumeration macro.
template zuerr::JsonCursor& addAccessorAttributeElaboration<double>(
    zuerr::JsonCursor&, AttributeErrorInfoAccessor<double>&) noexcept;
template zuerr::JsonCursor& addAccessorAttributeElaboration<bool>(zuerr::JsonCursor&,
                                                                  AttributeErrorInfoAccessor<bool>&) noexcept;
template zuerr::JsonCursor& addAccessorAttributeElaboration<zusdo::SkeilonMode>(
    zuerr::JsonCursor&, AttributeErrorInfoAccessor<zusdo::SkeilonMode>&) noexcept;

}  // namespace midt
