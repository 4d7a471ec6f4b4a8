// The one door through which the hardware back end changes the board's analog and clock
// configuration and reads its status, power and temperature. Every operation runs on the
// caller's thread under the device session's lock, may block on the register bus and throws
// zuerr::Exception; the implementations take no lock of their own.
#ifndef ZUZEPHRALHLCONFIG_GROUPAHLCOMMITINTERFACE_H
#define ZUZEPHRALHLCONFIG_GROUPAHLCOMMITINTERFACE_H

#include <cstdint>
#include <vector>

#include "zuZephralHLConfig/ChannelSettings.h"
#include "zuZephralHLConfig/ClockSettings.h"

namespace zuZephralHLConfig {

// The settling timers' durations as the back end takes them from the capabilities.
struct SettlingTimerValues {
  std::uint32_t settlingTime1 = 0;
  std::uint32_t settlingTime2 = 0;
  std::uint32_t settlingTime3 = 0;
  std::uint32_t settlingTimeImpedance1 = 0;
  std::uint32_t settlingTime4 = 0;
};

// Bits 0, 1, 2, 4, 5, 6, 7, 16, 24, 25, 26, 27, 28 and 31 of the board's status word.
struct StatusRegisterFlags {
  bool bit0 = false;
  bool bit1 = false;
  bool bit2 = false;
  bool bit4 = false;
  bool bit5 = false;
  bool bit6 = false;
  bool bit7 = false;
  bool bit16 = false;
  bool bit24 = false;
  bool bit25 = false;
  bool bit26 = false;
  bool bit27 = false;
  bool bit28 = false;
  bool bit31 = false;
};

class GroupAHLCommitInterface {
 public:
  virtual ~GroupAHLCommitInterface() = default;
  // A disabled channel goes out as DC, 1 MOhm, bandwidth 1, range 7 with its own channel,
  // sample-rate select and front-end values.
  virtual void commitChannelSettings(bool enabled, const hsaiGroupA::ChannelSettings& settings) = 0;
  // Does nothing when the settings are already in effect; a failure leaves the clock marked
  // not valid (one retry without a reference clock first, the first failure rethrown).
  virtual void commitClockSettings(const hsaiGroupA::ClockSettings& settings) = 0;
  virtual void disableClockPath() = 0;
  // *valid always; the other outputs only when the configuration is valid.
  virtual void getClockConfiguration(std::int32_t* sampleClockSource, std::int32_t* referenceClockSource,
                                     std::int32_t* externalClockInput, double* sampleClockRate,
                                     bool* valid) = 0;
  // Throws when the converter link is broken.
  virtual void checkConverterLink() = 0;
  // The accumulated phase adjustment (seconds) the board keeps for the timebase adjustment.
  virtual double readPhaseDacValue() = 0;
  virtual void writePhaseDacValue(double value) = 0;
  virtual void configureSettlingTimers(SettlingTimerValues values) = 0;
  virtual void setPhaseDac(std::uint16_t code, std::uint32_t settlingTime, bool updateFpga) = 0;
  virtual void setPhaseDacCode(std::uint16_t code, std::uint32_t settlingTime) = 0;
  // Second variant only; the first refuses with -52002.
  virtual void setOffsetDac(std::uint8_t channel, std::uint16_t code) = 0;
  virtual void enableDigitalCorrection(std::uint32_t channel, bool enable) = 0;
  // One read of the board's ready flag.
  virtual bool readStatus() = 0;
  // False when the board never reports ready within the time-out; reads at least once.
  virtual bool pollStatus(std::uint32_t timeoutMs) = 0;
  virtual void commitDigitalCorrection(std::uint8_t channel, double gain, double offset) = 0;
  // Enabling needs exactly 15 coefficients (else 0xBFFA8306, nothing written).
  virtual void commitFirFilter(bool enable, std::uint8_t channelMask, const std::vector<double>& coefficients) = 0;
  virtual void waitForSettling(std::uint32_t timeoutMs) = 0;
  // (0, any) or (any, 0) stops exporting, (2, 1 or 2) exports the PLL reference clock; anything
  // else 0xBFFA831A.
  virtual void configureExportClock(std::uint32_t exportedClock, std::uint32_t outputTerminal) = 0;
  virtual std::uint16_t getStatusFlags() = 0;
  // Bit n: channel n is in overload.
  virtual std::uint32_t readChannelOverload() = 0;
  virtual void clearChannelOverload() = 0;
  // One step of the clock conditioner's dynamic delay per count.
  virtual void stepDynamicDelay(std::uint16_t count) = 0;
  virtual void resetCpldRegisters() = 0;
  virtual StatusRegisterFlags readStatusRegister() = 0;
  // Per channel 1 (50 Ohm) or 2 (1 MOhm) as the settling block holds it.
  virtual std::vector<std::int32_t> readChannelImpedances() = 0;
  virtual std::vector<std::int32_t> readChannelRanges() = 0;
  virtual std::vector<std::int32_t> readChannelCouplings() = 0;
  virtual double readPower(std::uint32_t kind) = 0;
  virtual double readTemperature(std::uint32_t kind) = 0;
  // 0, or 0xBFFA830B when the board reports a clock fault.
  virtual std::int32_t checkClockingStatus() = 0;
  virtual void readCpldRevision(std::uint8_t* year, std::uint8_t* month, std::uint8_t* day, std::uint8_t* hour) = 0;
};

}  // namespace zuZephralHLConfig

#endif
