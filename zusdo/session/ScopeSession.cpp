/*
 * Implements the device session. Each public call locks the session mutex and forwards to the
 * state machine, the hardware, the time coordinator or the route-control session. Helpers called
 * with the lock already held compute the live readings behind the read-only functor attributes.
 * Hardware status bits become warning or error codes on a zuerr::Status, and commit promotes some
 * warnings to errors. Readings merge such conditions into the calling thread's status record when
 * one exists. Construction registers the session with the synchronisation service when the IVI
 * lock binding is valid, and destruction unregisters it.
 */
#include "zusdo/session/ScopeSession.h"

#include <boost/bind/bind.hpp>
#include <boost/numeric/conversion/cast.hpp>
#include <boost/thread/locks.hpp>
#include <exception>

#include "atat/iattr/AccessibleInterfaces.h"
#include "rocout/session/RoCoSessionInterface.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "support/zuxlator/json1.h"
#include "support/zuxlator/xlator.h"
#include "zusdo/attributes/AttributeErrors.h"
#include "zusdo/session/ReferenceTimestamps.h"
#include "zusdo/session/SessionErrors.h"

namespace zusdo {

namespace {

using SessionLock = boost::unique_lock<boost::mutex>;

// Codes set by checkHardwareStatus. The positive ones are warnings and the negative ones errors,
// which is what commit's code < 0 test separates.
constexpr std::int32_t kWarningChannelOverload = 0x3FFA9000;
constexpr std::int32_t kErrorHardwareFault = static_cast<std::int32_t>(0xBFFA90E7u);
constexpr std::int32_t kWarningPllUnlocked = 0x3FFA9002;
constexpr std::int32_t kErrorPllUnlocked = static_cast<std::int32_t>(0xBFFA90E1u);
constexpr std::int32_t kWarningClockingStatus = 0x3FFA830B;
constexpr std::int32_t kErrorClockingStatus = static_cast<std::int32_t>(0xBFFA830Bu);
constexpr std::int32_t kErrorHardwareReset = static_cast<std::int32_t>(0xBFFA830Du);
constexpr std::int32_t kWarningDeviceInitialization = 0x3FFA830C;
constexpr std::int32_t kErrorDeviceInitialization = static_cast<std::int32_t>(0xBFFA830Cu);

// A function-local static, so the site is built once on first use and shared by every
// invalid-value raise in this file.
const zuerr::ErrorConstantSite& invalidValueSite() {
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                             "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)"};
  return site;
}

// Sets one hardware condition's code; the translator (and the given items) only when taken.
template <typename Items>
void setHardwareCondition(zuerr::Status& status, std::int32_t code, Items&& items) {
  // Translator info and the given items are added only when setCodeWithConstant reports that the
  // code was taken.
  if (status.setCodeWithConstant(code, ZUERR_CONSTANT_SITE(code))) {
    zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(zuxlator::kDeviceApiXlatorName, &status);
    items(cursor);
  }
}

// Overload for conditions that carry only a code and no elaboration items.
void setHardwareCondition(zuerr::Status& status, std::int32_t code) {
  setHardwareCondition(status, code, [](zuerr::JsonCursor&) {});
}

// The name, once the shared parts are known to be there: a session without a board or a
// route-control session cannot be built, and is refused rather than followed into a null.
std::string checkedName(const char* name, const std::shared_ptr<HardwareInterface>& hardware,
                        const std::shared_ptr<rocout::RoCoSessionInterface>& routeControl) {
  // Runs in resourceName's initialiser, before any member that dereferences hardware (fetchStates
  // calls getNumberOfChannels).
  if (!hardware || !routeControl) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT}, "errorInternalError"};
    raiseAt(kErrorInternal, site, "The session needs a hardware interface and a route-control session");
  }
  // A null name becomes the empty string.
  return name != nullptr ? name : "";
}

// The process's IVI binding, tried again for each session until it succeeds.
clientLockController boundLockController() noexcept {
  // initialize is called on every construction; the constructor checks the result through isValid.
  clientLockController controller;
  controller.initialize();
  return controller;
}

}  // namespace

