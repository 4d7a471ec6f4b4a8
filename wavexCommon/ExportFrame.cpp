/*
 * Records errors for a session and finds the session's driver object, whose address is stored in
 * the session attribute kAttrDriverObject; an empty address counts as an invalid session.
 */
#include "wavexCommon/ExportFrame.h"

namespace wavexcommon {

ViStatus recordError(ViSession vi, ViStatus code) noexcept {
  Ivi_SetErrorInfo(vi, VI_FALSE, code, 0, VI_NULL);
  return code;
}

ViStatus getDriverObject(ViSession vi, cwavexBase** object) noexcept {
  ViAddr pointer = VI_NULL;
  const ViStatus read = Ivi_GetAttributeViAddr(vi, VI_NULL, kAttrDriverObject, 0, &pointer);
  if (read < 0) return read;
  if (pointer == VI_NULL) return recordError(vi, kErrorInvalidSession);
  *object = static_cast<cwavexBase*>(pointer);
  return read;
}

}  // namespace wavexcommon
