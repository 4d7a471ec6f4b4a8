/*
 * Drives the sync-pulse, Tando and trigger-sync blocks through their register maps. Each class
 * binds its context with bindBlock at construction. Every operation then goes through the helpers
 * below, which make one map access on a fresh status and pass it to throwIfError. setPolarities is
 * the one method that sets cached fields and then flushes the register once. adjustCoarse is the
 * only method that waits: it starts an adjustment and polls the done field until it is set or the
 * deadline passes.
 */
#include "zusyncidl/BasicSyncBlocks.h"

#include <sched.h>

#include "support/zuapal/tTimeout.h"
#include "zusyncidl/SyncBlock.h"

namespace zusyncidl {

namespace {

using PulseMap = basicsyncpulsegenregmap::tBasicSyncPulseGenRegMap;
using TandoMap = basictandogenregmap::tBasicTandoGenRegMap;
using TriggerMap = basictriggersyncregmap::tBasicTriggerSyncRegMap;

constexpr std::uint32_t kMilliseconds = 3;
// Kept as int32 so the code's bit pattern reaches raiseSync unchanged.
constexpr std::int32_t kErrorCoarseTandoAdjustmentTimedOut = static_cast<std::int32_t>(0xBFFA81C2u);

// Each helper uses its own status, so the first failed access throws at once and later fields are
// not touched.
template <typename Map>
void writeField(Map& map, std::uint32_t field, std::uint64_t value, bool force) {
  nZUAPALS100::tStatus status;
  map.writeField(field, value, force, status);
  throwIfError(status);
}

template <typename Map>
void setField(Map& map, std::uint32_t field, std::uint64_t value) {
  nZUAPALS100::tStatus status;
  map.setCachedField(field, value, status);
  throwIfError(status);
}

template <typename Map>
void flush(Map& map, std::uint32_t id, bool force) {
  nZUAPALS100::tStatus status;
  map.flushRegister(id, force, status);
  throwIfError(status);
}

}  // namespace

BasicSyncPulseGenerator::BasicSyncPulseGenerator(zuifw::ContextInterface* context, zuifw::InstructionTarget* bus)
    : access_(bus, context, true), map_(&access_) {
  bindBlock(*context, 702, "Basic Sync Pulse Generator context and UID mismatch",
            ZUERR_CONSTANT_SITE_IN("zu4410api", zuapalerr_softwareFaultAPALInternalUseOnly));
}

void BasicSyncPulseGenerator::sendSyncPulse() { writeField(map_, PulseMap::kPulse, 1, false); }

BasicTandoGenerator::BasicTandoGenerator(zuifw::ContextInterface* context, zuifw::InstructionTarget* bus)
    : access_(bus, context, true), map_(&access_) {
  bindBlock(*context, 701, "Basic Tando Generator context and UID mismatch",
            ZUERR_CONSTANT_SITE_IN("zu4410api", zuapalerr_softwareFaultAPALInternalUseOnly));
}

void BasicTandoGenerator::setPeriods(std::uint32_t firstCount, std::uint32_t secondCount) {
  // The first count fills the upper 32 bits and the second the lower: (10, 20) gives
  // 0x0000000A00000014, sent in one access.
  writeField(map_, TandoMap::kPeriodsRegister, (std::uint64_t{firstCount} << 32) | secondCount, false);
}

void BasicTandoGenerator::setEnabled(bool enabled) { writeField(map_, TandoMap::kEnable, enabled ? 1 : 0, true); }

void BasicTandoGenerator::strobeReset() { writeField(map_, TandoMap::kReset, 1, false); }

void BasicTandoGenerator::adjustCoarse(std::int32_t amount, std::int32_t timeoutMs) {
  // Amount 0 returns before the time-out is checked, so (0, -5) raises nothing.
  if (amount == 0) return;
  if (timeoutMs < -1) {
    raiseSync(zuapalerr_invalidParameter, ZUERR_CONSTANT_SITE_IN("zu4410api", zuapalerr_invalidParameter),
              "Timeout value cannot be less than -1");
  }
  // The amount goes out as its 32-bit two's-complement pattern, so -1 becomes 0xFFFFFFFF. The
  // start strobe is written only after the amount is in place.
  writeField(map_, TandoMap::kCoarseAdjustment, static_cast<std::uint32_t>(amount), true);
  writeField(map_, TandoMap::kStartAdjustment, 1, false);
  // For -1 the deadline is built with 0, but it is never consulted, so the loop polls until done.
  zuapal::tTimeout deadline(timeoutMs < 0 ? 0 : static_cast<std::uint64_t>(timeoutMs), kMilliseconds);
  std::uint64_t done = 0;
  for (;;) {
    // Expiry is sampled before the read, so a final read still decides after the deadline; a
    // time-out of 0 still reads done once.
    const bool expired = timeoutMs != -1 && deadline.hasExpired();
    nZUAPALS100::tStatus status;
    map_.readField(TandoMap::kAdjustmentDone, &done, status);
    throwIfError(status);
    if (done != 0 || expired) break;
    sched_yield();
  }
  // done holds the last value read, so an adjustment that finished on the final poll is not
  // reported as timed out.
  if (done == 0) {
    raiseSync(kErrorCoarseTandoAdjustmentTimedOut,
              ZUERR_CONSTANT_SITE_IN("zu4410api", zusyncidl_errors::kErrorCoarseTandoAdjustmentTimedOut),
              "Coarse Tando adjustment timed out");
  }
}

BasicTriggerSync::BasicTriggerSync(zuifw::ContextInterface* context, zuifw::InstructionTarget* bus)
    : access_(bus, context, true), map_(&access_) {
  bindBlock(*context, 704, "Basic Trigger Sync context and UID mismatch",
            ZUERR_CONSTANT_SITE_IN("zu4410api", zuapalerr_softwareFaultAPALInternalUseOnly));
}

void BasicTriggerSync::setEnabled(bool enabled) { writeField(map_, TriggerMap::kEnable, enabled ? 1 : 0, true); }

void BasicTriggerSync::setPolarities(std::int32_t first, std::int32_t second) {
  // Polarity 0 sets the bit, 1 clears it.
  const auto bitOf = [](std::int32_t polarity) -> std::uint64_t {
    if (polarity != 0 && polarity != 1) {
      raiseSync(zuapalerr_invalidParameter, ZUERR_CONSTANT_SITE_IN("zu4410api", zuapalerr_invalidParameter),
                "Invalid trigger synchronization polarity");
    }
    return polarity == 0 ? 1 : 0;
  };
  // The first bit is set in the cache before the second polarity is checked; an invalid second
  // value throws before flush, so no register write happens.
  setField(map_, TriggerMap::kPolarity1, bitOf(first));
  setField(map_, TriggerMap::kPolarity2, bitOf(second));
  // Both polarity bits reach the hardware in this single write of the control register.
  flush(map_, TriggerMap::kControlRegister, true);
}

}  // namespace zusyncidl
