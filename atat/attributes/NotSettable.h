// Write policy of a read-only attribute: a set is refused, a reset to the default allowed.
#ifndef ATAT_ATTRIBUTES_NOTSETTABLE_H
#define ATAT_ATTRIBUTES_NOTSETTABLE_H

#include <cstdint>

#include "atat/ranges/Setter.h"

namespace atat {

// Throws zuerr::Exception with errorCode, the attribute's id and (non-empty) channel.
[[noreturn]] void raiseNotSettable(std::int32_t errorCode, std::int32_t attributeId, const char* channelName);

template <typename T>
class NotSettable : public virtual Setter<T> {
 public:
  // errorCode is a non-zero error code (0xBFFA000D in the device session).
  explicit NotSettable(std::int32_t errorCode) noexcept : errorCode(errorCode) {}

  // Refuses before anything is stored.
  void beforeSet(iattr::AttributeInterface<T>& attribute) override { refuse(attribute); }
  void beforeReset(iattr::AttributeInterface<T>&) override {}
  void afterSet(iattr::AttributeInterface<T>& attribute) override { refuse(attribute); }
  void afterReset(iattr::AttributeInterface<T>&) override {}

  const std::int32_t errorCode;

 private:
  void refuse(iattr::AttributeInterface<T>& attribute) const {
    raiseNotSettable(errorCode, attribute.getId(), attribute.getChannelName());
  }
};

}  // namespace atat

#endif
