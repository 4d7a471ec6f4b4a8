// What a test can find out about a registered attribute from outside: its value type, its
// default as text and its kind, the kind told by behaviour (what a read and a set do to the
// session state, the fetch verification and the hardware).
#ifndef TESTS_ZUSDO_ATTRIBUTECATALOGUE_H
#define TESTS_ZUSDO_ATTRIBUTECATALOGUE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>

#include "midt/AttributeWrapper.h"
#include "tests/zusdo/SessionPolicyFixture.h"
#include "zusdo/types/Enumerations.h"

namespace zusdo_test {

// One expected attribute: id, value type, kind and default ("#" stands for the channel count).
struct CatalogueRow {
  // Attribute id as registered; session-wide rows are looked up with channel "" and per-channel
  // rows once per channel.
  std::int32_t id;
  // Must equal what typeName returns for the attribute's value type, or the row cannot match what
  // observe reports.
  const char* type;
  // One of the labels kindOf can return; a label ending in "?" marks an unexpected mix of
  // behaviour.
  const char* kind;
  // Compared as text against the output of text(getDefault()), so a double must be spelt with up
  // to 17 significant digits.
  const char* defaultValue;
};

// What observe or describe found for one attribute. describe leaves kind empty, and an attribute
// of no listed type gives "unknown type" with kind and default empty.
struct Observed {
  std::string type;
  std::string kind;
  std::string defaultValue;
};

// The name under which the catalogue lists a value type.
template <typename T>
const char* typeName() {
  // Only the branch matching T is compiled, so each instantiation is a single return. Any type not
  // listed here gets "unnamed type".
  if constexpr (std::is_same_v<T, double>) {
    return "double";
  } else if constexpr (std::is_same_v<T, int>) {
    return "int32";
  } else if constexpr (std::is_same_v<T, unsigned int>) {
    return "uint32";
  } else if constexpr (std::is_same_v<T, long>) {
    return "int64";
  } else if constexpr (std::is_same_v<T, unsigned long>) {
    return "uint64";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "bool";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else if constexpr (std::is_same_v<T, zusdo::FetchRelativeTo>) {
    return "FetchRelativeTo";
  } else if constexpr (std::is_same_v<T, zusdo::FetchDataType>) {
    return "FetchDataType";
  } else if constexpr (std::is_same_v<T, zusdo::FetchRecordMode>) {
    return "FetchRecordMode";
  } else if constexpr (std::is_same_v<T, zusdo::TriggerType>) {
    return "TriggerType";
  } else if constexpr (std::is_same_v<T, zusdo::TriggerSlope>) {
    return "TriggerSlope";
  } else if constexpr (std::is_same_v<T, zusdo::TriggerCoupling>) {
    return "TriggerCoupling";
  } else if constexpr (std::is_same_v<T, zusdo::TriggerWindowMode>) {
    return "TriggerWindowMode";
  } else if constexpr (std::is_same_v<T, zusdo::TriggerModifier>) {
    return "TriggerModifier";
  } else if constexpr (std::is_same_v<T, zusdo::GlitchCondition>) {
    return "GlitchCondition";
  } else if constexpr (std::is_same_v<T, zusdo::GlitchPolarity>) {
    return "GlitchPolarity";
  } else if constexpr (std::is_same_v<T, zusdo::WidthCondition>) {
    return "WidthCondition";
  } else if constexpr (std::is_same_v<T, zusdo::WidthPolarity>) {
    return "WidthPolarity";
  } else if constexpr (std::is_same_v<T, zusdo::RuntPolarity>) {
    return "RuntPolarity";
  } else if constexpr (std::is_same_v<T, zusdo::RuntTimeCondition>) {
    return "RuntTimeCondition";
  } else if constexpr (std::is_same_v<T, zusdo::TvTriggerEvent>) {
    return "TvTriggerEvent";
  } else if constexpr (std::is_same_v<T, zusdo::TvTriggerSignalFormat>) {
    return "TvTriggerSignalFormat";
  } else if constexpr (std::is_same_v<T, zusdo::TvTriggerPolarity>) {
    return "TvTriggerPolarity";
  } else if constexpr (std::is_same_v<T, zusdo::AcquisitionType>) {
    return "AcquisitionType";
  } else if constexpr (std::is_same_v<T, zusdo::SampleMode>) {
    return "SampleMode";
  } else if constexpr (std::is_same_v<T, zusdo::AcquisitionStatus>) {
    return "AcquisitionStatus";
  } else if constexpr (std::is_same_v<T, zusdo::RisMethod>) {
    return "RisMethod";
  } else if constexpr (std::is_same_v<T, zusdo::CalSignal>) {
    return "CalSignal";
  } else if constexpr (std::is_same_v<T, zusdo::VerticalCoupling>) {
    return "VerticalCoupling";
  } else if constexpr (std::is_same_v<T, zusdo::ChannelTerminalConfiguration>) {
    return "ChannelTerminalConfiguration";
  } else if constexpr (std::is_same_v<T, zusdo::SkeilonMode>) {
    return "SkeilonMode";
  } else if constexpr (std::is_same_v<T, zuajel_TriggerType>) {
    return "zuajel_TriggerType";
  } else if constexpr (std::is_same_v<T, zuajel_Edge>) {
    return "zuajel_Edge";
  } else {
    return "unnamed type";
  }
}

// Turns a default into the catalogue's spelling so the two can be compared as plain strings.
template <typename T>
std::string text(const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    // An enumeration prints as its number through long long, so a TriggerType default appears as
    // "6" and not as a name.
    return std::to_string(static_cast<long long>(value));
  } else {
    std::ostringstream out;
    // Seventeen significant digits keep a double exact, with trailing zeros dropped: 0.001 prints
    // as "0.001" but 0.04 prints as "0.040000000000000001", as its catalogue row expects.
    out.precision(17);
    out << value;
    return out.str();
  }
}

// Tells the kind of one attribute of type T by what it does. The session comes out idle or
// verified and the attribute holds its default again.
template <typename T>
std::string kindOf(SessionPolicyFixture& f, iattr::AttributeInterface<T>& attribute,
                   iattr::AttributeInterface<zuajel_TriggerType>* startTriggerType) {
  // Anything that is not an AttributeWrapper<T> is judged only by whether setting its own default
  // goes through (code 0). The reset afterwards puts the default back.
  if (dynamic_cast<midt::internal::AttributeWrapper<T>*>(&attribute) == nullptr) {
    const bool settable = codeOf([&] { attribute.setValue(attribute.getDefault()); }) == 0;
    attribute.reset();
    return settable ? "PlainSettable" : "Plain";
  }
  // Clearing the start trigger type first means that if it is user-set later, the set below caused
  // it.
  if (startTriggerType != nullptr) startTriggerType->reset();
  // The counts are taken after entering state 2 and just before one read, so any change comes from
  // that read alone.
  f.enterState(2);
  const int fetchVerifies = f.fetchVerify.calls;
  const int hardwareReads = f.hardware.count("getSampleClockTimebaseAdjustment");
  attribute.getValue();
  const bool verifiesFetch = f.fetchVerify.calls != fetchVerifies;
  const bool readsHardware = f.hardware.count("getSampleClockTimebaseAdjustment") != hardwareReads;

  // Setting the attribute's own default changes no value, so only the attribute's set behaviour
  // shows. A thrown code is kept, and 0 means the set went through.
  const std::int32_t refusal = codeOf([&] { attribute.setValue(attribute.getDefault()); });
  // A set that leaves the session in state 1 has stepped it down.
  const bool steppedDown = f.transition.getState() == 1;
  // Addresses are compared through void* because the two pointers have different types. Without
  // this check, probing the start trigger type itself would mark it as Mapped.
  const bool mapped = startTriggerType != nullptr && startTriggerType->isUserSet() &&
                      static_cast<void*>(startTriggerType) != static_cast<void*>(&attribute);
  // Restores the default before the idle read so the two probes do not disturb each other.
  attribute.reset();

  // A smart getter verifies an idle session before the read.
  f.enterState(1);
  attribute.getValue();
  // Only the first delegate call recorded is checked.
  const bool verifiesWhenIdle = !f.delegate.calls.empty() && f.delegate.calls.front() == "verify";

  // The checks run in a fixed order and the first one that applies decides. For example, a read
  // with no fetch verification and no hardware read, a set returning 0, a step down to state 1 and
  // a "verify" before the idle read give "Standard", or "Mapped" if the start trigger type became
  // user-set.
  if (verifiesFetch) return steppedDown || refusal != 0 ? "FetchVerify?" : "FetchVerify";
  if (readsHardware) return steppedDown && !verifiesWhenIdle ? "ReadOnTheFly" : "ReadOnTheFly?";
  if (refusal == zusdo::kErrorAttributeNotSettable) return verifiesWhenIdle ? "ReadOnly" : "ReadOnly?";
  if (refusal != 0) return "refused " + std::to_string(refusal);
  if (!steppedDown) return verifiesWhenIdle ? "Fetch?" : "Fetch";
  if (!verifiesWhenIdle) return "Standard?";
  return mapped ? "Mapped" : "Standard";
}

// Empty tag that carries a pack of types, so observeAs and describeAs can peel off one type per
// recursive call.
template <typename... T>
struct TypeList {};

using CatalogueTypes =
    TypeList<double, int, unsigned int, long, unsigned long, bool, std::string, zusdo::FetchRelativeTo,
             zusdo::FetchDataType, zusdo::FetchRecordMode, zusdo::TriggerType, zusdo::TriggerSlope,
             zusdo::TriggerCoupling, zusdo::TriggerWindowMode, zusdo::TriggerModifier, zusdo::GlitchCondition,
             zusdo::GlitchPolarity, zusdo::WidthCondition, zusdo::WidthPolarity, zusdo::RuntPolarity,
             zusdo::RuntTimeCondition, zusdo::TvTriggerEvent, zusdo::TvTriggerSignalFormat,
             zusdo::TvTriggerPolarity, zusdo::AcquisitionType, zusdo::SampleMode, zusdo::AcquisitionStatus,
             zusdo::RisMethod, zusdo::CalSignal, zusdo::VerticalCoupling, zusdo::ChannelTerminalConfiguration,
             zusdo::SkeilonMode, zuajel_TriggerType, zuajel_Edge>;

// Tries each type of the list in order with an exact dynamic_cast, so an int attribute matches
// only int and never long. The first match decides.
template <typename T, typename... Rest>
Observed observeAs(SessionPolicyFixture& f, iattr::AttributeBaseInterface* attribute,
                   iattr::AttributeInterface<zuajel_TriggerType>* startTriggerType, TypeList<T, Rest...>) {
  if (auto* typed = dynamic_cast<iattr::AttributeInterface<T>*>(attribute)) {
    // The braced list is evaluated left to right, so the default is read after kindOf has reset
    // the attribute.
    return Observed{typeName<T>(), kindOf<T>(f, *typed, startTriggerType), text(typed->getDefault())};
  }
  if constexpr (sizeof...(Rest) > 0) {
    // Recursion stops at the last type, and the final else branch reports "unknown type".
    return observeAs(f, attribute, startTriggerType, TypeList<Rest...>());
  } else {
    return Observed{"unknown type", "", ""};
  }
}

// Type and default of an attribute, without touching it.
template <typename T, typename... Rest>
Observed describeAs(iattr::AttributeBaseInterface* attribute, TypeList<T, Rest...>) {
  // Same search as observeAs but with no read or set, so the attribute and the session stay
  // untouched.
  if (auto* typed = dynamic_cast<iattr::AttributeInterface<T>*>(attribute)) {
    return Observed{typeName<T>(), "", text(typed->getDefault())};
  }
  if constexpr (sizeof...(Rest) > 0) {
    return describeAs(attribute, TypeList<Rest...>());
  } else {
    return Observed{"unknown type", "", ""};
  }
}

// Searches the whole CatalogueTypes list.
inline Observed describe(iattr::AttributeBaseInterface* attribute) {
  return describeAs(attribute, CatalogueTypes());
}

// Type, kind and default of the registered attribute.
inline Observed observe(SessionPolicyFixture& f, std::int32_t id, const std::string& channel) {
  // Stays null if attribute 5011 is not registered session-wide or is not a zuajel_TriggerType
  // attribute. In that case no attribute can come out as Mapped.
  iattr::AttributeInterface<zuajel_TriggerType>* startTriggerType = nullptr;
  if (f.registry.hasAttribute(5011, "")) {
    startTriggerType =
        dynamic_cast<iattr::AttributeInterface<zuajel_TriggerType>*>(f.registry.getAttribute(5011, ""));
  }
  // The channel is passed through as given, so a session-wide attribute must be asked for with "".
  return observeAs(f, f.registry.getAttribute(id, channel.c_str()), startTriggerType, CatalogueTypes());
}

}  // namespace zusdo_test

#endif
