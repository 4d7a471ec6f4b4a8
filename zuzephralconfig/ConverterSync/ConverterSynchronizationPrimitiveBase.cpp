/*
 * Runs the link bring-up stages on the public registers: link preparation, data-clock PLL reset,
 * transceiver start, ADC clock alignment and link release, each waiting on a status register
 * through pollUntil. Every stage keeps its own status, writes through the register cache with put,
 * and throws on a bus error through throwIfFailed before it decides anything. A time-out either
 * returns true for a retry or raises the PLL error. bringUp chains the stages, restarts from the
 * ADCs' reset on any retry result, and raises the sync error after kAttempts attempts.
 */
#include "zuzephralconfig/ConverterSync/ConverterSynchronizationPrimitiveBase.h"

#include <chrono>

#include "zuhsaiconfig/ConfigErrors.h"
#include "zuzephralconfig/ADCPrimitive.h"
#include "zuzephralconfig/ClockingPrimitive.h"
#include "zuzephralconfig/Utilities.h"

namespace zuzephralconfig {

using zuhsaiconfig::kRegisterTimeoutMs;
using zuhsaiconfig::throwIfFailed;

namespace {

// Reads until the condition holds or the time-out has passed, reading once more after the
// deadline; false on time-out. A failed read leaves the status holding the error, and no
// later read could change the outcome, so the wait ends there.
template <typename Read, typename Holds>
bool pollUntil(Read read, Holds holds, std::int32_t timeoutMs, const nZUAPALS100::tStatus& status) {
  // The deadline is tested before the read, so the read after the deadline still counts: with 10
  // ms, a read begun at 10.3 ms that finds the condition returns true.
  const auto start = waitClock().now();
  const auto timeout = std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const bool expired = hasElapsed(start, timeout);
    read();
    if (holds()) return true;
    // The condition is tested before the status, and a failed read ends the wait with false; the
    // callers then throw through throwIfFailed.
    if (status.isError()) return false;
    // Yields the thread between reads instead of sleeping, so the wait is a busy loop.
    waitClock().yield();
    if (expired) return false;
  }
}

[[noreturn]] void raisePllUnlocked(const char* comment) {
  zuhsaiconfig::raiseWithComment(hsaiConfigErrors::kErrorFpgaPllUnlocked,
                                 ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorFpgaPllUnlocked), comment);
}

// The link control word's reset and preparation bits; bit 31 always goes out as 0, the other
// bits as the cache holds them.
void setLinkControl(zephralRegMapsCPP::RsPublicRegs::LinkControlRegister& reg, bool pllReset, bool transceiverReset,
                    bool linkReset, bool prepare, nZUAPALS100::tStatus& status) {
  reg.setDataClockPllReset(pllReset, status);
  reg.setTransceiverReset(transceiverReset, status);
  reg.setLinkReset(linkReset, status);
  reg.setLinkPrepare(prepare, status);
  // Bit 31 is written as 0 on each call, whatever the cache holds.
  reg.setLinkPrepareDone(0, status);
}

// One strobe of the status strobes: the word carries only the bit asked for.
void strobeStatus(zephralRegMapsCPP::RsPublicRegs::StatusStrobesRegister& strobes, bool dataClockPll, bool qpll,
                  nZUAPALS100::tStatus& status) {
  // The other strobes go out as 0, so this write fires only the strobe asked for.
  strobes.setOverloadClear(0, status);
  strobes.setInitAcknowledge(0, status);
  strobes.setPllLatchClear(0, status);
  strobes.setDataClkPllStrobe(dataClockPll, status);
  strobes.setQpllStrobe(qpll, status);
  put(strobes, status);
}

}  // namespace

void ConverterSynchronizationPrimitiveBase::raiseSyncError(const char* comment) {
  zuhsaiconfig::raiseWithComment(hsaiConfigErrors::kErrorAdcConfig,
                                 ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorAdcConfig), comment);
}

void ConverterSynchronizationPrimitiveBase::resetAndConfigureAdcs() {
  adc_->resetAdcs();
  adc_->configureAdcs();
}

bool ConverterSynchronizationPrimitiveBase::requestLinkPreparation() {
  auto& control = publicRegs_->LinkControl;
  nZUAPALS100::tStatus status;
  setLinkControl(control, false, false, false, true, status);
  put(control, status);
  throwIfFailed(status);
  const bool prepared = pollUntil([&] { control.read(status, kRegisterTimeoutMs); },
                                  [&] { return control.getLinkPrepareDone() != 0; }, 500, status);
  throwIfFailed(status);
  // Inverted to the stages' convention: true when the preparation did not answer within 500 ms.
  return !prepared;
}

