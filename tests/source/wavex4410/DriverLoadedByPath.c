/* A program that does not link the driver: it loads the driver by the full path given and
 * exports a simulated session's configuration through it. */
#define _POSIX_C_SOURCE 200809L
#include <dlfcn.h>
#include <stdio.h>

#include "wavex4410.h"

/* Function pointer types for the four driver entry points that the program looks up by name. */
typedef ViStatus (*InitWithOptions)(ViRsrc, ViBoolean, ViBoolean, ViConstString, ViSession*);
typedef ViStatus (*SetInt64)(ViSession, ViConstString, ViAttr, ViInt64);
typedef ViStatus (*ExportBuffer)(ViSession, ViInt32, ViChar[]);
typedef ViStatus (*Close)(ViSession);

int main(int argc, char** argv) {
  void* driver;
  InitWithOptions init;
  SetInt64 set;
  ExportBuffer exportBuffer;
  Close close;
  ViSession vi = 0;
  ViStatus needed;
  /* Exits with 2 for wrong usage and 1 for any other failure. */
  if (argc != 2) return 2;
  /* RTLD_NOW resolves every symbol at load, so a missing dependency fails here with dlerror's
     message. RTLD_LOCAL keeps the driver's symbols out of the global namespace. */
  driver = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (driver == NULL) {
    fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  *(void**)&init = dlsym(driver, "wavex4410_InitWithOptions");
  *(void**)&set = dlsym(driver, "wavex4410_SetAttributeViInt64");
  *(void**)&exportBuffer = dlsym(driver, "wavex4410_ExportAttributeConfigurationBuffer");
  *(void**)&close = dlsym(driver, "wavex4410_close");
  /* Exits 1 if dlsym found any of the four names missing. */
  if (init == NULL || set == NULL || exportBuffer == NULL || close == NULL) return 1;
  if (init("PXI1Slot2", VI_FALSE, VI_FALSE, "Simulate=1,DriverSetup=Model:4410R (8CH)", &vi) != 0) return 1;
  if (set(vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 2000) != 0) return 1;
  needed = exportBuffer(vi, 0, NULL);
  /* The session is closed before the size is judged, so it is closed even when the size query is
     bad. A size above 1 means at least one character plus the terminator. */
  if (close(vi) != 0) return 1;
  if (needed <= 1) {
    fprintf(stderr, "the export's size query gave %ld\n", (long)needed);
    return 1;
  }
  return 0;
}
