#pragma once
// Where the board remembers the sample-clock rate of its last clock commit, which its chips
// cannot tell: a 64-bit record of the configuration block on newer FPGA images (version 2 of
// block 400), and nothing but the one rate that older images support.

#include <cstdint>
#include <memory>

#include "zephralRegMapsCPP/GroupAWiroFpgaRegs.h"
#include "zuifw/Context.h"

namespace zuzephralconfig {

class SampleClockRateCacheAccessor {
 public:
  virtual ~SampleClockRateCacheAccessor() = default;
  // Whether setRate would keep the rate; no bus access. The clock commit asks before it
  // programs the clock.
  virtual bool canHold(std::int32_t sampleClockSource, double rate) const = 0;
  // Records the rate of a successful clock commit; throws zuerr::Exception on failure.
  virtual void setRate(std::int32_t sampleClockSource, double rate) = 0;
  // The rate last recorded (Hz).
  virtual double getRate() = 0;
};

// Older images: only the onboard 250 MHz clock (or an external one) can be committed, and the
// rate read is always 250 MHz.
class SampleClockRateCacheAccessor1 : public SampleClockRateCacheAccessor {
 public:
  bool canHold(std::int32_t sampleClockSource, double rate) const override;
  // An onboard rate other than 250 MHz: 0xBFFA830A; nothing is stored.
  void setRate(std::int32_t sampleClockSource, double rate) override;
  double getRate() override { return 2.5e8; }
};

// Newer images: the rate's bit pattern in the SampleClockRate record, which survives sessions
// until the FPGA is loaded again. Register failures are thrown unless another exception is
// propagating (getRate then gives 0.0).
class SampleClockRateCacheAccessor2 : public SampleClockRateCacheAccessor {
 public:
  explicit SampleClockRateCacheAccessor2(zephralRegMapsCPP::GroupAWiroFpgaRegs& wiroFpgaRegs) noexcept
      : wiroFpgaRegs_(&wiroFpgaRegs) {}
  bool canHold(std::int32_t, double) const override { return true; }
  void setRate(std::int32_t sampleClockSource, double rate) override;
  double getRate() override;

 private:
  zephralRegMapsCPP::GroupAWiroFpgaRegs* wiroFpgaRegs_;
};

// The accessor that block 400's version allows: too old for (2, 2) selects the first.
std::unique_ptr<SampleClockRateCacheAccessor> createSampleClockRateCache(
    const zuifw::ContextInterface& configurationBlock, zephralRegMapsCPP::GroupAWiroFpgaRegs& wiroFpgaRegs);

}  // namespace zuzephralconfig
