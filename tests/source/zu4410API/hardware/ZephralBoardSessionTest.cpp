// A device session opened on a real board whose FPGA is the simulated one: the device API's
// opening, the route-control library's device reset around the FPGA open, and the session's
// commit, initiate, fetch and abort over the board's own acquisition engine. The model's
// objects that this library does not build yet are fakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ZuFpgaSim.h"
#include "include/zu4410API.h"
#include "source/zu4410API/SessionOpening.h"
#include "source/zu4410API/hardware/RouteControlStandIn.h"
#include "source/zu4410API/hardware/ZephralBoardFakes.h"
#include "source/zu4410API/hardware/ZephralHardware.h"
#include "zu4410caldata.h"
#include "zusdo/fetch/WaveformInfo.h"
#include "zusdo/session/ModelSessions.h"

namespace {

constexpr const char* kSessionBitfile = "session.wirobitx";
constexpr std::int64_t kRecords = 2;
constexpr std::int64_t kSamples = 1000;

class ZephralBoardSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(nullptr, routeControl.handle) << dlerror();
    zufpgasim::reset();
    zu4410caldatastandin_reset();
    zufpgasim::registerBitfile(kSessionBitfile, zufpgasim::digitizerDesign());
    board = &zufpgasim::board("PXI1Slot3");
    board->identity.productId = 0x7790;
    bench.log = &board->calls;
    zu4410API::ZephralHardwareFactories factories = boardfakes::factoriesOf(bench);
    factories.createAcquisition = saved.createAcquisition;
    zu4410API::setDefaultZephralHardwareFactories(factories);
    routeControl.clearLog();
  }
  void TearDown() override {
    zu4410API::setDefaultZephralHardwareFactories(saved);
    zufpgasim::reset();
    zu4410caldatastandin_reset();
  }

  boardfakes::RouteControlStandIn routeControl;
  zu4410API::ZephralHardwareFactories saved = zu4410API::defaultZephralHardwareFactories();
  boardfakes::Bench bench;
  zufpgasim::Board* board = nullptr;
};

// A board of 4 and one of 8 channels, the engine streaming every channel.
class ZephralBoardSessionOfChannels : public ZephralBoardSession,
                                      public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(ZephralBoardSessionOfChannels, OpensCommitsInitiatesFetchesAbortsAndClosesOverTheBoard) {
  bench.channels = GetParam();
  board->engineTraits.datapathChannels = GetParam();
  board->engineTraits.fetchChannels = GetParam();
  board->engineTraits.fetchWordBits = 16 * GetParam();
  {
    const zu4410API::SessionReference session =
        zu4410API::openSession("io", "PXI1Slot3", "Dev3", kSessionBitfile, 0, 0x7790, 1);
    ASSERT_TRUE(session);
    EXPECT_NE(nullptr, dynamic_cast<zu4410API::ZephralSession*>(session.get()));
    EXPECT_FALSE(session->hardware->isSimulated());
    // The device reset of route control brackets the FPGA open; no download was needed.
    EXPECT_EQ((std::vector<std::string>{"initiateDeviceReset", "completeDeviceReset"}),
              routeControl.resets());
    EXPECT_EQ(0u, board->downloadCount);
    EXPECT_EQ(1u, zu4410caldatastandin_openSessions());

    // Two records of 1000 samples on every channel, each fetched as 16-bit codes.
    auto& registry = session->registry;
    for (std::uint32_t c = 0; c < bench.channels; ++c) {
      const std::string name = std::to_string(c);
      registry.getPublicAPIAttribute<bool>(1250005, name.c_str()).set(true);
      registry.getPublicAPIAttribute<bool>(1150501, name.c_str()).set(true);
    }
    registry.getPublicAPIAttribute<std::int64_t>(1150001, "").set(kRecords);
    registry.getPublicAPIAttribute<std::int64_t>(1250009, "").set(kSamples);
    registry.getPublicAPIAttribute<std::int64_t>(1150080, "").set(kRecords);
    session->commit();
    // The commit hands the record settings to the board's engine.
    EXPECT_EQ(kRecords, static_cast<std::int64_t>(board->engine->setting(7)));
    session->initiate();
    EXPECT_EQ(static_cast<std::uint64_t>(kRecords), board->engine->recordsAcquired());
    EXPECT_TRUE(session->hardware->isAcquisitionDone());

    registry.getPublicAPIAttribute<std::int32_t>(1150502, "").set(2);
    const std::size_t waveforms = static_cast<std::size_t>(kRecords) * bench.channels;
    std::vector<std::vector<std::int16_t>> data(waveforms, std::vector<std::int16_t>(kSamples, -1));
    std::vector<::WaveformInfo> info(waveforms);
    std::vector<void*> dataPointers, infoPointers;
    for (std::size_t w = 0; w < waveforms; ++w) {
      dataPointers.push_back(data[w].data());
      infoPointers.push_back(&info[w]);
    }
    session->fetch(dataPointers.data(), infoPointers.data(), 5.0);
    // Each waveform, channels within records, holds exactly the samples the engine streamed
    // for that record and channel (the stream interleaves the channels, little-endian).
    const zufpgasim::EngineTraits& traits = board->engine->traits;
    ASSERT_EQ(16u, traits.fetchSampleBits);
    ASSERT_EQ(bench.channels, traits.fetchChannels);
    for (std::size_t w = 0; w < waveforms; ++w) {
      const std::uint64_t record = w / bench.channels;
      const unsigned channel = static_cast<unsigned>(w % bench.channels);
      SCOPED_TRACE("record " + std::to_string(record) + " channel " + std::to_string(channel));
      EXPECT_EQ(kSamples, info[w].actualSamples);
      const std::vector<std::uint8_t> stream = board->engine->streamOf(record, 0, kSamples);
      ASSERT_GE(stream.size(), static_cast<std::size_t>(kSamples) * bench.channels * 2);
      std::vector<std::int16_t> streamed(kSamples);
      for (std::size_t s = 0; s < streamed.size(); ++s) {
        const std::size_t at = (s * bench.channels + channel) * 2;
        streamed[s] = static_cast<std::int16_t>(stream[at] | stream[at + 1] << 8);
      }
      EXPECT_EQ(streamed, data[w]);
    }
    session->abort();
  }
  // The last reference closes the board: the FPGA session and the calibration data.
  EXPECT_EQ(1, static_cast<int>(std::count(board->calls.begin(), board->calls.end(), "ZuFpgaDll_Close")));
  EXPECT_EQ(0u, zu4410caldatastandin_openSessions());
  EXPECT_EQ(0, bench.alive);
}

