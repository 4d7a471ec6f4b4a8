/*
 * Implements the type-independent part of an attribute wrapper: each call goes to the engine with
 * the wrapper's session vi_ and attributeId_, and per-instance work runs through forEachInstance
 * over the instances of repCapName_. Export and import form a pair. exportValues captures values
 * only when a user set some instance, then sets exported_; importValues does nothing unless
 * exported_ is set, then either writes the captured values back or resets the attribute.
 */
#include "wavexCommon/attributes/iAPIAttributeTypeless.h"

#include <cstring>

#include "support/iviengine/IviEngine.h"

namespace wavexcommon {

namespace {
constexpr zuivi::ViInt32 kNotWritableFlags = zuivi::kValNotWritable | zuivi::kValNotUserWritable;
}  // namespace

zuivi::ViAttr iAPIAttributeTypeless::getAttributeId() const noexcept { return attributeId_; }

zuivi::ViStatus iAPIAttributeTypeless::addFlags(ViInt32 mask) noexcept {
  ViInt32 flags = 0;
  ViStatus result = 0;
  // Read-modify-write: when reading the flags fails, the set is not attempted and the read's
  // status is returned.
  if (!mergeStatus(result, zuivi::Ivi_GetAttributeFlags(vi_, attributeId_, &flags))) return result;
  mergeStatus(result, zuivi::Ivi_SetAttributeFlags(vi_, attributeId_, flags | mask));
  return result;
}

zuivi::ViStatus iAPIAttributeTypeless::removeFlags(ViInt32 mask) noexcept {
  ViInt32 flags = 0;
  ViStatus result = 0;
  if (!mergeStatus(result, zuivi::Ivi_GetAttributeFlags(vi_, attributeId_, &flags))) return result;
  mergeStatus(result, zuivi::Ivi_SetAttributeFlags(vi_, attributeId_, flags & ~mask));
  return result;
}

zuivi::ViBoolean iAPIAttributeTypeless::wasSetByUser(ViConstString channel) noexcept {
  return zuivi::Ivi_AttributeWasSetByUser(vi_, channel, attributeId_);
}

zuivi::ViStatus iAPIAttributeTypeless::wasSetByUserOnAnyInstance(ViBoolean* setByUser) noexcept {
  ViBoolean any = zuivi::kViFalse;
  // The visitor always returns 0 and stops at the first instance a user set; *setByUser is written
  // even when the loop fails.
  const ViStatus result = forEachInstance([&](std::size_t, ViConstString channel, bool& stop) {
    if (wasSetByUser(channel) != zuivi::kViFalse) {
      any = zuivi::kViTrue;
      stop = true;
    }
    return ViStatus{0};
  });
  if (setByUser != nullptr) *setByUser = any;
  return result;
}

void iAPIAttributeTypeless::setResetCallback(ResetAttrCallbackPtr callback) noexcept {
  resetCallback_ = callback;
}

zuivi::ViStatus iAPIAttributeTypeless::resetAllInstances(ViInt32 options) noexcept {
  return forEachInstance([&](std::size_t, ViConstString channel, bool&) { return reset(channel, options); });
}

zuivi::ViStatus iAPIAttributeTypeless::resetIfSetByUser(ViBoolean includeDefaulted) noexcept {
  bool writable = false;
  ViStatus result = 0;
  // An attribute whose flags cannot be read, or that carries either not-writable flag, is skipped;
  // a warning from the read still reaches the result.
  if (!mergeStatus(result, readWritable(writable)) || !writable) return result;
  ViBoolean setByUser = zuivi::kViFalse;
  if (!mergeStatus(result, wasSetByUserOnAnyInstance(&setByUser))) return result;
  // Resets every instance when a user set any of them, or when includeDefaulted is true and
  // setDefaultValue stored a default.
  if (setByUser != zuivi::kViFalse || (includeDefaulted != zuivi::kViFalse && hasDefault_ != zuivi::kViFalse))
    mergeStatus(result, resetAllInstances(0));
  return result;
}

zuivi::ViStatus iAPIAttributeTypeless::exportValues(ViInt32 options) noexcept {
  discardCapturedValues();
  ViBoolean setByUser = zuivi::kViFalse;
  ViStatus result = 0;
  if (!mergeStatus(result, wasSetByUserOnAnyInstance(&setByUser))) return result;
  // With no user-set instance nothing is captured, but exported_ still becomes true, so a later
  // import can reset instances a user sets in between; a failed capture returns before that.
  if (setByUser != zuivi::kViFalse && !mergeStatus(result, captureValues(options))) return result;
  exported_ = zuivi::kViTrue;
  return result;
}

zuivi::ViStatus iAPIAttributeTypeless::importValues(ViInt32 options,
                                                    ViBoolean resetWhenNothingCaptured) noexcept {
  if (exported_ == zuivi::kViFalse) return 0;
  ViBoolean setByUser = zuivi::kViFalse;
  ViStatus result = 0;
  if (!mergeStatus(result, wasSetByUserOnAnyInstance(&setByUser))) return result;
  // Captured values come first; otherwise a reset happens only if a user has now set some instance
  // and the caller allows it.
  if (hasNoCapturedValues() == zuivi::kViFalse)
    mergeStatus(result, applyCapturedValues(options));
  else if (setByUser != zuivi::kViFalse && resetWhenNothingCaptured != zuivi::kViFalse)
    mergeStatus(result, resetAllInstances(options));
  return result;
}

zuivi::ViStatus iAPIAttributeTypeless::mark() noexcept {
  marked_ = zuivi::kViTrue;
  return 0;
}

zuivi::ViInt32 iAPIAttributeTypeless::getRegistrationFlags() const noexcept {
  ViInt32 flags = zuivi::kValNeverCache | zuivi::kValCoerceableOnlyByInstr;
  // strcmp is case-sensitive, so only a capability named exactly Channel gets the multi-channel
  // flag.
  if (repCapName_ != nullptr && std::strcmp(repCapName_, "Channel") == 0) flags |= zuivi::kValMultiChannel;
  return flags;
}

zuivi::ViStatus iAPIAttributeTypeless::recordError(ViStatus code) const noexcept {
  // Returns the code so callers can record and return it in one step, as captureValues does.
  zuivi::Ivi_SetErrorInfo(vi_, zuivi::kViFalse, code, 0, nullptr);
  return code;
}

zuivi::ViStatus iAPIAttributeTypeless::readWritable(bool& writable) const noexcept {
  ViInt32 flags = 0;
  const ViStatus status = zuivi::Ivi_GetAttributeFlags(vi_, attributeId_, &flags);
  // A failed read reports not writable; the status is still returned for the caller to merge.
  writable = status >= 0 && (flags & kNotWritableFlags) == 0;
  return status;
}

zuivi::ViStatus iAPIAttributeTypeless::engineReset(ViConstString channel) const noexcept {
  return zuivi::Ivi_ResetAttribute(vi_, channel, attributeId_);
}

zuivi::ViStatus iAPIAttributeTypeless::invalidateAllInstances() const noexcept {
  return zuivi::Ivi_InvalidateAttribute(vi_, "IVI_ALL_CHANNELS", attributeId_);
}

zuivi::ViStatus iAPIAttributeTypeless::nthInstance(ViInt32 index, ViConstString* name) const noexcept {
  return zuivi::Ivi_GetNthRepCapName(vi_, repCapName_, index, name);
}

}  // namespace wavexcommon
