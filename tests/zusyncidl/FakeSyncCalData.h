// Calibration data of the synchronisation blocks with plain arithmetic: fine codes count tenths
// of the converter's period; the phase DAC applies what is asked (or `applied` when set) and
// answers code 0x12345 (bits above 16 set on purpose).
#ifndef TESTS_ZUSYNCIDL_FAKESYNCCALDATA_H
#define TESTS_ZUSYNCIDL_FAKESYNCCALDATA_H

#include <cmath>
#include <cstdint>

#include "zuZephralHLConfig/CalDataInterface.h"

namespace zutest {

class FakeSyncCalData : public hsaiCommon::iHsaiSyncCalData {
 public:
  double convertTdcCodeToTime(std::int32_t code, double period) override {
    lastCode = code;
    lastPeriod = period;
    return code * period / 10.0;
  }
  std::uint32_t convertTimeToPhaseDacCode(double& residual, double currentValue, double requestedTime,
                                          double period) override {
    residual = std::isnan(applied) ? requestedTime : applied;
    lastCurrent = currentValue;
    lastPeriod = period;
    return 0x12345;
  }
  std::uint32_t getSyncTimebaseCalData() override { return 0; }
  std::int32_t lastCode = -1;
  double lastPeriod = 0.0;
  double lastCurrent = -1.0;
  double applied = std::nan("");
};

}  // namespace zutest

#endif
