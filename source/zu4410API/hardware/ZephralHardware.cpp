/*
 * Drives a real board as a zusdo::HardwareInterface. The constructor opens the FPGA session, reads
 * device path and model code, and builds capabilities, calibration-data session and library
 * through injectable factories. initialize() then builds register bus, subsystem map, contexts,
 * configuration primitives, verifier, high-level commit, synchronisation resources, acquisition
 * engine and default FPGA resources in dependency order. recoverHardware tears them down in
 * reverse, downloads the bitfile again inside a device reset, and rebuilds. Five change flags,
 * cleared together only by a coarse Tando adjustment, feed hasSyncStateChanged. Default factories
 * live in one mutex-guarded store.
 */
#include "source/zu4410API/hardware/ZephralHardware.h"

#include <sched.h>

#include <boost/algorithm/string/join.hpp>
#include <boost/format.hpp>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <limits>
#include <mutex>

#include "atat/ranges/DefaultComparison.h"
#include "rocout/session/RoCoSessionInterface.h"
#include "source/zu4410API/hardware/MultirecordAcquisitionEngine.h"
#include "support/zuapal/tStatus.h"
#include "support/zuapal/tTimeout.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"
#include "support/zuxlator/json1.h"
#include "support/zuxlator/xlator.h"
#include "zu4410u.h"
#include "zuGroupAUtilities/zuGroupAUtilities.h"
#include "zuZephralHLConfig/GroupAHLCommitHardware.h"
#include "zuZephralHLConfig/zu4410CalDataLib.h"
#include "zusdo/builders/utilities.h"
#include "zusdo/fetch/FetchRecord.h"

