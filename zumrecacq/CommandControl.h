#pragma once
// The command channel to the acquisition engine in the FPGA: its trait registers, its
// settings registers (written in portions, skipping a portion already written unchanged), its
// command register and its record requests, all over the FIFO register bus.

#include <cstdint>

#include "support/zuapal/tStatus.h"
#include "zuifw/Context.h"
#include "zuifw/InstructionTarget.h"
#include "zumrecacq/EngineRecords.h"

namespace zumrecacq {

// Every operation does nothing when the status already holds an error, except abortAcquisition
// and resetEngine, which work with a status of their own and merge it into the caller's.
// Every bus transaction waits at most 1000 ms per handshake; nothing here throws.
class CommandControlInterface {
 public:
  // The cached traits, refreshed when force is set or they are not valid (after an error the
  // previous values).
  virtual void getHardwareTraits(HardwareTraits& out, nZUAPALS100::tStatus& status, bool force) = 0;
  // Re-reads the sample-format registers 23, 24 and 26.
  virtual void refreshSampleGeometry(nZUAPALS100::tStatus& status) = 0;
  // Re-reads the fetch-format registers 27, 28 and 33.
  virtual void refreshFetchGeometry(nZUAPALS100::tStatus& status) = 0;
  // Cache pending values; no bus traffic.
  virtual void setSettings(const AcquisitionSettings& settings, nZUAPALS100::tStatus& status) = 0;
  virtual void setRecordLayout(const RecordLayout& portion, nZUAPALS100::tStatus& status) = 0;
  virtual void setTriggerWindow(const TriggerWindow& portion, nZUAPALS100::tStatus& status) = 0;
  virtual void setImmediateTriggers(const ImmediateTriggers& portion, nZUAPALS100::tStatus& status) = 0;
  virtual void setEngineOption(std::uint8_t option, nZUAPALS100::tStatus& status) = 0;
  virtual void setMemoryReadGrantTime(std::uint32_t clocks, nZUAPALS100::tStatus& status) = 0;
  virtual void setMemoryWriteGrantTime(std::uint32_t clocks, nZUAPALS100::tStatus& status) = 0;
  // The next trigger-window write is not skipped.
  virtual void invalidateTriggerWindow(nZUAPALS100::tStatus& status) = 0;
  // Writes every portion; only the last bus write (the engine option) is acknowledged.
  virtual void writeSettings(nZUAPALS100::tStatus& status, bool force) = 0;
  virtual void writeRecordLayout(nZUAPALS100::tStatus& status, bool force) = 0;
  virtual void writeTriggerWindow(nZUAPALS100::tStatus& status, bool force) = 0;
  virtual void writeImmediateTriggers(nZUAPALS100::tStatus& status, bool force) = 0;
  virtual void writeEngineOption(nZUAPALS100::tStatus& status, bool force) = 0;
  virtual void writeMemoryReadGrantTime(nZUAPALS100::tStatus& status, bool force) = 0;
  virtual void writeMemoryWriteGrantTime(nZUAPALS100::tStatus& status, bool force) = 0;
  virtual void startAcquisition(nZUAPALS100::tStatus& status) = 0;
  // Resets the engine and returns this object to its defaults (traits re-read).
  virtual void resetEngine(nZUAPALS100::tStatus& status) = 0;
  virtual void abortAcquisition(nZUAPALS100::tStatus& status) = 0;
  // The engine answers with a progress message in its status FIFO.
  virtual void requestStatus(nZUAPALS100::tStatus& status) = 0;
  // One record request; refused with 0xBFFA9189 when the traits cannot describe a sample.
  virtual void requestRecord(const RecordReadout& request, nZUAPALS100::tStatus& status) = 0;
  virtual void readStatusBit0(std::uint8_t* out, nZUAPALS100::tStatus& status) = 0;
  virtual void readStatusBit2(std::uint8_t* out, nZUAPALS100::tStatus& status) = 0;
  virtual ~CommandControlInterface() = default;
};

// Engine registers.
enum EngineRegister : std::uint32_t {
  kRegisterCommand = 2,
  kRegisterRecordSlots = 3,
  kRegisterWordsPerSlot = 4,
  kRegisterPretriggerSamples = 5,
  kRegisterPosttriggerSamples = 6,
  kRegisterNumberOfRecords = 7,
  kRegisterTimestampsPerRecord = 8,
  kRegisterRecordFlags = 9,
  kRegisterStatus = 10,
  kRegisterMemoryWriteGrantTime = 11,
  kRegisterMemoryReadGrantTime = 12,
  kRegisterRequestStrobe = 13,
  kRegisterRequestWords = 14,
  kRegisterRequestBaseWord = 15,
  kRegisterRequestRecordNumber = 16,
  kRegisterRequestAbsoluteStartBit = 17,
  kRegisterRequestFirstWord = 18,
  kRegisterRequestLengthBits = 19,
  kRegisterRequestStartBit = 20,
  kRegisterMemoryBytes = 21,
  kRegisterMemoryWordBits = 22,
  kRegisterBitsPerChannelSample = 23,
  kRegisterSamplesPerClock = 24,
  kRegisterBitsPerClock = 25,
  kRegisterDatapathChannels = 26,
  kRegisterFetchSampleBits = 27,
  kRegisterFetchFormatWord = 28,
  kRegisterRequestOption8 = 29,
  kRegisterRequestOption32 = 30,
  kRegisterPosttriggerRemainderBits = 31,
  kRegisterFetchWordBits = 32,
  kRegisterFetchChannels = 33,
  kRegisterBitsPerChannelSampleCopy = 34,
  kRegisterSampleTimesPerDatapathWord = 35,
  kRegisterDatapathChannelsCopy = 36,
  kRegisterDatapathWordBits = 37,
  kRegisterImmediateTriggers = 38,
  kRegisterFetchFifoNumber = 39,
  kRegisterStatusFifoNumber = 40,
  kRegisterLegacyOptionA = 41,
  kRegisterLegacyOptionB = 42,
  kRegisterEngineOption = 43,
  kRegisterCapabilities = 44,
};

// Command word bits; every command write sets exactly one.
std::uint64_t makeCommandWord(bool reset, bool start, bool abort, bool statusRequest, bool beforeStart,
                              bool closeTriggerWindow) noexcept;
// Two bits per flag: 01 true, 10 false.
constexpr std::uint64_t oneHot(std::uint8_t flag) noexcept { return flag ? 1u : 2u; }

class CommandControl : public CommandControlInterface {
 public:
  static constexpr std::uint16_t kEngineUid = 100;
  static constexpr std::uint16_t kInterfaceVersion = 4;
  static constexpr std::uint16_t kOldestInterfaceVersion = 2;
  static constexpr std::int32_t kTimeoutMs = 1000;

