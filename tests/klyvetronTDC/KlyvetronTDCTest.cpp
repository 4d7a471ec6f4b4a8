// The time-to-digital converter's measurement primitive on the simulated board.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "klyvetronTDC/KlyvetronTDC.h"
#include "tests/zuGroupAUtilities/RaisedError.h"
#include "tests/zusyncidl/FakeSyncCalData.h"
#include "tests/zusyncidl/SyncSubsystem.h"

namespace {

using zutest::raisedBy;
using zutest::Writes;

using zutest::FakeSyncCalData;

// Builds a converter on block 703 of a simulated FPGA at a clock rate of 2.5e8, with file
// recording the writes and reads of that block's registers. fpga and calData are declared before
// tdc, so both are constructed before tdc's initializer uses them.
struct Converter {
  Converter() : tdc(&calData, fpga.block(703), fpga.sim.bus.get(), 2.5e8), file(fpga.file(703)) {}
  void result(bool valid, std::uint32_t coarse, std::uint16_t fine) { fpga.model().setTdcResult(valid, coarse, fine); }
  zutest::SyncFpga fpga;
  FakeSyncCalData calData;
  zuklyvetrontdc::KlyvetronTDC tdc;
  zufpgasim::RegisterFile& file;
};

TEST(KlyvetronTDC, ResetDisablesStrobesWaitsAndSetsUp) {
  Converter c;
  // Construction alone makes no bus transaction.
  EXPECT_TRUE(c.fpga.sim.fpga().transactions.empty());
  c.fpga.model().tdcResetDoneAfterReads = 1;
  c.tdc.reset();
  // Each write is a pair of register and value. Setup ends by enabling register 1 again, and with
  // the done status seen on the second read, reset reads twice.
  EXPECT_EQ((Writes{{1, 0}, {8, 1}, {7, 2000}, {1, 1}}), c.file.writes);
  EXPECT_EQ(2u, c.file.readCount);
  c.file.writes.clear();
  c.tdc.reset();
  // A second reset leaves out the write of 2000 to register 7, so that step happens only on the
  // first reset.
  EXPECT_EQ((Writes{{1, 0}, {8, 1}, {1, 1}}), c.file.writes);
  c.file.writes.clear();
  c.tdc.clearEnable();
  c.tdc.clearEnable();
  // The second clearEnable adds no write.
  EXPECT_EQ((Writes{{1, 0}}), c.file.writes);
}

TEST(KlyvetronTDC, AResetThatNeverCompletesLeavesTheBlockDisabled) {
  Converter c;
  c.fpga.model().tdcResetDoneAfterReads = zufpgasim::SyncBlocksModel::kNever;
  const auto start = std::chrono::steady_clock::now();
  const auto e = raisedBy([&] { c.tdc.reset(); });
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA81C3u), e.code);
  EXPECT_EQ("zusyncidl_errors::kErrorSynchronizationError", e.constant);
  // The wait gives up only after at least a second.
  EXPECT_GE(waited, std::chrono::milliseconds(1000));
  // The writes stop after {8, 1}, and with no {1, 1} the block stays disabled.
  EXPECT_EQ((Writes{{1, 0}, {8, 1}}), c.file.writes);
}

TEST(KlyvetronTDC, FetchWaitsWhileBusy) {
  Converter c;
  c.result(true, 0x100, 7);
  std::int32_t count = 0;
  std::int16_t code = 0;
  c.tdc.fetchMeasurement(0, &count, &code);
  // A coarse count of 0x100 is reported as 0x10A, which is 10 more.
  EXPECT_EQ(0x10A, count);
  EXPECT_EQ(7, code);
  EXPECT_EQ(4u, c.file.readCount);  // busy, then three reads of the result

  c.fpga.model().tdcBusy = true;
  // With a timeout of 0, a busy block is refused at once.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA81C0u), raisedBy([&] { c.tdc.fetchMeasurement(0, &count, &code); }).code);

  int busyReads = 0;
  // Register 6 reports busy until its 50th read, and a timeout of -1 keeps polling until that
  // read.
  c.file.onRead[6] = [&busyReads] { return ++busyReads >= 50 ? 0u : 1u; };
  c.tdc.fetchMeasurement(-1, &count, &code);
  EXPECT_EQ(50, busyReads);

  // A timeout of -2 is refused.
  EXPECT_EQ(-52005, raisedBy([&] { c.tdc.fetchMeasurement(-2, &count, &code); }).code);
  c.result(false, 1, 1);
  const auto invalid = raisedBy([&] { c.tdc.fetchMeasurement(0, &count, &code); });
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA81C1u), invalid.code);
  EXPECT_EQ("zusyncidl_errors::kErrorSynchronizationMeasurementInvalid", invalid.constant);
}

TEST(KlyvetronTDC, TimeOffsetIsCoarseMinusFine) {
  Converter c;
  c.result(true, 0, 0);
  EXPECT_DOUBLE_EQ(1e-7, c.tdc.measureTimeOffset(0));
  c.result(true, 90, 0xFFFF);
  EXPECT_DOUBLE_EQ(1e-6 - 65535 * 4e-9 / 10.0, c.tdc.measureTimeOffset(0));
  // The fine code and the clock period, 1 / 2.5e8 = 4e-9 s, are handed to the calibration data.
  EXPECT_EQ(65535, c.calData.lastCode);
  EXPECT_DOUBLE_EQ(4e-9, c.calData.lastPeriod);
  c.tdc.setMeasurementClockRate(2e8);
  c.tdc.measureTimeOffset(0);
  // After the rate changes to 2e8, the period handed over is 1 / 2e8 = 5e-9 s.
  EXPECT_DOUBLE_EQ(5e-9, c.calData.lastPeriod);
}

TEST(KlyvetronTDC, ARateThatIsNotFiniteAndPositiveIsRefused) {
  Converter c;
  for (double rate : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(rate);
    const auto e = raisedBy([&] { c.tdc.setMeasurementClockRate(rate); });
    EXPECT_EQ(-52005, e.code);
    // A refused rate leaves the earlier rate of 2.5e8 in place.
    EXPECT_EQ(2.5e8, c.tdc.measurementClockRate());
  }
}

TEST(KlyvetronTDC, AContextOfAnotherBlockIsRefusedBeforeAnyAccess) {
  zutest::SyncFpga fpga;
  FakeSyncCalData calData;
  // A context for block 701 is refused by the constructor.
  const auto e = raisedBy([&] { zuklyvetrontdc::KlyvetronTDC(&calData, fpga.block(701), fpga.sim.bus.get(), 2.5e8); });
  EXPECT_EQ(-52003, e.code);
  EXPECT_EQ("zuapalerr_softwareFaultAPALInternalUseOnly", e.constant);
  // The refusal comes before any bus transaction.
  EXPECT_TRUE(fpga.sim.fpga().transactions.empty());
}

}  // namespace
