#pragma once

#include <cstdint>

#include "measurements/measArray.h"
#include "measurements/measGraph.h"
#include "measurements/measSettings.h"
#include "measurements/measStatus.h"

// The measurement engine of one channel, over an input waveform that the driver object owns
// and fetches into. Results are computed lazily and cached until a new waveform arrives or
// the settings change. No lock: the caller uses an engine, and the engine of its other
// channel, from one thread at a time. Every request returns a status and never throws;
// null outputs (measNullOutput) and an unusable other channel (46, 47) are refused before
// anything changes.
class measLib {
 public:
  // Builds the graph over `input` (whose x increment and initial x become 0); default
  // settings, no processing steps, new data pending.
  explicit measLib(measArray* input) noexcept;
  virtual ~measLib();
  measLib(const measLib&) = delete;
  measLib& operator=(const measLib&) = delete;

  // A new waveform (or new processing steps): the next request recomputes everything.
  virtual void markNewData() noexcept;
  virtual bool hasNewData() const noexcept;
  // Scalar result of `id` into *out (0 on failure); 4000 gives 0 without computing; a NaN
  // result is returned with measNotANumber.
  virtual measStatus scalarResult(measFunction id, double* out) noexcept;
  // The result with its running statistics (count included); all outputs 0 on failure.
  virtual measStatus scalarResultWithStats(measFunction id, double* value, double* mean, double* stdev,
                                           double* minimum, double* maximum, uint32_t* count) noexcept;
  // Array result into at most `capacity` doubles. A null destination (or capacity 0) only
  // asks for the length and leaves new data pending.
  virtual measStatus arrayResult(measFunction id, uint32_t capacity, double* destination, uint32_t* outLength,
                                 double* outInitialX, double* outXIncrement) noexcept;
  // The waveform as the measurements see it now: the fetched one while new data is pending,
  // else the processed one.
  virtual uint32_t sampleCount() const noexcept;
  virtual double initialX() const noexcept;
  virtual double xIncrement() const noexcept;
  // Invalidates every result when new data is pending or the settings differ from those of
  // the last request, and hands the current settings to the graph.
  virtual void applySettings() noexcept;

  // Appends a processing step (the settings now current go with it); 30 beyond 100 steps;
  // 4000 adds nothing. A two-channel id is checked like a two-channel request.
  measStatus addProcessingStep(measFunction id) noexcept;
  void clearProcessingSteps() noexcept;
  uint32_t hasTwoChannelProcessing() const noexcept { return twoChannelProcessing; }
  // Resets the statistics of one id, or of every id for 10000.
  measStatus clearStats(measFunction id) noexcept;

  // For diagnostics and tests: the graph the engine measures with.
  const measGraph& graphForInspection() const noexcept { return graph; }

  measSettings currentSettings;
  uint32_t twoChannelProcessing = 0;
  measArray* inputArray;

 private:
  measStatus checkOtherChannel(measFunction id) const noexcept;
  const measArray& currentWaveform() const noexcept;

  measGraph graph;
  bool newData = true;
};

// True for the ids that read a second channel: 1014, 1018 and 4012 to 4015.
bool measUsesOtherChannel(measFunction id) noexcept;
