/*
 * Builds the register maps and primitives that both hardware variants share from the board's
 * context tree, and turns each configuration request into an ordered series of primitive calls.
 * The base constructor finds the CPLD, public and configuration blocks and checks the
 * configuration block's version. It then hands the primitives pointers to the shared CPLD,
 * register maps and settling timers. The first variant raises feature-unsupported for front-end,
 * attenuator, offset DAC and CPLD-control requests. The second variant drives its front ends and
 * offset DACs, and reports the clocking-valid and device-initialised flags as set only when both
 * of their copies are set.
 */
#include "zuzephralconfig/ZephralConfigPrimitives.h"

#include "support/zuerr/Exception.h"
#include "zuhsaiconfig/ConfigErrors.h"
#include "zuzephralconfig/ConfigHelpers/SampleClockRateCacheAccessor.h"
#include "zuzephralconfig/ConverterSync/ConverterSynchronizationPrimitive.h"
#include "zuzephralconfig/Utilities.h"

namespace zuzephralconfig {

using zuhsaiconfig::findBlock;
using zuhsaiconfig::kRegisterTimeoutMs;
using zuhsaiconfig::throwIfFailed;

namespace {

constexpr std::uint16_t kConfigurationBlock = 400;
constexpr std::uint16_t kPublicBlock = 401;
constexpr std::uint16_t kCpldBlock = 402;
constexpr std::uint16_t kDigitalCorrectionBlock = 450;
// Passed to setAnalogSettlingTime before each channel commit; the wait for that settling gives up
// after kAnalogSettlingTimeoutMs.
constexpr std::int32_t kAnalogSettlingTime = 40;
constexpr std::int32_t kAnalogSettlingTimeoutMs = 1000;

[[noreturn]] void raiseUnsupported() {
  zuhsaiconfig::raiseTranslated(zuapalerr_featureUnsupported,
                                ZUERR_CONSTANT_SITE_IN("zu4410api", nZUAPALS100_tStatus_kFeatureUnsupported));
}

// The configuration block, checked against the versions this configuration supports.
zuifw::ContextInterface* checkedConfigurationBlock(zuifw::ContextInterface& root) {
  // configContext_ is initialised through this call, so a block of the wrong version throws before
  // the register map, settling timers and digital correction are built from it.
  zuifw::ContextInterface* block = findBlock(root, kConfigurationBlock, 0);
  checkConfigurationBlockVersion(*block);
  return block;
}

}  // namespace

// Members are initialised in declaration order. publicContext_ is looked up inside the CPLD block,
// not the root. With frontEnds false, frontEnds_ and offsetDacs_ stay null. frontEnds_ and
// clocking_ receive the addresses of settlingTimers_ and phaseDac_, which are constructed after
// them. The lambda captures this, so clocking validity is read at each call.
GroupAConfigPrimitives::GroupAConfigPrimitives(zuifw::InstructionTarget* bus, zuifw::ContextInterface* root,
                                               std::int32_t channelCount, const std::string& devicePath,
                                               bool frontEnds)
    : cpldContext_(findBlock(*root, kCpldBlock, 0)),
      cpld_(bus, root),
      frontEnds_(frontEnds ? std::make_unique<DODAPrimitives>(bus, cpldContext_, &cpld_, &settlingTimers_,
                                                              static_cast<std::uint32_t>(channelCount))
                           : nullptr),
      offsetDacs_(frontEnds ? std::make_unique<OffsetPrimitives>(bus, cpldContext_, &cpld_,
                                                                 static_cast<std::uint32_t>(channelCount))
                            : nullptr),
      publicContext_(findBlock(*cpldContext_, kPublicBlock, 0)),
      publicRegs_(bus, publicContext_),
      configContext_(checkedConfigurationBlock(*root)),
      wiroFpgaRegs_(bus, configContext_),
      clocking_(bus, cpldContext_, &cpld_, &publicRegs_, &wiroFpgaRegs_, &phaseDac_),
      adc_(bus, cpldContext_, &cpld_, static_cast<std::uint32_t>(channelCount)),
      gtx_(&publicRegs_, static_cast<std::uint32_t>(channelCount)),
      settlingTimers_(bus, configContext_, static_cast<std::uint32_t>(channelCount)),
      phaseDac_(bus, cpldContext_, &cpld_, &settlingTimers_, &wiroFpgaRegs_),
      digitalCorrection_(bus, configContext_, kDigitalCorrectionBlock, 0,
                         [this] { return clocking_.isClockingValid(); }),
      status_(&cpld_, &publicRegs_),
      rateCache_(createSampleClockRateCache(*configContext_, wiroFpgaRegs_)),
      converterSync_(createConverterSynchronizationPrimitive(devicePath, publicRegs_, clocking_, adc_)) {
  // Publishes the owned members through the base interface's pointers; adc_, frontEnds_ and
  // offsetDacs_ are not published here.
  cpld = &cpld_;
  publicRegs = &publicRegs_;
  clocking = &clocking_;
  gtx = &gtx_;
  wiroFpgaRegs = &wiroFpgaRegs_;
  settlingTimers = &settlingTimers_;
  phaseDac = &phaseDac_;
  digitalCorrection = &digitalCorrection_;
  status = &status_;
}

GroupAConfigPrimitives::~GroupAConfigPrimitives() = default;

void GroupAConfigPrimitives::configureSettlingTimers(const SettlingTimerValues& values) {
  settlingTimers_.writeSettlingTimes(values);
}

bool GroupAConfigPrimitives::isClockConfigurationValid() { return clocking_.isClockingValid(); }

void GroupAConfigPrimitives::writeClockConfigurationValid(bool valid) { clocking_.writeClockingValid(valid); }

bool GroupAConfigPrimitives::isDeviceInitialized() {
  nZUAPALS100::tStatus status;
  // Any nonzero register value counts as initialised; a failed read throws instead of returning.
  const bool initialized = wiroFpgaRegs_.DeviceInitialized.readDeviceInitialized(status, kRegisterTimeoutMs) != 0;
  throwIfFailed(status);
  return initialized;
}

void GroupAConfigPrimitives::writeDeviceInitialized(bool initialized) {
  nZUAPALS100::tStatus status;
  wiroFpgaRegs_.DeviceInitialized.writeDeviceInitialized(initialized, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

std::uint32_t GroupAConfigPrimitives::readChannelOverload() {
  // The digital correction's overload flags serve as the mask that readOverload ANDs with the
  // board status register.
  return status_.readOverload(digitalCorrection_.readOverloadFlags());
}

void GroupAConfigPrimitives::clearChannelOverload() { status_.clearOverload(); }

void GroupAConfigPrimitives::waitForDeviceInitialization(std::uint32_t timeoutMs) {
  // Clears overload before waiting. On a power-ready time-out it raises the DC-power code, and the
  // initialisation is not acknowledged.
  status_.clearOverload();
  if (!status_.waitForPowerReady(timeoutMs)) {
    zuhsaiconfig::raiseTranslated(codes::kDcPower, ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorDcPower));
  }
  status_.acknowledgeInitialization();
}

void GroupAConfigPrimitives::commitChannel(bool enabled, const hsaiGroupA::ChannelSettings& settings) {
  commitChannelPath(enabled, settings);
}

void GroupAConfigPrimitives::commitChannelPath(bool enabled, const hsaiGroupA::ChannelSettings& settings) {
  // The channel configuration is written twice, first with the last argument true, then after the
  // analog settling wait with it false. Channel settling and digital correction are set only after
  // that.
  cpld_.writeChannelConfig(settings, enabled, true);
  settlingTimers_.setAnalogSettlingTime(kAnalogSettlingTime);
  settlingTimers_.waitForAnalogSettling(kAnalogSettlingTimeoutMs);
  cpld_.writeChannelConfig(settings, enabled, false);
  settlingTimers_.writeChannelSettlingConfig(settings, enabled);
  digitalCorrection_.enableCorrection(static_cast<std::uint8_t>(settings.channel), enabled);
}

void GroupAConfigPrimitives::resetCpldRegisters() { cpld_.writeResetConfig(); }

// The first variant has no offset DACs or front-end chips, so these requests raise
// feature-unsupported and ignore their arguments.
void GroupAConfigPrimitives::setOffsetDac(std::uint8_t, std::uint16_t) { raiseUnsupported(); }

void GroupAConfigPrimitives::setAttenuatorCode(std::uint32_t, std::uint16_t) { raiseUnsupported(); }

void GroupAConfigPrimitives::applyFrontEndSettings(const hsaiGroupA::ChannelSettings&, bool) { raiseUnsupported(); }

void GroupAConfigPrimitives::setCpldControl(bool) { raiseUnsupported(); }

// The terminal argument is ignored; only the enable reaches the clocking primitive.
void GroupAConfigPrimitives::configureExportClock(bool enable, std::uint32_t) { clocking_.setExportedClock(enable); }

std::uint16_t GroupAConfigPrimitives::readStatusFlags() {
  return status_.readStatusFlags(digitalCorrection_.readOverloadFlags());
}

bool BrontalConfigPrimitives::isClockConfigurationValid() {
  nZUAPALS100::tStatus status;
  // Both flags are read before the status is checked; the result is true only when both are set.
  const bool valid = clocking_.isClockingValid();
  const bool flag = publicRegs_.VariantFlags.readClockingValidFlag(status, kRegisterTimeoutMs) != 0;
  throwIfFailed(status);
  return valid && flag;
}

void BrontalConfigPrimitives::writeClockConfigurationValid(bool valid) {
  // The clocking copy is written first, so a failing public-register write leaves it already
  // changed.
  clocking_.writeClockingValid(valid);
  nZUAPALS100::tStatus status;
  publicRegs_.VariantFlags.writeClockingValidFlag(valid, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

bool BrontalConfigPrimitives::isDeviceInitialized() {
  const bool initialized = GroupAConfigPrimitives::isDeviceInitialized();
  nZUAPALS100::tStatus status;
  const bool flag = publicRegs_.VariantFlags.readDeviceInitializedFlag(status, kRegisterTimeoutMs) != 0;
  throwIfFailed(status);
  return initialized && flag;
}

void BrontalConfigPrimitives::writeDeviceInitialized(bool initialized) {
  // Writes the same control bits as setCpldControl(false) before the flags are written.
  cpld_.writeControlBits(false, false, true);
  GroupAConfigPrimitives::writeDeviceInitialized(initialized);
  nZUAPALS100::tStatus status;
  publicRegs_.VariantFlags.writeDeviceInitializedFlag(initialized, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

std::uint32_t BrontalConfigPrimitives::readChannelOverload() {
  // While the settling status is nonzero the mask is 0, so readOverload returns 0 whatever the
  // board register holds.
  const std::uint32_t mask = settlingTimers_.readSettlingStatus() == 0 ? digitalCorrection_.readOverloadFlags() : 0;
  return status_.readOverload(mask);
}

void BrontalConfigPrimitives::clearChannelOverload() {
  // The flags' strobe clears every channel's flag: every overloaded front end is recovered
  // first, or it would stay in overload and be reported as cleared.
  const std::uint32_t mask = readChannelOverload();
  // Bit n of the mask stands for channel n, e.g. mask 0b101 recovers channels 0 and 2. The loop
  // bound comes from the offset DACs' channel count.
  for (std::uint32_t channel = 0; channel < offsetDacs_->channelCount(); ++channel) {
    if ((mask & (1u << channel)) != 0) frontEnds_->recoverOverload(channel);
  }
  status_.clearOverload();
}

void BrontalConfigPrimitives::waitForDeviceInitialization(std::uint32_t timeoutMs) {
  // Every front end is recovered before the base wait clears the overload flags.
  frontEnds_->recoverOverloadAll();
  GroupAConfigPrimitives::waitForDeviceInitialization(timeoutMs);
}

void BrontalConfigPrimitives::commitChannel(bool enabled, const hsaiGroupA::ChannelSettings& settings) {
  // Front-end settings and the offset DAC code are written before the common channel path runs.
  frontEnds_->applyChannelSettings(settings);
  offsetDacs_->setOffsetDacCode(settings.channel, settings.offsetDacCode);
  commitChannelPath(enabled, settings);
}

void BrontalConfigPrimitives::resetCpldRegisters() {
  // Front ends are disabled before the CPLD registers are reset.
  frontEnds_->disableAll();
  cpld_.writeResetConfig();
}

void BrontalConfigPrimitives::setOffsetDac(std::uint8_t channel, std::uint16_t code) {
  offsetDacs_->setOffsetDacCode(channel, code);
  // The code goes to the offset DAC and is also written into the settling timers.
  settlingTimers_.writeChannelOffsetCode(channel, code);
}

void BrontalConfigPrimitives::setAttenuatorCode(std::uint32_t channel, std::uint16_t code) {
  frontEnds_->setAttenuatorCode(channel, code);
}

void BrontalConfigPrimitives::applyFrontEndSettings(const hsaiGroupA::ChannelSettings& settings, bool enabled) {
  frontEnds_->applyChannelSettings(settings);
  settlingTimers_.writeChannelSettlingConfig(settings, enabled);
}

// The third control bit is the inverse of on.
void BrontalConfigPrimitives::setCpldControl(bool on) { cpld_.writeControlBits(false, false, !on); }

// On this variant the exported clock is switched through the CPLD rather than the clocking
// primitive; the terminal is ignored.
void BrontalConfigPrimitives::configureExportClock(bool enable, std::uint32_t) { cpld_.enableClockExport(enable); }

// Passes the settling-gated overload as the mask, so bits 0-7 read 0 while the settling timers
// run.
std::uint16_t BrontalConfigPrimitives::readStatusFlags() { return status_.readStatusFlags(readChannelOverload()); }

}  // namespace zuzephralconfig
