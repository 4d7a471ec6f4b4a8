#pragma once
// The stages of the link's bring-up that both implementations run: each register access is
// forced, waits for completion and has 1000 ms; every poll is a busy read loop on the monotonic
// clock that reads once more after its time-out. Stages returning bool return true for "did
// not come up in time, try again".

#include "zuzephralconfig/ConverterSync/ConverterSynchronizationPrimitive.h"

namespace zuzephralconfig {

class ConverterSynchronizationPrimitiveBase : public ConverterSynchronizationPrimitive {
 public:
  static constexpr int kAttempts = 20;

  ConverterSynchronizationPrimitiveBase(zephralRegMapsCPP::RsPublicRegs* publicRegs, ClockingPrimitive* clocking,
                                        ADCPrimitive* adc) noexcept
      : publicRegs_(publicRegs), clocking_(clocking), adc_(adc) {}

 protected:
  void resetAndConfigureAdcs();
  // Asks the link logic to prepare (bit 5) and waits up to 500 ms for its answer in bit 31.
  bool requestLinkPreparation();
  // Resets the data-clock PLL and waits up to 500 ms for its lock (else 0xBFFA8303).
  void resetDataClockPll(bool clearPllControl);
  // Starts the transceivers: busy bits clear within 10 ms (else try again), transceiver PLL
  // lock within 250 ms (else 0xBFFA8303), lanes up within 2500 ms.
  bool startTransceivers(bool holdBit0);
  // The ADCs' digital clock delays stepped around one SYSREF pulse.
  void alignAdcClocks();
  // Releases the link and waits up to 250 ms for it to come up.
  bool releaseLink();
  bool readLinkError();
  bool completeLink(bool align, bool check);
  // The whole bring-up, from the ADCs' reset, up to kAttempts times.
  void bringUp(bool secondGeneration);
  [[noreturn]] static void raiseSyncError(const char* comment);

 private:
  zephralRegMapsCPP::RsPublicRegs* publicRegs_;
  ClockingPrimitive* clocking_;
  ADCPrimitive* adc_;
};

}  // namespace zuzephralconfig
