// The primary error the engine recorded for a session, taken: the session's record is cleared.
#ifndef TESTS_WAVEXCOMMON_RECORDEDERROR_H
#define TESTS_WAVEXCOMMON_RECORDEDERROR_H

#include "ivi.h"

namespace drivertest {

inline ViStatus takeRecordedError(ViSession vi) {
  ViStatus primary = 0;
  ViStatus secondary = 0;
  char text[IVI_MAX_MESSAGE_BUF_SIZE] = {};
  Ivi_GetErrorInfo(vi, &primary, &secondary, text);
  return primary;
}

}  // namespace drivertest

#endif
