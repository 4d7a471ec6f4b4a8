#pragma once
// The JESD204B link from the ADCs to the FPGA: its bring-up after every clock change and its
// check on request. Two implementations, for two generations of the board's fixed logic.

#include <cstdint>
#include <memory>
#include <string>

#include "zephralRegMapsCPP/RsPublicRegs.h"

namespace zuzephralconfig {

class ADCPrimitive;
class ClockingPrimitive;

class ConverterSynchronizationPrimitive {
 public:
  virtual ~ConverterSynchronizationPrimitive() = default;
  // Resets and programs the ADCs and brings the link up, up to 20 attempts; after the last
  // failed attempt 0xBFFA8305 "JESD sync error". Bus, ADC and PLL errors (0xBFFA8303) end it
  // at once. Busy-waits with sched_yield; a failing bring-up holds the caller for a minute.
  virtual void synchronize() = 0;
  // Throws 0xBFFA8305 when the link is not up; never touches the ADCs.
  virtual void checkLink() = 0;
};

// The implementation for the board's fixed logic: revisions above 0x19020610 get the second.
// A failing revision read is thrown and nothing is created.
std::unique_ptr<ConverterSynchronizationPrimitive> createConverterSynchronizationPrimitive(
    const std::string& devicePath, zephralRegMapsCPP::RsPublicRegs& publicRegs, ClockingPrimitive& clocking,
    ADCPrimitive& adc);

}  // namespace zuzephralconfig