  // Checks the engine's interface version, then reads its traits and sets the defaults; the
  // outcome is in the status. Context and bus are borrowed.
  CommandControl(zuifw::ContextInterface* context, zuifw::InstructionTarget* bus, nZUAPALS100::tStatus& status,
                 std::uint64_t softwareMemoryLimit = 0);

  void getHardwareTraits(HardwareTraits& out, nZUAPALS100::tStatus& status, bool force) override;
  void refreshSampleGeometry(nZUAPALS100::tStatus& status) override;
  void refreshFetchGeometry(nZUAPALS100::tStatus& status) override;
  void setSettings(const AcquisitionSettings& settings, nZUAPALS100::tStatus& status) override;
  void setRecordLayout(const RecordLayout& portion, nZUAPALS100::tStatus& status) override;
  void setTriggerWindow(const TriggerWindow& portion, nZUAPALS100::tStatus& status) override;
  void setImmediateTriggers(const ImmediateTriggers& portion, nZUAPALS100::tStatus& status) override;
  void setEngineOption(std::uint8_t option, nZUAPALS100::tStatus& status) override;
  void setMemoryReadGrantTime(std::uint32_t clocks, nZUAPALS100::tStatus& status) override;
  void setMemoryWriteGrantTime(std::uint32_t clocks, nZUAPALS100::tStatus& status) override;
  void invalidateTriggerWindow(nZUAPALS100::tStatus& status) override;
  void writeSettings(nZUAPALS100::tStatus& status, bool force) override;
  void writeRecordLayout(nZUAPALS100::tStatus& status, bool force) override;
  void writeTriggerWindow(nZUAPALS100::tStatus& status, bool force) override;
  void writeImmediateTriggers(nZUAPALS100::tStatus& status, bool force) override;
  void writeEngineOption(nZUAPALS100::tStatus& status, bool force) override;
  void writeMemoryReadGrantTime(nZUAPALS100::tStatus& status, bool force) override;
  void writeMemoryWriteGrantTime(nZUAPALS100::tStatus& status, bool force) override;
  void startAcquisition(nZUAPALS100::tStatus& status) override;
  void resetEngine(nZUAPALS100::tStatus& status) override;
  void abortAcquisition(nZUAPALS100::tStatus& status) override;
  void requestStatus(nZUAPALS100::tStatus& status) override;
  void requestRecord(const RecordReadout& request, nZUAPALS100::tStatus& status) override;
  void readStatusBit0(std::uint8_t* out, nZUAPALS100::tStatus& status) override;
  void readStatusBit2(std::uint8_t* out, nZUAPALS100::tStatus& status) override;

  const AcquisitionSettings& pendingSettings() const noexcept { return pending_; }
  bool traitsValid() const noexcept { return traitsValid_; }

 private:
  void checkEngineVersion(nZUAPALS100::tStatus& status);
  bool engineVersionAtLeast(std::uint16_t oldest, nZUAPALS100::tStatus& status);
  void readAllTraits(nZUAPALS100::tStatus& status);
  void resetToDefaults(nZUAPALS100::tStatus& status);
  bool partialRefreshAllowed() const noexcept;
  void writeRegisters(const zuifw::WriteRequest* requests, std::size_t count, bool acknowledged,
                      nZUAPALS100::tStatus& status);
  zuifw::WriteRequest request(std::uint32_t reg, std::uint64_t value) const;
  void command(std::uint64_t word, nZUAPALS100::tStatus& status);
  std::uint64_t readRegister(std::uint32_t reg, nZUAPALS100::tStatus& status);

  zuifw::ContextInterface* context_;
  zuifw::InstructionTarget* bus_;
  HardwareTraits traits_;
  std::uint64_t softwareMemoryLimit_;
  AcquisitionSettings pending_;
  RecordLayout writtenLayout_;
  TriggerWindow writtenWindow_;
  ImmediateTriggers writtenImmediate_;
  std::uint32_t writtenReadGrantTime_ = 0;
  std::uint32_t writtenWriteGrantTime_ = 0;
  std::uint8_t writtenEngineOption_ = 0;
  bool traitsValid_ = false;
  bool layoutWritten_ = false;
  bool windowWritten_ = false;
  bool immediateWritten_ = false;
  bool engineOptionWritten_ = false;
  bool readGrantWritten_ = false;
  bool writeGrantWritten_ = false;
  bool olderThanVersion4_ = false;
  bool waitForCompletion_ = true;
};

}  // namespace zumrecacq
