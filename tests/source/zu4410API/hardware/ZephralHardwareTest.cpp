// The real board's back end over the simulated FPGA: opening inside a device reset, what a
// failing step leaves open, recovery, the synchronisation-state flags, the status, clocking,
// trigger and channel operations, the acquisition operations and the device-information report.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ZuFpgaDll.h"
#include "ZuFpgaBoardModel.h"
#include "ZuFpgaSim.h"
#include "source/zu4410API/hardware/ZephralBoardFakes.h"
#include "source/zu4410API/hardware/ZephralHardware.h"
#include "support/jsonz/jsonz.h"
#include "support/zuerr/Exception.h"
#include "zu4410caldata.h"
#include "zu4410u.h"
#include "zusdo/fetch/DataConsumerInterface.h"
#include "zusdo/fetch/FetchRecord.h"

namespace {

using boardfakes::Bench;
using zu4410API::ZephralHardware;

constexpr const char* kBitfile = "board.wirobitx";
constexpr const char* kDevice = "PXI1Slot2";
// The FPGA device and the route-control resource name the same slot, so the reset lines read
// "initiateDeviceReset PXI1Slot2"; the factory test passes "Dev2" as the resource to show which
// argument the reset receives.
constexpr const char* kResource = "PXI1Slot2";

// Returns the string member named key from the status's JSON text. The string is built from the
// returned pointer and length, so it holds exactly the bytes jsonz reports; the tests use it for
// the "error_constant" member.
std::string jsonMember(const zuerr::Status& status, const char* key) {
  std::size_t length = 0;
  const char* text = jsonz_getString(jsonz_findMember(status.jsonText(), key), "", &length);
  return std::string(text, length);
}

// Runs f and returns the code it throws (0 when it does not).
template <typename F>
std::int32_t codeOf(F f, std::string* constant = nullptr, std::string* json = nullptr) {
  // Only zuerr::Exception is caught, so any other exception escapes and fails the test. The
  // optional outputs are written only on a throw, and only when their pointers are non-null.
  try {
    f();
  } catch (const zuerr::Exception& e) {
    if (constant != nullptr) *constant = jsonMember(e.status, "error_constant");
    if (json != nullptr) *json = e.status.jsonText();
    return e.status.code;
  }
  return 0;
}

// Each test starts with the simulation, the calibration-data log and the zu4410u state reset, and
// the digitizer design registered. Product 0x7790 sits under kDevice, with a recording route
// control over the same bench, so route-control resets, factory lines and FPGA calls land in one
// call log in their order.
class ZephralBoard : public ::testing::Test {
 protected:
  // The resets come before the bitfile is registered, so the registration survives them. useBoard
  // runs before the route control is made, so bench.log already points at this board's call log.
  void SetUp() override {
    zufpgasim::reset();
    zu4410caldatastandin_reset();
    zu4410ustandin_reset();
    zufpgasim::registerBitfile(kBitfile, zufpgasim::digitizerDesign());
    useBoard(0x7790);
    routeControl = std::make_shared<boardfakes::RecordingRouteControl>(bench);
  }
  void TearDown() override {
    // The hardware is released first, so its destructor's closes happen before the simulation and
    // calibration-data log are reset.
    hardware.reset();
    zufpgasim::reset();
    zu4410caldatastandin_reset();
  }

  // Points board and bench.log at the simulated board under kDevice and sets its product id. Tests
  // call it again after each zufpgasim::reset, so both pointers are taken from the simulation as
  // it now stands.
  void useBoard(std::uint32_t productId) {
    board = &zufpgasim::board(kDevice);
    board->identity.productId = productId;
    bench.log = &board->calls;
  }

  // Loads the design into the board as it runs before the session opens it.
  void loadBoard(const zufpgasim::Design& design) {
    zufpgasim::registerBitfile(kBitfile, design);
    // With the design loaded and running, the open finds the board up. Unless forced or faced with
    // a clocking fault, it does not download, so the design it sees is the one passed here.
    board->load(design);
    board->running = true;
  }

  void open(bool forceDownload = false) {
    // factoriesOf is handed &engine, through which the tests reach the fake engine once the open
    // has built it.
    hardware = std::make_shared<ZephralHardware>(kDevice, kBitfile, forceDownload, routeControl, kResource,
                                                 boardfakes::factoriesOf(bench, &engine));
    // This line is reached only when the constructor returns. A failing open therefore leaves its
    // own calls in the log for openFails callers to count, while a successful one starts the
    // test's log empty.
    board->calls.clear();
  }

  std::int32_t openFails(bool forceDownload = false) {
    // Returns the code the open throws, or 0 when it succeeds; when the constructor throws,
    // hardware keeps its previous value.
    return codeOf([&] { open(forceDownload); });
  }

  std::string devicePath() const {
    // The path has the form under which the clocking status is planted and the calibration-data
    // open is logged. snprintf truncates rather than writing past the 96-byte buffer.
    char text[96];
    std::snprintf(text, sizeof text, "/dev/zu4410/pexa%u/%02x:%02x.%u", board->identity.interfaceNumber,
                  board->identity.pciBus, board->identity.pciDevice, board->identity.pciFunction);
    return text;
  }

  // The log without the register and FIFO traffic.
  std::vector<std::string> steps() const {
    std::vector<std::string> out;
    for (const std::string& line : board->calls) {
      // rfind(prefix, 0) == 0 is a starts-with test. Register, FIFO, lookup, signature, server and
      // path traffic is dropped, so the expected lists need not spell it out.
      if (line.rfind("ZuFpgaDll_Read", 0) == 0 || line.rfind("ZuFpgaDll_Write", 0) == 0 ||
          line.rfind("ZuFpgaDll_Find", 0) == 0 || line.rfind("ZuFpgaDll_ConfigureFifo", 0) == 0 ||
          line.rfind("ZuFpgaDll_StartFifo", 0) == 0 || line.rfind("ZuPexaSrv", 0) == 0 ||
          line.rfind("zu4410u_getDevicePath", 0) == 0 ||
          line.rfind("ZuFpgaDll_GetBitfileSignature", 0) == 0 || line.rfind("ZuFpgaDll_StopFifo", 0) == 0) {
        continue;
      }
      out.push_back(line);
    }
    return out;
  }

  std::size_t count(const std::string& line) const {
    // Only whole lines are matched, so "completeDeviceReset PXI1Slot2" does not count the
    // "completeDeviceReset PXI1Slot2 fails" line, nor the other way round.
    return static_cast<std::size_t>(std::count(board->calls.begin(), board->calls.end(), line));
  }

  // The bench holds the settings the fakes answer with and their counters. alive counts
  // factory-made objects still living, and the tests expect it back at 0 after every failed open
  // or teardown.
  Bench bench;
  zufpgasim::Board* board = nullptr;
  std::shared_ptr<boardfakes::RecordingRouteControl> routeControl;
  std::shared_ptr<ZephralHardware> hardware;
  boardfakes::FakeEngine* engine = nullptr;
};

// Clamping n to the size makes a log shorter than the expected list compare unequal, rather than
// read past its end.
std::vector<std::string> prefixOf(const std::vector<std::string>& all, std::size_t n) {
  return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(n, all.size()))};
}

TEST_F(ZephralBoard, TheDeviceResetBracketsTheOpenAndADownloadOnlyWhenForcedOrTheClocksAskForIt) {
  // force is the constructor's forceDownload. A nonzero clockingStatus is planted for the device
  // before the open. expected lists the leading steps of the open.
  struct Case {
    bool force;
    std::uint32_t clockingStatus;
    std::vector<std::string> expected;
  } cases[] = {
      {false,
       0,
       {"initiateDeviceReset PXI1Slot2", "ZuFpgaDll_Open", "zu4410u_readClockingStatus",
        "completeDeviceReset PXI1Slot2"}},
      {true,
       0,
       {"initiateDeviceReset PXI1Slot2", "ZuFpgaDll_Open", "zu4410u_readClockingStatus", "ZuFpgaDll_Download",
        "ZuFpgaDll_Run", "completeDeviceReset PXI1Slot2"}},
      {false,
       0x10,
       {"initiateDeviceReset PXI1Slot2", "ZuFpgaDll_Open", "zu4410u_readClockingStatus", "ZuFpgaDll_Download",
        "ZuFpgaDll_Run", "completeDeviceReset PXI1Slot2"}},
  };
  // Each case rebuilds the simulation and the zu4410u state from scratch, so one case's download
  // or planted status does not reach the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.force << " " << c.clockingStatus);
    hardware.reset();
    zufpgasim::reset();
    zu4410ustandin_reset();
    zufpgasim::registerBitfile(kBitfile, zufpgasim::digitizerDesign());
    useBoard(0x7790);
    if (c.clockingStatus != 0) {
      // The board must be known to the simulation before its status can be set.
      std::uint32_t session = 0;
      ASSERT_EQ(0, ZuFpgaDll_Open(kBitfile, nullptr, kDevice, 0, &session));
      ZuFpgaDll_Close(session, 1);
      zu4410ustandin_setClockingStatus(devicePath().c_str(), c.clockingStatus);
    }
    // The log is cleared after the planted open and close, so it holds only what the constructor
    // does.
    board->calls.clear();
    hardware = std::make_shared<ZephralHardware>(kDevice, kBitfile, c.force, routeControl, kResource,
                                                 boardfakes::factoriesOf(bench, &engine));
    const std::vector<std::string> all = steps();
    // Only the prefix is compared, because the open goes on after the reset completes and that
    // later traffic is not part of this check.
    EXPECT_EQ(c.expected, prefixOf(all, c.expected.size()));
    // There is exactly one reset pair, whether or not a download happens inside it.
    EXPECT_EQ(1u, count("initiateDeviceReset PXI1Slot2"));
    EXPECT_EQ(1u, count("completeDeviceReset PXI1Slot2"));
  }
}

