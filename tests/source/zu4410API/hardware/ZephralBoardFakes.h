// Fakes of the real board's neighbours (capabilities, calibration data, configuration,
// synchronisation, acquisition engine) and of route control, all writing into one log that is
// the simulated board's own call log, so that a test sees every call in order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ZuFpgaSim.h"
#include "rocout/session/RoCoSessionInterface.h"
#include "source/zu4410API/hardware/ZephralHardwareServices.h"
#include "support/zuerr/Exception.h"
#include "zuZephralHLConfig/GroupAHLCommitSimulated.h"
#include "zuZephralHLConfig/zu4410CalDataLib.h"

namespace boardfakes {

// Builds the exception every fake throws, with only its status code set, so a test can check which
// code reached the code under test.
inline zuerr::Exception failure(std::int32_t code) {
  zuerr::Exception error;
  error.status.setCode(code);
  return error;
}

// What the fakes answer and where they write.
struct Bench {
  // Shared by every fake, and by the simulated board when it is pointed at the same vector; while
  // it is null, note() drops each line and the fakes still answer.
  std::vector<std::string>* log = nullptr;
  void note(const std::string& line) const {
    if (log != nullptr) log->push_back(line);
  }

  // Capabilities.
  std::uint32_t channels = 4;
  // Handed out by FakeCaps::getValidBandwidths on each call, so changing this after the objects
  // exist changes later answers.
  std::vector<std::int32_t> validBandwidths{1, 2};
  // Calibration data.
  std::uint32_t externalRevision = 3;
  // Returned by FakeCalData::getSelfCalMapRevision; externalRevision above is returned by
  // getExternalCalMapRevision.
  std::uint32_t selfRevision = 1;
  // High-level commit.
  bool pollOk = true;
  // While false, FakeCommit::getClockConfiguration writes only its valid flag and leaves the
  // source and rate outputs as the caller had them.
  bool clockValid = true;
  std::int32_t referenceSource = 0;
  std::int32_t sampleSource = 0;
  // Written to the rate output of getClockConfiguration only while clockValid is true.
  double clockRate = 250e6;
  std::uint16_t statusFlags = 0;
  // Read by FakeCommit::readChannelOverload; FakeCommit::clearChannelOverload sets it back to 0.
  std::uint32_t overload = 0;
  // Returned whole by FakeCommit::readChannelImpedances; empty by default.
  std::vector<std::int32_t> impedances;
  // The four bytes FakeCommit::readCpldRevision writes, in this order, to its four outputs.
  std::uint8_t cpld[4] = {0x19, 0x08, 0x27, 0x10};
  // Synchronisation: an image without the synchronisation subsystem has no adjustment.
  bool withoutAdjustment = false;
  // Engine.
  std::uint64_t memoryBytes = 805306368;
  // The words both FakeEngine::getRecordTimestamps and FakeEngine::fetchRecord copy out, cut to
  // the room the caller gives.
  std::vector<std::uint64_t> timestamps;
  // These three fields form the tuple FakeEngine::getAcquisitionProgress returns, read fresh at
  // each call.
  bool acquisitionDone = true;
  std::uint64_t recordsDone = 0;
  bool recordInProgress = false;
  // Copied element by element into the seven-entry output of FakeEngine::calculateSettings.
  std::uint64_t results[7] = {11, 12, 13, 14, 15, 16, 17};
  // Failures: the factory of that name throws this code (0: none); creations left before it does.
  std::string failingFactory;
  // Must be nonzero for failingFactory to take effect; with 0, create() never throws whatever the
  // name.
  std::int32_t failingCode = 0;
  // Counted down only by calls whose name matches while failingCode is nonzero; since the test
  // reads the value before the decrement, 1 lets one matching creation through and fails the
  // second, and every later matching call fails too as the count goes negative.
  int creationsBeforeFailure = 0;
  // Objects alive now.
  int alive = 0;

