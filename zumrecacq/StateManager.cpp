/*
 * Carries each commit and state transition to the engine's components and tracks the acquisition
 * state. The state manager calls every component in vector order and changes its own state or
 * commit marks only after all of them return. Every commit first pulls the current settings into
 * each setting receiver and fresh traits into each trait receiver. The state reaches configured
 * once both the record layout and the trigger window have been committed since the last
 * unconfigure. The transitionable command control maps each operation to one call on the wrapped
 * command control and checks that call's status.
 */
#include "zumrecacq/StateManager.h"

#include "support/zuapal/zuapalerr.h"
#include "zumrecacq/EngineErrors.h"

namespace zumrecacq {

// The pointers are stored as given. The setting and trait providers may be null, because the
// refresh skips them. Components and receivers are called without a null check.
StateManager::StateManager(std::vector<TransitionableInterface*> components, SettingProviderInterface* settingProvider,
                           std::vector<SettingReceiverInterface*> settingReceivers,
                           HWTraitProviderInterface* traitProvider,
                           std::vector<HWTraitReceiverInterface*> traitReceivers)
    : components_(std::move(components)),
      settingProvider_(settingProvider),
      settingReceivers_(std::move(settingReceivers)),
      traitProvider_(traitProvider),
      traitReceivers_(std::move(traitReceivers)) {}

// The cast sends a negative request to the default case: -1 becomes 0xFFFFFFFF and throws the
// invalid-parameter error. Each requirement also accepts the later states. For example, a prepared
// or initiated acquisition passes a check for configured.
void StateManager::requireState(std::int32_t required) {
  switch (static_cast<std::uint32_t>(required)) {
    case kUnconfigured:
      return;
    case kConfigured:
      if (state_ != kUnconfigured) return;
      throwEngineError(zumrecacq_errors::kErrorAcquisitionUnconfigured,
                       ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorAcquisitionUnconfigured),
                       "acquisition must be configured");
    case kPreparedForInitiate:
      if (state_ == kPreparedForInitiate || state_ == kInitiated) return;
      throwEngineError(zumrecacq_errors::kErrorInitiateNotCalled,
                       ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorInitiateNotCalled),
                       "acquisition is not prepared for initiate");
    case kInitiated:
      if (state_ == kInitiated) return;
      throwEngineError(zumrecacq_errors::kErrorInitiateNotCalled,
                       ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorInitiateNotCalled),
                       "acquisition is not initiated");
    default:
      throwEngineError(zuapalerr_invalidParameter, ZUERR_CONSTANT_SITE(zuapalerr_invalidParameter),
                       "illegal acquisitionState value");
  }
}

void StateManager::distributeTraits(const HardwareTraits& traits) {
  for (HWTraitReceiverInterface* receiver : traitReceivers_) receiver->receiveHardwareTraits(traits);
}

// With no setting provider, every receiver gets a default-constructed AcquisitionSettings. With no
// trait provider, default HardwareTraits are still handed to every trait receiver.
void StateManager::refreshSettingsAndTraits() {
  AcquisitionSettings settings;
  if (settingProvider_) settingProvider_->provideAllSettings(settings);
  for (SettingReceiverInterface* receiver : settingReceivers_) receiver->receiveAllSettings(settings);
  HardwareTraits traits;
  if (traitProvider_) traitProvider_->getHardwareTraits(traits, false);
  distributeTraits(traits);
}

// If a component throws, the components after it are not called, and the caller's state and mark
// updates after forward do not run.
template <typename Operation>
void StateManager::forward(Operation operation) {
  for (TransitionableInterface* component : components_) operation(*component);
}

// Once both marks are set, this sets kConfigured outright. A commit made while prepared or
// initiated therefore drops the state back to configured, and prepareForInitiate is needed again.
void StateManager::updateConfigured() {
  if (recordLayoutCommitted_ && triggerWindowCommitted_) state_ = kConfigured;
}

void StateManager::commitSettings(std::uint8_t force) {
  refreshSettingsAndTraits();
  forward([force](TransitionableInterface& c) { c.commitSettings(force); });
  recordLayoutCommitted_ = true;
  triggerWindowCommitted_ = true;
  updateConfigured();
}

// The two marks are set independently. For example, commitRecordLayout and then
// commitTriggerWindow leaves the state configured only after the second call.
void StateManager::commitRecordLayout(std::uint8_t force) {
  refreshSettingsAndTraits();
  forward([force](TransitionableInterface& c) { c.commitRecordLayout(force); });
  recordLayoutCommitted_ = true;
  updateConfigured();
}

