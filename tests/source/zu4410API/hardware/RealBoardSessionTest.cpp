// A real board of each product brought up over the production objects through the exported
// functions, on the simulated FPGA and its board model: the first open initialises the board
// and commits its default clock; commit, initiate and fetch run over the board's engine; close
// releases the FPGA session, the calibration session and the device reset once each; a second
// open in the same process finds the board as it was left and programs no chip.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ZuFpgaBoardModel.h"
#include "ZuFpgaSim.h"
#include "ZuFpgaSyncModel.h"
#include "include/zu4410API.h"
#include "source/zu4410API/hardware/RouteControlStandIn.h"
#include "source/zu4410API/hardware/ZephralHardware.h"
#include "support/zuerr/Status.h"
#include "zu4410caldata.h"
#include "zu4410u.h"
#include "zuGroupAUtilities/RaisedError.h"
#include "zuajel.h"
#include "zusdo/expert/RecordingRouteControl.h"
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

// Runs the peer program on the board of the resource and returns what it printed (empty when it
// failed).
std::string reopenInAnotherProcess(const Product& product) {
  int out[2];
  if (pipe(out) != 0) return "";
  const std::string id = std::to_string(product.id);
  const std::string channels = std::to_string(product.channels);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execl(ZU_REAL_BOARD_PEER, ZU_REAL_BOARD_PEER, kRealResource, kRealBitfile, id.c_str(), channels.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(got));
  close(out[0]);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
  return text;
}

std::string lastErrorOf(std::uint64_t handle) {
  char json[4096] = {0};
  zu4410API_getLastErrorJSON(handle, json, sizeof json);
  return json;
}

class RealBoardSession : public ::testing::TestWithParam<Product> {
 protected:
  void SetUp() override {
    ASSERT_NE(nullptr, routeControl.handle) << dlerror();
    // The board keeps its records in a directory of this test, where another process finds them.
    char pattern[] = "/tmp/zu4410api-board-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    stateDirectory = pattern;
    setenv(zufpgasim::BoardModel::kStateDirectoryVariable, stateDirectory.c_str(), 1);
    zufpgasim::reset();
    zu4410caldatastandin_reset();
    zuajelStandIn_reset();
    zu4410ustandin_reset();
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
    std::remove(zufpgasim::BoardModel::stateFile(stateDirectory, kRealResource).c_str());
    rmdir(stateDirectory.c_str());
    unsetenv(zufpgasim::BoardModel::kStateDirectoryVariable);
  }

  std::uint64_t open() {
    std::uint64_t handle = 0;
    EXPECT_EQ(0, zu4410API_OpenSession("io", kRealResource, "Dev5", kRealBitfile, 0,
                                       static_cast<std::int32_t>(GetParam().id), &handle, 1, nullptr))
        << lastErrorOf(0);
    return handle;
  }

  // Every channel enabled and fetched, a 2 V range on channel 0, two records of 1000 samples.
  void configureAcquisition(std::uint64_t handle) {
    for (std::uint32_t c = 0; c < GetParam().channels; ++c) {
      const std::string name = std::to_string(c);
      ASSERT_EQ(
          0, zu4410API_SetAttributeBoolean(handle, name.c_str(), ZU4410API_ATTR_CHANNEL_ENABLED, 1, nullptr));
      ASSERT_EQ(0, zu4410API_SetAttributeBoolean(handle, name.c_str(), ZU4410API_ATTR_FETCH_CHANNEL_SELECTED,
                                                 1, nullptr));
    }
    ASSERT_EQ(0, zu4410API_SetAttributeDouble(handle, "0", ZU4410API_ATTR_VERTICAL_RANGE, 2.0, nullptr))
        << lastErrorOf(handle);
    ASSERT_EQ(
        0, zu4410API_SetAttributeInt64(handle, "", ZU4410API_ATTR_NUMBER_OF_RECORDS, kRealRecords, nullptr));
    ASSERT_EQ(0, zu4410API_SetAttributeInt64(handle, "", ZU4410API_ATTR_MIN_NUMBER_OF_POINTS, kRealSamples,
                                             nullptr));
    ASSERT_EQ(0, zu4410API_SetAttributeInt64(handle, "", ZU4410API_ATTR_FETCH_NUMBER_OF_RECORDS, kRealRecords,
                                             nullptr));
    ASSERT_EQ(0, zu4410API_SetAttributeInt32(handle, "", ZU4410API_ATTR_FETCH_DATA_TYPE,
                                             ZU4410API_FETCH_INT16, nullptr));
  }