  // Called by each factory in factoriesOf before it builds its object, so a thrown failure leaves
  // no object behind and alive unchanged; the log gets "create <name>" or "create <name> fails".
  // Example: failingFactory "caps", failingCode 5, creationsBeforeFailure 0 makes the first "caps"
  // creation throw code 5.
  void create(const std::string& name) {
    if (name == failingFactory && failingCode != 0 && creationsBeforeFailure-- <= 0) {
      note("create " + name + " fails");
      throw failure(failingCode);
    }
    note("create " + name);
  }
};

// Counts itself alive and notes its destruction.
class Tracked {
 public:
  // Increments alive at construction, so a test can check after teardown that every object made by
  // the factories was destroyed.
  Tracked(Bench& bench, std::string name) : bench_(bench), name_(std::move(name)) { ++bench_.alive; }
  // Virtual so that destroying a fake through any base pointer still runs this, logging "delete
  // <name>" and decrementing alive.
  virtual ~Tracked() {
    --bench_.alive;
    bench_.note("delete " + name_);
  }

 protected:
  // Held by reference: the Bench must outlive every Tracked object built on it.
  Bench& bench_;
  std::string name_;
};

// The tables of a model the bench describes; the export check is recorded.
class FakeCaps : public hsaiGroupA::GroupADevCaps, Tracked {
 public:
  // Calling initializeTables here runs FakeCaps's own override, since the object is a FakeCaps
  // during its constructor; the model and the bench's channel count are taken at construction, the
  // other table values are fixed.
  FakeCaps(Bench& bench, std::uint32_t model) : Tracked(bench, "caps"), model_(model) { initializeTables(); }
  // Read from the bench at each call: a test changes the model's filters after the open.
  std::vector<std::int32_t> getValidBandwidths() const override { return bench_.validBandwidths; }
  // Only notes its arguments, with the bool printed as 1 or 0, and never throws, so every
  // export-clock combination passes this check.
  void verifyExportClockConfiguration(std::int32_t reference, std::int32_t sample, bool valid) const override {
    bench_.note("verifyExportClockConfiguration " + std::to_string(reference) + " " + std::to_string(sample) +
                " " + std::to_string(valid));
  }

 protected:
  // Fills the protected tables of the base; only modelCode_ and channelCount_ vary, the rest are
  // fixed values a test can match in the logged settling-timer and timeout calls.
  void initializeTables() override {
    modelCode_ = model_;
    channelCount_ = bench_.channels;
    maxSampleRate_ = 2.5e8;
    maxDataClockRate_ = 1.25e8;
    overloadRecoveryTime_ = 1;
    initializationTimeout_ = 100;
    statusWaitTimeout_ = 50;
    settlingTime1_ = 11;
    settlingTime2_ = 12;
    settlingTime3_ = 13;
    // Two impedance keys, 1 and 2, with their settling times 101 and 102.
    settlingTimeByImpedance_ = {{1, 101}, {2, 102}};
    settlingTime4_ = 14;
  }

