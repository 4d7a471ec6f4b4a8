// The CPLD primitive: channel words, clock routing and export, the reset word, control bits,
// the build date, the serial selection and the block's version.
#include <gtest/gtest.h>

#include <stdexcept>

#include "atat/AttributeTestSupport.h"
#include "support/zuerr/Exception.h"
#include "zuzephralconfig/BoardTest.h"
#include "zuzephralconfig/CPLDPrimitive.h"

namespace {

using zutest::R;
using zutest::W;
using zuzephralconfig::ChannelPath;
using zuzephralconfig::CPLDPrimitive;

// Built on the board's root context; the version test below builds its own primitives on boards of
// a changed design instead.
class CPLD : public zutest::BoardTest {
 protected:
  CPLDPrimitive cpld{board.bus.get(), board.root};
};

// Each case clears the trace, so exactly one write is expected, at the offset equal to the
// channel. Protection changes only the 0.4 V word (0x89 to 0x8C); a disabled channel gives 0xF4
// whatever its coupling or protection; and range indices 0, 5, 8 and 11 on channel 7 all give the
// same 0x48.
TEST_F(CPLD, ChannelWordsFollowCouplingBandwidthRangeAndProtection) {
  struct Case {
    const char* what;
    ChannelPath path;
    bool enabled, protect;
    std::uint8_t word;
  } cases[] = {
      {"5 V DC", {0, 1, 0, 7}, true, false, 0xCC},
      {"5 V DC protected", {0, 1, 0, 7}, true, true, 0xCC},
      {"0.4 V DC", {1, 1, 0, 2}, true, false, 0x89},
      {"0.4 V DC protected", {1, 1, 0, 2}, true, true, 0x8C},
      {"0.2 V AC", {2, 2, 0, 1}, true, false, 0x80},
      {"0.7 V DC with a bandwidth limit", {3, 1, 1, 3}, true, false, 0xE8},
      {"1 V DC", {4, 1, 0, 4}, true, false, 0x8A},
      {"2 V DC", {5, 1, 0, 6}, true, false, 0x8B},
      {"40 V DC", {6, 1, 0, 9}, true, false, 0xC8},
      {"1.4 V DC (no path of its own)", {7, 1, 0, 5}, true, false, 0x48},
      {"10 V DC", {7, 1, 0, 8}, true, false, 0x48},
      {"index 0", {7, 1, 0, 0}, true, false, 0x48},
      {"index 11", {7, 1, 0, 11}, true, false, 0x48},
      {"disabled, as the commit passes it", {3, 1, 1, 7}, false, false, 0xF4},
      {"disabled and protected", {3, 1, 1, 7}, false, true, 0xF4},
      {"disabled AC", {3, 2, 1, 7}, false, false, 0xF4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trace().clear();
    cpld.writeChannelConfig(c.path, c.enabled, c.protect);
    expectTrace({W(402, 0, c.path.channel, c.word)});
  }
}

// Range 2 with DC coupling and protection gives 0x8C, as in the "0.4 V DC protected" case; the
// channel only decides the offset, here 5.
TEST_F(CPLD, TheChannelSettingsRecordGivesTheSameWord) {
  hsaiGroupA::ChannelSettings settings;
  settings.channel = 5;
  settings.coupling = 1;
  settings.bandwidth = 0;
  settings.verticalRange = 2;
  cpld.writeChannelConfig(settings, true, true);
  expectTrace({W(402, 0, 5, 0x8C)});
}

// Channels 8, 9 and 255 throw std::out_of_range before any access.
TEST_F(CPLD, ChannelsAboveSevenAreRefusedBeforeAnyAccess) {
  for (std::uint32_t channel : {8u, 9u, 255u}) {
    EXPECT_THROW(cpld.writeChannelConfig({channel, 1, 0, 7}, true, false), std::out_of_range);
    // Not element 0: channel 0's path stays as it is.
    EXPECT_THROW(cpld.writeChannelRegister(channel, 1, false, 4, true, true), std::out_of_range);
  }
  try {
    cpld.writeChannelRegister(8, 1, false, 4, true, true);
  } catch (const std::out_of_range& e) {
    // The text is libstdc++'s message from vector::at, so the channel is checked against a table
    // of 8 entries.
    EXPECT_STREQ("vector::_M_range_check: __n (which is 8) >= this->size() (which is 8)", e.what());
  }
  EXPECT_TRUE(trace().empty());
  cpld.writeChannelRegister(7, 1, false, 4, true, true);
  cpld.writeChannelRegister(0, 2, true, 3, false, true);
  // Channels 7 and 0 are accepted and written at offsets 7 and 0.
  expectTrace({W(402, 0, 7, 0xCC), W(402, 0, 0, 0xB3)});
}

// Routing 5 writes 0x25 to offset 8. Each enableClockExport reads offset 8 first: with routing 5,
// enabling throws 0xBFFA8300 without a write, disabling writes 0x25 back, and with routing 1
// enabling turns 0x21 into 0x01.
TEST_F(CPLD, ClockExportNeedsTheReferenceRouting) {
  cpld.writeClockConfig(5, 0, true);
  try {
    cpld.enableClockExport(true);
    FAIL() << "enabled with routing 5";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8300u), e.status.code);
  }
  cpld.enableClockExport(false);
  cpld.writeClockConfig(1, 0, true);
  cpld.enableClockExport(true);
  expectTrace({W(402, 0, 8, 0x25), R(402, 0, 8, 0x25), R(402, 0, 8, 0x25), W(402, 0, 8, 0x25), W(402, 0, 8, 0x21),
               R(402, 0, 8, 0x21), W(402, 0, 8, 0x01)});
}