  // Initiates and fetches every record: each waveform is exactly what the engine streamed for
  // its record and channel.
  void acquireAndFetchTheBoardsStream(std::uint64_t handle) {
    const Product product = GetParam();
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
    // Channels within records.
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
  }

  std::size_t count(const std::string& line) const {
    return static_cast<std::size_t>(std::count(board->calls.begin(), board->calls.end(), line));
  }

  // Writes the board saw to a block since its logs were last cleared.
  std::size_t writesTo(std::uint16_t block) const {
    return static_cast<std::size_t>(
        std::count_if(board->model->trace.begin(), board->model->trace.end(),
                      [&](const zufpgasim::BoardAccess& a) { return a.write && a.block == block; }));
  }

  boardfakes::RouteControlStandIn routeControl;
  zufpgasim::Board* board = nullptr;
  std::string stateDirectory;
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
  EXPECT_EQ(4u, model.phaseDac.size());
  EXPECT_EQ(1u, model.value(400, 0, 6));
  EXPECT_FALSE(model.clockChip.empty());
  EXPECT_EQ(1u, model.value(400, 0, 1));
  EXPECT_EQ(0u, model.value(400, 0, 7));
  // The settling timers were programmed, the board's status was polled and the clock's rate was
  // recorded: 250 MHz as the bits of a double.
  EXPECT_GT(writesTo(406), 0u);
  EXPECT_TRUE(std::any_of(model.trace.begin(), model.trace.end(), [](const zufpgasim::BoardAccess& a) {
    return !a.write && a.block == 401 && a.offset == zufpgasim::BoardModel::kBoardStatus;
  }));
  EXPECT_EQ(0x41ADCD6500000000u, model.value(400, 0, 8));
  EXPECT_TRUE(model.violations.empty()) << model.violations.front();
  EXPECT_EQ((std::vector<std::string>{"initiateDeviceReset", "completeDeviceReset"}), routeControl.resets());
  EXPECT_EQ(1u, zu4410caldatastandin_openSessions());

  configureAcquisition(handle);
  board->model->clearLogs();
  ASSERT_EQ(0, zu4410API_Commit(handle, nullptr)) << lastErrorOf(handle);
  // The channel settings reached the CPLD, the settling timers and the digital correction; the
  // second variant's front ends and offset DACs too.
  EXPECT_GT(writesTo(402), 0u);
  EXPECT_GT(writesTo(406), 0u);
  EXPECT_GT(writesTo(450), 0u);
  if (product.secondVariant) {
    EXPECT_FALSE(model.frontEndWrites[0].empty());
    EXPECT_FALSE(model.offsetDac[0].empty());
  }
  EXPECT_TRUE(model.violations.empty()) << model.violations.front();

  acquireAndFetchTheBoardsStream(handle);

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

  // So does a program started afterwards.
  EXPECT_EQ("downloads 0 clock-chip bytes 0 phase-DAC words 0 writes to 400 0 clock valid 1\n",
            reopenInAnotherProcess(product));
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
    zu4410ustandin_reset();
    std::remove(zufpgasim::BoardModel::stateFile(stateDirectory, kRealResource).c_str());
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
    EXPECT_EQ((std::vector<std::string>{"initiateDeviceReset", "completeDeviceReset"}),
              routeControl.resets());
  }
}

