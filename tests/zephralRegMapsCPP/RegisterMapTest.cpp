// The chip and configuration-block maps: their layouts against the chips' tables, and the
// conventions every register object follows (cache, self-clearing fields, refusals, errors).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "hsaiRegMaps/Lmk04828RegMap.h"
#include "zephralRegMapsCPP/AD9250ADCRegs.h"
#include "zephralRegMapsCPP/GroupASettlingRegs.h"
#include "zephralRegMapsCPP/GroupAWiroFpgaRegs.h"
#include "zephralRegMapsCPP/Pxie441xCpld.h"
#include "zephralRegMapsCPP/RsPublicRegs.h"
#include "zuzephralconfig/BoardTest.h"

namespace {

using nZUAPALS100::tStatus;
using zutest::R;
using zutest::Select;
using zutest::W;

// One expected register entry: offset, width in bits and reset value. The equality operator lets
// EXPECT_EQ compare whole vectors of rows. A layout test therefore fails on any differing field,
// on a missing or extra row, or on a row out of place.
struct Row {
  std::uint64_t offset;
  unsigned width;
  std::uint64_t reset;
  bool operator==(const Row& o) const { return offset == o.offset && width == o.width && reset == o.reset; }
};

// Copies each entry of Map::kLayout into a Row in table order, so the layout tests check the
// declared order as well as the contents.
template <typename Map>
std::vector<Row> layoutOf() {
  std::vector<Row> rows;
  for (const auto& r : Map::kLayout) rows.push_back({r.offset, r.widthBits, r.resetValue});
  return rows;
}

// Shorthand for byte-wide maps: each (offset, reset) pair becomes an 8-bit row, kept in the order
// given.
std::vector<Row> rows8(std::vector<std::pair<std::uint64_t, std::uint64_t>> offsetsAndResets) {
  std::vector<Row> rows;
  for (const auto& p : offsetsAndResets) rows.push_back({p.first, 8, p.second});
  return rows;
}

// The address list is built from literal lists and inclusive runs: 14 + 9 (0x19 to 0x21) + 5 + 6
// (0x47 to 0x4C) + 2 + 8 (0x60 to 0x67) + 10 (0x6E to 0x77) + 9 gives 63.
TEST(RegisterMapLayout, AD9250HasItsSixtyThreeRegistersInAddressOrder) {
  std::vector<std::uint64_t> addresses = {0x00, 0x01, 0x02, 0x05, 0x08, 0x09, 0x0A, 0x0B, 0x0D, 0x0E, 0x10,
                                          0x14, 0x15, 0x18};
  for (std::uint64_t a = 0x19; a <= 0x21; ++a) addresses.push_back(a);
  for (std::uint64_t a : {0x3A, 0x40, 0x41, 0x42, 0x45}) addresses.push_back(a);
  for (std::uint64_t a = 0x47; a <= 0x4C; ++a) addresses.push_back(a);
  for (std::uint64_t a : {0x5E, 0x5F}) addresses.push_back(a);
  for (std::uint64_t a = 0x60; a <= 0x67; ++a) addresses.push_back(a);
  for (std::uint64_t a = 0x6E; a <= 0x77; ++a) addresses.push_back(a);
  for (std::uint64_t a : {0x79, 0x7A, 0x82, 0x83, 0x8B, 0xA8, 0xEE, 0xEF, 0xFF}) addresses.push_back(a);
  std::vector<Row> expected;
  for (std::uint64_t a : addresses) {
    // Only five registers reset to a nonzero value; every other address expects 0.
    const std::uint64_t reset = a == 0x00 ? 0x18 : a == 0x5F ? 0x14 : a == 0x74 ? 0x20 : a == 0x82 ? 0x02 : a == 0x83 ? 0x31 : 0;
    expected.push_back({a, 8, reset});
  }
  // Checks the expected list itself first, so a miscounted run stops the test here instead of
  // showing up as a confusing layout mismatch.
  ASSERT_EQ(63u, expected.size());
  EXPECT_EQ(expected, layoutOf<zephralRegMapsCPP::AD9250ADCRegs>());
}

TEST(RegisterMapLayout, Lmk04828HasGlobalsSevenGroupsAndTheTail) {
  // Eight global registers come before the groups, and their offsets are not contiguous: 0x001 is
  // absent, and 0x006 jumps to 0x00C.
  std::vector<Row> expected = rows8({{0x000, 0x00}, {0x002, 0x00}, {0x003, 0x06}, {0x004, 0xD0}, {0x005, 0x5B},
                                     {0x006, 0x20}, {0x00C, 0x51}, {0x00D, 0x04}});
  // Indexed by a register's position within its group; all seven groups repeat this reset pattern.
  const std::uint64_t groupResets[8] = {0x00, 0x55, 0x55, 0x00, 0x00, 0x00, 0x71, 0x00};
  // Group g occupies 0x100 + 8g to 0x107 + 8g. For example, group 2, position 6 is 0x116 with
  // reset 0x71. Group 6 ends at 0x137, directly before the tail at 0x138.
  for (std::uint64_t g = 0; g < 7; ++g) {
    for (std::uint64_t k = 0; k < 8; ++k) expected.push_back({0x100 + 8 * g + k, 8, groupResets[k]});
  }
  const std::vector<Row> tail = rows8(
      {{0x138, 0x04}, {0x139, 0x00}, {0x13A, 0x0C}, {0x13B, 0x00}, {0x13C, 0x00}, {0x13D, 0x08}, {0x13E, 0x03},
       {0x13F, 0x00}, {0x140, 0x07}, {0x141, 0x00}, {0x142, 0x00}, {0x143, 0x91}, {0x144, 0x00}, {0x145, 0x00},
       {0x146, 0x18}, {0x147, 0x3A}, {0x148, 0x02}, {0x149, 0x42}, {0x14A, 0x02}, {0x14B, 0x16}, {0x14C, 0x00},
       {0x14D, 0x00}, {0x14E, 0x00}, {0x14F, 0x7F}, {0x150, 0x03}, {0x151, 0x02}, {0x152, 0x00}, {0x153, 0x00},
       {0x154, 0x78}, {0x155, 0x00}, {0x156, 0x96}, {0x157, 0x00}, {0x158, 0x96}, {0x159, 0x00}, {0x15A, 0x78},
       {0x15B, 0x94}, {0x15C, 0x20}, {0x15D, 0x00}, {0x15E, 0x00}, {0x15F, 0x0E}, {0x160, 0x00}, {0x161, 0x00},
       {0x162, 0x41}, {0x163, 0x00}, {0x164, 0x00}, {0x165, 0x0C}, {0x166, 0x00}, {0x167, 0x00}, {0x168, 0x0C},
       {0x169, 0x59}, {0x16A, 0x20}, {0x16B, 0x00}, {0x16C, 0x00}, {0x16D, 0x00}, {0x16E, 0x0E}, {0x171, 0x0A},
       {0x172, 0x00}, {0x173, 0x00}, {0x174, 0x00}, {0x17C, 0x15}, {0x17D, 0x33}, {0x182, 0x00}, {0x183, 0x00},
       {0x184, 0x80}, {0x185, 0x00}, {0x188, 0x00}});
  // The tail adds 66 rows, with gaps after 0x16E, 0x174, 0x17D and 0x185.
  expected.insert(expected.end(), tail.begin(), tail.end());
  // 8 globals + 56 group rows + 66 tail rows = 130.
  ASSERT_EQ(130u, expected.size());
  EXPECT_EQ(expected, layoutOf<hsaiRegMaps::Lmk04828RegMap>());
}

TEST(RegisterMapLayout, FpgaBlockMapsFollowTheirTables) {
  std::vector<Row> cpld;
  for (std::uint64_t n = 0; n < 8; ++n) cpld.push_back({n, 8, 0});
  // The remaining offsets are listed in declaration order, not address order, and 16 comes right
  // after 11. Because layoutOf keeps table order, reordering the map's registers would fail this
  // check.
  for (std::uint64_t o : {10, 8, 9, 11, 16, 12, 13, 14, 15}) cpld.push_back({o, 8, 0});
  EXPECT_EQ(cpld, layoutOf<zephralRegMapsCPP::Pxie441xCpld>());

  std::vector<Row> settling;
  // Offsets 12 to 15 and 21 to 31 are unused, and every settling register is 32 bits wide.
  for (std::uint64_t o : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19, 20}) settling.push_back({o, 32, 0});
  for (std::uint64_t n = 0; n < 8; ++n) settling.push_back({32 + n, 32, 0});
  EXPECT_EQ(settling, layoutOf<zephralRegMapsCPP::GroupASettlingRegs>());

