/*
 * Configures the board's clock conditioner chip together with the CPLD routing, phase DAC, public
 * clock-path registers and FPGA route record around it. configure turns the clock path off, then
 * applies the route: the CPLD clock config, the phase DAC and the route-select register. It then
 * programs the chip: planFor picks one of seven constant plans, resetChip replaces the register
 * map, and the program* steps follow in a fixed order. Every chip access first calls
 * selectClockChip so the CPLD's serial bus reaches the chip. Each step threads one status through
 * its writes and checks it once at the end, and clockChipMap_ is the only chip state shared
 * between calls.
 */
#include "zuzephralconfig/ClockingPrimitive.h"

#include <exception>

#include "atat/ranges/DefaultComparison.h"
#include "zuZephralHLConfig/DevCapsErrors.h"
#include "zuhsaiconfig/ConfigErrors.h"
#include "zuzephralconfig/CPLDPrimitive.h"
#include "zuzephralconfig/PhaseDACPrimitive.h"
#include "zuzephralconfig/Utilities.h"

namespace zuzephralconfig {

using zuhsaiconfig::kRegisterTimeoutMs;
using zuhsaiconfig::throwIfFailed;
using zuhsaiconfig::throwIfFailedQuietly;
using Map = hsaiRegMaps::Lmk04828RegMap;

namespace {

// A 13-bit value (SYSREF divider and delay) as its high and low register.
template <typename High, typename Low>
void putPair(High& high, Low& low, std::uint32_t value, nZUAPALS100::tStatus& status) {
  // The high register gets bits 8 and up, masked to a byte, and is written before the low byte.
  // For example, 320 (0x140) writes 1, then 64.
  high.setValue((value >> 8) & 0xFF, status);
  put(high, status);
  low.setValue(value & 0xFF, status);
  put(low, status);
}

// An 18-bit value (PLL2 N and calibration N) as its three registers, high first.
template <typename High, typename Middle, typename Low>
void putTriple(High& high, Middle& middle, Low& low, std::uint32_t value, nZUAPALS100::tStatus& status) {
  // For example, 384 (0x180) writes 0, then 1, then 128. The most significant byte always goes out
  // first.
  high.setValue((value >> 16) & 0xFF, status);
  put(high, status);
  middle.setValue((value >> 8) & 0xFF, status);
  put(middle, status);
  low.setValue(value & 0xFF, status);
  put(low, status);
}

// Only sets fields, so every caller must put the register itself. The analog-delay, global
// analog-delay and half-step power-downs are forced to 1 on every call, whatever the caller
// passes.
void setOutputPower(hsaiRegMaps::Lmk04828OutputGroup::OutputPowerRegister& reg, bool secondPowerDown, std::uint8_t secondDisableMode,
                    bool groupPowerDown, bool digitalDelayPowerDown, nZUAPALS100::tStatus& status) {
  reg.setSecondOutputPowerDown(secondPowerDown, status);
  reg.setSecondOutputDisableMode(secondDisableMode, status);
  reg.setGroupPowerDown(groupPowerDown, status);
  reg.setAnalogDelayPowerDown(1, status);
  reg.setAnalogDelayGlobalPowerDown(1, status);
  reg.setHalfStepGlobalPowerDown(1, status);
  reg.setDigitalDelayPowerDown(digitalDelayPowerDown, status);
}

// Each call writes the register, so consecutive calls form a timed sequence of writes. Sync enable
// is always 1, and lock-triggered sync and one-shot are always off.
void putSyncControl(Map::SyncControlRegister& reg, std::uint8_t mode, bool polarity, bool sysrefClear,
                    nZUAPALS100::tStatus& status) {
  reg.setSyncMode(mode, status);
  reg.setSyncOnPll1Lock(0, status);
  reg.setSyncOnPll2Lock(0, status);
  reg.setSyncEnable(1, status);
  reg.setSyncPolarity(polarity, status);
  reg.setSyncOneShot(0, status);
  reg.setSysrefClear(sysrefClear, status);
  put(reg, status);
}

// Bit i of bits goes to group i for i from 0 to 6, and bit 7 goes to the SYSREF field. For
// example, 0x75 sets groups 0, 2, 4, 5 and 6 and clears groups 1 and 3 and SYSREF, while 0xFF sets
// every field.
template <typename Register>
void putGroupBits(Register& reg, std::uint8_t bits, nZUAPALS100::tStatus& status) {
  reg.setGroup0(bits >> 0 & 1, status);
  reg.setGroup1(bits >> 1 & 1, status);
  reg.setGroup2(bits >> 2 & 1, status);
  reg.setGroup3(bits >> 3 & 1, status);
  reg.setGroup4(bits >> 4 & 1, status);
  reg.setGroup5(bits >> 5 & 1, status);
  reg.setGroup6(bits >> 6 & 1, status);
  reg.setSysref(bits >> 7 & 1, status);
  put(reg, status);
}

// The seven plans: free-running onboard clock, onboard clock locked to a reference (each at
// 250, 200 and 150 MHz), external sample clock.
constexpr ClockPlan kFree250{10, 20, 0, 2, 10, 6, 5, 11, 10, 320, false, false, 1, 10, 0, 5, 10, 5, 2};
// Fields follow ClockPlan's declaration order. In the six onboard plans the SYSREF divider is 32
// times the device-clock divider and group 2's divider is twice it, for example 12, 24 and 384
// here.
constexpr ClockPlan kFree200{12, 24, 0, 4, 8, 7, 6, 13, 12, 384, false, false, 1, 10, 0, 4, 12, 4, 2};
constexpr ClockPlan kFree150{16, 32, 0, 2, 10, 7, 8, 15, 0, 512, false, false, 1, 10, 0, 3, 12, 4, 2};
// Each reference plan matches the free-running plan of the same rate in its first ten fields. Only
// the lock, input and PLL fields differ.
constexpr ClockPlan kRef250{10, 20, 0, 2, 10, 6, 5, 11, 10, 320, true, false, 0, 25, 1, 10, 15, 5, 2};
constexpr ClockPlan kRef200{12, 24, 0, 4, 8, 7, 6, 13, 12, 384, true, false, 0, 20, 1, 8, 8, 6, 2};
constexpr ClockPlan kRef150{16, 32, 0, 2, 10, 7, 8, 15, 0, 512, true, false, 0, 15, 1, 8, 8, 6, 2};
// Differs from the 250 MHz plans in its distribution mux (2), its group 2 divider (2), its SYSREF
// divider (32), its external flag and its PLL2 lock-detect mux (0).
constexpr ClockPlan kExternal{10, 2, 2, 2, 10, 6, 5, 11, 10, 32, false, true, 0, 10, 0, 5, 10, 5, 0};

// Never returns, which lets planFor end without a return statement after its last check.
[[noreturn]] void invalidConfiguration(const char* comment) {
  zuhsaiconfig::raiseWithComment(hsaiConfigErrors::kErrorConfiguration,
                                 ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorConfiguration), comment);
}

[[noreturn]] void invalidReferenceClockSource() {
  zuhsaiconfig::raiseTranslated(
      hsaiDevCapsCodes::kErrorInvalidReferenceClockSource,
      ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidReferenceClockSource));
}

