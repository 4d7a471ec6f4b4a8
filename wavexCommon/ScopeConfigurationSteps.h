// How the configuration operations of the driver object handle the status of each attribute
// write.
#ifndef WAVEXCOMMON_SCOPECONFIGURATIONSTEPS_H
#define WAVEXCOMMON_SCOPECONFIGURATIONSTEPS_H

#include "support/iviengine/IviEngineTypes.h"
#include "wavexCommon/StatusMerge.h"

namespace wavexcommon {

// Steps whose failures are recorded with an elaboration (0 for none). A negative status ends the
// sequence; the first warning, the lock's included, is kept unless an error follows.
class RecordedSteps {
 public:
  explicit RecordedSteps(zuivi::ViSession vi, zuivi::ViStatus lockStatus = 0) noexcept
      : vi_(vi), result_(lockStatus > 0 ? lockStatus : 0) {}
  // False when the status is an error.
  bool step(zuivi::ViStatus status, zuivi::ViInt32 elaboration = 0) noexcept;
  zuivi::ViStatus result() const noexcept { return result_; }

 private:
  zuivi::ViSession vi_;
  zuivi::ViStatus result_;
};

// Steps of one parameter each: a negative status ends the sequence and is recorded with the
// parameter's position (the session is position 1) and an elaboration; warnings are dropped.
class ParameterSteps {
 public:
  explicit ParameterSteps(zuivi::ViSession vi) noexcept : vi_(vi) {}
  bool step(zuivi::ViStatus status, zuivi::ViInt32 elaboration, zuivi::ViInt32 position) noexcept;
  zuivi::ViStatus result() const noexcept { return result_; }

 private:
  zuivi::ViSession vi_;
  zuivi::ViStatus result_ = 0;
};

}  // namespace wavexcommon

#endif
