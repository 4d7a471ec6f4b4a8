/* The device utility library (libzu4410u) as the device API calls it. Every function returns
 * a signed 32-bit status: negative error, positive warning, 0 success. */
#ifndef ZU4410U_H
#define ZU4410U_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZU4410U_EXPORT __attribute__((visibility("default")))

/* The device path of the board at that interface and PCI location, NUL-terminated in path. */
ZU4410U_EXPORT int32_t zu4410u_getDevicePath(uint32_t interfaceNumber, uint32_t pciBus, uint32_t pciDevice,
                                             uint32_t pciFunction, char* path, uint32_t pathSize);
/* The revision of the board's fixed logic and the oldest revision it is compatible with. */
ZU4410U_EXPORT int32_t zu4410u_readFixedLogicVersion(const char* devicePath, uint32_t* currentRevision,
                                                     uint32_t* oldestCompatible);

/* The clocking status of the board: 0 when its clocks run as programmed, else the fault bits. */
ZU4410U_EXPORT int32_t zu4410u_readClockingStatus(const char* devicePath, uint32_t* clockingStatus);

/* A power reading of the board (selectors 0 to 7; what each measures is the board's business). */
ZU4410U_EXPORT int32_t zu4410u_readPower(const char* devicePath, int32_t selector, double* value);
/* A temperature of the board in degrees Celsius (selectors 0 to 7). */
ZU4410U_EXPORT int32_t zu4410u_readTemperature(const char* devicePath, int32_t selector, double* value);

/* Test access of the simulation: the power and temperature readings of the board at the device
 * path, per selector; a reading lasts for the board's resource name until it is set again
 * (before: power 10 + selector, temperature 40 + selector). */
ZU4410U_EXPORT void zu4410ustandin_setPower(const char* devicePath, int32_t selector, double value);
ZU4410U_EXPORT void zu4410ustandin_setTemperature(const char* devicePath, int32_t selector, double value);

/* Test access of the simulation: gives the board at the device path a clocking status; a
 * non-zero status lasts until the board's bitfile is downloaded again. */
ZU4410U_EXPORT void zu4410ustandin_setClockingStatus(const char* devicePath, uint32_t clockingStatus);

/* Test access of the simulation: forgets every clocking status and reading set above, of every
 * resource (they outlive the simulation's boards, so a test starts from them cleared). */
ZU4410U_EXPORT void zu4410ustandin_reset(void);

#ifdef __cplusplus
}
#endif

#endif