// Members are built in declaration order, not in the order written here. The delegate needs
// fetchStates and the table, the state machine needs the delegate, and the policies need the state
// machine, so reordering the declarations would hand out pointers to unbuilt members. getMutex
// belongs to the base session, which is built before any member. The functor attributes bind this
// and call back into the session.
ScopeSession::ScopeSession(const std::shared_ptr<HardwareInterface>& hardware,
                           const std::shared_ptr<rocout::RoCoSessionInterface>& routeControl,
                           const ModelDefaults& defaults, const char* resourceName, const char* deviceName,
                           std::int32_t sessionKey)
    : resourceName(checkedName(resourceName, hardware, routeControl)),
      deviceName(deviceName != nullptr ? deviceName : ""),
      sessionKey(sessionKey),
      registry(kErrorAttributeNotFound, kErrorWrongAttributeType, kErrorInternal),
      hardware(hardware),
      routeControl(routeControl),
      hardwareIsDone(hardware.get()),
      fetchStates(hardware->getNumberOfChannels()),
      stateDelegate(hardware.get(), &fetchStates, &referenceTimestamps),
      stateMachine(kErrorDeviceIsRunning, hardwareIsDone, stateDelegate),
      policies(&stateMachine, &stateDelegate),
      startTriggerPolicies(kErrorDeviceIsRunning, &stateMachine, &registry),
      attributeSet(registry, policies, startTriggerPolicies, hardware->getNumberOfChannels(), defaults,
                   hardware.get()),
      hardwareAttributes(registry, hardware.get()),
      recordsDone(1150083, registry, boost::bind(&ScopeSession::getAcquiredRecordCount, this)),
      pointsDone(1150082, registry, boost::bind(&ScopeSession::getFetchPositionSamples, this)),
      fetchBacklog(1150084, registry, boost::bind(&ScopeSession::getFetchPositionSamples, this)),
      acquisitionStatus(1150504, registry, boost::bind(&ScopeSession::isAcquisitionDone, this)),
      autoTriggered(1150278, registry, boost::bind(&ScopeSession::readTriggerState, this)),
      synchronizedFlag(registry),
      timeCoordinator(registry),
      tandoAdjustment(hardware.get(), &registry, &getMutex()),
      tandoAttributeController(&registry, &aliases, &getMutex()),
      tandoController(&stateMachine, &hardwareIsDone, &synchronizedFlag, &timeCoordinator, &getMutex()),
      tandoDriverClient(this),
      tandoTimestampAdjuster(this),
      lockController(boundLockController()),
      synchronisationClient(&tandoAdjustment, &tandoAttributeController, &tandoController, &tandoDriverClient,
                            nullptr, nullptr, &tandoTimestampAdjuster, &lockController.callbacks(),
                            static_cast<std::uint32_t>(sessionKey)) {
  // Without the IVI lock the service could not serialise its calls with the driver's.
  if (lockController.isValid()) {
    // A failed registration is swallowed so the session still opens. The destructor still calls
    // unregisterSession whenever the lock binding is valid.
    try {
      synchronisationClient.registerSession(static_cast<std::uint32_t>(sessionKey));
    } catch (const zuerr::Exception&) {
      // The session opens without the synchronisation service.
    }
  }
}

// Unregistering runs before the members are destroyed, while the client and the Tando helpers it
// points to still exist. Any std::exception is caught so it does not leave the destructor.
ScopeSession::~ScopeSession() {
  if (lockController.isValid()) {
    try {
      synchronisationClient.unregisterSession();
    } catch (const std::exception&) {
    }
  }
}

void ScopeSession::verify() {
  SessionLock lock(getMutex());
  stateMachine.verify();
}

void ScopeSession::unverify() {
  SessionLock lock(getMutex());
  stateMachine.unverify();
}

void ScopeSession::commit() {
  SessionLock lock(getMutex());
  // After a fault or reset reading, the routes are released and the session uncommitted, so the
  // commit that follows starts from the uncommitted state.
  if (hasHardwareFault() || hasHardwareReset()) {
    stateDelegate.releaseRoutes();
    stateMachine.uncommit();
  }
  stateMachine.commit();
  zuerr::Status local;
  // With commit set, overloads are skipped and PLL, clocking and initialisation conditions come
  // out as errors. A negative code is raised only after the commit, so the state stays committed.
  checkHardwareStatus(&local, true);
  if (local.code < 0) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT}, "localStatus.code"};
    raiseAt(local.code, site);
  }
}

void ScopeSession::uncommit() {
  SessionLock lock(getMutex());
  stateMachine.uncommit();
}

void ScopeSession::initiate() {
  SessionLock lock(getMutex());
  stateMachine.initiate();
  // Coordination runs only after initiate returns; if initiate throws, no time pair is taken.
  timeCoordinator.coordinate();
}

