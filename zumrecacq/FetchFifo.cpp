/*
 * Wraps one byte FIFO of the platform library for the fetch side. start applies the pending depth
 * and property, but only what changed. acquire takes the next run of the current request's bytes
 * in place, release gives them back, and flush empties the FIFO. outstanding_ counts elements
 * acquired but not released, and pendingPad_ the pad among them. acquiredTotal_ lets the caller
 * measure what each call pulled, pad included.
 */
#include "zumrecacq/FetchFifo.h"

#include <algorithm>

#include "support/zuapal/tStatus.h"
#include "support/zuerr/Exception.h"
#include "zumrecacq/EngineErrors.h"

namespace zumrecacq {

// Gives back elements still acquired; the status is ignored, since a destructor cannot raise it.
FetchFifo::~FetchFifo() {
  if (outstanding_ == 0) return;
  nZUAPALS100::tStatus ignored;
  fifo_->releaseElements(outstanding_, ignored);
}

void FetchFifo::start() {
  // Nothing to do when the FIFO is already running with the pending configuration.
  if (started_ && pendingConfig_ == appliedConfig_) return;
  // The FIFO is stopped before its property or depth changes. The depth is configured on the first
  // start even when unchanged, and actualDepth_ takes what the library granted, which bounds every
  // acquire.
  checked([&](nZUAPALS100::tStatus& s) { fifo_->stop(s); });
  if (pendingConfig_.propertyValue != appliedConfig_.propertyValue) {
    checked([&](nZUAPALS100::tStatus& s) { fifo_->setPropertyU64(kPropertyId, pendingConfig_.propertyValue, s); });
  }
  if (pendingConfig_.depth != appliedConfig_.depth || !started_) {
    std::size_t actual = 0;
    checked([&](nZUAPALS100::tStatus& s) { fifo_->configure(pendingConfig_.depth, &actual, s); });
    actualDepth_ = actual;
  }
  checked([&](nZUAPALS100::tStatus& s) { fifo_->start(s); });
  appliedConfig_ = pendingConfig_;
  started_ = true;
}

void FetchFifo::acquire(CurrentRequest& request, std::int32_t timeoutMs, const std::uint8_t** data,
                        std::uint64_t* dataBytes, FetchChunkInfo& chunk, std::uint32_t* sampleBytes) {
  *dataBytes = 0;
  RecordRequest& r = request.request;
  // c is this run's data, at most one FIFO depth; d is the request's pad, added only when c
  // reaches the end of byteCount.
  std::uint64_t c = std::min(actualDepth_, request.chunkBytesRemaining);
  std::uint64_t d = c + request.bytesAcquired >= r.byteCount ? r.padBytes : 0;
  // The FIFO never hands out more than its depth: when the last data and its pad do not fit
  // together, the pad waits for a last, smaller run.
  if (d > 0 && c + d > actualDepth_ && actualDepth_ > d) {
    // Example: depth 262144, with exactly 262144 bytes of the request left and a pad of 64, gives
    // c 262080; the last 64 data bytes come later together with the pad.
    c = actualDepth_ - d;
    d = 0;
  }
  // A timeout of -1 becomes the largest 32-bit value.
  const auto timeout = static_cast<std::uint32_t>(timeoutMs);
  std::uint64_t taken = c;
  unsigned char* elements = nullptr;
  if (c + d > 0) {
    std::size_t acquired = 0;
    std::size_t remaining = 0;
    checked([&](nZUAPALS100::tStatus& s) {
      fifo_->acquireReadElements(&elements, c + d, timeout, &acquired, &remaining, s);
    });
    outstanding_ += acquired;
    acquiredTotal_ += acquired;
    // A full run keeps its pad pending; a run shorter than its data counts only the bytes it holds
    // and no pad.
    if (acquired == c + d) {
      pendingPad_ = d;
    } else if (acquired < c) {
      pendingPad_ = 0;
      taken = acquired;
    } else {
      // All the data but only part of the pad: the rest of the pad is taken at once.
      unsigned char* discard = nullptr;
      std::size_t more = 0;
      checked([&](nZUAPALS100::tStatus& s) {
        fifo_->acquireReadElements(&discard, c + d - acquired, timeout, &more, &remaining, s);
      });
      outstanding_ += more;
      acquiredTotal_ += more;
      pendingPad_ = d;
    }
  }
  // taken excludes the pad, so chunkBytesRemaining and bytesAcquired track data bytes only.
  request.chunkBytesRemaining -= taken;
  request.bytesAcquired += taken;

  chunk.channels = traits_.fetchChannelCount;
  chunk.samples = request.chunkSamples;
  chunk.firstSample = r.firstSample + request.samplesDone;
  // When timestamps are wanted, up to min(wanted, stored, capacity) are copied; otherwise only the
  // stored count is reported.
  if (chunk.timestampsWanted > 0) {
    const std::uint64_t n = std::min<std::uint64_t>(chunk.timestampsWanted, r.timestamps.size());
    if (chunk.timestampBuffer != nullptr) {
      std::copy_n(r.timestamps.begin(), std::min(n, chunk.timestampCapacity), chunk.timestampBuffer);
    }
    if (chunk.timestampCount) *chunk.timestampCount = std::min(n, chunk.timestampCapacity);
  } else if (chunk.timestampCount) {
    *chunk.timestampCount = r.timestamps.size();
  }
  *sampleBytes = traits_.fetchSampleBytes;
  *data = elements;
  *dataBytes = taken;
}

void FetchFifo::release(std::uint64_t count, bool includePad) {
  if (count == 0) return;
  // Asking to release more than is held throws before anything is given back.
  if (count > outstanding_) {
    zuerr::Exception error;
    if (error.status.setCodeWithConstant(nZUAPALS100_tStatus_kSoftwareFault,
                                         ZUERR_CONSTANT_SITE(nZUAPALS100_tStatus_kSoftwareFault))) {
      error.status.appendString(error.status.rootCursor(2), "zumrecacq",
                                "all elements in this recordRequest have already been released. Calling release on "
                                "more elements is bad!");
    }
    throw error;
  }
  // A release that reaches the end of the data takes the pad with it. Example: with 1088
  // outstanding and a 64-byte pad, release(1024, true) releases all 1088.
  if (includePad && count >= outstanding_ - pendingPad_) {
    count = outstanding_;
    pendingPad_ = 0;
  }
  checked([&](nZUAPALS100::tStatus& s) { fifo_->releaseElements(count, s); });
  outstanding_ -= count;
}

std::uint64_t FetchFifo::flush() {
  release(outstanding_, true);
  std::size_t remaining = 0;
  // A read of zero elements with no timeout reports how many elements wait; those are then read
  // into scratch_ and discarded.
  checked([&](nZUAPALS100::tStatus& s) { fifo_->read(nullptr, 0, 0, &remaining, s); });
  if (remaining == 0) return 0;
  const std::uint64_t drained = remaining;
  scratch_.resize(remaining);
  checked([&](nZUAPALS100::tStatus& s) { fifo_->read(scratch_.data(), remaining, 0, &remaining, s); });
  // Anything still left after reading all that was reported is raised as a software fault.
  if (remaining != 0) {
    throwEngineError(nZUAPALS100_tStatus_kSoftwareFault, ZUERR_CONSTANT_SITE(nZUAPALS100_tStatus_kSoftwareFault),
                     "fetch fifo should now be empty");
  }
  return drained;
}

// Nothing is acquired: dataBytes is zeroed and the feature-unsupported error is thrown.
void FetchFifo::acquireDirect(CurrentRequest&, std::int32_t, const std::uint8_t**, std::uint64_t* dataBytes,
                              FetchChunkInfo&, std::uint32_t*) {
  *dataBytes = 0;
  zuerr::Exception error;
  error.status.setCodeWithConstant(nZUAPALS100_tStatus_kFeatureUnsupported,
                                   ZUERR_CONSTANT_SITE(nZUAPALS100::tStatus::kFeatureUnsupported));
  throw error;
}

}  // namespace zumrecacq