TEST_F(ZephralBoard, AFailedFirstResetIsTriedAgainBeforeTheDownload) {
  // The first initiateDeviceReset fails. The open still opens the FPGA and reads the clocking
  // status, then tries the reset again right before the forced download; this second attempt
  // succeeds and brackets the download and run.
  routeControl->initiateFailures = 1;
  board->calls.clear();
  hardware = std::make_shared<ZephralHardware>(kDevice, kBitfile, true, routeControl, kResource,
                                               boardfakes::factoriesOf(bench, &engine));
  const std::vector<std::string> expected{
      "initiateDeviceReset PXI1Slot2 fails", "ZuFpgaDll_Open",     "zu4410u_readClockingStatus",
      "initiateDeviceReset PXI1Slot2",       "ZuFpgaDll_Download", "ZuFpgaDll_Run",
      "completeDeviceReset PXI1Slot2"};
  EXPECT_EQ(expected, prefixOf(steps(), expected.size()));
}

TEST_F(ZephralBoard, AResetRefusedTwiceFailsTheOpenAndClosesTheSession) {
  // Both attempts fail, so the forced open throws -251006 before any download. It closes the FPGA
  // session it had opened and has no reset to complete.
  routeControl->initiateFailures = 2;
  EXPECT_EQ(-251006, openFails(true));
  EXPECT_EQ(1u, count("ZuFpgaDll_Close"));
  EXPECT_EQ(0u, count("ZuFpgaDll_Download"));
  EXPECT_EQ(0u, count("completeDeviceReset PXI1Slot2"));
}

// Route control failing to complete the device reset fails the open with its code; the FPGA
// session opened inside the reset is closed once.
TEST_F(ZephralBoard, AResetThatCannotCompleteFailsTheOpenAndClosesTheSessionOnce) {
  for (const bool force : {false, true}) {
    SCOPED_TRACE(force);
    // The failure is set again on each pass, so each open meets its own failing completion,
    // whether or not a download ran inside the reset.
    routeControl->completeFailures = 1;
    board->calls.clear();
    EXPECT_EQ(-251007, openFails(force));
    EXPECT_EQ(1u, count("ZuFpgaDll_Close"));
    EXPECT_EQ(1u, count("completeDeviceReset PXI1Slot2 fails"));
    EXPECT_EQ(0u, count("completeDeviceReset PXI1Slot2"));
  }
}

// The factory takes the FPGA resource first and the route-control device name fifth.
TEST_F(ZephralBoard, TheFactoryOpensTheBoardOfItsFirstStringInsideAResetOfItsFifth) {
  // The reset lines name Dev2 and not PXI1Slot2, which shows that route control receives the fifth
  // argument and the FPGA open the first.
  board->calls.clear();
  const std::shared_ptr<zusdo::HardwareInterface> made = zu4410API::makeZephralHardware(
      kDevice, kBitfile, false, routeControl, "Dev2", boardfakes::factoriesOf(bench, &engine));
  ASSERT_NE(nullptr, made);
  EXPECT_FALSE(made->isSimulated());
  EXPECT_EQ(1u, count("initiateDeviceReset Dev2"));
  EXPECT_EQ(1u, count("completeDeviceReset Dev2"));
  EXPECT_EQ(1u, count("ZuFpgaDll_Open"));
}

// Over the production objects a fresh board is brought up whole: its clock is committed
// (valid, onboard at the model's rate), its synchronisation blocks found. Without route control
// nothing is opened.
TEST_F(ZephralBoard, ARealBoardOpensOverTheProductionObjects) {
  std::shared_ptr<zusdo::HardwareInterface> made;
  // Without a factories argument, the production objects are built over the simulated board and
  // its model.
  EXPECT_EQ(0, codeOf([&] { made = zu4410API::makeZephralHardware(kDevice, kBitfile, false, routeControl, kResource); }));
  ASSERT_NE(nullptr, made);
  ASSERT_NE(nullptr, board->model);
  EXPECT_EQ(1u, board->model->value(400, 0, 1));
  EXPECT_EQ(0u, board->model->value(400, 0, 7));
  board->calls.clear();
  // The temperature read reaches the zu4410u side once. A coarse timebase adjustment of 0 throws
  // nothing over the production synchronisation objects.
  made->readTemperature();
  EXPECT_EQ(1u, count("zu4410u_readTemperature"));
  EXPECT_EQ(0, codeOf([&] { made->adjustSampleClockTimebaseCoarse(0); }));
  // Releasing the last reference closes the FPGA session once and leaves no calibration-data
  // session open.
  made.reset();
  EXPECT_EQ(1u, count("ZuFpgaDll_Close"));
  EXPECT_EQ(0u, zu4410caldatastandin_openSessions());

  std::string constant;
  // The null route control is reported with the error constant "nullErrCode", the same constant
  // the members report after a failed recovery.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA005F),
            codeOf([&] { zu4410API::makeZephralHardware(kDevice, kBitfile, false, nullptr, kResource); }, &constant));
  EXPECT_EQ("nullErrCode", constant);
}

TEST_F(ZephralBoard, AFailedOpenClosesNothingAndCompletesTheReset) {
  std::string constant;
  const std::int32_t code = codeOf(
      [&] {
        // A bitfile path that does not exist makes the FPGA open fail inside the reset. The
        // simulation's bitfile-not-found code comes back tagged "fpgaStatus"; nothing was opened,
        // so nothing is closed, and the reset is still completed.
        ZephralHardware("PXI1Slot2", "/nonexistent/board.wirobitx", false, routeControl, kResource,
                        boardfakes::factoriesOf(bench));
      },
      &constant);
  EXPECT_EQ(zufpgasim::kErrorBitfileNotFound, code);
  EXPECT_EQ("fpgaStatus", constant);
  EXPECT_EQ(0u, count("ZuFpgaDll_Close"));
  EXPECT_EQ(1u, count("completeDeviceReset PXI1Slot2"));
}

TEST_F(ZephralBoard, AFailedDownloadClosesTheSessionOnceAndCompletesTheReset) {
  // The download of a forced open fails. The session opened before it is closed once, Run is never
  // reached and the reset is completed. The calibration-data log stays empty, so calibration data
  // is not opened before the download.
  board->failCall("ZuFpgaDll_Download", -63999);
  EXPECT_EQ(-63999, openFails(true));
  EXPECT_EQ(1u, count("ZuFpgaDll_Close"));
  EXPECT_EQ(0u, count("ZuFpgaDll_Run"));
  EXPECT_EQ(1u, count("completeDeviceReset PXI1Slot2"));
  EXPECT_EQ(0u, zu4410caldatastandin_logSize());
}

// A failure at each later step of the construction: every object built is deleted, the
// calibration-data session and the FPGA session are closed once each.
TEST_F(ZephralBoard, AFailingConstructionStepLeavesNothingOpen) {
  // The names are the factories in the order the open creates them, with "hlCommit 100" carrying
  // its logged argument; each fails in turn with -1234.
  const char* factories[] = {"caps",         "calData",       "primitives", "verifier",
                             "hlCommit 100", "syncResources", "acquisition"};
  for (const char* name : factories) {
    SCOPED_TRACE(name);
    bench.failingFactory = name;
    bench.failingCode = -1234;
    board->calls.clear();
    // For every failing step, each object built before it must be deleted (alive back to 0), the
    // calibration-data session closed, and the FPGA session closed exactly once.
    EXPECT_EQ(-1234, openFails());
    EXPECT_EQ(0, bench.alive);
    EXPECT_EQ(0u, zu4410caldatastandin_openSessions());
    EXPECT_EQ(1u, count("ZuFpgaDll_Close"));
  }
  bench.failingFactory.clear();
  // Then the calibration-data open itself fails with -63555. The code passes through unchanged,
  // and the FPGA session is still closed once.
  zu4410caldatastandin_failOpen(-63555, 1);
  board->calls.clear();
  EXPECT_EQ(-63555, openFails());
  EXPECT_EQ(0, bench.alive);
  EXPECT_EQ(1u, count("ZuFpgaDll_Close"));
}

TEST_F(ZephralBoard, ConstructionTearsDownInReverseOrderAndClosesTheSessionLast) {
  open();
  // The log size before the release is kept, so the single entry the teardown adds, the
  // calibration-data close, can be counted.
  const std::size_t calDataLog = zu4410caldatastandin_logSize();
  hardware.reset();
  const std::vector<std::string> expected{"delete acquisition", "delete syncResources", "delete hlCommit",
                                          "delete verifier",    "delete primitives",    "delete calData",
                                          "delete caps",        "ZuFpgaDll_Close"};
  // The order is the reverse of the creation order checked in the next test, with the FPGA close
  // after every delete.
  EXPECT_EQ(expected, steps());
  ASSERT_EQ(calDataLog + 1, zu4410caldatastandin_logSize());
  EXPECT_EQ(0u, zu4410caldatastandin_openSessions());
  EXPECT_EQ(0, bench.alive);
}

