/*
 * Carries out hardware commits and reads for one device through a ConfigPrimitives object, plus
 * power, temperature and clocking-status reads sent to the zu4410u utility library by device name.
 * Construction runs the phase-DAC initialization only if the device flag says it has not been
 * done, then always waits for initialization. Channel, digital-correction and FIR settings are
 * changed to fixed disabled values or fixed-point words before they are passed down. Clock commits
 * keep a valid flag in the device: it is cleared before programming and set, with a record of the
 * configuration, only after success. getClockConfiguration and getStatusFlags both read that flag
 * back.
 */
#include "zuZephralHLConfig/GroupAHLCommitHardware.h"

#include <chrono>
#include <exception>

#include "FixedPoint/Format.h"
#include "support/zuerr/Exception.h"
#include "zu4410u.h"
#include "zuhsaiconfig/ConfigErrors.h"
#include "zuzephralconfig/ConfigHelpers/SampleClockRateCacheAccessor.h"
#include "zuzephralconfig/ConfigPrimitives.h"
#include "zuzephralconfig/Utilities.h"

namespace zuZephralHLConfig {

namespace codes = zuzephralconfig::codes;

namespace {

// commitFirFilter refuses an enabled filter unless exactly this many coefficients are given.
constexpr std::size_t kFirCoefficients = 15;
// getStatusFlags clears these two bits of the status word.
constexpr std::uint16_t kStatusBit9 = 1u << 9;
constexpr std::uint16_t kStatusBit15 = 1u << 15;

// Keeps the low bits of the word. For example, a raw word with all 64 bits set, masked to 16 bits,
// gives 65535.
std::uint64_t maskTo(std::uint64_t raw, unsigned bits) noexcept { return raw & ((std::uint64_t{1} << bits) - 1); }

// Converts with the format's default conversion, then masks to the format's word length so no bits
// above the field are left set.
std::uint64_t toFixed(double value, FixedPoint::Format format) noexcept {
  FixedPoint::Value fixed;
  format.toFixedDefault(&fixed, value);
  return maskTo(fixed.raw, format.wordLength);
}

// A negative status of the utility library is thrown as its own code.
void throwUtilityStatus(std::int32_t code) {
  // Zero and positive statuses pass silently.
  if (code >= 0) return;
  zuhsaiconfig::raiseTranslated(code, ZUERR_CONSTANT_SITE_IN("zu4410api", error____code_____));
}

}  // namespace

// The initialized flag is written right after the phase DAC is set up, so a later object for the
// same device skips that step. The wait runs in every case, with the caller's timeout.
GroupAHLCommitHardware::GroupAHLCommitHardware(zuzephralconfig::ConfigPrimitives* primitives, std::string deviceName,
                                               std::uint32_t initTimeoutMs)
    : primitives_(primitives), deviceName_(std::move(deviceName)) {
  if (!primitives_->isDeviceInitialized()) {
    primitives_->initializePhaseDac();
    primitives_->writeDeviceInitialized(true);
  }
  primitives_->waitForDeviceInitialization(initTimeoutMs);
}

// A disabled channel is always committed with one fixed set of coupling, impedance, bandwidth and
// range, whatever the caller passed. The enabled flag still goes down unchanged.
void GroupAHLCommitHardware::commitChannelSettings(bool enabled, const hsaiGroupA::ChannelSettings& settings) {
  hsaiGroupA::ChannelSettings committed = settings;
  if (!enabled) {
    committed.coupling = 1;
    committed.impedance = 2;
    committed.bandwidth = 1;
    committed.verticalRange = 7;
  }
  primitives_->commitChannel(enabled, committed);
}

// The valid flag is cleared first, so a failure in any later step leaves the clock marked not
// valid. The SYSREF power-down comes last, after the rate is applied.
void GroupAHLCommitHardware::programClock(const hsaiGroupA::ClockSettings& settings) {
  primitives_->writeClockConfigurationValid(false);
  primitives_->programClock(settings);
  primitives_->applySampleRate(settings.sampleClockRate);
  primitives_->setSysrefPowerDown(true);
}

void GroupAHLCommitHardware::commitClockSettings(const hsaiGroupA::ClockSettings& settings) {
  const auto sampleSource = static_cast<std::int32_t>(settings.sampleClockSource);
  const auto referenceSource = static_cast<std::int32_t>(settings.referenceClockSource);
  const auto externalInput = static_cast<std::int32_t>(settings.externalSampleClockSource);

  // Every read of the in-effect test is made, whatever the earlier ones gave.
  const bool current =
      primitives_->isClockConfigurationCurrent(sampleSource, referenceSource, externalInput, settings.sampleClockRate);
  // If the valid flag is false these stay untouched, so readSource stays 0 and the PLL lock is
  // still checked.
  std::int32_t readSource = 0;
  std::int32_t readReference = 0;
  std::int32_t readInput = 0;
  double readRate = 0.0;
  bool readValid = false;
  getClockConfiguration(&readSource, &readReference, &readInput, &readRate, &readValid);
  // The onboard PLL lock is read only when the read-back source is 0; for any other source it
  // counts as locked.
  const bool pllLocked = readSource == 0 ? primitives_->isOnboardPllLocked() : true;
  const bool statusGood = primitives_->isClockStatusGood();
  // The commit is skipped only when the settings match, the lock holds and the status is good. Any
  // single miss reprograms everything.
  if (current && pllLocked && statusGood) return;

  // A rate the board cannot record (an old configuration block keeps 250 MHz only) is refused
  // before anything is programmed: the clock would otherwise be left valid at a rate nobody
  // could read back.
  if (!primitives_->getSampleClockRateCache()->canHold(sampleSource, settings.sampleClockRate)) {
    zuhsaiconfig::raiseTranslated(codes::kVersionTooOld,
                                  ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorVersionTooOld));
  }

