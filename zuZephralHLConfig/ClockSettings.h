// The verified clock configuration that the clock commit programs.
#ifndef ZUZEPHRALHLCONFIG_CLOCKSETTINGS_H
#define ZUZEPHRALHLCONFIG_CLOCKSETTINGS_H

#include <cstdint>

namespace hsaiCommon {

struct ClockSettings {
  ClockSettings() = default;
  ClockSettings(const ClockSettings&) = default;
  ClockSettings& operator=(const ClockSettings&) = default;
  virtual ~ClockSettings() = default;
};

}  // namespace hsaiCommon

namespace hsaiGroupA {

struct ClockSettings : hsaiCommon::ClockSettings {
  std::uint32_t sampleClockSource = 0;     // 0 onboard, 1 external
  std::uint32_t referenceClockSource = 0;  // 0 None, 1 Clock In, 2 PXI Clock, 3 AUX 0/Clock In
  double referenceClockRate = 0.0;
  std::uint32_t externalSampleClockSource = 0;  // 0 Clock In, 1 PXIe_DStarA, 2 AUX 0/Clock In
  double externalSampleClockRate = 0.0;
  double dataClockRate = 0.0;
  double sampleClockRate = 0.0;
  std::uint32_t phaseDacCode = 0;
  // Onboard clock: ms to wait before checking the lock; external clock: the model's wait value.
  std::uint32_t clockWaitTime = 0;
  std::uint32_t phaseDacSettlingTime = 0;
  std::uint16_t clockChipWord = 0;
  bool externalClockOption = false;  // chooses between the two external-clock set-ups
};

}  // namespace hsaiGroupA

#endif
