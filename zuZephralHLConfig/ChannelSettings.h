// The records of one channel's front end: the configuration that names a front-end state (also
// the key of its calibration data), the front-end (DODA) chip settings, and the verified channel
// settings that the configuration commit programs.
#ifndef ZUZEPHRALHLCONFIG_CHANNELSETTINGS_H
#define ZUZEPHRALHLCONFIG_CHANNELSETTINGS_H

#include <cstdint>

namespace hsaiGroupA {

struct ChannelConfiguration {
  ChannelConfiguration() = default;
  ChannelConfiguration(const ChannelConfiguration&) = default;
  ChannelConfiguration& operator=(const ChannelConfiguration&) = default;
  virtual ~ChannelConfiguration() = default;

  std::uint32_t channel = 0;              // 0 based
  std::uint32_t coupling = 0;             // 1 DC, 2 AC
  std::uint32_t impedance = 0;            // 1 50 ohm, 2 1 MOhm
  std::uint32_t bandwidth = 0;            // 0 anti-alias filter, 1 full bandwidth
  std::uint32_t verticalRange = 0;        // range index 1 (0.2 V) to 10 (80 V)
  std::uint32_t adcSampleRateSelect = 0;  // 1 250 MHz, 2 200 MHz, 3 150 MHz (0 reads as 250 MHz)
};

}  // namespace hsaiGroupA

namespace hsaiCommon {

struct DODASettings {
  std::uint8_t dodaSettingA = 0;  // the front-end commit writes 7 minus this value
  std::uint16_t attenuatorDacCode = 0;
  std::uint8_t dodaSettingB = 0;  // the front-end commit writes 15 minus this value
  // Passed on unchanged; this system always leaves them 0.
  std::uint8_t dodaSettingD = 0;
  std::uint8_t dodaSettingE = 0;
  std::uint8_t dodaSettingF = 0;
  std::uint8_t dodaSettingG = 0;
  std::uint8_t dodaSettingC = 0;  // the front-end commit writes its inverse
  bool attenuatorCalApplied = false;  // attenuatorDacCode comes from calibration data
  std::uint16_t offsetDacCode = 0x8000;
};

}  // namespace hsaiCommon

namespace hsaiGroupA {

struct ChannelSettings : ChannelConfiguration, hsaiCommon::DODASettings {
  ChannelSettings() { bandwidth = 1; }
  ChannelSettings(const ChannelSettings&) = default;
  ChannelSettings& operator=(const ChannelSettings&) = default;
  ~ChannelSettings() override = default;
};

}  // namespace hsaiGroupA

#endif
