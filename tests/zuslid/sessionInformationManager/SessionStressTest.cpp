// Processes opening and closing sessions on two devices while holders are killed with SIGKILL at
// random points, some of them inside the session table's lock. Afterwards no process hangs or
// crashed, no device was ever held by two live sessions, and once the last process has ended
// the machine holds nothing of the sessions but the table.
//
// Beside it, processes that take one device from each other in turn without anybody being
// killed: every open closes the session before it or is refused, and none times out.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/zuslid/SessionTestSupport.h"
#include "zuslid/processChecker/ProcessChecker.h"
#include "zuslid/sessionInformationManager/SessionInformationGlobals.h"
#include "zuslid/sharedMemory/GrowableSharedMemory.h"

namespace {

using zuslid_test::LocalSessions;
using zuslid_test::Peer;

constexpr int kWorkers = 6;
constexpr int kRounds = 200;
constexpr int kWorkersPerRound = 3;
constexpr auto kBudget = std::chrono::seconds(60);

struct Worker {
  std::unique_ptr<Peer> peer;
  std::vector<unsigned> sessions;
  unsigned next = 1;
};

struct Tally {
  int hangs = 0;
  int crashes = 0;
  int doublyHeld = 0;
  int kills = 0;
  int killsInsideTheLock = 0;
  int opened = 0;
  int refused = 0;
  int other = 0;
};

// The live records of each device, read under the table's lock as another process sees them.
std::vector<int> liveRecordsPerDevice(std::string& detail) {
  std::vector<int> counts(3, 0);
  zuerr::Status status;
  zuslid::GrowableSharedMemory memory(zuslid::kSessionInformationName, status);
  zuslid::ScopedLock lock(memory, status);
  if (status.code < 0) {
    detail = "table unreadable: " + std::to_string(status.code);
    counts[0] = -1;
    return counts;
  }
  const std::uint8_t* data = memory.getData();
  std::uint32_t used = 0;
  std::memcpy(&used, data, 4);
  zuslid::ProcessChecker checker;
  for (std::uint64_t offset = 4; offset < 4ull + used;) {
    std::uint32_t length = 0, device = 0;
    std::int64_t owner = 0, creator = 0;
    std::uint64_t ownerStart = 0, creatorStart = 0, session = 0;
    std::memcpy(&length, data + offset, 4);
    std::memcpy(&device, data + offset + 8, 4);
    std::memcpy(&session, data + offset + 24, 8);
    std::memcpy(&owner, data + offset + 32, 8);
    std::memcpy(&ownerStart, data + offset + 40, 8);
    std::memcpy(&creator, data + offset + 48, 8);
    std::memcpy(&creatorStart, data + offset + 56, 8);
    if (length < 138 || offset + length > 4ull + used) {
      detail = "record of length " + std::to_string(length) + " at " + std::to_string(offset);
      counts[0] = -1;
      return counts;
    }
    if (checker.isProcessAlive(owner, ownerStart, status) && checker.isProcessAlive(creator, creatorStart, status) &&
        device < counts.size()) {
      ++counts[device];
      detail += " dev" + std::to_string(device) + ":" + std::to_string(owner) + "/" + std::to_string(session);
    }
    offset += length;
  }
  return counts;
}

class SessionStress : public zuslid_test::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    zuslid_test::writeDevices("name=Dev1 candidate=1 location=" + zuslid_test::locationText(1) +
                              " productId=0x7A55 simulated=0 serial=1A2B\n"
                              "name=Dev2 candidate=1 location=" +
                              zuslid_test::locationText(2) + " productId=0x7A55 simulated=1 serial=1A2C\n");
  }

  void spawn(Worker& worker) {
    worker.peer.reset(new Peer);
    worker.sessions.clear();
    everyProcess.insert(worker.peer->pid());
  }

  // A worker that gave no answer: crashed when it has ended, hung otherwise.
  void lose(Worker& worker, const std::string& what) {
    int status = 0;
    const bool ended = waitpid(worker.peer->pid(), &status, WNOHANG) == worker.peer->pid();
    ++(ended ? tally.crashes : tally.hangs);
    ADD_FAILURE() << "worker " << worker.peer->pid() << (ended ? " ended" : " hung") << " on " << what;
    worker.peer->kill();
    spawn(worker);
  }

  std::set<pid_t> everyProcess;
  Tally tally;
};

