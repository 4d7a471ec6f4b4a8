// The other process of the session-table tests. Reads one command per line on its standard
// input and answers one line on its standard output:
//   identity                        "pid=<pid> start=<start time>"
//   open <resource> <session> <autoClose> <priority> [<kind> <coexistence> <parent> <parentResource>]
//                                   looks the device up, resolves conflicting sessions and
//                                   records the session as the driver's open does; "code=<n>"
//   close <session>                 the close function; "code=<n>"
//   keep                            from now on the close function leaves the record behind
//   list <resource>                 "json=<open-sessions document>" or "code=<n>"
//   trylock <name>                  "busy" or "free": whether a lock file is held
//   growable <name>                 maps a growable shared memory: "size=<n> byte0=<n>"
//   statedir <sub>                  "code=<n> path=<state directory of sub>"
//   ping                            "pong"
//   slowclose <ms>                  from now on the close function takes that long before it
//                                   removes the record (a driver close takes its time); "ok"
//   resources                       "fds=<open descriptors> vm=<virtual memory in KiB>"
//   alive <pid> <start>             "alive=<0|1> eperm=<0|1>": the process checker's answer, and
//                                   whether a signal 0 to the process was refused
//   openfor <resource> <session> <owner pid> <owner start> <autoClose>
//                                   records a session for another owner process; "code=<n>"
//   map <name>                      maps a growable shared memory and keeps it; "ok"
//   mapped                          locks the kept memory: "size=<n> byte0=<n>" or "code=<n>"
//   hold                            takes the session table's lock: "holding"; the next line
//                                   releases it: "released"
// Its close function writes "closing <session>" when it starts and "closed <session>" when it
// has finished (on any thread).

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>

#include "support/zusysq/zusysq.h"
#include "support/zusysq/zusysqTesting.h"
#include "zuslid/SlidErrors.h"
#include "zuslid/deviceFinder/SystemAPIDeviceInformationRetriever.h"
#include "zuslid/sessionInformationManager/SessionInformationGlobals.h"
#include "zuslid/sessionInformationManager/SessionInformationJSONEncoder.h"
#include "zuslid/sharedMemory/GrowableSharedMemory.h"
#include "zuslid/utilities/StateDirectory.h"

