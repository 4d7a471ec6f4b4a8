// The fine (phase DAC) and coarse (dynamic delay) shifts of the board's sample clock, through
// the high-level commit. Holds no state: the accumulated fine shift is the phase value the
// commit keeps on the board.
#ifndef ZUHSAIGROUPASYNC_GROUPAADJUSTMENTPRIMITIVE_H
#define ZUHSAIGROUPASYNC_GROUPAADJUSTMENTPRIMITIVE_H

#include "zuZephralHLConfig/CalDataInterface.h"
#include "zuZephralHLConfig/GroupADevCaps.h"
#include "zuZephralHLConfig/GroupAHLCommitInterface.h"
#include "zusyncidl/SyncPrimitiveInterfaces.h"

namespace zuHsaiGroupASync {

class GroupAAdjustmentPrimitive : public zusyncidl::AdjustmentPrimitiveInterface {
 public:
  // Nothing is owned; all three must outlive this.
  GroupAAdjustmentPrimitive(zuZephralHLConfig::GroupAHLCommitInterface* commit, hsaiCommon::iHsaiSyncCalData* calData,
                            const hsaiGroupA::GroupADevCaps* caps) noexcept
      : commit_(commit), calData_(calData), caps_(caps) {}

  // 0xBFFA835B before the phase DAC is touched unless the clock is valid, onboard and has a
  // reference. Waits for settling and checks the converter link only when the held phase
  // value changes.
  void adjustFine(bool absolute, double time, double* applied, double* appliedAgain, bool* flag) override;
  // Amount 0 does nothing. The dynamic delay only steps forward and counts in 16 bits: a shift
  // whose step count (divider x amount) is negative or above 65535 is refused with -52005
  // before anything is written. Clock not valid: 0xBFFA9178.
  void adjustCoarse(std::int32_t amount, bool absolute, std::int32_t* applied, std::int32_t* appliedAgain,
                    bool* flag) override;

 private:
  zuZephralHLConfig::GroupAHLCommitInterface* commit_;
  hsaiCommon::iHsaiSyncCalData* calData_;
  const hsaiGroupA::GroupADevCaps* caps_;
};

}  // namespace zuHsaiGroupASync

#endif