namespace zu4410API {

namespace {

constexpr std::int32_t kErrorNotSupported = static_cast<std::int32_t>(0xBFFA0011);
constexpr std::int32_t kErrorTimestampsIncomplete = static_cast<std::int32_t>(0xBFFA2003);
constexpr std::int32_t kErrorNoStartTimestamp = static_cast<std::int32_t>(0xBFFA4016);
constexpr std::int32_t kErrorDram = static_cast<std::int32_t>(0xBFFA8308);
constexpr std::int32_t kErrorSoftwareFault = static_cast<std::int32_t>(0xBFFA9178);
constexpr std::int32_t kErrorInvalidAttributeValue = static_cast<std::int32_t>(0xBFFA9126);

// The subsystem looked up in the FPGA's context 0 during initialize.
constexpr std::uint16_t kScopeSubsystem = 2000;
// Bits of the high-level commit's status flags. Bits 9, 10 and 11 force the default clock in
// initialize; readHardwareStatus reports bits 8, 9, 10 or 11, and 14.
constexpr std::uint32_t kStatusBit8 = 0x100;
constexpr std::uint32_t kStatusBit9 = 0x200;
constexpr std::uint32_t kStatusBit10 = 0x400;
constexpr std::uint32_t kStatusBit11 = 0x800;
constexpr std::uint32_t kStatusBit14 = 0x4000;
// The bandwidth kind whose presence among the valid bandwidths makes hasFixedBandwidth false.
constexpr std::int32_t kBandwidthFull = 1;
// Longest wait for the commit's settling before a sync measurement reset or an acquisition start.
constexpr std::uint32_t kSettleTimeoutMs = 5000;
// Time allowed for the engine to report done after an abort.
constexpr std::uint64_t kAbortWaitMs = 1000;

// Sites whose error constant is the code's expression as the headers write it.
const zuerr::ErrorConstantSite kNotSupportedSite{{__FILE__, __LINE__, "zu4410api"},
                                                 "(((-2147483647L-1) + 0x3FFA0000L) + 0x11)"};
const zuerr::ErrorConstantSite kTimestampsIncompleteSite{
    {__FILE__, __LINE__, "zu4410api"}, "((((-2147483647L-1) + 0x3FFA0000L) + 0x2000)+0x0003L)"};
const zuerr::ErrorConstantSite kNoStartTimestampSite{{__FILE__, __LINE__, "zu4410api"},
                                                     "((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 22L)"};

// Raises with the device API's translator and, when given, one plain string in its ordered data.
[[noreturn]] void raiseTranslated(std::int32_t code, const zuerr::ErrorConstantSite& site,
                                  const char* orderedText = nullptr) {
  zuerr::Exception error;
  // The translator and the ordered text are added only when the status accepted the code; the
  // exception is thrown either way.
  if (error.status.setCodeWithConstant(code, site)) {
    zuerr::JsonCursor cursor =
        zuxlator::json1::addTranslatorInfo(zuxlator::kDeviceApiXlatorName, &error.status);
    if (orderedText != nullptr && cursor.cursor != nullptr) {
      cursor.cursor = jsonz_addString(cursor.cursor, nullptr, orderedText, &cursor.grower);
    }
  }
  throw error;
}

// A failed platform status of the bus, the map or a context becomes the exception.
void throwIfPlatformError(const nZUAPALS100::tStatus& status) {
  if (!status.isError()) return;
  zuerr::Exception error;
  status.mergeInto(error.status);
  throw error;
}

std::shared_ptr<rocout::RoCoSessionInterface> requireRouteControl(
    std::shared_ptr<rocout::RoCoSessionInterface> routeControl) {
  // A null route control is refused before the FPGA session, which dereferences it, is
  // constructed.
  if (!routeControl) zusdo::raiseEmptyMember(zusdo::nullErrCode);
  return routeControl;
}

template <typename T>
std::shared_ptr<T> requireShared(std::unique_ptr<T> object) {
  // A factory that is missing, or that returns null, ends construction with the empty-member
  // error.
  if (!object) zusdo::raiseEmptyMember(zusdo::nullErrCode);
  return std::shared_ptr<T>(std::move(object));
}

std::uint32_t modelCodeOfSession(std::uint32_t session) {
  return zuGroupAUtilities::getProductInfo(session).modelCode;
}

// Impedance 50 ohm (within the attribute library's tolerance) is code 1, anything else 2.
std::uint32_t impedanceCode(double impedance) noexcept {
  return atat::DefaultComparison<double>::compare(impedance, 50.0) == 0 ? 1 : 2;
}

std::uint32_t couplingCode(zusdo::VerticalCoupling coupling) {
  switch (coupling) {
    case zusdo::kVerticalCouplingAc:
      return 2;
    case zusdo::kVerticalCouplingDc:
      return 1;
    default:
      break;
  }
  // An unknown coupling raises the invalid-attribute-value error, with an elaboration naming the
  // vertical coupling.
  zuerr::Exception error;
  if (error.status.setCodeWithConstant(
          kErrorInvalidAttributeValue,
          ZUERR_CONSTANT_SITE_IN("zu4410api", zumxl::kErrorInvalidAttributeValue))) {
    zuerr::JsonCursor cursor =
        zuxlator::json1::addTranslatorInfo(zuxlator::kDeviceApiXlatorName, &error.status);
    if (cursor.cursor != nullptr) zusdo::addElaborationComment(cursor, "Invalid vertical coupling");
  }
  throw error;
}

// Start 482 -> 0, Trigger 483 -> 1, Pretrigger 477 -> 2, Now 481 -> 3, Read Pointer 388 -> 4,
// anything else -> 2.
std::int32_t engineRelativeTo(std::int32_t relativeTo) noexcept {
  switch (relativeTo) {
    case 482:
      return 0;
    case 483:
      return 1;
    case 481:
      return 3;
    case 388:
      return 4;
    default:
      return 2;
  }
}

// Pretrigger and Trigger, the two positions at which fetchRecords compensates the residual delay.
bool isRelativeToTrigger(std::int32_t relativeTo) noexcept { return relativeTo == 477 || relativeTo == 483; }

std::uint32_t sourceKind(zusdo::TriggerType type) noexcept {
  switch (type) {
    case zusdo::kTriggerTypeDigital:
      return wavexFPGA::TriggerSubsystem::kSourceDigital;
    case zusdo::kTriggerTypeSoftware:
      return wavexFPGA::TriggerSubsystem::kSourceSoftware;
    default:
      // Any other type, immediate included, starts from the immediate source.
      return wavexFPGA::TriggerSubsystem::kSourceImmediate;
  }
}

std::uint8_t triggerTypeCode(zusdo::TriggerType type) noexcept {
  switch (type) {
    case zusdo::kTriggerTypeEdge:
    case zusdo::kTriggerTypeHysteresis:
      // Hysteresis triggers are programmed as edge triggers.
      return wavexFPGA::TriggerSubsystem::kTypeEdge;
    case zusdo::kTriggerTypeWindow:
      return wavexFPGA::TriggerSubsystem::kTypeWindow;
    case zusdo::kTriggerTypeSoftware:
      return wavexFPGA::TriggerSubsystem::kTypeSoftware;
    case zusdo::kTriggerTypeDigital:
      return wavexFPGA::TriggerSubsystem::kTypeDigital;
    default:
      return wavexFPGA::TriggerSubsystem::kTypeNone;
  }
}

// Sleeps the whole time, resuming after a signal with what is left.
void sleepMilliseconds(std::uint32_t ms) noexcept {
  // Example: 1500 ms is 1 s and 500000000 ns.
  timespec request{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  // nanosleep writes the unslept time into remaining, which becomes the next request. Any error
  // other than EINTR ends the sleep early.
  timespec remaining{};
  while (nanosleep(&request, &remaining) != 0 && errno == EINTR) request = remaining;
}

// The synchronisation primitives count in signed 32 bits: an unsigned argument that does not
// fit is refused rather than wrapped (0xFFFFFFFF would become "no time-out").
std::int32_t signedArgument(std::uint32_t value) {
  // Example: 0x7FFFFFFF passes; 0x80000000 and above raise the invalid-parameter error.
  if (value > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
    raiseTranslated(zuapalerr_invalidParameter,
                    ZUERR_CONSTANT_SITE_IN("zu4410api", nZUAPALS100_tStatus_kInvalidParameter));
  }
  return static_cast<std::int32_t>(value);
}

// The error constant names the call as it is written.
const zuerr::ErrorConstantSite kHardwareClockingStatusSite{
    {__FILE__, __LINE__, "zu4410api"}, "zu4410u_readClockingStatus(devicePath.c_str(), &clockingStatus)"};

}  // namespace

// Members are initialised in declaration order. Each later initializer uses earlier ones (handle,
// device path, model code, capabilities, cal-data session), so that order must stay. A null
// resource name becomes the empty string. The bandwidth table starts with one 0 per channel.
ZephralHardware::ZephralHardware(const char* deviceName, const char* bitfilePath, bool forceDownload,
                                 std::shared_ptr<rocout::RoCoSessionInterface> routeControl,
                                 const char* resourceName, ZephralHardwareFactories factories)
    : factories_(std::move(factories)),
      fpgaSession_(deviceName, bitfilePath, forceDownload, *requireRouteControl(routeControl),
                   resourceName != nullptr ? resourceName : ""),
      devicePath_(zuGroupAUtilities::getDevicePath(fpgaSession_.handle())),
      modelCode_(modelCodeOfSession(fpgaSession_.handle())),
      deviceCapabilities_(
          requireShared(factories_.createDevCaps ? factories_.createDevCaps(modelCode_) : nullptr)),
      calDataSession_(devicePath_, deviceCapabilities_->getModelCode()),
      calData_(requireShared(factories_.createCalDataLib
                                 ? factories_.createCalDataLib(calDataSession_.getHandle(), modelCode_)
                                 : nullptr)),
      routeControl_(std::move(routeControl)),
      resourceName_(resourceName != nullptr ? resourceName : ""),
      bitfile_(fpgaSession_.handle()),
      lastBandwidthKind_(deviceCapabilities_->getNumberOfChannels(), 0) {
  // Runs once every member is built; if it throws, the members already built are destroyed.
  initialize();
}

// Members go in reverse order of declaration: the FPGA session is closed last.
ZephralHardware::~ZephralHardware() = default;

hsaiGroupA::GroupADevCaps& ZephralHardware::caps() { return *deviceCapabilities_; }

void ZephralHardware::initialize() {
  const std::uint32_t session = fpgaSession_.handle();
  // The bus resources come first: the bus is built from their registers and FIFO, the map from the
  // bus, and the contexts from the map.
  registerBusResources_.reset(std::make_unique<zuifw::RegisterBusFpgaResourcesHw>(bitfile_, session, 0));

  nZUAPALS100::tStatus status;
  registerBus_.reset(std::make_unique<zuifw::FIFORegBus>(
      registerBusResources_->controlRegister(), registerBusResources_->statusRegister(),
      registerBusResources_->dataRegister(), registerBusResources_->instructionFifo(), status, false));
  // Each platform status is checked right after the step that sets it, so a failing step stops
  // before the next one uses its result.
  throwIfPlatformError(status);
  subsystemMap_.reset(std::make_unique<zuifw::SubsystemMap>(registerBus_.get(), status));
  throwIfPlatformError(status);
  // Context 0 of the map and, inside it, instance 0 of the scope subsystem.
  fpgaContext_ = subsystemMap_->getContext(0, status);
  throwIfPlatformError(status);
  subsystemContext_ = fpgaContext_->findSubsystem(kScopeSubsystem, 0, status);
  throwIfPlatformError(status);

  if (factories_.createConfigPrimitives) {
    configPrimitives_.reset(factories_.createConfigPrimitives(modelCode_, *registerBus_, *subsystemContext_,
                                                              caps().getNumberOfChannels(), devicePath_));
  }
  // The verifier is built from the capabilities and the calibration library that the hardware
  // keeps as shared members.
  if (factories_.createVerifier) verifier_.reset(factories_.createVerifier(deviceCapabilities_, calData_));
  zuzephralconfig::ConfigPrimitives& primitives = *configPrimitives_;
  if (factories_.createHLCommit) {
    // The high-level commit works on the configuration primitives, with the capabilities'
    // initialization time-out.
    hlCommit_.reset(factories_.createHLCommit(primitives, devicePath_, caps().getInitializationTimeout()));
  }

  // The settling timers come from the capabilities before the DRAM poll or any clock commit.
  zuZephralHLConfig::SettlingTimerValues timers;
  timers.settlingTime1 = caps().getSettlingTime1();
  timers.settlingTime2 = caps().getSettlingTime2();
  timers.settlingTime3 = caps().getSettlingTime3();
  timers.settlingTimeImpedance1 = caps().getSettlingTimeForImpedance(1);
  timers.settlingTime4 = caps().getSettlingTime4();
  commit().configureSettlingTimers(timers);

  // A false poll within the status wait time-out is raised as the DRAM error with its explanatory
  // text.
  if (!commit().pollStatus(caps().getStatusWaitTimeout())) {
    raiseTranslated(kErrorDram, ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorDram),
                    "One or more DRAM Banks failed to initialize.");
  }

