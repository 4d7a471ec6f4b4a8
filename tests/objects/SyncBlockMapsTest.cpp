// The register maps of the synchronisation blocks over the simulated board (the registers of
// subsystem 700 stand in for each block).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KlyvetronTDCRegMap/KlyvetronTDCRegMap.h"
#include "basicsyncpulsegenregmap/BasicSyncPulseGenRegMap.h"
#include "basictandogenregmap/BasicTandoGenRegMap.h"
#include "basictriggersyncregmap/BasicTriggerSyncRegMap.h"
#include "zuifw/SimulatedBus.h"

namespace {

using nZUAPALS100::tStatus;
using Writes = std::vector<std::pair<std::uint32_t, std::uint64_t>>;
using Tdc = KlyvetronTDCRegMap::tKlyvetronTDCRegMap;
using Tando = basictandogenregmap::tBasicTandoGenRegMap;
using Pulse = basicsyncpulsegenregmap::tBasicSyncPulseGenRegMap;
using TriggerSync = basictriggersyncregmap::tBasicTriggerSyncRegMap;

// Same wiring as MapOverSimulatedBus, but always on subsystem 700's register file, whichever map
// is given.
template <typename Map>
struct Block {
  Block() : file(*sim.board->subsystem(700)), access(sim.bus.get(), &context, true), map(&access) {
    context.target = file.target;
    context.base = file.base;
  }
  zutest::SimulatedBus sim;
  zufpgasim::RegisterFile& file;
  zuifw::Context context;
  zuifw::RegisterAccess access;
  Map map;
};

// Enable (register 1) goes out once; repeating it on the now clean register writes nothing. The
// setup register 7 behaves the same way with 2000.
TEST(SyncBlockMaps, AnUnchangedValueGoesOutOnlyWhileTheRegisterIsDirty) {
  Block<Tdc> b;
  tStatus status;
  b.map.writeField(Tdc::kEnable, 0, false, status);
  EXPECT_EQ((Writes{{1, 0}}), b.file.writes);
  b.map.writeField(Tdc::kEnable, 0, false, status);
  EXPECT_EQ(1u, b.file.writes.size());
  b.map.writeField(Tdc::kSetup, 2000, false, status);
  b.map.writeField(Tdc::kSetup, 2000, false, status);
  EXPECT_EQ((Writes{{1, 0}, {7, 2000}}), b.file.writes);
  EXPECT_EQ(0, status.code);
}

// The strobe in register 0 is written on every call, even with the same value. Its cache still
// reads 0.
TEST(SyncBlockMaps, AStrobeGoesOutEveryTimeAndReadsZeroFromTheCache) {
  Block<Pulse> b;
  tStatus status;
  b.map.writeField(Pulse::kPulse, 1, false, status);
  b.map.writeField(Pulse::kPulse, 1, false, status);
  EXPECT_EQ((Writes{{0, 1}, {0, 1}}), b.file.writes);
  std::uint64_t value = 7;
  b.map.getCachedField(Pulse::kPulse, &value, status);
  EXPECT_EQ(0u, value);
  EXPECT_EQ(0, status.code);
  // status is still 0 here, so readField runs and is refused.
  b.map.readField(Pulse::kPulse, &value, status);
  EXPECT_EQ(-52005, status.code);
}

// Register 0 holds valid in bit 0, coarse count in bits 1-32 and fine code in bits 33-48. So
// 0xABCDEF12 << 1 reads back as coarse 0xABCDEF12. Each readField reaches the bus: two reads, then
// four.
TEST(SyncBlockMaps, ConverterResultFieldsAreReadFromTheBusEveryTime) {
  Block<Tdc> b;
  b.file.setValue(0, 1 | (std::uint64_t{0xABCDEF12} << 1) | (std::uint64_t{0x1234} << 33));
  tStatus status;
  std::uint64_t value = 0;
  b.map.readField(Tdc::kCoarseCount, &value, status);
  EXPECT_EQ(0xABCDEF12u, value);
  b.file.setValue(0, std::uint64_t{5} << 1);
  b.map.readField(Tdc::kCoarseCount, &value, status);
  EXPECT_EQ(5u, value);
  EXPECT_EQ(2u, b.file.readCount);
  b.map.readField(Tdc::kFineCode, &value, status);
  EXPECT_EQ(0u, value);
  b.map.readField(Tdc::kValid, &value, status);
  EXPECT_EQ(0u, value);
  EXPECT_EQ(4u, b.file.readCount);
  EXPECT_EQ(0, status.code);
}

// Builds a fresh block for each call and asks with capacity 4. It then compares kinds and masks up
// to the count the map reports.
template <typename Map>
void expectFieldInfo(std::uint32_t id, std::vector<std::uint32_t> kinds, std::vector<std::uint64_t> masks) {
  Block<Map> b;
  tStatus status;
  std::uint32_t count = 4;
  std::uint32_t gotKinds[4] = {};
  std::uint64_t gotMasks[4] = {};
  b.map.getFieldInfo(id, &count, gotKinds, gotMasks, status);
  EXPECT_EQ(0, status.code);
  ASSERT_EQ(kinds.size(), count);
  EXPECT_EQ(kinds, std::vector<std::uint32_t>(gotKinds, gotKinds + count));
  EXPECT_EQ(masks, std::vector<std::uint64_t>(gotMasks, gotMasks + count));
}

// All four ids describe the same three fields as the converter result register, with masks
// matching the layout traced above.
TEST(SyncBlockMaps, FieldInfoDescribesTheWholeRegister) {
  for (std::uint32_t id : {0x60000000u, 0x61000000u, 0xC0000000u, 0x40000000u}) {
    SCOPED_TRACE(id);
    expectFieldInfo<Tdc>(id, {0, 3, 2}, {0x1, 0x1FFFFFFFE, 0x1FFFE00000000});
  }
  expectFieldInfo<Tdc>(Tdc::kInputSelect, {1}, {0xFF});
  expectFieldInfo<Tdc>(Tdc::kSetup, {2}, {0xFFFF});
  expectFieldInfo<Tdc>(Tdc::kResetDone, {0}, {0x1});
  // Two 32-bit fields fill the whole 64-bit periods register.
  expectFieldInfo<Tando>(Tando::kFirstPeriod, {3, 3}, {0xFFFFFFFF, 0xFFFFFFFF00000000});
  expectFieldInfo<Tando>(Tando::kCoarseAdjustmentRegister, {3}, {0xFFFFFFFF});
  expectFieldInfo<Tando>(Tando::kAdjustmentDone, {0}, {0x1});
  expectFieldInfo<Pulse>(Pulse::kPulse, {0}, {0x1});
  expectFieldInfo<TriggerSync>(TriggerSync::kPolarity2, {0, 0, 0}, {0x1, 0x2, 0x4});
}

// The first period sits in the upper 32 bits, so 7 and 9 flush as (7 << 32) | 9.
TEST(SyncBlockMaps, FieldsOfTheTandoAndTriggerRegistersSitWhereTheirIdsSay) {
  Block<Tando> tando;
  tStatus status;
  tando.map.setCachedField(Tando::kFirstPeriod, 7, status);
  tando.map.setCachedField(Tando::kSecondPeriod, 9, status);
  tando.map.flushRegister(Tando::kPeriodsRegister, false, status);
  tando.map.writeField(Tando::kCoarseAdjustment, 0xFFFFFFFEu, false, status);
  EXPECT_EQ((Writes{{2, (std::uint64_t{7} << 32) | 9}, {3, 0xFFFFFFFE}}), tando.file.writes);
  EXPECT_EQ(0, status.code);

  Block<TriggerSync> trigger;
  trigger.map.setCachedField(TriggerSync::kEnable, 1, status);
  trigger.map.setCachedField(TriggerSync::kPolarity2, 1, status);
  trigger.map.flushAll(false, status);
  // Enable is bit 0 and polarity 2 is bit 2, so the register goes out as 0x5.
  EXPECT_EQ((Writes{{0, 0x5}}), trigger.file.writes);
  EXPECT_EQ(0, status.code);
}

// The error status blocks every call. Register 1 stays dirty from construction, and its cache is
// still 0.
TEST(SyncBlockMaps, AStatusHoldingAnErrorLeavesEverythingAlone) {
  Block<Tdc> b;
  tStatus failed;
  failed.code = -1;
  std::uint64_t value = 77;
  b.map.writeField(Tdc::kEnable, 1, true, failed);
  b.map.setCachedField(Tdc::kEnable, 1, failed);
  b.map.readField(Tdc::kCoarseCount, &value, failed);
  b.map.flushAll(true, failed);
  b.map.refreshAll(failed);
  EXPECT_EQ(77u, value);
  EXPECT_TRUE(b.file.writes.empty());
  EXPECT_EQ(0u, b.file.readCount);
  EXPECT_EQ(-1, failed.code);
  tStatus status;
  b.map.getCachedField(Tdc::kEnable, &value, status);
  EXPECT_EQ(0u, value);
  EXPECT_TRUE(b.map.entry(1).dirty);
}

// With nine registers in the window, registers 1-5, 7 and 8 are written and ResetDone at entry 9
// fails with -52006. Entry 9 stays dirty for a later flush.
TEST(SyncBlockMaps, FlushAllWritesEveryRegisterInsideTheWindow) {
  Block<Tdc> b;
  b.map.window.registerCount = 9;  // ResetDone lies outside
  b.map.initialize();
  tStatus status;
  b.map.flushAll(false, status);
  EXPECT_EQ((Writes{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {7, 0}, {8, 0}}), b.file.writes);
  EXPECT_EQ(-52006, status.code);
  EXPECT_TRUE(b.map.entry(9).dirty);
}

TEST(SyncBlockMaps, Versions) {
  Block<Tdc> tdc;
  EXPECT_STREQ("23.8.0f108", tdc.map.getVersion());
  EXPECT_STREQ("1.0.0d0", tdc.map.getOldestCompatibleVersion());
  Block<Tando> tando;
  EXPECT_STREQ("--oldestCompatibleVersion", tando.map.getVersion());
}

}  // namespace
