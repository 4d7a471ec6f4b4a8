// The Tando synchronisation primitives of one digitizer's hardware back end: the part of the
// hardware that the synchronisation service drives through the session's adapters and that
// the expert's Tando rules program. Operations 2 to 14 of every hardware back end.
#ifndef ZUSDO_HARDWARE_SYNCHRONIZATIONINTERFACE_H
#define ZUSDO_HARDWARE_SYNCHRONIZATIONINTERFACE_H

#include <cstdint>
#include <vector>

namespace zusdo {

// Every operation runs on the caller's thread under the device session's mutex; none starts a
// thread. Errors are thrown as zuerr::Exception unless an operation says otherwise.
class SynchronizationInterface {
 public:
  virtual ~SynchronizationInterface();

  // 2: measures the time offset of the last sync pulse (waits at most timeoutMs), then
  // restarts the measurement; returns the measured value. Simulated: 0.0.
  virtual double measureSyncTiming(std::uint32_t timeoutMs) = 0;
  // 3: restarts the Tando generator with the given high and low periods, in clocks.
  virtual void configureTandoGenerator(std::uint32_t highPeriod, std::uint32_t lowPeriod) = 0;
  // 4: coarse Tando adjustment; completes a synchronisation and clears every
  // synchronisation-state flag (hasSyncStateChanged answers false afterwards).
  virtual void adjustTandoCoarse(std::uint32_t first, std::uint32_t second) = 0;
  // 5: waits for the board to settle (at most 5000 ms), then resets and restarts the measurement.
  virtual void resetSyncMeasurement() = 0;
  // 6: switches the synchronisation measurement off.
  virtual void disableSyncMeasurement() = 0;
  // 7: sends one sync pulse.
  virtual void sendSyncPulse() = 0;
  // 8: trigger synchronisers of the start and reference triggers, and which of them this
  // device masters.
  virtual void configureTriggerSync(bool startSync, bool startMaster, bool referenceSync,
                                    bool referenceMaster) = 0;
  // 9: fine adjustment of the sample clock timebase by time seconds; absolute = the time is
  // the whole offset, else a step.
  virtual void adjustSampleClockTimebase(bool absolute, double time) = 0;
  // 10: coarse adjustment of the sample clock timebase by whole periods, relative.
  virtual void adjustSampleClockTimebaseCoarse(std::int32_t periods) = 0;
  // 11: the present timebase adjustment in seconds (0.0 unless the clock configuration is
  // valid and clocked from an adjustable source). Read on every read of the absolute sample
  // clock offset attribute.
  virtual double getSampleClockTimebaseAdjustment() = 0;
  // 12: moves the reference trigger of the records from firstRecord on by the given
  // (non-positive) numbers of samples; the engine refuses positive ones.
  virtual void adjustReferenceTriggers(std::uint64_t firstRecord,
                                       const std::vector<std::int64_t>& adjustments,
                                       std::uint32_t timeoutMs) = 0;
  // 13: the record's trigger time in seconds; *valid becomes false (and 0.0 is returned) when
  // the record's timestamps are not complete within timeoutMs (-1 waits without limit).
  // Refuses with 0xBFFA9178 when the sample clock rate is unknown.
  virtual double getStartTimestampInfo(std::uint64_t record, std::int32_t timeoutMs, bool* valid) = 0;
  // 14: whether clocking, status, Tando generator, channel bandwidth changed or the device was
  // newly opened since the last coarse Tando adjustment. Simulated: always true.
  virtual bool hasSyncStateChanged() = 0;
};

}  // namespace zusdo

#endif
