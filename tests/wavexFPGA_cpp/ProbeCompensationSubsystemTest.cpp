// The probe compensation generator on the simulated scope FPGA.
#include <gtest/gtest.h>

#include "wavexFPGA_cpp/ProbeCompensationSubsystem.h"
#include "wavexFPGA_cpp/ScopeFpga.h"

namespace {

using zutest::codeOf;
using zutest::ScopeFpga;
using zutest::Writes;

// Each test gets a fresh simulated FPGA with the probe compensation generator on register file
// context 2006.
class ProbeCompensation : public ::testing::Test {
 protected:
  ScopeFpga fpga;
  wavexFPGA::ProbeCompensationSubsystem probe{fpga.sim.bus.get(), fpga.context(2006)};
  zufpgasim::RegisterFile& file() { return fpga.file(2006); }
};

// 20000 is 0x4E20 and lands in the upper half of register 0, beside the first count's reset value
// 1 in the lower half: 0x4E200001.
TEST_F(ProbeCompensation, SecondCountKeepsTheFirstCountsResetValue) {
  probe.setSecondCount(20000);
  // Register 0 of the generator at 0x600 on target 1.
  EXPECT_EQ(std::vector<std::uint64_t>{ScopeFpga::writeWord(1, 0x600, 0x4E200001)}, fpga.words());
  EXPECT_EQ(0x0106004E20000101u, fpga.words()[0]);
}

// Counts with zero low sixteen bits, such as 0x10000 and 0, are refused before anything is
// written, and register 0 keeps its reset value.
TEST_F(ProbeCompensation, CountWithoutLowBitsIsRefused) {
  std::string json;
  EXPECT_EQ(-52003, codeOf([&] { probe.setFirstCount(0x10000); }, &json));
  EXPECT_NE(std::string::npos, zutest::member(json.c_str(), "file").find("ProbeCompensationSubsystem.cpp"));
  EXPECT_EQ(-52003, codeOf([&] { probe.setSecondCount(0); }));
  EXPECT_TRUE(fpga.words().empty());
  EXPECT_EQ(0x00010001u, probe.regmap().entry(0).value);
}

// Register 0 takes the first count in its lower half and then both counts; register 1 takes pulse
// bit 0x02 and then 0.
TEST_F(ProbeCompensation, CreationSequenceOfTheHardware) {
  probe.setFirstCount(20000);
  probe.setSecondCount(20000);
  probe.setPulseBit(true);
  probe.setPulseBit(false);
  EXPECT_EQ((Writes{{0, 0x00014E20}, {0, 0x4E204E20}, {1, 0x02}, {1, 0x00}}), file().writes);
  // The output register is eight bits wide: one word each, value in bits 8-15.
  ASSERT_EQ(4u, fpga.words().size());
  EXPECT_EQ(ScopeFpga::writeWord(1, 0x601, 0x02), fpga.words()[2]);
}

TEST_F(ProbeCompensation, OutputEnableWritesOnlyChanges) {
  probe.setOutputEnable(true);
  probe.setOutputEnable(true);
  probe.setOutputEnable(false);
  EXPECT_EQ((Writes{{1, 1}, {1, 0}}), file().writes);
}

// The guard's destructor switches the output off during unwinding, where an escaping exception
// would end the program. So the test passing shows that this switch-off after the failed write
// does not throw.
TEST_F(ProbeCompensation, OutputCanBeSwitchedOffWhileAnotherErrorPropagates) {
  fpga.sim.fpga().errorAt[{1, 0x601}] = 1;
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8189u), codeOf([&] { probe.setOutputEnable(true); }));
  struct SwitchOff {
    wavexFPGA::ProbeCompensationSubsystem& probe;
    ~SwitchOff() { probe.setOutputEnable(false); }
  };
  EXPECT_THROW(
      {
        SwitchOff guard{probe};
        throw std::runtime_error("first");
      },
      std::runtime_error);
}

}  // namespace
