/*
 * Gives the session tests a private state directory and peer processes to talk to. A global gtest
 * environment makes a temporary directory and points the relocation variables at it. It aborts
 * unless the shared-state directory really resolves there, and at the end it removes the named
 * semaphores of every remembered process and then the directory tree. SessionFixture empties the
 * shm and lock directories and the device file before each test. Peer forks and execs a peer
 * program over two pipes, sorts its "closed"/"closing" event lines apart from reply lines, and
 * bounds every wait by a deadline. LocalSessions drives this process's session manager directly
 * and reads or patches the shared table under its lock.
 */
#include "tests/zuslid/SessionTestSupport.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "support/zuerr/Status.h"
#include "support/zusysq/zusysq.h"
#include "support/zusysq/zusysqTesting.h"
#include "zuslid/processChecker/ProcessChecker.h"
#include "zuslid/sharedMemory/GrowableSharedMemory.h"

namespace zuslid_test {

namespace {

// Built on first use, so the set is ready whichever static initializer or test reaches it first.
// It holds this process and every peer started, and is read when semaphores are cleaned up.
std::set<pid_t>& processes() {
  static std::set<pid_t> pids;
  return pids;
}

// Depth-first removal. When opendir fails, the path is taken for a file and unlinked; otherwise
// each entry is removed first so that rmdir of the emptied directory can succeed. Failures are not
// reported.
void removeTree(const std::string& path) {
  DIR* directory = opendir(path.c_str());
  if (directory == nullptr) {
    unlink(path.c_str());
    return;
  }
  while (dirent* entry = readdir(directory)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    removeTree(path + "/" + name);
  }
  closedir(directory);
  rmdir(path.c_str());
}

// Only entries directly in the directory are unlinked. A directory that does not exist yields no
// names, so nothing happens.
void removeFilesIn(const std::string& directory) {
  for (const std::string& name : filesIn(directory)) unlink((directory + "/" + name).c_str());
}

// The named semaphores of the auto-close objects whose creator is one of the processes.
void removeSemaphoresOf(const std::set<pid_t>& pids) {
  // Named semaphores appear in /dev/shm as "sem." followed by their name, so the prefix includes
  // that part.
  const std::string prefix = "sem.wavexSessionInformation";
  for (const std::string& name : filesIn("/dev/shm")) {
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    // ..._<session>_<creator pid>_<start time>
    const std::size_t last = name.rfind('_');
    // The last == 0 check keeps last - 1 from wrapping around to the largest size_t.
    if (last == std::string::npos || last == 0) continue;
    const std::size_t before = name.rfind('_', last - 1);
    if (before == std::string::npos) continue;
    // For a name ending in "_3_1234_999", last is the '_' before 999 and before is the one before
    // 1234, so the creator is 1234. A field that is not a number reads as 0, which no remembered
    // pid equals.
    const pid_t creator = static_cast<pid_t>(std::atoi(name.substr(before + 1, last - before - 1).c_str()));
    // substr(4) drops "sem.", and the leading '/' gives the form that sem_unlink takes.
    if (pids.count(creator) != 0) sem_unlink(("/" + name.substr(4)).c_str());
  }
}

class StateEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array rather than a
    // literal.
    char pattern[] = "/tmp/zuslid_state_XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    root_ = made;
    // Overwrite is set so that inherited values cannot win. Forked peers inherit both variables,
    // so they share this directory.
    setenv("ZURELOCATIONS_RELOCATE", ("sharedstatedir=" + root_).c_str(), 1);
    setenv("ZUSYSAPI_DEVICES", (root_ + "/devices").c_str(), 1);
    // Done before the directory is queried, so the check below sees the relocated answer.
    zusysq::internal::setRelocationLibraryForTesting(ZU_RELOCATIONS_LIBRARY);
    zuerr::Status status;
    zuhtl::String directory;
    zusysq_sharedStateDir(directory, &status);
    // Without the relocation the tests would work in the machine's directory: stop here.
    if (status.code != 0 || root_ != directory.c_str()) {
      std::fprintf(stderr, "the state directory is not relocated (%s)\n", directory.c_str());
      std::abort();
    }
    // This process is remembered so that semaphores of sessions it creates itself are removed too.
    processes().insert(getpid());
  }
  void TearDown() override {
    // The semaphores live in /dev/shm, outside root_, so they are removed separately from the
    // tree.
    removeSemaphoresOf(processes());
    removeTree(root_);
  }
  static std::string root_;
};

std::string StateEnvironment::root_;

// Registering during static initialization makes gtest run SetUp before the first test and
// TearDown after the last. gtest takes ownership of the environment.
testing::Environment* const environment = testing::AddGlobalTestEnvironment(new StateEnvironment);

}  // namespace

const std::string& stateRoot() { return StateEnvironment::root_; }