void StateManager::commitTriggerWindow(std::uint8_t force) {
  refreshSettingsAndTraits();
  forward([force](TransitionableInterface& c) { c.commitTriggerWindow(force); });
  triggerWindowCommitted_ = true;
  updateConfigured();
}

// The remaining commits refresh and forward but leave the state and the marks untouched.
void StateManager::commitImmediateTriggers(std::uint8_t force) {
  refreshSettingsAndTraits();
  forward([force](TransitionableInterface& c) { c.commitImmediateTriggers(force); });
}

void StateManager::commitEngineOption(std::uint8_t force) {
  refreshSettingsAndTraits();
  forward([force](TransitionableInterface& c) { c.commitEngineOption(force); });
}

void StateManager::commitMemoryReadGrantTime(std::uint8_t force) {
  refreshSettingsAndTraits();
  forward([force](TransitionableInterface& c) { c.commitMemoryReadGrantTime(force); });
}

void StateManager::commitMemoryWriteGrantTime(std::uint8_t force) {
  refreshSettingsAndTraits();
  forward([force](TransitionableInterface& c) { c.commitMemoryWriteGrantTime(force); });
}

// Fetch-resource changes skip both the refresh and the state check.
void StateManager::fetchResourcesChanged() {
  forward([](TransitionableInterface& c) { c.fetchResourcesChanged(); });
}

void StateManager::prepareForInitiate() {
  requireState(kConfigured);
  forward([](TransitionableInterface& c) { c.prepareForInitiate(); });
  state_ = kPreparedForInitiate;
}

void StateManager::initiate() {
  requireState(kPreparedForInitiate);
  forward([](TransitionableInterface& c) { c.initiate(); });
  state_ = kInitiated;
}

// Unconfigure runs from any state and clears both marks, so both commits are needed again before
// prepareForInitiate passes.
void StateManager::unconfigure() {
  forward([](TransitionableInterface& c) { c.unconfigure(); });
  state_ = kUnconfigured;
  recordLayoutCommitted_ = false;
  triggerWindowCommitted_ = false;
}

// Abort forwards to the components but does not change the state.
void StateManager::abort() {
  forward([](TransitionableInterface& c) { c.abort(); });
}

// Any nonzero force byte becomes true for the register write.
void TransitionableCommandControl::commitSettings(std::uint8_t force) {
  checked([&](nZUAPALS100::tStatus& s) { control_->writeSettings(s, force != 0); });
}

void TransitionableCommandControl::commitRecordLayout(std::uint8_t force) {
  checked([&](nZUAPALS100::tStatus& s) { control_->writeRecordLayout(s, force != 0); });
}

void TransitionableCommandControl::commitTriggerWindow(std::uint8_t force) {
  checked([&](nZUAPALS100::tStatus& s) { control_->writeTriggerWindow(s, force != 0); });
}

void TransitionableCommandControl::commitImmediateTriggers(std::uint8_t force) {
  checked([&](nZUAPALS100::tStatus& s) { control_->writeImmediateTriggers(s, force != 0); });
}

void TransitionableCommandControl::commitEngineOption(std::uint8_t force) {
  checked([&](nZUAPALS100::tStatus& s) { control_->writeEngineOption(s, force != 0); });
}

void TransitionableCommandControl::commitMemoryReadGrantTime(std::uint8_t force) {
  checked([&](nZUAPALS100::tStatus& s) { control_->writeMemoryReadGrantTime(s, force != 0); });
}

void TransitionableCommandControl::commitMemoryWriteGrantTime(std::uint8_t force) {
  checked([&](nZUAPALS100::tStatus& s) { control_->writeMemoryWriteGrantTime(s, force != 0); });
}

// initiate, unconfigure and abort each map to one control call. prepareForInitiate and
// fetchResourcesChanged do nothing in this component.
void TransitionableCommandControl::initiate() {
  checked([&](nZUAPALS100::tStatus& s) { control_->startAcquisition(s); });
}

void TransitionableCommandControl::unconfigure() {
  checked([&](nZUAPALS100::tStatus& s) { control_->resetEngine(s); });
}

void TransitionableCommandControl::abort() {
  checked([&](nZUAPALS100::tStatus& s) { control_->abortAcquisition(s); });
}

}  // namespace zumrecacq
