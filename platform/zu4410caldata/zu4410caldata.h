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
ZU4410CALDATA_EXPORT void zu4410CalData_OpenHardwareSession(const char* devicePath, uint8_t model,
                                                            uint32_t flags, void* reserved1, void* reserved2,
                                                            uint32_t* session, zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_CloseSession(uint32_t session, zu4410CalData_Status* status);

/* Every function below takes the session handle first and the status record last. Keys of a
 * front-end state: channel, bandwidth (1 full, 2 anti-alias), coupling (1 DC, 2 AC),
 * impedance (1 1 MOhm, 2 50 ohm), then the range in volts, a reserved 0.0 and, for the DC
 * calibration only, the ADC sample rate in hertz. Adjustment information is a time of two
 * 64-bit words (word1 first) and a value. */
ZU4410CALDATA_EXPORT void zu4410CalData_ConvertTdcCodeToTime2(uint32_t session, int32_t code, double period,
                                                              double* time, zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_ConvertTimeToPhaseDacCode2(uint32_t session, uint32_t* code,
                                                                   double* appliedTime, double currentValue,
                                                                   double requestedTime, double period,
                                                                   zu4410CalData_Status* status);
/* *data points into the library's own copy of the image; it stays valid until the next
 * serialisation of the session or its close. */
ZU4410CALDATA_EXPORT void zu4410CalData_SerializeFactoryCalData(uint32_t session, const uint8_t** data,
                                                                uint32_t* size, zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_SerializeExternalCalData(uint32_t session, const uint8_t** data,
                                                                 uint32_t* size, zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_SerializeSelfCalData(uint32_t session, const uint8_t** data,
                                                             uint32_t* size, zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_GetMiscInfo(uint32_t session, void* a, void* b, void* c,
                                                    zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_SetMiscInfo(uint32_t session, const void* a, const void* b,
                                                    zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_GetDcCalData2(uint32_t session, uint32_t channel, uint8_t bandwidth,
                                                      uint8_t coupling, uint8_t impedance, double range,
                                                      double reserved, double sampleRate, double* gain,
                                                      double* offset, zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_SetDcCalData2(uint32_t session, uint32_t channel, uint8_t bandwidth,
                                                      uint8_t coupling, uint8_t impedance, double range,
                                                      double reserved, double sampleRate, double gain,
                                                      double offset, zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_GetTimebaseCalData(uint32_t session, uint32_t* value,
                                                           zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_SetTimebaseCalData(uint32_t session, uint32_t value,
                                                           zu4410CalData_Status* status);
/* Copies at most capacity elements; *count receives the number of elements held. */
ZU4410CALDATA_EXPORT void zu4410CalData_GetTdcCalData(uint32_t session, uint64_t* elements, uint32_t capacity,
                                                      uint32_t* count, zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_SetTdcCalData(uint32_t session, const uint64_t* elements,
                                                      uint32_t count, zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_GetPhaseCalData(uint32_t session, double* first, double* second,
                                                        zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_SetPhaseCalData(uint32_t session, double first, double second,
                                                        zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_GetExternalCalMapRevision(uint32_t session, uint32_t* revision,
                                                                  zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_GetSelfCalMapRevision(uint32_t session, uint32_t* revision,
                                                              zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_GetCompensatedAttenuatorCalData(
    uint32_t session, uint32_t channel, uint8_t bandwidth, uint8_t coupling, uint8_t impedance, double range,
    double reserved, uint16_t* code, zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_SetCompensatedAttenuatorCalData(
    uint32_t session, uint32_t channel, uint8_t bandwidth, uint8_t coupling, uint8_t impedance, uint32_t code,
    double range, double reserved, zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_GetOffsetDacCalData(uint32_t session, uint32_t channel,
                                                            uint8_t bandwidth, uint8_t coupling,
                                                            uint8_t impedance, double range, double reserved,
                                                            double* gain, double* offset,
                                                            zu4410CalData_Status* status);
ZU4410CALDATA_EXPORT void zu4410CalData_SetOffsetDacCalData(uint32_t session, uint32_t channel,
                                                            uint8_t bandwidth, uint8_t coupling,
                                                            uint8_t impedance, double range, double reserved,
                                                            double gain, double offset,
                                                            zu4410CalData_Status* status);

#define ZU4410CALDATA_ADJUSTMENT(name)                                                                   \
  ZU4410CALDATA_EXPORT void zu4410CalData_Get##name##AdjustmentInfo(                                    \
      uint32_t session, uint64_t* word1, uint64_t* word0, double* value, zu4410CalData_Status* status); \
  ZU4410CALDATA_EXPORT void zu4410CalData_Set##name##AdjustmentInfo(                                    \
      uint32_t session, uint64_t word1, uint64_t word0, double value, zu4410CalData_Status* status);
ZU4410CALDATA_ADJUSTMENT(Dc)
ZU4410CALDATA_ADJUSTMENT(Timebase)
ZU4410CALDATA_ADJUSTMENT(OffsetDac1MOhm)
ZU4410CALDATA_ADJUSTMENT(OffsetDac50Ohm)
ZU4410CALDATA_ADJUSTMENT(CompensatedAttenuation)
ZU4410CALDATA_ADJUSTMENT(PhaseCal)
ZU4410CALDATA_ADJUSTMENT(TdcCal)
#undef ZU4410CALDATA_ADJUSTMENT

/* Test access: the next `times` opens fail with code; the handles open now; every call so far
 * ("open <path> <model>", "close <handle>", "<function without prefix> <arguments>"), and
 * forgetting them (reset also forgets the stores, the injections and the settings below). */
ZU4410CALDATA_EXPORT void zu4410caldatastandin_failOpen(int32_t code, int32_t times);
ZU4410CALDATA_EXPORT size_t zu4410caldatastandin_openSessions(void);
ZU4410CALDATA_EXPORT size_t zu4410caldatastandin_logSize(void);
ZU4410CALDATA_EXPORT const char* zu4410caldatastandin_logEntry(size_t index);
ZU4410CALDATA_EXPORT void zu4410caldatastandin_reset(void);
/* The nth call from now (1 = the next) of the function (name without "zu4410CalData_") sets
 * code, and, when elaboration is not null, writes it as the record's text through the
 * record's grow callback. A positive code is a warning: the outputs are filled as usual. */
ZU4410CALDATA_EXPORT void zu4410caldatastandin_injectStatus(const char* function, int32_t nth, int32_t code,
                                                            const char* elaboration);
/* Conversions: time = code * period / tdcSteps; phase-DAC code = floor((current + requested) /
 * phaseStep + 0.5) limited to 0..65535, applied time = code * phaseStep - current. */
ZU4410CALDATA_EXPORT void zu4410caldatastandin_setQuantisation(double tdcSteps, double phaseStep);
/* The calibration-map revisions every session reports. */
ZU4410CALDATA_EXPORT void zu4410caldatastandin_setRevisions(uint32_t external, uint32_t self);
/* Image of a kind (0 factory, 1 external, 2 self) that serialisation hands out. */
ZU4410CALDATA_EXPORT void zu4410caldatastandin_setImage(int32_t kind, const uint8_t* bytes, uint32_t size);
/* Added to the element count that GetTdcCalData reports when it is given storage. */
ZU4410CALDATA_EXPORT void zu4410caldatastandin_setTdcCountSkew(int32_t skew);

#ifdef __cplusplus
}
#endif

#endif