  // The board's clocking is kept unless it is invalid or reported faulty; then the onboard
  // clock at the maximum rate is committed.
  std::int32_t sampleSource = 0;
  std::int32_t referenceSource = 0;
  std::int32_t exportedClock = 0;
  double rate = 0.0;
  bool valid = false;
  commit().getClockConfiguration(&sampleSource, &referenceSource, &exportedClock, &rate, &valid);
  const std::uint32_t flags = commit().getStatusFlags();
  // Example: flags 0x200, 0x400 or 0x800, or an invalid configuration, commit the verifier's
  // default settings and mark clocking changed. Flags 0 with a valid configuration keep the
  // board's clocking.
  if ((flags & (kStatusBit10 | kStatusBit11)) != 0 || !valid || (flags & kStatusBit9) != 0) {
    commit().commitClockSettings((*verifier_).getDefaultClockSettings(0, 0, 0, 0.0, 0.0));
    clockingChanged_ = true;
  }

  // The synchronisation resources take the commit, so they are built after it.
  if (factories_.createSyncResources) {
    syncResources_.reset(factories_.createSyncResources(commit(), calData_, deviceCapabilities_,
                                                        *registerBus_, *subsystemContext_));
  }
  if (factories_.createAcquisition) {
    acquisition_.reset(factories_.createAcquisition(session, *registerBus_, *subsystemContext_, 0));
  }
  // The engine option is set on every initialise, recovery included.
  engine().setEngineOption(1);
  // The default FPGA resources are built last, on the same session, bus and context.
  defaultResources_.reset(
      std::make_unique<ZephralScopeDefaultFpgaResources>(session, *registerBus_, *subsystemContext_));