void ScopeSession::abort() {
  SessionLock lock(getMutex());
  stateMachine.abort();
}

void ScopeSession::getSessionState(std::int32_t* state) {
  SessionLock lock(getMutex());
  const std::int32_t current = stateMachine.getState();
  // The state is read even when the pointer is null; a null output is simply skipped, as in the
  // other getters.
  if (state != nullptr) *state = current;
}

bool ScopeSession::isHardwareReady() {
  SessionLock lock(getMutex());
  return hardware->isClockingStatusOk();
}

void ScopeSession::sendSoftwareTriggerEdge(std::uint32_t which) {
  SessionLock lock(getMutex());
  // which is unsigned, so only 0 to 3 pass; anything larger raises before the hardware is called.
  if (which > 3) raiseAt(kErrorInvalidValue, invalidValueSite());
  hardware->sendSoftwareTrigger(which);
}

void ScopeSession::writeSkeilonSignalEnable(bool enable) {
  SessionLock lock(getMutex());
  // Only in the Running state; otherwise it raises kErrorNotRunning and writes nothing.
  if (stateMachine.getState() != amiss::Running) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                               "((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 42L)"};
    raiseAt(kErrorNotRunning, site);
  }
  const std::uint32_t n = hardware->getNumberOfChannels();
  // The modes start at zero, so disabling writes 0 to every channel.
  std::vector<std::int32_t> modes(n, 0);
  if (enable) {
    bool any = false;
    for (std::uint32_t i = 0; i < n; ++i) {
      // Each channel's attribute 1150138 is read with its decimal index as the channel name; e.g.
      // channel 2 reads key "2".
      modes[i] = registry.getPublicAPIAttribute<int>(1150138, std::to_string(i).c_str()).get();
      any = any || modes[i] != 0;
    }
    // Enabling while every channel's mode is 0 is an invalid value. The elaboration names
    // attribute 1150138, and nothing reaches the hardware.
    if (!any) {
      zuerr::Status status;
      if (status.setCodeWithConstant(kErrorInvalidValue, invalidValueSite())) {
        zuerr::JsonCursor cursor =
            zuxlator::json1::addTranslatorInfo(zuxlator::kDeviceApiXlatorName, &status);
        zuerr::addElaborationEnumItem(cursor, "kUsageTypeInvalidValue", 1150138, 0);
      }
      throw zuerr::Exception(status);
    }
  }
  // Channels are written one at a time; if a write throws part way, the earlier channels stay
  // written.
  for (std::uint32_t i = 0; i < n; ++i) {
    hardware->writeSkeilonSignalEnable(i, static_cast<std::uint16_t>(modes[i]));
  }
}

void ScopeSession::getStartTimestampInformation(std::int32_t* fractionLow, std::int32_t* fractionHigh,
                                                std::int32_t* secondsLow, std::int32_t* secondsHigh,
                                                double* deviceTime) {
  SessionLock lock(getMutex());
  const CoordinatedTime t = timeCoordinator.getCoordinatedTime();
  // The seconds are split into 32-bit halves; e.g. 0x100000002 gives low 2 and high 1.
  const auto seconds = static_cast<std::uint64_t>(t.seconds);
  if (fractionLow != nullptr) *fractionLow = static_cast<std::int32_t>(t.fraction & 0xFFFFFFFFu);
  if (fractionHigh != nullptr) *fractionHigh = static_cast<std::int32_t>(t.fraction >> 32);
  if (secondsLow != nullptr) *secondsLow = static_cast<std::int32_t>(seconds & 0xFFFFFFFFu);
  if (secondsHigh != nullptr) *secondsHigh = static_cast<std::int32_t>(seconds >> 32);
  if (deviceTime != nullptr) *deviceTime = t.deviceTime;
}

void ScopeSession::measureSyncTiming(double* value) {
  SessionLock lock(getMutex());
  const double measured = hardware->measureSyncTiming(1000);
  if (value != nullptr) *value = measured;
}

void ScopeSession::resetSyncMeasurement() {
  SessionLock lock(getMutex());
  hardware->resetSyncMeasurement();
}

void ScopeSession::configureSyncMeasurement() {
  SessionLock lock(getMutex());
  hardware->disableSyncMeasurement();
}

void ScopeSession::configureSyncPulse() {
  SessionLock lock(getMutex());
  hardware->sendSyncPulse();
}

