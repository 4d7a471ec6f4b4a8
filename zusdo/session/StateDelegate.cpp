#include "zusdo/session/StateDelegate.h"

#include <exception>

#include "zusdo/expert/ScopeExpert.h"
#include "zusdo/hardware/HardwareInterface.h"
#include "zusdo/session/SessionErrors.h"

namespace zusdo {

ScopeExpert& StateDelegate::theExpert() const {
  // The model session installs the expert at the end of its construction; a step before
  // that is a fault of the session, reported rather than followed into a null pointer.
  if (expert == nullptr) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                               "zumxl::kErrorSoftwareFault"};
    raiseAt(kErrorSoftwareFault, site, "The session has no expert");
  }
  return *expert;
}

void StateDelegate::verify() { theExpert().verify(); }

void StateDelegate::commit() { theExpert().commit(); }

void StateDelegate::initiate() {
  if (!hardware->isClockingStatusOk()) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                               "zumxl::kErrorSampClkDCMLock"};
    raiseAt(kErrorSampleClockNotLocked, site);
  }
  hardware->startAcquisition();
  fetchStates->resetAll();
  acquisitionInitiated = true;
  referenceTimestamps->clear();
}

void StateDelegate::abort() { hardware->abortAcquisition(); }

FetchParameters StateDelegate::verifyFetch() { return theExpert().verifyFetch(); }

void StateDelegate::releaseRoutes() { theExpert().releaseRoutes(); }

bool HardwareIsDone::isHardwareDone() {
  try {
    if (!hardware->isClockingStatusOk()) return true;
    return hardware->isAcquisitionDone();
  } catch (const std::exception&) {
    return true;
  }
}

}  // namespace zusdo