  // Offsets run 0 to 8 without gaps, even though rows 0, 4 and 8 are 64 bits wide.
  const std::vector<Row> records = {{0, 64, 0}, {1, 32, 0}, {2, 32, 0}, {3, 32, 0}, {4, 64, 0},
                                    {5, 32, 0}, {6, 32, 0}, {7, 32, 0}, {8, 64, 0}};
  EXPECT_EQ(records, layoutOf<zephralRegMapsCPP::GroupAWiroFpgaRegs>());

  std::vector<Row> publicRegs;
  for (std::uint64_t o : {0x8000, 0x8004, 0x8008, 0x800C, 0x8100, 0x8200, 0x8204, 0x8208, 0x820C, 0x8300, 0x8304,
                          0x8308, 0x830C})
    publicRegs.push_back({o, 32, 0});
  // Ten registers spaced by 4, from 0x8310 up to 0x8334.
  for (std::uint64_t n = 0; n < 10; ++n) publicRegs.push_back({0x8310 + 4 * n, 32, 0});
  for (std::uint64_t o : {0x8400, 0x8404, 0x8408, 0x840C, 0x9000, 0xA000, 0xA004}) publicRegs.push_back({o, 32, 0});
  EXPECT_EQ(publicRegs, layoutOf<zephralRegMapsCPP::RsPublicRegs>());
}