  // Only zuerr exceptions take the recovery path below. Any other exception leaves programClock's
  // cleared valid flag in place and propagates unchanged.
  try {
    programClock(settings);
  } catch (const zuerr::ExceptionBase&) {
    std::exception_ptr failure = std::current_exception();
    // For sample source 0 with a reference set, a second attempt is made with no reference. If
    // that attempt throws, its exception replaces the first; if it succeeds, the clock is still
    // marked not valid and the earlier failure is thrown.
    if (sampleSource == 0 && referenceSource != 0) {
      hsaiGroupA::ClockSettings withoutReference = settings;
      withoutReference.referenceClockSource = 0;
      withoutReference.referenceClockRate = 0.0;
      try {
        programClock(withoutReference);
      } catch (const zuerr::ExceptionBase&) {
        failure = std::current_exception();
      }
    }
    // The first failure of the commit travels on, not one of marking the clock not valid.
    try {
      primitives_->writeClockConfigurationValid(false);
    } catch (const zuerr::ExceptionBase&) {
    }
    std::rethrow_exception(failure);
  }
  // Reached only after programClock returns normally. The configuration is recorded after the
  // valid flag is set.
  primitives_->writeClockConfigurationValid(true);
  primitives_->recordClockConfiguration(sampleSource, referenceSource, externalInput, settings.sampleClockRate);
}

void GroupAHLCommitHardware::disableClockPath() { primitives_->disableClockPath(); }

// When the device says not valid, the four outputs are left as the caller set them, so callers
// initialize them first.
void GroupAHLCommitHardware::getClockConfiguration(std::int32_t* sampleClockSource,
                                                   std::int32_t* referenceClockSource,
                                                   std::int32_t* externalClockInput, double* sampleClockRate,
                                                   bool* valid) {
  *valid = primitives_->isClockConfigurationValid();
  if (*valid) {
    primitives_->readClockConfiguration(sampleClockSource, referenceClockSource, externalClockInput, sampleClockRate);
  }
}

void GroupAHLCommitHardware::checkConverterLink() { primitives_->checkConverterLink(); }

double GroupAHLCommitHardware::readPhaseDacValue() { return primitives_->readPhaseDacValue(); }

void GroupAHLCommitHardware::writePhaseDacValue(double value) { primitives_->writePhaseDacValue(value); }

void GroupAHLCommitHardware::configureSettlingTimers(SettlingTimerValues values) {
  // The five timer values are passed in this fixed order.
  primitives_->configureSettlingTimers({values.settlingTime1, values.settlingTime2, values.settlingTime3,
                                        values.settlingTimeImpedance1, values.settlingTime4});
}

void GroupAHLCommitHardware::setPhaseDac(std::uint16_t code, std::uint32_t settlingTime, bool updateFpga) {
  primitives_->setPhaseDac(code, settlingTime, updateFpga);
}

void GroupAHLCommitHardware::setPhaseDacCode(std::uint16_t code, std::uint32_t settlingTime) {
  primitives_->setPhaseDacCode(code, settlingTime);
}

