/*
 * Picks the link implementation from the fixed-logic version read through devicePath; both
 * implementations get the same three components by address, so those must outlive the result.
 */
#include "zuzephralconfig/ConverterSync/ConverterSynchronizationPrimitive.h"

#include "zuGroupAUtilities/zuGroupAUtilities.h"
#include "zuzephralconfig/ConverterSync/ConverterSynchronizationPrimitive1.h"
#include "zuzephralconfig/ConverterSync/ConverterSynchronizationPrimitive2.h"

namespace zuzephralconfig {

namespace {
constexpr std::uint32_t kLastFirstGenerationRevision = 0x19020610;
}  // namespace

std::unique_ptr<ConverterSynchronizationPrimitive> createConverterSynchronizationPrimitive(
    const std::string& devicePath, zephralRegMapsCPP::RsPublicRegs& publicRegs, ClockingPrimitive& clocking,
    ADCPrimitive& adc) {
  // Strictly greater: a version equal to the constant still gets the first implementation.
  if (zuGroupAUtilities::readFixedLogicVersion(devicePath) > kLastFirstGenerationRevision)
    return std::make_unique<ConverterSynchronizationPrimitive2>(&publicRegs, &clocking, &adc);
  return std::make_unique<ConverterSynchronizationPrimitive1>(&publicRegs, &clocking, &adc);
}

}  // namespace zuzephralconfig
