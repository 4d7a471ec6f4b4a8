#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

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
// input and output. Lines "closed <session>" and "closing <session>" that its close function
// writes are collected apart. No wait on a peer is without a bound: a peer that does not answer
// within the reply time counts as hung.
class Peer {
 public:
  static constexpr int kReplyMs = 10000;
  // finish: the peer did not end within the reply time (it is killed then).
  static constexpr int kHung = -2;
  // finish: the peer ended by a signal.
  static constexpr int kSignalled = -3;

  // program: the peer binary unless another path (a copy under another name) is given; uid:
  // when not negative, the peer runs as that user.
  explicit Peer(const std::string& program = std::string(), int uid = -1);
  ~Peer();
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // Sends a command and returns its reply line (without newline); "" when the peer is gone or
  // does not answer in time.
  std::string command(const std::string& line);
  // The two halves of command, for a peer that is to answer while something else happens.
  bool send(const std::string& line);
  std::string reply(int timeoutMs = kReplyMs);
  // Waits until the peer reported that its close function ran (finished) for the session.
  bool waitClosed(std::uint32_t session);
  // Waits until the peer reported that its close function started for the session.
  bool waitClosing(std::uint32_t session);
  // The peer's identity as its own process checker reads it.
  zuslid::ProcessIdentity identity();
  pid_t pid() const { return pid_; }
  // Kills the peer with SIGKILL and reaps it.
  void kill();
  // Lets the peer end by itself (its input is closed) and reaps it; its exit status, kHung or
  // kSignalled.
  int finish(int timeoutMs = kReplyMs);

 private:
  // The next line that is not an event; "" at the end of the output or after the time-out.
  std::string readLine(int timeoutMs);
  bool waitEvent(std::set<std::uint32_t>& events, std::uint32_t session);
  // Takes the event lines out of the buffer.
  void collectEvents();

  pid_t pid_ = -1;
  int toPeer_ = -1;
  int fromPeer_ = -1;
  std::string buffered_;
  std::set<std::uint32_t> closed_;
  std::set<std::uint32_t> closing_;
};

// A 16-byte device location whose first field is n (the devices of the tests).
std::string locationText(std::uint32_t n);

// The file names of the auto-close objects of sessions created by the process, in "lock" and
// "shm", and the named semaphores of that process in the machine's semaphore namespace.
std::vector<std::string> sessionObjectsOf(pid_t creator);

// The name of a session's auto-close state file below "shm".
std::string stateFileName(std::uint32_t session, const zuslid::ProcessIdentity& creator);

}  // namespace zuslid_test

#include <functional>
#include <mutex>

#include "zuslid/sessionInformationManager/SessionInformationGlobals.h"

namespace zuslid_test {

// This process's own session bookkeeping, built for one test: the manager over the shared
// table (purged when built) and a close function that records its calls and, unless told to
// keep it, removes the session's record as the driver's close does.
class LocalSessions {
 public:
  LocalSessions();
  ~LocalSessions();
  LocalSessions(const LocalSessions&) = delete;
  LocalSessions& operator=(const LocalSessions&) = delete;

  zuslid::SessionInformationManager<unsigned int, int>& manager() { return *manager_; }
  zuslid::AutoCloseManager<unsigned int, int>& autoClose() { return *globals_.autoCloseManager(); }
  // The build's status (0 when the manager exists).
  std::int32_t buildCode() const { return buildCode_; }

  // The sessions the close function was called with, in order.
  std::vector<unsigned int> closeCalls();
  // From now on the close function leaves the record in the table.
  void keepRecords() { keep_ = true; }
  // Runs in the close function before the session's record is removed.
  void onClose(std::function<void(unsigned int)> hook) { hook_ = std::move(hook); }

  // Records a session of this process with the given rules on device n (all channels).
  std::int32_t add(unsigned int session, std::uint32_t device, std::uint32_t autoClose,
                   std::int32_t priority = 0, std::uint32_t kind = 0, std::uint32_t coexistence = 0,
                   std::uint64_t parent = 0xFFFFFFFFu, const char* resource = "PXI1Slot2",
                   const char* parentResource = nullptr, std::uint64_t mask = ~0ull,
                   std::uint64_t channelCount = 64);
  // Resolves conflicts for a new session of this process on device n; the status's code.
  std::int32_t resolve(std::uint32_t device, std::int32_t priority = 0, std::uint32_t kind = 0,
                       std::uint32_t coexistence = 0, std::uint64_t mask = ~0ull);
  // The count word of the table and the table's bytes (under the lock).
  std::uint32_t usedBytes();
  std::vector<std::uint8_t> contents();
  // Overwrites table bytes at an offset of the contents. Not while holding the manager's lock:
  // the flock of a second open of the lock file would wait for this process itself.
  void patch(std::uint64_t offset, const void* bytes, std::size_t count);

  static zuslid::DeviceLocation device(std::uint32_t n);
  static int closeFunction(unsigned int session);

 private:
  zuslid::SessionInformationGlobals globals_;
  zuslid::SessionInformationManager<unsigned int, int>* manager_ = nullptr;
  std::int32_t buildCode_ = 0;
  bool keep_ = false;
  std::function<void(unsigned int)> hook_;
  std::mutex mutex_;
  std::vector<unsigned int> calls_;
};

}  // namespace zuslid_test
