/*
 * Implements the lazy evaluation shared by measurement nodes: evaluate caches one value per
 * invalidation, and result lends the caller's buffer to the graph's output array for the length of
 * one evaluation. Statistics collect each handed-out value once. All nodes of a graph share its
 * status word, so once a failure is stored, evaluate, result and getStats return at once until the
 * status is reset. baseArrayMeas keeps its own array and copies it into the lent buffer;
 * invalidMeas answers with measNoNode.
 */
#include "measurements/baseMeas.h"

#include <algorithm>
#include <new>

#include "measurements/measGraph.h"

uint32_t baseMeas::attach(measGraph* g, baseMeas* defaultProvider, uint32_t buckets) noexcept {
  graph = g;
  // resize returns true on success, which maps to 0.
  return dependencies.resize(buckets, defaultProvider) ? 0 : 1;
}

baseMeas::~baseMeas() { delete stats; }

measStatus baseMeas::enableStats(uint32_t mode) noexcept {
  // The old statistics are dropped in every case, so any mode other than 1 discards what had been
  // gathered.
  delete stats;
  stats = nullptr;
  if (mode != 1) return measStatsDisabled;
  stats = new (std::nothrow) measStats();
  return stats == nullptr ? measNoMemory : measOk;
}

measStatus baseMeas::connect(uint32_t role, baseMeas* p) noexcept {
  // The insert result overwrites the status, so a successful connect also clears an earlier
  // failure.
  graph->status = dependencies.insert(role, p);
  return graph->status;
}

double baseMeas::evaluate() noexcept {
  if (failed()) return 1.0;
  if (computed) return value;
  // computed is set before compute runs, so a provider that reaches this node again during its own
  // compute gets the previous value instead of recursing.
  computed = true;
  const measArray& in = *graph->input;
  const double r = compute(in.data, in.count, in.xIncrement, in.initialX);
  value = r;
  // On failure the flag is undone so that, once the status is cleared, the next call computes
  // again; value still holds whatever compute returned.
  if (failed()) computed = false;
  return r;
}

double baseMeas::result(uint32_t capacity, double* destination, uint32_t* outLength, double* outInitialX,
                        double* outXIncrement) noexcept {
  // The preprocess node runs first, so the processing chain has transformed the input before this
  // node reads it.
  if (graph->preprocessNode != nullptr) graph->preprocessNode->evaluate();
  if (failed()) return 1.0;

  measArray& out = graph->output;
  out.data = destination;
  out.capacity = destination != nullptr ? capacity : 0;
  const bool allOutputs = outLength != nullptr && outInitialX != nullptr && outXIncrement != nullptr;
  const bool noOutputs = outLength == nullptr && outInitialX == nullptr && outXIncrement == nullptr;
  // An impulse read as a result is not the waveform that the filters read: only the
  // processing chain, which has run by now, tells them that.
  const uint8_t chainImpulse = graph->impulseFlag;
  if (out.capacity != 0 || noOutputs) evaluate();
  // measImpulse sets impulseFlag to 1 when it computes; restoring the value taken after the chain
  // ran keeps a direct read of the impulse from changing what the filters see.
  graph->impulseFlag = chainImpulse;
  if (allOutputs) {
    *outInitialX = out.initialX;
    *outXIncrement = out.xIncrement;
    // outLength is the full length clipped to the buffer: with capacity 100 and outputLength 150
    // it is 100, while a size query (capacity 0) reports 150.
    const uint32_t n = outputLength(graph->input->count);
    *outLength = (out.capacity != 0 && n > out.capacity) ? out.capacity : n;
  }
  // The caller's buffer is never the graph's to keep.
  out.data = nullptr;
  out.capacity = 0;
  if (failed()) return 1.0;

  if (statsPending) {
    if (stats == nullptr) {
      // Statistics are created on first use with the settings' keepStats mode; when that is not 1,
      // the status becomes measStatsDisabled and nothing is added, yet the value below is still
      // returned.
      graph->status = enableStats(graph->settings->keepStats);
    }
    if (stats != nullptr) stats->add(value);
    statsPending = false;
  }
  return value;
}

void baseMeas::getStats(double* mean, double* stdev, double* minimum, double* maximum,
                        uint32_t* count) noexcept {
  if (failed()) return;
  if (stats == nullptr) {
    graph->status = measBuildFailed;
    return;
  }
  stats->get(mean, stdev, minimum, maximum, count);
}

void baseMeas::invalidate() noexcept {
  computed = false;
  statsPending = true;
}

void baseMeas::clearStats() noexcept {
  if (stats != nullptr) stats->reset();
}

void baseMeas::setValue(const double* v) noexcept {
  value = *v;
  // With a failure pending, the node stays uncomputed, so the next evaluate after the status is
  // cleared computes anew instead of serving this value.
  if (!failed()) computed = true;
}

uint32_t baseMeas::arrayLength() noexcept {
  graph->status = measNoNode;
  return 1;
}

double baseMeas::arrayElement(uint32_t) noexcept {
  graph->status = measNoNode;
  return 1.0;
}

double baseMeas::arrayX(uint32_t) noexcept {
  graph->status = measNoNode;
  return 1.0;
}

bool baseMeas::failed() const noexcept { return graph->status != measOk; }

double baseMeas::fail(measStatus s) noexcept {
  graph->status = s;
  return 1.0;
}

const measSettings& baseMeas::settings() const noexcept { return *graph->settings; }

double baseArrayMeas::evaluate() noexcept {
  const double r = baseMeas::evaluate();
  if (failed()) return 1.0;
  measArray& out = graph->output;
  // A provider's bins can land in the buffer of another node's read (a processing step's
  // stage among them), which is smaller; what the buffer holds is all that was written.
  const uint32_t n = std::min(array.count, out.capacity);
  // Example: 1000 bins read into a 256-element buffer copy 256 and report count 256; a null buffer
  // has capacity 0 and receives nothing.
  out.count = n;
  out.initialX = array.initialX;
  out.xIncrement = array.xIncrement;
  std::copy(array.data, array.data + n, out.data);
  return r;
}

// Element access reports nothing until the node has computed; arrayX uses only the stored axis and
// answers regardless.
uint32_t baseArrayMeas::arrayLength() noexcept { return computed ? array.count : 0; }

double baseArrayMeas::arrayElement(uint32_t i) noexcept { return computed ? array.data[i] : 0.0; }

double baseArrayMeas::arrayX(uint32_t i) noexcept { return i * array.xIncrement + array.initialX; }

measStatus invalidMeas::connect(uint32_t, baseMeas*) noexcept {
  graph->status = measNoNode;
  return measNoNode;
}

double invalidMeas::evaluate() noexcept { return fail(measNoNode); }

double invalidMeas::result(uint32_t, double*, uint32_t*, double*, double*) noexcept {
  return fail(measNoNode);
}
