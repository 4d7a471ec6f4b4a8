// A real board of each product brought up over the production objects through the exported
// functions, on the simulated FPGA and its board model: the first open initialises the board
// and commits its default clock; commit, initiate and fetch run over the board's engine; close
// releases the FPGA session, the calibration session and the device reset once each; a second
// open in the same process finds the board as it was left and programs no chip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ZuFpgaBoardModel.h"
#include "ZuFpgaSim.h"
#include "ZuFpgaSyncModel.h"
#include "include/zu4410API.h"
#include "source/zu4410API/hardware/RouteControlStandIn.h"
#include "zu4410caldata.h"
#include "zusdo/fetch/WaveformInfo.h"

namespace {

constexpr const char* kRealBitfile = "realboard.wirobitx";
constexpr const char* kRealResource = "PXI1Slot5";
constexpr std::int64_t kRealRecords = 2;
constexpr std::int64_t kRealSamples = 1000;

struct Product {
  std::uint32_t id;
  std::uint32_t channels;
  bool secondVariant;
};

std::string lastErrorOf(std::uint64_t handle) {
  char json[4096] = {0};
  zu4410API_getLastErrorJSON(handle, json, sizeof json);
  return json;
}

class RealBoardSession : public ::testing::TestWithParam<Product> {
 protected:
  void SetUp() override {
    ASSERT_NE(nullptr, routeControl.handle) << dlerror();
    zufpgasim::reset();
    zu4410caldatastandin_reset();
    zufpgasim::registerBitfile(kRealBitfile, zufpgasim::digitizerDesign());
    board = &zufpgasim::board(kRealResource);
    board->identity.productId = GetParam().id;
    board->engineTraits.datapathChannels = GetParam().channels;
    board->engineTraits.fetchChannels = GetParam().channels;
    board->engineTraits.fetchWordBits = 16 * GetParam().channels;
    routeControl.clearLog();
  }
  void TearDown() override {
    zufpgasim::reset();
    zu4410caldatastandin_reset();
  }

  std::uint64_t open() {
    std::uint64_t handle = 0;
    EXPECT_EQ(0, zu4410API_OpenSession("io", kRealResource, "Dev5", kRealBitfile, 0,
                                       static_cast<std::int32_t>(GetParam().id), &handle, 1, nullptr))
        << lastErrorOf(0);
    return handle;
  }

  std::size_t count(const std::string& line) const {
    return static_cast<std::size_t>(std::count(board->calls.begin(), board->calls.end(), line));
  }

  // Writes the board saw to a block since its logs were last cleared.
  std::size_t writesTo(std::uint16_t block) const {
    return static_cast<std::size_t>(std::count_if(board->model->trace.begin(), board->model->trace.end(),
                                                  [&](const zufpgasim::BoardAccess& a) {
                                                    return a.write && a.block == block;
                                                  }));
  }

