// The driver's handle on one IVI attribute of a session: it adds the attribute to the session,
// resets it, and saves and restores the values of all its instances. Registration creates one
// wrapper per attribute and hands it to the session's APIAttributeMap, which owns it.
//
// Every operation merges statuses the same way: a negative status ends it and is returned at
// once; otherwise the first warning is the result. Nothing here locks: wrappers run under the
// IVI session lock of their caller.
#ifndef WAVEXCOMMON_ATTRIBUTES_IAPIATTRIBUTETYPELESS_H
#define WAVEXCOMMON_ATTRIBUTES_IAPIATTRIBUTETYPELESS_H

#include <cstddef>

#include "support/iviengine/IviEngineTypes.h"

namespace wavexcommon {

// Called after the engine reset an attribute: (session, instance name, attribute id).
using ResetAttrCallbackPtr = zuivi::ViStatus (*)(zuivi::ViSession vi, zuivi::ViConstString channel,
                                                 zuivi::ViAttr attributeId);

// Keeps the first warning in result; false (with the error in result) when status is an error.
inline bool mergeStatus(zuivi::ViStatus& result, zuivi::ViStatus status) noexcept {
  if (status < 0) {
    result = status;
    return false;
  }
  if (result == 0) result = status;
  return true;
}

class iAPIAttribute {
 public:
  virtual ~iAPIAttribute() = default;
};

class iAPIAttributeTypeless : public iAPIAttribute {
 public:
  using ViStatus = zuivi::ViStatus;
  using ViSession = zuivi::ViSession;
  using ViAttr = zuivi::ViAttr;
  using ViInt32 = zuivi::ViInt32;
  using ViBoolean = zuivi::ViBoolean;
  using ViConstString = zuivi::ViConstString;

  // repCapName is not copied: it must outlive the wrapper (the driver passes literals). Null
  // for an attribute that is not repeated.
  iAPIAttributeTypeless(ViSession vi, ViAttr attributeId, ViConstString repCapName) noexcept
      : vi_(vi), attributeId_(attributeId), repCapName_(repCapName) {}
  ~iAPIAttributeTypeless() override = default;
  iAPIAttributeTypeless(const iAPIAttributeTypeless&) = delete;
  iAPIAttributeTypeless& operator=(const iAPIAttributeTypeless&) = delete;

  virtual ViAttr getAttributeId() const noexcept;
  // The engine's flags OR mask, respectively AND NOT mask.
  virtual ViStatus addFlags(ViInt32 mask) noexcept;
  virtual ViStatus removeFlags(ViInt32 mask) noexcept;
  // The engine's answer for one instance (null channel for an attribute that is not repeated).
  virtual ViBoolean wasSetByUser(ViConstString channel) noexcept;
  // True when any instance was set by the user; false without instances.
  virtual ViStatus wasSetByUserOnAnyInstance(ViBoolean* setByUser) noexcept;
  // Called with (session, channel, id) after every reset; null for none.
  virtual void setResetCallback(ResetAttrCallbackPtr callback) noexcept;
  // Engine reset of one instance, then the stored default written with options | 4 (so it
  // does not count as the user's), then the reset callback. A read-only or not user-writable
  // attribute is refused with 0xBFFA000D (recorded) and left alone.
  virtual ViStatus reset(ViConstString channel, ViInt32 options) noexcept = 0;
  virtual ViStatus resetAllInstances(ViInt32 options) noexcept;
  // Resets every instance (options 0) when the user set any, or when includeDefaulted and a
  // default is stored. Read-only and not user-writable attributes are skipped silently.
  virtual ViStatus resetIfSetByUser(ViBoolean includeDefaulted) noexcept;
  // Captures the values of every instance when the user set any, and marks the attribute
  // exported (also when nothing was captured).
  virtual ViStatus exportValues(ViInt32 options) noexcept;
  // After an export: writes the captured values back; with nothing captured, resets every
  // instance when the user has set the attribute since and resetWhenNothingCaptured. Without
  // an export: 0, nothing written. The captured values stay for a later import.
  virtual ViStatus importValues(ViInt32 options, ViBoolean resetWhenNothingCaptured) noexcept;
  // Forgets the captured values and the export.
  virtual void discardCapturedValues() noexcept = 0;
  virtual ViStatus mark() noexcept;
  // Discards, then reads every instance. A failure leaves nothing captured; no memory gives
  // 0xBFFF003C (recorded).
  virtual ViStatus captureValues(ViInt32 options) noexcept = 0;
  // Writes captured element k-1 to instance k, until the elements or the instances run out.
  virtual ViStatus applyCapturedValues(ViInt32 options) noexcept = 0;
  virtual ViBoolean hasNoCapturedValues() const noexcept = 0;
  // 0x4020 (never cached, coerceable only by the instrument), with 0x400 for the repeated
  // capability "Channel" exactly.
  virtual ViInt32 getRegistrationFlags() const noexcept;

