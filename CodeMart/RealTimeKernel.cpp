// The real-time kernel probe: the kernel's flag file, read once per process.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <ctime>

#include "CodeMart/CzuCS.h"

namespace CodeMart {

namespace {

constexpr const char* kRealTimeFlagFile = "/sys/kernel/realtime";

// probed becomes true only after result is stored, with release order, so a reader that sees it
// true by acquire also sees the result.
std::atomic<bool> probed{false};
std::atomic<std::uint8_t> result{0};
// A spin lock word: bit 0 set means a thread is probing.
std::atomic<std::uint64_t> spinWord{0};
std::atomic<const char*> flagFileOverride{nullptr};
std::atomic<int> probeCount{0};

// Sleeps ms milliseconds on the monotonic clock; a signal does not shorten the sleep.
void sleepMilliseconds(unsigned ms) noexcept {
  // For example, 1500 ms becomes 1 second and 500000000 nanoseconds.
  timespec interval{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  timespec remaining{};
  while (clock_nanosleep(CLOCK_MONOTONIC, 0, &interval, &remaining) == EINTR) interval = remaining;
}

std::uint8_t probeFlagFile() noexcept {
  probeCount.fetch_add(1);
  const char* path = flagFileOverride.load();
  const int fd = open(path != nullptr ? path : kRealTimeFlagFile, O_RDONLY | O_CLOEXEC);
  // A missing or unreadable flag file counts as a non-real-time kernel.
  if (fd < 0) return 0;
  char flag = 0;
  const ssize_t got = read(fd, &flag, 1);
  close(fd);
  return (got == 1 && flag == '1') ? 1 : 0;
}

}  // namespace

bool isRealTimeKernel() noexcept {
  if (probed.load(std::memory_order_acquire)) return result.load() != 0;
  unsigned backOff = 0;
  // fetch_or returns the previous word, so nonzero means another thread holds it; the wait grows
  // by one millisecond per round, from 0 up to 100.
  while (spinWord.fetch_or(1, std::memory_order_acquire) != 0) {
    sleepMilliseconds(backOff);
    if (backOff < 100) ++backOff;
  }
  // Checked again under the spin lock so that threads that waited do not probe a second time.
  if (!probed.load(std::memory_order_relaxed)) {
    result.store(probeFlagFile());
    probed.store(true, std::memory_order_release);
  }
  spinWord.exchange(0, std::memory_order_release);
  return result.load() != 0;
}

namespace internal {

// Clearing probed makes the next isRealTimeKernel call probe the new path.
void setRealTimeFlagFileForTesting(const char* path) noexcept {
  flagFileOverride.store(path);
  probed.store(false);
  result.store(0);
  probeCount.store(0);
}

int realTimeProbeCountForTesting() noexcept { return probeCount.load(); }

}  // namespace internal

}  // namespace CodeMart
