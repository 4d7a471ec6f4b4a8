#pragma once
// The eight front-end chips of the second hardware variant, each selected through the CPLD,
// with the settling timer started whenever a chip's attenuator code changes.

#include <cstdint>
#include <memory>
#include <vector>

#include "zuZephralHLConfig/ChannelSettings.h"
#include "zuhsaiconfig/DODAPrimitive.h"

namespace zuzephralconfig {

class CPLDPrimitive;

// Every operation selects the channel's chip first and no device afterwards; when a chip
// operation throws, the CPLD stays on the chip. A channel above 7 is refused with
// std::out_of_range before any access.
class DODAPrimitives {
 public:
  // The settling time every front-end change loads, in the settling block's units.
  static constexpr std::uint32_t kSettlingTime = 20000;

  // Builds the chips of block 421, instances 0 to 7, under the CPLD's block whatever the
  // channel count; the first failure is thrown.
  DODAPrimitives(zuifw::InstructionTarget* bus, zuifw::ContextInterface* cpldBlock, CPLDPrimitive* cpld,
                 zuhsaiconfig::SettlingTimersInterface* settlingTimers, std::uint32_t channelCount);
  virtual ~DODAPrimitives() = default;

  // Writes the front-end word of the settings' channel (0xBFFA8306 for a range index without a
  // path, before any access).
  void applyChannelSettings(const hsaiGroupA::ChannelSettings& settings);
  // The attenuator code's low 16 bits (11 reach the chip).
  void setAttenuatorCode(std::uint32_t channel, std::int32_t code);
  void recoverOverload(std::uint32_t channel);
  // Channels 0 to channel count - 1, in order.
  void recoverOverloadAll();
  void disableAll();

  static zuhsaiconfig::DODARegisterImage toRegisterImage(const hsaiGroupA::ChannelSettings& settings);
  // 0 or 1 as the range's path gives them, 2 for any other path.
  static std::uint8_t toPath(std::uint32_t rangeIndex);

 private:
  template <typename Operation>
  void onChip(std::uint32_t channel, Operation operation);

  CPLDPrimitive* cpld_;
  std::vector<std::shared_ptr<zuhsaiconfig::DODAPrimitive>> chips_;
  std::vector<std::int32_t> deviceCodes_;
  std::uint32_t channelCount_;
};

}  // namespace zuzephralconfig