TEST_F(SessionStress, KilledHoldersNeverLeaveADeviceDoublyHeldOrAnythingBehind) {
  const char* seedText = std::getenv("ZUSLID_STRESS_SEED");
  const unsigned seed = seedText != nullptr ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 31u;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

  std::vector<Worker> workers(kWorkers);
  for (Worker& worker : workers) spawn(worker);
  const auto start = std::chrono::steady_clock::now();
  int round = 0;
  for (; round < kRounds && std::chrono::steady_clock::now() - start < kBudget; ++round) {
    std::vector<int> order(kWorkers);
    for (int i = 0; i < kWorkers; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    order.resize(kWorkersPerRound);
    // 0: no kill; 1: one worker is killed at a random point of its command; 2: one worker is
    // killed while it holds the table's lock.
    const int killMode = pick(100) < 55 ? 0 : (pick(100) < 60 ? 1 : 2);
    const int victim = order[0];
    std::vector<std::string> sent(kWorkers);
    for (int index : order) {
      Worker& worker = workers[index];
      std::string command;
      if (killMode == 2 && index == victim) {
        command = "hold";
      } else if (!worker.sessions.empty() && pick(100) < 35) {
        command = "close " + std::to_string(worker.sessions[static_cast<std::size_t>(pick(static_cast<int>(worker.sessions.size())))]);
      } else {
        static const int behaviours[] = {2, 2, 1, 0};
        command = "open Dev" + std::to_string(1 + pick(2)) + " " + std::to_string(worker.next++) + " " +
                  std::to_string(behaviours[pick(4)]) + " " + std::to_string(pick(3) == 0 ? 1 : 0);
      }
      sent[index] = command;
      worker.peer->send(command);
    }
    if (killMode == 1) {
      std::this_thread::sleep_for(std::chrono::microseconds(pick(3000)));
      workers[victim].peer->kill();
      spawn(workers[victim]);
      ++tally.kills;
    } else if (killMode == 2) {
      if (workers[victim].peer->reply() == "holding") {
        // The others wait for the lock meanwhile; the kernel releases it with the process.
        std::this_thread::sleep_for(std::chrono::microseconds(pick(2000)));
        workers[victim].peer->kill();
        spawn(workers[victim]);
        ++tally.kills;
        ++tally.killsInsideTheLock;
      } else {
        lose(workers[victim], sent[victim]);
      }
    }
    for (int index : order) {
      if (killMode != 0 && index == victim) continue;
      Worker& worker = workers[index];
      const std::string answer = worker.peer->reply();
      if (answer.empty()) {
        lose(worker, sent[index]);
        continue;
      }
      const bool opening = sent[index].compare(0, 5, "open ") == 0;
      if (answer == "code=0") {
        const unsigned session = static_cast<unsigned>(std::strtoul(
            sent[index].c_str() + sent[index].find(' ', opening ? 5 : 0) + 1, nullptr, 10));
        if (opening) {
          worker.sessions.push_back(session);
          ++tally.opened;
        } else {
          worker.sessions.erase(std::remove(worker.sessions.begin(), worker.sessions.end(), session),
                                worker.sessions.end());
        }
      } else if (answer == "code=" + std::to_string(static_cast<std::int32_t>(0xBFFA402E))) {
        ++tally.refused;
      } else {
        // A watcher killed before it answered leaves its requester with -52007.
        ++tally.other;
        EXPECT_EQ(answer, "code=-52007") << sent[index];
      }
    }
    std::string detail;
    const std::vector<int> counts = liveRecordsPerDevice(detail);
    if (counts[0] < 0 || counts[1] > 1 || counts[2] > 1) {
      ++tally.doublyHeld;
      ADD_FAILURE() << "round " << round << ":" << detail;
    }
  }
  const double seconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count() / 1e3;

  for (Worker& worker : workers) {
    const int ended = worker.peer->finish();
    if (ended == Peer::kHung) ++tally.hangs;
    if (ended != 0 && ended != Peer::kHung) ++tally.crashes;
    EXPECT_EQ(ended, 0) << "worker " << worker.peer->pid();
  }
  std::printf("%d rounds in %.1f s: %d opened, %d refused, %d timed out, %d kills (%d inside the table lock)\n",
              round, seconds, tally.opened, tally.refused, tally.other, tally.kills, tally.killsInsideTheLock);
  EXPECT_EQ(round, kRounds) << "the time budget ran out";
  EXPECT_EQ(tally.hangs, 0);
  EXPECT_EQ(tally.crashes, 0);
  EXPECT_EQ(tally.doublyHeld, 0);
  EXPECT_GT(tally.killsInsideTheLock, 0);

  // The last process to start and end cleans up after the killed ones.
  {
    LocalSessions last;
    EXPECT_EQ(last.usedBytes(), 0u);
  }
  for (pid_t pid : everyProcess) EXPECT_EQ(zuslid_test::sessionObjectsOf(pid), std::vector<std::string>{}) << pid;
  EXPECT_EQ(zuslid_test::sessionObjectsOf(getpid()), std::vector<std::string>{});
  EXPECT_EQ(zuslid_test::filesIn(zuslid_test::statePath("lock")),
            (std::vector<std::string>{"wavexSessionInformationAutoCloseManagerMutex", "wavexSessionInformationMutex"}));
}

}  // namespace

