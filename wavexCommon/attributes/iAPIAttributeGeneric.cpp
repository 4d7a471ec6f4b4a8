/*
 * Implements the typed attribute wrapper once for all six value types. EngineCalls picks the
 * engine's add, repeated-add, get and set functions of a type by pasting its name into the
 * function names, so each member below reaches the right function through one template. Captured
 * values sit in captured_ in instance order: captureValues fills it from the engine,
 * applyCapturedValues writes it back, and the base class's export and import drive both. The
 * members are defined only here, so the explicit instantiations at the end are what other files
 * link against.
 */
#include "wavexCommon/attributes/iAPIAttributeGeneric.h"

#include "support/iviengine/IviEngine.h"
#include "wavexSDI/utilities/DriverErrors.h"

namespace wavexcommon {

namespace {

// Only the types specialized below compile; any other T fails where EngineCalls<T> is used.
template <class T>
struct EngineCalls;

#define WAVEXCOMMON_ENGINE_CALLS(ValueType, TypeName)                               \
  template <>                                                                       \
  struct EngineCalls<ValueType> {                                                   \
    static constexpr auto add = &zuivi::Ivi_AddAttribute##TypeName;                 \
    static constexpr auto addRepeated = &zuivi::Ivi_AddRepeatedAttribute##TypeName; \
    static constexpr auto get = &zuivi::Ivi_GetAttribute##TypeName;                 \
    static constexpr auto set = &zuivi::Ivi_SetAttribute##TypeName;                 \
  };
WAVEXCOMMON_ENGINE_CALLS(zuivi::ViAddr, ViAddr)
WAVEXCOMMON_ENGINE_CALLS(zuivi::ViBoolean, ViBoolean)
WAVEXCOMMON_ENGINE_CALLS(zuivi::ViInt32, ViInt32)
WAVEXCOMMON_ENGINE_CALLS(zuivi::ViInt64, ViInt64)
WAVEXCOMMON_ENGINE_CALLS(zuivi::ViReal64, ViReal64)
WAVEXCOMMON_ENGINE_CALLS(zuivi::ViSession, ViSession)
#undef WAVEXCOMMON_ENGINE_CALLS

}  // namespace

template <class T, class... Extras>
zuivi::ViStatus iAPIAttributeGeneric<T, AddArguments<Extras...>>::reset(ViConstString channel,
                                                                        ViInt32 options) noexcept {
  // The writer handed to resetWith stores defaultValue_, which stays T{} until setDefaultValue
  // stores one.
  return resetWith(channel, options, [this](ViConstString instance, ViInt32 flags) {
    return setValue(instance, defaultValue_, flags);
  });
}

template <class T, class... Extras>
void iAPIAttributeGeneric<T, AddArguments<Extras...>>::discardCapturedValues() noexcept {
  // Clearing exported_ makes a later import do nothing until the next successful export.
  exported_ = zuivi::kViFalse;
  captured_.resize(0, T{}, nullptr);
}

template <class T, class... Extras>
zuivi::ViStatus iAPIAttributeGeneric<T, AddArguments<Extras...>>::captureValues(ViInt32 options) noexcept {
  // Starts from an empty list so values of an earlier capture are never mixed in.
  discardCapturedValues();
  const ViStatus result = forEachInstance([&](std::size_t, ViConstString channel, bool&) {
    T value{};
    const ViStatus status = getValue(channel, &value, options);
    if (status < 0) return status;
    zuerr::Status memory;
    captured_.insertFill(captured_.size(), 1, value, &memory);
    if (memory.code < 0) return recordError(wavexsdi::kErrorOutOfMemory);
    return status;
  });
  // A failed read or a failed append leaves a partial list; emptying it keeps applyCapturedValues
  // from writing back only some instances.
  if (result < 0) captured_.resize(0, T{}, nullptr);
  return result;
}

template <class T, class... Extras>
zuivi::ViStatus iAPIAttributeGeneric<T, AddArguments<Extras...>>::applyCapturedValues(
    ViInt32 options) noexcept {
  // Nothing captured: returns 0 without calling the engine.
  if (captured_.empty()) return 0;
  return forEachInstance([&](std::size_t index, ViConstString channel, bool& stop) {
    // Asks forEachInstance to stop at the last captured value: with 3 values and 5 instances, stop
    // becomes true at index 2, and the third value is still set on that call.
    stop = index + 1 >= captured_.size();
    return setValue(channel, captured_[index], options);
  });
}

template <class T, class... Extras>
zuivi::ViBoolean iAPIAttributeGeneric<T, AddArguments<Extras...>>::hasNoCapturedValues() const noexcept {
  return captured_.empty() ? zuivi::kViTrue : zuivi::kViFalse;
}

template <class T, class... Extras>
void iAPIAttributeGeneric<T, AddArguments<Extras...>>::setDefaultValue(T value) noexcept {
  defaultValue_ = value;
  // hasDefault_ lets resetIfSetByUser reset an attribute that has a stored default even when no
  // user set it.
  hasDefault_ = zuivi::kViTrue;
}

template <class T, class... Extras>
zuivi::ViStatus iAPIAttributeGeneric<T, AddArguments<Extras...>>::getValue(ViConstString channel, T* value,
                                                                           ViInt32 options) noexcept {
  return EngineCalls<T>::get(vi_, channel, attributeId_, options, value);
}

template <class T, class... Extras>
zuivi::ViStatus iAPIAttributeGeneric<T, AddArguments<Extras...>>::setValue(ViConstString channel, T value,
                                                                           ViInt32 options) noexcept {
  return EngineCalls<T>::set(vi_, channel, attributeId_, options, value);
}

template <class T, class... Extras>
zuivi::ViStatus iAPIAttributeGeneric<T, AddArguments<Extras...>>::setValueOnAllInstances(
    T value, ViInt32 options) noexcept {
  return forEachInstance(
      [&](std::size_t, ViConstString channel, bool&) { return setValue(channel, value, options); });
}

template <class T, class... Extras>
zuivi::ViStatus iAPIAttributeGeneric<T, AddArguments<Extras...>>::addToSessionWithDefault(
    ViConstString name, T defaultValue, ReadCallback read, WriteCallback write, Extras... extras) noexcept {
  setDefaultValue(defaultValue);
  return addWith(name, defaultValue, read, write, extras...);
}

template <class T, class... Extras>
zuivi::ViStatus iAPIAttributeGeneric<T, AddArguments<Extras...>>::addToSession(
    ViConstString name, ReadCallback read, WriteCallback write, ResetAttrCallbackPtr resetCallback,
    Extras... extras) noexcept {
  // Unlike addToSessionWithDefault, no default is stored here, so hasDefault_ is left as it was
  // and registration uses T{}.
  setResetCallback(resetCallback);
  return addWith(name, T{}, read, write, extras...);
}

template <class T, class... Extras>
zuivi::ViStatus iAPIAttributeGeneric<T, AddArguments<Extras...>>::addReadOnlyToSession(
    ViConstString name, ReadCallback read, Extras... extras) noexcept {
  // Registers with a null write callback; neither a default nor a reset callback is stored.
  return addWith(name, T{}, read, nullptr, extras...);
}

template <class T, class... Extras>
zuivi::ViStatus iAPIAttributeGeneric<T, AddArguments<Extras...>>::addWith(ViConstString name, T defaultValue,
                                                                          ReadCallback read,
                                                                          WriteCallback write,
                                                                          Extras... extras) noexcept {
  // Flags come from the virtual getRegistrationFlags, so the extra bits of tAPIAttributeAddr reach
  // both add paths.
  const ViInt32 flags = getRegistrationFlags();
  // With a repeated capability name the repeated-add function registers the attribute under that
  // name; otherwise the plain add function is used.
  if (repCapName_ != nullptr)
    return EngineCalls<T>::addRepeated(vi_, repCapName_, attributeId_, name, defaultValue, flags, read, write,
                                       extras...);
  return EngineCalls<T>::add(vi_, attributeId_, name, defaultValue, flags, read, write, extras...);
}

zuivi::ViInt32 tAPIAttributeAddr::getRegistrationFlags() const noexcept {
  return iAPIAttributeGeneric::getRegistrationFlags() | zuivi::kValNotUserReadable |
         zuivi::kValNotUserWritable;
}

// Each value type needs its line here; the header declares these instantiations extern, so a type
// left out has no compiled members and fails at link time.
template class iAPIAttributeGeneric<zuivi::ViAddr>;
template class iAPIAttributeGeneric<zuivi::ViBoolean>;
template class iAPIAttributeGeneric<zuivi::ViInt32>;
template class iAPIAttributeGeneric<zuivi::ViInt64>;
template class iAPIAttributeGeneric<zuivi::ViReal64>;
template class iAPIAttributeGeneric<zuivi::ViSession>;

}  // namespace wavexcommon