// Compares with the library's default double comparison rather than with ==, so a rate needs only
// to compare equal to 250e6, 200e6 or 150e6.
bool sameRate(double a, double b) { return atat::DefaultComparison<double>::compare(a, b) == 0; }

}  // namespace

// clockContext_ is declared before clockChipMap_, so it is already found when the map is built
// from it. Reordering those members would construct the map with an unset context.
ClockingPrimitive::ClockingPrimitive(zuifw::InstructionTarget* bus, zuifw::ContextInterface* parent,
                                     CPLDPrimitive* cpld, zephralRegMapsCPP::RsPublicRegs* rsPublicRegs,
                                     zephralRegMapsCPP::GroupAWiroFpgaRegs* wiroFpgaRegs, PhaseDACPrimitive* phaseDac)
    : bus_(bus),
      clockContext_(zuhsaiconfig::findBlock(*parent, 403, 0)),
      clockChipMap_(std::make_unique<Map>(bus, clockContext_)),
      cpld_(cpld),
      rsPublicRegs_(rsPublicRegs),
      wiroFpgaRegs_(wiroFpgaRegs),
      phaseDac_(phaseDac) {
  // Runs after every member is built, so a failed check throws from a fully constructed member
  // set.
  zuhsaiconfig::checkBlockVersion(*clockContext_, 0, 0);
}

ClockingPrimitive::~ClockingPrimitive() = default;

// Every chip-touching method calls this first, because the CPLD's serial bus may be pointing at
// another device.
void ClockingPrimitive::selectClockChip() { cpld_->selectSerialDevice(kSerialClockChip); }

