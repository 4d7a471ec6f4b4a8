#pragma once

#include <cstdint>

#include "measurements/baseMeas.h"
#include "measurements/measVoltageNodes.h"

// A crossing of the middle reference level: seconds from the first sample, and its direction.
struct measCrossing {
  double time;
  uint8_t direction;  // 1 rising, 0 falling
};

// Period (3), and the base of every node that locates middle-level crossings.
class measPeriod : public baseMeas {
 public:
  // Walks the samples with a hysteresis band of +-h around `level` and records up to
  // `capacity` crossings; a crossing counts only after the waveform went beyond the band on
  // the other side, so successive crossings alternate in direction.
  virtual void findCrossings(const double* samples, uint32_t count, measCrossing* crossings,
                             uint32_t capacity, uint32_t* found, double xIncrement, double level,
                             double hysteresis) noexcept;
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;

 protected:
  // Crossings of this channel's middle level; false when the level failed.
  bool crossingsOfMidLevel(const double* v, uint32_t n, double dx, measCrossing* crossings, uint32_t capacity,
                           uint32_t* found) noexcept;
  // Width of the first pulse that starts with a crossing in `direction`; the width of the
  // opposite pulse between the same crossings goes to `oppositeRole`.
  double pulseWidth(const double* v, uint32_t n, double dx, uint8_t direction,
                    uint32_t oppositeRole) noexcept;
};

// Average period over up to 256 crossings (1015).
class measAvgPeriod : public measPeriod {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Positive width (12); hands the negative width of the same crossings to role 11.
class measWidthPositive : public measPeriod {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Negative width (11); hands the positive width to role 12.
class measWidthNegative : public measPeriod {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Delay from this channel's first middle-level crossing to the other channel's crossing of the
// same direction (1014).
class measTimeDelay : public measPeriod {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// 1 / role 3: frequency (2) and frequency from the average period (1016).
class measFrequency : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Positive duty cycle (14), percent.
class measDutyCyclePositive : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Negative duty cycle (13): 100 minus the positive one.
class measDutyCycleNegative : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Rise (0) and fall (1) time: from the latest crossing of the start level (role 64) to the
// following crossing of the end level (role 65).
class measRiseFallTime : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Slew rates (1010, 1011): (role 64 - role 65) / edge time (role 66).
class measSlewRate : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Phase delay (1018), degrees: time delay / period x 360.
class measPhaseDelay : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Mean over the first period (17).
class measVoltageCycleAverage : public measVoltageAverage {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// RMS over the first period (16).
class measVoltageCycleRMS : public measVoltageRMS {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Area over the first period (1004).
class measCycleArea : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};
