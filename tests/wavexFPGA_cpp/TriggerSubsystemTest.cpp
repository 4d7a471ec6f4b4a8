// The trigger subsystem on the simulated scope FPGA.
#include <gtest/gtest.h>

#include "wavexFPGA_cpp/ScopeFpga.h"
#include "wavexFPGA_cpp/TriggerSubsystem.h"

namespace {

using zutest::codeOf;
using zutest::ScopeFpga;
using zutest::Writes;
using SubsystemTrigger = wavexFPGA::TriggerSubsystem;

constexpr std::uint64_t kH = 0x2ABCD;  // 18-bit threshold codes
constexpr std::uint64_t kL = 0x01234;
// The code sits in bits 46 to 63, which is 18 bits, and the 0x123 below it must not reach any
// register.
constexpr std::uint64_t level(std::uint64_t code) { return code << 46 | 0x123; }  // low bits are not a code

class TriggerMap : public ::testing::Test {
 protected:
  ScopeFpga fpga;
  SubsystemTrigger trigger{fpga.sim.bus.get(), fpga.context(2002)};
  // Register index and value pairs, as the simulated register file of subsystem 2002 received
  // them.
  Writes& writes() { return fpga.file(2002).writes; }
  // Flushes every cached register once, so the writes logged afterwards are only those caused by
  // the call under test.
  void clean() {
    nZUAPALS100::tStatus status;
    trigger.regmap().flushAll(false, status);
    ASSERT_EQ(0, status.code);
    writes().clear();
    fpga.words().clear();
  }
};

TEST_F(TriggerMap, DigitalSourceSetsTheEdgeOtherKindsKeepIt) {
  trigger.configureStartTriggerSource(SubsystemTrigger::kSourceDigital, true);
  trigger.configureStartTriggerSource(SubsystemTrigger::kSourceSoftware, false);
  trigger.configureAdvanceTriggerSource(SubsystemTrigger::kSourceDigital, false);
  trigger.configureArmReferenceTriggerSource(0x13, true);
  // The software source keeps bit 0x10 from the digital call before it (0x12, then 0x11). The arm
  // source 0x13 is written as 0x03, because only the digital kind sets that bit.
  EXPECT_EQ((Writes{{0, 0x12}, {0, 0x11}, {1, 0x02}, {2, 0x03}}), writes());
}

TEST_F(TriggerMap, WindowEnteringAndLeaving) {
  struct Case {
    bool entering;
    std::uint64_t register3, register4;
  } cases[] = {{true, kH | kH << 18 | 1ull << 36, kL | kL << 18}, {false, kH | kH << 18, kL | kL << 18 | 1ull << 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entering);
    // Each case gets a new FPGA, so no value cached by the first case can suppress a write in the
    // second.
    ScopeFpga fresh;
    SubsystemTrigger t(fresh.sim.bus.get(), fresh.context(2002));
    t.configureTrigger(2, SubsystemTrigger::kTypeWindow, level(kH), level(kL), c.entering, false, false, 0, 0);
    EXPECT_EQ((Writes{{3, c.register3}, {4, c.register4}, {5, 0x0202}}), fresh.file(2002).writes);
    // A 64-bit comparator value needs the extension word before its write word.
    const std::uint64_t address = zufpgasim::digitizerBase(2002) + 3;
    ASSERT_LE(2u, fresh.words().size());
    EXPECT_EQ(ScopeFpga::extensionWord(1, address, c.register3), fresh.words()[0]);
    EXPECT_EQ(ScopeFpga::writeWord(1, address, c.register3), fresh.words()[1]);
  }
}

TEST_F(TriggerMap, EdgeTouchesOnlyComparatorZero) {
  clean();
  trigger.configureTrigger(3, SubsystemTrigger::kTypeEdge, level(kH), level(kL), true, true, false, 0, 0);
  // An edge puts the low code in bits 0 to 17 and the high code in bits 18 to 35 of register 3,
  // and register 4 is not written.
  EXPECT_EQ((Writes{{3, kL | kH << 18 | 1ull << 36}, {5, 0x01000103}}), writes());
}

TEST_F(TriggerMap, ImmediateTouchesOnlyTheConfigurationAndTheWaitsWithAutoTrigger) {
  clean();
  trigger.configureTrigger(1, SubsystemTrigger::kTypeNone, level(kH), level(kL), true, false, false, 1000, 10);
  EXPECT_EQ((Writes{{5, 0x0001}}), writes());
  writes().clear();
  trigger.configureTrigger(1, SubsystemTrigger::kTypeNone, level(kH), level(kL), true, false, true, 1000, 10);
  // Auto trigger adds bit 25 to register 5 and writes register 6 with each wait less two. 1000
  // becomes 998 in the low half, and 10 becomes 8 in the high half.
  EXPECT_EQ((Writes{{5, 0x02000001}, {6, 998 | 8ull << 32}}), writes());
  // Waits below two wrap around.
  writes().clear();
  trigger.configureTrigger(1, SubsystemTrigger::kTypeNone, 0, 0, false, false, true, 1, 0);
  // The configuration word is unchanged from the previous call, so only register 6 is written. 1 -
  // 2 wraps to 0xFFFFFFFF and 0 - 2 wraps to 0xFFFFFFFE.
  EXPECT_EQ((Writes{{6, 0xFFFFFFFFull | 0xFFFFFFFEull << 32}}), writes());
}

TEST_F(TriggerMap, DigitalTypeCarriesItsEdgeInTheConfiguration) {
  clean();
  trigger.configureTrigger(0, SubsystemTrigger::kTypeDigital, 0, 0, true, false, false, 0, 0);
  EXPECT_EQ((Writes{{5, 0x00010400}}), writes());
}

TEST_F(TriggerMap, DelayIsEnabledWhenNotZeroAndWrittenOnce) {
  trigger.configureTriggerDelay(0);
  trigger.configureTriggerDelay(5);
  trigger.configureTriggerDelay(5);
  trigger.configureTriggerDelay(0xFF00000000000007u);
  // A repeated 5 writes nothing. A nonzero delay sets bit 56, and the input's top byte 0xFF is
  // dropped, leaving 7.
  EXPECT_EQ((Writes{{9, 0}, {9, 5 | 1ull << 56}, {9, 7 | 1ull << 56}}), writes());
  fpga.file(2002).setValue(9, 0x0100000000000042u);
  // Reading strips bit 56, so 0x0100000000000042 gives 0x42.
  EXPECT_EQ(0x42u, trigger.readTriggerDelay());
}

TEST_F(TriggerMap, HoldoffWithUnchangedValuesOnCleanRegistersWritesNothing) {
  trigger.configureTriggerHoldoff(100, 200);
  // Registers 7 and 8 are written once. The same values again are skipped, because both registers
  // are clean.
  EXPECT_EQ((Writes{{7, 100}, {8, 200}}), writes());
  trigger.configureTriggerHoldoff(100, 200);
  EXPECT_EQ(2u, writes().size());
}

TEST_F(TriggerMap, FailedWriteThrowsAtOnceAndLeavesTheRegisterDirty) {
  // The simulated FPGA fails the write to register 7 of target 1. Register 8 is then never sent,
  // and its cached value stays 0 instead of 2.
  fpga.sim.fpga().errorAt[{1, zufpgasim::digitizerBase(2002) + 7}] = 1;
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8189u), codeOf([&] { trigger.configureTriggerHoldoff(1, 2); }));
  EXPECT_TRUE(writes().empty());
  EXPECT_TRUE(trigger.regmap().entry(7).dirty);
  EXPECT_TRUE(trigger.regmap().entry(8).dirty);
  EXPECT_EQ(0u, trigger.regmap().entry(8).value);

  fpga.sim.fpga().errorAt.clear();
  // The failure now hits comparator register 3, the first write of the window configuration.
  fpga.sim.fpga().errorAt[{1, zufpgasim::digitizerBase(2002) + 3}] = 1;
  EXPECT_NE(0, codeOf([&] { trigger.configureTrigger(0, SubsystemTrigger::kTypeWindow, 0, 0, true, false, true, 5, 5); }));
  EXPECT_TRUE(writes().empty());  // comparator 1, configuration and waits never written
}