void ClockingPrimitive::configure(const hsaiGroupA::ClockSettings& settings) {
  // The path is switched off before any route or chip write, so a later failure leaves the clocks
  // disabled.
  disableClockPath();
  const hsaiGroupA::ClockSettings copy = settings;
  applyClockRoute(copy);
  programClockChip(settings);
}

void ClockingPrimitive::applyClockRoute(const hsaiGroupA::ClockSettings& settings) {
  // May throw before anything but the path switch has been written, since the CPLD write comes
  // after it.
  const std::int32_t code = routeCodeFor(static_cast<std::int32_t>(settings.sampleClockSource),
                                         static_cast<std::int32_t>(settings.referenceClockSource),
                                         static_cast<std::int32_t>(settings.externalSampleClockSource));
  cpld_->writeClockConfig(static_cast<std::uint8_t>(code), 0, true);
  // Only the onboard clock (source 0) sets the phase DAC; external-clock routes leave it as it is.
  if (settings.sampleClockSource == 0) {
    auto dacCode = static_cast<std::uint16_t>(settings.phaseDacCode & 0xFFFF);
    bool record = false;
    // Codes 1 and 2 are the onboard clock following a reference. For these, a valid stored DAC
    // state replaces the settings' code, and only when none is valid is the settings' code
    // recorded.
    if (code == 1 || code == 2) {
      // A code recorded by an earlier session (or a phase adjustment) wins over the default.
      std::int16_t stored = 0;
      bool valid = false;
      phaseDac_->readPhaseDacState(&stored, &valid);
      if (valid) dacCode = static_cast<std::uint16_t>(stored);
      record = !valid;
    }
    phaseDac_->setPhaseDac(dacCode, settings.phaseDacSettlingTime, record);
  }
  nZUAPALS100::tStatus status;
  auto& select = rsPublicRegs_->ClockRouteSelect;
  // Only codes 1 and 4 set a route-select bit; codes 0, 2 and 5 clear both bits.
  select.setClockRoute1(code == 1, status);
  select.setClockRoute4(code == 4, status);
  put(select, status);
  throwIfFailed(status);
}

std::int32_t ClockingPrimitive::routeCodeFor(std::int32_t sampleClockSource, std::int32_t referenceClockSource,
                                             std::int32_t externalClockInput) {
  // With an external source, referenceClockSource is ignored. For example, source 1 with input 2
  // gives 5, and source 0 with reference 3 gives 2.
  if (sampleClockSource != 0) {
    switch (externalClockInput) {
      case 0:
      case 2:
        return 5;
      case 1:
        return 4;
      default:
        zuhsaiconfig::raiseTranslated(
            hsaiDevCapsCodes::kErrorInvalidExternalSampleClockSource,
            ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidExternalSampleClockSource));
    }
  }
  switch (referenceClockSource) {
    case 0:
      return 0;
    case 2:
      return 1;
    case 1:
    case 3:
      return 2;
    default:
      invalidReferenceClockSource();
  }
}

void ClockingPrimitive::decodeRouteCode(std::int32_t code, std::int32_t* sampleClockSource,
                                        std::int32_t* referenceClockSource, std::int32_t* externalClockInput) noexcept {
  std::int32_t source = 0;
  std::int32_t reference = 0;
  std::int32_t input = 0;
  // The outputs are written only for known codes, and each null pointer is skipped. The mapping
  // does not invert routeCodeFor: 5 decodes to input 0 even if it came from input 2, 2 decodes to
  // reference 1 even if it came from 3, and 6 decodes the same as 0.
  switch (code) {
    case 0:
    case 6:
      break;
    case 1:
      reference = 2;
      break;
    case 2:
      reference = 1;
      break;
    case 4:
      source = 1;
      input = 1;
      break;
    case 5:
      source = 1;
      break;
    default:
      return;
  }
  if (sampleClockSource != nullptr) *sampleClockSource = source;
  if (referenceClockSource != nullptr) *referenceClockSource = reference;
  if (externalClockInput != nullptr) *externalClockInput = input;
}

std::int32_t ClockingPrimitive::readClockRoute() {
  nZUAPALS100::tStatus status;
  const std::int32_t code = wiroFpgaRegs_->ClockRoute.readClockRouteCode(status, kRegisterTimeoutMs);
  throwIfFailedQuietly(status);
  // If status is still an error once throwIfFailedQuietly returns, 0 is reported in place of the
  // unread code.
  if (status.isError()) return 0;
  // Only values above 6 are rejected, and only when no exception is in flight; otherwise the code
  // is returned as read.
  if (code > 6 && std::uncaught_exceptions() == 0) invalidReferenceClockSource();
  return code;
}

