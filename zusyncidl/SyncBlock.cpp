/*
 * Shared checks and throwers for the sync blocks. bindBlock validates a context before any
 * register is used; the other two turn a failed status or an explicit code into zuerr::Exception.
 */
#include "zusyncidl/SyncBlock.h"

#include <exception>

#include "support/zuerr/Exception.h"

namespace zusyncidl {

void bindBlock(const zuifw::ContextInterface& context, std::uint16_t uid, const char* mismatch,
               const zuerr::ErrorConstantSite& site) {
  const std::uint64_t identity = context.getIdentity();
  // Only the low 16 bits count: identity 0x102BE holds block id 0x2BE, which is 702.
  if ((identity & 0xFFFF) != uid) raiseSync(zuapalerr_softwareFaultAPALInternalUseOnly, site, mismatch);
  nZUAPALS100::tStatus status;
  context.checkVersion(0, 0, true, nullptr, nullptr, status);
  throwIfError(status);
}

void throwIfError(const nZUAPALS100::tStatus& status) {
  // Skipping the throw while unwinding keeps a second exception from terminating the program.
  if (!status.isError() || std::uncaught_exceptions() > 0) return;
  zuerr::Exception error;
  status.mergeInto(error.status);
  throw error;
}

void raiseSync(std::int32_t code, const zuerr::ErrorConstantSite& site, const char* debug) {
  zuerr::Exception error;
  if (error.status.setCodeWithConstant(code, site)) {
    error.status.appendString(error.status.rootCursor(0), "zusyncidl_debug", debug);
  }
  throw error;
}

}  // namespace zusyncidl