namespace {

constexpr int kContenders = 3;
constexpr int kContentionRounds = 100;
constexpr auto kContentionBudget = std::chrono::seconds(45);

// Each process opens the device, allowing any process to close its session, and closes it
// again, as fast as it is answered. A device session's close takes its time (the close
// function pauses before it removes the record), so that others find the record while its
// close is under way.
TEST_F(SessionStress, ProcessesTakingOneDeviceInTurnAreAnsweredAndNeverShareIt) {
  std::vector<std::unique_ptr<Peer>> peers;
  for (int i = 0; i < kContenders; ++i) {
    peers.emplace_back(new Peer);
    ASSERT_EQ(peers.back()->command("slowclose 20"), "ok");
  }
  std::mutex mutex;
  std::vector<std::string> failures;
  int opened = 0;
  int refused = 0;
  const auto start = std::chrono::steady_clock::now();
  const auto contend = [&](Peer& peer, int& rounds) {
    for (rounds = 0; rounds < kContentionRounds && std::chrono::steady_clock::now() - start < kContentionBudget;
         ++rounds) {
      const std::string session = std::to_string(rounds + 1);
      const std::string answer = peer.command("open Dev1 " + session + " 2 0");
      std::string detail;
      const std::vector<int> counts = liveRecordsPerDevice(detail);
      const std::string closed = peer.command("close " + session);
      std::lock_guard<std::mutex> guard(mutex);
      if (answer == "code=0") {
        ++opened;
      } else if (answer == "code=" + std::to_string(static_cast<std::int32_t>(0xBFFA402E))) {
        ++refused;
      } else {
        failures.push_back("open " + session + " of " + std::to_string(peer.pid()) + ": " + answer);
      }
      if (counts[0] < 0 || counts[1] > 1) failures.push_back("device shared:" + detail);
      if (closed != "code=0") failures.push_back("close " + session + ": " + closed);
    }
  };
  std::vector<int> rounds(kContenders, 0);
  std::vector<std::thread> threads;
  for (int i = 0; i < kContenders; ++i) threads.emplace_back(contend, std::ref(*peers[i]), std::ref(rounds[i]));
  for (std::thread& thread : threads) thread.join();
  const double seconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count() / 1e3;
  std::printf("%d processes x %d rounds in %.1f s: %d opened, %d refused, %zu failures\n", kContenders,
              kContentionRounds, seconds, opened, refused, failures.size());
  for (std::size_t i = 0; i < failures.size() && i < 10; ++i) ADD_FAILURE() << failures[i];
  EXPECT_EQ(failures.size(), 0u);
  for (int i = 0; i < kContenders; ++i) {
    EXPECT_EQ(rounds[i], kContentionRounds) << "the time budget ran out";
    EXPECT_EQ(peers[i]->finish(), 0);
  }
}

}  // namespace
