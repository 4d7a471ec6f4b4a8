#pragma once

#include "zumrecacq/DataConsumerStrategyInterface.h"

namespace zusdo {

// The session side's name for the engine's byte sink.
class DataConsumerInterface : public zumrecacq::DataConsumerStrategyInterface {};

}  // namespace zusdo
