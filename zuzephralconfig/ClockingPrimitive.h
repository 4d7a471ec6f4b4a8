#pragma once
// The board's clocks below the high-level commit: the LMK04828 clock conditioner (one of seven
// clock plans, programmed from a chip reset), the FPGA's clock-route record and clocking-valid
// flag, the clock-path switches of the public registers, the CPLD's clock routing and the
// phase DAC's code when the onboard clock follows a reference.
//
// The primitive keeps no clock state of its own: what it knows of the write-only chip is in
// the register map's caches, what it knows of the configured clocks is in FPGA registers that
// survive the session.

#include <cstdint>
#include <memory>

#include "hsaiRegMaps/Lmk04828RegMap.h"
#include "zephralRegMapsCPP/GroupAWiroFpgaRegs.h"
#include "zephralRegMapsCPP/RsPublicRegs.h"
#include "zuZephralHLConfig/ClockSettings.h"
#include "zuifw/Context.h"
#include "zuifw/InstructionTarget.h"

namespace zuzephralconfig {

class CPLDPrimitive;
class PhaseDACPrimitive;

// The values of one clock plan and where they go in the chip (group g is clock-output group g).
struct ClockPlan {
  std::uint8_t deviceClockDivider;       // divider of groups 0, 1, 3, 4, 5, 6
  std::uint8_t group2Divider;            // divider of group 2
  std::uint8_t distributionMux;          // output mux of groups 0, 1, 3-6; oscillator output's source
  std::uint8_t sysrefOutputDelay;        // SYSREF output delay of groups 0, 4, 5, 6
  std::uint8_t group2SysrefOutputDelay;  // SYSREF output delay of group 2
  std::uint8_t delayLowCount;            // delay counts of groups 0, 1, 4, 5, 6 (high count also group 3)
  std::uint8_t delayHighCount;
  std::uint8_t group2DelayLowCount;
  std::uint8_t group2DelayHighCount;
  std::uint16_t sysrefDivider;  // 13 bits
  bool referenceLocked;         // PLL1 locks to a reference input
  bool externalSampleClock;     // the external sample clock drives the distribution
  std::uint8_t input1OutputMux;
  std::uint16_t pll1NDivider;  // 14 bits
  std::uint8_t pll1LockDetectMux;
  std::uint32_t pll2NDivider;       // 18 bits
  std::uint32_t pll2CalibrationN;   // 18 bits
  std::uint8_t pll2Prescaler;
  std::uint8_t pll2LockDetectMux;
};

// Route codes name the clock configuration for the CPLD, the FPGA's clock-route record and the
// read-back: 0 onboard without reference, 1 onboard with PXI Clock, 2 onboard with Clock In or
// AUX 0/Clock In, 4 external from PXIe_DStarA, 5 external from Clock In or AUX 0/Clock In; 3
// and 6 are never produced.
//
// Every operation runs on the caller's thread and throws its failure as zuerr::Exception; a
// bus failure skips the operation's later writes and is thrown at its end, after the writes
// before it have taken effect. Nothing is retried.
class ClockingPrimitive {
 public:
  // Finds block 403 under the parent (the CPLD's block) and checks it against (0, 0): too new
  // 0xBFFA8187 "Target Version is too new". The other primitives are only stored; they must
  // exist by the first operation.
  ClockingPrimitive(zuifw::InstructionTarget* bus, zuifw::ContextInterface* parent, CPLDPrimitive* cpld,
                    zephralRegMapsCPP::RsPublicRegs* rsPublicRegs, zephralRegMapsCPP::GroupAWiroFpgaRegs* wiroFpgaRegs,
                    PhaseDACPrimitive* phaseDac);
  virtual ~ClockingPrimitive();
  ClockingPrimitive(const ClockingPrimitive&) = delete;
  ClockingPrimitive& operator=(const ClockingPrimitive&) = delete;