namespace {

std::mutex outputMutex;
bool keepRecords = false;
std::atomic<int> closeDelayMs{0};

void reply(const std::string& line) {
  std::lock_guard<std::mutex> guard(outputMutex);
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

int peerClose(unsigned int session) {
  reply("closing " + std::to_string(session));
  if (closeDelayMs.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(closeDelayMs.load()));
  zuerr::Status status;
  if (!keepRecords) {
    auto* manager = zuslid::getSessionInformationManager(status);
    if (manager != nullptr) {
      zuslid::ScopedLock lock(*manager, status);
      manager->removeSession(lock, session, status);
    }
  }
  reply("closed " + std::to_string(session));
  return status.code;
}

std::string code(const zuerr::Status& status) { return "code=" + std::to_string(status.code); }

std::string open(std::istringstream& words) {
  std::string resource;
  unsigned session = 0, autoClose = 1, kind = 0, coexistence = 0;
  int priority = 0;
  unsigned long long parent = zuslid::kNoParentSession;
  std::string parentResource;
  words >> resource >> session >> autoClose >> priority;
  if (!(words >> kind)) kind = 0;
  if (!(words >> coexistence)) coexistence = 0;
  if (!(words >> parent)) parent = zuslid::kNoParentSession;
  words >> parentResource;
  zuerr::Status status;
  auto* manager = zuslid::getSessionInformationManager(status);
  if (manager == nullptr) return code(status);
  const zuslid::DeviceInformation device =
      zuslid::getSystemAPIDeviceInformationRetriever().getDeviceInformation(resource.c_str(), status);
  if (status.code < 0) return code(status);
  zuslid::ScopedLock lock(*manager, status);
  manager->setAutoCloseFunction(peerClose, status);
  zuslid::ProcessChecker checker;
  const zuslid::ProcessIdentity self = checker.getProcessStartTime(status);
  manager->resolveConflictingSessions(lock, device.location, self.processId, self.startTime,
                                      zuslid::kErrorDeviceReserved, kind, ~0ull, priority, coexistence,
                                      status);
  manager->addSession(lock, device.location, self.processId, self.startTime, session, parent, coexistence,
                      autoClose, kind, ~0ull, 64, priority, 0, 0, resource.c_str(), parentResource.c_str(),
                      status);
  return code(status);
}

std::string openFor(std::istringstream& words) {
  std::string resource;
  unsigned session = 0, autoClose = 1;
  long long ownerPid = 0;
  unsigned long long ownerStart = 0;
  words >> resource >> session >> ownerPid >> ownerStart >> autoClose;
  zuerr::Status status;
  auto* manager = zuslid::getSessionInformationManager(status);
  if (manager == nullptr) return code(status);
  const zuslid::DeviceInformation device =
      zuslid::getSystemAPIDeviceInformationRetriever().getDeviceInformation(resource.c_str(), status);
  zuslid::ScopedLock lock(*manager, status);
  manager->setAutoCloseFunction(peerClose, status);
  manager->addSession(lock, device.location, ownerPid, ownerStart, session, zuslid::kNoParentSession, 0, autoClose,
                      0, ~0ull, 64, 0, 0, 0, resource.c_str(), "", status);
  return code(status);
}

std::string resources() {
  std::size_t descriptors = 0;
  if (DIR* directory = opendir("/proc/self/fd")) {
    while (dirent* entry = readdir(directory))
      if (entry->d_name[0] != '.') ++descriptors;
    closedir(directory);
    --descriptors;  // the listing's own
  }
  std::ifstream statusFile("/proc/self/status");
  std::string line;
  std::string vm = "0";
  while (std::getline(statusFile, line))
    if (line.compare(0, 7, "VmSize:") == 0) vm = std::to_string(std::strtoull(line.c_str() + 7, nullptr, 10));
  return "fds=" + std::to_string(descriptors) + " vm=" + vm;
}

std::string alive(std::istringstream& words) {
  long long pid = 0;
  unsigned long long start = 0;
  words >> pid >> start;
  zuerr::Status status;
  zuslid::ProcessChecker checker;
  const bool isAlive = checker.isProcessAlive(pid, start, status);
  const bool refused = kill(static_cast<pid_t>(pid), 0) != 0 && errno == EPERM;
  return "alive=" + std::to_string(isAlive ? 1 : 0) + " eperm=" + std::to_string(refused ? 1 : 0);
}

std::unique_ptr<zuslid::GrowableSharedMemory> kept;

std::string mapped() {
  if (!kept) return "none";
  zuerr::Status status;
  zuslid::ScopedLock lock(*kept, status);
  if (status.code < 0) return code(status);
  return "size=" + std::to_string(kept->getSize()) + " byte0=" + std::to_string(kept->getData()[0]);
}

std::string hold() {
  zuerr::Status status;
  auto* manager = zuslid::getSessionInformationManager(status);
  if (manager == nullptr) return code(status);
  zuslid::ScopedLock lock(*manager, status);
  if (status.code < 0) return code(status);
  reply("holding");
  std::string line;
  std::getline(std::cin, line);
  return "released";
}

std::string list(const std::string& resource) {
  zuerr::Status status;
  auto* manager = zuslid::getSessionInformationManager(status);
  if (manager == nullptr) return code(status);
  const zuslid::DeviceInformation device =
      zuslid::getSystemAPIDeviceInformationRetriever().getDeviceInformation(resource.c_str(), status);
  zuslid::ScopedLock lock(*manager, status);
  zuhtl::Vector<zuslid::SessionInfoView<unsigned int>> records;
  manager->getSessionRecords(lock, device.location, records, status);
  zuslid::SessionInformationJSONEncoder<unsigned int, zuslid::SessionInfoView<unsigned int>*> encoder;
  char buffer[8192];
  std::uint64_t required = 0;
  encoder.encode(records.begin(), records.end(), buffer, sizeof buffer, &required, status);
  return status.code < 0 ? code(status) : "json=" + std::string(buffer);
}

std::string tryLock(const std::string& name) {
  zuerr::Status status;
  zuhtl::String directory;
  zuslid::getStateDirectory("lock", directory, status);
  const int fd = ::open((std::string(directory.c_str()) + "/" + name).c_str(), O_RDONLY);
  if (fd < 0) return "missing";
  const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return free ? "free" : "busy";
}

std::string growable(const std::string& name) {
  zuerr::Status status;
  zuslid::GrowableSharedMemory memory(name.c_str(), status);
  zuslid::ScopedLock lock(memory, status);
  if (status.code < 0) return code(status);
  return "size=" + std::to_string(memory.getSize()) + " byte0=" + std::to_string(memory.getData()[0]);
}

}  // namespace

int main() {
  // One allocation arena: a watcher thread that finds the arena busy would otherwise reserve one
  // of its own (64 MiB of address space, kept for later threads), which the resource report
  // would show as the stack of a thread never joined.
  mallopt(M_ARENA_MAX, 1);
  zusysq::internal::setRelocationLibraryForTesting(ZU_RELOCATIONS_LIBRARY);
  {
    zuerr::Status status;
    zuhtl::String directory;
    zusysq_sharedStateDir(directory, &status);
    // Never work in the machine's own directory.
    if (std::strncmp(directory.c_str(), "/tmp/", 5) != 0) return 3;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "identity") {
      zuerr::Status status;
      zuslid::ProcessChecker checker;
      const zuslid::ProcessIdentity self = checker.getProcessStartTime(status);
      reply("pid=" + std::to_string(self.processId) + " start=" + std::to_string(self.startTime));
    } else if (command == "open") {
      reply(open(words));
    } else if (command == "close") {
      unsigned session = 0;
      words >> session;
      reply("code=" + std::to_string(peerClose(session)));
    } else if (command == "keep") {
      keepRecords = true;
      reply("ok");
    } else if (command == "list") {
      std::string resource;
      words >> resource;
      reply(list(resource));
    } else if (command == "trylock") {
      std::string name;
      words >> name;
      reply(tryLock(name));
    } else if (command == "growable") {
      std::string name;
      words >> name;
      reply(growable(name));
    } else if (command == "statedir") {
      std::string sub;
      words >> sub;
      zuerr::Status status;
      zuhtl::String path;
      zuslid::getStateDirectory(sub.c_str(), path, status);
      reply(code(status) + " path=" + path.c_str());
    } else if (command == "ping") {
      reply("pong");
    } else if (command == "slowclose") {
      int ms = 0;
      words >> ms;
      closeDelayMs = ms;
      reply("ok");
    } else if (command == "resources") {
      reply(resources());
    } else if (command == "alive") {
      reply(alive(words));
    } else if (command == "openfor") {
      reply(openFor(words));
    } else if (command == "map") {
      std::string name;
      words >> name;
      zuerr::Status status;
      kept.reset(new zuslid::GrowableSharedMemory(name.c_str(), status));
      reply(status.code < 0 ? code(status) : "ok");
    } else if (command == "mapped") {
      reply(mapped());
    } else if (command == "hold") {
      reply(hold());
    } else {
      reply("unknown");
    }
  }
  kept.reset();
  return 0;
}
