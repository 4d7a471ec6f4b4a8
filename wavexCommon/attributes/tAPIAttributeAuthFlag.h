// An attribute whose value is saved even when the user never set it: what the session runs
// with was decided elsewhere (by the device or another attribute), and a restore must bring it
// back without making it the user's.
#ifndef WAVEXCOMMON_ATTRIBUTES_TAPIATTRIBUTEAUTHFLAG_H
#define WAVEXCOMMON_ATTRIBUTES_TAPIATTRIBUTEAUTHFLAG_H

#include "wavexCommon/attributes/iAPIAttributeGeneric.h"

namespace wavexcommon {

template <class Base>
class tAPIAttributeAuthFlag : public Base {
 public:
  using ViStatus = zuivi::ViStatus;
  using ViInt32 = zuivi::ViInt32;
  using ViBoolean = zuivi::ViBoolean;

  using Base::Base;

  // Set by the user: the common export. Otherwise the current values are captured and kept
  // for a restore with option 4; the attribute then does not count as exported.
  ViStatus exportValues(ViInt32 options) noexcept override {
    if (this->wasSetByUser(nullptr) != zuivi::kViFalse) {
      const ViStatus status = Base::exportValues(options);
      if (status >= 0) restoreOptions_ = 0;
      return status;
    }
    const ViStatus status = this->captureValues(options);
    if (status >= 0) restoreOptions_ = zuivi::kValDontMarkAsSetByUser;
    return status;
  }

  // Values captured without a user setting are written back with option 4 after the cached
  // value was invalidated, unless the user has set the attribute since and no reset is wanted.
  ViStatus importValues(ViInt32 options, ViBoolean resetWhenNothingCaptured) noexcept override {
    if (restoreOptions_ == 0) return Base::importValues(options, resetWhenNothingCaptured);
    ViBoolean setByUser = zuivi::kViFalse;
    ViStatus result = 0;
    if (!mergeStatus(result, this->wasSetByUserOnAnyInstance(&setByUser))) return result;
    if (setByUser != zuivi::kViFalse && resetWhenNothingCaptured == zuivi::kViFalse) return result;
    if (!mergeStatus(result, this->invalidateAllInstances())) return result;
    mergeStatus(result, this->applyCapturedValues(options | restoreOptions_));
    return result;
  }

  void discardCapturedValues() noexcept override {
    Base::discardCapturedValues();
    restoreOptions_ = 0;
  }

  ViInt32 restoreOptions() const noexcept { return restoreOptions_; }

 private:
  ViInt32 restoreOptions_ = 0;
};

}  // namespace wavexcommon

#endif