void GroupAHLCommitHardware::setOffsetDac(std::uint8_t channel, std::uint16_t code) {
  primitives_->setOffsetDac(channel, code);
}

void GroupAHLCommitHardware::enableDigitalCorrection(std::uint32_t channel, bool enable) {
  primitives_->enableDigitalCorrection(channel, enable);
}

bool GroupAHLCommitHardware::readStatus() { return primitives_->readReadyFlag(); }

// The flag is read before each timeout check, so even a zero timeout gives one read. The loop
// yields between reads and gives up only when elapsed time strictly exceeds the timeout.
bool GroupAHLCommitHardware::pollStatus(std::uint32_t timeoutMs) {
  zuzephralconfig::WaitClock& clock = zuzephralconfig::waitClock();
  const auto start = clock.now();
  for (;;) {
    if (primitives_->readReadyFlag()) return true;
    clock.yield();
    if (clock.now() - start > std::chrono::milliseconds(timeoutMs)) return false;
  }
}

// Gain and offset are each converted and masked to their own format's word length, then cast to
// the 16- and 32-bit parameters of the primitive.
void GroupAHLCommitHardware::commitDigitalCorrection(std::uint8_t channel, double gain, double offset) {
  const std::uint64_t gainRaw = toFixed(gain, FixedPoint::Format(1, 16, 2));
  const std::uint64_t offsetRaw = toFixed(offset, FixedPoint::Format(1, 18, 1));
  primitives_->setDigitalCorrection(channel, static_cast<std::uint16_t>(gainRaw),
                                    static_cast<std::uint32_t>(offsetRaw));
}

void GroupAHLCommitHardware::commitFirFilter(bool enable, std::uint8_t channelMask,
                                             const std::vector<double>& coefficients) {
  // A disable passes an empty list and ignores the coefficients, whatever their count.
  if (!enable) {
    primitives_->configureFirFilter(false, channelMask, {});
    return;
  }
  if (coefficients.size() != kFirCoefficients) {
    zuhsaiconfig::raiseTranslated(hsaiConfigErrors::kErrorInvalidValue,
                                  ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorInvalidValue));
  }
  // Unlike toFixed, the coefficients go down as whole FixedPoint values, with no masking.
  const FixedPoint::Format format(1, 18, 1);
  std::vector<FixedPoint::Value> values;
  values.reserve(coefficients.size());
  for (double c : coefficients) {
    FixedPoint::Value value;
    format.toFixedDefault(&value, c);
    values.push_back(value);
  }
  primitives_->configureFirFilter(true, channelMask, values);
}

void GroupAHLCommitHardware::waitForSettling(std::uint32_t timeoutMs) { primitives_->waitForSettling(timeoutMs); }

void GroupAHLCommitHardware::configureExportClock(std::uint32_t exportedClock, std::uint32_t outputTerminal) {
  // Either value at 0 disables the export and passes the terminal unchanged.
  if (exportedClock == 0 || outputTerminal == 0) {
    primitives_->configureExportClock(false, outputTerminal);
    return;
  }
  // Only clock 2 on terminal 1 or 2 is accepted, with the terminal shifted down by one: terminal 1
  // goes down as 0 and terminal 2 as 1. Every other pair raises the invalid exported-clock error.
  if (exportedClock == 2 && (outputTerminal == 1 || outputTerminal == 2)) {
    primitives_->configureExportClock(true, outputTerminal - 1);
    return;
  }
  zuhsaiconfig::raiseTranslated(codes::kInvalidExportedClock,
                                ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidExportedClock),
                                "Invalid Export Clock configuration");
}

std::uint16_t GroupAHLCommitHardware::getStatusFlags() {
  std::int32_t sampleSource = 0;
  std::int32_t referenceSource = 0;
  std::int32_t externalInput = 0;
  double rate = 0.0;
  bool valid = false;
  getClockConfiguration(&sampleSource, &referenceSource, &externalInput, &rate, &valid);
  std::uint16_t flags = primitives_->readStatusFlags();
  // Bit 15 is always cleared. For example, a raw 0x8201 with a valid configuration and source 1
  // comes out as 0x0001, after bit 9 is also cleared.
  flags = static_cast<std::uint16_t>(flags & ~kStatusBit15);
  // An external sample clock makes the onboard PLL irrelevant.
  if (valid && sampleSource == 1) flags = static_cast<std::uint16_t>(flags & ~kStatusBit9);
  return flags;
}

std::uint32_t GroupAHLCommitHardware::readChannelOverload() { return primitives_->readChannelOverload(); }