  // Switches the clock path off, applies the route (CPLD, phase DAC, route select) and
  // programs the chip from a reset. Invalid sources: 0xBFFA831C / 0xBFFA831E before any
  // write but the path switch; invalid plan: 0xBFFA8300 before the chip is touched.
  void configure(const hsaiGroupA::ClockSettings& settings);
  void disableClockPath() { switchClockPath(false); }
  void enableClockPath() { switchClockPath(true); }

  // External clock (source not 0): input 0 or 2 gives 5, 1 gives 4, others 0xBFFA831E. Onboard:
  // reference 0 gives 0, 2 gives 1, 1 or 3 gives 2, others 0xBFFA831C. No hardware access.
  static std::int32_t routeCodeFor(std::int32_t sampleClockSource, std::int32_t referenceClockSource,
                                   std::int32_t externalClockInput);
  // The sources of a route code; code 3 and unknown codes leave the outputs as they are.
  static void decodeRouteCode(std::int32_t code, std::int32_t* sampleClockSource, std::int32_t* referenceClockSource,
                              std::int32_t* externalClockInput) noexcept;

  // The FPGA's route record: a value outside 0 to 6 is 0xBFFA831C (a write then sends
  // nothing). These and the clocking-valid flag's operations do not throw while another
  // exception is propagating.
  std::int32_t readClockRoute();
  void writeClockRoute(std::int32_t code);
  bool isClockingValid();
  void writeClockingValid(bool valid);

  // The SYSREF outputs of every group, and the SYSREF block after them. Every group is tried
  // whatever the others did; the first failure is thrown at the end.
  void setSysrefPowerDown(bool powerDown);
  // count dynamic-delay steps; 0 does nothing at all.
  void stepDynamicDelay(std::uint16_t count);
  // One SYSREF pulse to the ADCs.
  void pulseSysref() { runSysrefSync(2); }
  // The exported clock through group 1's SYSREF output (divider 250, SYSREF on) or off
  // (divider 320, SYSREF powered down).
  void setExportedClock(bool enable);

  // Programs one of the seven plans from a chip reset (the map is replaced). A configuration
  // or onboard rate without plan: 0xBFFA8300 before any access.
  void programClockChip(const hsaiGroupA::ClockSettings& settings);
  // The plan that programClockChip writes for the settings; throws as programClockChip does.
  static ClockPlan planFor(const hsaiGroupA::ClockSettings& settings);

  // The chip's register map: its caches hold what was last set.
  hsaiRegMaps::Lmk04828RegMap& clockChipMap() noexcept { return *clockChipMap_; }

 private:
  void applyClockRoute(const hsaiGroupA::ClockSettings& settings);
  void switchClockPath(bool enabled);
  void setOutputGroupPower(bool group1, bool group2, bool on);
  void runSysrefSync(std::uint8_t sysrefMux);
  void programExportedClock(std::uint16_t divider, bool powerDown);
  void selectClockChip();

  void resetChip();
  void programOutputGroups(const ClockPlan& plan);
  void programOscillatorOutput(std::uint8_t format, std::uint8_t mux, std::uint8_t distributionSource);
  void programSysrefAndFeedback(std::uint16_t sysrefDivider, std::uint16_t sysrefDelay, bool pll1FromMux,
                                bool pll2FromMux, bool oscInPowerDown);
  void programSyncDefaults();
  void programClockInputs(bool input0Enable, bool input1Enable, std::uint8_t input1OutputMux);
  void programPll1(std::uint16_t nDivider, bool chargePumpTriState, std::uint8_t lockDetectMux);
  void programPll2(std::uint32_t nDivider, std::uint32_t calibrationN, std::uint8_t prescaler, bool chargePumpTriState,
                   std::uint8_t lockDetectMux);

  zuifw::InstructionTarget* bus_;
  zuifw::ContextInterface* clockContext_;
  std::unique_ptr<hsaiRegMaps::Lmk04828RegMap> clockChipMap_;
  CPLDPrimitive* cpld_;
  zephralRegMapsCPP::RsPublicRegs* rsPublicRegs_;
  zephralRegMapsCPP::GroupAWiroFpgaRegs* wiroFpgaRegs_;
  PhaseDACPrimitive* phaseDac_;
};

}  // namespace zuzephralconfig
