// The phase DAC: DAC A writes with their settling time, the FPGA's records, DAC B refused and
// the initialisation sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "atat/AttributeTestSupport.h"
#include "support/zuerr/Exception.h"
#include "zuzephralconfig/BoardTest.h"
#include "zuzephralconfig/CPLDPrimitive.h"
#include "zuhsaiconfig/OffsetDACPrimitive.h"
#include "zuzephralconfig/PhaseDACPrimitive.h"
#include "zuzephralconfig/SettlingTimersPrimitive.h"

namespace {

using zutest::R;
using zutest::Select;
using zutest::W;

// The records share context 400 with the settling timers, and the DAC receives both by pointer, so
// both are declared before it.
class PhaseDac : public zutest::BoardTest {
 protected:
  zuzephralconfig::CPLDPrimitive cpld{board.bus.get(), board.root};
  zuzephralconfig::SettlingTimersPrimitive settling{board.bus.get(), board.context(400), 8};
  zephralRegMapsCPP::GroupAWiroFpgaRegs records{board.bus.get(), board.context(400)};
  zuzephralconfig::PhaseDACPrimitive dac{board.bus.get(), board.context(402), &cpld, &settling, &records};
};

// The DAC word keeps 12 bits of the code, shifted left 4, ORed with 0x180000: 0x1234 gives 0x234
// << 4 | 0x180000 = 0x182340. The settling time goes to register 6 of block 406. The record in
// register 3 of block 400 is 0x10000 | the full code. The DAC stays selected: no 22 follows.
TEST_F(PhaseDac, ACodeGoesToDacAWithItsSettlingTimeAndIsRecordedWhenAsked) {
  dac.setPhaseDac(0x1234, 750000, true);
  expectTrace({Select(5), W(405, 0, 0, 0x182340), W(406, 0, 6, 750000), W(400, 0, 3, 0x11234)});
  EXPECT_EQ(5, board.model().selectedDevice());
  trace().clear();
  // With recording off, the record keeps the previous 0x11234.
  dac.setPhaseDac(0x0FFF, 750000, false);
  expectTrace({Select(5), W(405, 0, 0, 0x18FFF0), W(406, 0, 6, 750000)});
  EXPECT_EQ(0x11234u, board.model().value(400, 0, 3));
  std::int16_t code = 0;
  bool valid = false;
  trace().clear();
  // The state is read from register 3 twice, once for the code and once for the valid bit.
  dac.readPhaseDacState(&code, &valid);
  EXPECT_EQ(0x1234, code);
  EXPECT_TRUE(valid);
  expectTrace({R(400, 0, 3, 0x11234), R(400, 0, 3, 0x11234)});
  // Bit 16 clear means not valid, and the low 16 bits come back as a signed code.
  board.model().setValue(400, 0, 3, 0x0ABCD);
  dac.readPhaseDacState(&code, &valid);
  EXPECT_EQ(static_cast<std::int16_t>(0xABCD), code);
  EXPECT_FALSE(valid);
}

// The trace holds the selection and the failed DAC write. No settling time is loaded, and register
// 3 keeps its initial 0.
TEST_F(PhaseDac, AFailedDacWriteLoadsNoSettlingTimeAndTouchesNoRecord) {
  failAt(405, 0, 0, -52007);
  EXPECT_THROW(dac.setPhaseDac(0x1234, 750000, true), zuerr::Exception);
  ASSERT_EQ(2u, trace().size());
  EXPECT_TRUE(trace().back().failed);
  EXPECT_EQ(0u, board.model().value(400, 0, 3));
}

// Refused with the feature-unsupported status and its comment before any access.
TEST_F(PhaseDac, DacBIsNotConnected) {
  try {
    dac.writeDacB(0x100, 750000);
    FAIL();
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(-52002, e.status.code);
    EXPECT_EQ(atat_test::expectedElaboration("nZUAPALS100_tStatus_kFeatureUnsupported",
                                             atat_test::commentItem("DACB is not connected on 4410/4411/4412 devices.")),
              atat_test::withoutSite(e));
  }
  EXPECT_TRUE(trace().empty());
}

// The reset, power and reference words go out in that order between selection 5 and release 22.
TEST_F(PhaseDac, InitializationSendsResetPowerAndReferenceBetweenSelections) {
  dac.initialize();
  expectTrace({Select(5), W(405, 0, 0, 0x280000), W(405, 0, 0, 0x200003), W(405, 0, 0, 0x380001), Select(22)});
  // A failure in the middle leaves the rest unsent and the DAC selected.
  int writes = 0;
  // Counts only block 405 accesses, so the selection is not counted and the second DAC write
  // fails.
  board.bus->fault = [&](const zufpgasim::BoardAccess& a) -> std::int64_t {
    return a.block == 405 && ++writes == 2 ? -52007 : 0;
  };
  trace().clear();
  EXPECT_THROW(dac.initialize(), zuerr::Exception);
  // Trace: selection, first write and the failed second write. The third write and the release are
  // never sent.
  EXPECT_EQ(3u, trace().size());
  EXPECT_EQ(5, board.model().selectedDevice());
}

// The value goes to register 4 of block 400 as the raw bits of the double. memcmp compares the
// bytes, so -0.0 and NaN, which == cannot check, must come back identical.
TEST_F(PhaseDac, ThePhaseAdjustmentIsStoredBitForBit) {
  dac.writePhaseDacValue(1.5e-9);
  expectTrace({W(400, 0, 4, 0x3E19C511DC3A41DFu)});
  EXPECT_EQ(1.5e-9, dac.readPhaseDacValue());
  for (double value : {0.0, -0.0, -2.5e-12, std::numeric_limits<double>::quiet_NaN()}) {
    dac.writePhaseDacValue(value);
    const double back = dac.readPhaseDacValue();
    EXPECT_EQ(0, std::memcmp(&value, &back, sizeof value));
  }
}

// Raising the oldest compatible version of block 405 makes the phase DAC's construction throw, and
// doing the same for block 420 makes the offset DAC's construction throw. Both throw the
// address-space-too-new status before any bus access.
TEST(PhaseDacVersion, EachFrontEndBlockChecksItsVersionBeforeAnyAccess) {
  struct Case {
    std::uint16_t block;
    std::uint16_t version, oldest;
    std::int32_t code;
    const char* constant;
    const char* text;
  } cases[] = {
      {405, 1, 1, static_cast<std::int32_t>(0xBFFA8187u), "zuifw_errors:: kErrorAddressSpaceTooNew",
       "Target Version is too new"},
      {420, 1, 1, static_cast<std::int32_t>(0xBFFA8187u), "zuifw_errors:: kErrorAddressSpaceTooNew",
       "Target Version is too new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    zufpgasim::Design design = zufpgasim::digitizerDesign();
    for (auto& table : design.tables) {
      for (auto& entry : table.entries) {
        if (entry.uid == c.block) {
          entry.version = c.version;
          entry.oldestCompatibleVersion = c.oldest;
        }
      }
    }
    zutest::DirectBoard board(design);
    zuzephralconfig::CPLDPrimitive cpld(board.bus.get(), board.root);
    zuzephralconfig::SettlingTimersPrimitive settling(board.bus.get(), board.context(400), 8);
    zephralRegMapsCPP::GroupAWiroFpgaRegs records(board.bus.get(), board.context(400));
    try {
      // Block 405 is checked through the phase DAC and block 420 through the offset DAC, each
      // built on its own to meet the changed block.
      if (c.block == 405) {
        zuzephralconfig::PhaseDACPrimitive dac(board.bus.get(), board.context(402), &cpld, &settling, &records);
      } else {
        zuhsaiconfig::OffsetDACPrimitive dac(board.bus.get(), board.context(402), c.block, 0);
      }
      FAIL();
    } catch (const zuerr::Exception& e) {
      EXPECT_EQ(c.code, e.status.code);
      EXPECT_EQ(atat_test::expectedElaboration(c.constant, std::string("\"") + c.text + "\""),
                atat_test::withoutSite(e));
    }
    EXPECT_TRUE(board.model().trace.empty());
  }
}

}  // namespace
