// The sync-pulse generator, the Tando generator and the trigger synchronisers on the simulated
// board.
#include <gtest/gtest.h>

#include "tests/zuGroupAUtilities/RaisedError.h"
#include "tests/zusyncidl/SyncSubsystem.h"
#include "zusyncidl/BasicSyncBlocks.h"

namespace {

using zutest::raisedBy;
using zutest::Writes;

// Runs the call and, when it throws a zuerr::Exception, returns the string member
// "zusyncidl_debug" of the status's JSON text; the length reported by jsonz_getString sizes the
// result. Any other exception type propagates to the test, and a call that returns normally yields
// "<nothing thrown>".
std::string debugText(const std::function<void()>& call) {
  try {
    call();
  } catch (const zuerr::Exception& e) {
    std::size_t length = 0;
    const char* text = jsonz_getString(jsonz_findMember(e.status.jsonText(), "zusyncidl_debug"), "", &length);
    return std::string(text, length);
  }
  return "<nothing thrown>";
}

// Every call writes offset 0 of instance 0's register file: enabling alone gives 0x1, polarities
// (1, 0) give 0x5 and (0, 1) give 0x3, so the enable bit stays in the word. A repeated identical
// call is written again, not skipped.
TEST(BasicTriggerSync, PolaritiesAreWrittenEveryTime) {
  zutest::SyncFpga fpga;
  zusyncidl::BasicTriggerSync sync(fpga.block(704, 0), fpga.sim.bus.get());
  zufpgasim::RegisterFile& file = fpga.file(704, 0);
  EXPECT_TRUE(file.writes.empty());
  sync.setEnabled(true);
  sync.setPolarities(1, 0);
  sync.setPolarities(1, 0);
  EXPECT_EQ((Writes{{0, 0x1}, {0, 0x5}, {0, 0x5}}), file.writes);
  sync.setPolarities(0, 1);
  EXPECT_EQ(0x3u, file.value(0));
  sync.setEnabled(true);
  // The second setEnabled(true) is the fifth write, although the enable state did not change.
  EXPECT_EQ(5u, file.writes.size());
}

// Polarities outside 0 and 1 raise an invalid-parameter error before any register access. Instance
// 1 of block 704 has a register file of its own, so nothing written to instance 0 shows here.
TEST(BasicTriggerSync, AnInvalidPolarityWritesNothing) {
  zutest::SyncFpga fpga;
  zusyncidl::BasicTriggerSync sync(fpga.block(704, 1), fpga.sim.bus.get());
  const auto e = raisedBy([&] { sync.setPolarities(2, 0); });
  EXPECT_EQ(-52005, e.code);
  EXPECT_EQ("zuapalerr_invalidParameter", e.constant);
  EXPECT_EQ("Invalid trigger synchronization polarity", debugText([&] { sync.setPolarities(0, -1); }));
  EXPECT_TRUE(fpga.file(704, 1).writes.empty());
  // The first polarity went into the cache; the next write carries it.
  sync.setPolarities(0, 0);
  // This instance was never enabled, so bit 0 is clear; the other bits come from the cache filled
  // by the refused calls, not only from this call's arguments.
  EXPECT_EQ((Writes{{0, 0x6}}), fpga.file(704, 1).writes);
}

// The pulse is a strobe: each call writes 1 to offset 0, with no check against the previous value.
TEST(BasicSyncPulseGenerator, EveryPulseIsSent) {
  zutest::SyncFpga fpga;
  zusyncidl::BasicSyncPulseGenerator pulse(fpga.block(702), fpga.sim.bus.get());
  pulse.sendSyncPulse();
  pulse.sendSyncPulse();
  EXPECT_EQ((Writes{{0, 1}, {0, 1}}), fpga.file(702).writes);
}

// The first period goes into the upper 32 bits of offset 2 and the second into the lower, so (3,
// 4) becomes 0x0000000300000004. The repeated setPeriods adds no write, while both
// setEnabled(true) calls do, and strobeReset writes 1 to offset 1.
TEST(BasicTandoGenerator, PeriodsGoOutWhenChangedOrDirty) {
  zutest::SyncFpga fpga;
  zusyncidl::BasicTandoGenerator tando(fpga.block(701), fpga.sim.bus.get());
  zufpgasim::RegisterFile& file = fpga.file(701);
  tando.setEnabled(false);
  tando.strobeReset();
  tando.setPeriods(3, 4);
  tando.setPeriods(3, 4);
  tando.setEnabled(true);
  tando.setEnabled(true);
  EXPECT_EQ((Writes{{0, 0}, {1, 1}, {2, (std::uint64_t{3} << 32) | 4}, {0, 1}, {0, 1}}), file.writes);
}

TEST(BasicTandoGenerator, CoarseAdjustment) {
  zutest::SyncFpga fpga;
  zusyncidl::BasicTandoGenerator tando(fpga.block(701), fpga.sim.bus.get());
  zufpgasim::RegisterFile& file = fpga.file(701);

  // With kNever the model never reports the adjustment done, so any finite time-out ends in the
  // time-out error.
  fpga.model().tandoDoneAfterReads = zufpgasim::SyncBlocksModel::kNever;
  // A zero amount returns before anything else, even before the time-out is checked: -5 is not
  // refused here.
  tando.adjustCoarse(0, -5);
  EXPECT_TRUE(fpga.sim.fpga().transactions.empty());
  // -1 is the lowest time-out accepted; -2 is refused before the bus is touched.
  EXPECT_EQ(-52005, raisedBy([&] { tando.adjustCoarse(3, -2); }).code);
  EXPECT_EQ("Timeout value cannot be less than -1", debugText([&] { tando.adjustCoarse(3, -2); }));
  EXPECT_TRUE(fpga.sim.fpga().transactions.empty());

  const auto timedOut = raisedBy([&] { tando.adjustCoarse(3, 0); });
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA81C2u), timedOut.code);
  EXPECT_EQ("zusyncidl_errors::kErrorCoarseTandoAdjustmentTimedOut", timedOut.constant);
  // The amount goes to offset 3 and a strobe of 1 to offset 4, then the done flag is polled at
  // least once before time-out 0 gives up.
  EXPECT_EQ((Writes{{3, 3}, {4, 1}}), file.writes);
  EXPECT_GE(file.readCount, 1u);

  // Done at the third read; the amount goes out again even though it is unchanged.
  fpga.model().tandoDoneAfterReads = 2;
  file.writes.clear();
  file.readCount = 0;
  tando.adjustCoarse(3, -1);
  // Done after two reads means the third read sees it, so exactly three reads are counted.
  EXPECT_EQ(3u, file.readCount);
  tando.adjustCoarse(-2, 1000);
  // The amount -2 is written as its 32-bit two's complement, 0xFFFFFFFE.
  EXPECT_EQ((Writes{{3, 3}, {4, 1}, {3, 0xFFFFFFFE}, {4, 1}}), file.writes);
}

