/*
 * Programs the board's ADCs, routed one at a time through the CPLD's serial selection. Each method
 * walks the ADCs in use in order. For each one it first asks the CPLD to select that ADC, then
 * sets cached fields and writes registers through the ADC's map on one status, which is thrown
 * after that ADC's writes. configureAdcs calls waitForAdcPll twice: per ADC before programming it,
 * then over all ADCs at the end for lock plus link ready. Only a pointer to the CPLD primitive is
 * kept, so that object must outlive this one.
 */
#include "zuzephralconfig/ADCPrimitive.h"

#include <chrono>

#include "zuhsaiconfig/ConfigErrors.h"
#include "zuzephralconfig/CPLDPrimitive.h"
#include "zuzephralconfig/Utilities.h"

namespace zuzephralconfig {

using zuhsaiconfig::kRegisterTimeoutMs;
using zuhsaiconfig::throwIfFailed;

namespace {

}  // namespace

ADCPrimitive::ADCPrimitive(zuifw::InstructionTarget* bus, zuifw::ContextInterface* cpldBlock, CPLDPrimitive* cpld,
                           std::uint32_t channelCount)
    : cpld_(cpld), adcCount_(channelCount / 2) {
  // adcCount_ is half the channel count, rounded down. 8 channels give 4 ADCs and index 3 passes;
  // 10 give 5 and index 4 is refused. 0 or 1 channel gives no ADC, and every loop is then empty.
  zuhsaiconfig::checkIndex(adcCount_ == 0 ? 0 : adcCount_ - 1, maps_.size());
  // All four blocks and maps are built whatever adcCount_ is, so map() works for any index below
  // 4.
  for (std::uint8_t i = 0; i < 4; ++i) {
    contexts_[i] = zuhsaiconfig::findBlock(*cpldBlock, 404, i);
    maps_[i] = std::make_shared<zephralRegMapsCPP::AD9250ADCRegs>(bus, contexts_[i]);
  }
}

// The cast narrows to 8 bits; adcCount_ is at most 4, so the codes stay within ADC 0 to 3.
void ADCPrimitive::select(std::uint32_t adc) { cpld_->selectSerialDevice(static_cast<std::uint8_t>(kSerialAdc0 + adc)); }

void ADCPrimitive::resetAdcs() {
  for (std::uint32_t i = 0; i < adcCount_; ++i) {
    select(i);
    auto& adc = *maps_[i];
    nZUAPALS100::tStatus status;
    adc.SpiPortConfig.setLsbFirstMirror(false, status);
    adc.SpiPortConfig.setSoftResetMirror(true, status);
    adc.SpiPortConfig.setSoftReset(true, status);
    adc.SpiPortConfig.setLsbFirst(false, status);
    adc.SpiPortConfig.write(status, true, true, kRegisterTimeoutMs);
    throwIfFailed(status);
    sleepMilliseconds(1);
    adc.JesdLinkControl1.setLinkPowerDown(true, status);
    adc.JesdLinkControl1.setIlasMode(1, status);
    adc.JesdLinkControl1.setTestSampleEnable(false, status);
    adc.JesdLinkControl1.setTailBitEnable(false, status);
    adc.JesdLinkControl1.write(status, true, true, kRegisterTimeoutMs);
    throwIfFailed(status);
  }
}

void ADCPrimitive::configureAdcs() {
  for (std::uint32_t i = 0; i < adcCount_; ++i) {
    auto& adc = *maps_[i];
    select(i);
    // Programming starts only once this ADC's PLL reports lock. Link ready is not required yet,
    // since the link is powered up only at the end of this loop.
    waitForAdcPll(adc, false);
    select(i);
    nZUAPALS100::tStatus status;
    // Selecting only channel B makes the following OutputMode write, with inverted data, apply to
    // channel B. Both channels are then selected again for the settings after it.
    adc.DeviceIndex.setChannelA(false, status);
    adc.DeviceIndex.setChannelB(true, status);
    adc.DeviceIndex.write(status, true, true, kRegisterTimeoutMs);
    adc.OutputMode.setOutputFormat(1, status);
    adc.OutputMode.setInvertData(true, status);
    adc.OutputMode.setOutputDisable(false, status);
    adc.OutputMode.setOutputModeUpper(0, status);
    adc.OutputMode.write(status, true, true, kRegisterTimeoutMs);
    adc.DeviceIndex.setChannelA(true, status);
    adc.DeviceIndex.setChannelB(true, status);
    adc.DeviceIndex.write(status, true, true, kRegisterTimeoutMs);
    adc.CmlOutputAdjust.writeDriveLevel(3, status, true, true, kRegisterTimeoutMs);
    adc.InputSpan.writeSpanSelect(2, status, true, true, kRegisterTimeoutMs);
    for (int repeat = 0; repeat < 2; ++repeat) {
      adc.SyncControl.setMasterSyncEnable(true, status);
      adc.SyncControl.setClockDividerSyncEnable(true, status);
      adc.SyncControl.setClockDividerNextSyncOnly(true, status);
      adc.SyncControl.setSyncControlBit3(true, status);
      adc.SyncControl.setSyncControlBit4(false, status);
      adc.SyncControl.write(status, true, true, kRegisterTimeoutMs);
      adc.DeviceUpdate.writeTransfer(true, status, true, true, kRegisterTimeoutMs);
    }
    adc.FastDetectControl.setFastDetectEnable(true, status);
    adc.FastDetectControl.setForcedPinValue(false, status);
    adc.FastDetectControl.setForcePins(false, status);
    adc.FastDetectControl.setPinFunction(false, status);
    adc.FastDetectControl.write(status, true, true, kRegisterTimeoutMs);
    adc.JesdQuickConfig.writeQuickConfig(0x22, status, true, true, kRegisterTimeoutMs);
    adc.JesdCsN.setConverterResolution(13, status);
    adc.JesdCsN.setControlBits(2, status);
    adc.JesdCsN.write(status, true, true, kRegisterTimeoutMs);
    adc.DeviceUpdate.writeTransfer(true, status, true, true, kRegisterTimeoutMs);
    adc.JesdLinkControl1.setLinkPowerDown(false, status);
    adc.JesdLinkControl1.setIlasMode(1, status);
    adc.JesdLinkControl1.setTestSampleEnable(false, status);
    adc.JesdLinkControl1.setTailBitEnable(false, status);
    adc.JesdLinkControl1.write(status, true, true, kRegisterTimeoutMs);
    // The status collects every access made for this ADC; its failure is thrown here, before the
    // next ADC is selected.
    throwIfFailed(status);
  }
  // Lock and link ready are checked only after every ADC has had its link powered up.
  for (std::uint32_t i = 0; i < adcCount_; ++i) {
    select(i);
    waitForAdcPll(*maps_[i], true);
  }
}

void ADCPrimitive::setDigitalClockDelays(std::uint8_t first, std::uint8_t second) {
  for (std::uint32_t i = 0; i < adcCount_; ++i) {
    select(i);
    auto& adc = *maps_[i];
    nZUAPALS100::tStatus status;
    adc.DigitalClockDelay1.setEnable(true, status);
    adc.DigitalClockDelay1.writeDelay(first, status, true, true, kRegisterTimeoutMs);
    adc.DigitalClockDelay2.setEnable(true, status);
    adc.DigitalClockDelay2.writeDelay(second, status, true, true, kRegisterTimeoutMs);
    throwIfFailed(status);
  }
}

void ADCPrimitive::waitForAdcPll(zephralRegMapsCPP::AD9250ADCRegs& adc, bool linkReadyRequired) {
  // Expiry is sampled before each read, so a read taken at or after the deadline still gets one
  // chance to succeed.
  const auto start = waitClock().now();
  const auto timeout = std::chrono::milliseconds(kPllTimeoutMs);
  // One status spans every poll, so a failure from any read is kept and thrown on exit, ahead of
  // the PLL error.
  nZUAPALS100::tStatus status;
  for (;;) {
    const bool expired = hasElapsed(start, timeout);
    adc.PllStatus.read(status, kRegisterTimeoutMs);
    if (adc.PllStatus.getPllLocked() != 0 && (!linkReadyRequired || adc.PllStatus.getLinkReady() != 0)) {
      throwIfFailed(status);
      return;
    }
    waitClock().yield();
    if (expired) {
      throwIfFailed(status);
      zuhsaiconfig::raiseWithComment(hsaiConfigErrors::kErrorAdcPllUnlocked,
                                     ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorAdcPllUnlocked),
                                     "ADC PLL Unlocked");
    }
  }
}

}  // namespace zuzephralconfig
