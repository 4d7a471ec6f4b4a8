// A hardware back end for tests: records the name of every operation called, in order, and
// answers from fields the test sets. Sessions call it from several threads (the device API and
// the synchronisation service): the record of calls is guarded and the scalar answers are
// atomic; the strings, the status and onCall are set before other threads use the board.
#ifndef TESTS_ZUSDO_RECORDINGHARDWARE_H
#define TESTS_ZUSDO_RECORDINGHARDWARE_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "source/zu4410API/hardware/ZephralHardwareInterface.h"

namespace zusdo_test {

// Every override calls record before producing its answer, so the name is logged even when onCall
// throws, and a throw then leaves all outputs unwritten.
class RecordingHardware : public zu4410API::ZephralHardwareInterface {
 public:
  // Read it only while no other thread calls the board.
  std::vector<std::string> calls;

  // Defaults to four channels; ModelWiring overwrites it with each model's count before building a
  // session.
  std::atomic<std::uint32_t> channels{4};
  std::atomic<bool> clockingOk{true};
  std::atomic<bool> acquisitionDone{true};
  std::atomic<bool> simulated{false};
  std::atomic<bool> syncStateChanged{true};
  std::atomic<bool> triggerState{false};
  std::atomic<double> sampleClockAdjustment{0.0};
  std::atomic<double> temperature{25.0};
  std::atomic<double> measuredSyncTiming{0.0};
  std::atomic<std::uint64_t> memorySize{0x80000000ull};
  std::atomic<std::uint64_t> acquiredRecords{0};
  std::atomic<std::uint64_t> datapathStatus{0};
  std::string deviceInformation = "Not Available";
  // Answers readHardwareStatus as a whole copy, and through overloadedChannels and statusBit9 the
  // overload and bit-9 queries.
  zusdo::HardwareStatus status;
  bool probeCompensationAvailable = true;
  // One element per enableProbeCompensation call, in call order, holding the value asked for.
  std::vector<bool> probeCompensationEnables;
  // Runs at the start of every recorded operation; a test may throw from it.
  std::function<void(const std::string&)> onCall;

