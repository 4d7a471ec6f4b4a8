#pragma once
// The two hardware variants' configuration primitives. GroupAConfigPrimitives builds and owns
// what both have (and, for the second variant, the front-end chips and offset DACs right after
// the CPLD); the first variant's behaviour is its own, the second variant overrides what
// differs. Components are built in the order below and destroyed in reverse, also when the
// construction fails part-way.

#include <memory>
#include <string>

#include "zuzephralconfig/ADCPrimitive.h"
#include "zuzephralconfig/CPLDPrimitive.h"
#include "zuzephralconfig/ClockingPrimitive.h"
#include "zuzephralconfig/ConfigPrimitives.h"
#include "zuzephralconfig/DODAPrimitives.h"
#include "zuzephralconfig/GTXPrimitive.h"
#include "zuzephralconfig/GroupADigitalCorrectionPrimitive.h"
#include "zuzephralconfig/OffsetPrimitives.h"
#include "zuzephralconfig/PhaseDACPrimitive.h"
#include "zuzephralconfig/SettlingTimersPrimitive.h"
#include "zuzephralconfig/StatusPrimitive.h"

namespace zuzephralconfig {

class GroupAConfigPrimitives : public ConfigPrimitives {
 public:
  ~GroupAConfigPrimitives() override;

  void configureSettlingTimers(const SettlingTimerValues& values) override;
  bool isClockConfigurationValid() override;
  void writeClockConfigurationValid(bool valid) override;
  bool isDeviceInitialized() override;
  void writeDeviceInitialized(bool initialized) override;
  std::uint32_t readChannelOverload() override;
  void clearChannelOverload() override;
  void waitForDeviceInitialization(std::uint32_t timeoutMs) override;
  void commitChannel(bool enabled, const hsaiGroupA::ChannelSettings& settings) override;
  void resetCpldRegisters() override;
  void setOffsetDac(std::uint8_t channel, std::uint16_t code) override;
  void setAttenuatorCode(std::uint32_t channel, std::uint16_t code) override;
  void applyFrontEndSettings(const hsaiGroupA::ChannelSettings& settings, bool enabled) override;
  void setCpldControl(bool on) override;
  void configureExportClock(bool enable, std::uint32_t terminal) override;
  std::uint16_t readStatusFlags() override;
  SampleClockRateCacheAccessor* getSampleClockRateCache() override { return rateCache_.get(); }
  ConverterSynchronizationPrimitive* getConverterSynchronization() override { return converterSync_.get(); }

 protected:
  GroupAConfigPrimitives(zuifw::InstructionTarget* bus, zuifw::ContextInterface* root, std::int32_t channelCount,
                         const std::string& devicePath, bool frontEnds);
  // The first variant's channel commit (steps after the second variant's front end).
  void commitChannelPath(bool enabled, const hsaiGroupA::ChannelSettings& settings);

  zuifw::ContextInterface* cpldContext_;
  CPLDPrimitive cpld_;
  std::unique_ptr<DODAPrimitives> frontEnds_;
  std::unique_ptr<OffsetPrimitives> offsetDacs_;
  zuifw::ContextInterface* publicContext_;
  zephralRegMapsCPP::RsPublicRegs publicRegs_;
  zuifw::ContextInterface* configContext_;
  zephralRegMapsCPP::GroupAWiroFpgaRegs wiroFpgaRegs_;
  ClockingPrimitive clocking_;
  ADCPrimitive adc_;
  GTXPrimitive gtx_;
  SettlingTimersPrimitive settlingTimers_;
  PhaseDACPrimitive phaseDac_;
  GroupADigitalCorrectionPrimitive digitalCorrection_;
  StatusPrimitive status_;
  std::unique_ptr<SampleClockRateCacheAccessor> rateCache_;
  std::unique_ptr<ConverterSynchronizationPrimitive> converterSync_;
};

// Models 1 to 3 (4410R with four or eight channels, 4411R).
class ZephralConfigPrimitives : public GroupAConfigPrimitives {
 public:
  ZephralConfigPrimitives(zuifw::InstructionTarget* bus, zuifw::ContextInterface* root, std::int32_t channelCount,
                          const std::string& devicePath)
      : GroupAConfigPrimitives(bus, root, channelCount, devicePath, false) {}
};

// Models 4 to 6 (4412): per-channel front-end chips and offset DACs; the clocking-valid and
// device-initialised flags are kept twice.
class BrontalConfigPrimitives : public GroupAConfigPrimitives {
 public:
  BrontalConfigPrimitives(zuifw::InstructionTarget* bus, zuifw::ContextInterface* root, std::int32_t channelCount,
                          const std::string& devicePath)
      : GroupAConfigPrimitives(bus, root, channelCount, devicePath, true) {}

  bool isClockConfigurationValid() override;
  void writeClockConfigurationValid(bool valid) override;
  bool isDeviceInitialized() override;
  void writeDeviceInitialized(bool initialized) override;
  // Not reported while the settling timers still run.
  std::uint32_t readChannelOverload() override;
  // Recovers the front end of every overloaded channel, then clears the flags.
  void clearChannelOverload() override;
  void waitForDeviceInitialization(std::uint32_t timeoutMs) override;
  void commitChannel(bool enabled, const hsaiGroupA::ChannelSettings& settings) override;
  void resetCpldRegisters() override;
  void setOffsetDac(std::uint8_t channel, std::uint16_t code) override;
  void setAttenuatorCode(std::uint32_t channel, std::uint16_t code) override;
  void applyFrontEndSettings(const hsaiGroupA::ChannelSettings& settings, bool enabled) override;
  void setCpldControl(bool on) override;
  void configureExportClock(bool enable, std::uint32_t terminal) override;
  std::uint16_t readStatusFlags() override;
};

}  // namespace zuzephralconfig
