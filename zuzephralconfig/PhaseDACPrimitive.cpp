/*
 * Specialises the chip-family phase DAC for this board. DAC A writes and initialisation go through
 * the CPLD's phase-DAC selection, and DAC B is refused. Two FPGA records hold the last code with
 * its valid flag and the phase adjustment as raw double bits.
 */
#include "zuzephralconfig/PhaseDACPrimitive.h"

#include <cstring>

#include "zuhsaiconfig/ConfigErrors.h"
#include "zuzephralconfig/CPLDPrimitive.h"

namespace zuzephralconfig {

using zuhsaiconfig::kRegisterTimeoutMs;
using zuhsaiconfig::throwIfFailed;

PhaseDACPrimitive::PhaseDACPrimitive(zuifw::InstructionTarget* bus, zuifw::ContextInterface* cpldBlock,
                                     CPLDPrimitive* cpld, zuhsaiconfig::SettlingTimersInterface* settlingTimers,
                                     zephralRegMapsCPP::GroupAWiroFpgaRegs* wiroRegs)
    : zuhsaiconfig::PhaseDACPrimitive(bus, cpldBlock, 405, 0, settlingTimers), cpld_(cpld), wiroRegs_(wiroRegs) {}

void PhaseDACPrimitive::setPhaseDac(std::uint16_t code, std::uint32_t settlingTime, bool recordInFpga) {
  // The selection is left in place after the write; a caller that needs another device must select
  // it.
  cpld_->selectSerialDevice(kSerialPhaseDac);
  writeDacA(code, settlingTime);
  if (!recordInFpga) return;
  nZUAPALS100::tStatus status;
  auto& record = wiroRegs_->PhaseDacValue;
  // The code and the valid flag are set together and go out in one register write.
  record.cachedValue = code;
  record.setPhaseDacValid(true, status);
  record.write(status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

void PhaseDACPrimitive::readPhaseDacState(std::int16_t* code, bool* valid) {
  auto& record = wiroRegs_->PhaseDacValue;
  nZUAPALS100::tStatus status;
  const auto recorded = static_cast<std::int16_t>(record.readPhaseDacCode(status, kRegisterTimeoutMs));
  throwIfFailed(status);
  // The code is stored before the valid flag is read, so a failure on the second read leaves *code
  // already set. A null pointer skips only the store, not the read.
  if (code != nullptr) *code = recorded;
  const bool isValid = record.readPhaseDacValid(status, kRegisterTimeoutMs) != 0;
  throwIfFailed(status);
  if (valid != nullptr) *valid = isValid;
}

double PhaseDACPrimitive::readPhaseDacValue() {
  nZUAPALS100::tStatus status;
  const std::uint64_t bits = wiroRegs_->PhaseAdjustment.readValue(status, kRegisterTimeoutMs);
  throwIfFailed(status);
  double value = 0.0;
  // memcpy moves the 64 register bits into the double without a pointer cast, so readPhaseDacValue
  // and writePhaseDacValue are exact inverses.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void PhaseDACPrimitive::writePhaseDacValue(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  nZUAPALS100::tStatus status;
  wiroRegs_->PhaseAdjustment.writeValue(bits, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

void PhaseDACPrimitive::writeDacB(std::int32_t, std::uint32_t) {
  // Raised on every call, before anything reaches the device.
  zuhsaiconfig::raiseWithComment(nZUAPALS100_tStatus_kFeatureUnsupported,
                                 ZUERR_CONSTANT_SITE_IN("zu4410api", nZUAPALS100_tStatus_kFeatureUnsupported),
                                 "DACB is not connected on 4410/4411/4412 devices.");
}

void PhaseDACPrimitive::initialize() {
  cpld_->selectSerialDevice(kSerialPhaseDac);
  // The base initialisation runs with the phase DAC selected; deselection is skipped if it throws.
  zuhsaiconfig::PhaseDACPrimitive::initialize();
  cpld_->selectSerialDevice(kSerialNone);
}

}  // namespace zuzephralconfig