TEST_F(TriggerMap, SoftwareTriggersStrobeEveryTime) {
  trigger.sendSoftwareTrigger2();
  trigger.sendSoftwareTrigger2();
  trigger.sendSoftwareTrigger0();
  trigger.sendSoftwareTrigger1();
  trigger.sendSoftwareTrigger3();
  // Register 11 is written on each call, even with a repeated value, using bit n for trigger n.
  // Its cached value stays 0.
  EXPECT_EQ((Writes{{11, 4}, {11, 4}, {11, 1}, {11, 2}, {11, 8}}), writes());
  EXPECT_EQ(0u, trigger.regmap().entry(11).value);
}

TEST_F(TriggerMap, MastersAndState) {
  trigger.setStartTriggerMaster(true);
  trigger.setReferenceTriggerMaster(true);
  trigger.setStartTriggerMaster(true);
  // Bit 0 of register 12 is the start master and bit 1 is the reference master. The repeated start
  // call writes nothing.
  EXPECT_EQ((Writes{{12, 1}, {12, 3}}), writes());
  fpga.file(2002).setValue(10, 1);
  EXPECT_TRUE(trigger.readTriggerState());
  fpga.file(2002).setValue(10, 0);
  EXPECT_FALSE(trigger.readTriggerState());
}

TEST_F(TriggerMap, QuietOperationsStayQuietWhileUnwinding) {
  fpga.sim.fpga().errorAt[{1, zufpgasim::digitizerBase(2002) + 11}] = 1;
  struct Strobe {
    SubsystemTrigger& t;
    ~Strobe() { t.sendSoftwareTrigger0(); }
  };
  // The destructor strobes while the runtime_error unwinds, and the failing register 11 write must
  // not throw there. Outside unwinding, the same failure throws.
  EXPECT_THROW(
      {
        Strobe guard{trigger};
        throw std::runtime_error("first");
      },
      std::runtime_error);
  EXPECT_NE(0, codeOf([&] { trigger.sendSoftwareTrigger0(); }));
}

}  // namespace