// The reset word 0x54 goes to offset 10, the control bits (false, false, true) give 0x04 at offset
// 16, and the selection code is written raw to offset 11, 22 included.
TEST_F(CPLD, ResetControlBitsAndSelection) {
  cpld.writeResetConfig();
  cpld.writeControlBits(false, false, true);
  cpld.selectSerialDevice(4);
  cpld.selectSerialDevice(22);
  expectTrace({W(402, 0, 10, 0x54), W(402, 0, 16, 0x04), W(402, 0, 11, 4), W(402, 0, 11, 22)});
}

// The four date bytes are read from offsets 12 to 15 and returned as read, with no conversion.
TEST_F(CPLD, RevisionBytesComeBackUnchanged) {
  std::uint8_t year = 0, month = 0, day = 0, hour = 0;
  cpld.readRevisionDate(&year, &month, &day, &hour);
  EXPECT_EQ(0x23, year);
  EXPECT_EQ(0x05, month);
  EXPECT_EQ(0x17, day);
  EXPECT_EQ(0x09, hour);
  expectTrace({R(402, 0, 12, 0x23), R(402, 0, 13, 0x05), R(402, 0, 14, 0x17), R(402, 0, 15, 0x09)});
}

// The selection offset fails with -52007, and selectSerialDevice throws it.
TEST_F(CPLD, AFailedAccessIsThrownWithItsSiteAndTheSelectionStaysQuietDuringUnwinding) {
  failAt(402, 0, 11, -52007);
  try {
    cpld.selectSerialDevice(5);
    FAIL() << "no exception";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(-52007, e.status.code);
  }
  // Selecting on a clean-up path while another exception propagates adds none of its own.
  struct Cleanup {
    CPLDPrimitive& cpld;
    ~Cleanup() { cpld.selectSerialDevice(22); }
  };
  // The fault is still installed, so the selection in Cleanup's destructor fails too; EXPECT_THROW
  // still sees the runtime_error, which shows that no second exception escapes during unwinding,
  // where it would end the program.
  EXPECT_THROW(
      {
        Cleanup cleanup{cpld};
        throw std::runtime_error("first");
      },
      std::runtime_error);
}

// A block whose oldest compatible version is 1 needs a newer driver and fails construction with
// 0xBFFA8187; versions (1, 0) and (0, 0) are accepted. Each case builds a fresh board from a
// design changed for block 402.
TEST(CPLDVersion, ABlockThatNeedsANewerDriverFailsConstruction) {
  struct Case {
    std::uint16_t version, oldest;
    std::int32_t code;
    const char* text;
  } cases[] = {{1, 1, static_cast<std::int32_t>(0xBFFA8187u), "Target Version is too new"},
               {1, 0, 0, nullptr},
               {0, 0, 0, nullptr}};
  for (const Case& c : cases) {
    zutest::DirectBoard board(zutest::designWithVersion(402, c.version, c.oldest));
    if (c.code == 0) {
      EXPECT_NO_THROW(CPLDPrimitive(board.bus.get(), board.root));
      continue;
    }
    try {
      CPLDPrimitive cpld(board.bus.get(), board.root);
      FAIL() << "constructed";
    } catch (const zuerr::Exception& e) {
      EXPECT_EQ(c.code, e.status.code);
      EXPECT_EQ(atat_test::expectedElaboration("zuifw_errors:: kErrorAddressSpaceTooNew", "\"Target Version is too new\""),
                atat_test::withoutSite(e));
    }
    // The version is judged from the design's tables, so the refused construction leaves the trace
    // empty.
    EXPECT_TRUE(board.model().trace.empty());
  }
}

}  // namespace