  // The atomic is loaded only after record returns, so an onCall hook that stores a new value
  // changes the answer of this very call.
  double measureSyncTiming(std::uint32_t) override { return record("measureSyncTiming"), measuredSyncTiming; }
  void configureTandoGenerator(std::uint32_t, std::uint32_t) override { record("configureTandoGenerator"); }
  void adjustTandoCoarse(std::uint32_t, std::uint32_t) override { record("adjustTandoCoarse"); }
  void resetSyncMeasurement() override { record("resetSyncMeasurement"); }
  void disableSyncMeasurement() override { record("disableSyncMeasurement"); }
  void sendSyncPulse() override { record("sendSyncPulse"); }
  void configureTriggerSync(bool, bool, bool, bool) override { record("configureTriggerSync"); }
  void adjustSampleClockTimebase(bool, double) override { record("adjustSampleClockTimebase"); }
  void adjustSampleClockTimebaseCoarse(std::int32_t) override { record("adjustSampleClockTimebaseCoarse"); }
  double getSampleClockTimebaseAdjustment() override {
    return record("getSampleClockTimebaseAdjustment"), sampleClockAdjustment;
  }
  void adjustReferenceTriggers(std::uint64_t, const std::vector<std::int64_t>&, std::uint32_t) override {
    record("adjustReferenceTriggers");
  }
  // Always reports the timestamp invalid and returns 0; a null valid pointer is allowed.
  double getStartTimestampInfo(std::uint64_t, std::int32_t, bool* valid) override {
    record("getStartTimestampInfo");
    if (valid) *valid = false;
    return 0.0;
  }
  bool hasSyncStateChanged() override { return record("hasSyncStateChanged"), syncStateChanged; }
  void commitChannel(std::uint32_t, zusdo::VerticalCoupling, bool, double, double, double, double,
                     double) override {
    record("commitChannel");
  }
  void getSupportedTriggerTypes(std::vector<std::int32_t>& types) override {
    record("getSupportedTriggerTypes");
    // Appends six type codes to whatever the vector already holds, without clearing it.
    types.insert(types.end(), {6, 1, 1002, 1001, 1004, 1003});
  }
  void configureTrigger(std::uint8_t, zusdo::TriggerType, std::uint64_t, std::uint64_t, bool, std::int32_t,
                        std::int32_t, std::uint32_t, std::uint32_t, zusdo::TriggerCoupling) override {
    record("configureTrigger");
  }
  void configureTriggerHoldoff(std::uint64_t, std::uint64_t) override { record("configureTriggerHoldoff"); }
  void configureTriggerDelay(std::uint64_t) override { record("configureTriggerDelay"); }
  void configureClocking(zusdo::ClockingTerminal, zusdo::ClockingTerminal, double, double) override {
    record("configureClocking");
  }
  void configureExportedReferenceClock(zusdo::ClockingTerminal) override {
    record("configureExportedReferenceClock");
  }
  void configureDecimation(std::uint16_t) override { record("configureDecimation"); }
  void configureCalSignal(zusdo::CalSignal) override { record("configureCalSignal"); }
  void configureStartTrigger(zusdo::TriggerType, zusdo::TriggerSlope) override {
    record("configureStartTrigger");
  }
  void configureAdvanceTrigger(zusdo::TriggerType, zusdo::TriggerSlope) override {
    record("configureAdvanceTrigger");
  }
  void configureArmReferenceTrigger(zusdo::TriggerType, zusdo::TriggerSlope) override {
    record("configureArmReferenceTrigger");
  }
  void configureSimulation(std::uint32_t, std::uint64_t, double) override { record("configureSimulation"); }
  void startAcquisition() override { record("startAcquisition"); }
  void abortAcquisition() override { record("abortAcquisition"); }
  double readTemperature() override { return record("readTemperature"), temperature; }
  std::uint32_t getNumberOfChannels() override { return record("getNumberOfChannels"), channels; }
  std::uint64_t getMemorySize() override { return record("getMemorySize"), memorySize; }
  std::uint64_t readDatapathStatus() override { return record("readDatapathStatus"), datapathStatus; }
  // Always answers false, so no session sees a fixed-bandwidth board.
  bool hasFixedBandwidth() override { return record("hasFixedBandwidth"), false; }
  std::uint32_t readChannelOverload() override {
    return record("readChannelOverload"), status.overloadedChannels;
  }
  bool isStatusBit9Clear() override { return record("isStatusBit9Clear"), status.statusBit9 == 0; }
  void readHardwareStatus(zusdo::HardwareStatus& out) override {
    record("readHardwareStatus");
    out = status;
  }
  void sendSoftwareTrigger(std::uint32_t which) override {
    // The argument becomes part of the recorded name, e.g. "sendSoftwareTrigger 2", so
    // count("sendSoftwareTrigger") does not match it; writeSkeilonSignalEnable records the same
    // way.
    record("sendSoftwareTrigger " + std::to_string(which));
  }
  void getActualRange(std::uint32_t, zusdo::VerticalCoupling, double, bool, double, double, double, double,
                      double, double&, double&) override {
    // Writes neither output reference, so the caller's values pass through unchanged;
    // getActualChannelRange does the same.
    record("getActualRange");
  }
  bool isAcquisitionDone() override { return record("isAcquisitionDone"), acquisitionDone; }
  void configureFetchFifoDepth(std::uint32_t) override { record("configureFetchFifoDepth"); }
  void fetchRecords(zusdo::FetchRecord&, std::int32_t) override { record("fetchRecords"); }
  void configureRecords(std::uint64_t, std::uint64_t, std::uint64_t, bool, std::uint32_t,
                        std::uint64_t) override {
    record("configureRecords");
  }
  std::uint64_t getAcquiredRecordCount() override {
    return record("getAcquiredRecordCount"), acquiredRecords;
  }
  std::uint64_t resolveFetchPosition(std::uint64_t, zusdo::FetchRelativeTo, std::int64_t,
                                     bool* valid) override {
    record("resolveFetchPosition");
    if (valid) *valid = false;
    return 0;
  }
  bool readTriggerState() override { return record("readTriggerState"), triggerState; }
  bool isClockingStatusOk() override { return record("isClockingStatusOk"), clockingOk; }
  // As a board with room for whatever is asked: the records are acquired as requested.
  void calculateSettings(std::uint64_t records, std::uint64_t pretrigger, std::uint64_t samples, std::uint32_t,
                         std::uint64_t, std::int32_t, std::uint64_t& maxSamples, std::uint64_t& maxRecords,
                         std::uint64_t& acquiredLength, std::uint64_t& acquiredPretrigger) override {
    record("calculateSettings");
    // maxSamples is 2^30, and maxRecords is always 2^20 above the request: 10 records give
    // 1048586. Length and pretrigger come back exactly as asked.
    maxSamples = 1ull << 30;
    maxRecords = records + (1ull << 20);
    acquiredLength = samples;
    acquiredPretrigger = pretrigger;
  }
  void recoverHardware() override { record("recoverHardware"); }
  void unconfigureAcquisition() override { record("unconfigureAcquisition"); }
  bool isSimulated() override { return record("isSimulated"), simulated; }
  bool enableProbeCompensation(bool enable) override {
    record("enableProbeCompensation");
    probeCompensationEnables.push_back(enable);
    return probeCompensationAvailable;
  }
  std::int32_t getExtendedStatus() override { return record("getExtendedStatus"), 0; }
  void writeSkeilonSignalEnable(std::uint32_t channel, std::uint16_t mode) override {
    record("writeSkeilonSignalEnable " + std::to_string(channel) + " " + std::to_string(mode));
  }
  std::string getDeviceInformation() override { return record("getDeviceInformation"), deviceInformation; }
  void commitFirFilter(std::uint32_t, bool, const std::vector<double>&) override {
    record("commitFirFilter");
  }
  void commitChannelSettings(std::uint32_t, zusdo::VerticalCoupling, bool, double, double, double, double,
                             double, double) override {
    record("commitChannelSettings");
  }
  void getActualChannelRange(std::uint32_t, zusdo::VerticalCoupling, double, bool, double&, double, double,
                             double, double, double, double, double&) override {
    record("getActualChannelRange");
  }

  // How often the named operation was called.
  int count(const std::string& name) const {
    // Locks as record does, so it may run while other threads are recording; it matches whole
    // names only.
    const std::lock_guard<std::mutex> lock(callsMutex);
    int n = 0;
    for (const auto& c : calls) n += (c == name);
    return n;
  }

 private:
  // The lock is released before onCall runs, so a hook may call count or another operation;
  // holding the non-recursive mutex then would deadlock.
  void record(const std::string& name) {
    {
      const std::lock_guard<std::mutex> lock(callsMutex);
      calls.push_back(name);
    }
    if (onCall) onCall(name);
  }

  // mutable so the const count can lock it.
  mutable std::mutex callsMutex;
};

}  // namespace zusdo_test

#endif