 private:
  std::uint32_t model_;
};

// The client on the board's calibration-data session, with the bench's revisions.
class FakeCalData : public zu4410caldatalibclient::zu4410CalDataLib, Tracked {
 public:
  // The handle goes to the library base unchanged; only the two revision reads are answered from
  // the bench.
  FakeCalData(Bench& bench, std::uint32_t handle) : zu4410CalDataLib(handle), Tracked(bench, "calData") {}
  std::uint32_t getExternalCalMapRevision() override { return bench_.externalRevision; }
  std::uint32_t getSelfCalMapRevision() override { return bench_.selfRevision; }
};

// Its operations do nothing: the fake commit stands in for what the back end asks.
class FakePrimitives : public zuzephralconfig::ConfigPrimitives, Tracked {
 public:
  // Each operation is a no-op with a fixed answer: clock configuration reads invalid, the device
  // reads initialised, overload and status read 0, and both accessors return null.
  explicit FakePrimitives(Bench& bench) : Tracked(bench, "primitives") {}
  void configureSettlingTimers(const zuzephralconfig::SettlingTimerValues&) override {}
  bool isClockConfigurationValid() override { return false; }
  void writeClockConfigurationValid(bool) override {}
  bool isDeviceInitialized() override { return true; }
  void writeDeviceInitialized(bool) override {}
  std::uint32_t readChannelOverload() override { return 0; }
  void clearChannelOverload() override {}
  void waitForDeviceInitialization(std::uint32_t) override {}
  void commitChannel(bool, const hsaiGroupA::ChannelSettings&) override {}
  void resetCpldRegisters() override {}
  void setOffsetDac(std::uint8_t, std::uint16_t) override {}
  void setAttenuatorCode(std::uint32_t, std::uint16_t) override {}
  void applyFrontEndSettings(const hsaiGroupA::ChannelSettings&, bool) override {}
  void setCpldControl(bool) override {}
  void configureExportClock(bool, std::uint32_t) override {}
  std::uint16_t readStatusFlags() override { return 0; }
  zuzephralconfig::SampleClockRateCacheAccessor* getSampleClockRateCache() override { return nullptr; }
  zuzephralconfig::ConverterSynchronizationPrimitive* getConverterSynchronization() override { return nullptr; }
};

// Bandwidths up to 100 MHz select the anti-alias filter (kind 2), wider ones full bandwidth (1).
class FakeVerifier : public zuZephralHLConfig::GroupAHLVerifyBase, Tracked {
 public:
  // Passes the caps and calibration data on to the base as raw pointers; the verifier owns
  // neither, so both must outlive it.
  FakeVerifier(Bench& bench, const hsaiGroupA::GroupADevCaps* caps, zu4410CalData::GroupACalDataInterface* calData)
      : GroupAHLVerifyBase(caps, calData), Tracked(bench, "verifier") {}
  hsaiGroupA::ClockSettings verifyClockSettings(std::uint32_t sampleSource, std::uint32_t reference,
                                                std::uint32_t external, double r1, double r2,
                                                double r3) const override {
    // std::to_string prints doubles with six decimals, so a rate of 250e6 appears as
    // 250000000.000000 in the log line.
    bench_.note("verifyClockSettings " + std::to_string(sampleSource) + " " + std::to_string(reference) + " " +
                std::to_string(external) + " " + std::to_string(r1) + " " + std::to_string(r2) + " " +
                std::to_string(r3));
    hsaiGroupA::ClockSettings settings;
    // Halves the first requested rate: r1 = 250e6 gives a sampleClockRate of 125e6, and every
    // other field keeps its default.
    settings.sampleClockRate = r1 / 2;
    return settings;
  }
  // Notes only its name, not its arguments, and returns default-built settings.
  hsaiGroupA::ClockSettings getDefaultClockSettings(std::uint32_t, std::uint32_t, std::uint32_t, double,
                                                    double) const override {
    bench_.note("getDefaultClockSettings");
    return {};
  }
  hsaiGroupA::ChannelSettings verifyChannelSettings(std::uint32_t channel, std::uint32_t coupling,
                                                    std::uint32_t impedance, double bandwidth, double range,
                                                    double, double) const override {
    // Logs the range but not the bandwidth; the bandwidth shows only in the returned kind.
    bench_.note("verifyChannelSettings " + std::to_string(channel) + " " + std::to_string(coupling) + " " +
                std::to_string(impedance) + " " + std::to_string(range));
    // Channels from bench.channels up are refused: with the default of 4, channel 4 throws and 0
    // to 3 pass.
    if (channel >= bench_.channels) throw failure(static_cast<std::int32_t>(0xBFFA8322));
    hsaiGroupA::ChannelSettings settings;
    settings.channel = channel;
    // Exactly 100e6 still gives kind 2; only a value above it gives 1.
    settings.bandwidth = bandwidth > 100e6 ? 1 : 2;
    return settings;
  }
  hsaiCommon::DigitalCorrectionSettings getDigitalCorrectionSettings(const hsaiGroupA::ChannelSettings&, bool,
                                                                     double rangeAdjust) const override {
    // The first member is always 1.5 and the second is the range adjustment passed in, whatever
    // the channel settings.
    return {1.5, rangeAdjust};
  }
  hsaiCommon::ScalingCoefficients getScalingCoefficients(const hsaiGroupA::ChannelSettings&, bool scaling,
                                                         double offset, double) const override {
    // Scaling gives 0.25 against 1.0 without it, and the second member is offset plus 1, so an
    // offset of 2 yields 3.
    return {scaling ? 0.25 : 1.0, offset + 1};
  }
};

// Extends the simulated high-level commit and logs the commit calls into the bench; reads answer
// from the bench fields or with fixed values.
class FakeCommit : public zuZephralHLConfig::GroupAHLCommitSimulated, Tracked {
 public:
  // Builds the simulated commit base with no arguments; the primitives and timeout given to the
  // factory are not passed on.
  explicit FakeCommit(Bench& bench) : Tracked(bench, "hlCommit") {}
  void commitChannelSettings(bool enabled, const hsaiGroupA::ChannelSettings& s) override {
    // The bool prints as 1 or 0, followed by the channel number.
    bench_.note("commitChannelSettings " + std::to_string(enabled) + " " + std::to_string(s.channel));
  }
  void commitClockSettings(const hsaiGroupA::ClockSettings&) override { bench_.note("commitClockSettings"); }
  void getClockConfiguration(std::int32_t* sample, std::int32_t* reference, std::int32_t*, double* rate,
                             bool* valid) override {
    *valid = bench_.clockValid;
    // Returning early leaves sample, reference and rate untouched, so the caller sees whatever it
    // had stored before.
    if (!bench_.clockValid) return;
    *sample = bench_.sampleSource;
    *reference = bench_.referenceSource;
    *rate = bench_.clockRate;
  }
  // A fixed value that a test can expect to see passed on wherever the phase reading is used.
  double readPhaseDacValue() override { return 0.125; }
  void configureSettlingTimers(zuZephralHLConfig::SettlingTimerValues v) override {
    // Logs only the first impedance settling time; with FakeCaps's tables a test expects "11 12 13
    // 101 14" here.
    bench_.note("configureSettlingTimers " + std::to_string(v.settlingTime1) + " " +
                std::to_string(v.settlingTime2) + " " + std::to_string(v.settlingTime3) + " " +
                std::to_string(v.settlingTimeImpedance1) + " " + std::to_string(v.settlingTime4));
  }
  bool pollStatus(std::uint32_t timeout) override {
    // The timeout is logged so a test can check which value from the caps tables reached the poll.
    bench_.note("pollStatus " + std::to_string(timeout));
    return bench_.pollOk;
  }
  // The channel is a byte, which std::to_string widens to int, so it prints as a number, not a
  // character.
  void commitDigitalCorrection(std::uint8_t channel, double gain, double) override {
    bench_.note("commitDigitalCorrection " + std::to_string(channel) + " " + std::to_string(gain));
  }
  void commitFirFilter(bool enable, std::uint8_t mask, const std::vector<double>& c) override {
    // Logs only the coefficient count, not the coefficients themselves.
    bench_.note("commitFirFilter " + std::to_string(enable) + " " + std::to_string(mask) + " " +
                std::to_string(c.size()));
  }
  void waitForSettling(std::uint32_t timeout) override {
    bench_.note("waitForSettling " + std::to_string(timeout));
  }
  void configureExportClock(std::uint32_t clock, std::uint32_t terminal) override {
    bench_.note("configureExportClock " + std::to_string(clock) + " " + std::to_string(terminal));
  }
  std::uint16_t getStatusFlags() override { return bench_.statusFlags; }
  std::uint32_t readChannelOverload() override { return bench_.overload; }
  // Clearing the bench field makes a later readChannelOverload return 0 until a test sets it
  // again.
  void clearChannelOverload() override {
    bench_.note("clearChannelOverload");
    bench_.overload = 0;
  }
  std::vector<std::int32_t> readChannelImpedances() override { return bench_.impedances; }
  // Each kind reads 40 plus its value, so kind 2 reads 42.0 and a test can tell which sensor was
  // read.
  double readTemperature(std::uint32_t kind) override { return 40.0 + kind; }
  void readCpldRevision(std::uint8_t* y, std::uint8_t* m, std::uint8_t* d, std::uint8_t* h) override {
    *y = bench_.cpld[0];
    *m = bench_.cpld[1];
    *d = bench_.cpld[2];
    *h = bench_.cpld[3];
  }
};

// Implements several synchronisation interfaces itself and hands out *this for each; the two
// trigger synchronisers are separate nested objects, since both are asked for through the same
// interface.
class FakeSync : public zuHsaiGroupASync::SyncResources,
                 Tracked,
                 zusyncidl::MeasurementPrimitiveInterface,
                 zusyncidl::SyncPulseGeneratorInterface,
                 zusyncidl::TandoGeneratorInterface,
                 zusyncidl::AdjustmentPrimitiveInterface {
 public:
  // The base Tracked is built before the members, so "syncResources" is counted alive before the
  // two trigger synchronisers exist; the members are not Tracked and do not change alive.
  explicit FakeSync(Bench& bench)
      : Tracked(bench, "syncResources"), first_(bench, "1"), second_(bench, "2") {}
  bool hasMeasurementPrimitive() const noexcept override { return true; }
  bool hasSyncPulseGenerator() const noexcept override { return true; }
  bool hasTandoGenerator() const noexcept override { return true; }
  bool hasTriggerSync1() const noexcept override { return true; }
  bool hasTriggerSync2() const noexcept override { return true; }
  // The returned references point into this object, so they stay usable only while the FakeSync
  // lives.
  zusyncidl::MeasurementPrimitiveInterface& getMeasurementPrimitive() override { return *this; }
  zusyncidl::SyncPulseGeneratorInterface& getSyncPulseGenerator() override { return *this; }
  zusyncidl::TandoGeneratorInterface& getTandoGenerator() override { return *this; }
  zusyncidl::TriggerSyncInterface& getTriggerSync1() override { return first_; }
  zusyncidl::TriggerSyncInterface& getTriggerSync2() override { return second_; }
  // Returns null while bench.withoutAdjustment is true, which is how a test models an image
  // lacking the adjustment subsystem.
  zusyncidl::AdjustmentPrimitiveInterface* getAdjustmentPrimitive() override {
    return bench_.withoutAdjustment ? nullptr : this;
  }

  double measureTimeOffset(std::int32_t timeout) override {
    bench_.note("measureTimeOffset " + std::to_string(timeout));
    // Every measurement reads a fixed 2 ns offset.
    return 2e-9;
  }
  void strobeStart() override { bench_.note("strobeStart"); }
  // Logged as "measurement reset" so that it is not mistaken for the other reset calls in the log.
  void reset() override { bench_.note("measurement reset"); }
  void clearEnable() override { bench_.note("clearEnable"); }
  void setMeasurementClockRate(double rate) override {
    bench_.note("setMeasurementClockRate " + std::to_string(rate));
  }
  // Only notes the call; the output pointers are left unwritten.
  void fetchMeasurement(std::int32_t, std::int32_t*, std::int16_t*) override { bench_.note("fetchMeasurement"); }
  void setPolarity(bool) override { bench_.note("setPolarity"); }
  void selectInput(std::uint8_t) override { bench_.note("selectInput"); }
  void strobeClear() override { bench_.note("strobeClear"); }
  void sendSyncPulse() override { bench_.note("sendSyncPulse"); }
  // Prefixed "tando" because TriggerSync logs its own setEnabled under a different prefix.
  void setEnabled(bool enabled) override { bench_.note("tando setEnabled " + std::to_string(enabled)); }
  void strobeReset() override { bench_.note("tando strobeReset"); }
  void setPeriods(std::uint32_t high, std::uint32_t low) override {
    bench_.note("tando setPeriods " + std::to_string(high) + " " + std::to_string(low));
  }
  // The two-argument adjustCoarse logs with the "tando" prefix and the five-argument one below
  // without it, so the log shows which overload was used.
  void adjustCoarse(std::int32_t amount, std::int32_t timeout) override {
    bench_.note("tando adjustCoarse " + std::to_string(amount) + " " + std::to_string(timeout));
  }
  // Only absolute and time are logged; the three output pointers are never written, so the
  // caller's values stay as they were.
  void adjustFine(bool absolute, double time, double*, double*, bool*) override {
    bench_.note("adjustFine " + std::to_string(absolute) + " " + std::to_string(time));
  }
  void adjustCoarse(std::int32_t periods, bool absolute, std::int32_t*, std::int32_t*, bool*) override {
    bench_.note("adjustCoarse " + std::to_string(periods) + " " + std::to_string(absolute));
  }

 private:
  // Kept separate from FakeSync because both synchronisers are handed out through one interface
  // and must log under different names.
  struct TriggerSync : zusyncidl::TriggerSyncInterface {
    TriggerSync(Bench& bench, std::string name) : bench(bench), name(std::move(name)) {}
    void setEnabled(bool enabled) override {
      // With name "1" the line reads "triggerSync1 setEnabled 1".
      bench.note("triggerSync" + name + " setEnabled " + std::to_string(enabled));
    }
    void setPolarities(std::int32_t a, std::int32_t b) override {
      bench.note("triggerSync" + name + " setPolarities " + std::to_string(a) + " " + std::to_string(b));
    }
    Bench& bench;
    std::string name;
  };
  // Constructed with names "1" and "2" and handed out by getTriggerSync1 and getTriggerSync2.
  TriggerSync first_;
  TriggerSync second_;
};

// Logs each engine command and answers from the bench fields and its two public members.
class FakeEngine : public zu4410API::AcquisitionEngineInterface, Tracked {
 public:
  explicit FakeEngine(Bench& bench) : Tracked(bench, "acquisition") {}
  void setEngineOption(std::uint8_t option) override {
    bench_.note("setEngineOption " + std::to_string(option));
  }
  void initiate() override { bench_.note("engine initiate"); }
  void abort() override { bench_.note("engine abort"); }
  void unconfigure() override { bench_.note("engine unconfigure"); }
  zu4410API::AcquisitionProgress getAcquisitionProgress() override {
    // Counts the progress reads so a test can check how often the code under test polled.
    ++progressReads;
    return {bench_.acquisitionDone, bench_.recordsDone, bench_.recordInProgress};
  }
  // Fixed at four timestamps per record.
  std::uint64_t getTimestampsPerRecord() override { return 4; }
  void getRecordTimestamps(std::uint64_t, std::vector<std::uint64_t>& words, std::uint64_t* count) override {
    // Copies as many words as both the caller's vector and the bench hold, without resizing the
    // vector: a vector of 2 with 5 bench words gets 2 and count 2.
    const std::size_t n = std::min(words.size(), bench_.timestamps.size());
    for (std::size_t i = 0; i < n; ++i) words[i] = bench_.timestamps[i];
    *count = n;
  }
  std::uint64_t queryRecord(std::uint64_t record, std::int32_t relativeTo, std::int64_t offset) override {
    bench_.note("queryRecord " + std::to_string(record) + " " + std::to_string(relativeTo) + " " +
                std::to_string(offset));
    // A fixed record answer a test can look for in the results of the code under test.
    return 77;
  }
  void rebindFetchFifo(std::uint64_t depth) override {
    bench_.note("rebindFetchFifo " + std::to_string(depth));
  }
  void adjustReferenceTriggers(std::uint64_t first, const std::vector<std::int64_t>& a,
                               std::uint32_t t) override {
    bench_.note("adjustReferenceTriggers " + std::to_string(first) + " " + std::to_string(a.size()) + " " +
                std::to_string(t));
  }
  // Read from the bench at each call, so a test can change the memory reported between operations.
  std::uint64_t getMemorySize() override { return bench_.memoryBytes; }
  void configure(bool finiteRecords, bool finiteSamples, std::uint64_t records, std::uint64_t samples,
                 std::uint64_t pretrigger, std::uint64_t extra, bool allInMemory, std::uint32_t timestamps,
                 std::uint32_t capacity, std::uint64_t*, std::uint64_t*) override {
    // All nine settings are logged in argument order; the two output pointers are never written.
    bench_.note("engine configure " + std::to_string(finiteRecords) + " " + std::to_string(finiteSamples) +
                " " + std::to_string(records) + " " + std::to_string(samples) + " " +
                std::to_string(pretrigger) + " " + std::to_string(extra) + " " + std::to_string(allInMemory) +
                " " + std::to_string(timestamps) + " " + std::to_string(capacity));
  }
  void calculateSettings(bool finiteRecords, bool finiteSamples, std::uint64_t records, std::uint64_t samples,
                         std::uint64_t pretrigger, std::uint64_t extra, bool allInMemory,
                         std::uint32_t timestamps, std::uint32_t capacity, std::uint32_t channels,
                         bool validate, std::uint64_t results[7]) override {
    // Logs every input, including channels and validate, then answers with the bench's seven
    // preset results.
    bench_.note("engine calculateSettings " + std::to_string(finiteRecords) + " " +
                std::to_string(finiteSamples) + " " + std::to_string(records) + " " +
                std::to_string(samples) + " " + std::to_string(pretrigger) + " " + std::to_string(extra) +
                " " + std::to_string(allInMemory) + " " + std::to_string(timestamps) + " " +
                std::to_string(capacity) + " " + std::to_string(channels) + " " + std::to_string(validate));
    // The output is filled from bench.results whatever the inputs.
    for (int i = 0; i < 7; ++i) results[i] = bench_.results[i];
  }
  // Hands over fetchFirstSample and the bench's timestamps; the data itself is the
  // consumer's business.
  void fetchRecord(std::uint64_t record, std::int32_t relativeTo, std::uint64_t samples, std::int32_t timeout,
                   std::int64_t offset, zumrecacq::DataConsumerStrategyInterface&, std::uint64_t* firstSample,
                   std::uint64_t* words, std::uint64_t capacity, std::uint64_t wanted, std::uint64_t* count,
                   bool refresh) override {
    // The consumer argument is never called, so no sample data moves; only the first sample and
    // timestamp words are handed back.
    bench_.note("engine fetchRecord " + std::to_string(record) + " " + std::to_string(relativeTo) + " " +
                std::to_string(samples) + " " + std::to_string(timeout) + " " + std::to_string(offset) + " " +
                std::to_string(capacity) + " " + std::to_string(wanted) + " " + std::to_string(refresh));
    *firstSample = fetchFirstSample;
    // Caps the copy at capacity, so words must have room for at least min(capacity, bench
    // timestamps) entries.
    const std::size_t n = std::min<std::size_t>(capacity, bench_.timestamps.size());
    for (std::size_t i = 0; i < n; ++i) words[i] = bench_.timestamps[i];
    *count = n;
  }
  // Set by the test before a fetch; written to the caller's firstSample output on every
  // fetchRecord.
  std::uint64_t fetchFirstSample = 0;
  // Public so a test can read the poll count after the calls, or reset it to 0.
  int progressReads = 0;
};

// Factories over the bench; the most recent objects are reachable for the test.
inline zu4410API::ZephralHardwareFactories factoriesOf(Bench& bench, FakeEngine** engine = nullptr) {
  // Every factory captures the bench by reference, so the bench must outlive both these factories
  // and every object they build.
  zu4410API::ZephralHardwareFactories f;
  // Each factory calls bench.create before make_unique, so a configured failure throws before the
  // object is built.
  f.createDevCaps = [&bench](std::uint32_t model) {
    bench.create("caps");
    return std::make_unique<FakeCaps>(bench, model);
  };
  f.createCalDataLib = [&bench](std::uint32_t handle, std::uint32_t) {
    bench.create("calData");
    return std::make_unique<FakeCalData>(bench, handle);
  };
  f.createConfigPrimitives = [&bench](std::uint32_t, zuifw::FIFORegBus&, zuifw::ContextInterface&,
                                      std::uint32_t, const std::string&) {
    bench.create("primitives");
    return std::make_unique<FakePrimitives>(bench);
  };
  // Only the raw pointers reach the verifier, so the shared caps and calibration data must stay
  // alive as long as it does.
  f.createVerifier = [&bench](const std::shared_ptr<hsaiGroupA::GroupADevCaps>& caps,
                              const std::shared_ptr<zu4410CalData::GroupACalDataInterface>& calData) {
    bench.create("verifier");
    return std::make_unique<FakeVerifier>(bench, caps.get(), calData.get());
  };
  f.createHLCommit = [&bench](zuzephralconfig::ConfigPrimitives&, const std::string&, std::uint32_t timeout) {
    // The timeout is part of the name, so failingFactory must read "hlCommit <timeout>" with the
    // exact value to make this factory fail.
    bench.create("hlCommit " + std::to_string(timeout));
    return std::make_unique<FakeCommit>(bench);
  };
  f.createSyncResources = [&bench](zuZephralHLConfig::GroupAHLCommitInterface&,
                                   const std::shared_ptr<zu4410CalData::GroupACalDataInterface>&,
                                   const std::shared_ptr<hsaiGroupA::GroupADevCaps>&, zuifw::FIFORegBus&,
                                   zuifw::ContextInterface&) {
    bench.create("syncResources");
    return std::make_unique<FakeSync>(bench);
  };
  // The engine out-pointer is captured by value and overwritten at each creation, so it points at
  // the latest engine and is not cleared when that engine is destroyed.
  f.createAcquisition = [&bench, engine](std::uint32_t, zuifw::FIFORegBus&, zuifw::ContextInterface&,
                                         std::uint8_t) {
    bench.create("acquisition");
    auto made = std::make_unique<FakeEngine>(bench);
    // Written only after a successful create, so a failed creation leaves the previous value in
    // place.
    if (engine != nullptr) *engine = made.get();
    return made;
  };
  return f;
}

// Route control that notes its device resets in the log and can refuse some initiations.
class RecordingRouteControl : public rocout::RoCoSessionInterface {
 public:
  // Not Tracked: it never counts toward bench.alive and logs no deletion.
  explicit RecordingRouteControl(Bench& bench) : bench_(bench) {}
  // The number of upcoming initiateDeviceReset calls that fail; each failure counts this down, so
  // 2 fails the next two and lets the third through.
  int initiateFailures = 0;
  // The same countdown for completeDeviceReset, kept apart so a test can fail either half of a
  // reset.
  int completeFailures = 0;

