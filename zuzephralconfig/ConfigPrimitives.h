#pragma once
// The register-level primitives of one board behind one facade: the high-level commit asks it
// for each thing it needs. ZephralConfigPrimitives builds the first hardware variant's
// primitives (models 1 to 3), BrontalConfigPrimitives the second's (models 4 to 6), which adds
// the offset DACs and the front-end chips. Components keep pointers to one another: the object
// is neither copied nor moved.
//
// Every operation runs on the caller's thread under the device session's lock, may block on
// the register bus and throws zuerr::Exception; the components' errors pass through unchanged.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FixedPoint/Format.h"
#include "zephralRegMapsCPP/GroupAWiroFpgaRegs.h"
#include "zephralRegMapsCPP/RsPublicRegs.h"
#include "zuZephralHLConfig/ChannelSettings.h"
#include "zuZephralHLConfig/ClockSettings.h"
#include "zuifw/Context.h"
#include "zuifw/InstructionTarget.h"
#include "zuzephralconfig/SettlingTimersPrimitive.h"

namespace zuzephralconfig {

class CPLDPrimitive;
class ClockingPrimitive;
class GTXPrimitive;
class PhaseDACPrimitive;
class GroupADigitalCorrectionPrimitive;
class StatusPrimitive;
class SampleClockRateCacheAccessor;
class ConverterSynchronizationPrimitive;

class ConfigPrimitives {
 public:
  virtual ~ConfigPrimitives() = default;
  ConfigPrimitives(const ConfigPrimitives&) = delete;
  ConfigPrimitives& operator=(const ConfigPrimitives&) = delete;

  virtual void configureSettlingTimers(const SettlingTimerValues& values) = 0;
  virtual bool isClockConfigurationValid() = 0;
  virtual void writeClockConfigurationValid(bool valid) = 0;
  virtual bool isDeviceInitialized() = 0;
  virtual void writeDeviceInitialized(bool initialized) = 0;
  // Bit n: channel n in overload.
  virtual std::uint32_t readChannelOverload() = 0;
  virtual void clearChannelOverload() = 0;
  // 0xBFFA830C when power-ready does not show within the time-out (no acknowledge then).
  virtual void waitForDeviceInitialization(std::uint32_t timeoutMs) = 0;
  virtual void commitChannel(bool enabled, const hsaiGroupA::ChannelSettings& settings) = 0;
  virtual void resetCpldRegisters() = 0;
  // The four below are the second variant's; the first refuses with -52002 before any access.
  virtual void setOffsetDac(std::uint8_t channel, std::uint16_t code) = 0;
  virtual void setAttenuatorCode(std::uint32_t channel, std::uint16_t code) = 0;
  virtual void applyFrontEndSettings(const hsaiGroupA::ChannelSettings& settings, bool enabled) = 0;
  virtual void setCpldControl(bool on) = 0;
  // The terminal is the hardware's choice; it is not used.
  virtual void configureExportClock(bool enable, std::uint32_t terminal) = 0;
  virtual std::uint16_t readStatusFlags() = 0;
  virtual SampleClockRateCacheAccessor* getSampleClockRateCache() = 0;
  virtual ConverterSynchronizationPrimitive* getConverterSynchronization() = 0;

  void initializePhaseDac();
  void setPhaseDac(std::uint16_t code, std::uint32_t settlingTime, bool updateFpga);
  void setPhaseDacCode(std::uint16_t code, std::uint32_t settlingTime);
  double readPhaseDacValue();
  void writePhaseDacValue(double value);
  // The sources decoded from the route the board records, and the cached rate.
  void readClockConfiguration(std::int32_t* sampleClockSource, std::int32_t* referenceClockSource,
                              std::int32_t* externalClockInput, double* rate);
  // The wanted route equals the recorded one, the clock is valid and the cached rate equals
  // rate exactly (an external clock's too).
  bool isClockConfigurationCurrent(std::int32_t sampleClockSource, std::int32_t referenceClockSource,
                                   std::int32_t externalClockInput, double rate);
  void recordClockConfiguration(std::int32_t sampleClockSource, std::int32_t referenceClockSource,
                                std::int32_t externalClockInput, double rate);
  bool isOnboardPllLocked();
  bool isClockStatusGood();
  // Programs the clock chip; an onboard clock is given its settling time and must then show
  // its PLLs locked (else 0xBFFA8302); the clock path is switched on last.
  void programClock(const hsaiGroupA::ClockSettings& settings);
  void disableClockPath();
  void setSysrefPowerDown(bool powerDown);
  void stepDynamicDelay(std::uint16_t count);
  // The transceivers' line rate, then the converter link's bring-up.
  void applySampleRate(double rate);
  void checkConverterLink();
  void setDigitalCorrection(std::uint8_t channel, std::uint16_t gain, std::uint32_t offset);
  void enableDigitalCorrection(std::uint32_t channel, bool enable);
  void configureFirFilter(bool enable, std::uint8_t channelMask, const std::vector<FixedPoint::Value>& values);
  bool readReadyFlag();
  std::uint32_t readStatusWord();
  void waitForSettling(std::uint32_t timeoutMs);
  std::vector<std::int32_t> readChannelImpedances();
  std::vector<std::int32_t> readChannelRanges();
  std::vector<std::int32_t> readChannelCouplings();
  void readCpldRevision(std::uint8_t* year, std::uint8_t* month, std::uint8_t* day, std::uint8_t* hour);

 protected:
  ConfigPrimitives() = default;

  CPLDPrimitive* cpld = nullptr;
  zephralRegMapsCPP::RsPublicRegs* publicRegs = nullptr;
  ClockingPrimitive* clocking = nullptr;
  GTXPrimitive* gtx = nullptr;
  zephralRegMapsCPP::GroupAWiroFpgaRegs* wiroFpgaRegs = nullptr;
  SettlingTimersPrimitive* settlingTimers = nullptr;
  PhaseDACPrimitive* phaseDac = nullptr;
  GroupADigitalCorrectionPrimitive* digitalCorrection = nullptr;
  StatusPrimitive* status = nullptr;
};

// Builds the variant of the model: 1 to 3 the first, 4 to 6 the second; any other model
// 0xBFFA9178 with nothing built. devicePath names the board whose fixed-logic version the
// converter synchronisation reads. A failure part-way destroys what was built, last first.
std::unique_ptr<ConfigPrimitives> createConfigPrimitives(std::int32_t modelCode, zuifw::InstructionTarget* bus,
                                                         zuifw::ContextInterface* root, std::int32_t channelCount,
                                                         const std::string& devicePath);

}  // namespace zuzephralconfig