  boardfakes::RouteControlStandIn routeControl;
  zufpgasim::Board* board = nullptr;
};

TEST_P(RealBoardSession, OpensCommitsAcquiresFetchesClosesAndReopensWithoutProgramming) {
  const Product product = GetParam();
  std::uint64_t handle = open();
  ASSERT_NE(0u, handle);
  ASSERT_NE(nullptr, board->model);
  const zufpgasim::BoardModel& model = *board->model;
  // The fresh board was brought up: phase DAC initialised, the device-initialised flag set,
  // the clock chip programmed and the clock recorded valid at route 0; no chip reached
  // without its selection.
  EXPECT_GE(model.phaseDac.size(), 3u);
  EXPECT_EQ(1u, model.value(400, 0, 6));
  EXPECT_FALSE(model.clockChip.empty());
  EXPECT_EQ(1u, model.value(400, 0, 1));
  EXPECT_EQ(0u, model.value(400, 0, 7));
  EXPECT_TRUE(model.violations.empty()) << model.violations.front();
  EXPECT_EQ((std::vector<std::string>{"initiateDeviceReset", "completeDeviceReset"}), routeControl.resets());
  EXPECT_EQ(1u, zu4410caldatastandin_openSessions());

  for (std::uint32_t c = 0; c < product.channels; ++c) {
    const std::string name = std::to_string(c);
    ASSERT_EQ(0, zu4410API_SetAttributeBoolean(handle, name.c_str(), ZU4410API_ATTR_CHANNEL_ENABLED, 1, nullptr));
    ASSERT_EQ(0, zu4410API_SetAttributeBoolean(handle, name.c_str(), ZU4410API_ATTR_FETCH_CHANNEL_SELECTED, 1,
                                               nullptr));
  }
  ASSERT_EQ(0, zu4410API_SetAttributeDouble(handle, "0", ZU4410API_ATTR_VERTICAL_RANGE, 2.0, nullptr))
      << lastErrorOf(handle);
  ASSERT_EQ(0, zu4410API_SetAttributeInt64(handle, "", ZU4410API_ATTR_NUMBER_OF_RECORDS, kRealRecords, nullptr));
  ASSERT_EQ(0, zu4410API_SetAttributeInt64(handle, "", ZU4410API_ATTR_MIN_NUMBER_OF_POINTS, kRealSamples, nullptr));
  ASSERT_EQ(0, zu4410API_SetAttributeInt64(handle, "", ZU4410API_ATTR_FETCH_NUMBER_OF_RECORDS, kRealRecords,
                                           nullptr));
  ASSERT_EQ(0, zu4410API_SetAttributeInt32(handle, "", ZU4410API_ATTR_FETCH_DATA_TYPE, ZU4410API_FETCH_INT16,
                                           nullptr));
  board->model->clearLogs();
  ASSERT_EQ(0, zu4410API_Commit(handle, nullptr)) << lastErrorOf(handle);
  // The channel settings reached the CPLD; the second variant's front ends and offset DACs too.
  EXPECT_GT(writesTo(402), 0u);
  if (product.secondVariant) {
    EXPECT_FALSE(model.frontEndWrites[0].empty());
    EXPECT_FALSE(model.offsetDac[0].empty());
  }
  EXPECT_TRUE(model.violations.empty()) << model.violations.front();

  ASSERT_EQ(0, zu4410API_Initiate(handle, nullptr)) << lastErrorOf(handle);
  EXPECT_EQ(static_cast<std::uint64_t>(kRealRecords), board->engine->recordsAcquired());
  const std::size_t waveforms = static_cast<std::size_t>(kRealRecords) * product.channels;
  std::vector<std::vector<std::int16_t>> data(waveforms, std::vector<std::int16_t>(kRealSamples, -1));
  std::vector<::WaveformInfo> info(waveforms);
  std::vector<void*> dataPointers, infoPointers;
  for (std::size_t w = 0; w < waveforms; ++w) {
    dataPointers.push_back(data[w].data());
    infoPointers.push_back(&info[w]);
  }
  ASSERT_EQ(0, zu4410API_Fetch(handle, dataPointers.data(), infoPointers.data(), 5.0, nullptr))
      << lastErrorOf(handle);
  // Channels within records, each exactly the samples the engine streamed for it.
  for (std::size_t w = 0; w < waveforms; ++w) {
    const std::uint64_t record = w / product.channels;
    const std::size_t channel = w % product.channels;
    SCOPED_TRACE("record " + std::to_string(record) + " channel " + std::to_string(channel));
    EXPECT_EQ(kRealSamples, info[w].actualSamples);
    const std::vector<std::uint8_t> stream = board->engine->streamOf(record, 0, kRealSamples);
    ASSERT_GE(stream.size(), static_cast<std::size_t>(kRealSamples) * product.channels * 2);
    std::vector<std::int16_t> streamed(kRealSamples);
    for (std::size_t s = 0; s < streamed.size(); ++s) {
      const std::size_t at = (s * product.channels + channel) * 2;
      streamed[s] = static_cast<std::int16_t>(stream[at] | stream[at + 1] << 8);
    }
    EXPECT_EQ(streamed, data[w]);
  }

  board->calls.clear();
  routeControl.clearLog();
  ASSERT_EQ(0, zu4410API_CloseSession(handle, nullptr));
  EXPECT_EQ(1u, count("ZuFpgaDll_Close"));
  EXPECT_EQ(0u, zu4410caldatastandin_openSessions());

  // The board keeps its state: the next open downloads nothing, writes no clock-chip byte and
  // no phase-DAC word, and leaves the recorded clock as it is.
  const std::size_t downloads = board->downloadCount;
  board->model->clearLogs();
  handle = open();
  ASSERT_NE(0u, handle);
  EXPECT_EQ(downloads, board->downloadCount);
  EXPECT_TRUE(board->model->clockChip.empty());
  EXPECT_TRUE(board->model->phaseDac.empty());
  EXPECT_EQ(0u, writesTo(403));
  EXPECT_EQ(0u, writesTo(400));
  EXPECT_EQ(1u, board->model->value(400, 0, 1));
  EXPECT_EQ((std::vector<std::string>{"initiateDeviceReset", "completeDeviceReset"}), routeControl.resets());
  ASSERT_EQ(0, zu4410API_CloseSession(handle, nullptr));
  EXPECT_EQ(0u, zu4410caldatastandin_openSessions());
}

// A failing step of the first open leaves nothing open: the open returns the step's code, the
// FPGA session is closed once, no calibration session stays open and the device reset is
// completed.
TEST_P(RealBoardSession, AFailingStepOfTheOpenLeavesNothingOpen) {
  struct Case {
    const char* what;
    std::int32_t code;
  } cases[] = {{"calibration session", -63555},
               {"power never ready", static_cast<std::int32_t>(0xBFFA830Cu)},
               {"no clock chip block", static_cast<std::int32_t>(0xBFFA8185u)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zufpgasim::reset();
    zu4410caldatastandin_reset();
    zufpgasim::Design design = zufpgasim::digitizerDesign();
    if (std::string(c.what) == "no clock chip block") zufpgasim::removeSubsystem(design, 403);
    zufpgasim::registerBitfile(kRealBitfile, design);
    board = &zufpgasim::board(kRealResource);
    board->identity.productId = GetParam().id;
    if (std::string(c.what) == "calibration session") zu4410caldatastandin_failOpen(c.code, 1);
    if (std::string(c.what) == "power never ready") {
      // The board runs the design already; its power-good bit never comes.
      board->load(design);
      board->running = true;
      board->model->setBitsAfterReads(401, 0, zufpgasim::BoardModel::kBoardStatus, 1u << 9,
                                      zufpgasim::BoardModel::kNever);
    }
    routeControl.clearLog();
    std::uint64_t handle = 0;
    EXPECT_EQ(c.code, zu4410API_OpenSession("io", kRealResource, "Dev5", kRealBitfile, 0,
                                            static_cast<std::int32_t>(GetParam().id), &handle, 1, nullptr));
    EXPECT_EQ(1u, count("ZuFpgaDll_Close"));
    EXPECT_EQ(0u, zu4410caldatastandin_openSessions());
    EXPECT_EQ((std::vector<std::string>{"initiateDeviceReset", "completeDeviceReset"}), routeControl.resets());
  }
}

INSTANTIATE_TEST_SUITE_P(Products, RealBoardSession,
                         ::testing::Values(Product{0x7790, 4, false}, Product{0x7791, 8, false},
                                           Product{0x7794, 4, true}, Product{0x7795, 8, true}),
                         [](const ::testing::TestParamInfo<Product>& info) {
                           char name[16];
                           std::snprintf(name, sizeof name, "Product%04X", info.param.id);
                           return std::string(name);
                         });

}  // namespace