// Every test starts from a fresh BoardTest board; these helpers name the contexts that the
// clock-chip and first-ADC maps are bound to.
class ZephralRegisterMap : public zutest::BoardTest {
 protected:
  zuifw::ContextInterface* clockChip() { return board.context(403); }
  zuifw::ContextInterface* adc0() { return board.context(404, 0); }
};

// Constructing a map loads each cache from its reset value, so getters answer without any read.
TEST_F(ZephralRegisterMap, FreshMapsAnswerTheirResetValuesWithoutBusTraffic) {
  hsaiRegMaps::Lmk04828RegMap lmk(board.bus.get(), clockChip());
  for (const auto& group : lmk.outputGroups) {
    // The 0x55 reset splits into 4-bit counts of 5. This holds for both the low count of the first
    // counter and the high count of the second.
    EXPECT_EQ(0x5, group.digitalDelayCounts[0].getLowCount());
    EXPECT_EQ(0x5, group.digitalDelayCounts[1].getHighCount());
    // Both power-down getters read 1 straight out of the 0x71 reset.
    EXPECT_EQ(0x71u, group.outputPower.cachedValue);
    EXPECT_EQ(1, group.outputPower.getSecondOutputPowerDown());
    EXPECT_EQ(1, group.outputPower.getHalfStepGlobalPowerDown());
  }
  EXPECT_EQ(0x0C, lmk.sysrefDividerHigh.getValue());
  EXPECT_EQ(0x91u, lmk.syncControl.cachedValue);
  zephralRegMapsCPP::AD9250ADCRegs adc(board.bus.get(), adc0());
  EXPECT_EQ(0x18, adc.SpiPortConfig.cachedValue);
  EXPECT_EQ(0x14, adc.JesdLinkControl1.cachedValue);
  EXPECT_EQ(0x20, adc.Reg74.cachedValue);
  EXPECT_EQ(0x02, adc.Reg82.cachedValue);
  EXPECT_EQ(0x31, adc.Reg83.cachedValue);
  // PllStatus resets to 0, so the lock bit reads 0 until a read refreshes it.
  EXPECT_EQ(0, adc.PllStatus.getPllLocked());
  zephralRegMapsCPP::GroupAWiroFpgaRegs records(board.bus.get(), board.context(400));
  EXPECT_EQ(0u, records.SampleClockRate.getValue());
  // Zero instructions and an empty trace show that neither construction nor the getters touch the
  // bus.
  EXPECT_EQ(0u, board.bus->instructions);
  EXPECT_TRUE(trace().empty());
}

