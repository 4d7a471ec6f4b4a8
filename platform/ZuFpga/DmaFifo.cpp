// DMA FIFOs of the simulated board: a ring of `depth` elements on the host's side and, for
// FIFOs towards the host, a backlog of what the board produced that does not fit yet.
#include <algorithm>
#include <chrono>
#include <cstring>

#include "ZuFpgaSim.h"

namespace zufpgasim {

namespace {
// Simulates one direction of a DMA FIFO between host and board. Towards the host, push() appends
// board bytes to backlog_, and moveBacklogLocked copies whole elements into the ring of depth_
// elements as room frees. There, head_ is the oldest element, held_ the count in the ring and
// acquired_ the count lent out. read() copies elements out, and acquire()/release() lend the ring
// in place. Towards the board, write() and release() hand bytes to consumer, or gather them in
// received_ for takeReceived(). mutex_ guards all of this state, and changed_ wakes waiters.
constexpr std::size_t kDefaultDepth = 1024;
}

DmaFifo::DmaFifo(const FifoSpec& layout) : spec_(layout) {}

bool DmaFifo::running() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return running_;
}
std::size_t DmaFifo::depth() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return depth_;
}
std::size_t DmaFifo::hostElements() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return held_;
}
std::size_t DmaFifo::acquiredElements() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return acquired_;
}
std::size_t DmaFifo::backlogElements() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // backlogHead_ marks bytes already moved into the ring. For example, 24 bytes with the head at 8
  // and 8-byte elements give 2.
  return (backlog_.size() - backlogHead_) / spec_.elementBytes;
}

// count is in elements. A fully moved backlog is reset first, so old bytes do not accumulate.
// While the FIFO is stopped, or for host-to-board FIFOs, the bytes stay in the backlog.
void DmaFifo::push(const void* elements, std::size_t count) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto* bytes = static_cast<const std::uint8_t*>(elements);
    if (backlogHead_ == backlog_.size()) {
      backlog_.clear();
      backlogHead_ = 0;
    }
    backlog_.insert(backlog_.end(), bytes, bytes + count * spec_.elementBytes);
    moveBacklogLocked();
  }
  changed_.notify_all();
}

// Returns everything gathered since the last call and leaves received_ empty.
std::vector<std::uint8_t> DmaFifo::takeReceived() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::uint8_t> out;
  out.swap(received_);
  return out;
}

// The caller holds mutex_. A stopped FIFO keeps pushed data in the backlog until start.
void DmaFifo::moveBacklogLocked() {
  if (!running_ || spec_.direction != Direction::TargetToHost) return;
  const std::size_t eb = spec_.elementBytes;
  // Whole runs up to the ring's end at a time.
  while (held_ < depth_ && backlog_.size() - backlogHead_ >= eb) {
    const std::size_t slot = (head_ + held_) % depth_;
    // For example, take depth 8, head 6, held 1 and 5 backlog elements. The first run is slot 7,
    // min(7, 1, 5) = 1. The next is slot 0, min(6, 8, 4) = 4, leaving held 6.
    const std::size_t run = std::min({depth_ - held_, depth_ - slot, (backlog_.size() - backlogHead_) / eb});
    std::memcpy(&ring_[slot * eb], &backlog_[backlogHead_], run * eb);
    backlogHead_ += run * eb;
    held_ += run;
  }
  if (backlogHead_ == backlog_.size()) {
    backlog_.clear();
    backlogHead_ = 0;
  }
}

// The caller holds mutex_. Only a FIFO never configured gets kDefaultDepth, and startCount counts
// only a change from stopped to running.
void DmaFifo::startLocked() {
  if (!configured_) {
    depth_ = kDefaultDepth;
    ring_.assign(depth_ * spec_.elementBytes, 0);
    configured_ = true;
  }
  if (!running_) ++startCount;
  running_ = true;
  moveBacklogLocked();
}

// Even while running, this discards the ring and any lent elements but not the backlog, which
// refills the new ring at once if running.
std::int32_t DmaFifo::configure(std::size_t requested, std::size_t* actual) {
  if (requested == 0 || actual == nullptr) return kErrorInvalidArgument;
  std::lock_guard<std::mutex> lock(mutex_);
  ++configureCount;
  depth_ = requested;
  ring_.assign(depth_ * spec_.elementBytes, 0);
  head_ = held_ = acquired_ = 0;
  configured_ = true;
  *actual = depth_;
  moveBacklogLocked();
  return 0;
}

std::int32_t DmaFifo::start() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    startLocked();
  }
  changed_.notify_all();
  return 0;
}

std::int32_t DmaFifo::stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++stopCount;
  running_ = false;
  // What the host had not taken is gone with the transfer.
  head_ = held_ = acquired_ = 0;
  return 0;
}

// The caller holds the lock. producer gets the number of missing elements and runs on a copy
// without the lock, so it can call push(). The deadline is fixed at entry, so spurious wake-ups do
// not extend it. After a time-out one last move decides the result.
bool DmaFifo::waitFor(std::unique_lock<std::mutex>& lock, std::size_t count, std::uint32_t timeout) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
  for (;;) {
    moveBacklogLocked();
    if (held_ - acquired_ >= count) return true;
    if (producer) {
      const std::size_t missing = count - (held_ - acquired_);
      auto produce = producer;
      lock.unlock();
      produce(*this, missing);
      lock.lock();
      moveBacklogLocked();
      if (held_ - acquired_ >= count) return true;
    }
    if (timeout == kWaitForever) {
      changed_.wait(lock);
    } else if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
      moveBacklogLocked();
      return held_ - acquired_ >= count;
    }
  }
}

