#pragma once

#include <cstdint>

#include "measurements/baseMeas.h"
#include "measurements/measArray.h"
#include "measurements/measKernels.h"
#include "measurements/measSettings.h"
#include "measurements/measStatus.h"
#include "measurements/measTable.h"

// The measurement graph of one channel: one node per measurement id, wired to the nodes whose
// values it needs. Built once with its engine; the engine is its only caller, from one thread
// at a time. Every operation that returns a status also leaves it in `status`.
//
// The fetched waveform stays as the driver wrote it: the processing steps run from it into
// the graph's own buffers each time the graph is invalidated, and `input` points at whichever
// waveform the nodes read (the fetched one, or the last processing stage).
class measGraph {
 public:
  static constexpr uint32_t kSlotCount = 92;
  static constexpr uint32_t kMaxSteps = 100;

  // Builds the 92 nodes and their wiring over the fetched waveform; zeroes its x increment
  // and initial x. A failure leaves buildStatus() measBuildFailed.
  explicit measGraph(measArray* fetched) noexcept;
  ~measGraph();
  measGraph(const measGraph&) = delete;
  measGraph& operator=(const measGraph&) = delete;

  // The node of an id, or the root node, which answers measNoNode.
  baseMeas* find(measFunction id) const noexcept;
  // Wires role -> provider into the dependent's table while the status is 0.
  void connect(measFunction dependent, measFunction provider, uint32_t role) noexcept;
  // measNoWaveform, measBadXIncrement or the settings' own validation, in that order;
  // measBuildFailed for a graph whose build failed.
  measStatus ready() noexcept;
  // Scalar read; 4000 gives 0 without evaluating; a NaN result gives measNotANumber.
  measStatus scalarValue(measFunction id, double* out) noexcept;
  measStatus scalarWithStats(measFunction id, double* value, double* mean, double* stdev, double* minimum,
                             double* maximum, uint32_t* count) noexcept;
  // Array read into at most `capacity` elements; capacity 0 is a size query.
  measStatus arrayValue(measFunction id, uint32_t capacity, double* destination, uint32_t* outLength,
                        double* outInitialX, double* outXIncrement) noexcept;
  // For id 10000 every node computes again on its next read; other ids do nothing.
  measStatus invalidateAll(measFunction id) noexcept;
  // Resets the statistics of one node, or of every node for 10000; keeps cached values.
  measStatus clearStats(measFunction id) noexcept;
  // Appends a processing step with a copy of the current settings; 4000 adds nothing;
  // measTooManySteps beyond 100 steps, measNoMemory when the copy cannot be made.
  measStatus addStep(measFunction id) noexcept;
  void clearSteps() noexcept;
  uint32_t stepCount() const noexcept { return stepCount_; }

  // Runs the processing steps from the fetched waveform; used by node 500.
  void runProcessingSteps() noexcept;
  // Makes the nodes read the fetched waveform until the steps run again: a new acquisition.
  void useFetchedWaveform() noexcept {
    input = fetched_;
    ++acquisition_;
  }
  // Numbers the acquisitions handed to the graph. The nodes that accumulate across
  // acquisitions add each one once, however often changed settings make them compute again.
  uint64_t acquisition() const noexcept { return acquisition_; }
  const measArray& fetchedWaveform() const noexcept { return *fetched_; }
  // The settings record the engine copies its current settings into.
  measSettings& ownSettings() noexcept { return ownSettings_; }

  // Weights sin^2(k pi / n) for k = 0 .. n/2, cached for the last n; null without memory.
  const double* hannWeights(uint32_t n) noexcept;
  // Sums over the whole input waveform, computed once per waveform for the average, the
  // RMS and the integral, which would otherwise each read the record.
  const measKernels::Sums& inputSums() noexcept;

  measStatus buildStatus() const noexcept { return buildStatus_; }
  uint32_t nodeCount() const noexcept { return table_.nodeCount(); }
  uint32_t connectionCount() const noexcept;

  // What the nodes read and write.
  measArray* input;
  const measSettings* settings;
  measArray output;
  baseMeas* preprocessNode = nullptr;
  measStatus status = measOk;
  // Set by an impulse step of the current waveform's processing chain; the chain clears it
  // when it starts again and a result read leaves it as the chain left it.
  uint8_t impulseFlag = 0;

 private:
  void build() noexcept;
  void invalidateAllBut(const baseMeas* kept) noexcept;

  measArray* fetched_;
  measSettings ownSettings_;
  invalidMeas root_;
  measTable table_;
  baseMeas* stepNodes_[kMaxSteps] = {};
  measSettings* stepSettings_[kMaxSteps] = {};
  uint32_t stepCount_ = 0;
  measArray stages_[2];
  measKernels::Sums sums_;
  bool sumsValid_ = false;
  double* hann_ = nullptr;
  uint32_t hannN_ = 0;
  measStatus buildStatus_ = measOk;
  uint64_t acquisition_ = 1;
};
