#pragma once

#include "zuslid/processChecker/ProcessCheckerInterface.h"

namespace zuslid {

// Liveness from kill(pid, 0) and the start time in /proc/<pid>/stat.
class ProcessChecker : public ProcessCheckerInterface {
 public:
  bool isProcessAlive(std::int64_t processId, std::uint64_t startTime,
                      zuerr::Status& status) noexcept override;
  std::int64_t getProcessId() noexcept override;
  ProcessIdentity getProcessStartTime(zuerr::Status& status) noexcept override;

  // The start time of a process (field 22 of its stat file); 0 when it cannot be read.
  static std::uint64_t readStartTime(std::int64_t processId) noexcept;
  // Field 22 of a stat line; 0 when the line holds fewer fields.
  static std::uint64_t startTimeFromStatLine(const char* line) noexcept;
};

}  // namespace zuslid
