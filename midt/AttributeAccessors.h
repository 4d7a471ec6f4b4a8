// A builder's views of an attribute: they read its desired or coerced value or write its
// coerced value, and can name the attribute in error reports.
#ifndef MIDT_ATTRIBUTEACCESSORS_H
#define MIDT_ATTRIBUTEACCESSORS_H

#include "midt/AccessorDependency.h"
#include "midt/Recruiters.h"
#include "midt/ValueTypes.h"

namespace midt {

// Holds the attribute only; no edge.
template <typename T>
class AttributeErrorInfoAccessor {
 public:
  explicit AttributeErrorInfoAccessor(iattr::AttributeAccessibleInterface<T>* attributeFace)
      : attribute(attributeFace) {}
  AttributeErrorInfoAccessor(const AttributeErrorInfoAccessor&) = delete;
  AttributeErrorInfoAccessor& operator=(const AttributeErrorInfoAccessor&) = delete;
  virtual ~AttributeErrorInfoAccessor() = default;

  // The whole attribute: its id and channel for error reports, its default and other faces.
  virtual iattr::AttributeInterface<T>& getAttribute() { return attribute->getAttributeInterface(); }

 private:
  iattr::AttributeAccessibleInterface<T>* attribute;
};

// The builder depends on the attribute's Desired vertex.
template <typename T>
class AttributeDesiredReaderAccessor : public AttributeErrorInfoAccessor<T>,
                                       private internal::ReadAccessorDependency {
 public:
  AttributeDesiredReaderAccessor(DependencyEnabledInterface* builder,
                                 DesiredReaderAttributeRecruiterInterface<T>& source)
      : AttributeErrorInfoAccessor<T>(source.recruitAttribute()),
        ReadAccessorDependency(builder, source.recruitDesiredDependency()),
        reader(source.getDesiredReader()) {}

  // The desired value (a copy).
  virtual T read() { return reader->readDesired(); }

 private:
  iattr::DesiredReaderAccessibleInterface<T>* reader;
};

// The builder depends on the attribute's Coerced vertex.
template <typename T>
class AttributeCoercedReaderAccessor : public AttributeErrorInfoAccessor<T>,
                                       private internal::ReadAccessorDependency {
 public:
  AttributeCoercedReaderAccessor(DependencyEnabledInterface* builder,
                                 CoercedReaderAttributeRecruiterInterface<T>& source)
      : AttributeErrorInfoAccessor<T>(source.recruitAttribute()),
        ReadAccessorDependency(builder, source.recruitCoercedDependency()),
        reader(source.getCoercedReader()) {}

  // The coerced value (a copy).
  virtual T read() { return reader->readCoerced(); }

 private:
  iattr::CoercedReaderAccessibleInterface<T>* reader;
};

// The accessor of a builder that coerces an attribute: the attribute's Coerced vertex depends on
// the builder, and the builder on the attribute's Desired vertex (that edge is removed first).
template <typename T>
class AttributeCoercedWriterAccessor : public AttributeErrorInfoAccessor<T>,
                                       private internal::WriteAccessorDependency,
                                       private internal::ReadAccessorDependency {
 public:
  AttributeCoercedWriterAccessor(DependencyEnabledInterface* builder,
                                 CoercedWriterAttributeRecruiterInterface<T>& target)
      : AttributeErrorInfoAccessor<T>(target.recruitAttribute()),
        WriteAccessorDependency(builder, target.recruitCoercedDependency()),
        ReadAccessorDependency(builder, target.recruitDesiredDependency()),
        writer(target.getCoercedWriter()),
        coercedReader(target.getCoercedReader()),
        desiredReader(target.getDesiredReader()) {}

  // Stores the coerced value: no hook, the dirty flag untouched.
  virtual void write(const T& value) { writer->writeCoerced(value); }
  // The coerced value, the one last written.
  virtual T readCoerced() { return coercedReader->readCoerced(); }
  virtual T readDesired() { return desiredReader->readDesired(); }

 private:
  iattr::CoercedWriterAccessibleInterface<T>* writer;
  iattr::CoercedReaderAccessibleInterface<T>* coercedReader;
  iattr::DesiredReaderAccessibleInterface<T>* desiredReader;
};

#define MIDT_ATTRIBUTE_ACCESSOR_ENUMERATIONS(X)                                                              \
  X(zusdo::AcquisitionType)                                                                                  \
  X(zusdo::CalSignal) X(zusdo::ChannelTerminalConfiguration) X(zusdo::FetchDataType)                         \
      X(zusdo::FetchRecordMode) X(zusdo::FetchRelativeTo) X(zusdo::GlitchCondition) X(zusdo::GlitchPolarity) \
          X(zusdo::RuntPolarity) X(zusdo::RuntTimeCondition) X(zusdo::SkeilonMode) X(zusdo::TriggerCoupling) \
              X(zusdo::TriggerModifier) X(zusdo::TriggerSlope) X(zusdo::TriggerType)                         \
                  X(zusdo::TriggerWindowMode) X(zusdo::VerticalCoupling) X(zusdo::WidthCondition)            \
                      X(zusdo::WidthPolarity)

#define MIDT_EXTERN_ERROR_INFO_ACCESSOR(T) extern template class AttributeErrorInfoAccessor<T>;
#define MIDT_EXTERN_DESIRED_READER_ACCESSOR(T) extern template class AttributeDesiredReaderAccessor<T>;
MIDT_EXTERN_ERROR_INFO_ACCESSOR(bool)
MIDT_EXTERN_ERROR_INFO_ACCESSOR(int)
MIDT_EXTERN_ERROR_INFO_ACCESSOR(unsigned int)
MIDT_EXTERN_ERROR_INFO_ACCESSOR(long)
MIDT_EXTERN_ERROR_INFO_ACCESSOR(unsigned long)
MIDT_EXTERN_ERROR_INFO_ACCESSOR(double)
MIDT_EXTERN_ERROR_INFO_ACCESSOR(std::string)
MIDT_ATTRIBUTE_ACCESSOR_ENUMERATIONS(MIDT_EXTERN_ERROR_INFO_ACCESSOR)
MIDT_EXTERN_DESIRED_READER_ACCESSOR(bool)
MIDT_EXTERN_DESIRED_READER_ACCESSOR(int)
MIDT_EXTERN_DESIRED_READER_ACCESSOR(long)
MIDT_EXTERN_DESIRED_READER_ACCESSOR(double)
MIDT_EXTERN_DESIRED_READER_ACCESSOR(std::string)
MIDT_ATTRIBUTE_ACCESSOR_ENUMERATIONS(MIDT_EXTERN_DESIRED_READER_ACCESSOR)
#undef MIDT_EXTERN_ERROR_INFO_ACCESSOR
#undef MIDT_EXTERN_DESIRED_READER_ACCESSOR

extern template class AttributeCoercedReaderAccessor<double>;
extern template class AttributeCoercedReaderAccessor<long>;
extern template class AttributeCoercedReaderAccessor<unsigned int>;
extern template class AttributeCoercedReaderAccessor<zusdo::TriggerModifier>;

extern template class AttributeCoercedWriterAccessor<bool>;
extern template class AttributeCoercedWriterAccessor<int>;
extern template class AttributeCoercedWriterAccessor<unsigned int>;
extern template class AttributeCoercedWriterAccessor<long>;
extern template class AttributeCoercedWriterAccessor<unsigned long>;
extern template class AttributeCoercedWriterAccessor<double>;
extern template class AttributeCoercedWriterAccessor<std::string>;

}  // namespace midt

#endif
