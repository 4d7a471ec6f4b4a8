// Wrappers of the numeric, boolean, session and address attributes: one class template over
// the value type, with the engine's functions of that type and the extra arguments its add
// functions take (a range table for integers, a range table and a compare precision for
// doubles, nothing for the others).
#ifndef WAVEXCOMMON_ATTRIBUTES_IAPIATTRIBUTEGENERIC_H
#define WAVEXCOMMON_ATTRIBUTES_IAPIATTRIBUTEGENERIC_H

#include "support/zuhtl/Vector.h"
#include "wavexCommon/attributes/iAPIAttributeTypeless.h"

namespace wavexcommon {

template <class... Extras>
struct AddArguments {};

// The engine's functions of one value type, defined beside the template's members.
template <class T>
struct AttributeEngine;

#define WAVEXCOMMON_ATTRIBUTE_ENGINE_TYPES(ValueType, TypeName, ...) \
  template <>                                                        \
  struct AttributeEngine<ValueType> {                                \
    using Read = zuivi::ReadAttr##TypeName##_CallbackPtr;            \
    using Write = zuivi::WriteAttr##TypeName##_CallbackPtr;          \
    using Extras = AddArguments<__VA_ARGS__>;                        \
  };
WAVEXCOMMON_ATTRIBUTE_ENGINE_TYPES(zuivi::ViAddr, ViAddr)
WAVEXCOMMON_ATTRIBUTE_ENGINE_TYPES(zuivi::ViBoolean, ViBoolean)
WAVEXCOMMON_ATTRIBUTE_ENGINE_TYPES(zuivi::ViInt32, ViInt32, zuivi::IviRangeTablePtr)
WAVEXCOMMON_ATTRIBUTE_ENGINE_TYPES(zuivi::ViInt64, ViInt64, zuivi::IviRangeTablePtr)
WAVEXCOMMON_ATTRIBUTE_ENGINE_TYPES(zuivi::ViReal64, ViReal64, zuivi::IviRangeTablePtr, zuivi::ViInt32)
WAVEXCOMMON_ATTRIBUTE_ENGINE_TYPES(zuivi::ViSession, ViSession)
#undef WAVEXCOMMON_ATTRIBUTE_ENGINE_TYPES

template <class T, class Extras = typename AttributeEngine<T>::Extras>
class iAPIAttributeGeneric;

template <class T, class... Extras>
class iAPIAttributeGeneric<T, AddArguments<Extras...>> : public iAPIAttributeTypeless {
 public:
  using ValueType = T;
  using ReadCallback = typename AttributeEngine<T>::Read;
  using WriteCallback = typename AttributeEngine<T>::Write;

  using iAPIAttributeTypeless::iAPIAttributeTypeless;

  ViStatus reset(ViConstString channel, ViInt32 options) noexcept override;
  void discardCapturedValues() noexcept override;
  ViStatus captureValues(ViInt32 options) noexcept override;
  ViStatus applyCapturedValues(ViInt32 options) noexcept override;
  ViBoolean hasNoCapturedValues() const noexcept override;

  // Stores the value that reset writes back.
  virtual void setDefaultValue(T value) noexcept;
  virtual ViStatus getValue(ViConstString channel, T* value, ViInt32 options) noexcept;
  virtual ViStatus setValue(ViConstString channel, T value, ViInt32 options) noexcept;
  virtual ViStatus setValueOnAllInstances(T value, ViInt32 options) noexcept;
  // Stores the default, then adds the attribute with it.
  virtual ViStatus addToSessionWithDefault(ViConstString name, T defaultValue, ReadCallback read,
                                           WriteCallback write, Extras... extras) noexcept;
  // Stores the reset callback, then adds the attribute with the value 0.
  virtual ViStatus addToSession(ViConstString name, ReadCallback read, WriteCallback write,
                                ResetAttrCallbackPtr resetCallback, Extras... extras) noexcept;
  virtual ViStatus addReadOnlyToSession(ViConstString name, ReadCallback read, Extras... extras) noexcept;

  T defaultValue() const noexcept { return defaultValue_; }
  const zuhtl::Vector<T>& capturedValues() const noexcept { return captured_; }

 private:
  ViStatus addWith(ViConstString name, T defaultValue, ReadCallback read, WriteCallback write,
                   Extras... extras) noexcept;

  T defaultValue_{};
  zuhtl::Vector<T> captured_;
};

class tAPIAttributeAddr : public iAPIAttributeGeneric<zuivi::ViAddr> {
 public:
  using iAPIAttributeGeneric::iAPIAttributeGeneric;
  // Address attributes are hidden from users: 0x18 on top of the common flags.
  ViInt32 getRegistrationFlags() const noexcept override;
};

class tAPIAttributeBool : public iAPIAttributeGeneric<zuivi::ViBoolean> {
 public:
  using iAPIAttributeGeneric::iAPIAttributeGeneric;
};

class tAPIAttributeI32 : public iAPIAttributeGeneric<zuivi::ViInt32> {
 public:
  using iAPIAttributeGeneric::iAPIAttributeGeneric;
};

class tAPIAttributeI64 : public iAPIAttributeGeneric<zuivi::ViInt64> {
 public:
  using iAPIAttributeGeneric::iAPIAttributeGeneric;
};

class tAPIAttributeR64 : public iAPIAttributeGeneric<zuivi::ViReal64> {
 public:
  using iAPIAttributeGeneric::iAPIAttributeGeneric;
};

class tAPIAttributeSession : public iAPIAttributeGeneric<zuivi::ViSession> {
 public:
  using iAPIAttributeGeneric::iAPIAttributeGeneric;
};

extern template class iAPIAttributeGeneric<zuivi::ViAddr>;
extern template class iAPIAttributeGeneric<zuivi::ViBoolean>;
extern template class iAPIAttributeGeneric<zuivi::ViInt32>;
extern template class iAPIAttributeGeneric<zuivi::ViInt64>;
extern template class iAPIAttributeGeneric<zuivi::ViReal64>;
extern template class iAPIAttributeGeneric<zuivi::ViSession>;

}  // namespace wavexcommon

#endif
