// A device session opened on a real board whose FPGA is the simulated one: the device API's
// opening, the route-control library's device reset around the FPGA open, and the session's
// commit, initiate and abort over the board's own acquisition engine. The model's objects that
// this library does not build yet are fakes.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ZuFpgaSim.h"
#include "include/zu4410API.h"
#include "source/zu4410API/SessionOpening.h"
#include "source/zu4410API/hardware/ZephralBoardFakes.h"
#include "source/zu4410API/hardware/ZephralHardware.h"
#include "zu4410caldata.h"
#include "zusdo/session/ModelSessions.h"

namespace {

constexpr const char* kBitfile = "session.wirobitx";

// The route-control stand-in, loaded by path so that the session's loader finds it by name.
struct RouteControlStandIn {
  RouteControlStandIn() {
    handle = dlopen(ZU_ZUROCOAPI_STANDIN_DIR "/libzurocoapi.so.1", RTLD_NOW | RTLD_GLOBAL);
    if (handle != nullptr) {
      logSize = reinterpret_cast<std::size_t (*)()>(dlsym(handle, "zurocoapistandin_logSize"));
      logEntry = reinterpret_cast<const char* (*)(std::size_t)>(dlsym(handle, "zurocoapistandin_logEntry"));
      clearLog = reinterpret_cast<void (*)()>(dlsym(handle, "zurocoapistandin_clearLog"));
    }
  }
  std::vector<std::string> resets() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < logSize(); ++i) {
      const std::string line = logEntry(i);
      if (line.find("DeviceReset") != std::string::npos) out.push_back(line.substr(0, line.find(' ')));
    }
    return out;
  }
  void* handle = nullptr;
  std::size_t (*logSize)() = nullptr;
  const char* (*logEntry)(std::size_t) = nullptr;
  void (*clearLog)() = nullptr;
};

class ZephralBoardSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(nullptr, routeControl.handle) << dlerror();
    zufpgasim::reset();
    zu4410caldatastandin_reset();
    zufpgasim::registerBitfile(kBitfile, zufpgasim::digitizerDesign());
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

  RouteControlStandIn routeControl;
  zu4410API::ZephralHardwareFactories saved = zu4410API::defaultZephralHardwareFactories();
  boardfakes::Bench bench;
  zufpgasim::Board* board = nullptr;
};

TEST_F(ZephralBoardSession, OpensCommitsInitiatesAbortsAndClosesOverTheBoard) {
  {
    const zu4410API::SessionReference session =
        zu4410API::openSession("io", "PXI1Slot3", "Dev3", kBitfile, 0, 0x7790, 1);
    ASSERT_TRUE(session);
    EXPECT_NE(nullptr, dynamic_cast<zu4410API::ZephralSession*>(session.get()));
    EXPECT_FALSE(session->hardware->isSimulated());
    // The device reset of route control brackets the FPGA open; no download was needed.
    EXPECT_EQ((std::vector<std::string>{"initiateDeviceReset", "completeDeviceReset"}),
              routeControl.resets());
    EXPECT_EQ(0u, board->downloadCount);
    EXPECT_EQ(1u, zu4410caldatastandin_openSessions());

    session->commit();
    // The record settings go to the board directly: the model experts do not commit them yet.
    session->hardware->configureRecords(2, 1000, 0, false, 0xF, 0);
    session->initiate();
    EXPECT_EQ(2u, board->engine->recordsAcquired());
    EXPECT_TRUE(session->hardware->isAcquisitionDone());
    session->abort();
  }
  // The last reference closes the board: the FPGA session and the calibration data.
  EXPECT_EQ(1, static_cast<int>(std::count(board->calls.begin(), board->calls.end(), "ZuFpgaDll_Close")));
  EXPECT_EQ(0u, zu4410caldatastandin_openSessions());
  EXPECT_EQ(0, bench.alive);
}

// The same through the C functions: the handle, a second open of the resource refused, close.
TEST_F(ZephralBoardSession, TheDeviceApiOpensAndClosesTheBoard) {
  zuerr::Status status;
  std::uint64_t handle = 0;
  ASSERT_EQ(0, zu4410API_OpenSession("io", "PXI1Slot3", "Dev3", kBitfile, 0, 0x7790, &handle, 1, &status))
      << status.jsonText();
  EXPECT_NE(0u, handle);
  std::uint64_t second = 0;
  zuerr::Status refused;
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA402E),
            zu4410API_OpenSession("io", "PXI1Slot3", "Dev3", kBitfile, 0, 0x7790, &second, 1, &refused));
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
    zu4410API::openSession("io", "PXI1Slot3", "Dev3", kBitfile, 0, 0x7790, 1);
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
