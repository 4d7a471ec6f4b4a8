#pragma once

#include <cstdint>

#include "support/zuerr/Status.h"

namespace zuslid {

// A process as the session table records it: its id and its start time (clock ticks after
// boot), which together tell a process apart from a later one that reuses the id.
struct ProcessIdentity {
  std::int64_t processId = 0;
  std::uint64_t startTime = 0;
};

class ProcessCheckerInterface {
 public:
  virtual ~ProcessCheckerInterface() = default;
  // Whether the process with that id and start time runs. True when the status already holds
  // an error, so that no record is dropped because of an earlier failure.
  virtual bool isProcessAlive(std::int64_t processId, std::uint64_t startTime,
                              zuerr::Status& status) noexcept = 0;
  // The id of the calling process.
  virtual std::int64_t getProcessId() noexcept = 0;
  // The calling process's identity; -52003 (and a zero identity) when its start time cannot be read.
  virtual ProcessIdentity getProcessStartTime(zuerr::Status& status) noexcept = 0;
};

}  // namespace zuslid