TEST_F(ZephralRegisterMap, SelfClearingFieldsAreClearedOnlyAfterASuccessfulWrite) {
  tStatus status;
  board.model().setValue(402, 0, 11, 4);  // the clock chip selected
  hsaiRegMaps::Lmk04828RegMap lmk(board.bus.get(), clockChip());
  // Soft reset and step count are self-clearing fields. The chip receives 0x80 and 0x01, yet after
  // each successful write the cache returns to 0.
  lmk.resetControl.writeSoftReset(true, status, true, true, 1000);
  lmk.dynamicDelayStep.writeStepCount(1, status, true, true, 1000);
  EXPECT_EQ(0, status.code);
  EXPECT_EQ(0x00u, lmk.resetControl.cachedValue);
  EXPECT_EQ(0x00u, lmk.dynamicDelayStep.cachedValue);
  // The model records each chip write as an (address, byte) pair, in order.
  EXPECT_EQ((std::vector<zufpgasim::ChipWrite>{{0x000, 0x80}, {0x142, 0x01}}), board.model().clockChip);

  // A failed write keeps what was meant for the chip.
  failAt(403, 0, 0x000, -52007);
  tStatus failed;
  // The same write with a failure injected at address 0x000: the status takes the failure code and
  // the cache keeps 0x80.
  lmk.resetControl.writeSoftReset(true, failed, true, true, 1000);
  EXPECT_EQ(-52007, failed.code);
  EXPECT_EQ(0x80u, lmk.resetControl.cachedValue);

  // The strobes of the public registers send exactly the bit set before the write.
  zephralRegMapsCPP::RsPublicRegs regs(board.bus.get(), board.context(401));
  tStatus strobe;
  // The overload-clear strobe clears itself after its write. The following init-acknowledge write
  // therefore sends 0x02 alone rather than 0x03.
  regs.StatusStrobes.writeOverloadClear(true, strobe, true, true, 1000);
  regs.StatusStrobes.writeInitAcknowledge(true, strobe, true, true, 1000);
  EXPECT_EQ(0, strobe.code);
  // Both strobe bits are back to 0 once both writes have succeeded.
  EXPECT_EQ(0u, regs.StatusStrobes.cachedValue);
  EXPECT_EQ(W(401, 0, 0x8408, 0x01), trace()[trace().size() - 2]);
  EXPECT_EQ(W(401, 0, 0x8408, 0x02), trace().back());
}

