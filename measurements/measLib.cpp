/*
 * Implements the per-channel engine's requests. Each request first checks its outputs and, for
 * two-channel ids, the other channel, all before touching any state; it then applies the settings
 * and asks the graph for the result. The newData flag decides both whether applySettings must drop
 * cached results and which waveform sampleCount and the x accessors report, and a request that
 * computes something clears it.
 */
#include "measurements/measLib.h"

measLib::measLib(measArray* input) noexcept : inputArray(input), graph(input) {}

measLib::~measLib() = default;

void measLib::markNewData() noexcept { newData = true; }

bool measLib::hasNewData() const noexcept { return newData; }

bool measUsesOtherChannel(measFunction id) noexcept {
  return id == 1014 || id == 1018 || (id >= 4012 && id <= 4015);
}

measStatus measLib::checkOtherChannel(measFunction id) const noexcept {
  if (!measUsesOtherChannel(id)) return measOk;
  const measLib* other = currentSettings.otherChannel;
  // No other channel is as unusable as this channel itself.
  if (other == nullptr || other == this) return measOtherChannelUnusable;
  if (other->hasTwoChannelProcessing() != 0) return measOtherChannelHasTwoChannelSteps;
  return measOk;
}

void measLib::applySettings() noexcept {
  // The invalidation is skipped only when nothing is pending and the settings equal the graph's
  // copy from the last request. Otherwise every cached result is dropped before the graph switches
  // to the fetched waveform and takes a copy of the settings.
  if (!newData && currentSettings.equals(graph.ownSettings())) return;
  graph.invalidateAll(measAllFunctions);
  if (newData) graph.useFetchedWaveform();
  graph.ownSettings().copyFrom(currentSettings);
}

measStatus measLib::scalarResult(measFunction id, double* out) noexcept {
  if (out == nullptr) return measNullOutput;
  if (const measStatus s = checkOtherChannel(id)) return s;
  applySettings();
  // Cleared only after applySettings has handed the fetched waveform to the graph; clearing it
  // earlier would leave the graph measuring the old waveform.
  newData = false;
  return graph.scalarValue(id, out);
}

measStatus measLib::scalarResultWithStats(measFunction id, double* value, double* mean, double* stdev,
                                          double* minimum, double* maximum, uint32_t* count) noexcept {
  if (value == nullptr || mean == nullptr || stdev == nullptr || minimum == nullptr || maximum == nullptr ||
      count == nullptr)
    return measNullOutput;
  if (const measStatus s = checkOtherChannel(id)) return s;
  applySettings();
  newData = false;
  return graph.scalarWithStats(id, value, mean, stdev, minimum, maximum, count);
}

measStatus measLib::arrayResult(measFunction id, uint32_t capacity, double* destination, uint32_t* outLength,
                                double* outInitialX, double* outXIncrement) noexcept {
  if (outLength == nullptr || outInitialX == nullptr || outXIncrement == nullptr) return measNullOutput;
  if (const measStatus s = checkOtherChannel(id)) return s;
  applySettings();
  // Without a destination nothing is computed, so the new data stays pending.
  if (destination != nullptr) newData = false;
  return graph.arrayValue(id, capacity, destination, outLength, outInitialX, outXIncrement);
}

const measArray& measLib::currentWaveform() const noexcept {
  return newData ? graph.fetchedWaveform() : *graph.input;
}

uint32_t measLib::sampleCount() const noexcept { return currentWaveform().count; }

double measLib::initialX() const noexcept { return currentWaveform().initialX; }

double measLib::xIncrement() const noexcept { return currentWaveform().xIncrement; }

measStatus measLib::addProcessingStep(measFunction id) noexcept {
  if (measUsesOtherChannel(id)) {
    if (const measStatus s = checkOtherChannel(id)) return s;
    // Set only after the check passes, so a refused step leaves the flag as it was.
    twoChannelProcessing = 1;
  }
  applySettings();
  return graph.addStep(id);
}

void measLib::clearProcessingSteps() noexcept {
  twoChannelProcessing = 0;
  graph.clearSteps();
}

// Goes straight to the graph without calling applySettings, so pending data and changed settings
// both stay pending.
measStatus measLib::clearStats(measFunction id) noexcept { return graph.clearStats(id); }
