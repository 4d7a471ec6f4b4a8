/*
 * Writes the CPLD's registers through its register map. Channel settings become the five fields of
 * a channel's word. Enable and coupling choose the input connection, the range index chooses the
 * path and two switches through switchesFor, and protect overrides the path. Each method sets
 * fields on the cached map, writes the register and throws any failure. enableClockExport reads
 * ClockConfig first and checks its routing before writing.
 */
#include "zuzephralconfig/CPLDPrimitive.h"

#include "zuhsaiconfig/ConfigErrors.h"

namespace zuzephralconfig {

using zuhsaiconfig::checkBlockVersion;
using zuhsaiconfig::checkIndex;
using zuhsaiconfig::findBlock;
using zuhsaiconfig::kRegisterTimeoutMs;
using zuhsaiconfig::raiseTranslated;
using zuhsaiconfig::throwIfFailed;
using zuhsaiconfig::throwIfFailedQuietly;

namespace {

constexpr std::size_t kChannels = 8;

struct RangeSwitches {
  std::uint8_t rangePath;
  bool switchA;
  bool switchB;
};

// Ranges 3 and 9 share path 0 with both switches on. Ranges without a case, such as 5, 8 and 10,
// fall back to path 0 with switch A on and B off.
RangeSwitches switchesFor(std::int32_t verticalRange) noexcept {
  switch (verticalRange) {
    case 1:
      return {0, false, true};
    case 2:
      return {1, false, true};
    case 3:
      return {0, true, true};
    case 4:
      return {2, false, true};
    case 6:
      return {3, false, true};
    case 7:
      return {4, true, true};
    case 9:
      return {0, true, true};
    default:
      return {0, true, false};
  }
}

}  // namespace

CPLDPrimitive::CPLDPrimitive(zuifw::InstructionTarget* bus, zuifw::ContextInterface* root)
    : context_(findBlock(*root, 402, 0)), map_(bus, context_) {
  checkBlockVersion(*context_, 0, 0);
}

void CPLDPrimitive::writeChannelConfig(const ChannelPath& path, bool enabled, bool protect) {
  checkIndex(path.channel, kChannels);
  // A disabled channel gives 2 whatever its coupling. An enabled AC channel (coupling 2) gives 0,
  // and DC or any other value gives 1.
  const std::uint8_t inputConnection = !enabled ? 2 : path.coupling == 2 ? 0 : 1;
  RangeSwitches switches = switchesFor(path.verticalRange);
  // Protect changes only the path: range 1 with protect writes path 4, with switch A off and B on.
  if (protect) switches.rangePath = 4;
  nZUAPALS100::tStatus status;
  auto& reg = map_.ChannelConfig[path.channel];
  reg.setInputConnection(inputConnection, status);
  reg.setBandwidthLimit(path.bandwidth != 0, status);
  reg.setRangePath(switches.rangePath, status);
  reg.setRangeSwitchA(switches.switchA, status);
  reg.setRangeSwitchB(switches.switchB, status);
  reg.write(status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

void CPLDPrimitive::writeChannelRegister(std::uint32_t channel, std::uint8_t inputConnection, bool bandwidthLimit,
                                         std::uint8_t rangePath, bool rangeSwitchA, bool rangeSwitchB) {
  // Channel 8 or more would address element 0 and rewrite channel 0's path.
  checkIndex(channel, kChannels);
  nZUAPALS100::tStatus status;
  auto& reg = map_.ChannelConfig[channel];
  reg.setInputConnection(inputConnection, status);
  reg.setBandwidthLimit(bandwidthLimit, status);
  reg.setRangePath(rangePath, status);
  reg.setRangeSwitchA(rangeSwitchA, status);
  reg.setRangeSwitchB(rangeSwitchB, status);
  reg.write(status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

void CPLDPrimitive::writeClockConfig(std::uint8_t routing, std::uint8_t aux, bool exportOff) {
  nZUAPALS100::tStatus status;
  map_.ClockConfig.setClockRouting(routing, status);
  map_.ClockConfig.setClockAux(aux, status);
  map_.ClockConfig.setClockExportOff(exportOff, status);
  map_.ClockConfig.write(status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

void CPLDPrimitive::enableClockExport(bool enable) {
  nZUAPALS100::tStatus status;
  // The read refreshes the cached routing that the check below uses; a read failure throws before
  // anything is written.
  map_.ClockConfig.read(status, kRegisterTimeoutMs);
  throwIfFailed(status);
  if (enable) {
    if (map_.ClockConfig.getClockRouting() != 1) {
      raiseTranslated(hsaiConfigErrors::kErrorConfiguration,
                      ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorConfiguration));
    }
    map_.ClockConfig.writeClockExportOff(false, status, true, true, kRegisterTimeoutMs);
  } else {
    map_.ClockConfig.writeClockExportOff(true, status, true, true, kRegisterTimeoutMs);
  }
  throwIfFailed(status);
}

void CPLDPrimitive::writeResetConfig() {
  nZUAPALS100::tStatus status;
  auto& reg = map_.ResetChannelConfig;
  reg.setInputConnection(2, status);
  reg.setBandwidthLimit(false, status);
  reg.setRangePath(4, status);
  reg.setRangeSwitchA(true, status);
  reg.setRangeSwitchB(false, status);
  reg.write(status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

void CPLDPrimitive::writeControlBits(bool control0, bool control1, bool control2) {
  nZUAPALS100::tStatus status;
  map_.ControlBits.setControl0(control0, status);
  map_.ControlBits.setControl1(control1, status);
  map_.ControlBits.setControl2(control2, status);
  map_.ControlBits.write(status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

void CPLDPrimitive::readRevisionDate(std::uint8_t* year, std::uint8_t* month, std::uint8_t* day,
                                     std::uint8_t* hour) {
  nZUAPALS100::tStatus status;
  // All four reads share one status and are checked before any output is stored, so on failure the
  // caller's values are left unchanged. Null outputs are skipped.
  const std::uint8_t y = map_.RevisionYear.readValue(status, kRegisterTimeoutMs);
  const std::uint8_t mo = map_.RevisionMonth.readValue(status, kRegisterTimeoutMs);
  const std::uint8_t d = map_.RevisionDay.readValue(status, kRegisterTimeoutMs);
  const std::uint8_t h = map_.RevisionHour.readValue(status, kRegisterTimeoutMs);
  throwIfFailed(status);
  if (year != nullptr) *year = y;
  if (month != nullptr) *month = mo;
  if (day != nullptr) *day = d;
  if (hour != nullptr) *hour = h;
}

void CPLDPrimitive::selectSerialDevice(std::uint8_t device) {
  nZUAPALS100::tStatus status;
  map_.DeviceSelect.writeDevice(device, status, true, true, kRegisterTimeoutMs);
  throwIfFailedQuietly(status);
}

}  // namespace zuzephralconfig
