#pragma once

#include <cstdint>

#include "measurements/baseMeas.h"
#include "measurements/measVoltageNodes.h"

// Histograms that accumulate over acquisitions until their statistics are cleared, and the
// statistics derived from their bins. Bins are counts held as doubles; the array's x
// increment is the bin width and its initial x the first bin's centre.

// Voltage histogram (4004): how often the waveform took each voltage between
// `voltageHistogramLowVolts` and `voltageHistogramHighVolts`. Its value, and the value it
// hands to role 68, is the number of samples the last waveform added.
class measRunVoltageHistogram : public measHistogram {
 public:
  // Starts again from empty bins, in the range of the settings then current, on the next
  // compute.
  void clearStats() noexcept override;
  uint32_t outputLength(uint32_t n) noexcept override;
  measStatus checkOutputLength(uint32_t n) noexcept override;
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;

  // Configures and empties the bins; the status (measHistogramFlat for 0 bins, measNoMemory).
  virtual measStatus restart() noexcept;
  // The voltage histogram's configured size.
  virtual uint32_t configuredBinCount() noexcept;
  // Low edge, bin width, initial x and bin count from the settings, or measBadHistogramLimits.
  virtual measStatus configure() noexcept;

  uint8_t restartPending = 1;

 protected:
  // Adds 1 to the bin of position x when it lies in the range; true when it did.
  bool count(double x) noexcept;
  // True when the bins already hold the graph's current acquisition; the number it added
  // is handed on again.
  bool alreadyCounted() noexcept;
  void countedNow(double added) noexcept;
  double inverseWidth_ = 0;
  double lastAdded_ = 0;

 private:
  uint64_t countedAcquisition_ = 0;
};

// Time histogram (4005): at which times the waveform lay strictly inside the voltage window
// `timeHistogramLowVolts` .. `timeHistogramHighVolts`, between `timeHistogramLowTime` and
// `timeHistogramHighTime`.
class measRunTimeHistogram : public measRunVoltageHistogram {
 public:
  uint32_t outputLength(uint32_t n) noexcept override;
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
  measStatus configure() noexcept override;
};

// Mean of the histogram (x000); hands the standard deviation, the first and last occupied
// bins, the hits and the mode to their exploiters.
class measHistogramMean : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Share of hits within one standard deviation of the mean (x007), in percent; hands the
// median and the two- and three-deviation shares to their exploiters.
class measHistogramMeanPlusStdev : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// A value that its owner (role 61) computes and hands over.
class measExploiter : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};
