// The measurement primitive over the synchronisation subsystem's time-to-digital converter
// (block 703): a coarse count of 10 ns periods and a fine code that the calibration data turns
// into seconds.
#ifndef KLYVETRONTDC_KLYVETRONTDC_H
#define KLYVETRONTDC_KLYVETRONTDC_H

#include "KlyvetronTDCRegMap/KlyvetronTDCRegMap.h"
#include "zuZephralHLConfig/CalDataInterface.h"
#include "zuifw/InstructionTarget.h"
#include "zuifw/RegisterAccess.h"
#include "zusyncidl/SyncPrimitiveInterfaces.h"

namespace zuklyvetrontdc {

class KlyvetronTDC : public zusyncidl::MeasurementPrimitiveInterface {
 public:
  // Binds to the block (id 703, else -52003); touches no register. Nothing is owned.
  KlyvetronTDC(hsaiCommon::iHsaiSyncCalData* calData, zuifw::ContextInterface* context,
               zuifw::InstructionTarget* bus, double measurementClockRate);
  KlyvetronTDC(const KlyvetronTDC&) = delete;
  KlyvetronTDC& operator=(const KlyvetronTDC&) = delete;

  void reset() override;
  void strobeStart() override;
  double measureTimeOffset(std::int32_t timeoutMs) override;
  void clearEnable() override;
  void setMeasurementClockRate(double rate) override;
  void fetchMeasurement(std::int32_t timeoutMs, std::int32_t* count, std::int16_t* code) override;
  void setPolarity(bool polarity) override;
  void selectInput(std::uint8_t input) override;
  void strobeClear() override;

  double measurementClockRate() const noexcept { return measurementClockRate_; }
  const KlyvetronTDCRegMap::tKlyvetronTDCRegMap& registerMap() const noexcept { return map_; }

 private:
  void write(std::uint32_t field, std::uint64_t value);
  std::uint64_t read(std::uint32_t field);

  hsaiCommon::iHsaiSyncCalData* calData_;
  double measurementClockRate_;
  zuifw::RegisterAccess access_;
  KlyvetronTDCRegMap::tKlyvetronTDCRegMap map_;
};

}  // namespace zuklyvetrontdc

#endif