// An image without the synchronisation subsystem is a board without Tando: it opens, commits
// its clock and channels, acquires and fetches as any other; only the synchronisation
// operations are refused.
TEST_P(RealBoardSession, ABoardWithoutTheSynchronisationSubsystemCommitsAcquiresAndFetches) {
  zufpgasim::reset();
  zufpgasim::Design design = zufpgasim::digitizerDesign();
  zufpgasim::removeSubsystem(design, 700);
  zufpgasim::registerBitfile(kRealBitfile, design);
  board = &zufpgasim::board(kRealResource);
  board->identity.productId = GetParam().id;
  board->engineTraits.datapathChannels = GetParam().channels;
  board->engineTraits.fetchChannels = GetParam().channels;
  board->engineTraits.fetchWordBits = 16 * GetParam().channels;

  const std::uint64_t handle = open();
  ASSERT_NE(0u, handle);
  configureAcquisition(handle);
  ASSERT_EQ(0, zu4410API_Commit(handle, nullptr)) << lastErrorOf(handle);
  EXPECT_EQ(1u, board->model->value(400, 0, 1));
  acquireAndFetchTheBoardsStream(handle);
  // Committing again (the channel's range changed) and initiating again work as well.
  ASSERT_EQ(0, zu4410API_SetAttributeDouble(handle, "0", ZU4410API_ATTR_VERTICAL_RANGE, 5.0, nullptr));
  ASSERT_EQ(0, zu4410API_Commit(handle, nullptr)) << lastErrorOf(handle);
  acquireAndFetchTheBoardsStream(handle);
  EXPECT_TRUE(board->model->violations.empty()) << board->model->violations.front();
  ASSERT_EQ(0, zu4410API_CloseSession(handle, nullptr));
  EXPECT_EQ(0u, zu4410caldatastandin_openSessions());

  // What needs a synchronisation block is refused; leaving the triggers unsynchronised is not.
  const std::shared_ptr<zusdo::HardwareInterface> hardware = zu4410API::makeZephralHardware(
      kRealResource, kRealBitfile, false, std::make_shared<zusdo_test::RecordingRouteControl>(), "Dev5");
  EXPECT_EQ(0, zutest::raisedBy([&] { hardware->configureTriggerSync(false, true, false, true); }).code);
  EXPECT_EQ(0, zutest::raisedBy([&] { hardware->configureTandoGenerator(4, 4); }).code);
  EXPECT_EQ(-52006, zutest::raisedBy([&] { hardware->configureTriggerSync(true, true, false, false); }).code);
  EXPECT_EQ(-52006, zutest::raisedBy([&] { hardware->configureTriggerSync(false, false, true, false); }).code);
  EXPECT_EQ(-52006, zutest::raisedBy([&] { hardware->adjustTandoCoarse(1, 100); }).code);
  EXPECT_EQ(-52006, zutest::raisedBy([&] { hardware->adjustSampleClockTimebaseCoarse(1); }).code);
}

