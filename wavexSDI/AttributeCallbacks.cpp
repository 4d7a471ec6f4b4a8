/*
 * Connects the IVI engine's attribute callbacks to the AttributeHandlerInterface that the session
 * stores in the hidden address attribute 1100139. installAttributeHandler must run before any
 * callback, because lookupAttributeHandler reads the pointer back from that attribute. Every
 * callback goes through one of two templates: forward drops warnings, while forwardWithOptions
 * keeps the lookup's warning ahead of the handler's result. The option reads bypass the handler
 * entirely when their option word is 0 and return the engine's status unchanged.
 */
#include "wavexSDI/AttributeCallbacks.h"

#include "support/iviengine/IviEngine.h"
#include "wavexSDI/utilities/DriverErrors.h"

namespace wavexsdi {

namespace {

using wavexcommon::AttributeHandlerInterface;

// Makes the handler attribute neither readable nor writable by users.
constexpr ViInt32 kHiddenFlags = zuivi::kValNotUserReadable | zuivi::kValNotUserWritable;

// A callback's result: the handler's error, else 0 (warnings of the lookup and of the handler are
// not passed on).
template <class Call>
ViStatus forward(ViSession vi, Call call) noexcept {
  // A lookup error returns before the handler is touched. A positive status from the handler
  // becomes 0; for example, a handler result of 5 returns 0, and -7 returns -7.
  AttributeHandlerInterface* handler = nullptr;
  ViStatus status = lookupAttributeHandler(vi, &handler);
  if (status < 0) return status;
  status = call(handler);
  return status < 0 ? status : 0;
}

// A read with a non-zero option word: the handler's error, else the lookup's warning, else the
// handler's result.
template <class Call>
ViStatus forwardWithOptions(ViSession vi, Call call) noexcept {
  // For example, a lookup of 3 with a handler result of 7 returns 3, and a lookup of 0 with a
  // handler result of 7 returns 7.
  AttributeHandlerInterface* handler = nullptr;
  const ViStatus lookup = lookupAttributeHandler(vi, &handler);
  if (lookup < 0) return lookup;
  const ViStatus status = call(handler);
  if (status < 0) return status;
  return lookup != 0 ? lookup : status;
}

}  // namespace

// A failing add returns before the pointer is stored, so the set runs only on an attribute that
// exists.
ViStatus installAttributeHandler(ViSession vi, AttributeHandlerInterface* handler) noexcept {
  ViStatus status =
      zuivi::Ivi_AddAttributeViAddr(vi, kAttrAttributeHandlerPtr, "WAVEX_ATTR_ATTRIBUTE_HANDLER_PTR", nullptr,
                                    kHiddenFlags, nullptr, nullptr);
  if (status < 0) return status;
  // The store is not marked as set by the user, so the engine does not count it as a user setting.
  status = zuivi::Ivi_SetAttributeViAddr(vi, "", kAttrAttributeHandlerPtr, zuivi::kValDontMarkAsSetByUser,
                                         handler);
  return status < 0 ? status : 0;
}

// handler is written only on success; on every error it keeps what the caller passed in.
ViStatus lookupAttributeHandler(ViSession vi, AttributeHandlerInterface** handler) noexcept {
  zuivi::ViAddr pointer = nullptr;
  const ViStatus status = zuivi::Ivi_GetAttributeViAddr(vi, "", kAttrAttributeHandlerPtr, 0, &pointer);
  // Before the handler is installed the attribute does not exist yet: that is a missing handler.
  if (status == zuivi::kErrorInvalidAttribute) zuivi::Ivi_ClearErrorInfo(vi);
  // Any other error is returned as it stands, with the engine's error information left in place.
  if (status < 0 && status != zuivi::kErrorInvalidAttribute) return status;
  // This also covers the invalid-attribute case, since pointer then stays null and the session
  // reports an internal error.
  if (pointer == nullptr) {
    zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, kErrorInternal, 0, nullptr);
    return kErrorInternal;
  }
  *handler = static_cast<AttributeHandlerInterface*>(pointer);
  // Here status is 0 or a warning from the read, which forward drops and forwardWithOptions passes
  // on.
  return status;
}

ViStatus markDeviceReady(ViConstString /*resourceName*/, ViConstString /*name*/,
                         ViInt32* readiness) noexcept {
  // A null word is skipped, and the result is still 0.
  if (readiness != nullptr) *readiness |= 0x10;
  return 0;
}

// The io session is not used. The lambdas capture by reference, which holds because forward calls
// them before returning.
ViStatus writeAttributeViBooleanCallback(ViSession vi, ViSession, ViConstString channel, ViAttr id,
                                         ViBoolean value) {
  return forward(vi,
                 [&](AttributeHandlerInterface* h) { return h->setAttributeViBoolean(channel, id, value); });
}

ViStatus readAttributeViBooleanCallback(ViSession vi, ViSession, ViConstString channel, ViAttr id,
                                        ViBoolean* value) {
  return forward(vi,
                 [&](AttributeHandlerInterface* h) { return h->getAttributeViBoolean(channel, id, value); });
}

