// One open device session: the registry and attribute set, the state machine with its
// delegate, the live readings, the synchronisation helpers; it shares the hardware and the
// route-control session with whoever created them. The model sessions derive from it, add
// their expert and their model attributes.
#ifndef ZUSDO_SESSION_SCOPESESSION_H
#define ZUSDO_SESSION_SCOPESESSION_H

#include <boost/optional.hpp>
#include <boost/thread/tss.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "amiss/sessionState/SmartSessionStateTransition.h"
#include "atat/attributes/AttributeRegistry.h"
#include "atat/session/ErrorStore.h"
#include "atat/session/Session.h"
#include "support/zuerr/Status.h"
#include "zusdo/attributeSet/ScopeAttributeSet.h"
#include "zusdo/attributes/MappedAttribute.h"
#include "zusdo/attributes/SessionAccessPolicies.h"
#include "zusdo/fetch/FetchStateVector.h"
#include "zusdo/hardware/HardwareInterface.h"
#include "zusdo/session/FunctorReadOnlyAttribute.h"
#include "zusdo/session/ModelDefaults.h"
#include "zusdo/session/RangeTableAttributes.h"
#include "zusdo/session/StateDelegate.h"
#include "zusdo/tando/AliasedAttributeMap.h"
#include "zusdo/tando/TandoAdapters.h"
#include "zusdo/tando/TimeCoordinator.h"

namespace rocout {
class RoCoSessionInterface;
}

namespace zusdo {

class ScopeSession : public atat::Session {
 public:
  // The hardware and the route-control session are shared (not owned); the defaults are read
  // during construction only. A failing member unwinds those built before it.
  ScopeSession(const std::shared_ptr<HardwareInterface>& hardware,
               const std::shared_ptr<rocout::RoCoSessionInterface>& routeControl,
               const ModelDefaults& defaults, const char* resourceName, const char* deviceName,
               std::int32_t sessionKey);
  // Unregisters from the synchronisation service (errors swallowed), then the members go in
  // reverse order.
  ~ScopeSession() override;

  // 2: the resource name, unchanged.
  const char* getResourceName() const override { return resourceName.c_str(); }
  // 3: nothing; the session stays usable until its last reference goes.
  virtual void close() {}

  // Slots 4 to 21 hold the session mutex for their whole work.
  virtual void verify();
  virtual void unverify();
  // Recovers the routes after a hardware fault or reset, commits, then raises an error-level
  // hardware condition (the session stays committed).
  virtual void commit();
  virtual void uncommit();
  // Initiates, then pairs device time and system time.
  virtual void initiate();
  virtual void abort();
  virtual void getSessionState(std::int32_t* state);
  virtual bool isHardwareReady();
  // The acquired records of the fetch settings into the callers' buffers and waveform records:
  // 0xBFFA402A before an initiate; the time-out (seconds) bounds the whole fetch, -1 waits
  // without limit, 0 takes what is there (0xBFFA4016 when nothing is).
  virtual void fetch(void* const* dataDestinations, void* const* informationDestinations,
                     double timeoutSeconds);
  // which 0 to 3; other values: 0xBFFA0010, the hardware is not called.
  virtual void sendSoftwareTriggerEdge(std::uint32_t which);
  // While running: each channel's Skeilon mode (enable) or 0 (disable) to the hardware.
  virtual void writeSkeilonSignalEnable(bool enable);
  // The coordinated system time as the four 32-bit words of its 128-bit timestamp, least
  // significant first (fraction of the second in 2^-64 s, then seconds since 1904), and the
  // device time.
  virtual void getStartTimestampInformation(std::int32_t* fractionLow, std::int32_t* fractionHigh,
                                            std::int32_t* secondsLow, std::int32_t* secondsHigh,
                                            double* deviceTime);
  virtual void measureSyncTiming(double* value);
  virtual void resetSyncMeasurement();
  virtual void configureSyncMeasurement();
  virtual void configureSyncPulse();
  // A record's reference timestamp; built with the session fetch.
  virtual bool getTandoTimestamp(std::uint32_t record, std::uint64_t* numerator, std::uint64_t* denominator,
                                 double timeoutSeconds);
  // Resets one attribute to its default (0xBFFA000C for an unknown key).
  virtual void resetAttribute(const std::int32_t& id, const char* channel);