// A clocking fault of the board makes the next commit recover it: the bitfile is downloaded
// again inside a device reset, the objects over it are rebuilt on the fresh board (which is
// brought up as a first open does) and acquisition and fetch work again.
TEST_P(RealBoardSession, AClockingFaultMakesTheNextCommitRecoverTheBoard) {
  const std::uint64_t handle = open();
  ASSERT_NE(0u, handle);
  configureAcquisition(handle);
  ASSERT_EQ(0, zu4410API_Commit(handle, nullptr)) << lastErrorOf(handle);

  char devicePath[256] = {0};
  const zufpgasim::BoardIdentity& id = board->identity;
  ASSERT_EQ(0, zu4410u_getDevicePath(id.interfaceNumber, id.pciBus, id.pciDevice, id.pciFunction, devicePath,
                                     sizeof devicePath));
  zu4410ustandin_setClockingStatus(devicePath, 1);
  const std::size_t downloads = board->downloadCount;
  board->calls.clear();
  routeControl.clearLog();
  ASSERT_EQ(0, zu4410API_SetAttributeInt64(handle, "", ZU4410API_ATTR_NUMBER_OF_RECORDS, kRealRecords + 1,
                                           nullptr));
  ASSERT_EQ(0,
            zu4410API_SetAttributeInt64(handle, "", ZU4410API_ATTR_NUMBER_OF_RECORDS, kRealRecords, nullptr));
  ASSERT_EQ(0, zu4410API_Commit(handle, nullptr)) << lastErrorOf(handle);

  EXPECT_EQ(downloads + 1, board->downloadCount);
  EXPECT_EQ(1u, count("ZuFpgaDll_Download"));
  EXPECT_EQ(1u, count("ZuFpgaDll_Run"));
  EXPECT_EQ(0u, count("ZuFpgaDll_Close"));
  EXPECT_EQ((std::vector<std::string>{"initiateDeviceReset", "completeDeviceReset"}), routeControl.resets());
  // The download emptied the board: the rebuilt objects brought it up again and committed the
  // default clock.
  const zufpgasim::BoardModel& model = *board->model;
  EXPECT_EQ(1u, model.value(400, 0, 6));
  EXPECT_FALSE(model.phaseDac.empty());
  EXPECT_FALSE(model.clockChip.empty());
  EXPECT_EQ(1u, model.value(400, 0, 1));
  EXPECT_TRUE(model.violations.empty()) << model.violations.front();

  acquireAndFetchTheBoardsStream(handle);
  ASSERT_EQ(0, zu4410API_CloseSession(handle, nullptr));
  EXPECT_EQ(0u, zu4410caldatastandin_openSessions());
}

// The attributes of a channel's input that the public header leaves to their numbers.
constexpr std::int32_t kVerticalOffset = 1250002;
constexpr std::int32_t kVerticalCoupling = 1250003;
constexpr std::int32_t kInputImpedance = 1250103;
constexpr std::int32_t kDeviceInformation = 1050510;
constexpr std::int32_t kSyncStateChanged = 1100146;

// One product is enough for what does not depend on the channel count or variant beyond it.
class RealBoardFourChannelSecondVariant : public RealBoardSession {};

// The calibrated offset and the front-end codes of the second variant reach channel 0's chips:
// 1.0 V at 6553.6 codes per volt around 32768 is code 26214; the front-end word carries the
// first code (3, written as 4) in bits 0-2 and the second (13, written as 15 - 13) in bits 7-10.
TEST_P(RealBoardFourChannelSecondVariant, TheOffsetAndTheFrontEndCodesReachTheChannelsChips) {
  const std::uint64_t handle = open();
  ASSERT_NE(0u, handle);
  configureAcquisition(handle);
  ASSERT_EQ(0, zu4410API_SetAttributeDouble(handle, "0", kInputImpedance, 1e6, nullptr))
      << lastErrorOf(handle);
  ASSERT_EQ(0, zu4410API_SetAttributeInt32(handle, "0", kVerticalCoupling, 1, nullptr))
      << lastErrorOf(handle);
  ASSERT_EQ(0, zu4410API_SetAttributeDouble(handle, "0", kVerticalOffset, 1.0, nullptr))
      << lastErrorOf(handle);
  board->model->clearLogs();
  ASSERT_EQ(0, zu4410API_Commit(handle, nullptr)) << lastErrorOf(handle);
  const zufpgasim::BoardModel& model = *board->model;
  ASSERT_FALSE(model.offsetDac[0].empty());
  EXPECT_EQ(26214u, model.offsetDac[0].back() & 0xFFFF);
  EXPECT_EQ(4u, model.frontEnd[0] & 0x7);
  EXPECT_EQ(2u, (model.frontEnd[0] >> 7) & 0xF);
  EXPECT_TRUE(model.violations.empty()) << model.violations.front();

  // 90 V is above the largest range at 1 MOhm: the session's verify refuses it before the board
  // is asked.
  ASSERT_EQ(0, zu4410API_SetAttributeDouble(handle, "0", ZU4410API_ATTR_VERTICAL_RANGE, 90.0, nullptr));
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA4074u), zu4410API_Commit(handle, nullptr));
  ASSERT_EQ(0, zu4410API_CloseSession(handle, nullptr));
}