TEST_F(ZephralBoard, InitializeProgramsTimersChecksMemoryAndBuildsEverythingInOrder) {
  board->calls.clear();
  hardware = std::make_shared<ZephralHardware>(kDevice, kBitfile, false, routeControl, kResource,
                                               boardfakes::factoriesOf(bench, &engine));
  std::vector<std::string> made;
  for (const std::string& line : steps()) {
    // Only factory creations and the start-up calls are kept. The settling-timer setup and the
    // memory poll fall between the commit object and the synchronisation resources, and the engine
    // option is set after the acquisition object exists.
    if (line.rfind("create", 0) == 0 || line.rfind("configureSettlingTimers", 0) == 0 ||
        line.rfind("pollStatus", 0) == 0 || line.rfind("setEngineOption", 0) == 0) {
      made.push_back(line);
    }
  }
  const std::vector<std::string> expected{"create caps",         "create calData",
                                          "create primitives",   "create verifier",
                                          "create hlCommit 100", "configureSettlingTimers 11 12 13 101 14",
                                          "pollStatus 50",       "create syncResources",
                                          "create acquisition",  "setEngineOption 1"};
  EXPECT_EQ(expected, made);
  ASSERT_EQ(1u, zu4410caldatastandin_openSessions());
  // The first calibration-data log entry is the open for this board's device path, logged with 1
  // after it.
  EXPECT_EQ("open " + devicePath() + " 1", std::string(zu4410caldatastandin_logEntry(0)));
}

TEST_F(ZephralBoard, MemoryThatNeverReportsReadyFailsTheOpen) {
  // The memory poll never reports ready, so the open fails with a DRAM configuration error whose
  // JSON carries the constant, the translator and the message. Every object built so far is
  // deleted.
  bench.pollOk = false;
  std::string json;
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8308), codeOf([&] { open(); }, nullptr, &json));
  EXPECT_NE(std::string::npos, json.find("\"error_constant\":\"hsaiConfigErrors::kErrorDram\""));
  EXPECT_NE(std::string::npos, json.find("\"translator\":\"mxlator_zu4410API\""));
  EXPECT_NE(std::string::npos,
            json.find("\"ordered_data\":[\"One or more DRAM Banks failed to initialize.\"]"));
  EXPECT_EQ(0, bench.alive);
}

TEST_F(ZephralBoard, DefaultClocksAreCommittedWhenTheConfigurationIsInvalidOrFaulty) {
  // valid is the cached clock configuration's validity, flags the status word the fakes report,
  // and committed whether defaults are fetched and committed. An invalid configuration and flags
  // 0x200, 0x400 or 0x800 force the defaults; 0x100 and 0x4000 do not.
  struct Case {
    bool valid;
    std::uint16_t flags;
    bool committed;
  } cases[] = {{true, 0, false},    {false, 0, true},     {true, 0x200, true},  {true, 0x400, true},
               {true, 0x800, true}, {true, 0x100, false}, {true, 0x4000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.valid << " " << c.flags);
    bench.clockValid = c.valid;
    bench.statusFlags = c.flags;
    board->calls.clear();
    hardware = std::make_shared<ZephralHardware>(kDevice, kBitfile, false, routeControl, kResource,
                                                 boardfakes::factoriesOf(bench, &engine));
    EXPECT_EQ(c.committed ? 1u : 0u, count("getDefaultClockSettings"));
    EXPECT_EQ(c.committed ? 1u : 0u, count("commitClockSettings"));
  }
}

TEST_F(ZephralBoard, ProbeCompensationIsInitialisedWhenTheBitfileHasIt) {
  open();
  // Subsystem 2006 is present in the design, so the open writes its registers and the enable
  // reports true.
  const zufpgasim::RegisterFile* probe = board->subsystem(2006);
  ASSERT_NE(nullptr, probe);
  EXPECT_FALSE(probe->writes.empty());
  EXPECT_TRUE(hardware->enableProbeCompensation(true));
}

// A subsystem missing from the bitfile and one whose version is too new for this register map
// are both simply absent.
TEST_F(ZephralBoard, AMissingOrIncompatibleSubsystemIsAbsent) {
  // There are two runs: one erases subsystem 2006 from the design tables, the other keeps it with
  // version and oldest compatible version both set to 1.
  for (bool remove : {true, false}) {
    SCOPED_TRACE(remove ? "missing" : "too old");
    // The previous run's hardware is released before the board is reloaded under it.
    hardware.reset();
    zufpgasim::Design design = zufpgasim::digitizerDesign();
    for (zufpgasim::SubsystemTable& table : design.tables) {
      for (auto it = table.entries.begin(); it != table.entries.end(); ++it) {
        if (it->uid != 2006) continue;
        if (remove) {
          // The parent entry 2000 has its child count lowered to match the erase.
          table.entries.erase(it);
          for (zufpgasim::SubsystemTable& top : design.tables) {
            for (zufpgasim::SubsystemEntry& entry : top.entries) {
              if (entry.uid == 2000) --entry.childCount;
            }
          }
        } else {
          it->version = 1;
          it->oldestCompatibleVersion = 1;
        }
        // The loop breaks at once because the erase invalidated it, and that iterator must not be
        // advanced.
        break;
      }
    }
    // The altered design is registered under kBitfile and loaded running, so the open finds it
    // without a download.
    loadBoard(design);
    open();
    EXPECT_FALSE(hardware->enableProbeCompensation(true));
    // The trigger is there; probe compensation is not.
    EXPECT_EQ(0, codeOf([&] { hardware->readTriggerState(); }));
    if (remove) {
      // Only the erasing run removes the subsystem from the simulated board; in the other run it
      // is still there, yet the enable above still reports false.
      EXPECT_EQ(nullptr, board->subsystem(2006));
    }
  }
}

TEST_F(ZephralBoard, TheSyncStateFlagsFollowTheirOperations) {
  open();
  // The flag starts set after an open. adjustTandoCoarse clears it, and the tests use that to
  // start each check from a clear flag.
  EXPECT_TRUE(hardware->hasSyncStateChanged());
  hardware->adjustTandoCoarse(3, 4);
  EXPECT_FALSE(hardware->hasSyncStateChanged());
  // Reprogramming the generator sets the flag again. Its calls reach the block as disable, reset
  // strobe, periods, then enable.
  hardware->configureTandoGenerator(10, 20);
  EXPECT_TRUE(hardware->hasSyncStateChanged());
  const std::vector<std::string> tando{"tando setEnabled 0", "tando strobeReset", "tando setPeriods 10 20",
                                       "tando setEnabled 1"};
  std::vector<std::string> seen;
  for (const std::string& line : steps()) {
    // Adjust lines are left out, so only the generator's own sequence is compared.
    if (line.rfind("tando", 0) == 0 && line.rfind("tando adjust", 0) != 0) seen.push_back(line);
  }
  EXPECT_EQ(tando, seen);

  // Bandwidth kinds: the same kind twice leaves the flag clear, a change sets it, and a change
  // of the range alone does not.
  hardware->commitChannelSettings(0, zusdo::kVerticalCouplingDc, true, 50.0, 1.0, 0.0, 20e6, 1.0, 250e6);
  // The flag is cleared after the first commit, so the repeat of the same settings is judged
  // alone.
  hardware->adjustTandoCoarse(0, 0);
  hardware->commitChannelSettings(0, zusdo::kVerticalCouplingDc, true, 50.0, 1.0, 0.0, 20e6, 1.0, 250e6);
  EXPECT_FALSE(hardware->hasSyncStateChanged());
  hardware->commitChannelSettings(0, zusdo::kVerticalCouplingDc, true, 50.0, 2.0, 0.0, 20e6, 1.0, 250e6);
  EXPECT_FALSE(hardware->hasSyncStateChanged());
  hardware->commitChannelSettings(0, zusdo::kVerticalCouplingDc, true, 50.0, 2.0, 0.0, 500e6, 1.0, 250e6);
  EXPECT_TRUE(hardware->hasSyncStateChanged());

  hardware->adjustTandoCoarse(0, 0);
  // A change of clocking sets the flag.
  hardware->configureClocking(zusdo::ClockingTerminal(3), zusdo::ClockingTerminal(2), 10e6, 250e6);
  EXPECT_TRUE(hardware->hasSyncStateChanged());
  hardware->adjustTandoCoarse(0, 0);
  // A status word with 0x200 set makes isStatusBit9Clear return false, and the read itself sets
  // the flag.
  bench.statusFlags = 0x200;
  EXPECT_FALSE(hardware->isStatusBit9Clear());
  EXPECT_TRUE(hardware->hasSyncStateChanged());
}

