#pragma once
// The board's status as the FPGA publishes it in its public registers: ready, power, lock,
// clock-fault and overload flags, and the acknowledge strobes. Every operation goes to the
// hardware; nothing is kept between calls.

#include <cstdint>

#include "zephralRegMapsCPP/RsPublicRegs.h"

namespace zuzephralconfig {

class CPLDPrimitive;

// Every operation runs on one status and throws its first failure as zuerr::Exception. A
// missing flag is never an error here: the caller decides.
class StatusPrimitive {
 public:
  // Keeps both without owning them; touches no hardware.
  StatusPrimitive(CPLDPrimitive* cpld, zephralRegMapsCPP::RsPublicRegs* publicRegs) noexcept
      : cpld_(cpld), publicRegs_(publicRegs) {}
  virtual ~StatusPrimitive() = default;

  // Selects no serial device; both ready bits of one read.
  bool readReadyFlag();
  // Selects no serial device; strobes the overload clear.
  void clearOverload();
  // mask AND the board status register.
  std::uint32_t readOverload(std::uint32_t mask);
  // Bits 0-7 readOverload(mask), 8 power fault, 9 PLL unlocked, 10 and 11 clock faults, 12 the
  // data-clock PLL's status bit 3, 14 link error; 13 and 15 clear. Seven bus reads.
  std::uint16_t readStatusFlags(std::uint32_t mask);
  std::uint32_t readStatusWord();
  void acknowledgeInitialization();
  bool readPllLockedLatch();
  bool isOnboardPllLocked();
  // Neither clock fault set, from one read.
  bool isClockStatusGood();
  void clearPllLatch();
  // Selects no serial device and spins (with sched_yield) until power-ready is set or the
  // time-out has passed; the result is a final read of the bit. Blocks up to timeoutMs.
  bool waitForPowerReady(std::uint32_t timeoutMs);

 private:
  CPLDPrimitive* cpld_;
  zephralRegMapsCPP::RsPublicRegs* publicRegs_;
};

}  // namespace zuzephralconfig
