// A session's attributes by id and channel name as the six value types of the device API, and
// the calling thread's error context of one device API call.
//
// S is the session: an atat::Session (its mutex) with an atat::AttributeRegistry `registry`
// and `threadStatusSlot()`, the thread-specific pointer of its per-thread status record.
#ifndef ZUSDO_SESSION_TYPEDATTRIBUTEACCESS_H
#define ZUSDO_SESSION_TYPEDATTRIBUTEACCESS_H

#include <boost/thread/lock_guard.hpp>
#include <boost/thread/mutex.hpp>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>

#include "atat/attributes/Attribute.h"
#include "atat/attributes/AttributeRegistry.h"
#include "atat/attributes/Elaboration.h"
#include "atat/iattr/AccessibleInterfaces.h"
#include "atat/iattr/AttributeBaseInterface.h"
#include "atat/iattr/PublicAPIAttributeInterface.h"
#include "midt/AttributeWrapper.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"
#include "zusdo/attributes/AttributeErrors.h"
#include "zusdo/session/ScopeErrorCodes.h"

namespace zusdo {

// Options of the getters: the value as a user reads it, the desired value, the default.
enum AttributeReadOption : std::int32_t {
  kReadCurrent = 0,
  kReadDesired = 1,
  kReadDefault = 2,
};

// Raises 0xBFFA0014 for an attribute found under id whose value type is not the one asked
// for; the channel item only for a non-empty channel.
[[noreturn]] inline void raiseWrongType(std::int32_t id, const char* channel) {
  constexpr std::int32_t errorWrongAttributeType = kErrorWrongAttributeType;
  zuerr::Exception failure;
  if (failure.status.setCodeWithConstant(errorWrongAttributeType,
                                         ZUERR_CONSTANT_SITE(errorWrongAttributeType))) {
    atat::addAttributeContext(failure.status, id, channel);
  }
  throw failure;
}

// Raises 0xBFFA000F for an option word other than 0, 1 and 2.
[[noreturn]] inline void raiseInvalidOption() {
  zuerr::Exception failure;
  if (failure.status.setCodeWithConstant(kErrorInvalidOption,
                                         ZUERR_CONSTANT_SITE(zusdo::kErrorInvalidOption))) {
    atat::beginTranslatorItems(failure.status);
  }
  throw failure;
}

// The conversion to the face is a function of its own: inline, gcc's checks of the sanitizer
// build report its null test as possibly uninitialised.
template <class T, class D>
iattr::PublicAPIAttributeInterface<T>* publicFaceOf(void* object) noexcept {
  return static_cast<D*>(object);
}

// The public face of an attribute whose object is exactly a graph attribute or a plain
// attribute of value type T, reached from the object itself instead of by a search through
// its bases (the search compares type names and dominates a read); null for any other object,
// which the checked cast then serves.
// GCC 12 takes the null check of the conversion to the virtual base for a read of an
// uninitialised temporary in some callers; the object is never null here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
template <class T>
iattr::PublicAPIAttributeInterface<T>* exactPublicFace(iattr::AttributeBaseInterface& attribute) noexcept {
  const std::type_info& type = typeid(attribute);
  if (type == typeid(midt::internal::AttributeWrapper<T>)) {
    return publicFaceOf<T, midt::internal::AttributeWrapper<T>>(dynamic_cast<void*>(&attribute));
  }
  if (type == typeid(atat::Attribute<T>))
    return publicFaceOf<T, atat::Attribute<T>>(dynamic_cast<void*>(&attribute));
  return nullptr;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// The typed public face of the attribute of id and channel (a null channel is the empty one):
// 0xBFFA000C when there is none, the registry's wrong-type code when its type differs.
template <class T>
iattr::PublicAPIAttributeInterface<T>& getApiAttribute(const atat::AttributeRegistry& registry,
                                                       std::int32_t id, const char* channel) {
  if (auto* face = exactPublicFace<T>(*registry.getAttribute(id, channel))) return *face;
  return registry.getPublicAPIAttribute<T>(id, channel);
}

// Checked casts of an attribute already found: 0xBFFA0014 with the attribute's own id.
template <class T>
iattr::PublicAPIAttributeInterface<T>& asPublicApiAttribute(iattr::AttributeBaseInterface& attribute,
                                                            const char* channel) {
  if (auto* exact = exactPublicFace<T>(attribute)) return *exact;
  auto* face = dynamic_cast<iattr::PublicAPIAttributeInterface<T>*>(&attribute);
  if (face == nullptr) raiseWrongType(attribute.getId(), channel);
  return *face;
}

template <class T>
iattr::DefaultInfoInterface<T>& asDefaultInfo(iattr::AttributeBaseInterface& attribute, const char* channel) {
  auto* face = dynamic_cast<iattr::DefaultInfoInterface<T>*>(&attribute);
  if (face == nullptr) raiseWrongType(attribute.getId(), channel);
  return *face;
}

// Reads the attribute under the session mutex: existence first (0xBFFA000C), then the option
// word (0xBFFA000F), then the type (0xBFFA0014), then the attribute's own getter, which may
// verify an idle session (options 0 only).
template <class T, class S>
void getAttribute(S& session, std::int32_t id, const char* channel, std::int32_t options, T& value) {
  const boost::lock_guard<boost::mutex> lock(session.getMutex());
  iattr::AttributeBaseInterface& attribute = *session.registry.getAttribute(id, channel);
  switch (options) {
    case kReadDesired:
      value = asPublicApiAttribute<T>(attribute, channel).getDesired();
      break;
    case kReadDefault:
      value = asDefaultInfo<T>(attribute, channel).getDefault();
      break;
    case kReadCurrent:
      value = asPublicApiAttribute<T>(attribute, channel).get();
      break;
    default:
      raiseInvalidOption();
  }
}

// Writes the attribute as the user under the session mutex; the attribute's setter may refuse
// (for example while the session runs), its range coerces, and the session falls back to idle.
template <class T, class S>
void setAttribute(S& session, std::int32_t id, const char* channel, const T& value) {
  const boost::lock_guard<boost::mutex> lock(session.getMutex());
  getApiAttribute<T>(session.registry, id, channel).set(value);
}

// The calling thread's error context of the session exists and is empty. A fresh context
// has no text buffer (it reads as "{}"): most calls find nothing to report, and the buffer is
// grown by the first writer that has text.
template <class S>
void clearThreadStatus(S& session) {
  auto& slot = session.threadStatusSlot();
  if (slot.get() == nullptr) slot.reset(new zuerr::Status);
  slot->code = 0;
  if (slot->text != nullptr) slot->setJson();
}

// Ends the calling thread's error context: target (when given) takes a non-zero code with its
// text by the merge rule; returns the context's code (0 without a context). Never throws.
template <class S>
std::int32_t mergeThreadStatus(S& session, zuerr::Status* target) noexcept {
  zuerr::Status* context = session.threadStatusSlot().release();
  if (context == nullptr) return 0;
  const std::int32_t code = context->code;
  if (code != 0 && target != nullptr) target->moveFrom(*context);
  delete context;
  return code;
}

}  // namespace zusdo

#endif