TEST_F(ZephralBoard, RecoveryAfterAClockingFaultDownloadsAgainAndMarksTheSyncState) {
  open();
  hardware->adjustTandoCoarse(0, 0);
  // A nonzero clocking status under the device path, 0x4 here, makes isClockingStatusOk false.
  zu4410ustandin_setClockingStatus(devicePath().c_str(), 0x4);
  EXPECT_FALSE(hardware->isClockingStatusOk());
  // The flag is cleared, so the flag seen after recovery is the recovery's own.
  hardware->adjustTandoCoarse(0, 0);
  const std::size_t downloads = board->downloadCount;
  board->calls.clear();
  // Recovery deletes the five objects built after the calibration data, in reverse order. It then
  // downloads and runs again inside a fresh device reset and rebuilds them, keeping caps and
  // calData.
  hardware->recoverHardware();
  EXPECT_EQ(downloads + 1, board->downloadCount);
  const std::vector<std::string> all = steps();
  const std::vector<std::string> expected{
      "delete acquisition", "delete syncResources", "delete hlCommit",
      "delete verifier",    "delete primitives",    "initiateDeviceReset PXI1Slot2",
      "ZuFpgaDll_Download", "ZuFpgaDll_Run",        "completeDeviceReset PXI1Slot2"};
  EXPECT_EQ(expected, prefixOf(all, expected.size()));
  EXPECT_TRUE(hardware->hasSyncStateChanged());
  EXPECT_TRUE(hardware->isClockingStatusOk());
  EXPECT_EQ(5, bench.alive - 2);  // caps and calData stay; five objects rebuilt
}

TEST_F(ZephralBoard, AFailedRecoveryLeavesEmptyMembersThatReportThemselves) {
  open();
  // The commit object fails during the rebuild, so recovery throws -4321 and leaves the members
  // empty.
  bench.failingFactory = "hlCommit 100";
  bench.failingCode = -4321;
  EXPECT_EQ(-4321, codeOf([&] { hardware->recoverHardware(); }));
  board->calls.clear();
  EXPECT_FALSE(hardware->isClockingStatusOk());
  // With no members, isClockingStatusOk answers false without reading the clocking status at all.
  EXPECT_EQ(0u, count("zu4410u_readClockingStatus"));
  std::string constant;
  std::string json;
  // Operations over the empty members throw the null-member code, with constant "nullErrCode" and
  // component "zu4410api".
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA005F),
            codeOf([&] { hardware->readTemperature(); }, &constant, &json));
  EXPECT_EQ("nullErrCode", constant);
  EXPECT_NE(std::string::npos, json.find("\"component\":\"zu4410api\""));
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA005F), codeOf([&] { hardware->startAcquisition(); }));
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA005F), codeOf([&] { hardware->configureDecimation(2); }));

  // The next recovery that succeeds brings everything back.
  bench.failingFactory.clear();
  // A later recovery with no failing factory rebuilds everything, and the temperature, 40, is read
  // again.
  hardware->recoverHardware();
  EXPECT_TRUE(hardware->isClockingStatusOk());
  EXPECT_DOUBLE_EQ(40.0, hardware->readTemperature());
}

TEST_F(ZephralBoard, TheStartTimestampUsesASignedDifferenceOfTheTwoTimeBases) {
  open();
  // Reference trigger at tick 1000, the synchronised time base 10 ticks behind it.
  bench.timestamps = {(1ull << 61) | 500, (2ull << 61) | 1000, (3ull << 61) | 0, (4ull << 61) | 990};
  // The kind sits in the top bits (shifted by 61) and the tick below it. 990 - 1000 is -10 ticks,
  // which at 250 MHz is -40 ns, a signed result; with 1010 it is +10 ticks, +40 ns.
  bench.clockRate = 250e6;
  bool valid = false;
  const double seconds = hardware->getStartTimestampInfo(0, 100, &valid);
  EXPECT_TRUE(valid);
  EXPECT_DOUBLE_EQ(-10.0 / 250e6, seconds);

  bench.timestamps = {(1ull << 61) | 500, (2ull << 61) | 1000, (3ull << 61) | 0, (4ull << 61) | 1010};
  EXPECT_DOUBLE_EQ(10.0 / 250e6, hardware->getStartTimestampInfo(0, 100, &valid));

  // Incomplete timestamps within the time-out: not valid, no error.
  bench.timestamps = {(1ull << 61) | 500, (2ull << 61) | 1000};
  // Only two of the four timestamps are present and the time-out is 0, so the call returns 0.0 and
  // marks the result invalid instead of throwing.
  EXPECT_DOUBLE_EQ(0.0, hardware->getStartTimestampInfo(0, 0, &valid));
  EXPECT_FALSE(valid);

  bench.timestamps = {(1ull << 61) | 500, (2ull << 61) | 1000, (3ull << 61) | 0, (4ull << 61) | 990};
  // With the clock-rate cache invalid, ticks cannot be turned into seconds, and the call throws
  // with that message.
  bench.clockValid = false;
  std::string json;
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA9178),
            codeOf([&] { hardware->getStartTimestampInfo(0, 100, &valid); }, nullptr, &json));
  EXPECT_NE(std::string::npos, json.find("\"ordered_data\":[\"Sample clock rate cache invalid\"]"));
}

TEST_F(ZephralBoard, ClockingCodesAndTheExportedReferenceClock) {
  open();
  // reference and sample are the ClockingTerminal values; expected is the start of the verify
  // line, the three codes derived from them, before the rates.
  struct Case {
    int reference, sample;
    const char* expected;
  } cases[] = {
      {3, 2, "verifyClockSettings 0 2 0 "}, {4, 4, "verifyClockSettings 1 1 0 "},
      {7, 6, "verifyClockSettings 1 3 1 "}, {5, 7, "verifyClockSettings 1 0 2 "},
      {6, 9, "verifyClockSettings 0 0 0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    board->calls.clear();
    hardware->configureClocking(zusdo::ClockingTerminal(c.reference), zusdo::ClockingTerminal(c.sample), 10e6,
                                250e6);
    ASSERT_FALSE(board->calls.empty());
    EXPECT_EQ(0u, board->calls[0].rfind(c.expected, 0)) << board->calls[0];
    EXPECT_EQ(1u, count("commitClockSettings"));
    // For this model the measurement clock is set to 125 MHz, half the 250 MHz sample rate, in
    // every case.
    EXPECT_EQ(1u, count("setMeasurementClockRate 125000000.000000"));
  }
  // Rate B is the sample rate handed first, rate A the reference rate second.
  board->calls.clear();
  hardware->configureClocking(zusdo::ClockingTerminal(3), zusdo::ClockingTerminal(2), 10e6, 250e6);
  // After the codes, the rates follow as sample rate, reference rate, then sample rate again: 250
  // MHz, 10 MHz and 250 MHz.
  EXPECT_EQ("verifyClockSettings 0 2 0 250000000.000000 10000000.000000 250000000.000000", board->calls[0]);

  // Terminal 1 configures the export with 0 0 and no check. Terminal 4 only verifies. Terminals 5
  // and 8 verify and then configure the export with 2 1.
  struct Export {
    int terminal;
    std::vector<std::string> expected;
  } exports[] = {
      {1, {"configureExportClock 0 0"}},
      {4, {"verifyExportClockConfiguration 0 0 1"}},
      {5, {"verifyExportClockConfiguration 0 0 1", "configureExportClock 2 1"}},
      {8, {"verifyExportClockConfiguration 0 0 1", "configureExportClock 2 1"}},
  };
  for (const Export& e : exports) {
    SCOPED_TRACE(e.terminal);
    board->calls.clear();
    hardware->configureExportedReferenceClock(zusdo::ClockingTerminal(e.terminal));
    EXPECT_EQ(e.expected, board->calls);
  }
  // The check takes the reference source first, the sample source second.
  bench.referenceSource = 2;
  bench.sampleSource = 1;
  board->calls.clear();
  hardware->configureExportedReferenceClock(zusdo::ClockingTerminal(4));
  EXPECT_EQ((std::vector<std::string>{"verifyExportClockConfiguration 2 1 1"}), board->calls);
}

// A 4412 over its real capabilities, calibration data and verifier.
TEST_F(ZephralBoard, ABrontalBoardOverItsRealCapabilities) {
  hardware.reset();
  // Product 0x7794 has the production capabilities, calibration data and verifier in place of the
  // fakes, while the other factories stay fake.
  useBoard(0x7794);
  zu4410API::ZephralHardwareFactories factories = boardfakes::factoriesOf(bench, &engine);
  const zu4410API::ZephralHardwareFactories production = zu4410API::defaultZephralHardwareFactories();
  ASSERT_TRUE(production.createDevCaps && production.createCalDataLib && production.createVerifier);
  factories.createDevCaps = production.createDevCaps;
  factories.createCalDataLib = production.createCalDataLib;
  factories.createVerifier = production.createVerifier;
  hardware = std::make_shared<ZephralHardware>(kDevice, kBitfile, false, routeControl, kResource, factories);
  // The production capabilities report 4 channels for this product.
  EXPECT_EQ(4u, hardware->getNumberOfChannels());

  bench.clockValid = true;
  bench.sampleSource = 0;
  bench.referenceSource = 2;
  board->calls.clear();
  // With reference source 2, terminal 5 configures the export at once, with no verify line in the
  // log. With reference source 0, the same request is refused as an invalid clock configuration
  // for the export.
  hardware->configureExportedReferenceClock(zusdo::ClockingTerminal(5));
  EXPECT_EQ((std::vector<std::string>{"configureExportClock 2 1"}), board->calls);
  bench.referenceSource = 0;
  std::string constant;
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA835A),
            codeOf([&] { hardware->configureExportedReferenceClock(zusdo::ClockingTerminal(5)); }, &constant));
  EXPECT_EQ("hsaiConfigErrors::kErrorInvalidClockConfigForExportClock", constant);

  board->calls.clear();
  hardware->configureClocking(zusdo::ClockingTerminal(3), zusdo::ClockingTerminal(2), 10e6, 250e6);
  // On this model the measurement clock follows the 250 MHz sample rate itself, and a 100 MHz
  // sample rate is refused with its own code.
  EXPECT_EQ(1u, count("setMeasurementClockRate 250000000.000000"));
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA836C),
            codeOf([&] { hardware->configureClocking(zusdo::ClockingTerminal(3), zusdo::ClockingTerminal(2),
                                                     10e6, 100e6); }));
}

