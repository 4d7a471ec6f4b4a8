/*
 * Finds the synchronisation subsystem's blocks under a board's root context and owns one object
 * per block found, plus the sample-clock adjustment. Each block is looked up once, during
 * construction; a block that is not found leaves its member null. The checked getters turn a null
 * member into a resource-not-found exception instead of handing out a null reference.
 * getAdjustmentPrimitive instead returns the raw pointer.
 */
#include "zuHsaiGroupASync/SyncResources.h"

#include "klyvetronTDC/KlyvetronTDC.h"
#include "support/zuapal/tStatus.h"
#include "support/zuerr/Exception.h"
#include "zuHsaiGroupASync/GroupAAdjustmentPrimitive.h"
#include "zusyncidl/BasicSyncBlocks.h"

namespace zuHsaiGroupASync {

namespace {

constexpr std::uint16_t kSyncSubsystem = 700;

// The child block, or null when the image lacks it (the look-up's error is dropped).
zuifw::ContextInterface* findOptional(zuifw::ContextInterface& parent, std::uint16_t uid, std::uint8_t instance) {
  // A fresh status for each look-up, so one missing block does not make the later look-ups skip.
  nZUAPALS100::tStatus status;
  zuifw::ContextInterface* child = parent.findSubsystem(uid, instance, status);
  return status.isError() ? nullptr : child;
}

template <typename T>
T& require(const std::unique_ptr<T>& member) {
  // An absent block throws here rather than dereferencing null.
  if (!member) {
    zuerr::Exception error;
    error.status.setCodeWithConstant(zuapalerr_resourceNotFound,
                                     ZUERR_CONSTANT_SITE_IN("zu4410api", nZUAPALS100_tStatus_kResourceNotFound));
    throw error;
  }
  return *member;
}

}  // namespace

SyncResources::SyncResources(zuZephralHLConfig::GroupAHLCommitInterface* commit,
                             hsaiCommon::iHsaiSyncCalData* calData, const hsaiGroupA::GroupADevCaps* caps,
                             zuifw::InstructionTarget* bus, zuifw::ContextInterface* root) {
  zuifw::ContextInterface* subsystem = findOptional(*root, kSyncSubsystem, 0);
  // Returning here also leaves adjustment_ null, so getAdjustmentPrimitive then returns null.
  if (subsystem == nullptr) return;
  if (zuifw::ContextInterface* block = findOptional(*subsystem, 703, 0)) {
    // The measurement block gets the reciprocal of the TDC clock period: a period of 2e-9 gives
    // 5e8.
    measurement_ = std::make_unique<zuklyvetrontdc::KlyvetronTDC>(calData, block, bus, 1.0 / caps->getTdcClockPeriod());
  }
  if (zuifw::ContextInterface* block = findOptional(*subsystem, 702, 0)) {
    syncPulse_ = std::make_unique<zusyncidl::BasicSyncPulseGenerator>(block, bus);
  }
  if (zuifw::ContextInterface* block = findOptional(*subsystem, 701, 0)) {
    tando_ = std::make_unique<zusyncidl::BasicTandoGenerator>(block, bus);
  }
  if (zuifw::ContextInterface* block = findOptional(*subsystem, 704, 0)) {
    triggerSync1_ = std::make_unique<zusyncidl::BasicTriggerSync>(block, bus);
  }
  // Same block id as the trigger sync above; only the instance differs.
  if (zuifw::ContextInterface* block = findOptional(*subsystem, 704, 1)) {
    triggerSync2_ = std::make_unique<zusyncidl::BasicTriggerSync>(block, bus);
  }
  // Created whenever the subsystem exists, whichever blocks were found.
  adjustment_ = std::make_unique<GroupAAdjustmentPrimitive>(commit, calData, caps);
}

// The members go last created first.
SyncResources::~SyncResources() = default;

zusyncidl::MeasurementPrimitiveInterface& SyncResources::getMeasurementPrimitive() { return require(measurement_); }

zusyncidl::SyncPulseGeneratorInterface& SyncResources::getSyncPulseGenerator() { return require(syncPulse_); }

zusyncidl::TandoGeneratorInterface& SyncResources::getTandoGenerator() { return require(tando_); }

zusyncidl::TriggerSyncInterface& SyncResources::getTriggerSync1() { return require(triggerSync1_); }

zusyncidl::TriggerSyncInterface& SyncResources::getTriggerSync2() { return require(triggerSync2_); }

// Unchecked: can return null, as the header states.
zusyncidl::AdjustmentPrimitiveInterface* SyncResources::getAdjustmentPrimitive() { return adjustment_.get(); }

}  // namespace zuHsaiGroupASync
