/*
 * Holds eight offset DACs and their CPLD device codes, one per instance, and routes each code
 * write through the CPLD's selection.
 */
#include "zuzephralconfig/OffsetPrimitives.h"

#include "zuhsaiconfig/ConfigErrors.h"
#include "zuzephralconfig/CPLDPrimitive.h"

namespace zuzephralconfig {

OffsetPrimitives::OffsetPrimitives(zuifw::InstructionTarget* bus, zuifw::ContextInterface* cpldBlock,
                                   CPLDPrimitive* cpld, std::uint32_t channelCount)
    : cpld_(cpld), channelCount_(channelCount) {
  for (std::uint8_t instance = 0; instance < 8; ++instance) {
    dacs_.push_back(std::make_shared<zuhsaiconfig::OffsetDACPrimitive>(bus, cpldBlock, 420, instance));
    // Device codes run consecutively from kSerialOffsetDac0, so instance n answers to
    // kSerialOffsetDac0 + n.
    deviceCodes_.push_back(kSerialOffsetDac0 + instance);
  }
}

void OffsetPrimitives::setOffsetDacCode(std::uint32_t channel, std::int32_t code) {
  // The index is checked before the CPLD is touched.
  zuhsaiconfig::checkIndex(channel, deviceCodes_.size());
  cpld_->selectSerialDevice(static_cast<std::uint8_t>(deviceCodes_[channel]));
  zuhsaiconfig::checkIndex(channel, dacs_.size());
  dacs_[channel]->writeCode(static_cast<std::uint16_t>(code));
  // Deselection happens only after a successful write.
  cpld_->selectSerialDevice(kSerialNone);
}

}  // namespace zuzephralconfig
