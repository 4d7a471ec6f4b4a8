#pragma once
// The eight offset DACs of the second hardware variant, each selected through the CPLD.

#include <cstdint>
#include <memory>
#include <vector>

#include "zuhsaiconfig/OffsetDACPrimitive.h"

namespace zuzephralconfig {

class CPLDPrimitive;

class OffsetPrimitives {
 public:
  // Builds the DACs of block 420, instances 0 to 7, under the CPLD's block whatever the
  // channel count; the first failure is thrown.
  OffsetPrimitives(zuifw::InstructionTarget* bus, zuifw::ContextInterface* cpldBlock, CPLDPrimitive* cpld,
                   std::uint32_t channelCount);
  virtual ~OffsetPrimitives() = default;

  // Selects the channel's DAC, writes the code's low 16 bits and selects no device. A channel
  // above 7 is refused with std::out_of_range before any access; after a failed write the
  // CPLD stays on the DAC.
  void setOffsetDacCode(std::uint32_t channel, std::int32_t code);
  std::uint32_t channelCount() const noexcept { return channelCount_; }

 private:
  CPLDPrimitive* cpld_;
  std::vector<std::shared_ptr<zuhsaiconfig::OffsetDACPrimitive>> dacs_;
  std::vector<std::int32_t> deviceCodes_;
  std::uint32_t channelCount_;
};

}  // namespace zuzephralconfig
