#include "zuslid/processChecker/ProcessChecker.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/zuapal/zuapalerr.h"
#include "zuslid/RaiseHelpers.h"

namespace zuslid {

namespace {

// Fields of a stat line before the start time that follow the program name: the state is
// field 3 and the start time field 22.
constexpr int kFieldsAfterNameBeforeStartTime = 19;

}  // namespace

std::uint64_t ProcessChecker::startTimeFromStatLine(const char* line) noexcept {
  // The program name (field 2) stands in parentheses and may itself hold blanks and ')'; the
  // kernel writes nothing after it that contains ')', so the fields start after the last one.
  const char* cursor = line != nullptr ? std::strrchr(line, ')') : nullptr;
  if (cursor == nullptr) return 0;
  ++cursor;
  for (int field = 0; field < kFieldsAfterNameBeforeStartTime; ++field) {
    while (*cursor == ' ') ++cursor;
    if (*cursor == '\0' || *cursor == '\n') return 0;
    while (*cursor != ' ' && *cursor != '\0' && *cursor != '\n') ++cursor;
  }
  while (*cursor == ' ') ++cursor;
  if (*cursor < '0' || *cursor > '9') return 0;
  return std::strtoull(cursor, nullptr, 10);
}

std::uint64_t ProcessChecker::readStartTime(std::int64_t processId) noexcept {
  char path[50];
  std::snprintf(path, sizeof path, "/proc/%lld/stat", static_cast<long long>(processId));
  std::FILE* file = std::fopen(path, "re");
  if (file == nullptr) return 0;
  // The name is at most 16 bytes and every other field a number: 1 KiB holds the line.
  char line[1024];
  const std::size_t got = std::fread(line, 1, sizeof line - 1, file);
  std::fclose(file);
  line[got] = '\0';
  return startTimeFromStatLine(line);
}

bool ProcessChecker::isProcessAlive(std::int64_t processId, std::uint64_t startTime,
                                    zuerr::Status& status) noexcept {
  if (status.code < 0) return true;
  if (processId <= 0 || processId > 0x7FFFFFFF) return false;
  if (kill(static_cast<pid_t>(processId), 0) != 0 && errno != EPERM) return false;
  return readStartTime(processId) == startTime;
}

std::int64_t ProcessChecker::getProcessId() noexcept { return getpid(); }

ProcessIdentity ProcessChecker::getProcessStartTime(zuerr::Status& status) noexcept {
  ProcessIdentity identity;
  if (status.code < 0) return identity;
  identity.processId = getProcessId();
  identity.startTime = readStartTime(identity.processId);
  if (identity.startTime == 0) {
    raiseWithElaboration(&status, zuapalerr_softwareFaultAPALInternalUseOnly,
                         ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly),
                         "Can't read STAT file for current process.");
    identity = ProcessIdentity{};
  }
  return identity;
}

}  // namespace zuslid
