// The wrapper of a string attribute: the default and the captured values are owned strings.
#ifndef WAVEXCOMMON_ATTRIBUTES_TAPIATTRIBUTESTRING_H
#define WAVEXCOMMON_ATTRIBUTES_TAPIATTRIBUTESTRING_H

#include "support/zuhtl/BasicString.h"
#include "support/zuhtl/Vector.h"
#include "wavexCommon/attributes/iAPIAttributeTypeless.h"

namespace wavexcommon {

class tAPIAttributeString : public iAPIAttributeTypeless {
 public:
  using ReadCallback = zuivi::ReadAttrViString_CallbackPtr;
  using WriteCallback = zuivi::WriteAttrViString_CallbackPtr;
  // Captured values are read through a buffer of this size: longer values are kept as the
  // engine cuts them for it.
  static constexpr ViInt32 kCaptureBufferSize = 256;

  using iAPIAttributeTypeless::iAPIAttributeTypeless;

  // Writes the default string, "" when none was ever stored.
  ViStatus reset(ViConstString channel, ViInt32 options) noexcept override;
  void discardCapturedValues() noexcept override;
  ViStatus captureValues(ViInt32 options) noexcept override;
  ViStatus applyCapturedValues(ViInt32 options) noexcept override;
  ViBoolean hasNoCapturedValues() const noexcept override;

  // Copies the text (null stores ""). No memory: 0xBFFF003C (recorded), and no default.
  virtual ViStatus setDefaultValue(ViConstString value) noexcept;
  // Stores the default (a failure adds nothing), then adds the attribute with it.
  virtual ViStatus addToSessionWithDefault(ViConstString name, ViConstString defaultValue, ReadCallback read,
                                           WriteCallback write) noexcept;
  virtual ViStatus addToSession(ViConstString name, ReadCallback read, WriteCallback write,
                                ResetAttrCallbackPtr resetCallback) noexcept;
  virtual ViStatus addReadOnlyToSession(ViConstString name, ReadCallback read) noexcept;
  // The engine's string read: the size convention of the engine (a positive size when the
  // buffer is too small).
  virtual ViStatus getValue(ViConstString channel, ViInt32 bufferSize, zuivi::ViChar* buffer,
                            ViInt32 options) noexcept;
  virtual ViStatus setValue(ViConstString channel, ViConstString value, ViInt32 options) noexcept;
  virtual ViStatus setValueOnAllInstances(ViConstString value, ViInt32 options) noexcept;

  const zuhtl::String& defaultValue() const noexcept { return defaultValue_; }
  const zuhtl::Vector<zuhtl::String>& capturedValues() const noexcept { return captured_; }

 private:
  ViStatus addWith(ViConstString name, ViConstString defaultValue, ReadCallback read,
                   WriteCallback write) noexcept;

  zuhtl::String defaultValue_;
  zuhtl::Vector<zuhtl::String> captured_;
};

}  // namespace wavexcommon

#endif
