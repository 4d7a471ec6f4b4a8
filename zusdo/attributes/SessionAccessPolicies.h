// The device session's block of attribute policies. Every attribute kind takes its getter and
// setter from here; the attributes only point to them, so the block outlives every attribute
// of the session.
#ifndef ZUSDO_ATTRIBUTES_SESSIONACCESSPOLICIES_H
#define ZUSDO_ATTRIBUTES_SESSIONACCESSPOLICIES_H

#include <string>

#include "amiss/attributes/SmartStateGetter.h"
#include "amiss/attributes/SmartStateSetter.h"
#include "atat/attributes/NotSettable.h"
#include "zusdo/attributes/FetchGetter.h"
#include "zusdo/types/Enumerations.h"

namespace zusdo {

// Holds exactly one policy object per value type and kind, as plain members, and the template
// accessors hand out their addresses, so all attributes of one type share the same object. For
// example, ReadOnTheFlyAttribute<double> receives smartSetter<double>(), which is
// &smartSetterDouble. A pointer taken from here is valid only while this block lives.
struct SessionAccessPolicies {
  // Every state-aware setter refuses with 0xBFFA4009 while running on busy hardware, every
  // not-settable policy with 0xBFFA000D. Neither pointer is owned.
  SessionAccessPolicies(amiss::SmartSessionStateTransition* transition, FetchVerifyInterface* fetchVerify);
  // Copy and assignment are deleted, so the block can't be duplicated or overwritten while
  // attributes point into it. Declaring them also suppresses the implicit move operations, so the
  // block cannot be moved either.
  SessionAccessPolicies(const SessionAccessPolicies&) = delete;
  SessionAccessPolicies& operator=(const SessionAccessPolicies&) = delete;

  // The policies of one value type, for the kinds' constructors.
  template <typename T>
  amiss::SmartStateGetter<T>* smartGetter() noexcept;
  // The setter specializations cover the same 31 types as the getters, pairing member for member.
  template <typename T>
  amiss::SmartStateSetter<T>* smartSetter() noexcept;
  // A not-settable policy exists for only ten types: the eight basic ones, SampleMode and
  // zuajel_TriggerType. For example, notSettable<TriggerSlope>() does not link.
  template <typename T>
  atat::NotSettable<T>* notSettable() noexcept;
  // Only int and long are specialized, and they return FetchGetter members, a getter kind separate
  // from the smart getters.
  template <typename T>
  FetchGetter<T>* fetchGetter() noexcept;

