#pragma once
// The board's AD9250 ADCs (two channels each): soft reset, programming for the JESD204B link
// (two converters on two lanes, 14-bit samples with two control bits, channel B inverted), the
// PLL and link-ready waits, and the digital clock delays stepped while the link aligns.

#include <array>
#include <cstdint>
#include <memory>

#include "zephralRegMapsCPP/AD9250ADCRegs.h"
#include "zuifw/Context.h"
#include "zuifw/InstructionTarget.h"

namespace zuzephralconfig {

class CPLDPrimitive;

// Every operation selects each ADC in use (0 to channel count / 2 - 1, in order) before its
// accesses and throws the first failure as zuerr::Exception; ADCs visited before keep their
// settings, later ones are not touched.
class ADCPrimitive {
 public:
  static constexpr std::int32_t kPllTimeoutMs = 25;

  // Finds blocks 404, instances 0 to 3, under the CPLD's block (the first failure is thrown)
  // and builds their maps. A channel count above 8 is refused with std::out_of_range.
  ADCPrimitive(zuifw::InstructionTarget* bus, zuifw::ContextInterface* cpldBlock, CPLDPrimitive* cpld,
               std::uint32_t channelCount);
  virtual ~ADCPrimitive() = default;
  ADCPrimitive(const ADCPrimitive&) = delete;
  ADCPrimitive& operator=(const ADCPrimitive&) = delete;

  // Soft reset (0x3C on a fresh map), 1 ms, link powered down (0x15).
  void resetAdcs();
  // Programs every ADC for the link after its PLL has locked, then waits until every ADC
  // reports PLL lock and link ready (0xBFFA8304 "ADC PLL Unlocked" after 25 ms each).
  void configureAdcs();
  // Enables both digital clock delays of every ADC and sets them (each 0 to 15).
  void setDigitalClockDelays(std::uint8_t first, std::uint8_t second);

  std::uint32_t adcCount() const noexcept { return adcCount_; }
  zephralRegMapsCPP::AD9250ADCRegs& map(std::size_t adc) { return *maps_.at(adc); }

 private:
  void waitForAdcPll(zephralRegMapsCPP::AD9250ADCRegs& map, bool linkReadyRequired);
  void select(std::uint32_t adc);

  std::array<zuifw::ContextInterface*, 4> contexts_{};
  std::array<std::shared_ptr<zephralRegMapsCPP::AD9250ADCRegs>, 4> maps_;
  CPLDPrimitive* cpld_;
  std::uint32_t adcCount_;
};

}  // namespace zuzephralconfig
