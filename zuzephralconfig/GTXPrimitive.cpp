/*
 * Drives the GTX transceivers' configuration ports through four public registers: accessPort
 * issues one strobed transaction on a port mask and polls for completion, and the read, write and
 * read-modify-write helpers build on it. The shared-port helpers address ports 8 and 9, and the
 * lane helpers address the ports in laneMask_. configureForSampleRate first holds the link in
 * reset, then picks shared or lane clocking, then programs every lane's receivers and dividers.
 * Each read-modify-write reads one port (shared port 8 or lane 0) and writes the result to the
 * whole group, so that port's value becomes the template for all of them.
 */
#include "zuzephralconfig/GTXPrimitive.h"

#include <chrono>

#include "atat/ranges/DefaultComparison.h"
#include "zuhsaiconfig/ConfigErrors.h"
#include "zuzephralconfig/Utilities.h"

namespace zuzephralconfig {

using zuhsaiconfig::kRegisterTimeoutMs;
using zuhsaiconfig::throwIfFailed;

namespace {
// Bits 8 and 9, so both shared ports are written at once.
constexpr std::uint16_t kSharedPorts = 0x0300;
}  // namespace

std::uint32_t GTXPrimitive::accessPort(std::uint16_t address, std::uint16_t data, std::uint16_t mask, bool write) {
  auto& regs = *publicRegs_;
  nZUAPALS100::tStatus status;
  regs.PortCommand.setPortAddress(address, status);
  regs.PortCommand.setPortWriteData(data, status);
  // Address and data are latched before direction and mask; the transaction starts only on the
  // strobe's low-to-high edge below.
  regs.PortCommand.write(status, true, true, kRegisterTimeoutMs);
  regs.PortSelect.setPortWrite(write, status);
  regs.PortSelect.setPortMask(mask, status);
  regs.PortSelect.write(status, true, true, kRegisterTimeoutMs);
  regs.PortStrobe.writeStrobe(false, status, true, true, kRegisterTimeoutMs);
  regs.PortStrobe.writeStrobe(true, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);

  // Only ports 0 to 9 have done bits, so mask bits above 9 are not waited for.
  const std::uint16_t wanted = mask & 0x3FF;
  const auto start = waitClock().now();
  bool done = false;
  for (;;) {
    // The deadline is sampled before the read, so one last read follows the moment it passes and a
    // port that finishes late is still seen as done.
    const bool expired = hasElapsed(start, std::chrono::milliseconds(kPortTimeoutMs));
    if ((regs.PortDone.readPortDone(status, kRegisterTimeoutMs) & wanted) == wanted) {
      done = true;
      break;
    }
    waitClock().yield();
    if (expired) break;
  }
  // A failed done-bit read does not stop the polling; it is thrown here, after the loop.
  throwIfFailed(status);
  if (!done) {
    zuhsaiconfig::raiseWithComment(hsaiConfigErrors::kErrorAdcConfig,
                                   ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorAdcConfig),
                                   "GTX Data Access Error");
  }
  // Dropping the strobe ends the transaction, and it runs only after done, so a timeout leaves the
  // strobe set.
  regs.PortStrobe.writeStrobe(false, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
  if (write) return 0;
  // A read returns data only when the mask is a single port from 0 to 9: mask 0x0004 reads
  // PortReadData[2], while 0x0300 returns 0.
  for (std::uint32_t port = 0; port < 10; ++port) {
    if (mask == (1u << port)) {
      const std::uint32_t value = regs.PortReadData[port].readValue(status, kRegisterTimeoutMs);
      throwIfFailed(status);
      return value;
    }
  }
  return 0;
}

std::uint32_t GTXPrimitive::readSharedPort(std::uint16_t address, std::uint32_t index) {
  // Index 0 gives mask 0x100 (port 8), and index 1 gives 0x200 (port 9).
  return accessPort(address, 0, static_cast<std::uint16_t>(1u << (index + 8)), false);
}

void GTXPrimitive::writeSharedPorts(std::uint16_t address, std::uint16_t data) {
  accessPort(address, data, kSharedPorts, true);
}

std::uint32_t GTXPrimitive::readLanePort(std::uint16_t address, std::uint32_t lane) {
  return accessPort(address, 0, static_cast<std::uint16_t>(1u << lane), false);
}

void GTXPrimitive::writeAllLanePorts(std::uint16_t address, std::uint16_t data) {
  accessPort(address, data, laneMask_, true);
}

void GTXPrimitive::configureSharedClocking(std::uint32_t select) {
  nZUAPALS100::tStatus status;
  auto& clockSelect = publicRegs_->TransceiverClockSelect;
  clockSelect.setLaneClockSource(3, status);
  clockSelect.setLanePllEnable(false, status);
  clockSelect.setSharedPllEnable(true, status);
  clockSelect.write(status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
  auto modify = [this](std::uint16_t address, auto change) {
    const std::uint32_t value = readSharedPort(address, 0);
    writeSharedPorts(address, static_cast<std::uint16_t>(change(value)));
  };
  // Keeps bits 10 to 15 and sets the low ten bits to 0x120.
  modify(54, [](std::uint32_t v) { return (v & 0xFC00) | 0x0120; });
  modify(55, [](std::uint32_t v) { return v | 0x0040; });
  // Bit 6 is replaced by select: 1 sets it and 0 clears it.
  modify(50, [select](std::uint32_t v) { return (v & 0xFFBF) | (select << 6); });
  // Keeps the low 11 bits, sets bit 15 and clears bits 11 to 14.
  modify(51, [](std::uint32_t v) { return (v & 0x07FF) | 0x8000; });
}

void GTXPrimitive::configureLaneClocking() {
  nZUAPALS100::tStatus status;
  auto& clockSelect = publicRegs_->TransceiverClockSelect;
  clockSelect.setLaneClockSource(0, status);
  clockSelect.setLanePllEnable(true, status);
  clockSelect.setSharedPllEnable(false, status);
  clockSelect.write(status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
  const std::uint32_t value = readLanePort(94, 0);
  // Lane 0's value keeps bits 13 to 15, gets the rest set to 0x1003, and is then written to every
  // lane.
  writeAllLanePorts(94, static_cast<std::uint16_t>((value & 0xE000) | 0x1003));
}

void GTXPrimitive::configureLaneReceivers(std::uint32_t valueA, std::uint16_t valueB) {
  writeAllLanePorts(168, 0x0020);
  writeAllLanePorts(169, valueB);
  writeAllLanePorts(170, 0x23FF);
  writeAllLanePorts(171, 0);
  const std::uint32_t value = readLanePort(172, 0);
  writeAllLanePorts(172, static_cast<std::uint16_t>((value & 0xFF00) | 3));
  writeAllLanePorts(153, static_cast<std::uint16_t>(valueA & 0xFFFF));
  writeAllLanePorts(154, static_cast<std::uint16_t>(valueA >> 16));
}

void GTXPrimitive::writeLaneDividers(std::uint32_t low, std::uint32_t high) {
  const std::uint32_t value = readLanePort(136, 0);
  // The mask 0xFF88 clears bits 0 to 2 and 4 to 6. low lands in bits 0 to 2 and high in bits 4 to
  // 6, so (1, 1) sets bits 0 and 4.
  writeAllLanePorts(136, static_cast<std::uint16_t>((value & 0xFF88) | (high << 4) | low));
}

void GTXPrimitive::configureForSampleRate(double rate) {
  nZUAPALS100::tStatus status;
  auto& link = publicRegs_->LinkControl;
  link.setDataClockPllReset(false, status);
  link.setTransceiverReset(false, status);
  link.setLinkPrepare(false, status);
  link.setLinkPrepareDone(false, status);
  link.setLinkReset(true, status);
  link.write(status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
  // These defaults serve lane clocking: valueA 0x18480, valueB 0x2040 and dividers 0.
  std::uint32_t valueA = 0x18480;
  std::uint16_t valueB = 0x2040;
  std::uint32_t divider = 0;
  if (rate >= 150e6 && rate <= 200e6) {
    configureSharedClocking(1);
    // Within 150 to 200 MHz the receiver word switches above 165 MHz: 160 MHz keeps 0x18480, and
    // 180 MHz gets 0x1E7080.
    valueA = rate > 165e6 ? 0x1E7080 : 0x18480;
    valueB = 0x1020;
    divider = 1;
  } else if (atat::DefaultComparison<double>::compare(rate, 250e6) == 0) {
    configureSharedClocking(0);
    valueA = 0x1E7080;
    valueB = 0x1020;
    divider = 1;
  } else {
    configureLaneClocking();
  }
  configureLaneReceivers(valueA, valueB);
  writeLaneDividers(divider, divider);
}

}  // namespace zuzephralconfig