  // Slots 22 to 30 are called with the session mutex already held.
  virtual AcquisitionStatus isAcquisitionDone();
  virtual std::uint64_t getFetchPosition(const boost::optional<std::uint64_t>& record, bool* reached);
  virtual std::uint64_t resolveFetchPosition(boost::optional<std::uint64_t>& record, bool* reached);
  virtual double getFetchPositionSamples();
  virtual std::uint64_t getAcquiredRecordCount();
  virtual bool readTriggerState();
  // The hardware status into warnings and errors of status (commit: conditions that are
  // warnings otherwise become errors); returns its code.
  virtual std::int32_t checkHardwareStatus(zuerr::Status* status, bool commit);
  virtual bool hasHardwareFault();
  virtual bool hasHardwareReset();

  // Resets every terminal of the device and unexports the reference clock.
  void releaseAllRoutes();

  // The calling thread's status record of the current C call; null outside one.
  zuerr::Status* getThreadStatus() const { return threadStatus.get(); }
  boost::thread_specific_ptr<zuerr::Status>& threadStatusSlot() noexcept { return threadStatus; }

  atat::ErrorStore lastError;
  const std::string resourceName;
  const std::string deviceName;
  const std::int32_t sessionKey;
  atat::AttributeRegistry registry;
  const std::shared_ptr<HardwareInterface> hardware;
  const std::shared_ptr<rocout::RoCoSessionInterface> routeControl;
  HardwareIsDone hardwareIsDone;
  FetchStateVector fetchStates;
  ReferenceTimestampTable referenceTimestamps;
  StateDelegate stateDelegate;
  amiss::SmartSessionStateTransition stateMachine;
  SessionAccessPolicies policies;
  StartTriggerPolicies startTriggerPolicies;
  ScopeAttributeSet attributeSet;
  HardwareAttributeGroup hardwareAttributes;
  FunctorReadOnlyAttribute<long> recordsDone;
  FunctorReadOnlyAttribute<double> pointsDone;
  FunctorReadOnlyAttribute<double> fetchBacklog;
  FunctorReadOnlyAttribute<AcquisitionStatus> acquisitionStatus;
  FunctorReadOnlyAttribute<bool> autoTriggered;
  SynchronizedFlag synchronizedFlag;

 private:
  // The local status merged into the calling thread's record, when there is one.
  void mergeIntoThreadStatus(const zuerr::Status& local);
  // Reads the hardware (commit flag clear) and merges a non-zero code into the thread's status.
  void checkHardwareIntoThreadStatus();
  HardwareStatus readStatus();
  // Moves a synchronised record's reference trigger by the reference session's trigger time.
  void adjustTriggerTime(FetchRecord& record, std::int32_t remainingMs);
  boost::optional<double> referenceOffset(std::uint32_t record, std::int32_t timeoutMs);

  boost::thread_specific_ptr<zuerr::Status> threadStatus;

 public:
  TimeCoordinator timeCoordinator;
  AliasedAttributeMap aliases;
  TandoAdjustmentImpl tandoAdjustment;
  TandoAttributeControllerImpl tandoAttributeController;
  TandoControllerImpl tandoController;
  TandoDriverClientImpl<ScopeSession> tandoDriverClient;
  TandoTimestampAdjusterImpl<ScopeSession> tandoTimestampAdjuster;
  // Bound before the client is made, which copies its lock pair.
  const clientLockController lockController;
  ajelch::AJELClientImpl synchronisationClient;
};

}  // namespace zusdo

#endif
