// Exported functions that reach the driver object without the session lock.
#include "wavex4410.h"
#include "wavexSDI/AttributeCallbacks.h"

ViStatus wavex4410_IviInitWithExtensions(ViRsrc resourceName, ViBoolean idQuery, ViBoolean reset,
                                         ViSession vi, ViConstString bitfilePath) {
  return wavexsdi::iviInitWithExtensions(resourceName, idQuery, reset, vi, bitfilePath);
}