INSTANTIATE_TEST_SUITE_P(Boards, ZephralBoardSessionOfChannels, ::testing::Values(4u, 8u));

// The same through the C functions: the handle, a second open of the resource refused, close.
TEST_F(ZephralBoardSession, TheDeviceApiOpensAndClosesTheBoard) {
  zuerr::Status status;
  std::uint64_t handle = 0;
  ASSERT_EQ(0, zu4410API_OpenSession("io", "PXI1Slot3", "Dev3", kSessionBitfile, 0, 0x7790, &handle, 1, &status))
      << status.jsonText();
  EXPECT_NE(0u, handle);
  std::uint64_t second = 0;
  zuerr::Status refused;
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA402E),
            zu4410API_OpenSession("io", "PXI1Slot3", "Dev3", kSessionBitfile, 0, 0x7790, &second, 1, &refused));
  EXPECT_EQ(0, zu4410API_Commit(handle, &status)) << status.jsonText();
  EXPECT_EQ(0, zu4410API_CloseSession(handle, &status));
  EXPECT_EQ(1, static_cast<int>(std::count(board->calls.begin(), board->calls.end(), "ZuFpgaDll_Close")));
  EXPECT_EQ(0u, zu4410caldatastandin_openSessions());
  EXPECT_EQ(0, bench.alive);
}

TEST_F(ZephralBoardSession, AFailingStepOfTheOpenLeavesNothingOpen) {
  bench.failingFactory = "syncResources";
  bench.failingCode = -777;
  try {
    zu4410API::openSession("io", "PXI1Slot3", "Dev3", kSessionBitfile, 0, 0x7790, 1);
    FAIL() << "no exception";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(-777, e.status.code);
  }
  EXPECT_EQ(1, static_cast<int>(std::count(board->calls.begin(), board->calls.end(), "ZuFpgaDll_Close")));
  EXPECT_EQ(0u, zu4410caldatastandin_openSessions());
  EXPECT_EQ(0, bench.alive);
  EXPECT_EQ((std::vector<std::string>{"initiateDeviceReset", "completeDeviceReset"}), routeControl.resets());
}

}  // namespace
