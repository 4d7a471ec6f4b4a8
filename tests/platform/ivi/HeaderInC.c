/* The engine's header is a C header: it compiles as C, with its layout assertions. */
#include "ivi.h"

size_t iviRangeTableSizeSeenFromC(void) { return sizeof(IviRangeTable) + sizeof(IviRangeTableEntry); }

ViStatus iviLockFromC(ViSession vi) {
  ViBoolean hasLock = VI_FALSE;
  ViStatus status = Ivi_LockSession(vi, &hasLock);
  if (status == VI_SUCCESS) status = Ivi_UnlockSession(vi, &hasLock);
  return status;
}