// The back end itself refuses the range with the largest range of the impedance.
TEST_P(RealBoardFourChannelSecondVariant, TheBackEndRefusesARangeAboveTheLargestOfTheImpedance) {
  auto routeControlSession = std::make_shared<zusdo_test::RecordingRouteControl>();
  const std::shared_ptr<zusdo::HardwareInterface> hardware =
      zu4410API::makeZephralHardware(kRealResource, kRealBitfile, false, routeControlSession, "Dev5");
  auto& board4412 = dynamic_cast<zu4410API::ZephralHardwareInterface&>(*hardware);
  board->model->clearLogs();
  const zutest::RaisedError e = zutest::raisedBy([&] {
    board4412.commitChannelSettings(0, zusdo::kVerticalCouplingDc, false, 1e6, 90.0, 0.0, 0.0, 0.0, 2.5e8);
  });
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8320u), e.code);
  EXPECT_EQ("hsaiDevCapsErrors::kErrorInvalidVerticalRange", e.constant);
  EXPECT_EQ(R"(["The vertical range for ","1M ohm"," impedance must be between 0 V and ",80," V."])",
            e.items);
  EXPECT_EQ(0u, writesTo(402));
}

// The report names the board, its memory, the calibration maps, the CPLD's date and the bitfile.
TEST_P(RealBoardFourChannelSecondVariant, TheDeviceInformationIdentifiesTheBoard) {
  zu4410caldatastandin_setRevisions(7, 5);
  const std::uint64_t handle = open();
  ASSERT_NE(0u, handle);
  board->model->revision = {{0x19, 0x08, 0x27, 0x10}};
  char report[512] = {0};
  ASSERT_EQ(0, zu4410API_GetAttributeString(handle, "", kDeviceInformation, report, sizeof report, nullptr))
      << lastErrorOf(handle);
  EXPECT_STREQ(
      "Product code: x7794, DRAM size(bytes): 2147483648, External calibration map revision: 7, "
      "Self calibration map revision: 5, DC CPLD revision date: 2019-08-27T10, "
      "FPGA bitfile signature: x5A5500014449474954495A4552000017",
      report);
  ASSERT_EQ(0, zu4410API_CloseSession(handle, nullptr));
}

