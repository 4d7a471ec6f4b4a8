// The driver's auto-setup function: the frame around the driver object's auto setup.
#include "wavexCommon/ExportFrame.h"

using wavexcommon::cwavexBase;
using wavexcommon::runFrame;

ViStatus wavex4410_AutoSetup(ViSession vi) {
  return runFrame(vi, [&](cwavexBase& o) { return o.autoSetup(vi); });
}
