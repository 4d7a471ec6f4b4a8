#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/zuslid/SessionTestSupport.h"
#include "tests/zuslid/SlidTestSupport.h"
#include "zuslid/processChecker/ProcessChecker.h"

namespace {

using zuslid::ProcessChecker;
using zuslid_test::Peer;

// A stat line whose fields after the name are numbered from 3; the start time (22) is 9922.
std::string statLine(const std::string& name) {
  std::string line = "4711 (" + name + ") S";
  for (int field = 4; field <= 52; ++field) line += " " + std::to_string(field == 22 ? 9922 : field);
  return line + "\n";
}

TEST(ProcessChecker, StartTimeIsReadAfterTheProgramName) {
  const char* names[] = {"peer", "a b c", "x) (y", "))", "", "a) b) c) d) e"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ProcessChecker::startTimeFromStatLine(statLine(name).c_str()), 9922u);
  }
  EXPECT_EQ(ProcessChecker::startTimeFromStatLine("4711 (short) S 1 2 3\n"), 0u);
  EXPECT_EQ(ProcessChecker::startTimeFromStatLine("no name at all"), 0u);
  EXPECT_EQ(ProcessChecker::startTimeFromStatLine(nullptr), 0u);
}

TEST(ProcessChecker, LivenessNeedsTheSameStartTime) {
  ProcessChecker checker;
  zuerr::Status status;
  const zuslid::ProcessIdentity self = checker.getProcessStartTime(status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(self.processId, getpid());
  EXPECT_NE(self.startTime, 0u);
  EXPECT_TRUE(checker.isProcessAlive(self.processId, self.startTime, status));
  EXPECT_FALSE(checker.isProcessAlive(self.processId, self.startTime + 1, status));
  EXPECT_FALSE(checker.isProcessAlive(0, self.startTime, status));
  EXPECT_FALSE(checker.isProcessAlive(-1, self.startTime, status));
  // Process 1 belongs to another user (kill fails with EPERM) and still counts by start time.
  EXPECT_EQ(checker.isProcessAlive(1, ProcessChecker::readStartTime(1), status),
            ProcessChecker::readStartTime(1) != 0);
  EXPECT_EQ(status.code, 0);
  // After an earlier error no record is dropped.
  zuerr::Status failed;
  failed.setCode(-1);
  EXPECT_TRUE(checker.isProcessAlive(0, 0, failed));
}

class ProcessCheckerPeer : public zuslid_test::SessionFixture {};

TEST_F(ProcessCheckerPeer, AProgramWhoseNameHasBlanksAndParenthesesIsSeenAlive) {
  // A copy of the peer under a name the kernel writes as "(zu peer) x y)" into its stat line.
  const std::string program = zuslid_test::stateRoot() + "/zu peer) x y";
  {
    std::ifstream source(ZU_SESSION_PEER, std::ios::binary);
    std::ofstream copy(program, std::ios::binary);
    copy << source.rdbuf();
  }
  chmod(program.c_str(), 0700);
  ProcessChecker checker;
  zuerr::Status status;
  const zuslid::ProcessIdentity self = checker.getProcessStartTime(status);
  zuslid::ProcessIdentity peerIdentity;
  {
    Peer peer(program);
    peerIdentity = peer.identity();
    EXPECT_EQ(peerIdentity.processId, peer.pid());
    // Started after this process: a field counted from the front would be a small number.
    EXPECT_GE(peerIdentity.startTime, self.startTime);
    EXPECT_TRUE(checker.isProcessAlive(peerIdentity.processId, peerIdentity.startTime, status));
  }
  EXPECT_FALSE(checker.isProcessAlive(peerIdentity.processId, peerIdentity.startTime, status));
  unlink(program.c_str());
}

// kill(pid, 0) fails with EPERM for a process of another user, which is alive all the same.
TEST_F(ProcessCheckerPeer, AProcessOfAnotherUserIsAliveByItsStartTime) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a peer running as another user";
  ProcessChecker checker;
  zuerr::Status status;
  const zuslid::ProcessIdentity self = checker.getProcessStartTime(status);
  Peer stranger(std::string(), 65534);
  const std::string pid = std::to_string(self.processId);
  EXPECT_EQ(stranger.command("alive " + pid + " " + std::to_string(self.startTime)), "alive=1 eperm=1");
  EXPECT_EQ(stranger.command("alive " + pid + " " + std::to_string(self.startTime + 1)), "alive=0 eperm=1");
}

}  // namespace