// Each block checks that the context it is given has its own UID in its constructor, so a context
// of another block raises the error before any register access and leaves the transaction log
// empty.
TEST(SyncBlocks, AContextOfAnotherBlockIsRefusedBeforeAnyAccess) {
  zutest::SyncFpga fpga;
  const auto e = raisedBy([&] { zusyncidl::BasicTandoGenerator(fpga.block(702), fpga.sim.bus.get()); });
  EXPECT_EQ(-52003, e.code);
  EXPECT_EQ("zuapalerr_softwareFaultAPALInternalUseOnly", e.constant);
  EXPECT_EQ("Basic Trigger Sync context and UID mismatch",
            debugText([&] { zusyncidl::BasicTriggerSync(fpga.block(701), fpga.sim.bus.get()); }));
  EXPECT_EQ("Basic Sync Pulse Generator context and UID mismatch",
            debugText([&] { zusyncidl::BasicSyncPulseGenerator(fpga.block(703), fpga.sim.bus.get()); }));
  EXPECT_TRUE(fpga.sim.fpga().transactions.empty());
}

// The injected bus error at block 702's base address is raised from sendSyncPulse. Once it is
// cleared, the next call writes again, because the failed strobe left no state that would suppress
// a resend.
TEST(SyncBlocks, ABusErrorIsThrownAndTheStrobeGoesOutAgain) {
  zutest::SyncFpga fpga;
  zusyncidl::BasicSyncPulseGenerator pulse(fpga.block(702), fpga.sim.bus.get());
  fpga.sim.fpga().errorAt[{fpga.file(702).target, fpga.file(702).base}] = -61234;
  EXPECT_NE(0, raisedBy([&] { pulse.sendSyncPulse(); }).code);
  fpga.sim.fpga().errorAt.clear();
  pulse.sendSyncPulse();
  EXPECT_EQ(1u, fpga.file(702).value(0));
}

}  // namespace
