#pragma once

#include <sys/types.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zuslid/processChecker/ProcessCheckerInterface.h"

namespace zuslid_test {

// The state directory of this test program: a temporary directory that the relocation
// stand-in puts in place of the machine's shared-state directory, for this process and the
// peers it starts. The machine-wide directory is never touched.
const std::string& stateRoot();
// "<root>/wavex/<sub>".
std::string statePath(const std::string& sub);
// Writes the device file of the framework stand-in.
void writeDevices(const std::string& lines);
// The names of the files in a directory, sorted.
std::vector<std::string> filesIn(const std::string& directory);

// Gives every test fresh state files and removes the named semaphores of the processes it ran.
class SessionFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // The semaphores of sessions that this process or a peer created are removed at the end.
  static void rememberProcess(pid_t pid);
};

// A peer process: the session peer program, talking one line per command on its standard
// input and output. Lines "closed <session>" that its close function writes are collected apart.
class Peer {
 public:
  // program: the peer binary unless another path (a copy under another name) is given.
  explicit Peer(const std::string& program = std::string());
  ~Peer();
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // Sends a command and returns its reply line (without newline); "" when the peer is gone.
  std::string command(const std::string& line);
  // Waits until the peer reported that its close function ran for the session.
  bool waitClosed(std::uint32_t session);
  // The peer's identity as its own process checker reads it.
  zuslid::ProcessIdentity identity();
  pid_t pid() const { return pid_; }
  // Kills the peer with SIGKILL and reaps it.
  void kill();
  // Lets the peer end by itself and reaps it; its exit status.
  int finish();

 private:
  std::string readLine();

  pid_t pid_ = -1;
  int toPeer_ = -1;
  int fromPeer_ = -1;
  std::string buffered_;
  std::set<std::uint32_t> closed_;
};

// A 16-byte device location whose first field is n (the devices of the tests).
std::string locationText(std::uint32_t n);

}  // namespace zuslid_test
