// The board server of the simulation: attributes of the board behind a device handle.
#include "ZuPexaSrv.h"

#include "ZuFpgaSim.h"

namespace {
// Stored in *status when no board answers to the handle, and when the attribute code has no case
// in the switch below.
constexpr int32_t kErrorUnknownDevice = -63301;
constexpr int32_t kErrorUnknownAttribute = -63302;
}  // namespace

extern "C" uint32_t ZuPexaSrv_device_get32(uint32_t device, uint32_t attribute, int32_t* status) {
  int32_t ignored = 0;
  // A null status pointer is pointed at a local, so the later writes to *status need no null
  // tests; the caller simply gets no status.
  if (status == nullptr) status = &ignored;
  std::lock_guard<std::recursive_mutex> lock(zufpgasim::libraryMutex());
  zufpgasim::Board* board = zufpgasim::boardOfDevice(device);
  if (board == nullptr) {
    *status = kErrorUnknownDevice;
    return 0;
  }
  // A negative injected value fails the call with that status and a 0 result; a zero or positive
  // one goes on and becomes the final status, so a warning can come with a valid value.
  const int32_t fault = board->injected("ZuPexaSrv_device_get32");
  if (fault < 0) {
    *status = fault;
    return 0;
  }
  const zufpgasim::BoardIdentity& id = board->identity;
  uint32_t value = 0;
  switch (attribute) {
    case 1:
      value = id.interfaceNumber;
      break;
    case 2:
      value = id.productId;
      break;
    case 10:
      value = id.pciBus;
      break;
    case 11:
      value = id.pciDevice;
      break;
    case 12:
      value = id.pciFunction;
      break;
    default:
      *status = kErrorUnknownAttribute;
      return 0;
  }
  *status = fault;
  return value;
}