  // The getter and setter of one value type sit side by side. The members are objects, not
  // pointers, so they are constructed in declaration order with the block and destroyed in reverse
  // order with it.
  amiss::SmartStateGetter<double> smartGetterDouble;
  amiss::SmartStateSetter<double> smartSetterDouble;
  amiss::SmartStateGetter<int> smartGetterInt32;
  amiss::SmartStateSetter<int> smartSetterInt32;
  amiss::SmartStateGetter<unsigned int> smartGetterUInt32;
  amiss::SmartStateSetter<unsigned int> smartSetterUInt32;
  // The Int64 and UInt64 members hold long and unsigned long. The specializations match those
  // exact types, so a call with long long finds no specialization even where the two have the same
  // width.
  amiss::SmartStateGetter<long> smartGetterInt64;
  amiss::SmartStateSetter<long> smartSetterInt64;
  amiss::SmartStateGetter<unsigned long> smartGetterUInt64;
  amiss::SmartStateSetter<unsigned long> smartSetterUInt64;
  amiss::SmartStateGetter<bool> smartGetterBool;
  amiss::SmartStateSetter<bool> smartSetterBool;
  amiss::SmartStateGetter<std::string> smartGetterString;
  amiss::SmartStateSetter<std::string> smartSetterString;
  // Address attributes use void* as the value type itself. Only that exact pointer type is served,
  // so char* or const void* has no specialization.
  amiss::SmartStateGetter<void*> smartGetterAddress;
  amiss::SmartStateSetter<void*> smartSetterAddress;
  // The remaining 23 pairs serve the named value types. Each type needs its own pair because the
  // accessors are specialized per exact type, with no conversion between them.
  amiss::SmartStateGetter<CalSignal> smartGetterCalSignal;
  amiss::SmartStateSetter<CalSignal> smartSetterCalSignal;
  amiss::SmartStateGetter<SampleMode> smartGetterSampleMode;
  amiss::SmartStateSetter<SampleMode> smartSetterSampleMode;
  amiss::SmartStateGetter<AcquisitionType> smartGetterAcquisitionType;
  amiss::SmartStateSetter<AcquisitionType> smartSetterAcquisitionType;
  amiss::SmartStateGetter<TvTriggerPolarity> smartGetterTvTriggerPolarity;
  amiss::SmartStateSetter<TvTriggerPolarity> smartSetterTvTriggerPolarity;
  amiss::SmartStateGetter<TvTriggerSignalFormat> smartGetterTvTriggerSignalFormat;
  amiss::SmartStateSetter<TvTriggerSignalFormat> smartSetterTvTriggerSignalFormat;
  amiss::SmartStateGetter<TvTriggerEvent> smartGetterTvTriggerEvent;
  amiss::SmartStateSetter<TvTriggerEvent> smartSetterTvTriggerEvent;
  amiss::SmartStateGetter<GlitchCondition> smartGetterGlitchCondition;
  amiss::SmartStateSetter<GlitchCondition> smartSetterGlitchCondition;
  amiss::SmartStateGetter<GlitchPolarity> smartGetterGlitchPolarity;
  amiss::SmartStateSetter<GlitchPolarity> smartSetterGlitchPolarity;
  amiss::SmartStateGetter<WidthCondition> smartGetterWidthCondition;
  amiss::SmartStateSetter<WidthCondition> smartSetterWidthCondition;
  amiss::SmartStateGetter<WidthPolarity> smartGetterWidthPolarity;
  amiss::SmartStateSetter<WidthPolarity> smartSetterWidthPolarity;
  amiss::SmartStateGetter<RuntPolarity> smartGetterRuntPolarity;
  amiss::SmartStateSetter<RuntPolarity> smartSetterRuntPolarity;
  amiss::SmartStateGetter<RuntTimeCondition> smartGetterRuntTimeCondition;
  amiss::SmartStateSetter<RuntTimeCondition> smartSetterRuntTimeCondition;
  amiss::SmartStateGetter<TriggerModifier> smartGetterTriggerModifier;
  amiss::SmartStateSetter<TriggerModifier> smartSetterTriggerModifier;
  amiss::SmartStateGetter<TriggerWindowMode> smartGetterTriggerWindowMode;
  amiss::SmartStateSetter<TriggerWindowMode> smartSetterTriggerWindowMode;
  amiss::SmartStateGetter<TriggerCoupling> smartGetterTriggerCoupling;
  amiss::SmartStateSetter<TriggerCoupling> smartSetterTriggerCoupling;
  amiss::SmartStateGetter<TriggerSlope> smartGetterTriggerSlope;
  amiss::SmartStateSetter<TriggerSlope> smartSetterTriggerSlope;
  // TriggerType and zuajel_TriggerType are distinct types, since two specializations for one type
  // would not compile. TriggerType maps to the Scope-prefixed members, and zuajel_TriggerType maps
  // to the members named just TriggerType.
  amiss::SmartStateGetter<TriggerType> smartGetterScopeTriggerType;
  amiss::SmartStateSetter<TriggerType> smartSetterScopeTriggerType;
  amiss::SmartStateGetter<ChannelTerminalConfiguration> smartGetterChannelTerminalConfiguration;
  amiss::SmartStateSetter<ChannelTerminalConfiguration> smartSetterChannelTerminalConfiguration;
  amiss::SmartStateGetter<VerticalCoupling> smartGetterVerticalCoupling;
  amiss::SmartStateSetter<VerticalCoupling> smartSetterVerticalCoupling;
  amiss::SmartStateGetter<RisMethod> smartGetterRisMethod;
  amiss::SmartStateSetter<RisMethod> smartSetterRisMethod;
  amiss::SmartStateGetter<SkeilonMode> smartGetterSkeilonMode;
  amiss::SmartStateSetter<SkeilonMode> smartSetterSkeilonMode;
  // Of the named types, only SampleMode and zuajel_TriggerType also have a not-settable policy
  // below.
  amiss::SmartStateGetter<zuajel_TriggerType> smartGetterTriggerType;
  amiss::SmartStateSetter<zuajel_TriggerType> smartSetterTriggerType;
  amiss::SmartStateGetter<zuajel_Edge> smartGetterEdge;
  amiss::SmartStateSetter<zuajel_Edge> smartSetterEdge;

