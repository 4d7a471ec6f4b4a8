// The synchronisation subsystem's blocks of one board, found once when the board is brought
// up, and the sample-clock adjustment. Each block the loaded image lacks stays absent; the
// checked getters then refuse with -52006. Nothing here touches a register until asked.
#ifndef ZUHSAIGROUPASYNC_SYNCRESOURCES_H
#define ZUHSAIGROUPASYNC_SYNCRESOURCES_H

#include <memory>

#include "zuZephralHLConfig/CalDataInterface.h"
#include "zuZephralHLConfig/GroupADevCaps.h"
#include "zuZephralHLConfig/GroupAHLCommitInterface.h"
#include "zuifw/Context.h"
#include "zuifw/InstructionTarget.h"
#include "zusyncidl/SyncPrimitiveInterfaces.h"

namespace zuHsaiGroupASync {

class SyncResources {
 public:
  // Looks for subsystem 700 below root and its blocks 703, 702, 701, 704/0 and 704/1. A missing
  // subsystem or block is no error; a block that fails its id or version check fails the whole
  // construction and leaves nothing behind. Nothing passed in is owned; all must outlive this.
  SyncResources(zuZephralHLConfig::GroupAHLCommitInterface* commit, hsaiCommon::iHsaiSyncCalData* calData,
                const hsaiGroupA::GroupADevCaps* caps, zuifw::InstructionTarget* bus, zuifw::ContextInterface* root);
  virtual ~SyncResources();
  SyncResources(const SyncResources&) = delete;
  SyncResources& operator=(const SyncResources&) = delete;

  // -52006 when the block is absent.
  virtual zusyncidl::MeasurementPrimitiveInterface& getMeasurementPrimitive();
  virtual zusyncidl::SyncPulseGeneratorInterface& getSyncPulseGenerator();
  virtual zusyncidl::TandoGeneratorInterface& getTandoGenerator();
  virtual zusyncidl::TriggerSyncInterface& getTriggerSync1();
  virtual zusyncidl::TriggerSyncInterface& getTriggerSync2();
  // Null when the image has no synchronisation subsystem.
  virtual zusyncidl::AdjustmentPrimitiveInterface* getAdjustmentPrimitive();

  // Whether the getter of the same block answers; a subclass that answers the getters itself
  // answers these too.
  virtual bool hasMeasurementPrimitive() const noexcept { return measurement_ != nullptr; }
  virtual bool hasSyncPulseGenerator() const noexcept { return syncPulse_ != nullptr; }
  virtual bool hasTandoGenerator() const noexcept { return tando_ != nullptr; }
  virtual bool hasTriggerSync1() const noexcept { return triggerSync1_ != nullptr; }
  virtual bool hasTriggerSync2() const noexcept { return triggerSync2_ != nullptr; }

 protected:
  // No blocks at all: for a subclass that answers the getters itself.
  SyncResources() = default;

 private:
  std::unique_ptr<zusyncidl::MeasurementPrimitiveInterface> measurement_;
  std::unique_ptr<zusyncidl::SyncPulseGeneratorInterface> syncPulse_;
  std::unique_ptr<zusyncidl::TandoGeneratorInterface> tando_;
  std::unique_ptr<zusyncidl::TriggerSyncInterface> triggerSync1_;
  std::unique_ptr<zusyncidl::TriggerSyncInterface> triggerSync2_;
  std::unique_ptr<zusyncidl::AdjustmentPrimitiveInterface> adjustment_;
};

}  // namespace zuHsaiGroupASync

#endif