// Setters change only the cache and write nothing, which the empty trace at the end confirms.
TEST_F(ZephralRegisterMap, SettersKeepOnlyTheFieldsLowBitsAndSplitValuesLandByteByByte) {
  tStatus status;
  hsaiRegMaps::Lmk04828RegMap lmk(board.bus.get(), clockChip());
  // Each case names a setter call, reads back the cache it changed and states the expected value.
  // For example, 320 is 0x140, split into high 0x01 and low 0x40, and 12 splits into 0x00, 0x00
  // and 0x0C. Writing 0x21 keeps only its low five bits, 0x01. Writing 0x3F into the low count of
  // a register holding 0x55 gives 0x5F, leaving the upper 5 in place.
  struct Case {
    const char* what;
    std::function<void()> set;
    std::function<std::uint32_t()> cache;
    std::uint32_t expected;
  } cases[] = {
      {"SYSREF divider 320, high", [&] { lmk.sysrefDividerHigh.setValue((320 >> 8) & 0xFF, status); },
       [&] { return lmk.sysrefDividerHigh.cachedValue; }, 0x01},
      {"SYSREF divider 320, low", [&] { lmk.sysrefDividerLow.setValue(320 & 0xFF, status); },
       [&] { return lmk.sysrefDividerLow.cachedValue; }, 0x40},
      {"PLL2 N 12, high", [&] { lmk.pll2NDividerHigh.setValue((12 >> 16) & 0xFF, status); },
       [&] { return lmk.pll2NDividerHigh.cachedValue; }, 0x00},
      {"PLL2 N 12, middle", [&] { lmk.pll2NDividerMiddle.setValue((12 >> 8) & 0xFF, status); },
       [&] { return lmk.pll2NDividerMiddle.cachedValue; }, 0x00},
      {"PLL2 N 12, low", [&] { lmk.pll2NDividerLow.setValue(12 & 0xFF, status); },
       [&] { return lmk.pll2NDividerLow.cachedValue; }, 0x0C},
      {"0x21 into the 5-bit SYSREF divider high", [&] { lmk.sysrefDividerHigh.setValue(0x21, status); },
       [&] { return lmk.sysrefDividerHigh.cachedValue; }, 0x01},
      // A value wider than a middle field leaves its neighbours alone.
      {"0xFF into the 2-bit output mux", [&] { lmk.outputGroups[2].outputSourceSelect.setOutputMux(0xFF, status); },
       [&] { return lmk.outputGroups[2].outputSourceSelect.cachedValue; }, 0x03},
      {"0x3F into the 4-bit low count", [&] { lmk.outputGroups[3].digitalDelayCounts[0].setLowCount(0x3F, status); },
       [&] { return lmk.outputGroups[3].digitalDelayCounts[0].cachedValue; }, 0x5F},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE labels any failing expectation with the case name.
    SCOPED_TRACE(c.what);
    c.set();
    EXPECT_EQ(c.expected, c.cache());
  }
  // Status stays 0 throughout, so no setter refuses a too-wide input; the extra bits are dropped
  // silently.
  EXPECT_EQ(0, status.code);
  EXPECT_TRUE(trace().empty());
}

// Writes send the whole cached byte, including reset bits that no setter touches.
TEST_F(ZephralRegisterMap, AdcBytesGoOutWithTheBitsNoFieldCovers) {
  board.model().setValue(402, 0, 11, 0);
  zephralRegMapsCPP::AD9250ADCRegs adc(board.bus.get(), adc0());
  tStatus status;
  // Starting from the 0x18 reset, these four setters give 0x3C. The soft-reset pair adds 0x24
  // while the 0x18 bits stay.
  adc.SpiPortConfig.setSoftReset(true, status);
  adc.SpiPortConfig.setSoftResetMirror(true, status);
  adc.SpiPortConfig.setLsbFirst(false, status);
  adc.SpiPortConfig.setLsbFirstMirror(false, status);
  adc.SpiPortConfig.write(status, true, true, 1000);
  // Starting from 0x14, these setters give 0x15. The later writeLinkPowerDown(false) then sends
  // 0x14, changing only that bit.
  adc.JesdLinkControl1.setLinkPowerDown(true, status);
  adc.JesdLinkControl1.setIlasMode(1, status);
  adc.JesdLinkControl1.setTestSampleEnable(false, status);
  adc.JesdLinkControl1.setTailBitEnable(false, status);
  adc.JesdLinkControl1.write(status, true, true, 1000);
  adc.JesdLinkControl1.writeLinkPowerDown(false, status, true, true, 1000);
  adc.JesdQuickConfig.writeQuickConfig(0x22, status, true, true, 1000);
  adc.DeviceUpdate.writeTransfer(true, status, true, true, 1000);
  // No self-clearing field: the soft reset goes out again with the next write.
  adc.SpiPortConfig.write(status, true, true, 1000);
  EXPECT_EQ(0, status.code);
  // The expected ADC writes in order, ending with the soft reset sent a second time.
  EXPECT_EQ((std::vector<zufpgasim::ChipWrite>{
                {0x00, 0x3C}, {0x5F, 0x15}, {0x5F, 0x14}, {0x5E, 0x22}, {0xFF, 0x01}, {0x00, 0x3C}}),
            board.model().adc[0]);

  // Each case is a status byte for the model to answer, with the expected lock and ready bits. Bit
  // 7 gives locked and bit 0 gives ready: 0x81, 0x80 and 0x01.
  struct Case {
    std::uint8_t answer;
    std::uint8_t locked, ready;
  } cases[] = {{0x81, 1, 1}, {0x80, 1, 0}, {0x01, 0, 1}};
  for (const Case& c : cases) {
    board.model().adcPllStatus[0] = c.answer;
    tStatus read;
    // read refreshes the cache from the model, and the getters then decode it.
    adc.PllStatus.read(read, 1000);
    EXPECT_EQ(c.locked, adc.PllStatus.getPllLocked());
    EXPECT_EQ(c.ready, adc.PllStatus.getLinkReady());
  }
}