  // Each of these ten types also has a smart pair above, so an attribute of any of them can be
  // given either the state-aware setter or the refusing one.
  atat::NotSettable<bool> notSettableBool;
  atat::NotSettable<double> notSettableDouble;
  atat::NotSettable<int> notSettableInt32;
  atat::NotSettable<unsigned int> notSettableUInt32;
  atat::NotSettable<long> notSettableInt64;
  atat::NotSettable<unsigned long> notSettableUInt64;
  atat::NotSettable<std::string> notSettableString;
  atat::NotSettable<void*> notSettableAddress;
  atat::NotSettable<SampleMode> notSettableSampleMode;
  atat::NotSettable<zuajel_TriggerType> notSettableTriggerType;

  // Only two fetch getters exist, one for int and one for long; FetchGetter comes from this
  // project's own FetchGetter.h.
  FetchGetter<int> fetchGetterInt32;
  FetchGetter<long> fetchGetterInt64;
};

// Each specialization only returns the address of its matching member, so it cannot fail and never
// yields null, and repeated calls give the same pointer.
template <>
inline amiss::SmartStateGetter<double>* SessionAccessPolicies::smartGetter<double>() noexcept {
  return &smartGetterDouble;
}
template <>
inline amiss::SmartStateSetter<double>* SessionAccessPolicies::smartSetter<double>() noexcept {
  return &smartSetterDouble;
}
template <>
inline amiss::SmartStateGetter<int>* SessionAccessPolicies::smartGetter<int>() noexcept {
  return &smartGetterInt32;
}
template <>
inline amiss::SmartStateSetter<int>* SessionAccessPolicies::smartSetter<int>() noexcept {
  return &smartSetterInt32;
}
// unsigned int and unsigned long have their own specializations, separate from int and long,
// because signedness must match exactly.
template <>
inline amiss::SmartStateGetter<unsigned int>* SessionAccessPolicies::smartGetter<unsigned int>() noexcept {
  return &smartGetterUInt32;
}
template <>
inline amiss::SmartStateSetter<unsigned int>* SessionAccessPolicies::smartSetter<unsigned int>() noexcept {
  return &smartSetterUInt32;
}
template <>
inline amiss::SmartStateGetter<long>* SessionAccessPolicies::smartGetter<long>() noexcept {
  return &smartGetterInt64;
}
template <>
inline amiss::SmartStateSetter<long>* SessionAccessPolicies::smartSetter<long>() noexcept {
  return &smartSetterInt64;
}
template <>
inline amiss::SmartStateGetter<unsigned long>* SessionAccessPolicies::smartGetter<unsigned long>() noexcept {
  return &smartGetterUInt64;
}
template <>
inline amiss::SmartStateSetter<unsigned long>* SessionAccessPolicies::smartSetter<unsigned long>() noexcept {
  return &smartSetterUInt64;
}
template <>
inline amiss::SmartStateGetter<bool>* SessionAccessPolicies::smartGetter<bool>() noexcept {
  return &smartGetterBool;
}
template <>
inline amiss::SmartStateSetter<bool>* SessionAccessPolicies::smartSetter<bool>() noexcept {
  return &smartSetterBool;
}
// std::string is matched as that exact type: smartGetter<const std::string>() names a different
// instantiation that has no specialization.
template <>
inline amiss::SmartStateGetter<std::string>* SessionAccessPolicies::smartGetter<std::string>() noexcept {
  return &smartGetterString;
}
template <>
inline amiss::SmartStateSetter<std::string>* SessionAccessPolicies::smartSetter<std::string>() noexcept {
  return &smartSetterString;
}
template <>
inline amiss::SmartStateGetter<void*>* SessionAccessPolicies::smartGetter<void*>() noexcept {
  return &smartGetterAddress;
}
template <>
inline amiss::SmartStateSetter<void*>* SessionAccessPolicies::smartSetter<void*>() noexcept {
  return &smartSetterAddress;
}
template <>
inline amiss::SmartStateGetter<CalSignal>* SessionAccessPolicies::smartGetter<CalSignal>() noexcept {
  return &smartGetterCalSignal;
}
template <>
inline amiss::SmartStateSetter<CalSignal>* SessionAccessPolicies::smartSetter<CalSignal>() noexcept {
  return &smartSetterCalSignal;
}
template <>
inline amiss::SmartStateGetter<SampleMode>* SessionAccessPolicies::smartGetter<SampleMode>() noexcept {
  return &smartGetterSampleMode;
}
template <>
inline amiss::SmartStateSetter<SampleMode>* SessionAccessPolicies::smartSetter<SampleMode>() noexcept {
  return &smartSetterSampleMode;
}
// For the named types the pattern stays the same: a getter specialization and a setter
// specialization for each pair of members declared above.
template <>
inline amiss::SmartStateGetter<AcquisitionType>*
SessionAccessPolicies::smartGetter<AcquisitionType>() noexcept {
  return &smartGetterAcquisitionType;
}
template <>
inline amiss::SmartStateSetter<AcquisitionType>*
SessionAccessPolicies::smartSetter<AcquisitionType>() noexcept {
  return &smartSetterAcquisitionType;
}
template <>
inline amiss::SmartStateGetter<TvTriggerPolarity>*
SessionAccessPolicies::smartGetter<TvTriggerPolarity>() noexcept {
  return &smartGetterTvTriggerPolarity;
}
template <>
inline amiss::SmartStateSetter<TvTriggerPolarity>*
SessionAccessPolicies::smartSetter<TvTriggerPolarity>() noexcept {
  return &smartSetterTvTriggerPolarity;
}
template <>
inline amiss::SmartStateGetter<TvTriggerSignalFormat>*
SessionAccessPolicies::smartGetter<TvTriggerSignalFormat>() noexcept {
  return &smartGetterTvTriggerSignalFormat;
}
template <>
inline amiss::SmartStateSetter<TvTriggerSignalFormat>*
SessionAccessPolicies::smartSetter<TvTriggerSignalFormat>() noexcept {
  return &smartSetterTvTriggerSignalFormat;
}
template <>
inline amiss::SmartStateGetter<TvTriggerEvent>*
SessionAccessPolicies::smartGetter<TvTriggerEvent>() noexcept {
  return &smartGetterTvTriggerEvent;
}
template <>
inline amiss::SmartStateSetter<TvTriggerEvent>*
SessionAccessPolicies::smartSetter<TvTriggerEvent>() noexcept {
  return &smartSetterTvTriggerEvent;
}
template <>
inline amiss::SmartStateGetter<GlitchCondition>*
SessionAccessPolicies::smartGetter<GlitchCondition>() noexcept {
  return &smartGetterGlitchCondition;
}
template <>
inline amiss::SmartStateSetter<GlitchCondition>*
SessionAccessPolicies::smartSetter<GlitchCondition>() noexcept {
  return &smartSetterGlitchCondition;
}
template <>
inline amiss::SmartStateGetter<GlitchPolarity>*
SessionAccessPolicies::smartGetter<GlitchPolarity>() noexcept {
  return &smartGetterGlitchPolarity;
}
template <>
inline amiss::SmartStateSetter<GlitchPolarity>*
SessionAccessPolicies::smartSetter<GlitchPolarity>() noexcept {
  return &smartSetterGlitchPolarity;
}
template <>
inline amiss::SmartStateGetter<WidthCondition>*
SessionAccessPolicies::smartGetter<WidthCondition>() noexcept {
  return &smartGetterWidthCondition;
}
template <>
inline amiss::SmartStateSetter<WidthCondition>*
SessionAccessPolicies::smartSetter<WidthCondition>() noexcept {
  return &smartSetterWidthCondition;
}
template <>
inline amiss::SmartStateGetter<WidthPolarity>* SessionAccessPolicies::smartGetter<WidthPolarity>() noexcept {
  return &smartGetterWidthPolarity;
}
template <>
inline amiss::SmartStateSetter<WidthPolarity>* SessionAccessPolicies::smartSetter<WidthPolarity>() noexcept {
  return &smartSetterWidthPolarity;
}
template <>
inline amiss::SmartStateGetter<RuntPolarity>* SessionAccessPolicies::smartGetter<RuntPolarity>() noexcept {
  return &smartGetterRuntPolarity;
}
template <>
inline amiss::SmartStateSetter<RuntPolarity>* SessionAccessPolicies::smartSetter<RuntPolarity>() noexcept {
  return &smartSetterRuntPolarity;
}
template <>
inline amiss::SmartStateGetter<RuntTimeCondition>*
SessionAccessPolicies::smartGetter<RuntTimeCondition>() noexcept {
  return &smartGetterRuntTimeCondition;
}
template <>
inline amiss::SmartStateSetter<RuntTimeCondition>*
SessionAccessPolicies::smartSetter<RuntTimeCondition>() noexcept {
  return &smartSetterRuntTimeCondition;
}
template <>
inline amiss::SmartStateGetter<TriggerModifier>*
SessionAccessPolicies::smartGetter<TriggerModifier>() noexcept {
  return &smartGetterTriggerModifier;
}
template <>
inline amiss::SmartStateSetter<TriggerModifier>*
SessionAccessPolicies::smartSetter<TriggerModifier>() noexcept {
  return &smartSetterTriggerModifier;
}
template <>
inline amiss::SmartStateGetter<TriggerWindowMode>*
SessionAccessPolicies::smartGetter<TriggerWindowMode>() noexcept {
  return &smartGetterTriggerWindowMode;
}
template <>
inline amiss::SmartStateSetter<TriggerWindowMode>*
SessionAccessPolicies::smartSetter<TriggerWindowMode>() noexcept {
  return &smartSetterTriggerWindowMode;
}
template <>
inline amiss::SmartStateGetter<TriggerCoupling>*
SessionAccessPolicies::smartGetter<TriggerCoupling>() noexcept {
  return &smartGetterTriggerCoupling;
}
template <>
inline amiss::SmartStateSetter<TriggerCoupling>*
SessionAccessPolicies::smartSetter<TriggerCoupling>() noexcept {
  return &smartSetterTriggerCoupling;
}
template <>
inline amiss::SmartStateGetter<TriggerSlope>* SessionAccessPolicies::smartGetter<TriggerSlope>() noexcept {
  return &smartGetterTriggerSlope;
}
template <>
inline amiss::SmartStateSetter<TriggerSlope>* SessionAccessPolicies::smartSetter<TriggerSlope>() noexcept {
  return &smartSetterTriggerSlope;
}
// TriggerType resolves to the Scope-prefixed members, not to smartGetterTriggerType, so renaming a
// member must keep this pairing.
template <>
inline amiss::SmartStateGetter<TriggerType>* SessionAccessPolicies::smartGetter<TriggerType>() noexcept {
  return &smartGetterScopeTriggerType;
}
template <>
inline amiss::SmartStateSetter<TriggerType>* SessionAccessPolicies::smartSetter<TriggerType>() noexcept {
  return &smartSetterScopeTriggerType;
}
template <>
inline amiss::SmartStateGetter<ChannelTerminalConfiguration>*
SessionAccessPolicies::smartGetter<ChannelTerminalConfiguration>() noexcept {
  return &smartGetterChannelTerminalConfiguration;
}
template <>
inline amiss::SmartStateSetter<ChannelTerminalConfiguration>*
SessionAccessPolicies::smartSetter<ChannelTerminalConfiguration>() noexcept {
  return &smartSetterChannelTerminalConfiguration;
}
template <>
inline amiss::SmartStateGetter<VerticalCoupling>*
SessionAccessPolicies::smartGetter<VerticalCoupling>() noexcept {
  return &smartGetterVerticalCoupling;
}
template <>
inline amiss::SmartStateSetter<VerticalCoupling>*
SessionAccessPolicies::smartSetter<VerticalCoupling>() noexcept {
  return &smartSetterVerticalCoupling;
}
template <>
inline amiss::SmartStateGetter<RisMethod>* SessionAccessPolicies::smartGetter<RisMethod>() noexcept {
  return &smartGetterRisMethod;
}
template <>
inline amiss::SmartStateSetter<RisMethod>* SessionAccessPolicies::smartSetter<RisMethod>() noexcept {
  return &smartSetterRisMethod;
}
template <>
inline amiss::SmartStateGetter<SkeilonMode>* SessionAccessPolicies::smartGetter<SkeilonMode>() noexcept {
  return &smartGetterSkeilonMode;
}
template <>
inline amiss::SmartStateSetter<SkeilonMode>* SessionAccessPolicies::smartSetter<SkeilonMode>() noexcept {
  return &smartSetterSkeilonMode;
}
// zuajel_TriggerType takes the plainly named TriggerType members. Swapping the two would not
// compile, because a SmartStateGetter of one type does not convert to that of the other.
template <>
inline amiss::SmartStateGetter<zuajel_TriggerType>*
SessionAccessPolicies::smartGetter<zuajel_TriggerType>() noexcept {
  return &smartGetterTriggerType;
}
template <>
inline amiss::SmartStateSetter<zuajel_TriggerType>*
SessionAccessPolicies::smartSetter<zuajel_TriggerType>() noexcept {
  return &smartSetterTriggerType;
}
template <>
inline amiss::SmartStateGetter<zuajel_Edge>* SessionAccessPolicies::smartGetter<zuajel_Edge>() noexcept {
  return &smartGetterEdge;
}
template <>
inline amiss::SmartStateSetter<zuajel_Edge>* SessionAccessPolicies::smartSetter<zuajel_Edge>() noexcept {
  return &smartSetterEdge;
}
// The notSettable specializations follow the member order of the not-settable block, ten in all.
template <>
inline atat::NotSettable<bool>* SessionAccessPolicies::notSettable<bool>() noexcept {
  return &notSettableBool;
}
template <>
inline atat::NotSettable<double>* SessionAccessPolicies::notSettable<double>() noexcept {
  return &notSettableDouble;
}
template <>
inline atat::NotSettable<int>* SessionAccessPolicies::notSettable<int>() noexcept {
  return &notSettableInt32;
}
template <>
inline atat::NotSettable<unsigned int>* SessionAccessPolicies::notSettable<unsigned int>() noexcept {
  return &notSettableUInt32;
}
template <>
inline atat::NotSettable<long>* SessionAccessPolicies::notSettable<long>() noexcept {
  return &notSettableInt64;
}
template <>
inline atat::NotSettable<unsigned long>* SessionAccessPolicies::notSettable<unsigned long>() noexcept {
  return &notSettableUInt64;
}
template <>
inline atat::NotSettable<std::string>* SessionAccessPolicies::notSettable<std::string>() noexcept {
  return &notSettableString;
}
template <>
inline atat::NotSettable<void*>* SessionAccessPolicies::notSettable<void*>() noexcept {
  return &notSettableAddress;
}
template <>
inline atat::NotSettable<SampleMode>* SessionAccessPolicies::notSettable<SampleMode>() noexcept {
  return &notSettableSampleMode;
}
// zuajel_TriggerType is the only named type besides SampleMode that is served here.
template <>
inline atat::NotSettable<zuajel_TriggerType>*
SessionAccessPolicies::notSettable<zuajel_TriggerType>() noexcept {
  return &notSettableTriggerType;
}
// fetchGetter<int> and fetchGetter<long> are the only definitions, so an unsigned or other fetch
// type does not link.
template <>
inline FetchGetter<int>* SessionAccessPolicies::fetchGetter<int>() noexcept {
  return &fetchGetterInt32;
}
template <>
inline FetchGetter<long>* SessionAccessPolicies::fetchGetter<long>() noexcept {
  return &fetchGetterInt64;
}

}  // namespace zusdo

#endif
