// The high-level commit of a real board over its configuration primitives and the device
// utility library (power, temperature, clocking status).
#ifndef ZUZEPHRALHLCONFIG_GROUPAHLCOMMITHARDWARE_H
#define ZUZEPHRALHLCONFIG_GROUPAHLCOMMITHARDWARE_H

#include <string>

#include "zuZephralHLConfig/GroupAHLCommitInterface.h"

namespace zuzephralconfig {
class ConfigPrimitives;
}  // namespace zuzephralconfig

namespace zuZephralHLConfig {

class GroupAHLCommitHardware : public GroupAHLCommitInterface {
 public:
  // Initialises the phase DAC once per FPGA load (the board keeps the flag), then waits for the
  // board's power-ready indication (0xBFFA830C after initTimeoutMs). The primitives are not
  // owned and must outlive this object.
  GroupAHLCommitHardware(zuzephralconfig::ConfigPrimitives* primitives, std::string deviceName,
                         std::uint32_t initTimeoutMs);

  void commitChannelSettings(bool enabled, const hsaiGroupA::ChannelSettings& settings) override;
  void commitClockSettings(const hsaiGroupA::ClockSettings& settings) override;
  void disableClockPath() override;
  void getClockConfiguration(std::int32_t* sampleClockSource, std::int32_t* referenceClockSource,
                             std::int32_t* externalClockInput, double* sampleClockRate, bool* valid) override;
  void checkConverterLink() override;
  double readPhaseDacValue() override;
  void writePhaseDacValue(double value) override;
  void configureSettlingTimers(SettlingTimerValues values) override;
  void setPhaseDac(std::uint16_t code, std::uint32_t settlingTime, bool updateFpga) override;
  void setPhaseDacCode(std::uint16_t code, std::uint32_t settlingTime) override;
  void setOffsetDac(std::uint8_t channel, std::uint16_t code) override;
  void enableDigitalCorrection(std::uint32_t channel, bool enable) override;
  bool readStatus() override;
  bool pollStatus(std::uint32_t timeoutMs) override;
  void commitDigitalCorrection(std::uint8_t channel, double gain, double offset) override;
  void commitFirFilter(bool enable, std::uint8_t channelMask, const std::vector<double>& coefficients) override;
  void waitForSettling(std::uint32_t timeoutMs) override;
  void configureExportClock(std::uint32_t exportedClock, std::uint32_t outputTerminal) override;
  std::uint16_t getStatusFlags() override;
  std::uint32_t readChannelOverload() override;
  void clearChannelOverload() override;
  void stepDynamicDelay(std::uint16_t count) override;
  void resetCpldRegisters() override;
  StatusRegisterFlags readStatusRegister() override;
  std::vector<std::int32_t> readChannelImpedances() override;
  std::vector<std::int32_t> readChannelRanges() override;
  std::vector<std::int32_t> readChannelCouplings() override;
  double readPower(std::uint32_t kind) override;
  double readTemperature(std::uint32_t kind) override;
  std::int32_t checkClockingStatus() override;
  void readCpldRevision(std::uint8_t* year, std::uint8_t* month, std::uint8_t* day, std::uint8_t* hour) override;

 private:
  // Steps 2 to 5 of a clock commit: programming, line rate and link, SYSREF off.
  void programClock(const hsaiGroupA::ClockSettings& settings);
  double readPowerSelector(std::int32_t selector);
  double readTemperatureSelector(std::int32_t selector);

  zuzephralconfig::ConfigPrimitives* primitives_;
  std::string deviceName_;
};

}  // namespace zuZephralHLConfig

#endif
