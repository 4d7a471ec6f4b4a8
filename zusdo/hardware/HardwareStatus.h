// The hardware status record that the back end fills and the session turns into warnings and
// errors. Six bytes, each 0 or 1 except the overload mask.
#ifndef ZUSDO_HARDWARE_HARDWARESTATUS_H
#define ZUSDO_HARDWARE_HARDWARESTATUS_H

#include <cstdint>

namespace zusdo {

struct HardwareStatus {
  std::uint8_t clockingFault = 0;       // the clocking status is not OK
  std::uint8_t statusBit9 = 0;          // PLL unlocked
  std::uint8_t statusBit10or11 = 0;     // hardware fault
  std::uint8_t statusBit8 = 0;          // device-initialisation fault
  std::uint8_t overloadedChannels = 0;  // bit n = channel n
  std::uint8_t statusBit14 = 0;         // a hardware reset occurred
};

static_assert(sizeof(HardwareStatus) == 6, "the status record is six bytes");

}  // namespace zusdo

#endif
