/* The driver's header is a C header: a C caller initialises a session through it. */
#include "wavex4410.h"

ViStatus initialiseFromC(ViSession vi) {
  return wavex4410_IviInitWithExtensions("Dev1", VI_FALSE, VI_FALSE, vi, "/tmp/none.wirobitx");
}