// A count of 0 only starts the FIFO and reports remaining. Each turn waits for one element, with
// the timeout applying per wait, and copies element by element across the ring's end. A time-out
// keeps what was already copied.
std::int32_t DmaFifo::read(void* out, std::size_t count, std::uint32_t timeout, std::size_t* remaining) {
  if (spec_.direction != Direction::TargetToHost) return kErrorWrongResource;
  if (out == nullptr && count > 0) return kErrorInvalidArgument;
  std::unique_lock<std::mutex> lock(mutex_);
  startLocked();
  if (acquired_ > 0) return kErrorElementsStillAcquired;
  const std::size_t eb = spec_.elementBytes;
  auto* bytes = static_cast<std::uint8_t*>(out);
  std::size_t done = 0;
  std::int32_t result = 0;
  while (done < count) {
    if (!waitFor(lock, 1, timeout)) {
      result = kErrorTimeout;
      break;
    }
    const std::size_t n = std::min(count - done, held_);
    for (std::size_t i = 0; i < n; ++i) {
      std::memcpy(bytes + (done + i) * eb, &ring_[((head_ + i) % depth_) * eb], eb);
    }
    head_ = (head_ + n) % depth_;
    held_ -= n;
    done += n;
    moveBacklogLocked();
  }
  if (remaining) *remaining = held_ + (backlog_.size() - backlogHead_) / eb;
  return result;
}

// Never waits and never uses the ring. The bytes are copied under the lock and given to consumer
// after it is released, so the consumer may call back into the FIFO.
std::int32_t DmaFifo::write(const void* in, std::size_t count, std::uint32_t timeout, std::size_t* emptyRemaining) {
  if (spec_.direction != Direction::HostToTarget) return kErrorWrongResource;
  if (in == nullptr && count > 0) return kErrorInvalidArgument;
  std::vector<std::uint8_t> delivered;
  std::function<void(const std::uint8_t*, std::size_t)> sink;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    startLocked();
    const auto* bytes = static_cast<const std::uint8_t*>(in);
    delivered.assign(bytes, bytes + count * spec_.elementBytes);
    sink = consumer;
    if (!sink) received_.insert(received_.end(), delivered.begin(), delivered.end());
    if (emptyRemaining) *emptyRemaining = depth_ - acquired_;
  }
  // The board takes the elements as they arrive; handed over without the FIFO's lock.
  if (sink && !delivered.empty()) sink(delivered.data(), delivered.size());
  return 0;
}

std::int32_t DmaFifo::acquire(bool forWrite, void** elements, std::size_t count, std::uint32_t timeout,
                              std::size_t* acquired, std::size_t* remaining) {
  const bool towardsHost = spec_.direction == Direction::TargetToHost;
  // forWrite must be true for host-to-board and false for board-to-host.
  if (forWrite == towardsHost) return kErrorWrongResource;
  if (elements == nullptr || acquired == nullptr) return kErrorInvalidArgument;
  std::unique_lock<std::mutex> lock(mutex_);
  startLocked();
  if (count > depth_) return kErrorInvalidArgument;
  ++acquireCount;
  const std::size_t eb = spec_.elementBytes;
  if (towardsHost) {
    if (!waitFor(lock, count, timeout)) return kErrorTimeout;
    // Lent elements follow those already acquired, and only up to the ring's end. For example,
    // depth 8, head 6 and count 4 lend 2.
    const std::size_t first = (head_ + acquired_) % depth_;
    const std::size_t n = std::min(count, depth_ - first);  // contiguous run only
    *elements = &ring_[first * eb];
    acquired_ += n;
    *acquired = n;
    if (remaining) *remaining = held_ - acquired_ + (backlog_.size() - backlogHead_) / eb;
  } else {
    // Lacking room, this answers kErrorTimeout at once. Lent space starts at acquired_, since
    // release moves the remaining lent elements to the front.
    if (depth_ - acquired_ < count) return kErrorTimeout;
    *elements = &ring_[acquired_ * eb];
    acquired_ += count;
    *acquired = count;
    if (remaining) *remaining = depth_ - acquired_;
  }
  return 0;
}

std::int32_t DmaFifo::release(std::size_t count) {
  std::vector<std::uint8_t> delivered;
  std::function<void(const std::uint8_t*, std::size_t)> sink;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (count > acquired_) return kErrorElementsNotAcquired;
    ++releaseCount;
    const std::size_t eb = spec_.elementBytes;
    // Released elements leave from head_ and free room that the backlog fills.
    if (spec_.direction == Direction::TargetToHost) {
      head_ = (head_ + count) % depth_;
      held_ -= count;
      acquired_ -= count;
      // An empty ring starts over at its beginning, so that a new transfer is not split at its end.
      if (held_ == 0) head_ = 0;
      moveBacklogLocked();
    } else {
      // The first count lent elements are delivered, and those still lent shift to the start of
      // the ring.
      delivered.assign(ring_.begin(), ring_.begin() + static_cast<std::ptrdiff_t>(count * eb));
      std::copy(ring_.begin() + static_cast<std::ptrdiff_t>(count * eb),
                ring_.begin() + static_cast<std::ptrdiff_t>(acquired_ * eb), ring_.begin());
      acquired_ -= count;
      sink = consumer;
      if (!sink) received_.insert(received_.end(), delivered.begin(), delivered.end());
    }
  }
  // Delivered outside the lock like write(). The notify wakes a waitFor after room is freed.
  if (sink && !delivered.empty()) sink(delivered.data(), delivered.size());
  changed_.notify_all();
  return 0;
}

}  // namespace zufpgasim