  ViSession session() const noexcept { return vi_; }
  ViConstString repCapName() const noexcept { return repCapName_; }
  bool hasDefault() const noexcept { return hasDefault_ != 0; }
  bool isExported() const noexcept { return exported_ != 0; }
  bool isMarked() const noexcept { return marked_ != 0; }

 protected:
  // Calls visit(index, channel, stop) once with a null channel for an attribute that is not
  // repeated, else for instance 1, 2, ... until the engine answers a null name, visit sets
  // stop, or a status is an error. Statuses merge as everywhere.
  template <class Visit>
  ViStatus forEachInstance(Visit visit) noexcept;

  // The steps of reset around the class's own write of the default.
  template <class WriteDefault>
  ViStatus resetWith(ViConstString channel, ViInt32 options, WriteDefault writeDefault) noexcept;

  // Records code in the session's error information and returns it.
  ViStatus recordError(ViStatus code) const noexcept;
  // The engine's flags of the attribute; writable false when 0x04 or 0x10 is set.
  ViStatus readWritable(bool& writable) const noexcept;
  ViStatus engineReset(ViConstString channel) const noexcept;
  // Marks the cached value of every instance invalid ("IVI_ALL_CHANNELS").
  ViStatus invalidateAllInstances() const noexcept;

  ViSession vi_;
  ViAttr attributeId_;
  ViConstString repCapName_;
  ResetAttrCallbackPtr resetCallback_ = nullptr;
  ViBoolean hasDefault_ = zuivi::kViFalse;
  ViBoolean exported_ = zuivi::kViFalse;
  ViBoolean marked_ = zuivi::kViFalse;

 private:
  ViStatus nthInstance(ViInt32 index, ViConstString* name) const noexcept;
};

template <class Visit>
zuivi::ViStatus iAPIAttributeTypeless::forEachInstance(Visit visit) noexcept {
  ViStatus result = 0;
  bool stop = false;
  if (repCapName_ == nullptr) {
    mergeStatus(result, visit(std::size_t{0}, static_cast<ViConstString>(nullptr), stop));
    return result;
  }
  for (ViInt32 index = 1; !stop; ++index) {
    ViConstString name = nullptr;
    if (!mergeStatus(result, nthInstance(index, &name))) return result;
    if (name == nullptr) break;
    if (!mergeStatus(result, visit(static_cast<std::size_t>(index - 1), name, stop))) return result;
  }
  return result;
}

template <class WriteDefault>
zuivi::ViStatus iAPIAttributeTypeless::resetWith(ViConstString channel, ViInt32 options,
                                                 WriteDefault writeDefault) noexcept {
  bool writable = false;
  ViStatus result = 0;
  if (!mergeStatus(result, readWritable(writable))) return result;
  if (!writable) return recordError(static_cast<ViStatus>(0xBFFA000Du));
  if (!mergeStatus(result, engineReset(channel))) return result;
  if (hasDefault_ && !mergeStatus(result, writeDefault(channel, options | zuivi::kValDontMarkAsSetByUser)))
    return result;
  if (resetCallback_ != nullptr) mergeStatus(result, resetCallback_(vi_, channel, attributeId_));
  return result;
}

}  // namespace wavexcommon

#endif