std::string statePath(const std::string& sub) {
  // statePath("shm") gives "<root>/wavex/shm"; an empty sub gives "<root>/wavex" with no trailing
  // slash.
  return stateRoot() + "/wavex" + (sub.empty() ? "" : "/" + sub);
}

void writeDevices(const std::string& lines) {
  // The same path that ZUSYSAPI_DEVICES names. trunc replaces earlier contents, so "" leaves an
  // empty file.
  std::ofstream file(stateRoot() + "/devices", std::ios::trunc);
  file << lines;
}

std::vector<std::string> filesIn(const std::string& path) {
  // A set sorts the names and drops duplicates. A directory that cannot be opened gives an empty
  // vector.
  std::set<std::string> names;
  if (DIR* directory = opendir(path.c_str())) {
    while (dirent* entry = readdir(directory)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(directory);
  }
  return std::vector<std::string>(names.begin(), names.end());
}

void SessionFixture::SetUp() {
  // Removes state files left by an earlier test, so each test starts with no sessions and no
  // devices.
  removeFilesIn(statePath("shm"));
  removeFilesIn(statePath("lock"));
  writeDevices("");
}

// Runs after each test rather than only at program end, so the semaphores of one test never reach
// the next.
void SessionFixture::TearDown() { removeSemaphoresOf(processes()); }

void SessionFixture::rememberProcess(pid_t pid) { processes().insert(pid); }

// n = 0x01020304 gives "04030201" followed by zeros up to 32 hex digits.
std::string locationText(std::uint32_t n) {
  // 32 hex digits plus the terminating NUL.
  char text[33];
  // The first field is little-endian in the table.
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x000000000000000000000000", n & 0xFF, (n >> 8) & 0xFF,
                (n >> 16) & 0xFF, (n >> 24) & 0xFF);
  return text;
}

