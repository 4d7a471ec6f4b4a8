// One digitizer's hardware back end as the session, its helpers and the expert's commit
// builders see it. The real board and the simulated board implement it; everybody holds it by
// shared pointer (raw pointers inside the session). Operations are numbered from 0 in declared
// order (0 and 1 are the destructors; 2 to 14 are those of SynchronizationInterface).
#ifndef ZUSDO_HARDWARE_HARDWAREINTERFACE_H
#define ZUSDO_HARDWARE_HARDWAREINTERFACE_H

#include <cstdint>
#include <vector>

#include "zusdo/hardware/HardwareStatus.h"
#include "zusdo/hardware/SynchronizationInterface.h"
#include "zusdo/types/Enumerations.h"
#include "zusdo/types/ExpertValueTypes.h"

namespace zusdo {

class FetchRecord;

// Every operation runs on the caller's thread under the device session's mutex and throws
// zuerr::Exception on failure; errors of the board's layers propagate unchanged. A failure
// leaves whatever was already written on the board.
class HardwareInterface : public SynchronizationInterface {
 public:
  ~HardwareInterface() override;

  // 15: generic channel commit. This family does not support it: 0xBFFA0011.
  virtual void commitChannel(std::uint32_t channel, VerticalCoupling coupling, bool correctionEnabled,
                             double impedance, double range, double offset, double bandwidth,
                             double rangeAdjust) = 0;
  // 16: appends the supported trigger types to types.
  virtual void getSupportedTriggerTypes(std::vector<std::int32_t>& types) = 0;
  // 17: the reference trigger. The levels are already scaled by 0xFFFFFFFF; slopeOrWindowCode
  // 0 means falling (or the window mode's code); modifier 2 = auto trigger; the waits are in
  // clock cycles; the coupling is not read by this family.
  virtual void configureTrigger(std::uint8_t channel, TriggerType type, std::uint64_t highLevel,
                                std::uint64_t lowLevel, bool highResolution, std::int32_t slopeOrWindowCode,
                                std::int32_t modifier, std::uint32_t autoTriggerLongWait,
                                std::uint32_t autoTriggerShortWait, TriggerCoupling coupling) = 0;
  // 18: holdoffs in clocks.
  virtual void configureTriggerHoldoff(std::uint64_t startToReference,
                                       std::uint64_t referenceToReference) = 0;
  // 19: trigger delay in clocks.
  virtual void configureTriggerDelay(std::uint64_t clocks) = 0;
  // 20: reference and sample clock sources with rate A (reference) and rate B (sample), Hz.
  virtual void configureClocking(ClockingTerminal referenceSource, ClockingTerminal sampleSource,
                                 double rateA, double rateB) = 0;
  // 21: exports the reference clock on the terminal; VAL_NO_SOURCE exports nothing.
  virtual void configureExportedReferenceClock(ClockingTerminal terminal) = 0;
  // 22: decimation factor.
  virtual void configureDecimation(std::uint16_t factor) = 0;
  // 23: the accepted calibration signal; this family does nothing with it.
  virtual void configureCalSignal(CalSignal signal) = 0;
  // 24 to 26: source kind of the start, advance and arm-reference triggers.
  virtual void configureStartTrigger(TriggerType type, TriggerSlope slope) = 0;
  virtual void configureAdvanceTrigger(TriggerType type, TriggerSlope slope) = 0;
  virtual void configureArmReferenceTrigger(TriggerType type, TriggerSlope slope) = 0;
  // 27: the simulated board's data generator; the real board ignores it.
  virtual void configureSimulation(std::uint32_t resolutionBits, std::uint64_t memorySize, double noise) = 0;
  // 28: waits for settling and channel overload recovery, then starts the data path and the engine.
  virtual void startAcquisition() = 0;
  // 29: aborts the engine and returns when it is idle or after about 1000 ms; never fails on time-out.
  virtual void abortAcquisition() = 0;
  // 30: board temperature, degrees Celsius.
  virtual double readTemperature() = 0;
  // 31: 4 or 8.
  virtual std::uint32_t getNumberOfChannels() = 0;
  // 32: bytes of on-board memory.
  virtual std::uint64_t getMemorySize() = 0;
  // 33: the data path status word.
  virtual std::uint64_t readDatapathStatus() = 0;
  // 34: true when the full bandwidth is not available on this board; the answer never changes.
  virtual bool hasFixedBandwidth() = 0;
  // 35: bit mask of overloaded channels (bit n = channel n).
  virtual std::uint32_t readChannelOverload() = 0;
  // 36: true when status bit 9 (PLL unlocked) is clear; a set bit marks the status changed.
  virtual bool isStatusBit9Clear() = 0;
  // 37: fills the status record.
  virtual void readHardwareStatus(HardwareStatus& status) = 0;
  // 38: software trigger 0 to 3; other values do nothing.
  virtual void sendSoftwareTrigger(std::uint32_t which) = 0;
  // 39: generic actual-range query; the real board of this family refuses it with 0xBFFA0011.
  virtual void getActualRange(std::uint32_t channel, VerticalCoupling coupling, double tisFactor,
                              bool correctionEnabled, double impedance, double range, double offset,
                              double bandwidth, double rangeAdjust, double& halfRange, double& centre) = 0;
  // 40: whether the acquisition engine reports done.
  virtual bool isAcquisitionDone() = 0;
  // 41: depth of the fetch FIFO binding.
  virtual void configureFetchFifoDepth(std::uint32_t depth) = 0;
  // 42: fetches one record of one channel group into the record's consumer and sets the
  // record's timing (-1 ms waits without limit). 0xBFFA2003 / 0xBFFA4016 when the record's
  // timestamps are incomplete.
  virtual void fetchRecords(FetchRecord& record, std::int32_t timeoutMs) = 0;
  // 43: enables the channels of the mask and configures the engine's records.
  virtual void configureRecords(std::uint64_t numberOfRecords, std::uint64_t numberOfSamples,
                                std::uint64_t pretriggerSamples, bool requireAllRecordsInMemory,
                                std::uint32_t enabledChannelMask, std::uint64_t extraSamples) = 0;
  // 44: records acquired so far.
  virtual std::uint64_t getAcquiredRecordCount() = 0;
  // 45: samples available at the position; *valid false and 0 while the acquisition has not
  // reached the record.
  virtual std::uint64_t resolveFetchPosition(std::uint64_t recordNumber, FetchRelativeTo relativeTo,
                                             std::int64_t offset, bool* valid) = 0;
  // 46: the trigger subsystem's trigger state.
  virtual bool readTriggerState() = 0;
  // 47: true when the board's clocking status is good; false also when the board lost its
  // high-level commit after a failed recovery. A bad status marks the status changed.
  virtual bool isClockingStatusOk() = 0;
  // 48: dry run of the record settings; no side effect. The outputs: maximum samples per
  // channel for that number of records, maximum records for that record size, record length
  // and pre-trigger samples as acquired.
  virtual void calculateSettings(std::uint64_t numberOfRecords, std::uint64_t pretriggerSamples,
                                 std::uint64_t numberOfSamples, std::uint32_t numberOfChannels,
                                 std::uint64_t extraSamples, std::int32_t bitsPerSample,
                                 std::uint64_t& maxSamplesPerChannel, std::uint64_t& maxRecords,
                                 std::uint64_t& acquiredRecordLength,
                                 std::uint64_t& acquiredPretriggerSamples) = 0;
  // 49: re-initialises the board after it lost its clocking.
  virtual void recoverHardware() = 0;
  // 50: resets the acquisition engine to unconfigured.
  virtual void unconfigureAcquisition() = 0;
  // 51: false for the real board, true for the simulated one.
  virtual bool isSimulated() = 0;
  // 52: switches the probe-compensation output; false when the bitfile has none.
  virtual bool enableProbeCompensation(bool enable) = 0;
  // 53: always 0 on this family.
  virtual std::int32_t getExtendedStatus() = 0;
  // 54: cable-sense signal mode of one channel; this family refuses it with 0xBFFA0011.
  virtual void writeSkeilonSignalEnable(std::uint32_t channel, std::uint16_t mode) = 0;
};

}  // namespace zusdo

#endif