void ConverterSynchronizationPrimitiveBase::resetDataClockPll(bool clearPllControl) {
  auto& control = publicRegs_->LinkControl;
  auto& enables = publicRegs_->ClockEnables;
  nZUAPALS100::tStatus status;
  // All three resets are asserted together with the PLL reset, then the PLL reset alone is dropped
  // while the transceiver and link resets stay held.
  setLinkControl(control, true, true, true, false, status);
  put(control, status);
  // Only bringUp clears the clock enables here; the second implementation's checkLink passes false
  // and keeps them until they are rewritten after lock.
  if (clearPllControl) {
    enables.setClockEnable0(0, status);
    enables.setClockEnable1(0, status);
    enables.setClockEnable2(0, status);
    put(enables, status);
  }
  setLinkControl(control, false, true, true, false, status);
  put(control, status);
  throwIfFailed(status);
  auto& pll = publicRegs_->DataClkPllStatus;
  const bool locked = pollUntil([&] { pll.read(status, kRegisterTimeoutMs); },
                                [&] { return pll.getDataClkPllLocked() != 0; }, 500, status);
  throwIfFailed(status);
  // There is no retry for the data-clock PLL: a missed lock raises at once and ends the bring-up.
  if (!locked) raisePllUnlocked("DataClkPllStatus.DataClkPllLocked");
  strobeStatus(publicRegs_->StatusStrobes, true, false, status);
  // After lock, enables 0 and 1 are on and enable 2 is off, whether or not they were cleared
  // first.
  enables.setClockEnable0(1, status);
  enables.setClockEnable1(1, status);
  enables.setClockEnable2(0, status);
  put(enables, status);
  throwIfFailed(status);
}

bool ConverterSynchronizationPrimitiveBase::startTransceivers(bool holdBit0) {
  auto& transceivers = publicRegs_->TransceiverControl;
  auto& gtx = publicRegs_->GtxStatus;
  nZUAPALS100::tStatus status;
  transceivers.setTransceiverControl0(0, status);
  transceivers.setTransceiverControl1(0, status);
  put(transceivers, status);
  throwIfFailed(status);
  const auto readGtx = [&] { gtx.read(status, kRegisterTimeoutMs); };
  const bool idle = pollUntil(
      readGtx, [&] { return gtx.getTransceiverBusy0() == 0 && gtx.getTransceiverBusy1() == 0; }, 10, status);
  throwIfFailed(status);
  // Busy bits still set after 10 ms ask for a retry before any wait on the transceiver PLL.
  if (!idle) return true;
  const bool locked = pollUntil(readGtx, [&] { return gtx.getQpllLock() != 0; }, 250, status);
  throwIfFailed(status);
  if (!locked) raisePllUnlocked("GtxStatus.QpllLock");
  strobeStatus(publicRegs_->StatusStrobes, false, true, status);
  auto& control = publicRegs_->LinkControl;
  // The transceivers leave reset while the link reset stays held.
  setLinkControl(control, false, false, true, false, status);
  control.setStartHold(holdBit0, status);
  put(control, status);
  throwIfFailed(status);
  const bool lanesUp = pollUntil(readGtx, [&] { return gtx.getLanesUp() != 0; }, 2500, status);
  throwIfFailed(status);
  // The hold is dropped after the lanes poll whatever its result, so a lanes time-out does not
  // leave the bit set.
  if (holdBit0) {
    control.writeStartHold(0, status, true, true, kRegisterTimeoutMs);
    throwIfFailed(status);
  }
  return !lanesUp;
}

void ConverterSynchronizationPrimitiveBase::alignAdcClocks() {
  adc_->setDigitalClockDelays(0, 0);
  sleepMilliseconds(10);
  clocking_->pulseSysref();
  sleepMilliseconds(10);
  // Seven calls, with k from 1 to 7, each setting both delays to k; the last call leaves both at
  // 7.
  for (std::uint8_t k = 1; k <= 7; ++k) adc_->setDigitalClockDelays(k, k);
  sleepMilliseconds(10);
}

bool ConverterSynchronizationPrimitiveBase::releaseLink() {
  auto& control = publicRegs_->LinkControl;
  auto& gtx = publicRegs_->GtxStatus;
  nZUAPALS100::tStatus status;
  setLinkControl(control, false, false, false, false, status);
  put(control, status);
  throwIfFailed(status);
  const bool up = pollUntil([&] { gtx.read(status, kRegisterTimeoutMs); }, [&] { return gtx.getLinkUp() != 0; }, 250,
                            status);
  throwIfFailed(status);
  return !up;
}

bool ConverterSynchronizationPrimitiveBase::readLinkError() {
  auto& gtx = publicRegs_->GtxStatus;
  nZUAPALS100::tStatus status;
  gtx.read(status, kRegisterTimeoutMs);
  throwIfFailed(status);
  return gtx.getLinkError() != 0;
}

bool ConverterSynchronizationPrimitiveBase::completeLink(bool align, bool check) {
  if (align) alignAdcClocks();
  const bool failed = releaseLink();
  // With check set, a link error fails the stage even when the link came up.
  if (check && readLinkError()) return true;
  return failed;
}

void ConverterSynchronizationPrimitiveBase::bringUp(bool secondGeneration) {
  // One millisecond before the first attempt only; retries start at once.
  sleepMilliseconds(1);
  // Any stage returning true restarts from the ADC reset, so a retry repeats the whole sequence;
  // bus and PLL errors throw straight out of the loop.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    resetAndConfigureAdcs();
    if (requestLinkPreparation()) continue;
    resetDataClockPll(true);
    if (startTransceivers(secondGeneration)) continue;
    if (completeLink(true, secondGeneration)) continue;
    return;
  }
  raiseSyncError("JESD sync error");
}

}  // namespace zuzephralconfig
