/*
 * Wraps an open FPGA session's bitfile. The constructor refuses handles with the bit-13 flag and
 * reads the four-word signature. findResource asks the library for a FIFO or register index by
 * name, choosing between them by type code. Library failures become a thrown zuerr::Exception
 * carrying the status.
 */
#include "zuisl/Bitfile.h"

#include "ZuFpgaDll.h"
#include "support/zuapal/tStatus.h"
#include "support/zuerr/Exception.h"
#include "zuisl/Register.h"

namespace zuisl {

namespace {

// Session handles carry flags in bits 12 to 15; bit 13 marks a handle the bitfile object
// cannot work with.
constexpr std::uint32_t kRefusedSessionFlag = 0x2000;
constexpr std::int32_t kErrorInvalidPexaHandle = -52;

// Copies the platform status into a fresh exception's status, so callers receive the library's
// code.
[[noreturn]] void throwPlatformStatus(const nZUAPALS100::tStatus& status) {
  zuerr::Exception error;
  status.mergeInto(error.status);
  throw error;
}

}  // namespace

BitfilePexaShared::BitfilePexaShared(std::uint32_t session) : session(session) {
  if ((session & kRefusedSessionFlag) != 0) {
    zuerr::Exception error;
    // The reason text is added only when the code was recorded.
    if (error.status.setCodeWithConstant(kErrorInvalidPexaHandle, ZUERR_CONSTANT_SITE(-52))) {
      error.status.appendString(error.status.rootCursor(2), "reason:", "Invalid Pexa handle!");
    }
    throw error;
  }
  nZUAPALS100::tStatus status;
  // words starts at the signature array's length.
  std::uint32_t words = 4;
  recordLibraryStatus(status, ZuFpgaDll_GetBitfileSignature(session, signature, &words));
  if (status.isError()) throwPlatformStatus(status);
}

std::uint32_t BitfilePexaShared::findResource(const char* name, std::uint32_t typeCode) {
  nZUAPALS100::tStatus status;
  std::uint32_t index = 0;
  if (isFifoType(typeCode)) {
    recordLibraryStatus(status, ZuFpgaDll_FindFifoPrivate(session, name, 0xFFFFFFFFu, &index));
  } else {
    recordLibraryStatus(status, ZuFpgaDll_FindRegisterPrivate(session, name, 0xFFFFFFFFu, &index));
  }
  if (status.isError()) throwPlatformStatus(status);
  return index;
}

}  // namespace zuisl
