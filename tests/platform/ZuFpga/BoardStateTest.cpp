// The registers a simulated board keeps between processes: a later process (here: the
// simulation forgotten and opened again) finds block 400 and the variant flags as the last
// writes over the bus left them; a download forgets them; the file of a resource name stays
// inside the state directory and a file the simulation did not write is not taken.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ZuFpgaBoardModel.h"
#include "ZuFpgaDll.h"
#include "ZuFpgaSim.h"

namespace {

constexpr const char* kStateBitfile = "state.wirobitx";
constexpr const char* kStateResource = "PXI1Slot6";

class KeptBoardState : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zufpgasim-state-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    directory = pattern;
    setenv(zufpgasim::BoardModel::kStateDirectoryVariable, directory.c_str(), 1);
    freshProcess();
  }
  void TearDown() override {
    zufpgasim::reset();
    std::remove(file().c_str());
    rmdir(directory.c_str());
    unsetenv(zufpgasim::BoardModel::kStateDirectoryVariable);
  }

  // What a new process sees: no board, no session.
  void freshProcess() {
    zufpgasim::reset();
    zufpgasim::registerBitfile(kStateBitfile, zufpgasim::digitizerDesign());
    ASSERT_EQ(0, ZuFpgaDll_Open(kStateBitfile, nullptr, kStateResource, 0x80000000u, &session));
    board = &zufpgasim::board(kStateResource);
    ASSERT_NE(nullptr, board->model);
  }
  void busWrite(std::uint16_t uid, std::uint32_t offset, std::uint64_t value) {
    bool error = false;
    std::int64_t errorValue = 0;
    board->bus(0).access(true, 1, zufpgasim::digitizerBase(uid) + offset, value, &error, &errorValue);
    ASSERT_FALSE(error);
  }
  std::string file() const { return zufpgasim::BoardModel::stateFile(directory, kStateResource); }

  std::string directory;
  ZuFpgaSession session = 0;
  zufpgasim::Board* board = nullptr;
};

TEST_F(KeptBoardState, ALaterProcessFindsTheRecordsAndFlagsUntilADownload) {
  busWrite(400, 6, 1);
  busWrite(400, 8, 0x41ADCD6500000000u);
  busWrite(400, 15, 3);
  busWrite(401, zufpgasim::BoardModel::kVariantFlags, 0x11);
  // Not kept: the settling timers are programmed by every session.
  busWrite(406, 0, 7);

  freshProcess();
  EXPECT_EQ(1u, board->model->value(400, 0, 6));
  EXPECT_EQ(0x41ADCD6500000000u, board->model->value(400, 0, 8));
  EXPECT_EQ(3u, board->model->value(400, 0, 15));
  EXPECT_EQ(0x11u, board->model->value(401, 0, zufpgasim::BoardModel::kVariantFlags));
  EXPECT_EQ(0u, board->model->value(406, 0, 0));

  ASSERT_EQ(0, ZuFpgaDll_Download(session));
  EXPECT_EQ(0u, board->model->value(400, 0, 6));
  freshProcess();
  EXPECT_EQ(0u, board->model->value(400, 0, 6));
  EXPECT_EQ(0u, board->model->value(401, 0, zufpgasim::BoardModel::kVariantFlags));
}

TEST_F(KeptBoardState, AResourceNameStaysInsideTheDirectory) {
  EXPECT_EQ("/d/%2E%2E%2Fetc%2Fx-1_A.board", zufpgasim::BoardModel::stateFile("/d", "../etc/x-1_A"));
}

TEST_F(KeptBoardState, AFileTheSimulationDidNotWriteIsNotTaken) {
  struct Case {
    const char* what;
    const char* text;
  } cases[] = {
      {"another format", "something else\n400 0 6 1\n"},
      {"a register that is not kept", "zufpgasim board state 1\n400 0 6 1\n402 0 11 4\n"},
      {"an offset past the block", "zufpgasim board state 1\n400 0 16 1\n"},
      {"a line with more", "zufpgasim board state 1\n400 0 6 1 2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(file()) << c.text;
    zufpgasim::reset();
    zufpgasim::registerBitfile(kStateBitfile, zufpgasim::digitizerDesign());
    board = &zufpgasim::board(kStateResource);
    board->load(zufpgasim::digitizerDesign());
    EXPECT_FALSE(board->model->restorePersistentRegisters());
    EXPECT_EQ(0u, board->model->value(400, 0, 6));
  }

  // A link in place of the file is neither followed when writing nor read.
  std::remove(file().c_str());
  const std::string target = directory + "/target";
  std::ofstream(target) << "zufpgasim board state 1\n400 0 6 1\n";
  ASSERT_EQ(0, symlink(target.c_str(), file().c_str()));
  freshProcess();
  EXPECT_EQ(0u, board->model->value(400, 0, 6));
  busWrite(400, 6, 0);
  std::ifstream in(target);
  std::string header, line;
  std::getline(in, header);
  std::getline(in, line);
  EXPECT_EQ("400 0 6 1", line);
  std::remove(target.c_str());
}

TEST_F(KeptBoardState, WithoutTheDirectoryTheBoardKeepsNothing) {
  unsetenv(zufpgasim::BoardModel::kStateDirectoryVariable);
  busWrite(400, 6, 1);
  EXPECT_NE(0, access(file().c_str(), F_OK));
  freshProcess();
  EXPECT_EQ(0u, board->model->value(400, 0, 6));
}

}  // namespace
