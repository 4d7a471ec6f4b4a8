#pragma once
// The engine's acquisition state, and the protocol that carries setting commits and state
// transitions to every component of one engine: the state manager forwards each operation
// to the components in order, the transitionable command control turns each into register
// writes.

#include <cstdint>
#include <vector>

#include "zumrecacq/CommandControl.h"
#include "zumrecacq/EngineRecords.h"

namespace zumrecacq {

enum AcquisitionState : std::int32_t {
  kUnconfigured = 0,
  kConfigured = 1,
  kPreparedForInitiate = 2,
  kInitiated = 3,
};

class StateManagerInterface {
 public:
  // Throws 0xBFFA8101 below "configured", 0xBFFA810B below "prepared" or "initiated" as
  // required, -52005 for a value that is no state.
  virtual void requireState(std::int32_t required) = 0;
  virtual ~StateManagerInterface() = default;
  // Hands the traits to every trait receiver, in order.
  virtual void distributeTraits(const HardwareTraits& traits) = 0;
};

// Commits refresh every receiver's settings and traits first. An exception of a component ends
// the operation at once, with state and commit marks as they were.
class StateManager : public StateManagerInterface, public TransitionableInterface {
 public:
  StateManager() = default;
  StateManager(std::vector<TransitionableInterface*> components, SettingProviderInterface* settingProvider,
               std::vector<SettingReceiverInterface*> settingReceivers, HWTraitProviderInterface* traitProvider,
               std::vector<HWTraitReceiverInterface*> traitReceivers);

  void requireState(std::int32_t required) override;
  void distributeTraits(const HardwareTraits& traits) override;
  void commitSettings(std::uint8_t force) override;
  void commitRecordLayout(std::uint8_t force) override;
  void commitTriggerWindow(std::uint8_t force) override;
  void commitImmediateTriggers(std::uint8_t force) override;
  void commitEngineOption(std::uint8_t force) override;
  void commitMemoryReadGrantTime(std::uint8_t force) override;
  void commitMemoryWriteGrantTime(std::uint8_t force) override;
  void fetchResourcesChanged() override;
  void prepareForInitiate() override;
  void initiate() override;
  void unconfigure() override;
  void abort() override;

  std::int32_t state() const noexcept { return state_; }
  bool recordLayoutCommitted() const noexcept { return recordLayoutCommitted_; }
  bool triggerWindowCommitted() const noexcept { return triggerWindowCommitted_; }

 private:
  void refreshSettingsAndTraits();
  template <typename Operation>
  void forward(Operation operation);
  void updateConfigured();

  std::vector<TransitionableInterface*> components_;
  SettingProviderInterface* settingProvider_ = nullptr;
  std::vector<SettingReceiverInterface*> settingReceivers_;
  HWTraitProviderInterface* traitProvider_ = nullptr;
  std::vector<HWTraitReceiverInterface*> traitReceivers_;
  std::int32_t state_ = kUnconfigured;
  bool recordLayoutCommitted_ = false;
  bool triggerWindowCommitted_ = false;
};

// The command control as a component: command-control operations pass through unchanged,
// transitions become register writes and a failed one throws (unless another exception is
// propagating, when the error is dropped).
class TransitionableCommandControl : public CommandControlInterface, public TransitionableInterface {
 public:
  explicit TransitionableCommandControl(CommandControlInterface* control) : control_(control) {}

  void getHardwareTraits(HardwareTraits& out, nZUAPALS100::tStatus& s, bool force) override {
    control_->getHardwareTraits(out, s, force);
  }
  void refreshSampleGeometry(nZUAPALS100::tStatus& s) override { control_->refreshSampleGeometry(s); }
  void refreshFetchGeometry(nZUAPALS100::tStatus& s) override { control_->refreshFetchGeometry(s); }
  void setSettings(const AcquisitionSettings& v, nZUAPALS100::tStatus& s) override { control_->setSettings(v, s); }
  void setRecordLayout(const RecordLayout& v, nZUAPALS100::tStatus& s) override { control_->setRecordLayout(v, s); }
  void setTriggerWindow(const TriggerWindow& v, nZUAPALS100::tStatus& s) override {
    control_->setTriggerWindow(v, s);
  }
  void setImmediateTriggers(const ImmediateTriggers& v, nZUAPALS100::tStatus& s) override {
    control_->setImmediateTriggers(v, s);
  }
  void setEngineOption(std::uint8_t v, nZUAPALS100::tStatus& s) override { control_->setEngineOption(v, s); }
  void setMemoryReadGrantTime(std::uint32_t v, nZUAPALS100::tStatus& s) override {
    control_->setMemoryReadGrantTime(v, s);
  }
  void setMemoryWriteGrantTime(std::uint32_t v, nZUAPALS100::tStatus& s) override {
    control_->setMemoryWriteGrantTime(v, s);
  }
  void invalidateTriggerWindow(nZUAPALS100::tStatus& s) override { control_->invalidateTriggerWindow(s); }
  void writeSettings(nZUAPALS100::tStatus& s, bool f) override { control_->writeSettings(s, f); }
  void writeRecordLayout(nZUAPALS100::tStatus& s, bool f) override { control_->writeRecordLayout(s, f); }
  void writeTriggerWindow(nZUAPALS100::tStatus& s, bool f) override { control_->writeTriggerWindow(s, f); }
  void writeImmediateTriggers(nZUAPALS100::tStatus& s, bool f) override { control_->writeImmediateTriggers(s, f); }
  void writeEngineOption(nZUAPALS100::tStatus& s, bool f) override { control_->writeEngineOption(s, f); }
  void writeMemoryReadGrantTime(nZUAPALS100::tStatus& s, bool f) override {
    control_->writeMemoryReadGrantTime(s, f);
  }
  void writeMemoryWriteGrantTime(nZUAPALS100::tStatus& s, bool f) override {
    control_->writeMemoryWriteGrantTime(s, f);
  }
  void startAcquisition(nZUAPALS100::tStatus& s) override { control_->startAcquisition(s); }
  void resetEngine(nZUAPALS100::tStatus& s) override { control_->resetEngine(s); }
  void abortAcquisition(nZUAPALS100::tStatus& s) override { control_->abortAcquisition(s); }
  void requestStatus(nZUAPALS100::tStatus& s) override { control_->requestStatus(s); }
  void requestRecord(const RecordReadout& r, nZUAPALS100::tStatus& s) override { control_->requestRecord(r, s); }
  void readStatusBit0(std::uint8_t* out, nZUAPALS100::tStatus& s) override { control_->readStatusBit0(out, s); }
  void readStatusBit2(std::uint8_t* out, nZUAPALS100::tStatus& s) override { control_->readStatusBit2(out, s); }

  void commitSettings(std::uint8_t force) override;
  void commitRecordLayout(std::uint8_t force) override;
  void commitTriggerWindow(std::uint8_t force) override;
  void commitImmediateTriggers(std::uint8_t force) override;
  void commitEngineOption(std::uint8_t force) override;
  void commitMemoryReadGrantTime(std::uint8_t force) override;
  void commitMemoryWriteGrantTime(std::uint8_t force) override;
  void fetchResourcesChanged() override {}
  void prepareForInitiate() override {}
  void initiate() override;
  void unconfigure() override;
  void abort() override;

 private:
  CommandControlInterface* control_;
};

}  // namespace zumrecacq