TEST(CalDataSession, AModelTheLibraryDoesNotKnowIsRefusedBeforeItIsAsked) {
  // Model 9 is refused with "Invalid Model Name", and the calibration-data log stays empty, so the
  // check comes before any call into that library.
  zu4410caldatastandin_reset();
  std::string json;
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8306),
            codeOf([] { zu4410API::CalDataSession session("/dev/zu0", 9); }, nullptr, &json));
  EXPECT_NE(std::string::npos, json.find("\"ordered_data\":[\"Invalid Model Name\"]"));
  EXPECT_EQ(0u, zu4410caldatastandin_logSize());
}

TEST_F(ZephralBoard, ChannelCommitsConvertCouplingAndImpedance) {
  open();
  // Impedance 50 maps to code 1 even when off by a relative 1e-13, while 1e6 and 75 map to 2. DC
  // coupling is code 1 and AC is code 2.
  struct Case {
    double impedance;
    zusdo::VerticalCoupling coupling;
    const char* expected;
  } cases[] = {{50.0, zusdo::kVerticalCouplingDc, "verifyChannelSettings 1 1 1 2.000000"},
               {50.0 * (1 + 1e-13), zusdo::kVerticalCouplingAc, "verifyChannelSettings 1 2 1 2.000000"},
               {1e6, zusdo::kVerticalCouplingDc, "verifyChannelSettings 1 1 2 2.000000"},
               {75.0, zusdo::kVerticalCouplingDc, "verifyChannelSettings 1 1 2 2.000000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    board->calls.clear();
    // Each commit verifies, commits the channel, then commits the digital correction, and logs
    // nothing else.
    hardware->commitChannelSettings(1, c.coupling, true, c.impedance, 2.0, 0.1, 20e6, 1.0, 250e6);
    const std::vector<std::string> expected{c.expected, "commitChannelSettings 1 1",
                                            "commitDigitalCorrection 1 1.500000"};
    EXPECT_EQ(expected, board->calls);
  }
  board->calls.clear();
  std::string json;
  // Ground coupling is refused before the verifier is reached: the log stays empty and the message
  // is a comment entry.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA9126), codeOf(
                                                       [&] {
                                                         hardware->commitChannelSettings(
                                                             1, zusdo::kVerticalCouplingGround, true, 50, 2,
                                                             0, 20e6, 1, 250e6);
                                                       },
                                                       nullptr, &json));
  EXPECT_TRUE(board->calls.empty());
  EXPECT_NE(std::string::npos,
            json.find("\"ordered_data\":[{\"type\":\"comment\",\"comment\":\"Invalid vertical coupling\"}]"));

  double gain = 0;
  double offset = 0;
  // For these settings the actual range answers a gain of 0.25 and an offset of 1.5 through the
  // references.
  hardware->getActualChannelRange(2, zusdo::kVerticalCouplingAc, 0.0, true, gain, 1e6, 2.0, 0.5, 20e6, 1.0,
                                  250e6, offset);
  EXPECT_DOUBLE_EQ(0.25, gain);
  EXPECT_DOUBLE_EQ(1.5, offset);
  // A channel beyond the model's is refused by the verifier in both operations.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8322), codeOf([&] {
              hardware->commitChannelSettings(4, zusdo::kVerticalCouplingDc, true, 50, 2, 0, 20e6, 1, 250e6);
            }));
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8322), codeOf([&] {
              hardware->getActualChannelRange(4, zusdo::kVerticalCouplingDc, 0, true, gain, 50, 2, 0, 20e6, 1,
                                              250e6, offset);
            }));
}

TEST_F(ZephralBoard, FirFilterChannelsAndUnsupportedOperations) {
  // An 8-channel board, product 0x7791, makes channel 7 the last valid one, so channel 8 is
  // refused with the verifier's out-of-range code.
  bench.channels = 8;
  useBoard(0x7791);
  open();
  hardware->commitFirFilter(7, true, std::vector<double>(15, 0.0));
  // The filter line carries 1, then 128, which equals 1 << 7 for channel 7, then the coefficient
  // count 15.
  EXPECT_EQ(std::vector<std::string>{"commitFirFilter 1 128 15"}, board->calls);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8322),
            codeOf([&] { hardware->commitFirFilter(8, true, std::vector<double>(15, 0.0)); }));

  double a = 0;
  double b = 0;
  std::string constant;
  // commitChannel, getActualRange and writeSkeilonSignalEnable each throw 0xBFFA0011 here; its
  // error constant is the text of the expression that builds the code.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA0011),
            codeOf([&] { hardware->commitChannel(0, zusdo::kVerticalCouplingDc, true, 50, 1, 0, 20e6, 1); },
                   &constant));
  EXPECT_EQ("(((-2147483647L-1) + 0x3FFA0000L) + 0x11)", constant);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA0011), codeOf([&] {
              hardware->getActualRange(0, zusdo::kVerticalCouplingDc, 0, true, 50, 1, 0, 20e6, 1, a, b);
            }));
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA0011), codeOf([&] { hardware->writeSkeilonSignalEnable(0, 1); }));
  // The remaining queries answer plainly: not simulated, extended status 0, and the bench's 8
  // channels. A software trigger on channel 4 does not throw.
  EXPECT_FALSE(hardware->isSimulated());
  EXPECT_EQ(0, hardware->getExtendedStatus());
  EXPECT_EQ(8u, hardware->getNumberOfChannels());
  EXPECT_NO_THROW(hardware->sendSoftwareTrigger(4));
}

