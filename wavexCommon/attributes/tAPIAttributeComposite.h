// An attribute whose value is derived from other attributes: it is restored through them, so
// export and import leave it alone, and a reset of all attributes always resets it.
#ifndef WAVEXCOMMON_ATTRIBUTES_TAPIATTRIBUTECOMPOSITE_H
#define WAVEXCOMMON_ATTRIBUTES_TAPIATTRIBUTECOMPOSITE_H

#include "wavexCommon/attributes/iAPIAttributeGeneric.h"

namespace wavexcommon {

template <class Base>
class tAPIAttributeComposite : public Base {
 public:
  using ViStatus = zuivi::ViStatus;
  using ViInt32 = zuivi::ViInt32;
  using ViBoolean = zuivi::ViBoolean;

  using Base::Base;

  // The engine reset only, whether or not the user set it and whatever its flags.
  ViStatus resetIfSetByUser(ViBoolean) noexcept override { return this->engineReset(nullptr); }
  ViStatus exportValues(ViInt32) noexcept override { return 0; }
  ViStatus importValues(ViInt32, ViBoolean) noexcept override { return 0; }
};

}  // namespace wavexcommon

#endif