// A positive status code does not stop a write. A negative code from a later failing write
// replaces it.
TEST_F(ZephralRegisterMap, AWarningLetsWritesThroughAndALaterErrorReplacesIt) {
  zephralRegMapsCPP::RsPublicRegs regs(board.bus.get(), board.context(401));
  tStatus status;
  status.setCode(52000, "zu4410api", "test", 1);
  regs.ClockEnables.writeClockEnable1(true, status, true, true, 1000);
  EXPECT_EQ(52000, status.code);
  failAt(401, 0, 0x8200, -52007);
  regs.ClockEnables.writeClockEnable2(true, status, true, true, 1000);
  EXPECT_EQ(-52007, status.code);
  // The second write carries 0x6, the cached 0x2 from the first enable plus its own 0x4, and is
  // marked failed.
  zutest::Trace expected = {W(401, 0, 0x8200, 0x2), W(401, 0, 0x8200, 0x6)};
  expected.back().failed = true;
  expectTrace(expected);
}

// After a failed read, the register caches 0 and returns 0.
TEST_F(ZephralRegisterMap, AFailedReadCachesZeroAndStopsEverythingAfterIt) {
  zephralRegMapsCPP::GroupAWiroFpgaRegs records(board.bus.get(), board.context(400));
  board.model().setValue(400, 0, 7, 0x33);
  tStatus status;
  // The first read succeeds and returns the model's 0x33.
  EXPECT_EQ(0x33, records.ClockRoute.readClockRouteCode(status, 1000));
  failAt(400, 0, 7, -52007);
  EXPECT_EQ(0, records.ClockRoute.readClockRouteCode(status, 1000));
  EXPECT_EQ(-52007, status.code);
  EXPECT_EQ(0u, records.ClockRoute.cachedValue);
  // Every later operation but the getters does nothing.
  records.ClockRoute.writeClockRouteCode(5, status, true, true, 1000);
  records.ClockingValid.setClockingValid(true, status);
  records.ClockingValid.read(status, 1000);
  EXPECT_EQ(0u, records.ClockRoute.cachedValue);
  EXPECT_EQ(0u, records.ClockingValid.cachedValue);
  EXPECT_EQ(-52007, status.code);
  // Only the two reads reached the bus: the successful one and the failed one.
  EXPECT_EQ(2u, trace().size());
}

// Passing false as the force argument refuses the write with -52005. The status also records the
// file and component of the refusal.
TEST_F(ZephralRegisterMap, AWriteWithoutForceIsRefusedAndSendsNothing) {
  zephralRegMapsCPP::RsPublicRegs regs(board.bus.get(), board.context(401));
  tStatus status;
  regs.VariantFlags.setClockingValidFlag(true, status);
  regs.VariantFlags.write(status, false, true, 1000);
  EXPECT_EQ(-52005, status.code);
  EXPECT_STREQ("zephralRegMapsCPP/RsPublicRegs", status.file);
  EXPECT_STREQ("zu4410api", status.component);
  // The setter still changed the cache to 0x10; only the write was refused.
  EXPECT_EQ(0x10u, regs.VariantFlags.cachedValue);
  EXPECT_TRUE(trace().empty());
}

}  // namespace
