#include "zumrecacq/DataConsumerStrategyInterface.h"

namespace zumrecacq {

void DataConsumerStrategyInterface::completeDirectTransfer() {}

void DataConsumerStrategyInterface::reserved() {}

bool DataConsumerStrategyInterface::prepareDirectTransfer() { return false; }

DataConsumerStrategyInterface::~DataConsumerStrategyInterface() = default;

}  // namespace zumrecacq