  if (resources().hasProbeCompensation()) {
    wavexFPGA::ProbeCompensationSubsystem& probe = resources().getProbeCompensation();
    // Both counts are set, then the pulse bit is raised and lowered in turn; boards without the
    // block skip this.
    probe.setFirstCount(20000);
    probe.setSecondCount(20000);
    probe.setPulseBit(true);
    probe.setPulseBit(false);
  }
}

void ZephralHardware::recoverHardware() {
  // Teardown runs in reverse order of initialize, so nothing outlives what it was built on. The
  // raw context pointers are cleared before the map they came from is destroyed.
  defaultResources_.reset();
  acquisition_.reset();
  syncResources_.reset();
  hlCommit_.reset();
  verifier_.reset();
  configPrimitives_.reset();
  subsystemContext_ = nullptr;
  fpgaContext_ = nullptr;
  subsystemMap_.reset();
  registerBus_.reset();
  registerBusResources_.reset();

  {
    DeviceResetGuard reset(*routeControl_, resourceName_);
    // A failure to initiate is dropped. If the download throws, the guard's destructor completes
    // an initiated reset and the members stay torn down.
    reset.tryInitiate();
    fpgaSession_.downloadAndRun();
    reset.complete();
  }
  // Recovery counts as a Tando change for hasSyncStateChanged.
  tandoChanged_ = true;
  // If this throws part way, the later members stay empty; isClockingStatusOk checks hlCommit_ for
  // that.
  initialize();
}

// Synchronisation

double ZephralHardware::measureSyncTiming(std::uint32_t timeoutMs) {
  zusyncidl::MeasurementPrimitiveInterface& measurement = sync().getMeasurementPrimitive();
  // The time-out is range-checked before the measurement, and the start is strobed again after it.
  const double value = measurement.measureTimeOffset(signedArgument(timeoutMs));
  measurement.strobeStart();
  return value;
}

void ZephralHardware::configureTandoGenerator(std::uint32_t highPeriod, std::uint32_t lowPeriod) {
  // Every commit sets the periods; an image without the generator has nothing to set, and a
  // later adjustment of it fails with -52006.
  if (!sync().hasTandoGenerator()) return;
  zusyncidl::TandoGeneratorInterface& generator = sync().getTandoGenerator();
  // Order: disable, reset, set the periods, enable; the change flag is set once the reset has been
  // strobed.
  generator.setEnabled(false);
  generator.strobeReset();
  tandoChanged_ = true;
  generator.setPeriods(highPeriod, lowPeriod);
  generator.setEnabled(true);
}

void ZephralHardware::adjustTandoCoarse(std::uint32_t amount, std::uint32_t timeoutMs) {
  zusyncidl::TandoGeneratorInterface& generator = sync().getTandoGenerator();
  // Both arguments are range-checked before the generator is asked.
  const std::int32_t signedAmount = signedArgument(amount);
  generator.adjustCoarse(signedAmount, signedArgument(timeoutMs));
  // After a successful coarse adjustment every change flag is cleared; a throwing adjustment
  // leaves them as they were.
  clockingChanged_ = false;
  statusChanged_ = false;
  tandoChanged_ = false;
  newlyOpened_ = false;
  channelBandwidthChanged_ = false;
}

void ZephralHardware::resetSyncMeasurement() {
  // The measurement is reset only after the commit has settled, waiting up to 5000 ms.
  commit().waitForSettling(kSettleTimeoutMs);
  zusyncidl::MeasurementPrimitiveInterface& measurement = sync().getMeasurementPrimitive();
  measurement.reset();
  measurement.strobeStart();
}

void ZephralHardware::disableSyncMeasurement() { sync().getMeasurementPrimitive().clearEnable(); }

void ZephralHardware::sendSyncPulse() { sync().getSyncPulseGenerator().sendSyncPulse(); }

void ZephralHardware::configureTriggerSync(bool startSync, bool startMaster, bool referenceSync,
                                           bool referenceMaster) {
  // An image without a trigger synchroniser has none to leave off; asking it to synchronise
  // still fails with -52006.
  zuHsaiGroupASync::SyncResources& blocks = sync();
  // When a sync is requested the block is fetched even if absent; without a request an absent
  // block is skipped. The polarities are set to 1 and 0 in both branches.
  if (startSync || blocks.hasTriggerSync1()) {
    zusyncidl::TriggerSyncInterface& first = blocks.getTriggerSync1();
    first.setEnabled(startSync);
    first.setPolarities(1, 0);
  }
  if (referenceSync || blocks.hasTriggerSync2()) {
    zusyncidl::TriggerSyncInterface& second = blocks.getTriggerSync2();
    second.setEnabled(referenceSync);
    second.setPolarities(1, 0);
  }
  // The master roles are set whatever the synchronisers did.
  wavexFPGA::TriggerSubsystem& trigger = resources().getTrigger();
  trigger.setStartTriggerMaster(startMaster);
  trigger.setReferenceTriggerMaster(referenceMaster);
}

void ZephralHardware::adjustSampleClockTimebase(bool absolute, double time) {
  double applied = 0.0;
  double appliedAgain = 0.0;
  bool flag = false;
  // The applied values and the flag written back are discarded.
  adjustment().adjustFine(absolute, time, &applied, &appliedAgain, &flag);
}

void ZephralHardware::adjustSampleClockTimebaseCoarse(std::int32_t periods) {
  std::int32_t applied = 0;
  std::int32_t appliedAgain = 0;
  bool flag = false;
  adjustment().adjustCoarse(periods, false, &applied, &appliedAgain, &flag);
}

zusyncidl::AdjustmentPrimitiveInterface& ZephralHardware::adjustment() {
  // Without an adjustment primitive both timebase adjustments raise resource-not-found.
  zusyncidl::AdjustmentPrimitiveInterface* primitive = sync().getAdjustmentPrimitive();
  if (primitive == nullptr) {
    zuerr::Exception error;
    error.status.setCodeWithConstant(zuapalerr_resourceNotFound,
                                     ZUERR_CONSTANT_SITE_IN("zu4410api", nZUAPALS100_tStatus_kResourceNotFound));
    throw error;
  }
  return *primitive;
}

double ZephralHardware::getSampleClockTimebaseAdjustment() {
  std::int32_t sampleSource = 0;
  std::int32_t referenceSource = 0;
  std::int32_t externalInput = 0;
  double rate = 0.0;
  bool valid = false;
  commit().getClockConfiguration(&sampleSource, &referenceSource, &externalInput, &rate, &valid);
  // Only a valid configuration with reference source 1, 2 or 3 reads the phase DAC; any other
  // returns 0.
  if (valid && referenceSource >= 1 && referenceSource <= 3) return commit().readPhaseDacValue();
  return 0.0;
}

void ZephralHardware::adjustReferenceTriggers(std::uint64_t firstRecord,
                                              const std::vector<std::int64_t>& adjustments,
                                              std::uint32_t timeoutMs) {
  engine().adjustReferenceTriggers(firstRecord, adjustments, timeoutMs);
}

double ZephralHardware::getStartTimestampInfo(std::uint64_t record, std::int32_t timeoutMs, bool* valid) {
  bool ignored = false;
  // A null pointer is redirected to a local, so the flag can be written unconditionally.
  if (valid == nullptr) valid = &ignored;
  // May return after the time-out with timestamps missing. If any of the three reference ones is
  // missing, valid is false and 0 is returned.
  const wavexFPGA::TriggerTimestamps t = waitForRecordTimestamps(record, timeoutMs);
  if (!t.hasReferenceTrigger || !t.hasSubSampleReferenceTrigger || !t.hasSynchronizedReferenceTrigger) {
    *valid = false;
    return 0.0;
  }
  *valid = true;
  const double delay = static_cast<double>(resources().getTrigger().readTriggerDelay());
  const double maxRate = caps().getMaxSampleRate();
  const double dataRate = caps().getMaxDataClockRate();
  std::int32_t sampleSource = 0;
  std::int32_t referenceSource = 0;
  std::int32_t externalInput = 0;
  double rate = 0.0;
  bool clockValid = false;
  commit().getClockConfiguration(&sampleSource, &referenceSource, &externalInput, &rate, &clockValid);
  // An invalid clock cache is raised as a software fault instead of dividing by its rate.
  if (!clockValid) {
    raiseTranslated(kErrorSoftwareFault, ZUERR_CONSTANT_SITE_IN("zu4410api", zumxl::kErrorSoftwareFault),
                    "Sample clock rate cache invalid");
  }
  // Either time base may be ahead: the tick difference is signed.
  const std::int64_t ticks = static_cast<std::int64_t>(t.synchronizedReferenceTrigger - t.referenceTrigger);
  // Example: 100 ticks, sub-sample 0.25, delay 8, and a maximum sample rate four times the data
  // clock rate give (100 - 0.25 - 32) / rate = 67.75 / rate.
  return (static_cast<double>(ticks) - t.subSampleReferenceTrigger - delay * maxRate / dataRate) / rate;
}

bool ZephralHardware::hasSyncStateChanged() {
  // True while any flag set since the last successful coarse Tando adjustment remains set.
  return clockingChanged_ || statusChanged_ || tandoChanged_ || newlyOpened_ || channelBandwidthChanged_;
}

// Trigger, clocking and channels

void ZephralHardware::commitChannel(std::uint32_t, zusdo::VerticalCoupling, bool, double, double, double,
                                    double, double) {
  // Every call is refused as not supported.
  raiseTranslated(kErrorNotSupported, kNotSupportedSite);
}

void ZephralHardware::getSupportedTriggerTypes(std::vector<std::int32_t>& types) {
  // Appends to whatever the caller's vector already holds.
  types.insert(types.end(),
               {zusdo::kTriggerTypeImmediate, zusdo::kTriggerTypeEdge, zusdo::kTriggerTypeDigital,
                zusdo::kTriggerTypeHysteresis, zusdo::kTriggerTypeSoftware, zusdo::kTriggerTypeWindow});
}

void ZephralHardware::configureTrigger(std::uint8_t channel, zusdo::TriggerType type, std::uint64_t highLevel,
                                       std::uint64_t lowLevel, bool highResolution,
                                       std::int32_t slopeOrWindowCode, std::int32_t modifier,
                                       std::uint32_t autoTriggerLongWait, std::uint32_t autoTriggerShortWait,
                                       zusdo::TriggerCoupling) {
  // A slope or window code of 0 and a modifier of 2 become the two flags; the trigger coupling is
  // ignored.
  resources().getTrigger().configureTrigger(channel, triggerTypeCode(type), highLevel, lowLevel,
                                            slopeOrWindowCode == 0, highResolution, modifier == 2,
                                            autoTriggerLongWait, autoTriggerShortWait);
}

void ZephralHardware::configureTriggerHoldoff(std::uint64_t startToReference,
                                              std::uint64_t referenceToReference) {
  resources().getTrigger().configureTriggerHoldoff(startToReference, referenceToReference);
}

void ZephralHardware::configureTriggerDelay(std::uint64_t clocks) {
  resources().getTrigger().configureTriggerDelay(clocks);
}

void ZephralHardware::configureClocking(zusdo::ClockingTerminal referenceSource,
                                        zusdo::ClockingTerminal sampleSource, double rateA, double rateB) {
  // Sample terminal 6 gives code 1 and 7 gives code 2, both external. Terminal 4 is external with
  // code 0; any other terminal is internal with code 0. Reference terminals 3, 4 and 7 give codes
  // 2, 1 and 3; any other gives 0.
  std::uint32_t sampleCode = 0;
  if (sampleSource == 6) sampleCode = 1;
  if (sampleSource == 7) sampleCode = 2;
  std::uint32_t referenceCode = 0;
  if (referenceSource == 3) referenceCode = 2;
  if (referenceSource == 4) referenceCode = 1;
  if (referenceSource == 7) referenceCode = 3;
  const bool externalSampleClock = sampleSource == 4 || sampleSource == 6 || sampleSource == 7;
  const hsaiGroupA::ClockSettings settings = (*verifier_).verifyClockSettings(
      externalSampleClock ? 1u : 0u, referenceCode, sampleCode, rateB, rateA, rateB);
  // The settings committed are the verifier's, and the measurement clock is told their rate, not
  // the requested one.
  commit().commitClockSettings(settings);
  clockingChanged_ = true;
  // An image without the synchronisation subsystem has no converter to tell the rate: the
  // committed clock stands.
  zuHsaiGroupASync::SyncResources& blocks = sync();
  if (blocks.hasMeasurementPrimitive()) {
    blocks.getMeasurementPrimitive().setMeasurementClockRate(settings.sampleClockRate);
  }
}

void ZephralHardware::configureExportedReferenceClock(zusdo::ClockingTerminal terminal) {
  // Terminal 1 commits export (0, 0) without verification.
  if (terminal == 1) {
    commit().configureExportClock(0, 0);
    return;
  }
  std::int32_t sampleSource = 0;
  std::int32_t referenceSource = 0;
  std::int32_t externalInput = 0;
  double rate = 0.0;
  bool valid = false;
  commit().getClockConfiguration(&sampleSource, &referenceSource, &externalInput, &rate, &valid);
  // Other terminals are verified against the current clocking. Only 5 and 8 then commit (2, 1);
  // the rest commit nothing.
  caps().verifyExportClockConfiguration(referenceSource, sampleSource, valid);
  if (terminal == 5 || terminal == 8) commit().configureExportClock(2, 1);
}

void ZephralHardware::configureDecimation(std::uint16_t factor) {
  resources().getDecimation().setDecimationFactor(factor);
}

// Accepted and ignored.
void ZephralHardware::configureCalSignal(zusdo::CalSignal) {}

void ZephralHardware::configureStartTrigger(zusdo::TriggerType type, zusdo::TriggerSlope slope) {
  resources().getTrigger().configureStartTriggerSource(sourceKind(type),
                                                       slope == zusdo::kTriggerSlopeNegative);
}

void ZephralHardware::configureAdvanceTrigger(zusdo::TriggerType type, zusdo::TriggerSlope slope) {
  resources().getTrigger().configureAdvanceTriggerSource(sourceKind(type),
                                                         slope == zusdo::kTriggerSlopeNegative);
}

void ZephralHardware::configureArmReferenceTrigger(zusdo::TriggerType type, zusdo::TriggerSlope slope) {
  resources().getTrigger().configureArmReferenceTriggerSource(sourceKind(type),
                                                              slope == zusdo::kTriggerSlopeNegative);
}

// Accepted and ignored.
void ZephralHardware::configureSimulation(std::uint32_t, std::uint64_t, double) {}

double ZephralHardware::readTemperature() { return commit().readTemperature(0); }

std::uint32_t ZephralHardware::getNumberOfChannels() { return caps().getNumberOfChannels(); }

std::uint64_t ZephralHardware::readDatapathStatus() { return resources().getDatapathControl().readStatus(); }

bool ZephralHardware::hasFixedBandwidth() {
  // An empty list also gives true.
  const std::vector<std::int32_t> kinds = caps().getValidBandwidths();
  for (std::int32_t kind : kinds) {
    if (kind == kBandwidthFull) return false;
  }
  return true;
}

std::uint32_t ZephralHardware::readChannelOverload() { return commit().readChannelOverload(); }

bool ZephralHardware::isStatusBit9Clear() {
  const std::uint32_t flags = commit().getStatusFlags();
  // A set bit 9 marks the status changed, and the mark stays until a coarse Tando adjustment.
  if ((flags & kStatusBit9) != 0) statusChanged_ = true;
  return (flags & kStatusBit9) == 0;
}

void ZephralHardware::readHardwareStatus(zusdo::HardwareStatus& status) {
  const std::uint32_t flags = commit().getStatusFlags();
  // May throw, and it also marks the status changed when clocking is faulty.
  const bool ok = isClockingStatusOk();
  status.statusBit9 = (flags & kStatusBit9) != 0;
  status.clockingFault = !ok;
  status.statusBit14 = (flags & kStatusBit14) != 0;
  status.statusBit8 = (flags & kStatusBit8) != 0;
  status.statusBit10or11 = (flags & (kStatusBit10 | kStatusBit11)) != 0;
  statusChanged_ = statusChanged_ || status.clockingFault || status.statusBit9 || status.statusBit10or11;
  // Only the low eight channel bits are reported.
  status.overloadedChannels = static_cast<std::uint8_t>(readChannelOverload() & 0xFF);
}

void ZephralHardware::sendSoftwareTrigger(std::uint32_t which) {
  // Index 1 sends trigger 2, index 2 sends trigger 3 and index 3 sends trigger 1; other values
  // send nothing.
  switch (which) {
    case 0:
      resources().getTrigger().sendSoftwareTrigger0();
      break;
    case 1:
      resources().getTrigger().sendSoftwareTrigger2();
      break;
    case 2:
      resources().getTrigger().sendSoftwareTrigger3();
      break;
    case 3:
      resources().getTrigger().sendSoftwareTrigger1();
      break;
    default:
      break;
  }
}

void ZephralHardware::getActualRange(std::uint32_t, zusdo::VerticalCoupling, double, bool, double, double,
                                     double, double, double, double&, double&) {
  // Every call is refused as not supported.
  raiseTranslated(kErrorNotSupported, kNotSupportedSite);
}

bool ZephralHardware::readTriggerState() { return resources().getTrigger().readTriggerState(); }

bool ZephralHardware::isClockingStatusOk() {
  // Without the high-level commit (a failed recovery) the board is not asked: the next commit
  // tries the recovery again.
  if (!hlCommit_) return false;
  std::uint32_t clockingStatus = 0;
  zuerr::Status status;
  // Only a nonzero code is recorded, and only a negative status throws; a positive code is
  // dropped.
  const std::int32_t code = zu4410u_readClockingStatus(devicePath_.c_str(), &clockingStatus);
  if (code != 0) {
    status.setCodeWithConstant(code, kHardwareClockingStatusSite);
  }
  if (status.code < 0) throw zuerr::Exception(status);
  // A nonzero clocking status is not OK and marks the status changed.
  statusChanged_ = statusChanged_ || clockingStatus != 0;
  return clockingStatus == 0;
}

bool ZephralHardware::isSimulated() { return false; }

bool ZephralHardware::enableProbeCompensation(bool enable) {
  // Returns whether the block exists, so false means nothing was changed.
  if (!resources().hasProbeCompensation()) return false;
  resources().getProbeCompensation().setOutputEnable(enable);
  return true;
}

std::int32_t ZephralHardware::getExtendedStatus() { return 0; }

void ZephralHardware::writeSkeilonSignalEnable(std::uint32_t, std::uint16_t) {
  // Every call is refused as not supported.
  raiseTranslated(kErrorNotSupported, kNotSupportedSite);
}

void ZephralHardware::commitFirFilter(std::uint32_t channel, bool enabled,
                                      const std::vector<double>& coefficients) {
  caps().verifyChannel(channel);
  // The channel becomes a bit of an 8-bit mask, so even a channel the capabilities accept must be
  // below 8. Example: channel 3 gives 0x08.
  if (channel > 7)
    raiseTranslated(kErrorSoftwareFault, ZUERR_CONSTANT_SITE_IN("zu4410api", zumxl::kErrorSoftwareFault));
  commit().commitFirFilter(enabled, static_cast<std::uint8_t>(1u << channel), coefficients);
}

void ZephralHardware::commitChannelSettings(std::uint32_t channel, zusdo::VerticalCoupling coupling,
                                            bool correctionEnabled, double impedance, double range,
                                            double offset, double bandwidth, double rangeAdjust,
                                            double sampleRate) {
  const std::uint32_t couplingValue = couplingCode(coupling);
  zuZephralHLConfig::GroupAHLVerifyBase& verifier = *verifier_;
  // Verification maps coupling and impedance to codes and yields the settings committed. The
  // digital correction is derived from those settings; both are committed in that order.
  const hsaiGroupA::ChannelSettings settings = verifier.verifyChannelSettings(
      channel, couplingValue, impedanceCode(impedance), bandwidth, range, offset, sampleRate);
  const hsaiCommon::DigitalCorrectionSettings correction =
      verifier.getDigitalCorrectionSettings(settings, correctionEnabled, rangeAdjust);
  commit().commitChannelSettings(true, settings);
  commit().commitDigitalCorrection(static_cast<std::uint8_t>(settings.channel), correction.gain,
                                   correction.offset);
  // The verifier has refused a channel beyond the model's; the table has one entry per channel.
  std::uint32_t& last = lastBandwidthKind_.at(channel);
  // The change is judged on the verified bandwidth kind. Because the table starts at 0, a first
  // commit of a nonzero kind counts as a change.
  if (settings.bandwidth != last) channelBandwidthChanged_ = true;
  last = settings.bandwidth;
}

void ZephralHardware::getActualChannelRange(std::uint32_t channel, zusdo::VerticalCoupling coupling, double,
                                            bool scaling, double& gain, double impedance, double range,
                                            double offset, double bandwidth, double rangeAdjust,
                                            double sampleRate, double& offsetOut) {
  const std::uint32_t couplingValue = couplingCode(coupling);
  zuZephralHLConfig::GroupAHLVerifyBase& verifier = *verifier_;
  // The same verification as a commit, but nothing is committed; only the scaling gain and offset
  // are returned.
  const hsaiGroupA::ChannelSettings settings = verifier.verifyChannelSettings(
      channel, couplingValue, impedanceCode(impedance), bandwidth, range, offset, sampleRate);
  const hsaiCommon::ScalingCoefficients coefficients =
      verifier.getScalingCoefficients(settings, scaling, offset, rangeAdjust);
  gain = coefficients.gain;
  offsetOut = coefficients.offset;
}

// Acquisition and fetch

void ZephralHardware::settleOverload() {
  // Only the low eight channel bits count; with none overloaded, nothing is cleared or waited for.
  const std::uint32_t mask = commit().readChannelOverload() & 0xFF;
  if (mask == 0) return;
  commit().clearChannelOverload();
  sleepMilliseconds(caps().getOverloadRecoveryTime());
  // A 50-ohm input (impedance code 1) takes longer to come out of overload.
  const std::vector<std::int32_t> impedances = commit().readChannelImpedances();
  // Example: mask 0x05 with impedance codes 2, 2, 1 means channel 2 is overloaded at code 1, so
  // 500 ms more are slept. This happens once, however many such channels there are.
  for (std::size_t i = 0; i < impedances.size() && i < 8; ++i) {
    if ((mask & (1u << i)) != 0 && impedances[i] == 1) {
      sleepMilliseconds(500);
      break;
    }
  }
}

void ZephralHardware::startAcquisition() {
  // Order: settle, recover from overload, send the datapath start strobe, then initiate the
  // engine. The progress read after is discarded.
  commit().waitForSettling(kSettleTimeoutMs);
  settleOverload();
  resources().getDatapathControl().sendStartStrobe();
  engine().initiate();
  engine().getAcquisitionProgress();
}

void ZephralHardware::abortAcquisition() {
  // The abort is sent once; the loop then yields until the engine reports done or the wait has
  // expired.
  engine().abort();
  const zuapal::tTimeout timeout(kAbortWaitMs, 3);
  for (;;) {
    // Expiry is sampled before the progress check, so after the time-out one more check runs
    // before the loop stops. Either way nothing is raised.
    const bool expired = timeout.hasExpired();
    if (engine().getAcquisitionProgress().acquisitionDone) break;
    sched_yield();
    if (expired) break;
  }
}

std::uint64_t ZephralHardware::getMemorySize() { return engine().getMemorySize(); }

bool ZephralHardware::isAcquisitionDone() { return engine().getAcquisitionProgress().acquisitionDone; }

void ZephralHardware::configureFetchFifoDepth(std::uint32_t depth) { engine().rebindFetchFifo(depth); }

void ZephralHardware::configureRecords(std::uint64_t numberOfRecords, std::uint64_t numberOfSamples,
                                       std::uint64_t pretriggerSamples, bool requireAllRecordsInMemory,
                                       std::uint32_t enabledChannelMask, std::uint64_t extraSamples) {
  // The datapath channels are set before the engine is configured, with finite records and
  // samples, four timestamps per record and a status FIFO of 100000 records fixed here. The fit
  // results are discarded.
  resources().getDatapathControl().configureChannels(enabledChannelMask);
  std::uint64_t recordsThatFit = 0;
  std::uint64_t availableExtraSamples = 0;
  engine().configure(true, true, numberOfRecords, numberOfSamples, pretriggerSamples, extraSamples,
                     requireAllRecordsInMemory, 4, 100000, &recordsThatFit, &availableExtraSamples);
}

std::uint64_t ZephralHardware::getAcquiredRecordCount() {
  return engine().getAcquisitionProgress().recordsDone;
}

std::uint64_t ZephralHardware::resolveFetchPosition(std::uint64_t recordNumber,
                                                    zusdo::FetchRelativeTo relativeTo, std::int64_t offset,
                                                    bool* valid) {
  bool ignored = false;
  if (valid == nullptr) valid = &ignored;
  *valid = false;
  const AcquisitionProgress progress = engine().getAcquisitionProgress();
  // Invalid when the engine has neither finished nor a record in progress, or has finished fewer
  // records than the number asked; a number equal to the finished count passes. An invalid
  // position returns 0.
  if ((!progress.acquisitionDone && !progress.recordInProgress) || progress.recordsDone < recordNumber)
    return 0;
  *valid = true;
  // The public relative-to value is mapped to the engine's code.
  return engine().queryRecord(recordNumber, engineRelativeTo(relativeTo), offset);
}

void ZephralHardware::calculateSettings(std::uint64_t numberOfRecords, std::uint64_t pretriggerSamples,
                                        std::uint64_t numberOfSamples, std::uint32_t numberOfChannels,
                                        std::uint64_t extraSamples, std::int32_t,
                                        std::uint64_t& maxSamplesPerChannel, std::uint64_t& maxRecords,
                                        std::uint64_t& acquiredRecordLength,
                                        std::uint64_t& acquiredPretriggerSamples) {
  std::uint64_t results[7] = {};
  // Unlike configureRecords, this asks for no timestamps and a status capacity of 10000. The
  // caller's channel count overrides the engine's, nothing is validated, and the trailing int is
  // ignored.
  engine().calculateSettings(true, true, numberOfRecords, numberOfSamples, pretriggerSamples, extraSamples,
                             true, 0, 10000, numberOfChannels, false, results);
  // The engine reports records that fit, extra samples, samples and pre-trigger samples last.
  maxRecords = results[3];
  maxSamplesPerChannel = results[4];
  acquiredRecordLength = results[5];
  acquiredPretriggerSamples = results[6];
}

void ZephralHardware::unconfigureAcquisition() { engine().unconfigure(); }

wavexFPGA::TriggerTimestamps ZephralHardware::waitForRecordTimestamps(std::uint64_t record,
                                                                      std::int32_t timeoutMs) {
  // Polls until all four trigger timestamps of the record are present, or until the time-out
  // expires.
  const std::uint64_t capacity = engine().getTimestampsPerRecord();
  std::vector<std::uint64_t> words(capacity, 0);
  wavexFPGA::TriggerTimestamps result;
  zuapal::tTimeout timeout;
  // -1 waits without limit; any other negative value becomes 0, which still makes at least one
  // pass.
  if (timeoutMs != -1) timeout.start(static_cast<std::uint64_t>(timeoutMs < 0 ? 0 : timeoutMs), 3);
  for (;;) {
    // Each pass starts from a zeroed buffer of full capacity, reads the timestamps, drops words
    // past the count reported and decodes the rest.
    words.assign(capacity, 0);
    // The progress read is discarded.
    engine().getAcquisitionProgress();
    std::uint64_t count = 0;
    engine().getRecordTimestamps(record, words, &count);
    if (count < words.size()) words.resize(count);
    result = wavexFPGA::TimestampUtilities::decodeTriggerTimestamps(words);
    // Stops once all four are present. After the time-out, the last decode is returned, possibly
    // incomplete.
    if (result.hasStartTrigger && result.hasReferenceTrigger && result.hasSubSampleReferenceTrigger &&
        result.hasSynchronizedReferenceTrigger) {
      break;
    }
    sched_yield();
    if (timeoutMs != -1 && timeout.hasExpired()) break;
  }
  return result;
}

void ZephralHardware::fetchRecords(zusdo::FetchRecord& record, std::int32_t timeoutMs) {
  // Sets the fetch channels, compensates the residual delay where it applies, and fetches through
  // the record's consumer. It then completes the record and sets its absolute and relative timing
  // from the fetched timestamps.
  const std::uint64_t words = engine().getTimestampsPerRecord();
  const double tsFreq = record.getTimestampClockRate();
  const std::uint32_t acquiredMask = resources().getDatapathControl().getChannelMask();
  const std::uint32_t fetchMask = static_cast<std::uint32_t>(record.channelMask());
  const std::uint32_t slots = getNumberOfChannels();
  // Whether the fetch channel selection changed is passed to the engine as its refresh flag.
  const bool selectChanged =
      resources().getFetchChannelSelect().configureFetchChannels(slots, acquiredMask, fetchMask);

  std::vector<std::uint64_t> timestamps(words, 0);
  std::uint64_t firstSample = 0;
  std::uint64_t timestampWords = 0;
  zusdo::DataConsumerInterface* consumer = record.prepareConsumer();

  std::int64_t adjust = 0;
  const double residual = record.getResidualDelay();
  const std::int32_t relativeTo = record.effectiveRelativeTo();
  // Compensation applies only to a nonzero residual delay on a fetch relative to the trigger or
  // pretrigger.
  if (atat::DefaultComparison<double>::compare(residual, 0.0) != 0 && isRelativeToTrigger(relativeTo)) {
    const wavexFPGA::TriggerTimestamps t = waitForRecordTimestamps(record.recordNumber(), timeoutMs);
    if (!t.hasStartTrigger || !t.hasReferenceTrigger || !t.hasSubSampleReferenceTrigger) {
      raiseTranslated(kErrorTimestampsIncomplete, kTimestampsIncompleteSite);
    }
    // The unsigned difference is taken as signed ticks, then turned into seconds with the
    // sub-sample part added.
    const double ticks = static_cast<double>(static_cast<std::int64_t>(t.referenceTrigger - t.startTrigger));
    const double time = (ticks + t.subSampleReferenceTrigger) / tsFreq;
    const double si = record.sampleInterval();
    const double phase = si - std::fmod(time, si);
    const double excess = residual - phase;
    // Example: interval 4 and time 10 give phase 4 - 2 = 2. A residual of 11 leaves an excess of
    // 9, and 9/4 + 0.5 = 2.75 truncates to 2 samples more offset.
    if (excess > 0) adjust = static_cast<std::int64_t>(excess / si + 0.5);
  }

  // Fetches at the record's effective offset plus the compensation, asking for as many timestamp
  // words as the engine keeps per record.
  engine().fetchRecord(record.recordNumber(), engineRelativeTo(relativeTo), record.numberOfSamples(),
                       timeoutMs, record.effectiveOffset() + adjust, *consumer, &firstSample,
                       timestamps.data(), words, words, &timestampWords, selectChanged);

  std::uint64_t channelsWritten = 0;
  std::uint64_t samplesWritten = 0;
  consumer->getConsumed(&channelsWritten, &samplesWritten);
  // The record is completed with the first sample and the samples the consumer took, before the
  // timing is checked.
  record.completeRecord(firstSample, samplesWritten);

  // Only the timestamp words actually returned are decoded.
  timestamps.resize(timestampWords, 0);
  const wavexFPGA::TriggerTimestamps t = wavexFPGA::TimestampUtilities::decodeTriggerTimestamps(timestamps);
  // A record without a start timestamp raises after its data has been completed.
  if (!t.hasStartTrigger) {
    raiseTranslated(kErrorNoStartTimestamp, kNoStartTimestampSite);
  }
  const double si = record.sampleInterval();
  // Absolute time is the start timestamp in seconds plus the first sample's offset.
  const double absoluteX =
      static_cast<double>(t.startTrigger) / tsFreq + static_cast<double>(firstSample) * si;
  double relativeX = absoluteX;
  // A synchronized reference with an initial X takes priority; otherwise a plain reference trigger
  // is used. With neither, the relative time equals the absolute one.
  if ((record.hasInitialX() && t.hasSynchronizedReferenceTrigger) || t.hasReferenceTrigger) {
    double r = 0.0;
    if (record.hasInitialX() && t.hasSynchronizedReferenceTrigger) {
      const auto ticks = static_cast<std::int64_t>(t.startTrigger - t.synchronizedReferenceTrigger);
      r = static_cast<double>(ticks) / tsFreq - record.initialX();
    } else {
      const auto ticks = static_cast<std::int64_t>(t.startTrigger - t.referenceTrigger);
      r = (static_cast<double>(ticks) - t.subSampleReferenceTrigger) / tsFreq;
    }
    // The residual delay is taken off the relative time.
    relativeX = static_cast<double>(firstSample) * si + (r - residual);
  }
  record.setRecordTiming(absoluteX, relativeX);
}

// The device-information report

std::string ZephralHardware::getDeviceInformation() {
  // Reads the product id, the CPLD revision bytes, both calibration map revisions and the bitfile
  // signature before formatting them.
  const std::uint32_t productId = zuGroupAUtilities::getProductInfo(fpgaSession_.handle()).productId;
  std::uint8_t b1 = 0;
  std::uint8_t b2 = 0;
  std::uint8_t b3 = 0;
  std::uint8_t b4 = 0;
  commit().readCpldRevision(&b1, &b2, &b3, &b4);
  const std::uint32_t externalRevision = calData_->getExternalCalMapRevision();
  const std::uint32_t selfRevision = calData_->getSelfCalMapRevision();
  const std::array<std::uint32_t, 4> s = fpgaSession_.getBitfileSignature();

  // Each revision byte prints as two lowercase hex digits after a literal 20; bytes 0x12 and 0x34,
  // for example, print as 12 and 34.
  const std::string date = (boost::format("20%02x-%02x-%02xT%02x") % static_cast<unsigned>(b1) %
                            static_cast<unsigned>(b2) % static_cast<unsigned>(b3) % static_cast<unsigned>(b4))
                               .str();
  // The signature is x followed by the four words, each as eight uppercase hex digits.
  const std::string signature = (boost::format("x%08X%08X%08X%08X") % s[0] % s[1] % s[2] % s[3]).str();

  std::vector<std::string> lines;
  const auto appendReportLine = [&lines](const char* label, const std::string& value) {
    lines.push_back((boost::format("%1%: %2%") % label % value).str());
  };
  appendReportLine("Product code", (boost::format("x%x") % productId).str());
  lines.push_back((boost::format("%1%: %2%") % "DRAM size(bytes)" % getMemorySize()).str());
  lines.push_back((boost::format("%1%: %2%") % "External calibration map revision" % externalRevision).str());
  lines.push_back((boost::format("%1%: %2%") % "Self calibration map revision" % selfRevision).str());
  appendReportLine("DC CPLD revision date", date);
  appendReportLine("FPGA bitfile signature", signature);
  // The label-value lines, in fixed order, are joined by a comma and a space.
  return boost::algorithm::join(lines, ", ");
}

// Factories

std::shared_ptr<zusdo::HardwareInterface> makeZephralHardware(
    const char* deviceName, const char* bitfilePath, bool forceDownload,
    const std::shared_ptr<rocout::RoCoSessionInterface>& routeControl, const char* resourceName) {
  // Takes a copy of the current defaults, so later changes to them do not touch this hardware.
  return makeZephralHardware(deviceName, bitfilePath, forceDownload, routeControl, resourceName,
                             defaultZephralHardwareFactories());
}

std::shared_ptr<zusdo::HardwareInterface> makeZephralHardware(
    const char* deviceName, const char* bitfilePath, bool forceDownload,
    const std::shared_ptr<rocout::RoCoSessionInterface>& routeControl, const char* resourceName,
    ZephralHardwareFactories factories) {
  return std::make_shared<ZephralHardware>(deviceName, bitfilePath, forceDownload, routeControl, resourceName,
                                           std::move(factories));
}

namespace {

ZephralHardwareFactories productionFactories() {
  ZephralHardwareFactories factories;
  // Each production factory wraps its library constructor. The verifier and sync factories pass
  // raw pointers taken from the shared capabilities and calibration library, which the hardware
  // holds as members.
  factories.createDevCaps = [](std::uint32_t modelCode) { return hsaiGroupA::createDevCaps(modelCode); };
  factories.createCalDataLib =
      [](std::uint32_t session, std::uint32_t modelCode) -> std::unique_ptr<zu4410CalData::GroupACalDataInterface> {
    return zu4410caldatalibclient::createCalDataLib(session, modelCode);
  };
  factories.createVerifier = [](const std::shared_ptr<hsaiGroupA::GroupADevCaps>& caps,
                                const std::shared_ptr<zu4410CalData::GroupACalDataInterface>& calData) {
    return zuZephralHLConfig::createGroupAHLVerify(caps.get(), calData.get());
  };
  factories.createConfigPrimitives = [](std::uint32_t modelCode, zuifw::FIFORegBus& bus,
                                        zuifw::ContextInterface& context, std::uint32_t channelCount,
                                        const std::string& devicePath) {
    return zuzephralconfig::createConfigPrimitives(static_cast<std::int32_t>(modelCode), &bus, &context,
                                                   static_cast<std::int32_t>(channelCount), devicePath);
  };
  factories.createHLCommit = [](zuzephralconfig::ConfigPrimitives& primitives, const std::string& devicePath,
                                std::uint32_t initTimeout) -> std::unique_ptr<zuZephralHLConfig::GroupAHLCommitInterface> {
    return std::make_unique<zuZephralHLConfig::GroupAHLCommitHardware>(&primitives, devicePath, initTimeout);
  };
  factories.createSyncResources =
      [](zuZephralHLConfig::GroupAHLCommitInterface& commit,
         const std::shared_ptr<zu4410CalData::GroupACalDataInterface>& calData,
         const std::shared_ptr<hsaiGroupA::GroupADevCaps>& caps, zuifw::FIFORegBus& bus,
         zuifw::ContextInterface& context) {
        return std::make_unique<zuHsaiGroupASync::SyncResources>(&commit, calData.get(), caps.get(), &bus, &context);
      };
  factories.createAcquisition = [](std::uint32_t session, zuifw::FIFORegBus& bus,
                                   zuifw::ContextInterface& context,
                                   std::uint8_t instance) -> std::unique_ptr<AcquisitionEngineInterface> {
    return std::make_unique<MultirecordAcquisitionEngine>(session, bus, context, instance);
  };
  return factories;
}

// The process-wide defaults start as the production factories; the mutex guards every copy in and
// out.
struct DefaultFactories {
  std::mutex mutex;
  ZephralHardwareFactories factories = productionFactories();
};

DefaultFactories& defaults() {
  // A function-local static is built on first use, and its initialisation is thread-safe under
  // C++11.
  static DefaultFactories store;
  return store;
}

}  // namespace

ZephralHardwareFactories defaultZephralHardwareFactories() {
  DefaultFactories& store = defaults();
  std::lock_guard<std::mutex> lock(store.mutex);
  // A copy is returned, so no caller touches the store outside the lock.
  return store.factories;
}

void setDefaultZephralHardwareFactories(ZephralHardwareFactories factories) {
  DefaultFactories& store = defaults();
  std::lock_guard<std::mutex> lock(store.mutex);
  // Replaces the defaults for hardware made afterwards; existing objects keep their own copy.
  store.factories = std::move(factories);
}

}  // namespace zu4410API