TEST_F(ZephralBoard, HardwareStatusReportsTheFlagWordAndTheOverloads) {
  open();
  // Each case clears the sync flag first, so changed tells whether reading the status set it.
  hardware->adjustTandoCoarse(0, 0);
  // flags is the fake status word and overload the overload register. 0x0C00 reports bit 10 or 11
  // and marks the sync state. 0x0100 with overload 0x1F3 reports bit 8 and only the low eight
  // bits, 0xF3. 0x4000 reports bit 14, and 0x0200 reports bit 9 and marks the sync state.
  struct Case {
    std::uint16_t flags;
    std::uint32_t overload;
    zusdo::HardwareStatus expected;
    bool changed;
  } cases[] = {
      {0x0000, 0x000, {0, 0, 0, 0, 0, 0}, false},    {0x0C00, 0x000, {0, 0, 1, 0, 0, 0}, true},
      {0x0100, 0x1F3, {0, 0, 0, 1, 0xF3, 0}, false}, {0x4000, 0x000, {0, 0, 0, 0, 0, 1}, false},
      {0x0200, 0x000, {0, 1, 0, 0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    bench.statusFlags = c.flags;
    bench.overload = c.overload;
    hardware->adjustTandoCoarse(0, 0);
    zusdo::HardwareStatus status;
    hardware->readHardwareStatus(status);
    EXPECT_EQ(c.expected.clockingFault, status.clockingFault);
    EXPECT_EQ(c.expected.statusBit9, status.statusBit9);
    EXPECT_EQ(c.expected.statusBit10or11, status.statusBit10or11);
    EXPECT_EQ(c.expected.statusBit8, status.statusBit8);
    EXPECT_EQ(c.expected.overloadedChannels, status.overloadedChannels);
    EXPECT_EQ(c.expected.statusBit14, status.statusBit14);
    EXPECT_EQ(c.changed, hardware->hasSyncStateChanged());
  }
  // A single valid bandwidth means a fixed bandwidth; two do not.
  bench.validBandwidths = {2};
  EXPECT_TRUE(hardware->hasFixedBandwidth());
  bench.validBandwidths = {2, 1};
  EXPECT_FALSE(hardware->hasFixedBandwidth());
}

TEST_F(ZephralBoard, SynchronisationBlocksAreDrivenInOrder) {
  open();
  // The timing measurement answers 2 ns for a time-out of 30.
  EXPECT_DOUBLE_EQ(2e-9, hardware->measureSyncTiming(30));
  hardware->resetSyncMeasurement();
  hardware->disableSyncMeasurement();
  hardware->sendSyncPulse();
  hardware->adjustSampleClockTimebase(true, 1e-12);
  hardware->adjustSampleClockTimebaseCoarse(-3);
  // Each operation's calls reach the blocks in this order; the fine adjustment of 1e-12 prints as
  // 0.000000 at six decimals.
  const std::vector<std::string> expected{
      "measureTimeOffset 30", "strobeStart",   "waitForSettling 5000",  "measurement reset", "strobeStart",
      "clearEnable",          "sendSyncPulse", "adjustFine 1 0.000000", "adjustCoarse -3 0"};
  EXPECT_EQ(expected, board->calls);

  board->calls.clear();
  // The four flags leave trigger sync block 1 enabled and block 2 disabled, both given the
  // polarities 1 0.
  hardware->configureTriggerSync(true, false, false, true);
  const std::vector<std::string> sync{"triggerSync1 setEnabled 1", "triggerSync1 setPolarities 1 0",
                                      "triggerSync2 setEnabled 0", "triggerSync2 setPolarities 1 0"};
  EXPECT_EQ(sync, prefixOf(steps(), sync.size()));

  // With a valid clock configuration, reference sources 1 and 3 give an adjustment of 0.125 and
  // sources 0 and 4 give 0. An invalid configuration gives 0 whatever the source.
  struct Case {
    bool valid;
    std::int32_t reference;
    double expected;
  } cases[] = {{true, 0, 0.0}, {true, 1, 0.125}, {true, 3, 0.125}, {true, 4, 0.0}, {false, 2, 0.0}};
  for (const Case& c : cases) {
    bench.clockValid = c.valid;
    bench.referenceSource = c.reference;
    EXPECT_DOUBLE_EQ(c.expected, hardware->getSampleClockTimebaseAdjustment());
  }
}

// The primitives count in signed 32 bits: 2^31 - 1 passes, 2^31 is refused before the block
// is asked, and a refused Tando adjustment leaves the synchronisation state as it was.
TEST_F(ZephralBoard, SynchronisationArgumentsBeyondThirtyOneBitsAreRefused) {
  open();
  // The flag is cleared once, and each case sets it again with configureTandoGenerator(1, 1), so a
  // refused call must leave it set.
  hardware->adjustTandoCoarse(0, 0);
  struct Case {
    const char* name;
    std::function<void()> call;
    std::int32_t code;
    const char* line;
  } cases[] = {
      {"time-out 2^31-1", [&] { hardware->measureSyncTiming(0x7FFFFFFF); }, 0, "measureTimeOffset 2147483647"},
      {"time-out 2^31", [&] { hardware->measureSyncTiming(0x80000000u); }, -52005, nullptr},
      {"time-out all ones", [&] { hardware->measureSyncTiming(0xFFFFFFFFu); }, -52005, nullptr},
      {"amount 2^31-1", [&] { hardware->adjustTandoCoarse(0x7FFFFFFF, 7); }, 0, "tando adjustCoarse 2147483647 7"},
      {"amount 2^31", [&] { hardware->adjustTandoCoarse(0x80000000u, 7); }, -52005, nullptr},
      {"tando time-out 2^31", [&] { hardware->adjustTandoCoarse(3, 0x80000000u); }, -52005, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hardware->configureTandoGenerator(1, 1);
    board->calls.clear();
    // Passing cases must log their line exactly once. Refused ones must log neither a time-offset
    // measurement nor a coarse Tando adjustment.
    EXPECT_EQ(c.code, codeOf(c.call));
    if (c.line != nullptr) {
      EXPECT_EQ(1u, count(c.line));
    } else {
      for (const std::string& line : board->calls) {
        EXPECT_NE(0u, line.rfind("measureTimeOffset", 0));
        EXPECT_NE(0u, line.rfind("tando adjustCoarse", 0));
      }
      EXPECT_TRUE(hardware->hasSyncStateChanged());
    }
  }
}

TEST_F(ZephralBoard, WithoutTheSynchronisationSubsystemTheTimebaseAdjustmentsAreNotFound) {
  // No timebase-adjustment block is built, so both adjustments throw the resource-not-found code
  // and the fine adjustment never reaches the board.
  bench.withoutAdjustment = true;
  open();
  std::string constant;
  EXPECT_EQ(-52006, codeOf([&] { hardware->adjustSampleClockTimebase(false, 1e-12); }, &constant));
  EXPECT_EQ("nZUAPALS100_tStatus_kResourceNotFound", constant);
  EXPECT_EQ(-52006, codeOf([&] { hardware->adjustSampleClockTimebaseCoarse(1); }));
  EXPECT_EQ(0u, count("adjustFine 0 0.000000"));
}

// A 50-ohm input (impedance code 1) in overload takes 500 ms more to recover; the wait follows
// the overloaded channel's impedance, not another channel's.
TEST_F(ZephralBoard, AnOverloaded50OhmInputIsGivenTimeToRecover) {
  open();
  // overload is a channel mask and impedances the code of each channel. Mask 0x2 picks channel 1:
  // code 1 there waits though the others are 2, and code 2 there does not wait though the others
  // are 1. Mask 0x1 picks channel 0 at code 1 and waits; no overload never waits.
  struct Case {
    std::uint32_t overload;
    std::vector<std::int32_t> impedances;
    bool waits;
  } cases[] = {{0x2, {2, 1, 2, 2}, true}, {0x2, {1, 2, 1, 1}, false}, {0x1, {1, 2, 2, 2}, true}, {0x0, {1, 1, 1, 1}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overload);
    bench.overload = c.overload;
    bench.impedances = c.impedances;
    const auto before = std::chrono::steady_clock::now();
    hardware->startAcquisition();
    const auto elapsed = std::chrono::steady_clock::now() - before;
    if (c.waits) {
      // The check bounds the time rather than matching it: at least 500 ms when waiting, less
      // otherwise.
      EXPECT_GE(elapsed, std::chrono::milliseconds(500));
    } else {
      EXPECT_LT(elapsed, std::chrono::milliseconds(500));
    }
  }
}

TEST_F(ZephralBoard, AcquisitionOperationsDriveTheEngine) {
  open();
  hardware->startAcquisition();
  const std::vector<std::string> start{"waitForSettling 5000", "engine initiate"};
  std::vector<std::string> seen;
  for (const std::string& line : steps()) {
    // Only the settling wait, the engine start and overload clears are kept, so the list also
    // shows that no clear happens without an overload.
    if (line == "waitForSettling 5000" || line == "engine initiate" || line == "clearChannelOverload") {
      seen.push_back(line);
    }
  }
  EXPECT_EQ(start, seen);
  // startAcquisition reads the engine's progress once.
  EXPECT_EQ(1, engine->progressReads);

  // An overloaded channel is cleared before the start.
  bench.overload = 0x2;
  bench.impedances = {2, 2, 2, 2};
  board->calls.clear();
  hardware->startAcquisition();
  EXPECT_EQ(1u, count("clearChannelOverload"));

  board->calls.clear();
  // The records 10, samples 1000, pretrigger 100, channel mask 0x3 and 8 reach the engine as
  // logged here, together with values the hardware adds.
  hardware->configureRecords(10, 1000, 100, true, 0x3, 8);
  EXPECT_EQ(1u, count("engine configure 1 1 10 1000 100 8 1 4 100000"));

  std::uint64_t maxSamples = 0;
  std::uint64_t maxRecords = 0;
  std::uint64_t length = 0;
  std::uint64_t pretrigger = 0;
  hardware->calculateSettings(10, 100, 1000, 2, 8, 16, maxSamples, maxRecords, length, pretrigger);
  EXPECT_EQ(1u, count("engine calculateSettings 1 1 10 1000 100 8 1 0 10000 2 0"));
  // The four outputs, 15, 14, 16 and 17, are the fake engine's answers, passed through unchanged.
  EXPECT_EQ(15u, maxSamples);
  EXPECT_EQ(14u, maxRecords);
  EXPECT_EQ(16u, length);
  EXPECT_EQ(17u, pretrigger);

  bool valid = true;
  bench.acquisitionDone = false;
  bench.recordInProgress = true;
  bench.recordsDone = 4;
  // With four records done and one in progress, record 5 is not yet available, so the position is
  // 0 and invalid.
  EXPECT_EQ(0u, hardware->resolveFetchPosition(5, zusdo::FetchRelativeTo(483), 0, &valid));
  EXPECT_FALSE(valid);
  // Record 4, the one in progress, is queried with relativeTo 483 sent as 1 and the offset -2, and
  // the answer 77 is returned.
  EXPECT_EQ(77u, hardware->resolveFetchPosition(4, zusdo::FetchRelativeTo(483), -2, &valid));
  EXPECT_TRUE(valid);
  EXPECT_EQ(1u, count("queryRecord 4 1 -2"));
  // Any relativeTo other than 482 and 483, here 12345, is sent as 2.
  hardware->resolveFetchPosition(4, zusdo::FetchRelativeTo(12345), 0, &valid);
  EXPECT_EQ(1u, count("queryRecord 4 2 0"));
  bench.recordInProgress = false;
  // With no record in progress, record 0 relative to 482 comes back as 0 and invalid.
  EXPECT_EQ(0u, hardware->resolveFetchPosition(0, zusdo::FetchRelativeTo(482), 0, &valid));
  EXPECT_FALSE(valid);
  EXPECT_EQ(4u, hardware->getAcquiredRecordCount());
  EXPECT_FALSE(hardware->isAcquisitionDone());

  // An engine that reports done ends the abort wait at the first poll.
  bench.acquisitionDone = true;
  engine->progressReads = 0;
  hardware->abortAcquisition();
  EXPECT_EQ(1, engine->progressReads);
  EXPECT_EQ(1u, count("engine abort"));

  hardware->configureFetchFifoDepth(4096);
  // The reference-trigger adjustment is logged with the count 2, the list's size 2, and 50.
  hardware->adjustReferenceTriggers(2, {-1, -2}, 50);
  hardware->unconfigureAcquisition();
  EXPECT_EQ(1u, count("rebindFetchFifo 4096"));
  EXPECT_EQ(1u, count("adjustReferenceTriggers 2 2 50"));
  EXPECT_EQ(1u, count("engine unconfigure"));
}

// The detector's type code lies in bits 8 to 15 of the trigger configuration register (5);
// the start trigger's source kind in bits 0 to 3 of register 0, its falling edge in bits 4 to 7.
TEST_F(ZephralBoard, TriggerTypesAndSourceKindsReachTheTriggerRegisters) {
  open();
  // Registers 5 and 0 of subsystem 2002 are read back from the simulation after each call.
  const zufpgasim::RegisterFile* trigger = board->subsystem(2002);
  ASSERT_NE(nullptr, trigger);
  // Edge and hysteresis share code 1, width and immediate give 0, window gives 2, software 3 and
  // digital 4.
  struct Case {
    zusdo::TriggerType type;
    std::uint64_t code;
  } cases[] = {{zusdo::kTriggerTypeEdge, 1},     {zusdo::kTriggerTypeWidth, 0},
               {zusdo::kTriggerTypeWindow, 2},   {zusdo::kTriggerTypeHysteresis, 1},
               {zusdo::kTriggerTypeSoftware, 3}, {zusdo::kTriggerTypeDigital, 4},
               {zusdo::kTriggerTypeImmediate, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    hardware->configureTrigger(0, c.type, 0, 0, false, 1, 0, 0, 0, zusdo::kTriggerCouplingDc);
    EXPECT_EQ(c.code, (trigger->value(5) >> 8) & 0xFF);
  }
  hardware->configureStartTrigger(zusdo::kTriggerTypeDigital, zusdo::kTriggerSlopePositive);
  // Digital with a rising edge writes kind 2 alone; a falling edge adds 0x10, giving 0x12.
  EXPECT_EQ(0x02u, trigger->value(0));
  hardware->configureStartTrigger(zusdo::kTriggerTypeDigital, zusdo::kTriggerSlopeNegative);
  EXPECT_EQ(0x12u, trigger->value(0));
  hardware->configureStartTrigger(zusdo::kTriggerTypeSoftware, zusdo::kTriggerSlopeNegative);
  // Only the low nibble is checked here: software gives kind 1 and immediate gives 0.
  EXPECT_EQ(0x1u, trigger->value(0) & 0xF);
  hardware->configureStartTrigger(zusdo::kTriggerTypeImmediate, zusdo::kTriggerSlopeNegative);
  EXPECT_EQ(0x0u, trigger->value(0) & 0xF);
  hardware->configureDecimation(4);
  // Decimation 4 shows in the low 16 bits of register 0 of subsystem 2001.
  EXPECT_EQ(4u, board->subsystem(2001)->value(0) & 0xFFFF);
}

TEST_F(ZephralBoard, AnAbortThatNeverFinishesEndsAfterAboutASecond) {
  open();
  // The engine never reports done, so the abort polls again and again and gives up only after
  // about a second: at least 1000 ms and more than one progress read.
  bench.acquisitionDone = false;
  engine->progressReads = 0;
  const auto before = std::chrono::steady_clock::now();
  hardware->abortAcquisition();
  const auto elapsed = std::chrono::steady_clock::now() - before;
  EXPECT_GE(elapsed, std::chrono::milliseconds(1000));
  EXPECT_GT(engine->progressReads, 1);
}

TEST_F(ZephralBoard, AFailedClockingStatusReadClosesTheSession) {
  // The status read fails with -63777, and the error constant is the text of the failing call. The
  // FPGA session is closed once and the reset is still completed.
  board->failCall("zu4410u_readClockingStatus", -63777);
  std::string constant;
  EXPECT_EQ(-63777, codeOf([&] { open(); }, &constant));
  EXPECT_EQ("zu4410u_readClockingStatus(devicePath.c_str(), &clockingStatus)", constant);
  EXPECT_EQ(1u, count("ZuFpgaDll_Close"));
  EXPECT_EQ(1u, count("completeDeviceReset PXI1Slot2"));
}

class CountingConsumer : public zusdo::DataConsumerInterface {
 public:
  // The data are ignored; getConsumed reports one channel and written samples, which the tests set
  // to the record's length.
  void consume(const std::uint8_t*, std::uint64_t, std::uint64_t) override {}
  void init(void**, std::uint32_t, std::uint64_t) override { ++inits; }
  void getConsumed(std::uint64_t* channels, std::uint64_t* samples) const override {
    if (channels != nullptr) *channels = 1;
    if (samples != nullptr) *samples = written;
  }
  std::uint64_t written = 0;
  int inits = 0;
};

// One record of channel 0 through the engine: the offset handed to the engine (with the
// correction of the residual trigger delay) and the record's initial X values. Timestamps:
// 250 MHz clock, one sample every 4 ns.
TEST_F(ZephralBoard, FetchCorrectsTheResidualDelayAndTimesTheRecord) {
  open();
  hardware->configureRecords(1, 100, 10, false, 0x1, 0);
  // The timestamp kinds sit above bit 61: start 1, reference 2 and sub-sample 3.
  constexpr std::uint64_t kStart = 1ull << 61;
  constexpr std::uint64_t kReference = 2ull << 61;
  constexpr std::uint64_t kSubSample = 3ull << 61;
  constexpr std::uint64_t kHalfTick = 1ull << 26;  // 0.5 in the sub-sample format
  // Worked numbers: a start at tick 1000, a reference at 1100 and half a tick of sub-sample put
  // the start 100.5 ticks before the trigger, -100.5 * 4 ns. Half a tick is a 2 ns phase. A 5 ns
  // residual exceeds it by 3 ns, 0.75 sample, rounded up to offset 8; 9 ns exceeds it by 1.75
  // samples, giving offset 9.
  struct Case {
    const char* name;
    std::int32_t relativeTo;
    double residual;
    std::vector<std::uint64_t> timestamps;
    std::int64_t engineOffset;  // the snapshot's offset is 7
    double relativeX;           // with first sample 3
  } cases[] = {
      // Not relative to the trigger: no correction whatever the residual delay.
      {"start",
       482,
       5e-9,
       {kStart | 1000, kReference | 1100, kSubSample | kHalfTick},
       7,
       3 * 4e-9 + (-100.5 * 4e-9 - 5e-9)},
      {"no residual",
       483,
       0.0,
       {kStart | 1000, kReference | 1100, kSubSample | kHalfTick},
       7,
       3 * 4e-9 + (-100.5 * 4e-9)},
      // Phase 2 ns: an excess of 0 keeps the offset, 3 ns adds one sample, 7 ns two.
      {"excess 0",
       483,
       2e-9,
       {kStart | 1000, kReference | 1100, kSubSample | kHalfTick},
       7,
       3 * 4e-9 + (-100.5 * 4e-9 - 2e-9)},
      {"excess 0.75",
       477,
       5e-9,
       {kStart | 1000, kReference | 1100, kSubSample | kHalfTick},
       8,
       3 * 4e-9 + (-100.5 * 4e-9 - 5e-9)},
      {"excess 1.75",
       483,
       9e-9,
       {kStart | 1000, kReference | 1100, kSubSample | kHalfTick},
       9,
       3 * 4e-9 + (-100.5 * 4e-9 - 9e-9)},
      // The reference trigger before the start trigger: a signed tick difference.
      {"reference first", 482, 0.0, {kStart | 1000, kReference | 900, kSubSample}, 7, 3 * 4e-9 + 100 * 4e-9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zusdo::FetchParameters parameters;
    parameters.numberOfSamples = 100;
    parameters.offset = 7;
    parameters.relativeTo = c.relativeTo;
    parameters.channelMask = 1;
    parameters.numberOfChannels = 1;
    parameters.decimatedSampleRate = 250e6;
    parameters.timestampClockFrequency = 250e6;
    parameters.residualDelay = c.residual;
    // State, buffers and record are fresh for each case, so only the engine's fetch format carries
    // over from one case to the next.
    zusdo::FetchStateVector readPointers(4);
    std::vector<double> data(100);
    WaveformInfo info{};
    CountingConsumer consumer;
    consumer.written = 100;
    zusdo::FetchRecord record(0, {data.data()}, {&info}, nullptr, &consumer, 1, &parameters, &readPointers);
    bench.timestamps = c.timestamps;
    // The first sample is reported at 3, which moves both initial X values by 3 * 4 ns.
    engine->fetchFirstSample = 3;
    board->calls.clear();
    hardware->fetchRecords(record, 100);
    // The engine refreshes its fetch format when the channel selection was written anew: the
    // first time only.
    std::string fetched;
    for (const std::string& line : board->calls) {
      if (line.rfind("engine fetchRecord", 0) == 0) fetched = line;
    }
    // The fetch line carries record 0, relativeTo mapped from 482 to 0, from 483 to 1 and from
    // others such as 477 to 2, the sample counts, the corrected offset, then 4 4. The last field
    // is 1 only on the first case.
    EXPECT_EQ("engine fetchRecord 0 " +
                  std::to_string(c.relativeTo == 482   ? 0
                                 : c.relativeTo == 483 ? 1
                                                       : 2) +
                  " 100 100 " + std::to_string(c.engineOffset) + " 4 4 " + (&c == cases ? "1" : "0"),
              fetched);
    // Absolute X is the start tick 1000 plus the first sample 3, at 4 ns each, whatever the case.
    EXPECT_DOUBLE_EQ(1000 * 4e-9 + 3 * 4e-9, info.absoluteInitialX);
    EXPECT_NEAR(c.relativeX, info.relativeInitialX, 1e-15);
    // The actual sample count equals the consumer's written count of 100.
    EXPECT_EQ(100, info.actualSamples);
  }
}

TEST_F(ZephralBoard, FetchRefusesIncompleteTimestamps) {
  open();
  hardware->configureRecords(1, 100, 10, false, 0x1, 0);
  zusdo::FetchParameters parameters;
  parameters.numberOfSamples = 100;
  parameters.relativeTo = 483;
  parameters.channelMask = 1;
  parameters.numberOfChannels = 1;
  parameters.decimatedSampleRate = 250e6;
  parameters.timestampClockFrequency = 250e6;
  zusdo::FetchStateVector readPointers(4);
  std::vector<double> data(100);
  WaveformInfo info{};
  CountingConsumer consumer;
  zusdo::FetchRecord record(0, {data.data()}, {&info}, nullptr, &consumer, 1, &parameters, &readPointers);

  // Without a reference trigger the relative initial X is the absolute one.
  bench.timestamps = {(1ull << 61) | 1000};
  hardware->fetchRecords(record, 100);
  EXPECT_DOUBLE_EQ(info.absoluteInitialX, info.relativeInitialX);

  // The residual-delay correction needs the reference trigger within the time-out.
  parameters.residualDelay = 1e-9;
  std::string constant;
  // The constant is the text of the expression that builds 0xBFFA2003.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA2003),
            codeOf([&] { hardware->fetchRecords(record, 0); }, &constant));
  EXPECT_EQ("((((-2147483647L-1) + 0x3FFA0000L) + 0x2000)+0x0003L)", constant);

  // Without a start trigger after the read nothing can be timed.
  parameters.residualDelay = 0.0;
  bench.timestamps = {(2ull << 61) | 1000};
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA4016),
            codeOf([&] { hardware->fetchRecords(record, 0); }, &constant));
  EXPECT_EQ("((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 22L)", constant);
}

// Recording consumer of the raw bytes the engine pours in, counting the samples of one
// 4-channel group of 16-bit samples.
class ByteConsumer : public zusdo::DataConsumerInterface {
 public:
  void consume(const std::uint8_t* data, std::uint64_t length, std::uint64_t offset) override {
    // length is an end index into data, not a count after offset, so the bytes from offset up to
    // length are appended.
    bytes.insert(bytes.end(), data + offset, data + length);
  }
  // init clears the bytes, so each record is compared with only its own data.
  void init(void**, std::uint32_t, std::uint64_t) override { bytes.clear(); }
  void getConsumed(std::uint64_t* channels, std::uint64_t* samples) const override {
    if (channels != nullptr) *channels = 4;
    if (samples != nullptr) *samples = bytes.size() / 8;
  }
  std::vector<std::uint8_t> bytes;
};

// The board's own acquisition engine (the simulated FPGA's) from configure to fetched records.
TEST_F(ZephralBoard, RecordsAcquireAndFetchThroughTheBoardsEngine) {
  zu4410API::ZephralHardwareFactories factories = boardfakes::factoriesOf(bench);
  // Everything is fake except the acquisition object, which is the production one over the board's
  // simulated engine.
  factories.createAcquisition = zu4410API::defaultZephralHardwareFactories().createAcquisition;
  hardware = std::make_shared<ZephralHardware>(kDevice, kBitfile, false, routeControl, kResource, factories);
  // The memory size is the one in the engine's traits.
  EXPECT_EQ(board->engine->traits.memoryBytes, hardware->getMemorySize());

  // Three records of 1000 samples on all four channels are done, and all three counted, right
  // after the start.
  hardware->configureRecords(3, 1000, 10, false, 0xF, 0);
  hardware->startAcquisition();
  EXPECT_TRUE(hardware->isAcquisitionDone());
  EXPECT_EQ(3u, hardware->getAcquiredRecordCount());

  zusdo::FetchParameters parameters;
  parameters.numberOfSamples = 1000;
  parameters.relativeTo = zusdo::kFetchRelativeToStart;
  parameters.channelMask = 0xF;
  parameters.numberOfChannels = 4;
  parameters.decimatedSampleRate = 250e6;
  parameters.timestampClockFrequency = 250e6;
  zusdo::FetchStateVector readPointers(4);
  std::vector<std::vector<std::int16_t>> data(4, std::vector<std::int16_t>(1000));
  std::vector<WaveformInfo> infos(4);
  for (std::uint64_t recordNumber = 0; recordNumber < 3; ++recordNumber) {
    SCOPED_TRACE(recordNumber);
    ByteConsumer consumer;
    zusdo::FetchRecord record(recordNumber, {data[0].data(), data[1].data(), data[2].data(), data[3].data()},
                              {&infos[0], &infos[1], &infos[2], &infos[3]}, nullptr, &consumer, 0xF,
                              &parameters, &readPointers);
    hardware->fetchRecords(record, 1000);
    std::vector<std::uint8_t> expected = board->engine->streamOf(recordNumber, 0, 1000);
    // The stream is cut to 1000 samples * 4 channels * 2 bytes = 8000 bytes, exactly what the
    // consumer should hold.
    expected.resize(1000 * 8);
    EXPECT_EQ(expected, consumer.bytes);
    EXPECT_EQ(1000, infos[0].actualSamples);
  }
  hardware->abortAcquisition();
  hardware->unconfigureAcquisition();

  // After a clocking fault the board is downloaded again and its engine found anew.
  zu4410ustandin_setClockingStatus(devicePath().c_str(), 0x1);
  ASSERT_FALSE(hardware->isClockingStatusOk());
  hardware->recoverHardware();
  EXPECT_TRUE(hardware->isClockingStatusOk());
  hardware->configureRecords(1, 500, 0, false, 0xF, 0);
  hardware->startAcquisition();
  parameters.numberOfSamples = 500;
  ByteConsumer consumer;
  zusdo::FetchRecord record(0, {data[0].data(), data[1].data(), data[2].data(), data[3].data()},
                            {&infos[0], &infos[1], &infos[2], &infos[3]}, nullptr, &consumer, 0xF,
                            &parameters, &readPointers);
  // One record of 500 samples is fetched with room for 1000 and compared with 500 * 8 = 4000 bytes
  // of the stream.
  hardware->fetchRecords(record, 1000);
  std::vector<std::uint8_t> expected = board->engine->streamOf(0, 0, 500);
  expected.resize(500 * 8);
  EXPECT_EQ(expected, consumer.bytes);
}

// The report, byte for byte, for a 4-channel and an 8-channel board.
TEST_F(ZephralBoard, DeviceInformationReport) {
  // productId and channels go to the board and bench, memory to the bench, and signature into the
  // design. The report prints the product in hex after "x", the memory in decimal, and the four
  // signature words each as eight upper-case hex digits after one "x".
  struct Case {
    std::uint32_t productId;
    std::uint32_t channels;
    std::uint64_t memory;
    std::uint32_t signature[4];
    const char* expected;
  } cases[] = {
      {0x7794,
       4,
       805306368,
       {1, 2, 3, 0xABCDEF},
       "Product code: x7794, DRAM size(bytes): 805306368, External calibration map revision: 3, "
       "Self calibration map revision: 1, DC CPLD revision date: 2019-08-27T10, "
       "FPGA bitfile signature: x00000001000000020000000300ABCDEF"},
      {0x7851,
       8,
       1610612736,
       {0x5A550001, 0x44494749, 0x54495A45, 0x52000017},
       "Product code: x7851, DRAM size(bytes): 1610612736, External calibration map revision: 3, "
       "Self calibration map revision: 1, DC CPLD revision date: 2019-08-27T10, "
       "FPGA bitfile signature: x5A5500014449474954495A4552000017"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.productId);
    hardware.reset();
    zufpgasim::reset();
    // Each case rebuilds the simulation with its own signature before the open, so the report
    // reads that design.
    zufpgasim::Design design = zufpgasim::digitizerDesign();
    std::copy(std::begin(c.signature), std::end(c.signature), design.signature);
    zufpgasim::registerBitfile(kBitfile, design);
    useBoard(c.productId);
    bench.channels = c.channels;
    bench.memoryBytes = c.memory;
    open();
    EXPECT_EQ(c.expected, hardware->getDeviceInformation());
  }
  // A source that fails fails the report.
  board->failCall("ZuFpgaDll_GetBitfileSignature", -63123);
  std::string constant;
  // The failure code passes through to the report's caller, tagged "fpgaStatus".
  EXPECT_EQ(-63123, codeOf([&] { hardware->getDeviceInformation(); }, &constant));
  EXPECT_EQ("fpgaStatus", constant);
}

}  // namespace
