// The primitives of the synchronisation subsystem's blocks as the hardware back end drives
// them. Every operation may block on the register bus and throws zuerr::Exception; none locks.
#ifndef ZUSYNCIDL_SYNCPRIMITIVEINTERFACES_H
#define ZUSYNCIDL_SYNCPRIMITIVEINTERFACES_H

#include <cstdint>

namespace zusyncidl {

// The time-to-digital converter.
class MeasurementPrimitiveInterface {
 public:
  virtual ~MeasurementPrimitiveInterface() = default;
  // Disables, resets and re-enables the block; 0xBFFA81C3 when reset-done never shows (1 s).
  virtual void reset() = 0;
  virtual void strobeStart() = 0;
  // Seconds of one measurement (coarse minus fine time); time-out in ms, -1 none, below -1 -52005.
  virtual double measureTimeOffset(std::int32_t timeoutMs) = 0;
  virtual void clearEnable() = 0;
  // Rate of the clock the fine code counts in; not finite and positive: -52005, rate kept.
  virtual void setMeasurementClockRate(double rate) = 0;
  // Waits for one measurement: 0xBFFA81C0 when still busy at the deadline, 0xBFFA81C1 invalid.
  virtual void fetchMeasurement(std::int32_t timeoutMs, std::int32_t* count, std::int16_t* code) = 0;
  virtual void setPolarity(bool polarity) = 0;
  virtual void selectInput(std::uint8_t input) = 0;
  virtual void strobeClear() = 0;
};

class SyncPulseGeneratorInterface {
 public:
  virtual ~SyncPulseGeneratorInterface() = default;
  virtual void sendSyncPulse() = 0;
};

class TandoGeneratorInterface {
 public:
  virtual ~TandoGeneratorInterface() = default;
  virtual void setPeriods(std::uint32_t firstCount, std::uint32_t secondCount) = 0;
  virtual void setEnabled(bool enabled) = 0;
  // Shifts the running generator; amount 0 does nothing; time-out in ms, -1 none, below -1
  // -52005; 0xBFFA81C2 when the block does not report done in time.
  virtual void adjustCoarse(std::int32_t amount, std::int32_t timeoutMs) = 0;
  virtual void strobeReset() = 0;
};

class TriggerSyncInterface {
 public:
  virtual ~TriggerSyncInterface() = default;
  virtual void setEnabled(bool enabled) = 0;
  // Polarities 0 or 1 (else -52005 before anything is written).
  virtual void setPolarities(std::int32_t first, std::int32_t second) = 0;
};

// Shifts of the board's sample clock for Tando synchronisation. Both outputs of each
// adjustment carry the shift actually applied; the flag is always false.
class AdjustmentPrimitiveInterface {
 public:
  virtual ~AdjustmentPrimitiveInterface() = default;
  // Through the phase DAC (seconds); needs an onboard sample clock with a reference clock.
  virtual void adjustFine(bool absolute, double time, double* applied, double* appliedAgain, bool* flag) = 0;
  // In whole sample-clock periods; relative only (absolute with an amount: -52002).
  virtual void adjustCoarse(std::int32_t amount, bool absolute, std::int32_t* applied,
                            std::int32_t* appliedAgain, bool* flag) = 0;
};

}  // namespace zusyncidl

#endif
