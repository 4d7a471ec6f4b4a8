#pragma once

#include <vector>

#include "zusdo/fetch/FetchParameters.h"
#include "zusdo/fetch/FetchRecord.h"
#include "zusdo/fetch/FetchStateVector.h"
#include "zusdo/fetch/WaveformInfo.h"

namespace zusdo {

// Turns one fetch request into per-record jobs and owns what the jobs point to.
class FetchStrategyInterface {
 public:
  // Returns the jobs of the fetch in the order they must be fetched. dataPointers
  // and infoPointers hold one pointer per record and channel, record-major,
  // channels ascending within a record. scalingByChannel is indexed by channel
  // number. The records point into this strategy, params and readPointers,
  // which must outlive them. Throws std::out_of_range for a mask bit above 31
  // or a channel without scaling, zuerr::Exception for a data type other than
  // 1, 2, 4 or 8 or missing pointer arrays.
  virtual std::vector<FetchRecord> planFetch(const FetchParameters& params, FetchStateVector* readPointers,
                                             const std::vector<ScalingCoefficients>& scalingByChannel,
                                             void* const* dataPointers,
                                             WaveformInfo* const* infoPointers) = 0;

  // Called once after the last record of the fetch.
  virtual void finishFetch() = 0;

  virtual ~FetchStrategyInterface() = default;
};

}  // namespace zusdo