void ClockingPrimitive::writeClockRoute(std::int32_t code) {
  if (code < 0 || code > 6) {
    // While another exception is propagating, an out-of-range code is dropped silently without any
    // write.
    if (std::uncaught_exceptions() > 0) return;
    invalidReferenceClockSource();
  }
  nZUAPALS100::tStatus status;
  wiroFpgaRegs_->ClockRoute.writeClockRouteCode(static_cast<std::uint64_t>(code), status, true, true,
                                                kRegisterTimeoutMs);
  throwIfFailedQuietly(status);
}

bool ClockingPrimitive::isClockingValid() {
  nZUAPALS100::tStatus status;
  const bool valid = wiroFpgaRegs_->ClockingValid.readClockingValid(status, kRegisterTimeoutMs) != 0;
  throwIfFailedQuietly(status);
  return valid;
}

void ClockingPrimitive::writeClockingValid(bool valid) {
  nZUAPALS100::tStatus status;
  wiroFpgaRegs_->ClockingValid.writeClockingValid(valid, status, true, true, kRegisterTimeoutMs);
  throwIfFailedQuietly(status);
}

void ClockingPrimitive::switchClockPath(bool enabled) {
  nZUAPALS100::tStatus status;
  auto& enables = rsPublicRegs_->ClockEnables;
  if (enabled) {
    // Enabling powers up group 2 only, before the clock enables are set.
    setOutputGroupPower(false, true, true);
  } else {
    // Disabling powers down group 1 and then group 2, clears the enables, and after that powers
    // group 1 up again (see below). Group 2 stays down.
    setOutputGroupPower(true, false, false);
    setOutputGroupPower(false, true, false);
  }
  enables.setClockEnable0(enabled, status);
  enables.setClockEnable1(enabled, status);
  enables.setClockEnable2(enabled, status);
  put(enables, status);
  // The enable writes are checked before group 1 is powered up again, so a failed enable write
  // leaves group 1 powered down.
  throwIfFailed(status);
  if (!enabled) setOutputGroupPower(true, false, true);
  auto& output = rsPublicRegs_->ClockOutputConfig;
  // The three output bytes are rewritten with the same fixed values on every switch; only the off
  // flag follows enabled.
  output.setClockOutputOff(!enabled, status);
  output.setClockOutputByte1(32, status);
  output.setClockOutputByte2(48, status);
  output.setClockOutputByte3(89, status);
  put(output, status);
  throwIfFailed(status);
}

// Writes all power fields of the chosen groups. The second output is powered up with disable mode
// 0, the digital delay is powered down, and the group power-down is set to !on.
void ClockingPrimitive::setOutputGroupPower(bool group1, bool group2, bool on) {
  selectClockChip();
  nZUAPALS100::tStatus status;
  for (std::size_t g : {1u, 2u}) {
    if ((g == 1 && !group1) || (g == 2 && !group2)) continue;
    auto& power = clockChipMap_->outputGroups[g].outputPower;
    setOutputPower(power, false, 0, !on, true, status);
    put(power, status);
  }
  throwIfFailed(status);
}

void ClockingPrimitive::setSysrefPowerDown(bool powerDown) {
  selectClockChip();
  // Every group is tried even after one has failed, so that as many SYSREF outputs as the bus
  // allows end in the state asked for; the first failure is the one reported.
  nZUAPALS100::tStatus first;
  for (auto& group : clockChipMap_->outputGroups) {
    nZUAPALS100::tStatus status;
    // Each group's second output is powered down with disable mode 1 whatever powerDown is.
    // powerDown itself drives only the SYSREF delay and SYSREF power-down fields below.
    setOutputPower(group.outputPower, true, 1, false, false, status);
    put(group.outputPower, status);
    first.merge(status);
  }
  nZUAPALS100::tStatus status;
  auto& control = clockChipMap_->powerDownControl;
  // The pulser and global SYSREF power-downs are always set, while the oscillator input, VCO,
  // regulator and PLL1 are kept powered.
  control.setSysrefPulserPowerDown(1, status);
  control.setSysrefDelayPowerDown(powerDown, status);
  control.setSysrefPowerDown(powerDown, status);
  control.setSysrefGlobalPowerDown(1, status);
  control.setOscInPowerDown(0, status);
  control.setVcoPowerDown(0, status);
  control.setVcoRegulatorPowerDown(0, status);
  control.setPll1PowerDown(0, status);
  put(control, status);
  first.merge(status);
  throwIfFailed(first);
}

