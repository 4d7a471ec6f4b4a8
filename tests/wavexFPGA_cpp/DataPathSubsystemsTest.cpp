// Data path control, decimation and fetch channel selection on the simulated scope FPGA.
#include <gtest/gtest.h>

#include <stdexcept>

#include "wavexFPGA_cpp/DatapathControlSubsystem.h"
#include "wavexFPGA_cpp/DecimationSubsystem.h"
#include "wavexFPGA_cpp/FetchChannelSelectSettings.h"
#include "wavexFPGA_cpp/FetchChannelSelectSubsystem.h"
#include "wavexFPGA_cpp/FIRFilterSubsystem.h"
#include "wavexFPGA_cpp/FiltersSubsystem.h"
#include "wavexFPGA_cpp/ProbeCompensationSubsystem.h"
#include "wavexFPGA_cpp/TriggerSubsystem.h"
#include "wavexFPGA_cpp/ScopeFpga.h"

namespace {

using zutest::codeOf;
using zutest::ScopeFpga;
using zutest::Writes;

// Each test gets a fresh simulated FPGA and a data path wrapper on its bus, using register file
// context 2004.
class DataPath : public ::testing::Test {
 protected:
  ScopeFpga fpga;
  wavexFPGA::DatapathControlSubsystem datapath{fpga.sim.bus.get(), fpga.context(2004)};
};

// The second call with the same mask finds it cached and writes no word.
TEST_F(DataPath, ConfigureChannelsWritesGroupSizeAndMaskOnce) {
  datapath.configureChannels(0x0007);
  // Target 1, register 0 of the data path at 0x400, value 0x704, with completion.
  EXPECT_EQ(std::vector<std::uint64_t>{0x0104000000070401u}, fpga.words());
  datapath.configureChannels(0x0007);
  EXPECT_EQ(1u, fpga.words().size());
  EXPECT_EQ(0x0007, datapath.getChannelMask());
}

// Bit 16 lies beyond sixteen channels. The error's JSON names the constant, component and source
// file, and neither the bus nor the cached register 0 sees the value.
TEST_F(DataPath, MaskAboveSixteenChannelsIsRefusedBeforeAnythingChanges) {
  std::string json;
  EXPECT_EQ(-52003, codeOf([&] { datapath.configureChannels(0x10000); }, &json));
  EXPECT_EQ("nZUAPALS100_tStatus_kSoftwareFault", zutest::member(json.c_str(), "error_constant"));
  EXPECT_EQ("zu4410api", zutest::member(json.c_str(), "component"));
  EXPECT_NE(std::string::npos, zutest::member(json.c_str(), "file").find("DatapathControlSubsystem.cpp"));
  EXPECT_TRUE(fpga.words().empty());
  EXPECT_EQ(0u, datapath.regmap().entry(0).value);
  // A fresh wrapper's registers are all dirty: the mask is not known yet.
  EXPECT_EQ(-52003, codeOf([&] { datapath.getChannelMask(); }));
}

// After the register window is replaced and the map reinitialized, the write fails with -52006.
// The cached mask is then unknown, so reading it fails with -52003 rather than returning 0x3.
TEST_F(DataPath, MaskIsUnknownAfterAFailedWrite) {
  datapath.regmap().window = {0, 1, 0xFFFFFFFFu};
  datapath.regmap().initialize();
  EXPECT_EQ(-52006, codeOf([&] { datapath.configureChannels(0x3); }));
  EXPECT_EQ(-52003, codeOf([&] { datapath.getChannelMask(); }));
}

// Register 1 is written on each call without caching, and its cached value reads back 0.
TEST_F(DataPath, StartStrobeIsWrittenEveryTimeAndReadsBackClear) {
  datapath.sendStartStrobe();
  datapath.sendStartStrobe();
  EXPECT_EQ((Writes{{1, 1}, {1, 1}}), fpga.file(2004).writes);
  EXPECT_EQ(0u, datapath.regmap().entry(1).value);
}

// Register 3 is read from the bus each time. An error injected at 0x403, register 3 of the block
// at 0x400, surfaces as the thrown status.
TEST_F(DataPath, StatusWordComesFromTheBus) {
  fpga.file(2004).setValue(3, 0xABCDEF0123456789u);
  EXPECT_EQ(0xABCDEF0123456789u, datapath.readStatus());
  fpga.sim.fpga().errorAt[{1, 0x403}] = 1;
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8189u), codeOf([&] { datapath.readStatus(); }));
}

// 0x12345 is cut to 0x2345, so the second call matches the cached value and only one write reaches
// register 0.
TEST(Decimation, FactorIsCutToSixteenBitsAndWrittenWhenChanged) {
  ScopeFpga fpga;
  wavexFPGA::DecimationSubsystem decimation(fpga.sim.bus.get(), fpga.context(2001));
  decimation.setDecimationFactor(0x12345);
  decimation.setDecimationFactor(0x2345);
  EXPECT_EQ((Writes{{0, 0x2345}}), fpga.file(2001).writes);
}

// Returns true when it wrote, and false when the selection matched the cached one.
TEST(FetchChannelSelect, WritesTheSelectionOnceAndSaysWhetherItWrote) {
  ScopeFpga fpga;
  wavexFPGA::FetchChannelSelectSubsystem select(fpga.sim.bus.get(), fpga.context(2003));
  EXPECT_TRUE(select.configureFetchChannels(8, 0x5, 0x1));
  EXPECT_EQ((Writes{{0, 0x00550401}}), fpga.file(2003).writes);
  EXPECT_FALSE(select.configureFetchChannels(8, 0x5, 0x1));
  EXPECT_EQ(1u, fpga.file(2003).writes.size());
}

