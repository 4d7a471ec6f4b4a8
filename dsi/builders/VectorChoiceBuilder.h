// Passes an attribute's desired value on when a list of allowed values holds it: to a node that
// later builders or the commit read, or to the attribute's own coerced value. An empty list
// allows every value. Enumerations match exactly, doubles within atat::DefaultComparison.
#ifndef DSI_BUILDERS_VECTORCHOICEBUILDER_H
#define DSI_BUILDERS_VECTORCHOICEBUILDER_H

#include <type_traits>
#include <vector>

#include "atat/ranges/DefaultComparison.h"
#include "midt/AccessorElaboration.h"
#include "midt/AttributeAccessors.h"
#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "midt/builders/BuilderBase.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "zusdo/builders/utilities.h"

namespace dsi {

namespace internal {

inline bool choiceMatches(double allowed, double desired) noexcept {
  return atat::DefaultComparison<double>::compare(desired, allowed) == 0;
}
template <typename E>
bool choiceMatches(E allowed, E desired) noexcept {
  return allowed == desired;
}

inline void addRefusedChoice(zuerr::JsonCursor& cursor, std::int32_t, double desired,
                             const std::vector<double>& allowed) noexcept {
  zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", desired);
  zuerr::addElaborationFloatListItem(cursor, "kUsageTypeValidValues", allowed);
}
template <typename E>
void addRefusedChoice(zuerr::JsonCursor& cursor, std::int32_t attributeId, E desired,
                      const std::vector<E>& allowed) noexcept {
  zusdo::addElaborationEnumItem(cursor, "kUsageTypeInvalidValue", attributeId, desired);
  zusdo::addElaborationEnumListItem(cursor, "kUsageTypeValidValues", attributeId, allowed);
}

}  // namespace internal

template <typename T>
class VectorChoiceBuilder : public midt::BuilderBase {
  static_assert(std::is_enum<T>::value || std::is_same<T, double>::value,
                "a choice of enumerations or doubles");

 public:
  VectorChoiceBuilder(midt::internal::DependencyInterface* root,
                      midt::DesiredReaderAttributeRecruiterInterface<T>& attribute,
                      midt::CoercedReaderRecruiterInterface<std::vector<T> >& allowedValues,
                      midt::CoercedWriterRecruiterInterface<T>& target)
      : BuilderBase(root, "VectorChoiceBuilder"),
        requested(dependencyEnabled, attribute),
        allowed(dependencyEnabled, allowedValues),
        output(dependencyEnabled, target) {}

  // Writes the desired value itself (not the entry it matched); a value the list lacks is
  // refused with 0xBFFA0010, the attribute, the value and the list, and nothing is written.
  void resolve() override {
    const std::vector<T> values = allowed.read();
    if (values.empty()) {
      output.write(requested.read());
      return;
    }
    const T desired = requested.read();
    for (const T& value : values) {
      if (internal::choiceMatches(value, desired)) {
        output.write(desired);
        return;
      }
    }
    refuse(desired, values);
  }

 private:
  [[noreturn]] void refuse(const T& desired, const std::vector<T>& values) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"},
                                               zusdo::kErrorInvalidValueConstant};
    zuerr::Exception failure;
    zuerr::JsonCursor cursor{};
    if (zusdo::beginRuleElaboration(failure.status, zusdo::kErrorInvalidValue, site, cursor)) {
      midt::addAccessorAttributeElaboration(cursor, requested);
      internal::addRefusedChoice(cursor, requested.getAttribute().getId(), desired, values);
    }
    throw failure;
  }

  midt::AttributeDesiredReaderAccessor<T> requested;
  midt::CoercedReaderAccessor<std::vector<T> > allowed;
  midt::CoercedWriterAccessor<T> output;
};

}  // namespace dsi

#endif
