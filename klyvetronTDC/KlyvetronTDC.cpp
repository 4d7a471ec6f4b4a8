/*
 * Drives the time-to-digital converter through named register fields. write and read check the
 * status of each field access before returning. reset disables the block, pulses its reset, waits
 * for the done flag, then programs setup and re-enables it; strobeStart and strobeClear pulse
 * their fields. fetchMeasurement polls the busy flag, rejects invalid results and hands back the
 * raw coarse count and fine code, which measureTimeOffset turns into seconds using the calibration
 * data and the stored clock rate.
 */
#include "klyvetronTDC/KlyvetronTDC.h"

#include <sched.h>

#include <cmath>

#include "support/zuapal/tTimeout.h"
#include "zusyncidl/SyncBlock.h"

namespace zuklyvetrontdc {

namespace {

using Map = KlyvetronTDCRegMap::tKlyvetronTDCRegMap;

constexpr std::uint16_t kBlockId = 703;
constexpr std::uint32_t kMilliseconds = 3;
constexpr std::int32_t kErrorSynchronizationError = static_cast<std::int32_t>(0xBFFA81C3u);
constexpr std::int32_t kErrorMeasurementTimedOut = static_cast<std::int32_t>(0xBFFA81C0u);
constexpr std::int32_t kErrorMeasurementInvalid = static_cast<std::int32_t>(0xBFFA81C1u);

}  // namespace

// access_ is declared before map_, so it is constructed first and map_ receives a pointer to a
// live RegisterAccess; reordering the two members would hand map_ an unconstructed object.
KlyvetronTDC::KlyvetronTDC(hsaiCommon::iHsaiSyncCalData* calData, zuifw::ContextInterface* context,
                           zuifw::InstructionTarget* bus, double measurementClockRate)
    : calData_(calData), measurementClockRate_(measurementClockRate), access_(bus, context, true), map_(&access_) {
  zusyncidl::bindBlock(*context, kBlockId, "Klyvetron TDC Measurement Primitive context and UID mismatch",
                       ZUERR_CONSTANT_SITE_IN("zu4410api", zuapalerr_softwareFaultAPALInternalUseOnly));
}

void KlyvetronTDC::write(std::uint32_t field, std::uint64_t value) {
  nZUAPALS100::tStatus status;
  map_.writeField(field, value, false, status);
  zusyncidl::throwIfError(status);
}

std::uint64_t KlyvetronTDC::read(std::uint32_t field) {
  nZUAPALS100::tStatus status;
  std::uint64_t value = 0;
  map_.readField(field, &value, status);
  zusyncidl::throwIfError(status);
  return value;
}

void KlyvetronTDC::reset() {
  write(Map::kEnable, 0);
  write(Map::kReset, 1);
  // Enable is cleared before the reset pulse, and setup and enable are written only after the done
  // flag reads nonzero; a timeout raises before either is written, leaving the block disabled.
  zuapal::tTimeout deadline(1000, kMilliseconds);
  std::uint64_t done = read(Map::kResetDone);
  while (done == 0 && !deadline.hasExpired()) {
    sched_yield();
    done = read(Map::kResetDone);
  }
  if (done == 0) {
    zusyncidl::raiseSync(kErrorSynchronizationError,
                         ZUERR_CONSTANT_SITE_IN("zu4410api", zusyncidl_errors::kErrorSynchronizationError),
                         "Measurement primitive reset timeout");
  }
  write(Map::kSetup, 2000);
  write(Map::kEnable, 1);
}

void KlyvetronTDC::strobeStart() { write(Map::kStart, 1); }

void KlyvetronTDC::clearEnable() { write(Map::kEnable, 0); }

void KlyvetronTDC::setMeasurementClockRate(double rate) {
  // A rate that is not a finite positive number would poison every later measurement.
  if (!(std::isfinite(rate) && rate > 0.0)) {
    zusyncidl::raiseSync(zuapalerr_invalidParameter, ZUERR_CONSTANT_SITE_IN("zu4410api", zuapalerr_invalidParameter),
                         "Invalid TDC measurement clock rate");
  }
  measurementClockRate_ = rate;
}

void KlyvetronTDC::fetchMeasurement(std::int32_t timeoutMs, std::int32_t* count, std::int16_t* code) {
  if (timeoutMs < -1) {
    zusyncidl::raiseSync(zuapalerr_invalidParameter, ZUERR_CONSTANT_SITE_IN("zu4410api", zuapalerr_invalidParameter),
                         "Timeout value cannot be less than -1");
  }
  // A timeout of -1 waits without limit: its deadline is built from 0 but never consulted, because
  // expired stays false.
  zuapal::tTimeout deadline(timeoutMs < 0 ? 0 : static_cast<std::uint64_t>(timeoutMs), kMilliseconds);
  std::uint64_t busy = 1;
  for (;;) {
    // Expiry is sampled before the read, so a measurement that completes just as the deadline
    // passes is still seen; the loop makes one more read after expiry, and a timeout of 0 still
    // reads busy once.
    const bool expired = timeoutMs != -1 && deadline.hasExpired();
    busy = read(Map::kBusy);
    if (busy == 0 || expired) break;
    sched_yield();
  }
  if (busy != 0) {
    zusyncidl::raiseSync(kErrorMeasurementTimedOut,
                         ZUERR_CONSTANT_SITE_IN("zu4410api", zusyncidl_errors::kErrorSynchronizationMeasurementTimedOut),
                         "Synchronization measurement Fetch timed out");
  }
  // Validity is read only after busy clears, and an invalid result raises, so callers never
  // receive its count or code.
  if (read(Map::kValid) == 0) {
    zusyncidl::raiseSync(kErrorMeasurementInvalid,
                         ZUERR_CONSTANT_SITE_IN("zu4410api", zusyncidl_errors::kErrorSynchronizationMeasurementInvalid),
                         "The fetched synchronization measurement is invalid");
  }
  // The reported count is the register value plus 10, so a register reading of 5 yields 15. Both
  // values pass through signed outputs; measureTimeOffset casts them back to unsigned, so the bit
  // patterns survive.
  const std::uint32_t coarse = static_cast<std::uint32_t>(read(Map::kCoarseCount)) + 10u;
  const std::uint16_t fine = static_cast<std::uint16_t>(read(Map::kFineCode));
  // Either output may be null; the registers are read regardless.
  if (count != nullptr) *count = static_cast<std::int32_t>(coarse);
  if (code != nullptr) *code = static_cast<std::int16_t>(fine);
}

double KlyvetronTDC::measureTimeOffset(std::int32_t timeoutMs) {
  std::int32_t count = 0;
  std::int16_t code = 0;
  fetchMeasurement(timeoutMs, &count, &code);
  // The coarse count is in units of 1e-8 s, so a count of 15 gives 1.5e-7 s. The fine code is
  // converted with the clock period 1/measurementClockRate_ and subtracted from the coarse time.
  const double coarse = static_cast<double>(static_cast<std::uint32_t>(count)) * 1e-8;
  const double fine =
      calData_->convertTdcCodeToTime(static_cast<std::uint16_t>(code), 1.0 / measurementClockRate_);
  return coarse - fine;
}

void KlyvetronTDC::setPolarity(bool polarity) { write(Map::kPolarity, polarity ? 1 : 0); }

void KlyvetronTDC::selectInput(std::uint8_t input) { write(Map::kInputSelect, input); }

void KlyvetronTDC::strobeClear() { write(Map::kClear, 1); }

}  // namespace zuklyvetrontdc
