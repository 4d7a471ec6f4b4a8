/*
 * Records or checks the sample clock rate through one of two accessors chosen by the configuration
 * block's version. For a block older than (2, 2), SampleClockRateCacheAccessor1 stores nothing,
 * and its setRate only rejects a rate it cannot hold. Otherwise SampleClockRateCacheAccessor2
 * keeps the rate's bit pattern in a 64-bit FPGA register.
 */
#include "zuzephralconfig/ConfigHelpers/SampleClockRateCacheAccessor.h"

#include <cmath>
#include <cstring>

#include "atat/ranges/DefaultComparison.h"
#include "zuhsaiconfig/ConfigErrors.h"

namespace zuzephralconfig {

namespace {
constexpr double kOnlyOnboardRate = 2.5e8;
}  // namespace

bool SampleClockRateCacheAccessor1::canHold(std::int32_t sampleClockSource, double rate) const {
  // Any rate passes with source 1; otherwise only a rate comparing equal to 250 MHz passes.
  return sampleClockSource == 1 || atat::DefaultComparison<double>::compare(rate, kOnlyOnboardRate) == 0;
}

void SampleClockRateCacheAccessor1::setRate(std::int32_t sampleClockSource, double rate) {
  // An accepted rate is dropped without being stored; a rejected one raises the version-too-old
  // error.
  if (canHold(sampleClockSource, rate)) return;
  zuhsaiconfig::raiseTranslated(hsaiConfigErrors::kErrorVersionTooOld,
                                ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorVersionTooOld));
}

void SampleClockRateCacheAccessor2::setRate(std::int32_t, double rate) {
  std::uint64_t bits = 0;
  // memcpy moves the double's bits unchanged into the register word, and getRate reverses this
  // exactly.
  std::memcpy(&bits, &rate, sizeof bits);
  nZUAPALS100::tStatus status;
  wiroFpgaRegs_->SampleClockRate.writeValue(bits, status, true, true, zuhsaiconfig::kRegisterTimeoutMs);
  zuhsaiconfig::throwIfFailedQuietly(status);
}

double SampleClockRateCacheAccessor2::getRate() {
  nZUAPALS100::tStatus status;
  const std::uint64_t bits = wiroFpgaRegs_->SampleClockRate.readValue(status, zuhsaiconfig::kRegisterTimeoutMs);
  zuhsaiconfig::throwIfFailedQuietly(status);
  double rate = 0.0;
  std::memcpy(&rate, &bits, sizeof rate);
  return rate;
}

std::unique_ptr<SampleClockRateCacheAccessor> createSampleClockRateCache(
    const zuifw::ContextInterface& configurationBlock, zephralRegMapsCPP::GroupAWiroFpgaRegs& wiroFpgaRegs) {
  nZUAPALS100::tStatus status;
  bool tooOld = false;
  bool tooNew = false;
  // Only tooOld chooses the first accessor; a block that is too new still gets the register-backed
  // one.
  configurationBlock.checkVersion(2, 2, false, &tooOld, &tooNew, status);
  zuhsaiconfig::throwIfFailed(status);
  if (tooOld) return std::make_unique<SampleClockRateCacheAccessor1>();
  return std::make_unique<SampleClockRateCacheAccessor2>(wiroFpgaRegs);
}

}  // namespace zuzephralconfig
