/* The calibration-data library (libzu4410caldata) as the device API calls it. Statuses are
 * the caller's status records: code (negative error, positive warning), buffer capacity, grow
 * callback and elaboration text; the library writes the code and may leave a text. */
#ifndef ZU4410CALDATA_H
#define ZU4410CALDATA_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZU4410CALDATA_EXPORT __attribute__((visibility("default")))

typedef struct zu4410CalData_Status {
  int32_t code;
  uint32_t capacity;
  void* grow;
  char* text;
} zu4410CalData_Status;

/* Opens the calibration data of the board at the device path for the model; *session
 * receives a non-zero handle. The two reserved pointers must be null. */
ZU4410CALDATA_EXPORT void zu4410CalData_OpenHardwareSession(const char* devicePath, uint8_t model, uint32_t flags,
                                                            void* reserved1, void* reserved2, uint32_t* session,
                                                            zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_CloseSession(uint32_t session, zu4410CalData_Status* status);

/* Test access: the next `times` opens fail with code; the handles open now; every open and
 * close so far ("open <path> <model>", "close <handle>"), and forgetting them. */
ZU4410CALDATA_EXPORT void zu4410caldatastandin_failOpen(int32_t code, int32_t times);
ZU4410CALDATA_EXPORT size_t zu4410caldatastandin_openSessions(void);
ZU4410CALDATA_EXPORT size_t zu4410caldatastandin_logSize(void);
ZU4410CALDATA_EXPORT const char* zu4410caldatastandin_logEntry(size_t index);
ZU4410CALDATA_EXPORT void zu4410caldatastandin_reset(void);

#ifdef __cplusplus
}
#endif

#endif
