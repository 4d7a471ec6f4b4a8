// The high-level commit of a board that is not there: every operation succeeds without
// touching hardware, with fixed answers. Its clock configuration is never valid.
#ifndef ZUZEPHRALHLCONFIG_GROUPAHLCOMMITSIMULATED_H
#define ZUZEPHRALHLCONFIG_GROUPAHLCOMMITSIMULATED_H

#include "zuZephralHLConfig/GroupAHLCommitInterface.h"

namespace zuZephralHLConfig {

// Holds no state, and every operation returns at once without touching hardware, so commits never
// fail and readers describe a ready, quiet board.
class GroupAHLCommitSimulated : public GroupAHLCommitInterface {
 public:
  void commitChannelSettings(bool, const hsaiGroupA::ChannelSettings&) override {}
  void commitClockSettings(const hsaiGroupA::ClockSettings&) override {}
  void disableClockPath() override {}
  void getClockConfiguration(std::int32_t*, std::int32_t*, std::int32_t*, double*, bool* valid) override;
  void checkConverterLink() override {}
  double readPhaseDacValue() override { return 0.0; }
  void writePhaseDacValue(double) override {}
  void configureSettlingTimers(SettlingTimerValues) override {}
  void setPhaseDac(std::uint16_t, std::uint32_t, bool) override {}
  void setPhaseDacCode(std::uint16_t, std::uint32_t) override {}
  void setOffsetDac(std::uint8_t, std::uint16_t) override {}
  void enableDigitalCorrection(std::uint32_t, bool) override {}
  // Reports ready on every read. pollStatus below does the same without waiting, so its time-out
  // never comes into play.
  bool readStatus() override { return true; }
  bool pollStatus(std::uint32_t) override { return true; }
  void commitDigitalCorrection(std::uint8_t, double, double) override {}
  void commitFirFilter(bool, std::uint8_t, const std::vector<double>&) override {}
  void waitForSettling(std::uint32_t) override {}
  void configureExportClock(std::uint32_t, std::uint32_t) override {}
  std::uint16_t getStatusFlags() override { return 0; }
  // No bit is set, so no channel is ever reported in overload and clearChannelOverload has nothing
  // to undo.
  std::uint32_t readChannelOverload() override { return 0; }
  void clearChannelOverload() override {}
  void stepDynamicDelay(std::uint16_t) override {}
  void resetCpldRegisters() override {}
  // A value-initialised record, so every status flag is false.
  StatusRegisterFlags readStatusRegister() override { return {}; }
  // These three return empty vectors, not one entry per channel, so indexing them by channel
  // number would read past the end.
  std::vector<std::int32_t> readChannelImpedances() override { return {}; }
  std::vector<std::int32_t> readChannelRanges() override { return {}; }
  std::vector<std::int32_t> readChannelCouplings() override { return {}; }
  double readPower(std::uint32_t kind) override;
  double readTemperature(std::uint32_t kind) override;
  // 0 is the interface's no-fault answer, so clocking is never reported as faulty.
  std::int32_t checkClockingStatus() override { return 0; }
  void readCpldRevision(std::uint8_t* year, std::uint8_t* month, std::uint8_t* day, std::uint8_t* hour) override;
};

}  // namespace zuZephralHLConfig

#endif
