// Refuses any desired value of an attribute other than the attribute's default: settings that a
// model has but does not let the user change.
#ifndef MIDT_BUILDERS_DEFAULTENFORCER_H
#define MIDT_BUILDERS_DEFAULTENFORCER_H

#include <cstdint>
#include <string>
#include <type_traits>

#include "atat/ranges/DefaultComparison.h"
#include "midt/AccessorElaboration.h"
#include "midt/AttributeAccessors.h"
#include "midt/Errors.h"
#include "midt/builders/BuilderBase.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"
#include "support/zuxlator/json1.h"

namespace midt {

namespace internal {

// The raise sites of the refusal; reports quote these lines, so they stay fixed.
constexpr std::int32_t kDefaultEnforcerLine = 24;
constexpr std::int32_t kDefaultEnforcerEnumerationLine = 40;

inline const zuerr::ErrorConstantSite& defaultEnforcerSite(bool enumeration) noexcept {
  static const zuerr::ErrorConstantSite plain{{__FILE__, kDefaultEnforcerLine, "zu4410api"}, "errorCode"};
  static const zuerr::ErrorConstantSite enumerated{{__FILE__, kDefaultEnforcerEnumerationLine, "zu4410api"},
                                                   "errorCode"};
  return enumeration ? enumerated : plain;
}

// One value of the attribute's type as a usage item; an enumeration names the attribute whose
// value names the translator prints.
inline void addValueItem(zuerr::JsonCursor& cursor, const char* usage, double value, std::uint32_t) noexcept {
  zuerr::addElaborationFloatItem(cursor, usage, value);
}
inline void addValueItem(zuerr::JsonCursor& cursor, const char* usage, bool value, std::uint32_t) noexcept {
  zuerr::addElaborationBoolItem(cursor, usage, value);
}
inline void addValueItem(zuerr::JsonCursor& cursor, const char* usage, int value, std::uint32_t) noexcept {
  zuerr::addElaborationInt32Item(cursor, usage, value);
}
inline void addValueItem(zuerr::JsonCursor& cursor, const char* usage, const std::string& value,
                         std::uint32_t) noexcept {
  zuerr::addElaborationStringItem(cursor, usage, value.c_str());
}
template <typename E, typename = typename std::enable_if<std::is_enum<E>::value>::type>
void addValueItem(zuerr::JsonCursor& cursor, const char* usage, E value, std::uint32_t attributeId) noexcept {
  zuerr::addElaborationEnumItem(cursor, usage, attributeId, static_cast<std::int32_t>(value));
}

}  // namespace internal

template <typename T>
class DefaultEnforcerBuilder : public BuilderBase {
 public:
  DefaultEnforcerBuilder(internal::DependencyInterface* root,
                         DesiredReaderAttributeRecruiterInterface<T>& source, std::int32_t code)
      : BuilderBase(root, "DefaultEnforcerBuilder"), attribute(dependencyEnabled, source), errorCode(code) {}

  // Accepts the default (doubles within the tolerance of atat::DefaultComparison, strings
  // without regard to case, everything else exactly); otherwise throws zuerr::Exception with
  // errorCode, the attribute, the refused desired value and the default. A code of 0 throws an
  // exception with code 0 and no elaboration.
  void resolve() override {
    const T defaultValue = attribute.getAttribute().getDefault();
    const T desired = attribute.read();
    if (atat::DefaultComparison<T>::compare(desired, defaultValue) == 0) return;
    refuse();
  }

 private:
  [[noreturn]] void refuse() {
    zuerr::Exception failure;
    zuerr::Status& status = failure.status;
    if (errorCode != 0 &&
        status.setCodeWithConstant(errorCode, internal::defaultEnforcerSite(std::is_enum<T>::value))) {
      iattr::AttributeInterface<T>& object = attribute.getAttribute();
      const std::uint32_t id = static_cast<std::uint32_t>(object.getId());
      zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(kTranslatorName, &status);
      addAccessorAttributeElaboration(cursor, attribute);
      internal::addValueItem(cursor, "kUsageTypeInvalidValue", object.readDesired(), id);
      internal::addValueItem(cursor, "kUsageTypeValidValues", object.getDefault(), id);
    }
    throw failure;
  }

  AttributeDesiredReaderAccessor<T> attribute;
  std::int32_t errorCode;
};

extern template class DefaultEnforcerBuilder<double>;
extern template class DefaultEnforcerBuilder<bool>;
extern template class DefaultEnforcerBuilder<int>;
extern template class DefaultEnforcerBuilder<std::string>;
extern template class DefaultEnforcerBuilder<zusdo::SkeilonMode>;
extern template class DefaultEnforcerBuilder<zusdo::FetchRecordMode>;
extern template class DefaultEnforcerBuilder<zusdo::ChannelTerminalConfiguration>;

}  // namespace midt

#endif
