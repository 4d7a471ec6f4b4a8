/*
 * Reads and strobes the board's status through the public registers: readiness, overload, PLL,
 * clock and link flags, plus the latches and strobes that clear them. readReadyFlag, clearOverload
 * and waitForPowerReady first select no serial device on the CPLD. Each call checks its status
 * once, after all of its register accesses.
 */
#include "zuzephralconfig/StatusPrimitive.h"

#include <chrono>

#include "zuhsaiconfig/ConfigErrors.h"
#include "zuzephralconfig/CPLDPrimitive.h"
#include "zuzephralconfig/Utilities.h"

namespace zuzephralconfig {

using zuhsaiconfig::checkBlockVersion;
using zuhsaiconfig::checkIndex;
using zuhsaiconfig::findBlock;
using zuhsaiconfig::kRegisterTimeoutMs;
using zuhsaiconfig::raiseTranslated;
using zuhsaiconfig::throwIfFailed;
using zuhsaiconfig::throwIfFailedQuietly;

bool StatusPrimitive::readReadyFlag() {
  cpld_->selectSerialDevice(kSerialNone);
  nZUAPALS100::tStatus status;
  publicRegs_->BoardReady.read(status, kRegisterTimeoutMs);
  throwIfFailed(status);
  // Both ready bits must be set; either one at 0 returns false.
  return publicRegs_->BoardReady.getReady0() != 0 && publicRegs_->BoardReady.getReady1() != 0;
}

void StatusPrimitive::clearOverload() {
  cpld_->selectSerialDevice(kSerialNone);
  nZUAPALS100::tStatus status;
  publicRegs_->StatusStrobes.writeOverloadClear(true, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

std::uint32_t StatusPrimitive::readOverload(std::uint32_t mask) {
  nZUAPALS100::tStatus status;
  const std::uint32_t value = publicRegs_->BoardStatus.readValue(status, kRegisterTimeoutMs);
  throwIfFailed(status);
  // Only the bits of the mask survive: mask 0x0F with value 0x1A gives 0x0A.
  return mask & value;
}

std::uint16_t StatusPrimitive::readStatusFlags(std::uint32_t mask) {
  // Bits 0 to 7 are the masked overload bits. Bits 8 to 11 are the power fault, PLL unlocked and
  // the two clock faults, bit 12 onward holds the data-clock PLL status, and bit 14 is the link
  // error.
  std::uint32_t flags = readOverload(mask) & 0xFF;
  nZUAPALS100::tStatus status;
  auto& board = publicRegs_->BoardStatus;
  flags |= std::uint32_t{board.readPowerFault(status, kRegisterTimeoutMs)} << 8;
  flags |= std::uint32_t{board.readPllUnlocked(status, kRegisterTimeoutMs)} << 9;
  flags |= std::uint32_t{board.readClockFault1(status, kRegisterTimeoutMs)} << 10;
  flags |= std::uint32_t{board.readClockFault2(status, kRegisterTimeoutMs)} << 11;
  flags |= std::uint32_t{publicRegs_->DataClkPllStatus.readDataClkPllStatus3(status, kRegisterTimeoutMs)}
           << 12;
  flags |= std::uint32_t{publicRegs_->GtxStatus.readLinkError(status, kRegisterTimeoutMs)} << 14;
  // The six reads share one status, which is thrown once after all of them.
  throwIfFailed(status);
  return static_cast<std::uint16_t>(flags);
}

std::uint32_t StatusPrimitive::readStatusWord() {
  nZUAPALS100::tStatus status;
  const std::uint32_t value = publicRegs_->GtxStatus.readValue(status, kRegisterTimeoutMs);
  throwIfFailed(status);
  return value;
}

void StatusPrimitive::acknowledgeInitialization() {
  nZUAPALS100::tStatus status;
  publicRegs_->StatusStrobes.writeInitAcknowledge(true, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

bool StatusPrimitive::readPllLockedLatch() {
  nZUAPALS100::tStatus status;
  const bool latched = publicRegs_->BoardStatus.readPllLockedLatch(status, kRegisterTimeoutMs) != 0;
  throwIfFailed(status);
  return latched;
}

bool StatusPrimitive::isOnboardPllLocked() {
  nZUAPALS100::tStatus status;
  const bool unlocked = publicRegs_->BoardStatus.readPllUnlocked(status, kRegisterTimeoutMs) != 0;
  throwIfFailed(status);
  // The register reports unlocked, so the result is its inverse.
  return !unlocked;
}

bool StatusPrimitive::isClockStatusGood() {
  nZUAPALS100::tStatus status;
  auto& board = publicRegs_->BoardStatus;
  // Both fault fields come from one register read, so they form a single snapshot.
  board.read(status, kRegisterTimeoutMs);
  throwIfFailed(status);
  return board.getClockFault1() == 0 && board.getClockFault2() == 0;
}

void StatusPrimitive::clearPllLatch() {
  nZUAPALS100::tStatus status;
  publicRegs_->StatusStrobes.writePllLatchClear(true, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

bool StatusPrimitive::waitForPowerReady(std::uint32_t timeoutMs) {
  cpld_->selectSerialDevice(kSerialNone);
  const auto start = waitClock().now();
  auto& board = publicRegs_->BoardStatus;
  for (;;) {
    // Sampled before the read, so one read always follows the deadline.
    const bool expired = hasElapsed(start, std::chrono::milliseconds(timeoutMs));
    nZUAPALS100::tStatus status;
    const bool ready = board.readPowerReady(status, kRegisterTimeoutMs) != 0;
    throwIfFailed(status);
    // A read failure inside the loop throws at once.
    if (ready) break;
    waitClock().yield();
    if (expired) break;
  }
  nZUAPALS100::tStatus status;
  // The result is this final read, not the loop's, and a timeout returns false rather than
  // throwing.
  const bool ready = board.readPowerReady(status, kRegisterTimeoutMs) != 0;
  throwIfFailed(status);
  return ready;
}

}  // namespace zuzephralconfig