Peer::Peer(const std::string& program, int uid) {
  // Commands travel through in (the child reads in[0]) and replies through out (the child writes
  // out[1]).
  int in[2];
  int out[2];
  // Close-on-exec, so that peers started later do not keep this one's input open.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
  const std::string path = program.empty() ? ZU_SESSION_PEER : program;
  pid_ = fork();
  if (pid_ == 0) {
    // dup2 leaves the new descriptors 0 and 1 without close-on-exec, so they survive execl while
    // the originals are closed.
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    // The group is changed first, because after setuid the process may no longer change it. Exit
    // code 126 marks a failed user change and 127 a failed exec, and finish returns either as the
    // exit status.
    if (uid >= 0 && (setgid(static_cast<gid_t>(uid)) != 0 || setuid(static_cast<uid_t>(uid)) != 0)) _exit(126);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent closes the child's ends, so a read sees end of file once the peer exits.
  close(in[0]);
  close(out[1]);
  toPeer_ = in[1];
  fromPeer_ = out[0];
  // A failed fork (-1) is not remembered.
  if (pid_ > 0) SessionFixture::rememberProcess(pid_);
}

Peer::~Peer() {
  // finish closes the peer's input and waits for it with a bound before the descriptors are
  // closed.
  if (pid_ > 0) finish();
  if (toPeer_ >= 0) close(toPeer_);
  if (fromPeer_ >= 0) close(fromPeer_);
}

// Only complete lines are scanned. Event lines go into the sets, others keep their order, and a
// trailing partial line is kept after them. Example: "closing 3\nok\nclo" puts 3 into closing_ and
// leaves "ok\nclo".
void Peer::collectEvents() {
  std::string kept;
  std::size_t start = 0;
  for (std::size_t end; (end = buffered_.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = buffered_.substr(start, end - start);
    if (line.compare(0, 7, "closed ") == 0)
      closed_.insert(static_cast<std::uint32_t>(std::strtoul(line.c_str() + 7, nullptr, 10)));
    else if (line.compare(0, 8, "closing ") == 0)
      closing_.insert(static_cast<std::uint32_t>(std::strtoul(line.c_str() + 8, nullptr, 10)));
    else
      kept += line + "\n";
  }
  buffered_ = kept + buffered_.substr(start);
}

// Events are taken out first, so an event line is never returned as a reply. The time left is
// worked out again on each pass, so repeated partial reads still end by the deadline.
std::string Peer::readLine(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    collectEvents();
    const std::size_t end = buffered_.find('\n');
    if (end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return line;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{fromPeer_, POLLIN, 0};
    // poll gives 0 on time-out and -1 on error; both give "", and any partial line stays buffered.
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return std::string();
    char chunk[512];
    const ssize_t got = read(fromPeer_, chunk, sizeof chunk);
    if (got <= 0) return std::string();
    buffered_.append(chunk, static_cast<std::size_t>(got));
  }
}

bool Peer::send(const std::string& line) {
  const std::string text = line + "\n";
  // A single write is made, and a short write counts as failure.
  return toPeer_ >= 0 && write(toPeer_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

std::string Peer::reply(int timeoutMs) { return readLine(timeoutMs); }

// A reply is only waited for when the send succeeded.
std::string Peer::command(const std::string& line) { return send(line) ? reply() : std::string(); }

// Works like readLine, but waits for the session number to appear in the given set. Reply lines
// that arrive meanwhile stay buffered for later reads, and a recorded event stays in the set, so a
// second wait returns true at once.
bool Peer::waitEvent(std::set<std::uint32_t>& events, std::uint32_t session) {
  // The peer writes the line when its close function runs, on whichever thread that is.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyMs);
  for (;;) {
    collectEvents();
    if (events.count(session) != 0) return true;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{fromPeer_, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
    char chunk[512];
    const ssize_t got = read(fromPeer_, chunk, sizeof chunk);
    if (got <= 0) return false;
    buffered_.append(chunk, static_cast<std::size_t>(got));
  }
}

bool Peer::waitClosed(std::uint32_t session) { return waitEvent(closed_, session); }

bool Peer::waitClosing(std::uint32_t session) { return waitEvent(closing_, session); }

zuslid::ProcessIdentity Peer::identity() {
  const std::string reply = command("identity");
  zuslid::ProcessIdentity identity;
  long long pid = 0;
  unsigned long long start = 0;
  // A reply not in the form "pid=<n> start=<n>" leaves the identity default-constructed.
  if (std::sscanf(reply.c_str(), "pid=%lld start=%llu", &pid, &start) == 2) {
    identity.processId = pid;
    identity.startTime = start;
  }
  return identity;
}

void Peer::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  // SIGKILL cannot be caught, so the blocking waitpid ends. pid_ becomes -1 so that the destructor
  // does not finish it again.
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

// Closing the peer's input is its signal to end. Each pass polls for 10 ms, which both drains
// output and spaces out the WNOHANG checks. A waitpid error is handled like the deadline.
int Peer::finish(int timeoutMs) {
  if (pid_ <= 0) return -1;
  if (toPeer_ >= 0) {
    close(toPeer_);
    toPeer_ = -1;
  }
  // Whatever the peer still writes is read, so that it never blocks on a full pipe.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    if (done < 0 || std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      pid_ = -1;
      return kHung;
    }
    pollfd ready{fromPeer_, POLLIN, 0};
    if (poll(&ready, 1, 10) > 0) {
      char chunk[512];
      const ssize_t got = read(fromPeer_, chunk, sizeof chunk);
      if (got > 0) buffered_.append(chunk, static_cast<std::size_t>(got));
    }
  }
  pid_ = -1;
  // Picks up event lines that the peer wrote just before it exited.
  collectEvents();
  if (WIFSIGNALED(status)) return kSignalled;
  // A peer that neither exited nor was signalled gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Paths are returned as "lock/<name>" or "shm/<name>", and semaphores as their bare "sem." names.
// Semaphores must carry the infix exactly as the second-to-last field: for "..._3_1234_999", the
// text from before to last is "_1234_", which matches creator 1234.
std::vector<std::string> sessionObjectsOf(pid_t creator) {
  std::vector<std::string> found;
  const std::string infix = "_" + std::to_string(creator) + "_";
  const std::string prefix = "wavexSessionInformationCrossProcessAutoCloseThread";
  for (const char* sub : {"lock", "shm"}) {
    for (const std::string& name : filesIn(statePath(sub)))
      if (name.compare(0, prefix.size(), prefix) == 0 && name.find(infix) != std::string::npos)
        found.push_back(std::string(sub) + "/" + name);
  }
  for (const std::string& name : filesIn("/dev/shm")) {
    if (name.compare(0, 4 + prefix.size(), "sem." + prefix) != 0) continue;
    // ..._<session>_<creator pid>_<start time>
    const std::size_t last = name.rfind('_');
    const std::size_t before = last == std::string::npos || last == 0 ? std::string::npos : name.rfind('_', last - 1);
    if (before != std::string::npos && name.substr(before, last - before + 1) == infix) found.push_back(name);
  }
  return found;
}

// Each number is printed as int32, so session 0xFFFFFFFF prints "-1". The start time is first cut
// to its low 32 bits, so 0x1FFFFFFFF also prints "-1".
std::string stateFileName(std::uint32_t session, const zuslid::ProcessIdentity& creator) {
  return "wavexSessionInformationCrossProcessAutoCloseThreadSharedMemory_" +
         std::to_string(static_cast<std::int32_t>(session)) + "_" +
         std::to_string(static_cast<std::int32_t>(creator.processId)) + "_" +
         std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(creator.startTime))) + "SharedMemory";
}

}  // namespace zuslid_test

namespace zuslid_test {

namespace {
// The close function is a plain function pointer with no context, so it reaches the live
// LocalSessions through this pointer. Only one may exist at a time, and after its destruction the
// close function returns -1.
LocalSessions* current = nullptr;
}

// buildCode_ keeps the status of getManager. The close function is installed under the manager's
// lock, and current is set even when no manager was built.
LocalSessions::LocalSessions() {
  zuerr::Status status;
  manager_ = globals_.getManager(status);
  buildCode_ = status.code;
  if (manager_ != nullptr) {
    zuslid::ScopedLock lock(*manager_, status);
    manager_->setAutoCloseFunction(closeFunction, status);
  }
  current = this;
}

LocalSessions::~LocalSessions() { current = nullptr; }

std::vector<unsigned int> LocalSessions::closeCalls() {
  std::lock_guard<std::mutex> guard(mutex_);
  return calls_;
}

// The call is recorded under mutex_, but the hook runs outside it, so a hook may call closeCalls
// without deadlock. With keep_ set, nothing is removed and the returned code stays 0.
int LocalSessions::closeFunction(unsigned int session) {
  LocalSessions* self = current;
  if (self == nullptr) return -1;
  {
    std::lock_guard<std::mutex> guard(self->mutex_);
    self->calls_.push_back(session);
  }
  if (self->hook_) self->hook_(session);
  zuerr::Status status;
  if (!self->keep_) {
    zuslid::ScopedLock lock(*self->manager_, status);
    self->manager_->removeSession(lock, session, status);
  }
  return status.code;
}

// Only the first field is set; the rest keep their default values.
zuslid::DeviceLocation LocalSessions::device(std::uint32_t n) {
  zuslid::DeviceLocation location;
  location.first = n;
  return location;
}

// Takes the manager's lock for the add, and gets the creator identity from ProcessChecker so that
// the record names this process.
std::int32_t LocalSessions::add(unsigned int session, std::uint32_t deviceNumber, std::uint32_t autoClose,
                                std::int32_t priority, std::uint32_t kind, std::uint32_t coexistence,
                                std::uint64_t parent, const char* resource, const char* parentResource,
                                std::uint64_t mask, std::uint64_t channelCount) {
  zuerr::Status status;
  zuslid::ScopedLock lock(*manager_, status);
  zuslid::ProcessChecker checker;
  const zuslid::ProcessIdentity self = checker.getProcessStartTime(status);
  manager_->addSession(lock, device(deviceNumber), self.processId, self.startTime, session, parent,
                       coexistence, autoClose, kind, mask, channelCount, priority, 0x200000001ull,
                       0x400000003ull, resource, parentResource, status);
  return status.code;
}

// Resolution runs under the manager's lock, with this process as the requester.
std::int32_t LocalSessions::resolve(std::uint32_t deviceNumber, std::int32_t priority, std::uint32_t kind,
                                    std::uint32_t coexistence, std::uint64_t mask) {
  zuerr::Status status;
  zuslid::ScopedLock lock(*manager_, status);
  zuslid::ProcessChecker checker;
  const zuslid::ProcessIdentity self = checker.getProcessStartTime(status);
  manager_->resolveConflictingSessions(lock, device(deviceNumber), self.processId, self.startTime,
                                       static_cast<std::int32_t>(0xBFFA402E), kind, mask, priority,
                                       coexistence, status);
  return status.code;
}

std::uint32_t LocalSessions::usedBytes() {
  const std::vector<std::uint8_t> bytes = contents();
  std::uint32_t used = 0;
  // The first four bytes are read in host order; a table shorter than four bytes gives 0.
  if (bytes.size() >= 4) std::memcpy(&used, bytes.data(), 4);
  return used;
}

std::vector<std::uint8_t> LocalSessions::contents() {
  zuerr::Status status;
  // Opens its own mapping of the table by name instead of going through the manager, and copies it
  // while the table's lock is held. Any failure gives an empty vector.
  zuslid::GrowableSharedMemory memory(zuslid::kSessionInformationName, status);
  zuslid::ScopedLock lock(memory, status);
  if (status.code < 0) return {};
  return std::vector<std::uint8_t>(memory.getData(), memory.getData() + memory.getSize());
}

void LocalSessions::patch(std::uint64_t offset, const void* bytes, std::size_t count) {
  zuerr::Status status;
  zuslid::GrowableSharedMemory memory(zuslid::kSessionInformationName, status);
  zuslid::ScopedLock lock(memory, status);
  // A write that would go past the current size is dropped without notice.
  if (status.code < 0 || offset + count > memory.getSize()) return;
  std::memcpy(memory.getData() + offset, bytes, count);
}

}  // namespace zuslid_test