void ClockingPrimitive::stepDynamicDelay(std::uint16_t count) {
  // Returns before selecting the chip, so a count of 0 touches neither the CPLD nor the chip.
  if (count == 0) return;
  selectClockChip();
  nZUAPALS100::tStatus status;
  // Writes a step of 1 per iteration and stops at the first bus error. For example, a count of 3
  // gives three writes of 1.
  for (std::uint16_t i = 0; i < count && !status.isError(); ++i)
    clockChipMap_->dynamicDelayStep.writeStepCount(1, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

void ClockingPrimitive::runSysrefSync(std::uint8_t sysrefMux) {
  selectClockChip();
  nZUAPALS100::tStatus status;
  Map& chip = *clockChipMap_;
  // The sequence is: sync mode 1 with SYSREF clear, sync disabled on every group and SYSREF, the
  // SYSREF mux set to the argument, then mode 2. After that comes mode 1 with the clear released,
  // and the polarity flipped on and back off, one write each.
  putSyncControl(chip.syncControl, 1, false, true, status);
  putGroupBits(chip.syncDisable, 0xFF, status);
  chip.sysrefSource.setSysrefMux(sysrefMux, status);
  chip.sysrefSource.setSysrefFromClockInput0(0, status);
  put(chip.sysrefSource, status);
  putSyncControl(chip.syncControl, 2, false, true, status);
  putSyncControl(chip.syncControl, 1, false, false, status);
  putSyncControl(chip.syncControl, 1, true, false, status);
  putSyncControl(chip.syncControl, 1, false, false, status);
  throwIfFailed(status);
}

void ClockingPrimitive::setExportedClock(bool enable) {
  if (enable) {
    // Dividers 250 and 320 both fit the 13-bit pair. For example, 250 writes high 0 and low 250.
    programExportedClock(250, false);
  } else {
    programExportedClock(320, true);
  }
}

void ClockingPrimitive::programExportedClock(std::uint16_t divider, bool powerDown) {
  selectClockChip();
  nZUAPALS100::tStatus status;
  Map& chip = *clockChipMap_;
  putPair(chip.sysrefDividerHigh, chip.sysrefDividerLow, divider, status);
  throwIfFailed(status);
  // setSysrefPowerDown checks its own status and powers down every group's second output,
  // including group 1's.
  setSysrefPowerDown(powerDown);
  auto& power = chip.outputGroups[1].outputPower;
  // This runs after setSysrefPowerDown, which had powered down group 1's second output. When
  // enabling, this write powers that output back up.
  setOutputPower(power, powerDown, 0, false, true, status);
  put(power, status);
  throwIfFailed(status);
  // Mux 3 here versus 2 in pulseSysref is the only difference between the two sync runs.
  runSysrefSync(3);
}

ClockPlan ClockingPrimitive::planFor(const hsaiGroupA::ClockSettings& settings) {
  // referenceClockSource is not checked on the external path. externalClockOption moves the SYSREF
  // delay from groups 0, 4, 5 and 6 (normally 2) to group 2 (normally 10 there, 1 with the
  // option).
  if (settings.sampleClockSource == 1) {
    ClockPlan plan = kExternal;
    if (settings.externalClockOption) {
      plan.sysrefOutputDelay = 0;
      plan.group2SysrefOutputDelay = 1;
    }
    return plan;
  }
  // Any source other than 0 or 1, or a reference above 3, is rejected before a rate is looked at.
  if (settings.sampleClockSource != 0 || settings.referenceClockSource > 3)
    invalidConfiguration("Invalid clocking configuration");
  // References 1, 2 and 3 all use the reference plans. For example, source 0 with reference 2 at
  // 200e6 gives kRef200.
  const bool reference = settings.referenceClockSource != 0;
  const double rate = settings.sampleClockRate;
  if (sameRate(rate, 250e6)) return reference ? kRef250 : kFree250;
  if (sameRate(rate, 200e6)) return reference ? kRef200 : kFree200;
  if (sameRate(rate, 150e6)) return reference ? kRef150 : kFree150;
  invalidConfiguration("Invalid onboard sample clock rate");
}

void ClockingPrimitive::programClockChip(const hsaiGroupA::ClockSettings& settings) {
  // Runs before selectClockChip, so an invalid plan throws before the CPLD or the chip is touched.
  const ClockPlan plan = planFor(settings);
  selectClockChip();
  // The reset must come first: every later step writes into the fresh map the reset installs.
  resetChip();
  programOutputGroups(plan);
  programOscillatorOutput(0, 0, plan.distributionMux);
  // clockChipWord goes in as the SYSREF delay. PLL1 takes its feedback from the mux when locked to
  // a reference and PLL2 when it is not, and the oscillator input is powered down for the external
  // clock.
  programSysrefAndFeedback(plan.sysrefDivider, settings.clockChipWord, plan.referenceLocked, !plan.referenceLocked,
                           plan.externalSampleClock);
  programSyncDefaults();
  programClockInputs(plan.referenceLocked, plan.externalSampleClock, plan.input1OutputMux);
  // PLL1's charge pump is tri-stated whenever no reference is used.
  programPll1(plan.pll1NDivider, !plan.referenceLocked, plan.pll1LockDetectMux);
  // PLL2's charge pump is tri-stated only for the external sample clock.
  programPll2(plan.pll2NDivider, plan.pll2CalibrationN, plan.pll2Prescaler, plan.externalSampleClock,
              plan.pll2LockDetectMux);
}

void ClockingPrimitive::resetChip() {
  // A fresh map holds the chip's reset values, which is what the chip holds after the reset;
  // when the reset does not go out the old map still describes the chip.
  auto fresh = std::make_unique<Map>(bus_, clockContext_);
  nZUAPALS100::tStatus status;
  fresh->resetControl.setSpiThreeWireDisable(0, status);
  fresh->resetControl.setSoftReset(1, status);
  put(fresh->resetControl, status);
  throwIfFailed(status);
  // The old map is released only once the reset write has succeeded.
  clockChipMap_ = std::move(fresh);
}

void ClockingPrimitive::programOutputGroups(const ClockPlan& plan) {
  nZUAPALS100::tStatus status;
  // The chip is reselected for each of the seven groups, not only once before the loop.
  for (std::size_t g = 0; g < 7; ++g) {
    selectClockChip();
    auto& group = clockChipMap_->outputGroups[g];
    const bool isGroup1 = g == 1;
    const bool isGroup2 = g == 2;
    const bool isGroup3 = g == 3;
    group.outputDivider.setDivider(isGroup2 ? plan.group2Divider : plan.deviceClockDivider, status);
    group.outputDivider.setInputDriveLevel(0, status);
    group.outputDivider.setOutputDriveLevel(0, status);
    put(group.outputDivider, status);
    for (auto& counts : group.digitalDelayCounts) {
      // Group 3 takes delayHighCount for its low count as well, so both its counts are equal. For
      // example, kFree250 gives groups 0, 1 and 4 to 6 low 6 and high 5, group 3 low 5 and high 5,
      // and group 2 low 11 and high 10.
      counts.setLowCount(isGroup2   ? plan.group2DelayLowCount
                         : isGroup3 ? plan.delayHighCount
                                    : plan.delayLowCount,
                         status);
      counts.setHighCount(isGroup2 ? plan.group2DelayHighCount : plan.delayHighCount, status);
      put(counts, status);
    }
    // Group 2's output mux is always 0; the other groups follow the plan, which is 2 only in
    // kExternal.
    group.outputSourceSelect.setOutputMux(isGroup2 ? 0 : plan.distributionMux, status);
    group.outputSourceSelect.setAnalogDelayMux(0, status);
    group.outputSourceSelect.setAnalogDelay(0, status);
    put(group.outputSourceSelect, status);
    group.secondOutputControl.setSecondOutputHalfStep(0, status);
    // Group 2 takes its own delay, groups 1 and 3 take 0, and groups 0 and 4 to 6 take
    // sysrefOutputDelay.
    group.secondOutputControl.setSecondOutputDigitalDelay(isGroup2   ? plan.group2SysrefOutputDelay
                                                          : isGroup1 || isGroup3 ? 0
                                                                                 : plan.sysrefOutputDelay,
                                                          status);
    group.secondOutputControl.setSecondOutputMux(1, status);
    group.secondOutputControl.setFirstOutputHalfStep(0, status);
    put(group.secondOutputControl, status);
    // Groups 1 and 3 carry no SYSREF: their second outputs stay powered down.
    setOutputPower(group.outputPower, isGroup1 || isGroup3, isGroup1 ? 1 : isGroup3 ? 3 : 0, false, false, status);
    put(group.outputPower, status);
    // Group 1's first output and group 3's second output use format 0; every other output uses
    // format 1.
    group.outputFormat.setFirstOutputFormat(isGroup1 ? 0 : 1, status);
    group.outputFormat.setFirstOutputPolarity(0, status);
    group.outputFormat.setSecondOutputFormat(isGroup3 ? 0 : 1, status);
    group.outputFormat.setSecondOutputPolarity(0, status);
    put(group.outputFormat, status);
  }
  throwIfFailed(status);
}

void ClockingPrimitive::programOscillatorOutput(std::uint8_t format, std::uint8_t mux,
                                                std::uint8_t distributionSource) {
  nZUAPALS100::tStatus status;
  auto& output = clockChipMap_->oscillatorOutput;
  output.setOscOutFormat(format, status);
  output.setOscOutMux(mux, status);
  // distributionSource is the plan's distribution mux, the same value the output groups use.
  output.setDistributionSource(distributionSource, status);
  put(output, status);
  throwIfFailed(status);
}

void ClockingPrimitive::programSysrefAndFeedback(std::uint16_t sysrefDivider, std::uint16_t sysrefDelay,
                                                 bool pll1FromMux, bool pll2FromMux, bool oscInPowerDown) {
  Map& chip = *clockChipMap_;
  nZUAPALS100::tStatus status;
  selectClockChip();
  // The SYSREF mux is reset to 0 here, and runSysrefSync later sets it to 2 or 3.
  chip.sysrefSource.setSysrefMux(0, status);
  chip.sysrefSource.setSysrefFromClockInput0(0, status);
  put(chip.sysrefSource, status);
  selectClockChip();
  putPair(chip.sysrefDividerHigh, chip.sysrefDividerLow, sysrefDivider, status);
  // Both pairs mask only the high byte to 8 bits. For example, a SYSREF divider of 512 writes 2
  // and then 0.
  putPair(chip.sysrefDelayHigh, chip.sysrefDelayLow, sysrefDelay, status);
  chip.sysrefPulseCount.writeValue(0, status, true, true, kRegisterTimeoutMs);
  chip.feedbackControl.setFeedbackMuxEnable(1, status);
  chip.feedbackControl.setFeedbackMuxSelect(0, status);
  chip.feedbackControl.setPll1FeedbackFromMux(pll1FromMux, status);
  chip.feedbackControl.setPll2FeedbackFromMux(pll2FromMux, status);
  put(chip.feedbackControl, status);
  auto& power = chip.powerDownControl;
  // Every SYSREF power-down is cleared here. setSysrefPowerDown sets the pulser and global
  // power-downs again later.
  power.setSysrefPulserPowerDown(0, status);
  power.setSysrefDelayPowerDown(0, status);
  power.setSysrefPowerDown(0, status);
  power.setSysrefGlobalPowerDown(0, status);
  power.setOscInPowerDown(oscInPowerDown, status);
  power.setVcoPowerDown(0, status);
  power.setVcoRegulatorPowerDown(0, status);
  power.setPll1PowerDown(0, status);
  put(power, status);
  throwIfFailed(status);
}

void ClockingPrimitive::programSyncDefaults() {
  Map& chip = *clockChipMap_;
  nZUAPALS100::tStatus status;
  selectClockChip();
  // Dynamic delay on the groups that feed the ADCs and the FPGA.
  putGroupBits(chip.dynamicDelayEnable, 0x75, status);
  chip.dynamicDelayStep.writeStepCount(0, status, true, true, kRegisterTimeoutMs);
  // Sync mode 1 without the SYSREF clear, then sync enabled on every group by clearing all disable
  // bits.
  putSyncControl(chip.syncControl, 1, false, false, status);
  putGroupBits(chip.syncDisable, 0, status);
  chip.fixedRegister145.writeValue(127, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

void ClockingPrimitive::programClockInputs(bool input0Enable, bool input1Enable, std::uint8_t input1OutputMux) {
  Map& chip = *clockChipMap_;
  nZUAPALS100::tStatus status;
  selectClockChip();
  auto& control = chip.clockInputControl;
  control.setInput0Type(0, status);
  control.setInput1Type(0, status);
  control.setInput2Type(0, status);
  // Input 0 is enabled only for a reference lock and input 1 only for the external clock; input 2
  // is always off.
  control.setInput0Enable(input0Enable, status);
  control.setInput1Enable(input1Enable, status);
  control.setInput2Enable(0, status);
  put(control, status);
  auto& select = chip.clockInputSelect;
  select.setInput0OutputMux(2, status);
  select.setInput1OutputMux(input1OutputMux, status);
  select.setInputSelectMode(0, status);
  select.setInputSelectPolarity(0, status);
  put(select, status);
  chip.selectPin0.setPinType(3, status);
  chip.selectPin0.setPinMux(0, status);
  put(chip.selectPin0, status);
  chip.selectPin1.setPinType(3, status);
  chip.selectPin1.setPinMux(0, status);
  chip.selectPin1.setReadbackPinType(0, status);
  put(chip.selectPin1, status);
  auto& dac = chip.holdoverDac;
  dac.setManualDacHigh(0, status);
  // The manual DAC is enabled with a high part of 0, and holdover and loss-of-signal tracking stay
  // off.
  dac.setManualDacEnable(1, status);
  dac.setHoldoverForce(0, status);
  dac.setTrackEnable(0, status);
  dac.setLossOfSignalEnable(0, status);
  dac.setLossOfSignalTimeout(0, status);
  put(dac, status);
  auto& holdover = chip.holdoverControl;
  holdover.setHoldoverEnable(0, status);
  holdover.setHitlessSwitch(1, status);
  holdover.setHoldoverOnTuneVoltage(0, status);
  holdover.setHoldoverOnLossOfSignal(0, status);
  holdover.setHoldoverOnPll1Detect(0, status);
  holdover.setInputOverride(0, status);
  put(holdover, status);
  putPair(chip.holdoverExitCountHigh, chip.holdoverExitCountLow, 1, status);
  // The fixed input dividers are 1 for input 0 and 120 for input 1, with a holdover exit count of
  // 1.
  putPair(chip.input0DividerHigh, chip.input0DividerLow, 1, status);
  putPair(chip.input1DividerHigh, chip.input1DividerLow, 120, status);
  throwIfFailed(status);
}

void ClockingPrimitive::programPll1(std::uint16_t nDivider, bool chargePumpTriState, std::uint8_t lockDetectMux) {
  Map& chip = *clockChipMap_;
  nZUAPALS100::tStatus status;
  selectClockChip();
  // The N divider is written as two bytes. For example, kRef250's 25 gives 0 and then 25.
  putPair(chip.pll1NDividerHigh, chip.pll1NDividerLow, nDivider, status);
  auto& pump = chip.pll1ChargePump;
  pump.setGain(4, status);
  pump.setPolarity(0, status);
  pump.setTriState(chargePumpTriState, status);
  pump.setWindowSize(3, status);
  put(pump, status);
  chip.pll1LockDetectPin.setPinType(3, status);
  chip.pll1LockDetectPin.setPinMux(lockDetectMux, status);
  put(chip.pll1LockDetectPin, status);
  throwIfFailed(status);
}

void ClockingPrimitive::programPll2(std::uint32_t nDivider, std::uint32_t calibrationN, std::uint8_t prescaler,
                                    bool chargePumpTriState, std::uint8_t lockDetectMux) {
  Map& chip = *clockChipMap_;
  nZUAPALS100::tStatus status;
  selectClockChip();
  // The R divider is fixed at 2 for every plan.
  putPair(chip.pll2RDividerHigh, chip.pll2RDividerLow, 2, status);
  auto& scaler = chip.pll2Prescaler;
  scaler.setReferenceDoubler(0, status);
  scaler.setCrystalEnable(0, status);
  scaler.setOscInFrequencyRange(1, status);
  scaler.setPrescaler(prescaler, status);
  put(scaler, status);
  // The calibration N goes out before the N divider. For example, kFree250 writes 0, 0, 10 and
  // then 0, 0, 5.
  putTriple(chip.pll2CalibrationNHigh, chip.pll2CalibrationNMiddle, chip.pll2CalibrationNLow, calibrationN, status);
  putTriple(chip.pll2NDividerHigh, chip.pll2NDividerMiddle, chip.pll2NDividerLow, nDivider, status);
  auto& pump = chip.pll2ChargePump;
  pump.setAlwaysOne(1, status);
  pump.setTriState(chargePumpTriState, status);
  pump.setPolarity(0, status);
  pump.setGain(3, status);
  pump.setWindowSize(2, status);
  put(pump, status);
  chip.pll2LockDetectPin.setPinType(3, status);
  chip.pll2LockDetectPin.setPinMux(lockDetectMux, status);
  put(chip.pll2LockDetectPin, status);
  chip.fixedRegister171.writeValue(170, status, true, true, kRegisterTimeoutMs);
  chip.fixedRegister172.writeValue(2, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

}  // namespace zuzephralconfig
