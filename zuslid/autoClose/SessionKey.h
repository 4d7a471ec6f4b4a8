#pragma once

#include <cstdint>
#include <tuple>

namespace zuslid {

// A recorded session: its handle, the process it was recorded for (owner) and the process
// that recorded it (creator), each process by id and start time.
struct SessionKey {
  std::int64_t session = 0;
  std::int64_t ownerProcessId = 0;
  std::uint64_t ownerStartTime = 0;
  std::int64_t creatorProcessId = 0;
  std::uint64_t creatorStartTime = 0;

  friend bool operator<(const SessionKey& a, const SessionKey& b) noexcept {
    return std::tie(a.session, a.ownerProcessId, a.ownerStartTime, a.creatorProcessId, a.creatorStartTime) <
           std::tie(b.session, b.ownerProcessId, b.ownerStartTime, b.creatorProcessId, b.creatorStartTime);
  }
  friend bool operator==(const SessionKey& a, const SessionKey& b) noexcept { return !(a < b) && !(b < a); }
};

// The state word of a watched session. A watcher that has answered leaves it released: it
// closes nothing more, and a later requester does not wait for it. While it runs the close
// function it is closing: requesters that come meanwhile wait for that close.
enum AutoCloseState : std::uint32_t {
  kAutoCloseUnset = 0,
  kAutoCloseCloseRequested = 1,
  kAutoCloseArmed = 2,
  kAutoCloseReleased = 3,
  kAutoCloseClosing = 4,
};

// Milliseconds a requester waits for a watcher to take up its request and answer.
constexpr std::uint32_t kAutoCloseAnswerTimeoutMs = 1000;
// Milliseconds a requester waits at most for a close that the watcher has begun. The close
// removes the session's record under the table's lock, which another process's open holds until
// its device is initialised (seconds for a board whose bitfile is downloaded).
constexpr std::uint32_t kAutoCloseClosingLimitMs = 60000;

// The usage text of a watcher refused because the process is ending.
constexpr const char* kUsageShutDown = "The session information of this process has been shut down.";

// The usage text of a missing close function.
constexpr const char* kUsageCloseFunctionMissing =
    "You must set the CloseFunctionPtr prior to calling any functions.";

}  // namespace zuslid
