/*
 * Implements the facade's shared operations by forwarding each one either to a component that the
 * variant's constructor stores in the protected pointers, or to the variant's rate cache and
 * converter synchronisation. The clock state has two halves: a route code held by the clocking
 * primitive and a rate held by the rate cache. recordClockConfiguration writes both halves, while
 * readClockConfiguration and isClockConfigurationCurrent read both back. The pointers start null,
 * so every call here needs the derived constructor to have set them first.
 */
#include "zuzephralconfig/ConfigPrimitives.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "support/zuerr/Exception.h"
#include "zuhsaiconfig/ConfigErrors.h"
#include "zuzephralconfig/CPLDPrimitive.h"
#include "zuzephralconfig/ClockingPrimitive.h"
#include "zuzephralconfig/ConfigHelpers/SampleClockRateCacheAccessor.h"
#include "zuzephralconfig/ConverterSync/ConverterSynchronizationPrimitive.h"
#include "zuzephralconfig/GTXPrimitive.h"
#include "zuzephralconfig/GroupADigitalCorrectionPrimitive.h"
#include "zuzephralconfig/PhaseDACPrimitive.h"
#include "zuzephralconfig/StatusPrimitive.h"
#include "zuzephralconfig/Utilities.h"

namespace zuzephralconfig {

namespace {

}  // namespace

void ConfigPrimitives::initializePhaseDac() { phaseDac->initialize(); }

void ConfigPrimitives::setPhaseDac(std::uint16_t code, std::uint32_t settlingTime, bool updateFpga) {
  phaseDac->setPhaseDac(code, settlingTime, updateFpga);
}

// The same call as setPhaseDac with updateFpga false.
void ConfigPrimitives::setPhaseDacCode(std::uint16_t code, std::uint32_t settlingTime) {
  phaseDac->setPhaseDac(code, settlingTime, false);
}

double ConfigPrimitives::readPhaseDacValue() { return phaseDac->readPhaseDacValue(); }

void ConfigPrimitives::writePhaseDacValue(double value) { phaseDac->writePhaseDacValue(value); }

void ConfigPrimitives::readClockConfiguration(std::int32_t* sampleClockSource, std::int32_t* referenceClockSource,
                                              std::int32_t* externalClockInput, double* rate) {
  // The route code alone carries the three sources; the rate is not part of it and comes from the
  // rate cache instead.
  const std::int32_t code = clocking->readClockRoute();
  ClockingPrimitive::decodeRouteCode(code, sampleClockSource, referenceClockSource, externalClockInput);
  *rate = getSampleClockRateCache()->getRate();
}

bool ConfigPrimitives::isClockConfigurationCurrent(std::int32_t sampleClockSource, std::int32_t referenceClockSource,
                                                   std::int32_t externalClockInput, double rate) {
  const std::int32_t wanted =
      ClockingPrimitive::routeCodeFor(sampleClockSource, referenceClockSource, externalClockInput);
  // A cleared valid flag makes the configuration stale whatever route and rate the board holds,
  // and it spares the route read.
  if (!isClockConfigurationValid()) return false;
  const std::int32_t current = clocking->readClockRoute();
  // Compared exactly with ==: a cached 2.5e8 matches an asked 2.5e8 but not 2.4999999e8; the first
  // cache accessor always gives 2.5e8 here.
  const double cached = getSampleClockRateCache()->getRate();
  // The rate counts for an external clock too: the transceivers' clocking and the recorded
  // rate follow it.
  return current == wanted && cached == rate;
}

void ConfigPrimitives::recordClockConfiguration(std::int32_t sampleClockSource, std::int32_t referenceClockSource,
                                                std::int32_t externalClockInput, double rate) {
  // The route goes out first, then the rate; the rate accessor may refuse a rate and throw, which
  // canHold lets the caller find out beforehand.
  clocking->writeClockRoute(
      ClockingPrimitive::routeCodeFor(sampleClockSource, referenceClockSource, externalClockInput));
  getSampleClockRateCache()->setRate(sampleClockSource, rate);
}

bool ConfigPrimitives::isOnboardPllLocked() { return status->isOnboardPllLocked(); }

bool ConfigPrimitives::isClockStatusGood() { return status->isClockStatusGood(); }

void ConfigPrimitives::programClock(const hsaiGroupA::ClockSettings& settings) {
  clocking->configure(settings);
  // Source 0 is the onboard clock; any other source skips both the wait and the lock check and
  // only has its path enabled.
  if (settings.sampleClockSource == 0) {
    // The wait time is capped at 0x7FFFFFFF before the signed cast, so 3000000000 ms waits
    // 2147483647 ms instead of turning negative.
    sleepMilliseconds(static_cast<std::int32_t>(std::min<std::uint32_t>(settings.clockWaitTime, 0x7FFFFFFF)));
    // A missing latched lock raises before the latch is cleared and before enableClockPath, so
    // neither of those steps is reached.
    if (!status->readPllLockedLatch()) {
      zuhsaiconfig::raiseTranslated(codes::kOnboardPllUnlocked,
                                    ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorOnboardPllUnlocked));
    }
    // Cleared only after a passed check, so the next test starts from a reset latch.
    status->clearPllLatch();
  }
  clocking->enableClockPath();
}

