#pragma once
// The settling timers of FPGA block 406: durations, starts and waits, and each channel's
// analog configuration, which the board uses to decide how long a change needs to settle.

#include <cstdint>
#include <vector>

#include "zephralRegMapsCPP/GroupASettlingRegs.h"
#include "zuZephralHLConfig/ChannelSettings.h"
#include "zuhsaiconfig/SettlingTimersInterface.h"
#include "zuifw/Context.h"
#include "zuifw/InstructionTarget.h"

namespace zuzephralconfig {

// Durations in the board's timer units, as the device capabilities give them.
struct SettlingTimerValues {
  std::uint32_t settlingTime1;
  std::uint32_t settlingTime2;
  std::uint32_t settlingTime3;
  std::uint32_t settlingTimeImpedance1;
  std::uint32_t settlingTime4;
};

// A channel's analog configuration: coupling 1 DC, 2 AC; impedance 1 = 50 ohm, 2 = 1 Mohm;
// bandwidth code 0 no limit; range index 1 to 10; offset code 0x8000 when unset.
struct ChannelAnalogSettings {
  std::uint32_t channel;
  std::int32_t coupling;
  std::int32_t impedance;
  std::int32_t bandwidth;
  std::int32_t verticalRange;
  std::uint16_t offsetCode;
};

// Every operation runs on one status and throws its first failure as zuerr::Exception; the
// quiet ones (marked) only when no other exception is propagating. A channel above 7 is
// refused with std::out_of_range before any access.
class SettlingTimersPrimitive : public zuhsaiconfig::SettlingTimersInterface {
 public:
  // Finds block 406 under block 400 and checks it against (0, 0). Reads nothing.
  SettlingTimersPrimitive(zuifw::InstructionTarget* bus, zuifw::ContextInterface* configurationBlock,
                          std::uint32_t channelCount);

  void setPhaseDacSettlingTime(std::uint32_t duration) override;  // quiet
  void setAnalogSettlingTime(std::uint32_t duration) override;    // quiet
  void waitForAnalogSettling(std::int32_t timeoutMs) override;    // quiet

  void writeSettlingTimes(const SettlingTimerValues& values);
  // Range index outside 1 to 10 on an enabled channel: 0xBFFA8320, nothing written.
  void writeChannelSettlingConfig(const ChannelAnalogSettings& settings, bool enabled);
  void writeChannelSettlingConfig(const hsaiGroupA::ChannelSettings& settings, bool enabled) {
    writeChannelSettlingConfig(
        ChannelAnalogSettings{settings.channel, static_cast<std::int32_t>(settings.coupling),
                              static_cast<std::int32_t>(settings.impedance), static_cast<std::int32_t>(settings.bandwidth),
                              static_cast<std::int32_t>(settings.verticalRange), settings.offsetDacCode},
        enabled);
  }
  void writeChannelOffsetCode(std::uint32_t channel, std::uint16_t offsetCode);
  // Blocks until every timer has run out, at most timeoutMs; returns 0. Quiet.
  std::int32_t waitUntilSettled(std::int32_t timeoutMs);
  // 0 when settled. Quiet.
  std::uint32_t readSettlingStatus();
  // One entry per channel of the device, read back from the channel registers. Quiet.
  std::vector<std::int32_t> readChannelImpedances();  // 1 = 50 ohm, 2 = 1 Mohm
  std::vector<std::int32_t> readChannelRanges();      // range index; a code above 9 raises 0xBFFA8320
  std::vector<std::int32_t> readChannelCouplings();   // 1 DC, 2 AC

 private:
  using ChannelRegister = zephralRegMapsCPP::GroupASettlingRegs::ChannelSettlingConfigRegister;
  template <typename Decode>
  std::vector<std::int32_t> readChannels(Decode decode);

  zuifw::InstructionTarget* bus_;
  zuifw::ContextInterface* context_;
  zephralRegMapsCPP::GroupASettlingRegs map_;
  std::vector<ChannelRegister*> channels_;
  std::uint32_t channelCount_;
};

}  // namespace zuzephralconfig