ViStatus writeAttributeViInt32Callback(ViSession vi, ViSession, ViConstString channel, ViAttr id,
                                       ViInt32 value) {
  return forward(vi,
                 [&](AttributeHandlerInterface* h) { return h->setAttributeViInt32(channel, id, value); });
}

ViStatus readAttributeViInt32Callback(ViSession vi, ViSession, ViConstString channel, ViAttr id,
                                      ViInt32* value) {
  return forward(vi,
                 [&](AttributeHandlerInterface* h) { return h->getAttributeViInt32(channel, id, value); });
}

ViStatus writeAttributeViInt64Callback(ViSession vi, ViSession, ViConstString channel, ViAttr id,
                                       ViInt64 value) {
  return forward(vi,
                 [&](AttributeHandlerInterface* h) { return h->setAttributeViInt64(channel, id, value); });
}

ViStatus readAttributeViInt64Callback(ViSession vi, ViSession, ViConstString channel, ViAttr id,
                                      ViInt64* value) {
  return forward(vi,
                 [&](AttributeHandlerInterface* h) { return h->getAttributeViInt64(channel, id, value); });
}

ViStatus writeAttributeViReal64Callback(ViSession vi, ViSession, ViConstString channel, ViAttr id,
                                        ViReal64 value) {
  return forward(vi,
                 [&](AttributeHandlerInterface* h) { return h->setAttributeViReal64(channel, id, value); });
}

ViStatus readAttributeViReal64Callback(ViSession vi, ViSession, ViConstString channel, ViAttr id,
                                       ViReal64* value) {
  return forward(vi,
                 [&](AttributeHandlerInterface* h) { return h->getAttributeViReal64(channel, id, value); });
}

ViStatus writeAttributeViStringCallback(ViSession vi, ViSession, ViConstString channel, ViAttr id,
                                        ViConstString value) {
  return forward(vi,
                 [&](AttributeHandlerInterface* h) { return h->setAttributeViString(channel, id, value); });
}

ViStatus readAttributeViStringCallback(ViSession vi, ViSession, ViConstString channel, ViAttr id,
                                       ViConstString) {
  // The cached value argument is ignored; the handler hands its string back through the engine's
  // setter.
  return forward(vi, [&](AttributeHandlerInterface* h) {
    return h->getAttributeViString(channel, id, &zuivi::Ivi_SetValInStringCallback);
  });
}

ViStatus resetAttributeCallback(ViSession vi, ViConstString channel, ViAttr id) {
  return forward(vi, [&](AttributeHandlerInterface* h) { return h->resetAttribute(channel, id); });
}

ViStatus getAttributeWithOptionsViInt32(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options,
                                        ViInt32* value) noexcept {
  // The engine's own status, warnings included, comes back unchanged on this path.
  if (options == 0) return zuivi::Ivi_GetAttributeViInt32(vi, channel, id, zuivi::kValDirectUserCall, value);
  return forwardWithOptions(vi, [&](AttributeHandlerInterface* h) {
    return h->getAttributeWithOptionsViInt32(channel, id, options, value);
  });
}

ViStatus getAttributeWithOptionsViInt64(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options,
                                        ViInt64* value) noexcept {
  if (options == 0) return zuivi::Ivi_GetAttributeViInt64(vi, channel, id, zuivi::kValDirectUserCall, value);
  return forwardWithOptions(vi, [&](AttributeHandlerInterface* h) {
    return h->getAttributeWithOptionsViInt64(channel, id, options, value);
  });
}

ViStatus getAttributeWithOptionsViReal64(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options,
                                         ViReal64* value) noexcept {
  if (options == 0) return zuivi::Ivi_GetAttributeViReal64(vi, channel, id, zuivi::kValDirectUserCall, value);
  return forwardWithOptions(vi, [&](AttributeHandlerInterface* h) {
    return h->getAttributeWithOptionsViReal64(channel, id, options, value);
  });
}

ViStatus getAttributeWithOptionsViString(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options,
                                         ViInt32 bufferSize, zuivi::ViChar* value) noexcept {
  if (options == 0) {
    return zuivi::Ivi_GetAttributeViString(vi, channel, id, zuivi::kValDirectUserCall, bufferSize, value);
  }
  return forwardWithOptions(vi, [&](AttributeHandlerInterface* h) {
    // The trailing null is passed as the handler's last argument.
    return h->getAttributeWithOptionsViString(channel, id, options, bufferSize, value, nullptr);
  });
}

ViStatus getAttributeWithOptionsViBoolean(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options,
                                          ViBoolean* value) noexcept {
  if (options == 0)
    return zuivi::Ivi_GetAttributeViBoolean(vi, channel, id, zuivi::kValDirectUserCall, value);
  return forwardWithOptions(vi, [&](AttributeHandlerInterface* h) {
    return h->getAttributeWithOptionsViBoolean(channel, id, options, value);
  });
}

ViStatus getAttributeWithOptionsViSession(ViSession vi, ViConstString channel, ViAttr id, ViInt32 /*options*/,
                                          ViSession* value) noexcept {
  // The option word is ignored, so the handler is never consulted for sessions.
  return zuivi::Ivi_GetAttributeViSession(vi, channel, id, zuivi::kValDirectUserCall, value);
}

}  // namespace wavexsdi
