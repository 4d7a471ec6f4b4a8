/*
 * Supplies the default bodies of the consumer's optional hooks: a direct transfer is declined, its
 * completion ignored, and the reserved entry does nothing.
 */
#include "zumrecacq/DataConsumerStrategyInterface.h"

namespace zumrecacq {

void DataConsumerStrategyInterface::completeDirectTransfer(std::uint32_t, const std::uint8_t*, std::uint64_t) {}

void DataConsumerStrategyInterface::reserved() {}

bool DataConsumerStrategyInterface::prepareDirectTransfer() { return false; }

DataConsumerStrategyInterface::~DataConsumerStrategyInterface() = default;

}  // namespace zumrecacq
