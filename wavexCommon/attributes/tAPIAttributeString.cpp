/*
 * Implements the string attribute wrapper: registering the attribute with the engine, reading and
 * writing values, resetting to a stored default, and saving and restoring values across instances.
 * Capture reads each instance through a fixed buffer into an owned vector, in the order
 * forEachInstance visits instances. Restore walks the same order and stops once the vector runs
 * out. reset leaves the writability check, the engine reset and the callback to resetWith, and
 * supplies only the write of the default.
 */
#include "wavexCommon/attributes/tAPIAttributeString.h"

#include "support/iviengine/IviEngine.h"
#include "wavexSDI/utilities/DriverErrors.h"

namespace wavexcommon {

zuivi::ViStatus tAPIAttributeString::reset(ViConstString channel, ViInt32 options) noexcept {
  // resetWith calls this only when hasDefault_ is set, and passes options already ORed with the
  // flag that keeps the write from counting as the user's.
  return resetWith(channel, options, [this](ViConstString instance, ViInt32 flags) {
    return setValue(instance, defaultValue_.c_str(), flags);
  });
}

void tAPIAttributeString::discardCapturedValues() noexcept {
  exported_ = zuivi::kViFalse;
  // Swapping with an empty temporary leaves captured_ empty, and the old elements go away with the
  // temporary.
  zuhtl::Vector<zuhtl::String>().swap(captured_);
}

zuivi::ViStatus tAPIAttributeString::captureValues(ViInt32 options) noexcept {
  // Discarding first also clears exported_, so old values never mix with the new ones.
  discardCapturedValues();
  const ViStatus result = forEachInstance([&](std::size_t, ViConstString channel, bool&) {
    zuivi::ViChar buffer[kCaptureBufferSize] = {};
    const ViStatus status = getValue(channel, kCaptureBufferSize, buffer, options);
    if (status < 0) return status;
    // A positive answer is the size the whole value needs, not a warning: the value is kept
    // as cut for the buffer.
    buffer[kCaptureBufferSize - 1] = '\0';
    zuerr::Status memory;
    // Appends one empty string at the end. The value is assigned into it only if the growth
    // succeeded.
    captured_.growBy(captured_.size(), 1, &memory);
    if (memory.code >= 0) captured_[captured_.size() - 1].assign(buffer, &memory);
    // Either allocation failure ends the visit with an error, which also stops forEachInstance.
    if (memory.code < 0) return recordError(wavexsdi::kErrorOutOfMemory);
    return ViStatus{0};
  });
  // After any error the partial capture is dropped. For example, if instance 1 is read and
  // instance 2 fails, captured_ ends empty and hasNoCapturedValues reports true.
  if (result < 0) zuhtl::Vector<zuhtl::String>().swap(captured_);
  return result;
}

zuivi::ViStatus tAPIAttributeString::applyCapturedValues(ViInt32 options) noexcept {
  if (captured_.empty()) return 0;
  return forEachInstance([&](std::size_t index, ViConstString channel, bool& stop) {
    // With 2 captured values: at index 0, 1 >= 2 is false; at index 1, 2 >= 2 is true. The flag is
    // set before the write, so the last value is still written.
    stop = index + 1 >= captured_.size();
    return setValue(channel, captured_[index].c_str(), options);
  });
}

zuivi::ViBoolean tAPIAttributeString::hasNoCapturedValues() const noexcept {
  return captured_.empty() ? zuivi::kViTrue : zuivi::kViFalse;
}

zuivi::ViStatus tAPIAttributeString::setDefaultValue(ViConstString value) noexcept {
  zuerr::Status memory;
  defaultValue_.assign(value, &memory);
  if (memory.code < 0) {
    // A failed copy clears hasDefault_, so a later reset skips writing any default.
    hasDefault_ = zuivi::kViFalse;
    return recordError(wavexsdi::kErrorOutOfMemory);
  }
  hasDefault_ = zuivi::kViTrue;
  return 0;
}

zuivi::ViStatus tAPIAttributeString::addToSessionWithDefault(ViConstString name, ViConstString defaultValue,
                                                             ReadCallback read,
                                                             WriteCallback write) noexcept {
  const ViStatus stored = setDefaultValue(defaultValue);
  if (stored < 0) return stored;
  // Passes the stored copy, not the caller's pointer.
  return addWith(name, defaultValue_.c_str(), read, write);
}

zuivi::ViStatus tAPIAttributeString::addToSession(ViConstString name, ReadCallback read, WriteCallback write,
                                                  ResetAttrCallbackPtr resetCallback) noexcept {
  // The callback is set before the add and stays set whatever the add returns.
  setResetCallback(resetCallback);
  return addWith(name, nullptr, read, write);
}

zuivi::ViStatus tAPIAttributeString::addReadOnlyToSession(ViConstString name, ReadCallback read) noexcept {
  return addWith(name, nullptr, read, nullptr);
}

zuivi::ViStatus tAPIAttributeString::getValue(ViConstString channel, ViInt32 bufferSize,
                                              zuivi::ViChar* buffer, ViInt32 options) noexcept {
  return zuivi::Ivi_GetAttributeViString(vi_, channel, attributeId_, options, bufferSize, buffer);
}

zuivi::ViStatus tAPIAttributeString::setValue(ViConstString channel, ViConstString value,
                                              ViInt32 options) noexcept {
  return zuivi::Ivi_SetAttributeViString(vi_, channel, attributeId_, options, value);
}

zuivi::ViStatus tAPIAttributeString::setValueOnAllInstances(ViConstString value, ViInt32 options) noexcept {
  return forEachInstance(
      [&](std::size_t, ViConstString channel, bool&) { return setValue(channel, value, options); });
}

zuivi::ViStatus tAPIAttributeString::addWith(ViConstString name, ViConstString defaultValue,
                                             ReadCallback read, WriteCallback write) noexcept {
  // Flags come from the virtual getRegistrationFlags, so a derived class can change them.
  const ViInt32 flags = getRegistrationFlags();
  if (repCapName_ != nullptr)
    return zuivi::Ivi_AddRepeatedAttributeViString(vi_, repCapName_, attributeId_, name, defaultValue, flags,
                                                   read, write);
  return zuivi::Ivi_AddAttributeViString(vi_, attributeId_, name, defaultValue, flags, read, write);
}

}  // namespace wavexcommon