// Three acquired channels (0x7) form groups of four, and fetched channel 2 is third in each group.
// So 16 slots select positions 2, 6, 10 and 14: mask 0x4444, four slots and one fetch channel.
TEST(FetchChannelSelectSettings, Selections) {
  struct Case {
    std::uint32_t slots, acquired, fetched;
    std::uint16_t slotMask;
    std::uint8_t selected, fetchCount;
  } cases[] = {
      {8, 0x5, 0x1, 0x55, 4, 1},
      {8, 0x5, 0x5, 0xFF, 8, 2},      // everything acquired is fetched: every position
      {4, 0xF, 0x2, 0x2, 1, 1},       // one block of four
      {8, 0x1, 0x1, 0xFF, 8, 1},      // one channel fills every slot
      {16, 0x7, 0x4, 0x4444, 4, 1},   // three channels in groups of four: the fourth slot idle
      {8, 0x3, 0x0, 0x0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slots << " " << c.acquired << " " << c.fetched);
    const wavexFPGA::FetchChannelSelectSettings s(c.slots, c.acquired, c.fetched);
    EXPECT_EQ(c.slotMask, s.slotMask);
    EXPECT_EQ(c.selected, s.selectedSlotCount);
    EXPECT_EQ(c.fetchCount, s.fetchChannelCount);
  }
}

// validate writes the group size even when it refuses. Acquired or fetched masks above 16 bits are
// refused. A slot count above 16 throws std::out_of_range, 0xFFFFFFFF included, while 16 passes.
TEST(FetchChannelSelectSettings, RefusedArguments) {
  std::uint8_t group = 0;
  // Five channels form groups of eight, more than four slots.
  EXPECT_EQ(-52003, codeOf([&] { wavexFPGA::FetchChannelSelectSettings::validate(4, 0x1F, 0x1, &group); }));
  EXPECT_EQ(8, group);
  EXPECT_EQ(0, codeOf([&] { wavexFPGA::FetchChannelSelectSettings::validate(8, 0x1F, 0x1, &group); }));
  EXPECT_EQ(-52003, codeOf([&] { wavexFPGA::FetchChannelSelectSettings::validate(8, 0x10001, 0x1, &group); }));
  EXPECT_EQ(-52003, codeOf([&] { wavexFPGA::FetchChannelSelectSettings::validate(8, 0x1, 0x10000, &group); }));
  // No channel acquired: refused instead of stepping through groups of size 0.
  EXPECT_EQ(-52003, codeOf([&] { wavexFPGA::FetchChannelSelectSettings(8, 0, 0); }));
  // More than 16 slot positions.
  EXPECT_THROW(wavexFPGA::FetchChannelSelectSettings(17, 0x1, 0x1), std::out_of_range);
  EXPECT_THROW(wavexFPGA::FetchChannelSelectSettings(0xFFFFFFFFu, 0x1, 0x1), std::out_of_range);
  EXPECT_NO_THROW(wavexFPGA::FetchChannelSelectSettings(16, 0x1, 0x1));
}

// The size is the acquired channel count rounded up to a power of two. 0x7 has 3 channels and
// gives 4, 0x1F gives 8 and 0x1FF gives 16; an empty mask gives 0.
TEST(FetchChannelSelectSettings, ChannelGroupSizes) {
  struct Case {
    std::uint32_t mask;
    std::uint8_t size;
  } cases[] = {{0x0, 0}, {0x1, 1}, {0x3, 2}, {0x7, 4}, {0xF, 4}, {0x1F, 8}, {0xFF, 8}, {0x1FF, 16}, {0xFFFF, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(c.size, wavexFPGA::channelGroupSize(c.mask));
  }
}

// All subsystems share one bus, and every register of every map is scanned; only register 2 of the
// FIR map is write-through. Each map also reports the same string for both version queries.
TEST(ScopeMaps, OnlyTheFirDataPortWritesThrough) {
  ScopeFpga fpga;
  zuifw::FIFORegBus* bus = fpga.sim.bus.get();
  wavexFPGA::DatapathControlSubsystem datapath(bus, fpga.context(2004));
  wavexFPGA::DecimationSubsystem decimation(bus, fpga.context(2001));
  wavexFPGA::FetchChannelSelectSubsystem select(bus, fpga.context(2003));
  wavexFPGA::FiltersSubsystem filters(bus, fpga.context(2005));
  wavexFPGA::FIRFilterSubsystem fir(bus, fpga.context(2007));
  wavexFPGA::ProbeCompensationSubsystem probe(bus, fpga.context(2006));
  wavexFPGA::TriggerSubsystem trigger(bus, fpga.context(2002));
  const arm::RegisterMap* maps[] = {&datapath.regmap(), &decimation.regmap(), &select.regmap(), &filters.regmap(),
                                    &fir.regmap(),      &probe.regmap(),      &trigger.regmap()};
  std::vector<std::pair<const arm::RegisterMap*, std::uint32_t>> writeThrough;
  for (const arm::RegisterMap* map : maps) {
    for (std::uint32_t i = 0; i < map->layout().registerCount; ++i) {
      if (map->layout().registers[i].kind == arm::RegisterKind::WriteThrough) writeThrough.emplace_back(map, i);
    }
    EXPECT_STREQ("--oldestCompatibleVersion", map->getVersion());
    EXPECT_STREQ("--oldestCompatibleVersion", map->getOldestCompatibleVersion());
  }
  EXPECT_EQ((std::vector<std::pair<const arm::RegisterMap*, std::uint32_t>>{{&fir.regmap(), 2}}), writeThrough);
}

}  // namespace
