// The primitives of the sync-pulse generator (block 702), the Tando generator (701) and the
// trigger synchronisers (704, instances 0 and 1). Each binds to its block at construction
// (wrong block id: -52003) and touches no register until asked.
#ifndef ZUSYNCIDL_BASICSYNCBLOCKS_H
#define ZUSYNCIDL_BASICSYNCBLOCKS_H

#include "basicsyncpulsegenregmap/BasicSyncPulseGenRegMap.h"
#include "basictandogenregmap/BasicTandoGenRegMap.h"
#include "basictriggersyncregmap/BasicTriggerSyncRegMap.h"
#include "zuifw/InstructionTarget.h"
#include "zuifw/RegisterAccess.h"
#include "zusyncidl/SyncPrimitiveInterfaces.h"

namespace zusyncidl {

// In each class, access_ is declared before map_, so it is built first and destroyed last, and the
// map never holds the address of a dead access object. Copying is deleted because a copied map
// would still point at the source's access_.
class BasicSyncPulseGenerator : public SyncPulseGeneratorInterface {
 public:
  BasicSyncPulseGenerator(zuifw::ContextInterface* context, zuifw::InstructionTarget* bus);
  BasicSyncPulseGenerator(const BasicSyncPulseGenerator&) = delete;
  BasicSyncPulseGenerator& operator=(const BasicSyncPulseGenerator&) = delete;
  void sendSyncPulse() override;

 private:
  zuifw::RegisterAccess access_;
  basicsyncpulsegenregmap::tBasicSyncPulseGenRegMap map_;
};

class BasicTandoGenerator : public TandoGeneratorInterface {
 public:
  BasicTandoGenerator(zuifw::ContextInterface* context, zuifw::InstructionTarget* bus);
  BasicTandoGenerator(const BasicTandoGenerator&) = delete;
  BasicTandoGenerator& operator=(const BasicTandoGenerator&) = delete;
  // Both counts reach the block in one 64-bit register write.
  void setPeriods(std::uint32_t firstCount, std::uint32_t secondCount) override;
  void setEnabled(bool enabled) override;
  void adjustCoarse(std::int32_t amount, std::int32_t timeoutMs) override;
  void strobeReset() override;

 private:
  zuifw::RegisterAccess access_;
  basictandogenregmap::tBasicTandoGenRegMap map_;
};

class BasicTriggerSync : public TriggerSyncInterface {
 public:
  BasicTriggerSync(zuifw::ContextInterface* context, zuifw::InstructionTarget* bus);
  BasicTriggerSync(const BasicTriggerSync&) = delete;
  BasicTriggerSync& operator=(const BasicTriggerSync&) = delete;
  void setEnabled(bool enabled) override;
  void setPolarities(std::int32_t first, std::int32_t second) override;

 private:
  zuifw::RegisterAccess access_;
  basictriggersyncregmap::tBasicTriggerSyncRegMap map_;
};

}  // namespace zusyncidl

#endif
