#pragma once
// The board's CPLD (FPGA block 402): each channel's analog path, the clock routing and
// export, the selection of the chip that the FPGA's serial engine talks to, three control
// bits and the CPLD's build date.

#include <cstdint>

#include "zephralRegMapsCPP/Pxie441xCpld.h"
#include "zuZephralHLConfig/ChannelSettings.h"
#include "zuifw/Context.h"
#include "zuifw/InstructionTarget.h"

namespace zuzephralconfig {

// Serial-device codes of the CPLD's selection.
enum SerialDevice : std::uint8_t {
  kSerialAdc0 = 0,  // ADC n is kSerialAdc0 + n, n < 4
  kSerialClockChip = 4,
  kSerialPhaseDac = 5,
  kSerialOffsetDac0 = 6,  // channel n's offset DAC
  kSerialFrontEnd0 = 14,  // channel n's front-end chip
  kSerialNone = 22,
};

// The channel word's inputs: coupling 1 DC, 2 AC; bandwidth code 0 no limit; range index 1
// (0.2 V) to 10 (80 V).
struct ChannelPath {
  std::uint32_t channel;
  std::int32_t coupling;
  std::int32_t bandwidth;
  std::int32_t verticalRange;
};

// Every operation runs its accesses on one status and throws its first failure as
// zuerr::Exception; registers set before it keep their cache.
class CPLDPrimitive {
 public:
  // Finds block 402 under the root and checks it against (0, 0): too old 0xBFFA8186, too new
  // 0xBFFA8187. Reads nothing.
  CPLDPrimitive(zuifw::InstructionTarget* bus, zuifw::ContextInterface* root);
  virtual ~CPLDPrimitive() = default;
  CPLDPrimitive(const CPLDPrimitive&) = delete;
  CPLDPrimitive& operator=(const CPLDPrimitive&) = delete;

  // The channel's word; with protect the range path is 4. A channel above 7 is refused with
  // std::out_of_range before any access.
  void writeChannelConfig(const ChannelPath& path, bool enabled, bool protect);
  void writeChannelConfig(const hsaiGroupA::ChannelSettings& settings, bool enabled, bool protect) {
    writeChannelConfig(ChannelPath{settings.channel, static_cast<std::int32_t>(settings.coupling),
                                   static_cast<std::int32_t>(settings.bandwidth),
                                   static_cast<std::int32_t>(settings.verticalRange)},
                       enabled, protect);
  }
  // Sets the five fields of the channel's word and writes it. A channel above 7 is refused
  // with std::out_of_range before any access.
  void writeChannelRegister(std::uint32_t channel, std::uint8_t inputConnection, bool bandwidthLimit,
                            std::uint8_t rangePath, bool rangeSwitchA, bool rangeSwitchB);
  void writeClockConfig(std::uint8_t routing, std::uint8_t aux, bool exportOff);
  // Reads ClockConfig; enabling needs routing 1 (else 0xBFFA8300, nothing written).
  void enableClockExport(bool enable);
  // The reset word 0x54.
  void writeResetConfig();
  void writeControlBits(bool control0, bool control1, bool control2);
  // The build date's BCD bytes, unchanged.
  void readRevisionDate(std::uint8_t* year, std::uint8_t* month, std::uint8_t* day, std::uint8_t* hour);
  // Writes the device code; throws its failure only when no other exception is propagating.
  void selectSerialDevice(std::uint8_t device);

  zuifw::ContextInterface* context() const noexcept { return context_; }
  zephralRegMapsCPP::Pxie441xCpld& map() noexcept { return map_; }

 private:
  zuifw::ContextInterface* context_;
  zephralRegMapsCPP::Pxie441xCpld map_;
};

}  // namespace zuzephralconfig