void GroupAHLCommitHardware::clearChannelOverload() { primitives_->clearChannelOverload(); }

void GroupAHLCommitHardware::stepDynamicDelay(std::uint16_t count) { primitives_->stepDynamicDelay(count); }

void GroupAHLCommitHardware::resetCpldRegisters() { primitives_->resetCpldRegisters(); }

// Only the bits named below are copied; bits 3, 8 to 15, 17 to 23, 29 and 30 are dropped.
StatusRegisterFlags GroupAHLCommitHardware::readStatusRegister() {
  const std::uint32_t word = primitives_->readStatusWord();
  const auto bit = [word](unsigned n) { return ((word >> n) & 1u) != 0; };
  StatusRegisterFlags flags;
  flags.bit0 = bit(0);
  flags.bit1 = bit(1);
  flags.bit2 = bit(2);
  flags.bit4 = bit(4);
  flags.bit5 = bit(5);
  flags.bit6 = bit(6);
  flags.bit7 = bit(7);
  flags.bit16 = bit(16);
  flags.bit24 = bit(24);
  flags.bit25 = bit(25);
  flags.bit26 = bit(26);
  flags.bit27 = bit(27);
  flags.bit28 = bit(28);
  flags.bit31 = bit(31);
  return flags;
}

std::vector<std::int32_t> GroupAHLCommitHardware::readChannelImpedances() {
  return primitives_->readChannelImpedances();
}

std::vector<std::int32_t> GroupAHLCommitHardware::readChannelRanges() { return primitives_->readChannelRanges(); }

std::vector<std::int32_t> GroupAHLCommitHardware::readChannelCouplings() {
  return primitives_->readChannelCouplings();
}

double GroupAHLCommitHardware::readPowerSelector(std::int32_t selector) {
  double value = 0.0;
  // The device is addressed by the name given at construction, and a negative library status is
  // thrown.
  throwUtilityStatus(zu4410u_readPower(deviceName_.c_str(), selector, &value));
  return value;
}

double GroupAHLCommitHardware::readTemperatureSelector(std::int32_t selector) {
  double value = 0.0;
  throwUtilityStatus(zu4410u_readTemperature(deviceName_.c_str(), selector, &value));
  return value;
}

double GroupAHLCommitHardware::readPower(std::uint32_t kind) {
  switch (kind) {
    // Kind 1 is selector 2 minus the sum of selectors 0 and 1, read in the order 2, 1, 0. For
    // example, 10 - (3 + 2) = 5. A failed read throws before any result is formed.
    case 1: {
      const double p2 = readPowerSelector(2);
      const double p1 = readPowerSelector(1);
      const double p0 = readPowerSelector(0);
      return p2 - (p0 + p1);
    }
    case 2:
    case 4:
      return readPowerSelector(2);
    // Kind 3 returns a constant without reading the device.
    case 3:
      return 38.25;
    // Any kind not listed, including 0, returns the sum of selectors 0 and 1.
    default: {
      const double p0 = readPowerSelector(0);
      const double p1 = readPowerSelector(1);
      return p0 + p1;
    }
  }
}

double GroupAHLCommitHardware::readTemperature(std::uint32_t kind) {
  switch (kind) {
    // Kind 1 is selector 4 minus selector 1. Kinds 2 and 3 return those selectors alone, and any
    // other kind returns selector 0.
    case 1: {
      const double t1 = readTemperatureSelector(1);
      const double t4 = readTemperatureSelector(4);
      return t4 - t1;
    }
    case 2:
      return readTemperatureSelector(1);
    case 3:
      return readTemperatureSelector(4);
    default:
      return readTemperatureSelector(0);
  }
}

std::int32_t GroupAHLCommitHardware::checkClockingStatus() {
  std::uint32_t clockingStatus = 0;
  // A library failure is thrown first. After that, any nonzero clocking status raises the
  // clock-fault error, so the method returns 0 only when the status is zero.
  throwUtilityStatus(zu4410u_readClockingStatus(deviceName_.c_str(), &clockingStatus));
  if (clockingStatus != 0) {
    zuhsaiconfig::raiseTranslated(codes::kClockFault,
                                  ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorClockFault));
  }
  return 0;
}

void GroupAHLCommitHardware::readCpldRevision(std::uint8_t* year, std::uint8_t* month, std::uint8_t* day,
                                              std::uint8_t* hour) {
  primitives_->readCpldRevision(year, month, day, hour);
}

}  // namespace zuZephralHLConfig