// The synchronisation service reaches the board's synchronisation blocks through the session it
// registered under the IVI session.
TEST_P(RealBoardFourChannelSecondVariant, TheSynchronisationServiceDrivesTheSyncBlocks) {
  const std::uint64_t handle = open();
  ASSERT_NE(0u, handle);
  configureAcquisition(handle);
  ASSERT_EQ(0, zu4410API_Commit(handle, nullptr)) << lastErrorOf(handle);
  constexpr std::uint32_t kKey = 1;
  ASSERT_TRUE(zuajelStandIn_isRegistered(kKey));
  zufpgasim::BoardModel& model = *board->model;
  const auto service = [](zuerr::Status& status) { return reinterpret_cast<ZuajelStatus*>(&status); };
  const auto writes = [&model] {
    return std::count_if(model.trace.begin(), model.trace.end(),
                         [](const zufpgasim::BoardAccess& a) { return a.write; });
  };

  // Coarse adjustments in periods of 4 ns at 250 MHz: ten dynamic-delay steps of the clock chip
  // each, then the converter link is checked. A count equal to the sample-clock to FPGA-clock
  // ratio (2) is no adjustment; a step back is refused before anything is written.
  struct Coarse {
    double time;
    std::int32_t code;
    std::size_t steps;
  } coarse[] = {{12e-9, 0, 30}, {4e-9, 0, 10}, {8e-9, 0, 0}, {-4e-9, -52005, 0}};
  for (const Coarse& c : coarse) {
    SCOPED_TRACE(c.time);
    model.clearLogs();
    zuerr::Status status;
    zuajelStandIn_adjustSampleClockTimebaseCoarse(kKey, c.time, service(status));
    EXPECT_EQ(c.code, status.code) << status.jsonText();
    EXPECT_EQ(std::vector<zufpgasim::ChipWrite>(c.steps, zufpgasim::ChipWrite{0x142, 1}), model.clockChip);
    if (c.steps == 0) {
      EXPECT_EQ(0, writes());
    }
    EXPECT_EQ(c.steps > 0,
              std::any_of(model.trace.begin(), model.trace.end(), [](const zufpgasim::BoardAccess& a) {
                return !a.write && a.block == 401 && a.offset == zufpgasim::BoardModel::kGtxStatus;
              }));
  }
  // A fine adjustment needs a reference clock.
  {
    zuerr::Status status;
    zuajelStandIn_adjustSampleClockTimebase(kKey, 1e-9, service(status));
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA835Bu), status.code);
  }
  // The sync pulse reaches its generator, the measurement's reset and reading the converter.
  const auto reached = [&model](std::uint16_t block) {
    return std::any_of(model.trace.begin(), model.trace.end(),
                       [block](const zufpgasim::BoardAccess& a) { return a.block == block; });
  };
  {
    model.clearLogs();
    zuerr::Status status;
    zuajelStandIn_configureSyncPulse(kKey, service(status));
    EXPECT_EQ(0, status.code) << status.jsonText();
    EXPECT_TRUE(reached(702));
    model.clearLogs();
    zuajelStandIn_resetSyncMeasurement(kKey, service(status));
    EXPECT_EQ(0, status.code) << status.jsonText();
    EXPECT_TRUE(reached(703));
    model.clearLogs();
    board->syncModel->setTdcResult(true, 5, 0);
    zuajelStandIn_measureSyncTiming(kKey, service(status));
    EXPECT_EQ(0, status.code) << status.jsonText();
    EXPECT_TRUE(reached(703));
  }
  // A Tando coarse adjustment writes the Tando generator and leaves the synchronisation state
  // unchanged for the service.
  {
    model.clearLogs();
    zuerr::Status status;
    zuajelStandIn_adjustTandoCoarse(kKey, 3, service(status));
    EXPECT_EQ(0, status.code) << status.jsonText();
    EXPECT_GT(std::count_if(model.trace.begin(), model.trace.end(),
                            [](const zufpgasim::BoardAccess& a) { return a.write && a.block == 701; }),
              0);
    std::uint8_t changed = 1;
    ASSERT_EQ(0, zu4410API_GetAttributeBoolean(handle, "", kSyncStateChanged, &changed, nullptr));
    EXPECT_EQ(0u, changed);
  }
  ASSERT_EQ(0, zu4410API_CloseSession(handle, nullptr));
}

INSTANTIATE_TEST_SUITE_P(Products, RealBoardSession,
                         ::testing::Values(Product{0x7790, 4, false}, Product{0x7791, 8, false},
                                           Product{0x7794, 4, true}, Product{0x7795, 8, true}),
                         [](const ::testing::TestParamInfo<Product>& info) {
                           char name[16];
                           std::snprintf(name, sizeof name, "Product%04X", info.param.id);
                           return std::string(name);
                         });

INSTANTIATE_TEST_SUITE_P(Product7794, RealBoardFourChannelSecondVariant,
                         ::testing::Values(Product{0x7794, 4, true}));

}  // namespace