bool ScopeSession::getTandoTimestamp(std::uint32_t record, std::uint64_t* numerator, std::uint64_t* denominator,
                                     double timeoutSeconds) {
  SessionLock lock(getMutex());
  // Converted before any hardware work, so a bad time-out throws the boost cast exception with
  // nothing done.
  const std::int32_t ms = timeoutMilliseconds(timeoutSeconds);
  // The period as the attributes hold it now; reading them runs no policy.
  const TandoPeriod period{
      dynamic_cast<iattr::CoercedReaderAccessibleInterface<unsigned int>&>(*registry.getAttribute(8546, ""))
          .readCoerced(),
      dynamic_cast<iattr::CoercedReaderAccessibleInterface<double>&>(*registry.getAttribute(10735, ""))
          .readCoerced()};
  std::uint64_t n = 0;
  std::uint64_t d = 0;
  // The outputs are written only on success; on false they keep their values.
  if (!ownReferenceTimestamp(*hardware, referenceTimestamps, record, ms, period, n, d)) return false;
  if (numerator != nullptr) *numerator = n;
  if (denominator != nullptr) *denominator = d;
  return true;
}

void ScopeSession::resetAttribute(const std::int32_t& id, const char* channel) {
  SessionLock lock(getMutex());
  // getAttribute resolves the id and channel, and reset restores that attribute's default.
  registry.getAttribute(id, channel)->reset();
}

void ScopeSession::mergeIntoThreadStatus(const zuerr::Status& local) {
  // A zero code carries nothing, and outside a C call there is no thread record; in both cases
  // nothing is merged.
  if (local.code == 0) return;
  if (zuerr::Status* status = threadStatus.get()) status->mergeFrom(local, nullptr);
}

void ScopeSession::checkHardwareIntoThreadStatus() {
  zuerr::Status local;
  // With the commit flag clear, overloads are reported and the PLL, clocking and initialisation
  // conditions stay warnings.
  checkHardwareStatus(&local, false);
  mergeIntoThreadStatus(local);
}

AcquisitionStatus ScopeSession::isAcquisitionDone() {
  checkHardwareIntoThreadStatus();
  // Outside Running the acquisition counts as complete without asking the hardware; the hardware
  // check still runs first.
  if (stateMachine.getState() != amiss::Running) return kAcquisitionStatusComplete;
  return hardware->isAcquisitionDone() ? kAcquisitionStatusComplete : kAcquisitionStatusInProgress;
}

std::uint64_t ScopeSession::getFetchPosition(const boost::optional<std::uint64_t>& record, bool* reached) {
  // Copied because resolveFetchPosition fills in the first record when none is given, and the
  // caller's optional must stay unchanged.
  boost::optional<std::uint64_t> copy = record;
  const std::uint64_t samples = resolveFetchPosition(copy, reached);
  checkHardwareIntoThreadStatus();
  return samples;
}

std::uint64_t ScopeSession::resolveFetchPosition(boost::optional<std::uint64_t>& record, bool* reached) {
  // Before an initiate the position is 0, and reached is left untouched.
  if (!stateDelegate.isAcquisitionInitiated()) return 0;
  const FetchParameters snapshot = stateDelegate.verifyFetch();
  if (!record) record = snapshot.firstRecord;
  auto relativeTo = static_cast<FetchRelativeTo>(snapshot.relativeTo);
  std::int64_t offset = snapshot.offset;
  // A read-pointer offset becomes a start offset: with read position 100 and offset -10, the
  // hardware gets start-relative 90.
  if (relativeTo == kFetchRelativeToReadPointer) {
    std::size_t channel = 0;
    const std::uint64_t mask = snapshot.channelMask & 0xFFFFFFFFull;
    // The read position comes from the lowest set channel in the low 32 bits of the mask; e.g.
    // mask 0b1100 uses channel 2. An empty mask falls back to channel 0, which also keeps
    // __builtin_ctzll away from a zero argument.
    if (mask != 0) channel = static_cast<std::size_t>(__builtin_ctzll(mask));
    const std::uint64_t position = fetchStates.getReadPosition(channel, *record, false);
    // numeric_cast throws instead of wrapping a position above the int64 range.
    offset += boost::numeric_cast<std::int64_t>(position);
    relativeTo = kFetchRelativeToStart;
  }
  return hardware->resolveFetchPosition(*record, relativeTo, offset, reached);
}