  // Each failing call is still logged, with " fails" appended, before it throws.
  void initiateDeviceReset(const char* device) override {
    if (initiateFailures > 0) {
      --initiateFailures;
      bench_.note(std::string("initiateDeviceReset ") + device + " fails");
      // The initiate and complete halves throw different codes, so a test can tell from the
      // exception which half failed.
      throw failure(-251006);
    }
    bench_.note(std::string("initiateDeviceReset ") + device);
  }
  // Counts down completeFailures the same way initiateDeviceReset counts down initiateFailures.
  void completeDeviceReset(const char* device) override {
    if (completeFailures > 0) {
      --completeFailures;
      bench_.note(std::string("completeDeviceReset ") + device + " fails");
      throw failure(-251007);
    }
    bench_.note(std::string("completeDeviceReset ") + device);
  }

  // The calls below do nothing and answer zero, null or an empty string, so routes are never
  // logged.
  std::uint32_t calculateRoute(const char*, const char*, zurocoapi::RouteAttributesHandle) override {
    return 0;
  }
  void reserveRoute(std::uint32_t) override {}
  void programRoute(std::uint32_t) override {}
  void unprogramRoute(std::uint32_t) override {}
  void unreserveRoute(std::uint32_t) override {}
  void destroyRoute(std::uint32_t) override {}
  void resetTerminal(const char*, const char*) override {}
  std::uint32_t calculateResetTerminal(const char*, const char*) override { return 0; }
  void destroyImmediateRoute(const char*, const char*) override {}
  zurocoapi::TerminalContainerHandle getTerminalNamesAndAttributesForDevice(
      const char*, const std::vector<std::string>&) override {
    return nullptr;
  }
  zurocoapi::TerminalIteratorHandle terminalContainerBegin(
      zurocoapi::TerminalContainerHandle) noexcept override {
    return nullptr;
  }
  void terminalIteratorNext(zurocoapi::TerminalIteratorHandle*) noexcept override {}
  bool terminalIteratorIsEnd(zurocoapi::TerminalContainerHandle,
                             zurocoapi::TerminalIteratorHandle) noexcept override {
    // Always true, so any iteration over a terminal container ends before its first element.
    return true;
  }
  void terminalContainerDestroy(zurocoapi::TerminalContainerHandle) noexcept override {}
  const char* terminalIteratorGetStringAttribute(zurocoapi::TerminalContainerHandle,
                                                 zurocoapi::TerminalIteratorHandle, const char*) override {
    return "";
  }
  std::uint32_t terminalIteratorGetBoolAttribute(zurocoapi::TerminalContainerHandle,
                                                 zurocoapi::TerminalIteratorHandle, const char*) override {
    return 0;
  }
  zurocoapi::RouteAttributesHandle routeAttributesNew() override { return nullptr; }
  void routeAttributesDestroy(zurocoapi::RouteAttributesHandle) noexcept override {}
  void routeAttributesSetCalculationTargetState(zurocoapi::RouteAttributesHandle, std::uint32_t) override {}
  std::uint32_t validateTerminalURI(const char*) override { return 0; }
  std::uint32_t areTerminalURIsEqual(const char*, const char*) override { return 0; }

 private:
  // Shared with the other fakes, so its reset lines fall into the same ordered log as the board's
  // calls.
  Bench& bench_;
};

}  // namespace boardfakes
