/*
 * Carries register reads and writes over an instruction FIFO. Each request is encoded as one or
 * two 64-bit words, the words are pushed in batches, and results come back one at a time through a
 * status, control and data handshake. A recursive mutex serializes whole transactions. A failed
 * transaction calls recover to restart the FIFO and control protocol; if that restart fails, the
 * next transaction must restart first and runs only if it succeeds.
 */
#include "zuifw/FIFORegBus.h"

#include <sched.h>

#include "support/zuapal/clock.h"
#include "zuifw/zuifwErrors.h"

namespace zuifw {

namespace {

// Bits of the status register that waitFor polls.
constexpr std::uint32_t kStatusDataReady = 1;
constexpr std::uint32_t kStatusCompletion = 2;
constexpr std::uint32_t kStatusError = 4;
// Control register values: idle, acknowledge a result, acknowledge a completion, and reset.
constexpr unsigned int kControlIdle = 0;
constexpr unsigned int kControlReadAcknowledge = 1;
constexpr unsigned int kControlCompletionAcknowledge = 2;
constexpr unsigned int kControlReset = 3;
// Sending at one below the chunk size means a batch never exceeds kChunkWords: at most
// kChunkWords-2 words are pending before a request of up to two words is added.
constexpr std::size_t kSendThreshold = FIFORegBus::kChunkWords - 1;

std::uint64_t word(std::uint8_t opcode, std::uint64_t address16, std::uint64_t value32, std::uint8_t target) {
  // Layout: opcode in bits 56-63, address in bits 40-55, value in bits 8-39, target in bits 0-7.
  // Example: opcode 2, address 0x1234, value 5 and target 1 give 0x0212340000000501.
  return (std::uint64_t{opcode} << 56) | ((address16 & 0xFFFF) << 40) | ((value32 & 0xFFFFFFFFu) << 8) | target;
}

std::uint64_t elapsedMilliseconds(std::uint64_t start) {
  return zuapal::convertTimeUnits(zuapal::readClock() - start, zuapal::clockUnit(), zuapal::kMilliseconds);
}

}  // namespace

void encodeRead(const ReadRequest& request, std::vector<std::uint64_t>& words) {
  // An address above 16 bits needs a leading extension word: 0x12345 puts 0x1 there and 0x2345 in
  // the read word.
  if (request.address > 0xFFFF) words.push_back(word(kOpcodeReadExtension, request.address >> 16, 0, request.target));
  words.push_back(word(kOpcodeRead, request.address, 0, request.target));
}

void encodeWrite(const WriteRequest& request, bool withCompletion, std::vector<std::uint64_t>& words) {
  // The extension word carries address bits 16 and up and value bits 32 and up whenever either of
  // them does not fit its field.
  if (request.address > 0xFFFF || request.value > 0xFFFFFFFFu) {
    words.push_back(word(kOpcodeWriteExtension, request.address >> 16, request.value >> 32, request.target));
  }
  words.push_back(word(withCompletion ? kOpcodeWriteWithCompletion : kOpcodeWrite, request.address, request.value,
                       request.target));
}

class FIFORegBus::Lock {
 public:
  explicit Lock(pthread_mutex_t& mutex) : mutex_(mutex) { pthread_mutex_lock(&mutex_); }
  ~Lock() { pthread_mutex_unlock(&mutex_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  pthread_mutex_t& mutex_;
};

FIFORegBus::FIFORegBus(zuisl::Register<unsigned int>* control, zuisl::Register<unsigned int>* status,
                       zuisl::Register<unsigned long>* data, zuisl::Fifo<unsigned long>* instructions,
                       nZUAPALS100::tStatus& constructionStatus, bool noTimeout)
    : control_(control), status_(status), data_(data), instructions_(instructions), noTimeout_(noTimeout) {
  if (!constructionStatus.isError()) {
    pthread_mutexattr_t attributes;
    bool created = pthread_mutexattr_init(&attributes) == 0;
    if (created) {
      // The recursive type lets a thread that holds the lock take it again; setprotocol's result
      // is deliberately ignored.
      created = pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) == 0;
      // Priority inheritance where the system offers it; the bus works without.
      (void)pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
      created = created && pthread_mutex_init(&mutex_, &attributes) == 0;
      pthread_mutexattr_destroy(&attributes);
    }
    if (created) {
      mutexValid_ = true;
    } else {
      // Without a mutex, usable rejects every later transaction with a software fault.
      raiseStatus(constructionStatus, nZUAPALS100_tStatus_kSoftwareFault);
    }
  }
  fifoDepth_ = 0;
  // This runs even after a construction failure; configureFifoDepth then returns at once and the
  // depth stays 0.
  configureFifoDepth(kDefaultFifoDepth, constructionStatus);
}

FIFORegBus::~FIFORegBus() {
  if (mutexValid_) pthread_mutex_destroy(&mutex_);
}

bool FIFORegBus::usable(nZUAPALS100::tStatus& status, std::int32_t timeoutMs) {
  if (status.isError()) return false;
  if (!mutexValid_) {
    raiseStatus(status, nZUAPALS100_tStatus_kSoftwareFault);
    return false;
  }
  // -1 is the only negative timeout accepted; waitFor never expires on a negative value, and send
  // hands it to the FIFO as 0xFFFFFFFF.
  if (timeoutMs < -1) {
    raiseStatus(status, nZUAPALS100_tStatus_kInvalidParameter);
    return false;
  }
  return true;
}

void FIFORegBus::send(std::vector<std::uint64_t>& words, nZUAPALS100::tStatus& status, std::int32_t timeoutMs) {
  // An empty batch is skipped, so the final send after each loop does nothing when no words are
  // pending; the batch is cleared even if the FIFO write fails.
  if (words.empty()) return;
  std::size_t emptyRemaining = 0;
  instructions_->write(reinterpret_cast<const unsigned long*>(words.data()), words.size(),
                       static_cast<std::uint32_t>(timeoutMs), &emptyRemaining, status);
  words.clear();
}

void FIFORegBus::waitFor(Wait kind, nZUAPALS100::tStatus& status, std::int32_t timeoutMs) {
  if (status.isError()) return;
  const std::uint64_t start = zuapal::readClock();
  for (;;) {
    // expired is sampled before the status read, so one more poll runs after the deadline, and a
    // condition met on that poll still succeeds.
    const bool expired =
        !noTimeout_ && timeoutMs >= 0 && elapsedMilliseconds(start) >= static_cast<std::uint64_t>(timeoutMs);
    const std::uint32_t bits = status_->read(status);
    // Only the DataReady and Completion waits look at the error bit. The data register then holds
    // the FPGA's code: 1 maps to kErrorFpgaReportedError, a negative code is recorded as is, and 0
    // or any other positive code maps to kErrorFpgaUnknownError.
    const bool errorVisible = kind == Wait::DataReady || kind == Wait::Completion;
    if (errorVisible && (bits & kStatusError) != 0) {
      const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(data_->read(status)));
      raiseStatus(status, value == 1  ? zuifw_errors::kErrorFpgaReportedError
                          : value < 0 ? value
                                      : zuifw_errors::kErrorFpgaUnknownError);
      return;
    }
    bool done = false;
    switch (kind) {
      case Wait::DataReady:
        done = (bits & kStatusDataReady) != 0;
        break;
      case Wait::DataAcknowledged:
        done = (bits & kStatusDataReady) == 0;
        break;
      case Wait::Completion:
        done = (bits & kStatusCompletion) != 0;
        break;
      case Wait::CompletionAcknowledged:
        done = (bits & kStatusCompletion) == 0;
        break;
    }
    // A failed status read also ends the wait.
    if (done || status.isError()) return;
    sched_yield();
    if (expired) {
      raiseStatus(status, zuapalerr_timeout);
      return;
    }
  }
}

void FIFORegBus::releaseControl(nZUAPALS100::tStatus& status) {
  // Runs after failures too, so the bus is left idle; its own failure never hides an earlier one.
  nZUAPALS100::tStatus scratch;
  control_->write(kControlIdle, scratch);
  status.merge(scratch);
}

void FIFORegBus::read(const ReadRequest* request, std::uint64_t* value, nZUAPALS100::tStatus& status,
                      std::int32_t timeoutMs) {
  readMany(request, 1, value, status, timeoutMs);
}

void FIFORegBus::readMany(const ReadRequest* requests, std::size_t count, std::uint64_t* values,
                          nZUAPALS100::tStatus& status, std::int32_t timeoutMs) {
  if (count == 0 || !usable(status, timeoutMs)) return;
  if (requests == nullptr || values == nullptr) {
    raiseStatus(status, nZUAPALS100_tStatus_kInvalidParameter);
    return;
  }
  Lock lock(mutex_);
  // Outputs are zeroed first, so a failed transaction leaves 0 in every value not yet collected.
  for (std::size_t i = 0; i < count; ++i) values[i] = 0;
  // A restart left pending by an earlier failure must succeed before any word is sent.
  if (!restartIfDue(status)) return;
  std::vector<std::uint64_t> words;
  words.reserve(kChunkWords);
  // All reads are queued before any result is collected, and the results are taken in request
  // order.
  for (std::size_t i = 0; i < count && !status.isError(); ++i) {
    encodeRead(requests[i], words);
    if (words.size() >= kSendThreshold) send(words, status, timeoutMs);
  }
  send(words, status, timeoutMs);
  for (std::size_t i = 0; i < count && !status.isError(); ++i) {
    // Handshake for each result: wait for data ready, acknowledge it, wait for the ready bit to
    // drop, then read the data register and return control to idle.
    waitFor(Wait::DataReady, status, timeoutMs);
    control_->write(kControlReadAcknowledge, status);
    waitFor(Wait::DataAcknowledged, status, timeoutMs);
    const unsigned long value = data_->read(status);
    if (!status.isError()) values[i] = value;
    releaseControl(status);
  }
  if (status.isError()) recover();
}

void FIFORegBus::write(const WriteRequest* request, bool waitForCompletion, nZUAPALS100::tStatus& status,
                       std::int32_t timeoutMs) {
  writeMany(request, 1, waitForCompletion, status, timeoutMs);
}

void FIFORegBus::writeMany(const WriteRequest* requests, std::size_t count, bool waitForCompletion,
                           nZUAPALS100::tStatus& status, std::int32_t timeoutMs) {
  if (count == 0 || !usable(status, timeoutMs)) return;
  if (requests == nullptr) {
    raiseStatus(status, nZUAPALS100_tStatus_kInvalidParameter);
    return;
  }
  Lock lock(mutex_);
  if (!restartIfDue(status)) return;
  std::vector<std::uint64_t> words;
  words.reserve(kChunkWords);
  for (std::size_t i = 0; i < count && !status.isError(); ++i) {
    // Only the last request asks for a completion, so one wait covers the whole batch.
    encodeWrite(requests[i], waitForCompletion && i + 1 == count, words);
    if (words.size() >= kSendThreshold) send(words, status, timeoutMs);
  }
  send(words, status, timeoutMs);
  // Without waitForCompletion the call returns as soon as the words are in the FIFO.
  if (waitForCompletion) {
    waitFor(Wait::Completion, status, timeoutMs);
    control_->write(kControlCompletionAcknowledge, status);
    waitFor(Wait::CompletionAcknowledged, status, timeoutMs);
    releaseControl(status);
  }
  if (status.isError()) recover();
}

void FIFORegBus::reset(nZUAPALS100::tStatus& status) {
  // A timeout of 0 only passes validation here; reset waits on nothing.
  if (!usable(status, 0)) return;
  Lock lock(mutex_);
  restartProtocol(status);
  // A failed reset leaves a restart due for the next transaction.
  restartDue_ = status.isError();
}

void FIFORegBus::restartProtocol(nZUAPALS100::tStatus& status) {
  // Restarts the FIFO, then pulses reset followed by idle on the control register.
  instructions_->restart(status);
  control_->write(kControlReset, status);
  control_->write(kControlIdle, status);
}

void FIFORegBus::recover() {
  // A transaction that failed half-way can leave a result or a completion handed over but not
  // acknowledged, or instructions still queued: the next transaction would collect them as its
  // own. The caller keeps the first error; this one is only a best effort.
  nZUAPALS100::tStatus scratch;
  restartProtocol(scratch);
  restartDue_ = scratch.isError();
}

bool FIFORegBus::restartIfDue(nZUAPALS100::tStatus& status) {
  // The restart runs with the caller's status, so its failure is reported and the transaction is
  // skipped.
  if (!restartDue_) return true;
  restartProtocol(status);
  restartDue_ = status.isError();
  return !restartDue_;
}

void FIFORegBus::configureFifoDepth(std::uint32_t requestedDepth, nZUAPALS100::tStatus& status) {
  if (!usable(status, 0)) return;
  Lock lock(mutex_);
  std::size_t actual = 0;
  instructions_->configure(requestedDepth, &actual, status);
  // The FIFO may grant a depth other than the one requested; the granted depth is stored only on
  // success.
  if (!status.isError()) fifoDepth_ = static_cast<std::uint32_t>(actual);
}

std::uint32_t FIFORegBus::getFifoDepth() {
  // Without a valid mutex the depth is returned unlocked, and it is still 0 from construction.
  if (!mutexValid_) return fifoDepth_;
  Lock lock(mutex_);
  return fifoDepth_;
}

}  // namespace zuifw