void ConfigPrimitives::disableClockPath() { clocking->disableClockPath(); }

void ConfigPrimitives::setSysrefPowerDown(bool powerDown) { clocking->setSysrefPowerDown(powerDown); }

void ConfigPrimitives::stepDynamicDelay(std::uint16_t count) { clocking->stepDynamicDelay(count); }

void ConfigPrimitives::applySampleRate(double rate) {
  gtx->configureForSampleRate(rate);
  // Synchronisation runs only after the transceivers have the new rate; it can take up to 20
  // attempts and hold the caller a long time.
  getConverterSynchronization()->synchronize();
}

void ConfigPrimitives::checkConverterLink() { getConverterSynchronization()->checkLink(); }

void ConfigPrimitives::setDigitalCorrection(std::uint8_t channel, std::uint16_t gain, std::uint32_t offset) {
  digitalCorrection->setCorrection(channel, gain, offset);
}

void ConfigPrimitives::enableDigitalCorrection(std::uint32_t channel, bool enable) {
  // The channel is narrowed to 8 bits: 256 reaches the primitive as 0, 257 as 1.
  digitalCorrection->enableCorrection(static_cast<std::uint8_t>(channel), enable);
}

void ConfigPrimitives::configureFirFilter(bool enable, std::uint8_t channelMask,
                                          const std::vector<FixedPoint::Value>& values) {
  digitalCorrection->configureFirFilter(enable, channelMask, values);
}

bool ConfigPrimitives::readReadyFlag() { return status->readReadyFlag(); }

std::uint32_t ConfigPrimitives::readStatusWord() { return status->readStatusWord(); }

void ConfigPrimitives::waitForSettling(std::uint32_t timeoutMs) {
  // Same cap as in programClock: time-outs above 0x7FFFFFFF ms wait 0x7FFFFFFF ms.
  settlingTimers->waitUntilSettled(static_cast<std::int32_t>(std::min<std::uint32_t>(timeoutMs, 0x7FFFFFFF)));
}

std::vector<std::int32_t> ConfigPrimitives::readChannelImpedances() { return settlingTimers->readChannelImpedances(); }

std::vector<std::int32_t> ConfigPrimitives::readChannelRanges() { return settlingTimers->readChannelRanges(); }

std::vector<std::int32_t> ConfigPrimitives::readChannelCouplings() { return settlingTimers->readChannelCouplings(); }

void ConfigPrimitives::readCpldRevision(std::uint8_t* year, std::uint8_t* month, std::uint8_t* day,
                                        std::uint8_t* hour) {
  cpld->readRevisionDate(year, month, day, hour);
}

}  // namespace zuzephralconfig
