#pragma once
// The FPGA's GTX transceivers that receive the ADC lanes: their configuration ports (one per
// lane, ports 0 to 7, and two shared ports, 8 and 9) reached through the public registers, and
// the clocking each sample-clock rate needs.

#include <cstdint>

#include "zephralRegMapsCPP/RsPublicRegs.h"

namespace zuzephralconfig {

// Every operation throws its first failure as zuerr::Exception; later steps do not run.
class GTXPrimitive {
 public:
  static constexpr std::int32_t kPortTimeoutMs = 250;

  GTXPrimitive(zephralRegMapsCPP::RsPublicRegs* publicRegs, std::uint32_t channelCount) noexcept
      : publicRegs_(publicRegs), laneMask_(static_cast<std::uint16_t>((1u << channelCount) - 1)) {}
  virtual ~GTXPrimitive() = default;

  // One transaction on the ports of the mask; done bits missing after 250 ms: 0xBFFA8305 "GTX
  // Data Access Error" (the strobe stays set). A read of a single port returns its data; any
  // other mask, and every write, returns 0.
  std::uint32_t accessPort(std::uint16_t address, std::uint16_t data, std::uint16_t mask, bool write);
  std::uint32_t readSharedPort(std::uint16_t address, std::uint32_t index);
  void writeSharedPorts(std::uint16_t address, std::uint16_t data);
  std::uint32_t readLanePort(std::uint16_t address, std::uint32_t lane);
  void writeAllLanePorts(std::uint16_t address, std::uint16_t data);

  void configureSharedClocking(std::uint32_t select);
  void configureLaneClocking();
  void configureLaneReceivers(std::uint32_t valueA, std::uint16_t valueB);
  void writeLaneDividers(std::uint32_t low, std::uint32_t high);
  // The transceivers' clocking for a sample-clock rate (Hz): shared clocking for 150 to 200 MHz
  // and for 250 MHz, lane clocking for any other rate.
  void configureForSampleRate(double rate);

  std::uint16_t laneMask() const noexcept { return laneMask_; }

 private:
  zephralRegMapsCPP::RsPublicRegs* publicRegs_;
  std::uint16_t laneMask_;
};

}  // namespace zuzephralconfig
