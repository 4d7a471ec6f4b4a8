// What the session's state steps do: verify and commit run the expert, initiate and abort
// drive the hardware. Also answers the fetch verification and tells the state machine
// whether the hardware has finished.
#ifndef ZUSDO_SESSION_STATEDELEGATE_H
#define ZUSDO_SESSION_STATEDELEGATE_H

#include <cstdint>
#include <vector>

#include "amiss/sessionState/HardwareIsDoneInterface.h"
#include "amiss/sessionState/SessionStateTransitionInterface.h"
#include "zusdo/fetch/FetchStateVector.h"
#include "zusdo/session/FetchVerifyInterface.h"

namespace zusdo {

class HardwareInterface;
class ScopeExpert;

// A record's reference trigger time as an exact fraction of the Tando period.
struct ReferenceTimestamp {
  std::uint32_t recordNumber = 0;
  std::uint64_t numerator = 0;
  std::uint64_t denominator = 0;
  bool adjusted = false;
};

// Ordered by record number, at most one entry per record.
using ReferenceTimestampTable = std::vector<ReferenceTimestamp>;

class StateDelegate : public amiss::SessionStateTransitionInterface, public FetchVerifyInterface {
 public:
  // Nothing is owned; everything belongs to the same session and outlives the delegate. The
  // expert stays null until the model session installs it.
  StateDelegate(HardwareInterface* hardware, FetchStateVector* fetchStates,
                ReferenceTimestampTable* referenceTimestamps) noexcept
      : hardware(hardware), fetchStates(fetchStates), referenceTimestamps(referenceTimestamps) {}

  // Resolves the expert's verify root.
  void verify() override;
  // Nothing.
  void unverify() override {}
  // The expert's commit: recovery of a bad clocking, routes, then the commit root.
  void commit() override;
  // Clears the acquisition-initiated flag; the hardware keeps its settings.
  void uncommit() override { acquisitionInitiated = false; }
  // Refuses with 0xBFFA90E8 while the clocking status is bad (nothing else happens); else
  // starts the acquisition, resets the fetch states, marks the acquisition initiated and
  // empties the reference timestamps.
  void initiate() override;
  // Stops the acquisition; the acquired records stay fetchable.
  void abort() override;
  // Resolves the expert's fetch root and returns a copy of the fetch parameters.
  FetchParameters verifyFetch() override;
  virtual bool isAcquisitionInitiated() const noexcept { return acquisitionInitiated; }

  // Gives back every route of the expert and marks its commit anchor stale.
  void releaseRoutes();
  void setExpert(ScopeExpert* installed) noexcept { expert = installed; }

 private:
  ScopeExpert& theExpert() const;

  HardwareInterface* hardware;
  ScopeExpert* expert = nullptr;
  FetchStateVector* fetchStates;
  bool acquisitionInitiated = false;
  ReferenceTimestampTable* referenceTimestamps;
};

// A board whose clocks are broken counts as done, so that its settings can still be
// changed; so does one whose queries fail.
class HardwareIsDone : public amiss::HardwareIsDoneInterface {
 public:
  explicit HardwareIsDone(HardwareInterface* hardware) noexcept : hardware(hardware) {}
  bool isHardwareDone() override;

 private:
  HardwareInterface* hardware;
};

}  // namespace zusdo

#endif