double ScopeSession::getFetchPositionSamples() {
  bool reached = false;
  // Converted to double for the functor attributes; the reached flag is discarded.
  return static_cast<double>(getFetchPosition(boost::none, &reached));
}

std::uint64_t ScopeSession::getAcquiredRecordCount() {
  // 0 before an initiate, and in that case no hardware check runs.
  if (!stateDelegate.isAcquisitionInitiated()) return 0;
  const std::uint64_t count = hardware->getAcquiredRecordCount();
  checkHardwareIntoThreadStatus();
  return count;
}

bool ScopeSession::readTriggerState() {
  if (!stateDelegate.isAcquisitionInitiated()) return false;
  return hardware->readTriggerState();
}

HardwareStatus ScopeSession::readStatus() {
  HardwareStatus status;
  hardware->readHardwareStatus(status);
  return status;
}

std::int32_t ScopeSession::checkHardwareStatus(zuerr::Status* status, bool commit) {
  // A null status has nothing to fill, so it returns 0. An error already in the status is returned
  // as it is, without reading the hardware.
  if (status == nullptr) return 0;
  if (status->code < 0) return status->code;
  const HardwareStatus s = readStatus();
  // Overloads are reported only outside commit. Each set bit among the low eight becomes a channel
  // number; e.g. 0b101 lists channels 0 and 2.
  if (s.overloadedChannels != 0 && !commit) {
    setHardwareCondition(*status, kWarningChannelOverload, [&s](zuerr::JsonCursor& cursor) {
      std::vector<std::uint32_t> channels;
      for (std::uint32_t bit = 0; bit < 8; ++bit) {
        if ((s.overloadedChannels >> bit) & 1u) channels.push_back(bit);
      }
      zuerr::addElaborationUInt32ListItem(cursor, "kUsageTypeChannelName", channels);
    });
  }
  // Several conditions may be present at once. Each is offered to the status in turn, and
  // setCodeWithConstant decides whether its code is taken.
  if (s.statusBit10or11 != 0) setHardwareCondition(*status, kErrorHardwareFault);
  if (s.statusBit9 != 0) setHardwareCondition(*status, commit ? kErrorPllUnlocked : kWarningPllUnlocked);
  if (s.clockingFault != 0)
    setHardwareCondition(*status, commit ? kErrorClockingStatus : kWarningClockingStatus);
  if (s.statusBit14 != 0) setHardwareCondition(*status, kErrorHardwareReset);
  if (s.statusBit8 != 0) {
    setHardwareCondition(*status, commit ? kErrorDeviceInitialization : kWarningDeviceInitialization);
  }
  return status->code;
}

bool ScopeSession::hasHardwareFault() {
  const HardwareStatus s = readStatus();
  // These are the same bits that checkHardwareStatus reports as a hardware fault and as an
  // unlocked PLL.
  return s.statusBit10or11 != 0 || s.statusBit9 != 0;
}

bool ScopeSession::hasHardwareReset() { return readStatus().statusBit14 != 0; }

void ScopeSession::releaseAllRoutes() {
  SessionLock lock(getMutex());
  const zurocoapi::TerminalContainerHandle container =
      routeControl->getTerminalNamesAndAttributesForDevice(deviceName.c_str(), {});
  // The guard destroys the container on every exit from this function, including an exception from
  // the iterator calls or the clock call below.
  struct ContainerGuard {
    rocout::RoCoSessionInterface* session;
    zurocoapi::TerminalContainerHandle container;
    ~ContainerGuard() { session->terminalContainerDestroy(container); }
  } guard{routeControl.get(), container};
  for (zurocoapi::TerminalIteratorHandle it = routeControl->terminalContainerBegin(container);
       !routeControl->terminalIteratorIsEnd(container, it); routeControl->terminalIteratorNext(&it)) {
    try {
      const char* name = routeControl->terminalIteratorGetStringAttribute(container, it, "name");
      // The terminal path is /device/name; e.g. device dev and name t0 give /dev/t0, and a null
      // name gives /dev/.
      const std::string terminal = "/" + deviceName + "/" + (name != nullptr ? name : "");
      routeControl->resetTerminal(terminal.c_str(), "default");
    } catch (const zuerr::Exception&) {
      // One terminal that cannot be reset does not keep the others.
    }
  }
  // Runs after the loop, whether or not every terminal could be reset.
  hardware->configureExportedReferenceClock(kClockingTerminalNoSource);
}

}  // namespace zusdo
