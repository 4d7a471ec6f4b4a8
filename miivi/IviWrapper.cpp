/*
 * Implements each engine operation of IviWrapper as a direct call into the engine, whose result is
 * then checked by the operation's kind: status operations by checkStatus, size operations by
 * checkSize, value operations not at all. getAttributeString builds on the size operation
 * getAttributeViString with a size-then-fill read under SessionLock, which brackets engine calls
 * with lockSession and unlockSession. The setAttributeValue overloads pick the typed setter by the
 * value's type and pass noThrow 0, so their failures throw.
 */
#include "miivi/IviWrapper.h"

#include <vector>

#include "miivi/Raise.h"

namespace miivi {

namespace {

[[noreturn]] void raiseEngineError(zuivi::ViStatus status) {
  Raise(status, ZUERR_CONSTANT_SITE(error)).raise();
}

}  // namespace

zuivi::ViStatus IviWrapper::checkStatus(zuivi::ViStatus status, zuivi::ViInt32 noThrow) {
  // With noThrow set, nothing is raised or recorded, whatever the sign.
  if (noThrow != 0) return status;
  if (status < 0) raiseEngineError(status);
  // A positive status is a warning: it is written to the handle's error information and still
  // returned to the caller.
  if (status > 0) zuivi::Ivi_SetErrorInfo(vi_, zuivi::kViFalse, status, 0, nullptr);
  return status;
}

zuivi::ViStatus IviWrapper::checkSize(zuivi::ViStatus status, zuivi::ViInt32 noThrow) {
  // Positive statuses here are sizes, so only negative ones are acted on, and nothing is recorded.
  if (noThrow == 0 && status < 0) raiseEngineError(status);
  return status;
}

// Each macro turns one entry of MIIVI_WRAPPER_OPERATIONS into a definition that forwards the
// arguments to that entry's engine function.
#define MIIVI_DEFINE_STATUS(result, operation, engineFunction, parameters, arguments) \
  result IviWrapper::operation parameters { return checkStatus(zuivi::engineFunction arguments, noThrow); }
#define MIIVI_DEFINE_SIZE(result, operation, engineFunction, parameters, arguments) \
  result IviWrapper::operation parameters { return checkSize(zuivi::engineFunction arguments, noThrow); }
#define MIIVI_DEFINE_VALUE(result, operation, engineFunction, parameters, arguments) \
  result IviWrapper::operation parameters { return zuivi::engineFunction arguments; }
MIIVI_WRAPPER_OPERATIONS(MIIVI_DEFINE_STATUS, MIIVI_DEFINE_SIZE, MIIVI_DEFINE_VALUE)
#undef MIIVI_DEFINE_STATUS
#undef MIIVI_DEFINE_SIZE
#undef MIIVI_DEFINE_VALUE

void IviWrapper::getAttributeString(const char* channelName, zuivi::ViAttr attributeId, zuivi::ViInt32 optionFlags,
                                    std::string& value) {
  SessionLock lock(this);
  // The first call, with size 0 and no buffer, returns the size the value needs. A negative status
  // throws here because noThrow is 0.
  const zuivi::ViStatus needed = getAttributeViString(channelName, attributeId, optionFlags, 0, nullptr, 0);
  // A size of 0 still gets one byte, so data() and back() are valid and the value ends up empty.
  std::vector<char> buffer(static_cast<std::size_t>(needed > 0 ? needed : 1), '\0');
  if (needed > 0) getAttributeViString(channelName, attributeId, optionFlags, needed, buffer.data(), 0);
  // Forces a terminator even if the engine filled every byte. Example: needed 6 gives a 6-byte
  // buffer whose last byte is NUL.
  buffer.back() = '\0';
  value = buffer.data();
}

SessionLock::SessionLock(IviWrapperInterface* wrapper, zuivi::ViBoolean* callerHasLock)
    : wrapper_(wrapper), callerHasLock_(callerHasLock) {
  wrapper_->lockSession(callerHasLock_, 0);
}

SessionLock::~SessionLock() {
  // Destructors are noexcept, so an escaping exception would call std::terminate; exceptions of
  // other types still do.
  try {
    wrapper_->unlockSession(callerHasLock_, 0);
  } catch (const zuerr::ExceptionBase&) {
  } catch (const std::exception&) {
  }
}

zuivi::ViStatus setAttributeValue(IviWrapperInterface& wrapper, const char* channelName, zuivi::ViAttr attributeId,
                                  zuivi::ViInt32 optionFlags, zuivi::ViInt32 value) {
  return wrapper.setAttributeViInt32(channelName, attributeId, optionFlags, value, 0);
}
zuivi::ViStatus setAttributeValue(IviWrapperInterface& wrapper, const char* channelName, zuivi::ViAttr attributeId,
                                  zuivi::ViInt32 optionFlags, zuivi::ViInt64 value) {
  return wrapper.setAttributeViInt64(channelName, attributeId, optionFlags, value, 0);
}
zuivi::ViStatus setAttributeValue(IviWrapperInterface& wrapper, const char* channelName, zuivi::ViAttr attributeId,
                                  zuivi::ViInt32 optionFlags, zuivi::ViReal64 value) {
  return wrapper.setAttributeViReal64(channelName, attributeId, optionFlags, value, 0);
}
zuivi::ViStatus setAttributeValue(IviWrapperInterface& wrapper, const char* channelName, zuivi::ViAttr attributeId,
                                  zuivi::ViInt32 optionFlags, const char* value) {
  return wrapper.setAttributeViString(channelName, attributeId, optionFlags, value, 0);
}
zuivi::ViStatus setAttributeValue(IviWrapperInterface& wrapper, const char* channelName, zuivi::ViAttr attributeId,
                                  zuivi::ViInt32 optionFlags, zuivi::ViBoolean value) {
  return wrapper.setAttributeViBoolean(channelName, attributeId, optionFlags, value, 0);
}
zuivi::ViStatus setAttributeValue(IviWrapperInterface& wrapper, const char* channelName, zuivi::ViAttr attributeId,
                                  zuivi::ViInt32 optionFlags, zuivi::ViSession value) {
  return wrapper.setAttributeViSession(channelName, attributeId, optionFlags, value, 0);
}
zuivi::ViStatus setAttributeValue(IviWrapperInterface& wrapper, const char* channelName, zuivi::ViAttr attributeId,
                                  zuivi::ViInt32 optionFlags, zuivi::ViAddr value) {
  return wrapper.setAttributeViAddr(channelName, attributeId, optionFlags, value, 0);
}

}  // namespace miivi
