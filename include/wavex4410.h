/* The wavex4410 IVI-C specific driver: the instrument's attributes and functions. Every function
 * returns an IVI status (0 success, negative error, positive warning) and leaves the explanation of
 * an error in the IVI engine's error information of the session. */
#ifndef WAVEX4410_H
#define WAVEX4410_H

#include <stdint.h>

#include "ivi.h"
#include "zu_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Attributes */

/* IviScope class attributes. */
#define WAVEX_ATTR_VERTICAL_RANGE                                    1250001 /* ViReal64 */
#define WAVEX_ATTR_VERTICAL_OFFSET                                   1250002 /* ViReal64 */
#define WAVEX_ATTR_VERTICAL_COUPLING                                 1250003 /* ViInt32 */
#define WAVEX_ATTR_PROBE_ATTENUATION                                 1250004 /* ViReal64 */
#define WAVEX_ATTR_CHANNEL_ENABLED                                   1250005 /* ViBoolean */
#define WAVEX_ATTR_MAX_INPUT_FREQUENCY                               1250006 /* ViReal64 */
#define WAVEX_ATTR_HORZ_TIME_PER_RECORD                              1250007 /* ViReal64 */
#define WAVEX_ATTR_HORZ_RECORD_LENGTH                                1250008 /* ViInt64 */
#define WAVEX_ATTR_HORZ_MIN_NUM_PTS                                  1250009 /* ViInt64 */
#define WAVEX_ATTR_HORZ_SAMPLE_RATE                                  1250010 /* ViReal64 */
#define WAVEX_ATTR_HORZ_RECORD_REF_POSITION                          1250011 /* ViReal64 */
#define WAVEX_ATTR_TRIGGER_TYPE                                      1250012 /* ViInt32 */
#define WAVEX_ATTR_TRIGGER_SOURCE                                    1250013 /* ViString */
#define WAVEX_ATTR_TRIGGER_COUPLING                                  1250014 /* ViInt32 */
#define WAVEX_ATTR_TRIGGER_DELAY_TIME                                1250015 /* ViReal64 */
#define WAVEX_ATTR_TRIGGER_HOLDOFF                                   1250016 /* ViReal64 */
#define WAVEX_ATTR_TRIGGER_LEVEL                                     1250017 /* ViReal64 */
#define WAVEX_ATTR_TRIGGER_SLOPE                                     1250018 /* ViInt32 */
#define WAVEX_ATTR_ACQUISITION_TYPE                                  1250101 /* ViInt32 */
#define WAVEX_ATTR_TRIGGER_MODIFIER                                  1250102 /* ViInt32 */
#define WAVEX_ATTR_INPUT_IMPEDANCE                                   1250103 /* ViReal64 */
#define WAVEX_ATTR_SAMPLE_MODE                                       1250106 /* ViInt32 */
#define WAVEX_ATTR_ACQUISITION_START_TIME                            1250109 /* ViReal64 */
#define WAVEX_ATTR_TV_TRIGGER_SIGNAL_FORMAT                          1250201 /* ViInt32 */
#define WAVEX_ATTR_TV_TRIGGER_POLARITY                               1250204 /* ViInt32 */
#define WAVEX_ATTR_TV_TRIGGER_EVENT                                  1250205 /* ViInt32 */
#define WAVEX_ATTR_TV_TRIGGER_LINE_NUMBER                            1250206 /* ViInt32 */
#define WAVEX_ATTR_RUNT_HIGH_THRESHOLD                               1250301 /* ViReal64 */
#define WAVEX_ATTR_RUNT_LOW_THRESHOLD                                1250302 /* ViReal64 */
#define WAVEX_ATTR_RUNT_POLARITY                                     1250303 /* ViInt32 */
#define WAVEX_ATTR_GLITCH_WIDTH                                      1250401 /* ViReal64 */
#define WAVEX_ATTR_GLITCH_POLARITY                                   1250402 /* ViInt32 */
#define WAVEX_ATTR_GLITCH_CONDITION                                  1250403 /* ViInt32 */
#define WAVEX_ATTR_WIDTH_LOW_THRESHOLD                               1250501 /* ViReal64 */
#define WAVEX_ATTR_WIDTH_HIGH_THRESHOLD                              1250502 /* ViReal64 */
#define WAVEX_ATTR_WIDTH_POLARITY                                    1250503 /* ViInt32 */
#define WAVEX_ATTR_WIDTH_CONDITION                                   1250504 /* ViInt32 */
#define WAVEX_ATTR_MEAS_HIGH_REF                                     1250607 /* ViReal64 */
#define WAVEX_ATTR_MEAS_LOW_REF                                      1250608 /* ViReal64 */
#define WAVEX_ATTR_MEAS_MID_REF                                      1250609 /* ViReal64 */

/* Attributes of the driver. */
#define WAVEX_ATTR_HORZ_NUM_RECORDS                                  1150001 /* ViInt64 */
#define WAVEX_ATTR_INPUT_CLOCK_SOURCE                                1150002 /* ViString */
#define WAVEX_ATTR_OUTPUT_CLOCK_SOURCE                               1150003 /* ViString */
#define WAVEX_ATTR_HORZ_ENFORCE_REALTIME                             1150004 /* ViBoolean */
#define WAVEX_ATTR_BINARY_SAMPLE_WIDTH                               1150005 /* ViInt32 */
#define WAVEX_ATTR_TRIGGER_HYSTERESIS                                1150006 /* ViReal64 */
#define WAVEX_ATTR_CLOCK_SYNC_PULSE_SOURCE                           1150007 /* ViString */
#define WAVEX_ATTR_MASTER_ENABLE                                     1150008 /* ViBoolean */
#define WAVEX_ATTR_MIN_SAMPLE_RATE                                   1150009 /* ViReal64 */
#define WAVEX_ATTR_TRIGGER_WINDOW_MODE                               1150012 /* ViInt32 */
#define WAVEX_ATTR_TRIGGER_WINDOW_LOW_LEVEL                          1150013 /* ViReal64 */
#define WAVEX_ATTR_TRIGGER_WINDOW_HIGH_LEVEL                         1150014 /* ViReal64 */
#define WAVEX_ATTR_MEAS_REF_LEVEL_UNITS                              1150016 /* ViInt32 */
#define WAVEX_ATTR_MEAS_OTHER_CHANNEL                                1150018 /* ViString */
#define WAVEX_ATTR_MEAS_HYSTERESIS_PERCENT                           1150019 /* ViReal64 */
#define WAVEX_ATTR_MEAS_LAST_ACQ_HISTOGRAM_SIZE                      1150020 /* ViInt32 */
#define WAVEX_ATTR_MEAS_VOLTAGE_HISTOGRAM_SIZE                       1150021 /* ViInt32 */
#define WAVEX_ATTR_MEAS_VOLTAGE_HISTOGRAM_LOW_VOLTS                  1150022 /* ViReal64 */
#define WAVEX_ATTR_MEAS_VOLTAGE_HISTOGRAM_HIGH_VOLTS                 1150023 /* ViReal64 */
#define WAVEX_ATTR_MEAS_TIME_HISTOGRAM_SIZE                          1150024 /* ViInt32 */
#define WAVEX_ATTR_MEAS_TIME_HISTOGRAM_LOW_VOLTS                     1150025 /* ViReal64 */
#define WAVEX_ATTR_MEAS_TIME_HISTOGRAM_HIGH_VOLTS                    1150026 /* ViReal64 */
#define WAVEX_ATTR_MEAS_TIME_HISTOGRAM_LOW_TIME                      1150027 /* ViReal64 */
#define WAVEX_ATTR_MEAS_TIME_HISTOGRAM_HIGH_TIME                     1150028 /* ViReal64 */
#define WAVEX_ATTR_MEAS_POLYNOMIAL_INTERPOLATION_ORDER               1150029 /* ViInt32 */
#define WAVEX_ATTR_MEAS_INTERPOLATION_SAMPLING_FACTOR                1150030 /* ViReal64 */
#define WAVEX_ATTR_MEAS_FILTER_CUTOFF_FREQ                           1150031 /* ViReal64 */
#define WAVEX_ATTR_MEAS_FILTER_CENTER_FREQ                           1150032 /* ViReal64 */
#define WAVEX_ATTR_MEAS_FILTER_RIPPLE                                1150033 /* ViReal64 */
#define WAVEX_ATTR_MEAS_FILTER_TRANSIENT_WAVEFORM_PERCENT            1150034 /* ViReal64 */
#define WAVEX_ATTR_MEAS_FILTER_TYPE                                  1150035 /* ViInt32 */
#define WAVEX_ATTR_MEAS_FILTER_ORDER                                 1150036 /* ViInt32 */
#define WAVEX_ATTR_MEAS_FILTER_TAPS                                  1150037 /* ViInt32 */
#define WAVEX_ATTR_MEAS_CHAN_LOW_REF_LEVEL                           1150038 /* ViReal64 */
#define WAVEX_ATTR_MEAS_CHAN_MID_REF_LEVEL                           1150039 /* ViReal64 */
#define WAVEX_ATTR_MEAS_CHAN_HIGH_REF_LEVEL                          1150040 /* ViReal64 */
#define WAVEX_ATTR_MEAS_FILTER_WIDTH                                 1150041 /* ViReal64 */
#define WAVEX_ATTR_MEAS_FIR_FILTER_WINDOW                            1150042 /* ViInt32 */
#define WAVEX_ATTR_MEAS_ARRAY_GAIN                                   1150043 /* ViReal64 */
#define WAVEX_ATTR_MEAS_ARRAY_OFFSET                                 1150044 /* ViReal64 */
#define WAVEX_ATTR_MEAS_PERCENTAGE_METHOD                            1150045 /* ViInt32 */
#define WAVEX_ATTR_TRIGGER_TO_STAR_DELAY                             1150047 /* ViReal64 */
#define WAVEX_ATTR_TRIGGER_TO_VOKA_DELAY                             1150048 /* ViReal64 */
#define WAVEX_ATTR_TRIGGER_TO_PFI_DELAY                              1150049 /* ViReal64 */
#define WAVEX_ATTR_TRIGGER_FROM_STAR_DELAY                           1150050 /* ViReal64 */
#define WAVEX_ATTR_TRIGGER_FROM_VOKA_DELAY                           1150051 /* ViReal64 */
#define WAVEX_ATTR_TRIGGER_FROM_PFI_DELAY                            1150052 /* ViReal64 */
#define WAVEX_ATTR_ACQ_ARM_SOURCE                                    1150053 /* ViString */
#define WAVEX_ATTR_IS_PROBE_COMP_ON                                  1150066 /* ViBoolean */
#define WAVEX_ATTR_USE_SPEC_INITIAL_X                                1150067 /* ViBoolean */
#define WAVEX_ATTR_ALLOW_MORE_RECORDS_THAN_MEMORY                    1150068 /* ViBoolean */
#define WAVEX_ATTR_ONBOARD_MEMORY_SIZE                               1150069 /* ViInt64 */
#define WAVEX_ATTR_RIS_NUM_AVERAGES                                  1150070 /* ViInt32 */
#define WAVEX_ATTR_RIS_METHOD                                        1150071 /* ViInt32 */
#define WAVEX_ATTR_FETCH_INTERLEAVED_DATA                            1150072 /* ViBoolean */
#define WAVEX_ATTR_MAX_REAL_TIME_SAMPLING_RATE                       1150073 /* ViReal64 */
#define WAVEX_ATTR_MAX_RIS_RATE                                      1150074 /* ViReal64 */
#define WAVEX_ATTR_DEVICE_NUMBER                                     1150076 /* ViInt32 */
#define WAVEX_ATTR_FETCH_RELATIVE_TO                                 1150077 /* ViInt32 */
#define WAVEX_ATTR_FETCH_OFFSET                                      1150078 /* ViInt64 */
#define WAVEX_ATTR_FETCH_RECORD_NUMBER                               1150079 /* ViInt64 */
#define WAVEX_ATTR_FETCH_NUM_RECORDS                                 1150080 /* ViInt64 */
#define WAVEX_ATTR_FETCH_MEAS_NUM_SAMPLES                            1150081 /* ViInt64 */
#define WAVEX_ATTR_POINTS_DONE                                       1150082 /* ViReal64 */
#define WAVEX_ATTR_RECORDS_DONE                                      1150083 /* ViInt64 */
#define WAVEX_ATTR_BACKLOG                                           1150084 /* ViReal64 */
#define WAVEX_ATTR_DEVICE_TEMPERATURE                                1150086 /* ViReal64 */
#define WAVEX_ATTR_SAMP_CLK_TIMEBASE_SRC                             1150087 /* ViString */
#define WAVEX_ATTR_SAMP_CLK_TIMEBASE_RATE                            1150088 /* ViReal64 */
#define WAVEX_ATTR_SAMP_CLK_TIMEBASE_DIV                             1150089 /* ViInt32 */
#define WAVEX_ATTR_REF_CLK_RATE                                      1150090 /* ViReal64 */
#define WAVEX_ATTR_EXPORT_SAMP_CLK_OUTPUT_TERM                       1150091 /* ViString */
#define WAVEX_ATTR_ENABLE_DC_RESTORE                                 1150093 /* ViBoolean */
#define WAVEX_ATTR_ADV_TRIG_SRC                                      1150094 /* ViString */
#define WAVEX_ATTR_ARM_REF_TRIG_SRC                                  1150095 /* ViString */
#define WAVEX_ATTR_REF_TRIG_TDC_ENABLE                               1150096 /* ViBoolean */
#define WAVEX_ATTR_EXPORTED_START_TRIGGER_OUTPUT_TERMINAL            1150097 /* ViString */
#define WAVEX_ATTR_EXPORTED_REF_TRIGGER_OUTPUT_TERMINAL              1150098 /* ViString */
#define WAVEX_ATTR_END_OF_RECORD_EVENT_OUTPUT_TERMINAL               1150099 /* ViString */
#define WAVEX_ATTR_POLL_INTERVAL                                     1150100 /* ViInt32 */
#define WAVEX_ATTR_END_OF_ACQUISITION_EVENT_OUTPUT_TERMINAL          1150101 /* ViString */
#define WAVEX_ATTR_RESOLUTION                                        1150102 /* ViInt32 */
#define WAVEX_ATTR_START_TO_REF_TRIGGER_HOLDOFF                      1150103 /* ViReal64 */
#define WAVEX_ATTR_SERIAL_NUMBER                                     1150104 /* ViString */
#define WAVEX_ATTR_RIS_IN_AUTO_SETUP_ENABLE                          1150106 /* ViBoolean */
#define WAVEX_ATTR_CHANNEL_TERMINAL_CONFIGURATION                    1150107 /* ViInt32 */
#define WAVEX_ATTR_EXPORTED_ADVANCE_TRIGGER_OUTPUT_TERMINAL          1150109 /* ViString */
#define WAVEX_ATTR_READY_FOR_START_EVENT_OUTPUT_TERMINAL             1150110 /* ViString */
#define WAVEX_ATTR_READY_FOR_REF_EVENT_OUTPUT_TERMINAL               1150111 /* ViString */
#define WAVEX_ATTR_READY_FOR_ADVANCE_EVENT_OUTPUT_TERMINAL           1150112 /* ViString */
#define WAVEX_ATTR_READY_FOR_REF_ARM_EVENT_OUTPUT_TERMINAL           1150113 /* ViString */
#define WAVEX_ATTR_ASYNC_REF_EVENT_OUTPUT_TERMINAL                   1150114 /* ViString */
#define WAVEX_ATTR_STARTED_EVENT_OUTPUT_TERMINAL                     1150115 /* ViString */
#define WAVEX_ATTR_READY_FOR_START_OR_ADVANCE_EVENT_OUTPUT_TERMINAL  1150116 /* ViString */
#define WAVEX_ATTR_NUMBER_OF_RECORDS_IS_FINITE                       1150119 /* ViBoolean */
#define WAVEX_ATTR_NUMBER_OF_SAMPLES_IS_FINITE                       1150120 /* ViBoolean */
#define WAVEX_ATTR_ENABLE_TIME_INTERLEAVED_SAMPLING                  1150128 /* ViBoolean */
#define WAVEX_ATTR_5V_OUT_OUTPUT_TERMINAL                            1150129 /* ViString */
#define WAVEX_ATTR_RUNT_TIME_CONDITION                               1150132 /* ViInt32 */
#define WAVEX_ATTR_RUNT_TIME_LOW_LIMIT                               1150133 /* ViReal64 */
#define WAVEX_ATTR_RUNT_TIME_HIGH_LIMIT                              1150134 /* ViReal64 */
#define WAVEX_ATTR_SKEILON_VOLTAGE                                   1150137 /* ViReal64 */
#define WAVEX_ATTR_SKEILON_MODE                                      1150138 /* ViInt32 */
#define WAVEX_ATTR_ENABLED_CHANNELS                                  1150140 /* ViString */
#define WAVEX_ATTR_END_OF_ACQUISITION_EVENT_TERMINAL_NAME            1150141 /* ViString */
#define WAVEX_ATTR_END_OF_RECORD_EVENT_TERMINAL_NAME                 1150142 /* ViString */
#define WAVEX_ATTR_ADVANCE_TRIGGER_TERMINAL_NAME                     1150143 /* ViString */
#define WAVEX_ATTR_REF_TRIGGER_TERMINAL_NAME                         1150144 /* ViString */
#define WAVEX_ATTR_START_TRIGGER_TERMINAL_NAME                       1150145 /* ViString */
#define WAVEX_ATTR_READY_FOR_ADVANCE_EVENT_TERMINAL_NAME             1150146 /* ViString */
#define WAVEX_ATTR_READY_FOR_REF_EVENT_TERMINAL_NAME                 1150147 /* ViString */
#define WAVEX_ATTR_READY_FOR_START_EVENT_TERMINAL_NAME               1150148 /* ViString */
#define WAVEX_ATTR_TRIG_LOW_DAC                                      1150227 /* ViInt32 */
#define WAVEX_ATTR_TRIG_HIGH_DAC                                     1150228 /* ViInt32 */
#define WAVEX_ATTR_CAL_SIGNAL                                        1150234 /* ViInt32 */
#define WAVEX_ATTR_CONNECTOR_ALIGNMENT_DELAY                         1150261 /* ViReal64 */
#define WAVEX_ATTR_BUILDER_TREE                                      1150263 /* ViString */
#define WAVEX_ATTR_FETCH_RECORD_MODE                                 1150272 /* ViInt32 */
#define WAVEX_ATTR_TRIGGER_AUTO_TRIGGERED                            1150278 /* ViBoolean */
#define WAVEX_ATTR_SIGNAL_COND_GAIN                                  1150279 /* ViReal64 */
#define WAVEX_ATTR_SIGNAL_COND_OFFSET                                1150280 /* ViReal64 */
#define WAVEX_ATTR_NUMBER_OF_VALID_DDC                               1150297 /* ViInt32 */
#define WAVEX_ATTR_DDC_NCO_MUX_MODE                                  1150298 /* ViInt32 */
#define WAVEX_ATTR_HW_CALIBRATION_ENABLED                            1150299 /* ViBoolean */
#define WAVEX_ATTR_DDC_ENABLED                                       1150300 /* ViBoolean */
#define WAVEX_ATTR_DDC_IQ_RATE                                       1150301 /* ViReal64 */
#define WAVEX_ATTR_DDC_FREQUENCY_TRANSLATION_ENABLED                 1150302 /* ViBoolean */
#define WAVEX_ATTR_DDC_CENTER_FREQUENCY                              1150303 /* ViReal64 */
#define WAVEX_ATTR_DDC_DATA_PROCESSING_MODE                          1150304 /* ViInt32 */
#define WAVEX_ATTR_DDC_FREQUENCY_TRANSLATION_PHASE_I                 1150305 /* ViReal64 */
#define WAVEX_ATTR_DDC_FREQUENCY_TRANSLATION_PHASE_Q                 1150306 /* ViReal64 */
#define WAVEX_ATTR_DIGITAL_GAIN                                      1150307 /* ViReal64 */
#define WAVEX_ATTR_DIGITAL_OFFSET                                    1150308 /* ViReal64 */
#define WAVEX_ATTR_OVERFLOW_ERROR_REPORTING                          1150309 /* ViInt32 */
#define WAVEX_ATTR_DDC_Q_SOURCE                                      1150310 /* ViString */
#define WAVEX_ATTR_FETCH_INTERLEAVED_IQ_DATA                         1150311 /* ViBoolean */
#define WAVEX_ATTR_EQUALIZATION_NUM_COEFFICIENTS                     1150312 /* ViInt32 */
#define WAVEX_ATTR_EQUALIZATION_FILTER_ENABLED                       1150313 /* ViBoolean */
#define WAVEX_ATTR_REF_TRIGGER_DETECTOR_LOCATION                     1150314 /* ViInt32 */
#define WAVEX_ATTR_REF_TRIGGER_MINIMUM_QUIET_TIME                    1150315 /* ViReal64 */
#define WAVEX_ATTR_DATA_TRANSFER_BLOCK_SIZE                          1150316 /* ViInt64 */
#define WAVEX_ATTR_BANDPASS_FILTER_ENABLED                           1150318 /* ViBoolean */
#define WAVEX_ATTR_DITHER_ENABLED                                    1150319 /* ViBoolean */
#define WAVEX_ATTR_FRACTIONAL_RESAMPLE_ENABLED                       1150320 /* ViBoolean */
#define WAVEX_ATTR_DATA_TRANSFER_MAXIMUM_BANDWIDTH                   1150321 /* ViReal64 */
#define WAVEX_ATTR_DATA_TRANSFER_PREFERRED_PACKET_SIZE               1150322 /* ViInt32 */
#define WAVEX_ATTR_ACCESSORY_SESSION_FOR_SCOPE                       1150323 /* ViSession */
#define WAVEX_ATTR_ACCESSORY_TYPE                                    1150324 /* ViInt32 */
#define WAVEX_ATTR_ACCESSORY_NAME                                    1150325 /* ViString */
#define WAVEX_ATTR_P2P_SAMPLES_AVAIL_IN_ENDPOINT                     1150328 /* ViInt32 */
#define WAVEX_ATTR_P2P_DATA_TRANS_PERMISSION_ADDR                    1150329 /* ViInt64 */
#define WAVEX_ATTR_P2P_DATA_TRANS_PERMISSION_ADDR_TYPE               1150330 /* ViInt32 */
#define WAVEX_ATTR_P2P_DESTINATION_WINDOW_ADDR                       1150331 /* ViInt64 */
#define WAVEX_ATTR_P2P_DESTINATION_WINDOW_ADDR_TYPE                  1150332 /* ViInt32 */
#define WAVEX_ATTR_P2P_DESTINATION_WINDOW_SIZE                       1150333 /* ViInt64 */
#define WAVEX_ATTR_P2P_NOTIFY_PUSH_MESSAGE_ON                        1150334 /* ViInt32 */
#define WAVEX_ATTR_P2P_NOTIFY_MESSAGE_PUSH_ADDR                      1150335 /* ViInt64 */
#define WAVEX_ATTR_P2P_NOTIFY_MESSAGE_PUSH_ADDR_TYPE                 1150336 /* ViInt32 */
#define WAVEX_ATTR_P2P_NOTIFY_MESSAGE_PUSH_VALUE                     1150337 /* ViInt64 */
#define WAVEX_ATTR_P2P_ENABLED                                       1150338 /* ViBoolean */
#define WAVEX_ATTR_P2P_CHANNELS_TO_STREAM                            1150339 /* ViString */
#define WAVEX_ATTR_P2P_SAMPLES_TRANSFERRED                           1150340 /* ViInt64 */
#define WAVEX_ATTR_P2P_MOST_SAMPLES_AVAIL_IN_ENDPOINT                1150341 /* ViInt32 */
#define WAVEX_ATTR_P2P_ENDPOINT_SIZE                                 1150342 /* ViInt32 */
#define WAVEX_ATTR_P2P_MANUAL_CONFIGURATION_ENABLED                  1150343 /* ViBoolean */
#define WAVEX_ATTR_P2P_ENDPOINT_OVERFLOW                             1150344 /* ViBoolean */
#define WAVEX_ATTR_P2P_FIFO_ENDPOINT_COUNT                           1150345 /* ViInt32 */
#define WAVEX_ATTR_TIMER_EVENT_OUTPUT_TERMINAL                       1150353 /* ViString */
#define WAVEX_ATTR_P2P_ONBOARD_MEMORY_ENABLED                        1150354 /* ViBoolean */
#define WAVEX_ATTR_ONBOARD_MEMORY_ENABLED                            1150355 /* ViBoolean */
#define WAVEX_ATTR_MAX_DIGITAL_GAIN                                  1150365 /* ViReal64 */
#define WAVEX_ATTR_END_OF_RECORD_TO_ADVANCE_TRIGGER_HOLDOFF          1150366 /* ViReal64 */
#define WAVEX_ATTR_SAMP_CLK_TIMEBASE_MULT                            1150367 /* ViInt32 */
#define WAVEX_ATTR_DDC_REF_TRIGGER_OVERRIDE                          1150369 /* ViBoolean */
#define WAVEX_ATTR_P2P_STREAM_RELATIVE_TO                            1150373 /* ViInt32 */
#define WAVEX_ATTR_ABSOLUTE_SAMPLE_CLOCK_OFFSET                      1150374 /* ViReal64 */
#define WAVEX_ATTR_INTERLEAVING_OFFSET_CORRECTION_ENABLED            1150376 /* ViBoolean */
#define WAVEX_ATTR_HIGH_PASS_FILTER_FREQUENCY                        1150377 /* ViReal64 */
#define WAVEX_ATTR_P2P_SAMPLES_TRANSFERRED_PER_RECORD                1150380 /* ViInt32 */
#define WAVEX_ATTR_ACQUISITION_ACTIVE_EVENT_OUTPUT_TERMINAL          1150381 /* ViString */
#define WAVEX_ATTR_END_OF_WAVEFORM_EVENT_OUTPUT_TERMINAL             1150417 /* ViString */
#define WAVEX_ATTR_DRIVER_VERSION                                    1150513 /* ViString */
#define WAVEX_ATTR_PLL_LOCK_STATUS                                   1151303 /* ViBoolean */

/* Private attributes of the driver, hidden from users or read-only. */
#define WAVEX_ATTR_DAQ_DEVICE_ID                                     1100103 /* ViInt32 */
#define WAVEX_ATTR_PRODUCT_CODE                                      1100105 /* ViInt32 */
#define WAVEX_ATTR_ACQ_CONTINUOUS_SUPPORTED                          1100118 /* ViBoolean */
#define WAVEX_ATTR_SAMP_CLK_RELATIVE_DELAY                           1100119 /* ViReal64 */
#define WAVEX_ATTR_ACTUAL_NUM_COMPONENTS                             1100122 /* ViInt32 */
#define WAVEX_ATTR_SIMULATION_ONBOARD_MEMORY_SIZE                    1100143 /* ViInt64 */
#define WAVEX_ATTR_DERIVE_TANDO_FROM_TANDO_TIMEBASE                  1100145 /* ViBoolean */
#define WAVEX_ATTR_TANDO_ALIGNMENT_REQUIRED                          1100146 /* ViBoolean */
#define WAVEX_ATTR_SKIP_OFFSET_SETTLING_TIME                         1100147 /* ViBoolean */
#define WAVEX_ATTR_FETCH_CACHE_INVALID                               1100148 /* ViBoolean */
#define WAVEX_ATTR_FREEZE_ADC_INTERLEAVING_ENGINE                    1100149 /* ViBoolean */

/* Trigger source that starts an acquisition at once; the default. */
#define WAVEX_VAL_IMMEDIATE "VAL_IMMEDIATE"

/* WAVEX_ATTR_MEAS_REF_LEVEL_UNITS */
#define WAVEX_VAL_MEAS_VOLTAGE 0
#define WAVEX_VAL_MEAS_PERCENTAGE 1

/* WAVEX_ATTR_MEAS_PERCENTAGE_METHOD */
#define WAVEX_VAL_MEAS_LOW_HIGH 0
#define WAVEX_VAL_MEAS_MIN_MAX 1
#define WAVEX_VAL_MEAS_BASE_TOP 2

/* WAVEX_ATTR_MEAS_FILTER_TYPE */
#define WAVEX_VAL_MEAS_LOWPASS 0
#define WAVEX_VAL_MEAS_HIGHPASS 1
#define WAVEX_VAL_MEAS_BANDPASS 2
#define WAVEX_VAL_MEAS_BANDSTOP 3

/* WAVEX_ATTR_MEAS_FIR_FILTER_WINDOW */
#define WAVEX_VAL_MEAS_NONE 0
#define WAVEX_VAL_MEAS_HANNING 409
#define WAVEX_VAL_MEAS_FLAT_TOP 410
#define WAVEX_VAL_MEAS_HAMMING 420
#define WAVEX_VAL_MEAS_TRIANGLE 423
#define WAVEX_VAL_MEAS_BLACKMAN 424

/* WAVEX_ATTR_ACQUISITION_TYPE, wavex4410_ConfigureAcquisitionType */
#define WAVEX_VAL_NORMAL 0
#define WAVEX_VAL_FLEXRES 1001
#define WAVEX_VAL_DDC 1002

/* WAVEX_ATTR_VERTICAL_COUPLING (AC, DC, GND) and WAVEX_ATTR_TRIGGER_COUPLING (AC, DC and the
 * rejections), wavex4410_ConfigureVertical and the trigger functions */
#define WAVEX_VAL_AC 0
#define WAVEX_VAL_DC 1
#define WAVEX_VAL_GND 2
#define WAVEX_VAL_HF_REJECT 3
#define WAVEX_VAL_LF_REJECT 4
#define WAVEX_VAL_AC_PLUS_HF_REJECT 1001

/* WAVEX_ATTR_TRIGGER_TYPE, wavex4410_ConfigureTrigger and wavex4410_ConfigureTriggerSource */
#define WAVEX_VAL_EDGE_TRIGGER 1
#define WAVEX_VAL_WIDTH_TRIGGER 2
#define WAVEX_VAL_RUNT_TRIGGER 3
#define WAVEX_VAL_GLITCH_TRIGGER 4
#define WAVEX_VAL_TV_TRIGGER 5
#define WAVEX_VAL_IMMEDIATE_TRIGGER 6
#define WAVEX_VAL_HYSTERESIS_TRIGGER 1001
#define WAVEX_VAL_DIGITAL_TRIGGER 1002
#define WAVEX_VAL_WINDOW_TRIGGER 1003
#define WAVEX_VAL_SOFTWARE_TRIGGER 1004

/* WAVEX_ATTR_TRIGGER_SLOPE, the edge, hysteresis and digital trigger functions */
#define WAVEX_VAL_NEGATIVE 0
#define WAVEX_VAL_POSITIVE 1

/* wavex4410_AcquisitionStatus */
#define WAVEX_VAL_ACQ_IN_PROGRESS 0
#define WAVEX_VAL_ACQ_COMPLETE 1

/* WAVEX_ATTR_SAMPLE_MODE, wavex4410_SampleMode */
#define WAVEX_VAL_REAL_TIME 0

/* Measurement functions of the scalar and array measurement functions; WAVEX_VAL_ALL_MEASUREMENTS
 * clears the statistics of every one (wavex4410_ClearWaveformMeasurementStats). */
/* The basic scalar measurements. */
#define WAVEX_VAL_RISE_TIME 0
#define WAVEX_VAL_FALL_TIME 1
#define WAVEX_VAL_FREQUENCY 2
#define WAVEX_VAL_PERIOD 3
#define WAVEX_VAL_VOLTAGE_RMS 4
#define WAVEX_VAL_VOLTAGE_PEAK_TO_PEAK 5
#define WAVEX_VAL_VOLTAGE_MAX 6
#define WAVEX_VAL_VOLTAGE_MIN 7
#define WAVEX_VAL_VOLTAGE_HIGH 8
#define WAVEX_VAL_VOLTAGE_LOW 9
#define WAVEX_VAL_VOLTAGE_AVERAGE 10
#define WAVEX_VAL_WIDTH_NEG 11
#define WAVEX_VAL_WIDTH_POS 12
#define WAVEX_VAL_DUTY_CYCLE_NEG 13
#define WAVEX_VAL_DUTY_CYCLE_POS 14
#define WAVEX_VAL_AMPLITUDE 15
#define WAVEX_VAL_VOLTAGE_CYCLE_RMS 16
#define WAVEX_VAL_VOLTAGE_CYCLE_AVERAGE 17
#define WAVEX_VAL_OVERSHOOT 18
#define WAVEX_VAL_PRESHOOT 19
/* Further scalar measurements. */
#define WAVEX_VAL_LOW_REF_VOLTS 1000
#define WAVEX_VAL_MID_REF_VOLTS 1001
#define WAVEX_VAL_HIGH_REF_VOLTS 1002
#define WAVEX_VAL_AREA 1003
#define WAVEX_VAL_CYCLE_AREA 1004
#define WAVEX_VAL_INTEGRAL 1005
#define WAVEX_VAL_VOLTAGE_BASE 1006
#define WAVEX_VAL_VOLTAGE_TOP 1007
#define WAVEX_VAL_FFT_FREQUENCY 1008
#define WAVEX_VAL_FFT_AMPLITUDE 1009
#define WAVEX_VAL_RISE_SLEW_RATE 1010
#define WAVEX_VAL_FALL_SLEW_RATE 1011
#define WAVEX_VAL_AC_ESTIMATE 1012
#define WAVEX_VAL_DC_ESTIMATE 1013
#define WAVEX_VAL_TIME_DELAY 1014
#define WAVEX_VAL_AVERAGE_PERIOD 1015
#define WAVEX_VAL_AVERAGE_FREQUENCY 1016
#define WAVEX_VAL_VOLTAGE_BASE_TO_TOP 1017
#define WAVEX_VAL_PHASE_DELAY 1018
/* Statistics of the voltage histogram over acquisitions. */
#define WAVEX_VAL_VOLTAGE_HISTOGRAM_MEAN 2000
#define WAVEX_VAL_VOLTAGE_HISTOGRAM_STDEV 2001
#define WAVEX_VAL_VOLTAGE_HISTOGRAM_MAX_TO_MIN 2002
#define WAVEX_VAL_VOLTAGE_HISTOGRAM_MEDIAN 2003
#define WAVEX_VAL_VOLTAGE_HISTOGRAM_HITS 2004
#define WAVEX_VAL_VOLTAGE_HISTOGRAM_MAX 2005
#define WAVEX_VAL_VOLTAGE_HISTOGRAM_MIN 2006
#define WAVEX_VAL_VOLTAGE_HISTOGRAM_1_SIGMA 2007
#define WAVEX_VAL_VOLTAGE_HISTOGRAM_2_SIGMA 2008
#define WAVEX_VAL_VOLTAGE_HISTOGRAM_3_SIGMA 2009
#define WAVEX_VAL_VOLTAGE_HISTOGRAM_MODE 2010
#define WAVEX_VAL_VOLTAGE_HISTOGRAM_NEW_HITS 2011
/* The same statistics of the time histogram. */
#define WAVEX_VAL_TIME_HISTOGRAM_MEAN 3000
#define WAVEX_VAL_TIME_HISTOGRAM_STDEV 3001
#define WAVEX_VAL_TIME_HISTOGRAM_MAX_TO_MIN 3002
#define WAVEX_VAL_TIME_HISTOGRAM_MEDIAN 3003
#define WAVEX_VAL_TIME_HISTOGRAM_HITS 3004
#define WAVEX_VAL_TIME_HISTOGRAM_MAX 3005
#define WAVEX_VAL_TIME_HISTOGRAM_MIN 3006
#define WAVEX_VAL_TIME_HISTOGRAM_1_SIGMA 3007
#define WAVEX_VAL_TIME_HISTOGRAM_2_SIGMA 3008
#define WAVEX_VAL_TIME_HISTOGRAM_3_SIGMA 3009
#define WAVEX_VAL_TIME_HISTOGRAM_MODE 3010
#define WAVEX_VAL_TIME_HISTOGRAM_NEW_HITS 3011
/* Array measurements. */
#define WAVEX_VAL_PROCESSED_WAVEFORM 4000
#define WAVEX_VAL_LAST_ACQ_HISTOGRAM 4001
#define WAVEX_VAL_PHASE_SPECTRUM 4002
#define WAVEX_VAL_AMPLITUDE_SPECTRUM 4003
#define WAVEX_VAL_MULTI_ACQ_VOLTAGE_HISTOGRAM 4004
#define WAVEX_VAL_MULTI_ACQ_TIME_HISTOGRAM 4005
#define WAVEX_VAL_ARRAY_INTEGRAL 4006
#define WAVEX_VAL_DERIVATIVE 4007
#define WAVEX_VAL_INVERSE 4008
#define WAVEX_VAL_HANNING_WINDOW 4009
#define WAVEX_VAL_FLAT_TOP_WINDOW 4010
#define WAVEX_VAL_POLYNOMIAL_INTERPOLATION 4011
#define WAVEX_VAL_MULTIPLY_CHANNELS 4012
#define WAVEX_VAL_ADD_CHANNELS 4013
#define WAVEX_VAL_SUBTRACT_CHANNELS 4014
#define WAVEX_VAL_DIVIDE_CHANNELS 4015
#define WAVEX_VAL_MULTI_ACQ_AVERAGE 4016
#define WAVEX_VAL_BUTTERWORTH_FILTER 4017
#define WAVEX_VAL_CHEBYSHEV_FILTER 4018
#define WAVEX_VAL_AMPLITUDE_SPECTRUM_DB 4019
#define WAVEX_VAL_HAMMING_WINDOW 4020
#define WAVEX_VAL_WINDOWED_FIR_FILTER 4021
#define WAVEX_VAL_BESSEL_FILTER 4022
#define WAVEX_VAL_TRIANGLE_WINDOW 4023
#define WAVEX_VAL_BLACKMAN_WINDOW 4024
#define WAVEX_VAL_ARRAY_OFFSET 4025
#define WAVEX_VAL_ARRAY_GAIN 4026
#define WAVEX_VAL_IMPULSE 4027
#define WAVEX_VAL_ALL_MEASUREMENTS 10000

/* Status codes of the driver (wavex4410_GetError and wavex4410_error_message explain each). */
#define WAVEX_ERROR_ACCESSORY_MODEL ((ViStatus)0xBFFA0007)
#define WAVEX_ERROR_ATTRIBUTE_NOT_FOUND ((ViStatus)0xBFFA000C)
#define WAVEX_ERROR_INVALID_PARAMETER ((ViStatus)0xBFFA000F)
#define WAVEX_ERROR_INVALID_VALUE ((ViStatus)0xBFFA0010)
#define WAVEX_ERROR_FUNCTION_NOT_SUPPORTED ((ViStatus)0xBFFA0011)
#define WAVEX_ERROR_ATTRIBUTE_NOT_SUPPORTED ((ViStatus)0xBFFA0012)
#define WAVEX_ERROR_UNKNOWN_CHANNEL_NAME ((ViStatus)0xBFFA0020)
#define WAVEX_ERROR_DUPLICATE_CHANNEL ((ViStatus)0xBFFA003E)
#define WAVEX_ERROR_BAD_OPTION_VALUE ((ViStatus)0xBFFA004C)
#define WAVEX_ERROR_CHANNEL_INDEX ((ViStatus)0xBFFA0051)
#define WAVEX_ERROR_BAD_CHANNEL_LIST ((ViStatus)0xBFFA0054)
#define WAVEX_ERROR_NULL_POINTER ((ViStatus)0xBFFA0058)
#define WAVEX_ERROR_VALUE_TOO_LONG ((ViStatus)0xBFFA0059)
#define WAVEX_ERROR_SIMULATION_STATE ((ViStatus)0xBFFA0062)
#define WAVEX_ERROR_INVALID_SESSION ((ViStatus)0xBFFA1190)
#define WAVEX_ERROR_CHANNEL_NOT_ENABLED ((ViStatus)0xBFFA2001)
#define WAVEX_ERROR_MEASUREMENT_FAILED ((ViStatus)0xBFFA2002)
#define WAVEX_ERROR_MAX_TIME_EXCEEDED ((ViStatus)0xBFFA2003)
#define WAVEX_ERROR_INTERNAL ((ViStatus)0xBFFA4001)
#define WAVEX_ERROR_INVALID_MEASUREMENT_FUNCTION ((ViStatus)0xBFFA4014)
#define WAVEX_ERROR_MEASUREMENT_FETCH_POSITION ((ViStatus)0xBFFA4017)
#define WAVEX_ERROR_WAVEFORM_DATA_TYPE ((ViStatus)0xBFFA4027)
#define WAVEX_ERROR_VALUES_DIFFER ((ViStatus)0xBFFA4028)
#define WAVEX_ERROR_ONE_WAVEFORM_ONLY ((ViStatus)0xBFFA402B)
#define WAVEX_ERROR_HOLDOFF_AND_DELAY ((ViStatus)0xBFFA402C)
#define WAVEX_ERROR_DEVICE_IN_USE ((ViStatus)0xBFFA402E)
#define WAVEX_ERROR_MODEL_NOT_FOUND ((ViStatus)0xBFFA402F)
#define WAVEX_ERROR_SINGLE_WAVEFORM_FETCH ((ViStatus)0xBFFA4036)
#define WAVEX_ERROR_ACCESSORY_NOT_SERVED ((ViStatus)0xBFFA4037)
#define WAVEX_ERROR_DIGITAL_IMMEDIATE ((ViStatus)0xBFFA4076)
#define WAVEX_ERROR_CONFIGURATION_LISTS ((ViStatus)0xBFFA40B0)
#define WAVEX_ERROR_UNKNOWN_DEVICE_NAME ((ViStatus)0xBFFA917F)
#define WAVEX_ERROR_BITFILE_NOT_FOUND ((ViStatus)0xBFFA9186)
#define WAVEX_ERROR_RESOURCE_NOT_FOUND ((ViStatus)0xBFFF0011)
#define WAVEX_ERROR_OUT_OF_MEMORY ((ViStatus)0xBFFF003C)
#define WAVEX_WARN_NO_SIGNAL ((ViStatus)0x3FFA4004)

/* Functions */

/* Attribute access. Each function locks the session, finds its driver object (none: 0xBFFA1190)
 * and runs the operation; the result is the first error, else the first warning. */
ZU_EXPORT ViStatus wavex4410_GetAttributeViInt32(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                 ViInt32* value);
ZU_EXPORT ViStatus wavex4410_GetAttributeViInt64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                 ViInt64* value);
ZU_EXPORT ViStatus wavex4410_GetAttributeViReal64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                  ViReal64* value);
ZU_EXPORT ViStatus wavex4410_GetAttributeViString(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                  ViInt32 bufferSize, ViChar value[]);
ZU_EXPORT ViStatus wavex4410_GetAttributeViBoolean(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                   ViBoolean* value);
ZU_EXPORT ViStatus wavex4410_GetAttributeViSession(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                   ViSession* value);
ZU_EXPORT ViStatus wavex4410_SetAttributeViInt32(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                 ViInt32 value);
ZU_EXPORT ViStatus wavex4410_SetAttributeViInt64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                 ViInt64 value);
ZU_EXPORT ViStatus wavex4410_SetAttributeViReal64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                  ViReal64 value);
ZU_EXPORT ViStatus wavex4410_SetAttributeViString(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                  ViConstString value);
ZU_EXPORT ViStatus wavex4410_SetAttributeViBoolean(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                   ViBoolean value);
ZU_EXPORT ViStatus wavex4410_SetAttributeViSession(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                   ViSession value);
/* Not supported (0xBFFA0011). */
ZU_EXPORT ViStatus wavex4410_SetAttributeViReal64Array(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                       ViInt32 count, const ViReal64 values[]);
ZU_EXPORT ViStatus wavex4410_CheckAttributeViInt32(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                   ViInt32 value);
ZU_EXPORT ViStatus wavex4410_CheckAttributeViInt64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                   ViInt64 value);
ZU_EXPORT ViStatus wavex4410_CheckAttributeViReal64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                    ViReal64 value);
ZU_EXPORT ViStatus wavex4410_CheckAttributeViString(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                    ViConstString value);
ZU_EXPORT ViStatus wavex4410_CheckAttributeViBoolean(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                     ViBoolean value);
ZU_EXPORT ViStatus wavex4410_CheckAttributeViSession(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                     ViSession value);
/* Option word 1 asks for the desired value of the attribute instead of the device's. */
ZU_EXPORT ViStatus wavex4410_GetAttributeWithOptionsViInt32(ViSession vi, ViConstString channelName,
                                                            ViAttr attributeId, ViUInt32 options, ViInt32* value);
ZU_EXPORT ViStatus wavex4410_GetAttributeWithOptionsViInt64(ViSession vi, ViConstString channelName,
                                                            ViAttr attributeId, ViUInt32 options, ViInt64* value);
ZU_EXPORT ViStatus wavex4410_GetAttributeWithOptionsViReal64(ViSession vi, ViConstString channelName,
                                                             ViAttr attributeId, ViUInt32 options, ViReal64* value);
ZU_EXPORT ViStatus wavex4410_GetAttributeWithOptionsViString(ViSession vi, ViConstString channelName,
                                                             ViAttr attributeId, ViUInt32 options, ViInt32 bufferSize,
                                                             ViChar value[]);
ZU_EXPORT ViStatus wavex4410_GetAttributeWithOptionsViBoolean(ViSession vi, ViConstString channelName,
                                                              ViAttr attributeId, ViUInt32 options, ViBoolean* value);
ZU_EXPORT ViStatus wavex4410_GetAttributeWithOptionsViSession(ViSession vi, ViConstString channelName,
                                                              ViAttr attributeId, ViUInt32 options, ViSession* value);
ZU_EXPORT ViStatus wavex4410_ResetAttribute(ViSession vi, ViConstString channelName, ViAttr attributeId);
ZU_EXPORT ViStatus wavex4410_ResetAllAttributes(ViSession vi);
ZU_EXPORT ViStatus wavex4410_ExportAttributes(ViSession vi);
ZU_EXPORT ViStatus wavex4410_ImportAttributes(ViSession vi);
/* Whether the user set the attribute; a null output gives 0xBFFA000F. */
ZU_EXPORT ViStatus wavex4410_AttributeWasSetByUser(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                   ViBoolean* wasSetByUser);
/* The engine's flags of the attribute; an attribute the session lacks gives 0 with
 * attributeExists false and no error information. */
ZU_EXPORT ViStatus wavex4410_GetAttributeFlags(ViSession vi, ViAttr attributeId, ViInt32* flags,
                                               ViBoolean* attributeExists);
ZU_EXPORT ViStatus wavex4410_error_query(ViSession vi, ViInt32* errorCode, ViChar errorMessage[]);
ZU_EXPORT ViStatus wavex4410_revision_query(ViSession vi, ViChar driverRevision[], ViChar instrumentRevision[]);
/* Channel names by one-based index, from a list of indices, and the number of channels of a list. */
ZU_EXPORT ViStatus wavex4410_GetChannelName(ViSession vi, ViInt32 index, ViInt32 bufferSize, ViChar name[]);
ZU_EXPORT ViStatus wavex4410_GetChannelNameFromString(ViSession vi, ViConstString indices, ViInt32 bufferSize,
                                                      ViChar names[]);
ZU_EXPORT ViStatus wavex4410_ParseNumberOfChannels(ViSession vi, ViConstString channelList, ViInt32* count);

/* Configuration import and export: the attributes the user has set, with the values asked for,
 * as a JSON configuration document in a file or a buffer, imported back, or kept in memory. An
 * import first checks the whole document (format, device, every attribute and value type); a
 * refused document changes nothing. Only then are all attributes reset and the document's
 * values written in its order; the first value the instrument refuses ends the import with an
 * error naming the attribute, and the values before it stay written. */
ZU_EXPORT ViStatus wavex4410_ImportAttributeConfigurationBuffer(ViSession vi, ViInt32 sizeInBytes,
                                                               const ViChar configuration[]);
/* sizeInBytes 0: returns the size the document needs (its length + 1) and writes nothing.
 * Otherwise writes the document and its NUL and nothing beyond and returns 0; a buffer too small
 * for both gives 0xBFFA87B5 and writes nothing; a negative size or a null buffer 0xBFFA0010. */
ZU_EXPORT ViStatus wavex4410_ExportAttributeConfigurationBuffer(ViSession vi, ViInt32 sizeInBytes,
                                                               ViChar configuration[]);
/* A file that cannot be read gives 0xBFFA0003. */
ZU_EXPORT ViStatus wavex4410_ImportAttributeConfigurationFile(ViSession vi, ViConstString filePath);
/* The file holds exactly the new document, or after a failure what it held before; a folder that
 * cannot take it gives 0xBFFA0004. */
ZU_EXPORT ViStatus wavex4410_ExportAttributeConfigurationFile(ViSession vi, ViConstString filePath);
/* Save keeps the configuration in memory (a failed save keeps the one before); restore imports
 * it without a reset, as often as asked; before any save it gives 0xBFFA87B6. */
ZU_EXPORT ViStatus wavex4410_SaveAttributes(ViSession vi);
ZU_EXPORT ViStatus wavex4410_RestoreAttributes(ViSession vi);

/* Errors and messages. The full description of a session joins the texts of its primary and
 * secondary error and the elaboration (at most 1023 characters). A buffer size of 0 asks for the
 * size needed and leaves the error in place; a read clears it; a negative size counts as large
 * enough; a null buffer with another size gives 0xBFFA000F. */
ZU_EXPORT ViStatus wavex4410_GetError(ViSession vi, ViStatus* errorCode, ViInt32 bufferSize, ViChar description[]);
ZU_EXPORT ViStatus wavex4410_WiroGetError(ViSession vi, ViStatus* errorCode, ViInt32 bufferSize,
                                          ViChar description[]);
ZU_EXPORT ViStatus wavex4410_ClearError(ViSession vi);
ZU_EXPORT ViStatus wavex4410_ClearErrorInfo(ViSession vi);
ZU_EXPORT ViStatus wavex4410_GetErrorInfo(ViSession vi, ViStatus* primaryError, ViStatus* secondaryError,
                                          ViChar errorElaboration[]);
/* The text of a code into a buffer of 256 characters, in the session's language (session 0: the
 * global language). */
ZU_EXPORT ViStatus wavex4410_error_message(ViSession vi, ViStatus errorCode, ViChar errorMessage[]);
ZU_EXPORT ViStatus wavex4410_GetErrorMessage(ViSession vi, ViStatus errorCode, ViInt32 bufferSize,
                                             ViChar errorMessage[]);
/* Language 0 English, 1 French, 2 German, 3 Japanese; a session's own language wins. */
ZU_EXPORT ViStatus wavex4410_GetErrorMessageWithLanguage(ViSession vi, ViStatus errorCode, ViInt32 bufferSize,
                                                         ViChar errorMessage[], ViInt32 language);
ZU_EXPORT ViStatus wavex4410_WiroGetErrorMessage(ViSession vi, ViStatus errorCode, ViInt32 bufferSize,
                                                 ViChar errorMessage[]);
/* The text of a code in the session's language; a null buffer gives 0xBFFA4001, a size below 1
 * writes nothing. */
ZU_EXPORT ViStatus wavex4410_GetElaborationString(ViSession vi, ViStatus errorCode, ViInt32 bufferSize,
                                                  ViChar elaboration[]);
/* A report for error dialogs into a buffer of 642 characters: the code in hexadecimal, the
 * function's name, then the session's full description (or the code's text). */
ZU_EXPORT ViStatus wavex4410_errorHandler(ViSession vi, ViStatus errorCode, ViConstString functionName,
                                          ViChar errorMessage[]);
/* The message language used where no session is given; every open sets it to its session's. */
ZU_EXPORT ViInt32 wavex4410_getGlobalLanguage(void);
ZU_EXPORT ViStatus wavex4410_setGlobalLanguage(ViInt32 language);

/* Session open. A simulated session ("Simulate=1") takes its model from the DriverSetup entries
 * "Model" and "BoardType"; a real device is recorded in the cross-process session table, where
 * its "AutoCloseBehavior", "Priority", "Token0".."Token3", "ParentSession" and "ParentResource"
 * apply. "Language" (en, fr, de, jp) sets the session's message language, "Accessory" opens the
 * accessory session of a scope. A failed open leaves *vi 0 and nothing open; a null vi gives
 * 0xBFFA000F. The Wiro variants put the error text of a failure into the caller's buffer. */
ZU_EXPORT ViStatus wavex4410_InitWithOptions(ViRsrc resourceName, ViBoolean idQuery, ViBoolean reset,
                                             ViConstString optionString, ViSession* vi);
ZU_EXPORT ViStatus wavex4410_WiroInitWithOptions(ViRsrc resourceName, ViBoolean idQuery, ViBoolean reset,
                                                 ViConstString optionString, ViSession* vi, ViInt32 bufferSize,
                                                 ViChar errorMessage[]);
/* A calibration session; this driver has none to offer (0xBFFA0011, nothing left open). */
ZU_EXPORT ViStatus wavex4410_CalStart(ViRsrc resourceName, ViConstString password, ViSession* vi);
ZU_EXPORT ViStatus wavex4410_WiroCalStart(ViRsrc resourceName, ViConstString password, ViSession* vi,
                                          ViInt32 bufferSize, ViChar errorMessage[]);
/* Ready (16) or not (0); the channel list must be empty. */
ZU_EXPORT ViStatus wavex4410_IsDeviceReady(ViRsrc resourceName, ViConstString channelList, ViBoolean* deviceReady);
ZU_EXPORT ViStatus wavex4410_WiroIsDeviceReady(ViRsrc resourceName, ViConstString channelList,
                                               ViBoolean* deviceReady, ViInt32 bufferSize, ViChar errorMessage[]);
ZU_EXPORT ViStatus wavex4410_WiroIsDeviceReserved(ViRsrc resourceName, ViConstString channelList,
                                                  ViBoolean* reserved, ViInt32 bufferSize, ViChar errorMessage[]);
/* The session table's records of the device as JSON text; requiredSize receives its length. */
ZU_EXPORT ViStatus wavex4410_GetOpenSessionsInformation(ViRsrc resourceName, ViChar buffer[], uint64_t bufferSize,
                                                        uint64_t* requiredSize);

/* Session close and the engine's hooks of the driver. */
ZU_EXPORT ViStatus wavex4410_IviInit(ViRsrc resourceName, ViBoolean idQuery, ViBoolean reset, ViSession vi);
ZU_EXPORT ViStatus wavex4410_IviClose(ViSession vi);
/* Closes the session's accessory, its driver object, its table record and the IVI session. */
ZU_EXPORT ViStatus wavex4410_close(ViSession vi);
ZU_EXPORT ViStatus wavex4410_WiroClose(ViSession vi, ViInt32 bufferSize, ViChar errorMessage[]);
ZU_EXPORT ViStatus wavex4410_CalEnd(ViSession vi, ViInt32 action);
/* The function that closes a session when another process takes its device (initially
 * wavex4410_close); sessions keep the one current at their open. */
ZU_EXPORT ViStatus wavex4410_SetCloseFunctionPointer(ViStatus (*closeFunction)(ViSession));
ZU_EXPORT ViStatus wavex4410_DisableParentSessionAutoClose(ViSession vi);
ZU_EXPORT ViStatus wavex4410_LockSession(ViSession vi, ViBoolean* callerHasLock);
ZU_EXPORT ViStatus wavex4410_UnlockSession(ViSession vi, ViBoolean* callerHasLock);
ZU_EXPORT ViStatus wavex4410_GetNextInterchangeWarning(ViSession vi, ViInt32 bufferSize, ViChar warning[]);
ZU_EXPORT ViStatus wavex4410_ResetInterchangeCheck(ViSession vi);
ZU_EXPORT ViStatus wavex4410_ClearInterchangeWarnings(ViSession vi);
ZU_EXPORT ViStatus wavex4410_GetNextCoercionRecord(ViSession vi, ViInt32 bufferSize, ViChar record[]);
ZU_EXPORT ViStatus wavex4410_InvalidateAllAttributes(ViSession vi);

/* Session state, reset and self test. The device session's state: 1 idle, 2 verified,
 * 4 committed, 8 running. */
ZU_EXPORT ViStatus wavex4410_Commit(ViSession vi);
ZU_EXPORT ViStatus wavex4410_Uncommit(ViSession vi);
/* The first parameter is not read. */
ZU_EXPORT ViStatus wavex4410_GetSessionState(ViSession vi, ViAddr reserved, ViInt32* sessionState);
/* Aborts, reopens the device session and brings every attribute back to its default. */
ZU_EXPORT ViStatus wavex4410_reset(ViSession vi);
/* As reset, with the FPGA bitfile downloaded again and the signal routes kept. */
ZU_EXPORT ViStatus wavex4410_ResetDevice(ViSession vi);
/* Abort, reset, then commit the defaults; a failed reset is returned without a commit. */
ZU_EXPORT ViStatus wavex4410_Disable(ViSession vi);
/* Resets, then applies the engine's default setup. */
ZU_EXPORT ViStatus wavex4410_ResetWithDefaults(ViSession vi);
/* Result 0 passed, 1 failed; the message buffer holds 256 characters. */
ZU_EXPORT ViStatus wavex4410_self_test(ViSession vi, ViInt16* selfTestResult, ViChar selfTestMessage[]);
/* A privilege above 0 keeps fetched records for wavex4410_CachedFetch; 0 or below keeps and serves
 * none. */
ZU_EXPORT ViStatus wavex4410_RequestPrivilege(ViSession vi, ViInt32 privilege);

/* Configuration and acquisition. Floating-point parameters come after the others where a
 * function has both kinds in no class order. An argument the device refuses is reported with
 * its parameter position (the session is 1). */
ZU_EXPORT ViStatus wavex4410_ConfigureVertical(ViSession vi, ViConstString channelList, ViReal64 range,
                                               ViReal64 offset, ViInt32 coupling, ViReal64 probeAttenuation,
                                               ViBoolean enabled);
ZU_EXPORT ViStatus wavex4410_ConfigureChannel(ViSession vi, ViConstString channelList, ViReal64 range,
                                              ViReal64 offset, ViInt32 coupling, ViReal64 probeAttenuation,
                                              ViBoolean enabled);
ZU_EXPORT ViStatus wavex4410_ConfigureChanCharacteristics(ViSession vi, ViConstString channelList,
                                                          ViReal64 inputImpedance, ViReal64 maxInputFrequency);
ZU_EXPORT ViStatus wavex4410_ConfigureHorizontal(ViSession vi, ViReal64 timePerRecord, ViInt32 minNumPoints,
                                                 ViReal64 refPosition);
/* finite 0 or 1; the finite number of samples is not supported (0xBFFA0011). */
ZU_EXPORT ViStatus wavex4410_ConfigureNumberOfSamples(ViSession vi, ViConstString channelList, ViInt32 finite,
                                                      ViInt64 numberOfSamples);
ZU_EXPORT ViStatus wavex4410_ConfigureNumberOfRecords(ViSession vi, ViConstString channelList, ViInt32 finite,
                                                      ViInt64 numberOfRecords);
/* Not supported (0xBFFA0011, no error information). */
ZU_EXPORT ViStatus wavex4410_ConfigureSampleRate(ViSession vi, ViAddr reserved, ViReal64 sampleRate);
ZU_EXPORT ViStatus wavex4410_ConfigureAcquisitionRecord(ViSession vi, ViReal64 timePerRecord, ViInt32 minNumPoints,
                                                        ViReal64 acquisitionStartTime);
ZU_EXPORT ViStatus wavex4410_ConfigureMultiHorizontal(ViSession vi, ViReal64 timePerRecord, ViInt32 minNumPoints,
                                                      ViReal64 refPosition, ViInt32 numRecords);
ZU_EXPORT ViStatus wavex4410_ConfigureHorizontalRate(ViSession vi, ViReal64 minSampleRate, ViInt32 minNumPoints,
                                                     ViReal64 refPosition);
ZU_EXPORT ViStatus wavex4410_ConfigureMultiHorizontalRate(ViSession vi, ViReal64 minSampleRate,
                                                          ViInt32 minNumPoints, ViReal64 refPosition,
                                                          ViInt32 numRecords);
ZU_EXPORT ViStatus wavex4410_ConfigureHorizontalTiming(ViSession vi, ViReal64 minSampleRate, ViInt32 minNumPoints,
                                                       ViReal64 refPosition, ViInt32 numRecords,
                                                       ViBoolean enforceRealtime);
ZU_EXPORT ViStatus wavex4410_ActualRecordLength(ViSession vi, ViInt32* recordLength);
ZU_EXPORT ViStatus wavex4410_SampleRate(ViSession vi, ViReal64* sampleRate);
/* Stores the delay and commits the session; a refused delay is not committed. */
ZU_EXPORT ViStatus wavex4410_AdjustSampleClockRelativeDelay(ViSession vi, ViReal64 delay);
/* The flag is not used. */
ZU_EXPORT ViStatus wavex4410_ConfigureClock(ViSession vi, ViConstString inputClockSource,
                                            ViConstString outputClockSource, ViConstString clockSyncPulseSource,
                                            ViBoolean masterEnabled);
/* A holdoff and a delay both above 0 are refused (0xBFFA402C) after type and source were written. */
ZU_EXPORT ViStatus wavex4410_ConfigureTriggerSource(ViSession vi, ViConstString triggerSource, ViInt32 triggerType,
                                                    ViReal64 triggerDelay, ViReal64 holdoff);
ZU_EXPORT ViStatus wavex4410_ConfigureTrigger(ViSession vi, ViInt32 triggerType, ViReal64 holdoff);
ZU_EXPORT ViStatus wavex4410_ConfigureTriggerCoupling(ViSession vi, ViInt32 coupling);
/* Adds the terminal to the signal's exported terminals; the signal identifier is not used. */
ZU_EXPORT ViStatus wavex4410_ExportSignal(ViSession vi, ViInt32 signal, ViConstString signalIdentifier,
                                          ViConstString outputTerminal);
ZU_EXPORT ViStatus wavex4410_ConfigureTriggerOutput(ViSession vi, ViInt32 triggerEvent,
                                                    ViConstString outputTerminal);
ZU_EXPORT ViStatus wavex4410_ConfigureEdgeTrigger(ViSession vi, ViInt32 triggerCoupling, ViInt32 triggerSlope,
                                                  ViReal64 triggerLevel);
ZU_EXPORT ViStatus wavex4410_ConfigureEdgeTriggerSource(ViSession vi, ViConstString triggerSource, ViReal64 level,
                                                        ViInt32 slope);
ZU_EXPORT ViStatus wavex4410_ConfigureDigitalTrigger(ViSession vi, ViInt32 triggerSlope);
ZU_EXPORT ViStatus wavex4410_ConfigureHysteresisTrigger(ViSession vi, ViInt32 triggerCoupling, ViInt32 triggerSlope,
                                                        ViReal64 triggerLevel, ViReal64 hysteresis);
/* A high level not above the low one is refused (0xBFFA0010) after all four were written. */
ZU_EXPORT ViStatus wavex4410_ConfigureWindowTrigger(ViSession vi, ViInt32 triggerCoupling, ViInt32 windowMode,
                                                    ViReal64 windowLowLevel, ViReal64 windowHighLevel);
ZU_EXPORT ViStatus wavex4410_ConfigureTVTriggerSource(ViSession vi, ViConstString triggerSource,
                                                      ViInt32 tvSignalFormat, ViInt32 tvEvent, ViInt32 tvPolarity);
ZU_EXPORT ViStatus wavex4410_ConfigureTVTriggerLineNumber(ViSession vi, ViInt32 lineNumber);
ZU_EXPORT ViStatus wavex4410_ConfigureTriggerEdge(ViSession vi, ViConstString triggerSource, ViInt32 slope,
                                                  ViInt32 coupling, ViReal64 level, ViReal64 holdoff,
                                                  ViReal64 delay);
ZU_EXPORT ViStatus wavex4410_ConfigureTriggerHysteresis(ViSession vi, ViConstString triggerSource, ViInt32 slope,
                                                        ViInt32 coupling, ViReal64 level, ViReal64 hysteresis,
                                                        ViReal64 holdoff, ViReal64 delay);
ZU_EXPORT ViStatus wavex4410_ConfigureTriggerWindow(ViSession vi, ViConstString triggerSource, ViInt32 windowMode,
                                                    ViInt32 coupling, ViReal64 lowLevel, ViReal64 highLevel,
                                                    ViReal64 holdoff, ViReal64 delay);
ZU_EXPORT ViStatus wavex4410_ConfigureTriggerVideo(ViSession vi, ViConstString triggerSource,
                                                   ViBoolean enableDCRestore, ViInt32 signalFormat, ViInt32 event,
                                                   ViInt32 lineNumber, ViInt32 polarity, ViInt32 coupling,
                                                   ViReal64 holdoff, ViReal64 delay);
ZU_EXPORT ViStatus wavex4410_ConfigureTriggerSoftware(ViSession vi, ViReal64 holdoff, ViReal64 delay);
ZU_EXPORT ViStatus wavex4410_ConfigureTriggerImmediate(ViSession vi);
/* The source "VAL_IMMEDIATE" is refused (0xBFFA4076) with nothing written. */
ZU_EXPORT ViStatus wavex4410_ConfigureTriggerDigital(ViSession vi, ViConstString triggerSource, ViInt32 slope,
                                                     ViReal64 holdoff, ViReal64 delay);
ZU_EXPORT ViStatus wavex4410_ConfigureAcquisition(ViSession vi, ViInt32 acquisitionType);
ZU_EXPORT ViStatus wavex4410_ConfigureAcquisitionType(ViSession vi, ViInt32 acquisitionType);
ZU_EXPORT ViStatus wavex4410_SampleMode(ViSession vi, ViInt32* sampleMode);
/* Configuration lists are not offered (0xBFFA40B0). */
ZU_EXPORT ViStatus wavex4410_CreateConfigurationList(ViSession vi, ViAddr list, ViInt32 count, ViAddr attributes,
                                                     ViBoolean setAsActive);
ZU_EXPORT ViStatus wavex4410_CreateConfigurationListStep(ViSession vi, ViBoolean setAsActive);
ZU_EXPORT ViStatus wavex4410_DeleteConfigurationList(ViSession vi, ViAddr list);
ZU_EXPORT ViStatus wavex4410_InitiateAcquisition(ViSession vi);
ZU_EXPORT ViStatus wavex4410_Abort(ViSession vi);
/* 1 complete, 0 in progress. */
ZU_EXPORT ViStatus wavex4410_AcquisitionStatus(ViSession vi, ViInt32* acquisitionStatus);
ZU_EXPORT ViStatus wavex4410_SendSWTrigger(ViSession vi);
ZU_EXPORT ViStatus wavex4410_SendSoftwareTriggerEdge(ViSession vi, ViInt32 whichTrigger);
ZU_EXPORT ViStatus wavex4410_ProbeCompensationSignalStart(ViSession vi);
ZU_EXPORT ViStatus wavex4410_ProbeCompensationSignalStop(ViSession vi);

/* What an acquisition holds. The number of waveforms that a fetch of the channel list returns. */
ZU_EXPORT ViStatus wavex4410_ActualNumWfms(ViSession vi, ViConstString channelList, ViInt32* numWaveforms);
/* The offset and gain of one channel; the reserved values are not written. */
typedef struct wavex4410_CoefficientInfo {
  ViReal64 offset;
  ViReal64 gain;
  ViReal64 reserved1;
  ViReal64 reserved2;
} wavex4410_CoefficientInfo;
/* One record per channel of the list, in list order. A buffer size of 0 asks only for the number
 * of records (numberOfSets); a buffer smaller than that is refused (0xBFFA0010). */
ZU_EXPORT ViStatus wavex4410_GetScalingCoefficients(ViSession vi, ViConstString channelList, ViInt32 bufferSize,
                                                    wavex4410_CoefficientInfo coefficients[], ViInt32* numberOfSets);
ZU_EXPORT ViStatus wavex4410_GetNormalizationCoefficients(ViSession vi, ViConstString channelList,
                                                          ViInt32 bufferSize, wavex4410_CoefficientInfo coefficients[],
                                                          ViInt32* numberOfSets);
/* The system time at the start of the acquisition (seconds and nanoseconds, each as two 32-bit
 * halves) and the device's time then; null outputs are skipped. */
ZU_EXPORT ViStatus wavex4410_GetStartTimestampInformation(ViSession vi, ViInt32* systemSecondsLow,
                                                          ViInt32* systemSecondsHigh, ViInt32* systemNanosecondsLow,
                                                          ViInt32* systemNanosecondsHigh, ViReal64* deviceTime);

/* Fetch and read. Records of a fetch lie back to back in the caller's sample array: with C channels
 * in the list, waveform k is record k / C of the channel at list position k % C, counted from the
 * fetch record number; it starts k * numSamples samples into the array and has its waveform record
 * at waveformInfo[k]. The caller provides room for every waveform (wavex4410_ActualNumWfms).
 * Timeouts are in seconds (-1 no limit) unless named in milliseconds (-1 no limit there too).
 * Every listed channel must be enabled (0xBFFA2001); a read enables them and starts the
 * acquisition itself. A blank channel list gives 0xBFFA0020. */
typedef struct wavex4410_WaveformInfo {
  ViReal64 absoluteInitialX;
  ViReal64 relativeInitialX;
  ViReal64 xIncrement;
  ViInt32 actualSamples;
  ViReal64 offset; /* raw samples r stand for r * gain + offset volts */
  ViReal64 gain;
  ViReal64 reserved1;
  ViReal64 reserved2;
} wavex4410_WaveformInfo;

ZU_EXPORT ViStatus wavex4410_Fetch(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                                   ViReal64 waveform[], wavex4410_WaveformInfo waveformInfo[]);
ZU_EXPORT ViStatus wavex4410_Read(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                                  ViReal64 waveform[], wavex4410_WaveformInfo waveformInfo[]);
/* Not supported (0xBFFA0011); wavex4410_FetchNL takes no session lock. */
ZU_EXPORT ViStatus wavex4410_CommitFetch(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                         ViInt32 numSamples, ViReal64 waveform[],
                                         wavex4410_WaveformInfo waveformInfo[]);
ZU_EXPORT ViStatus wavex4410_FetchNL(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                                     ViReal64 waveform[], wavex4410_WaveformInfo waveformInfo[]);
/* Raw codes; the waveform records carry the gain and offset to volts. */
ZU_EXPORT ViStatus wavex4410_FetchBinary8(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                          ViInt32 numSamples, ViInt8 waveform[],
                                          wavex4410_WaveformInfo waveformInfo[]);
ZU_EXPORT ViStatus wavex4410_FetchBinary16(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                           ViInt32 numSamples, ViInt16 waveform[],
                                           wavex4410_WaveformInfo waveformInfo[]);
ZU_EXPORT ViStatus wavex4410_FetchBinary32(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                           ViInt32 numSamples, ViInt32 waveform[],
                                           wavex4410_WaveformInfo waveformInfo[]);
/* One sample is an I and Q pair of reals (16 bytes) or of 16-bit codes (4 bytes); the device's
 * answer for the acquisition type is returned as it is. */
ZU_EXPORT ViStatus wavex4410_FetchComplex(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                          ViInt32 numSamples, ViReal64 waveform[],
                                          wavex4410_WaveformInfo waveformInfo[]);
ZU_EXPORT ViStatus wavex4410_FetchComplexBinary16(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                                  ViInt32 numSamples, ViInt16 waveform[],
                                                  wavex4410_WaveformInfo waveformInfo[]);
/* The records kept from the last fetch (switched on by wavex4410_RequestPrivilege with a value
 * above 0), converted into data type 1, 2, 4 (raw codes) or 8 (volts). */
ZU_EXPORT ViStatus wavex4410_CachedFetch(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                         ViInt32 dataType, void* waveform, wavex4410_WaveformInfo waveformInfo[]);
/* One waveform of one channel (more gives 0xBFFA402B); initialX is relative to the trigger. */
ZU_EXPORT ViStatus wavex4410_FetchWaveform(ViSession vi, ViConstString channel, ViInt32 waveformSize,
                                           ViReal64 waveform[], ViInt32* actualPoints, ViReal64* initialX,
                                           ViReal64* xIncrement);
ZU_EXPORT ViStatus wavex4410_ReadWaveform(ViSession vi, ViConstString channel, ViInt32 waveformSize,
                                          ViInt32 maxTimeMilliseconds, ViReal64 waveform[], ViInt32* actualPoints,
                                          ViReal64* initialX, ViReal64* xIncrement);
ZU_EXPORT ViStatus wavex4410_FetchWaveformFromOffset(ViSession vi, ViConstString channel, ViInt32 offset,
                                                     ViInt32 waveformSize, ViReal64 waveform[],
                                                     ViInt32* actualPoints, ViReal64* initialX,
                                                     ViReal64* xIncrement);
ZU_EXPORT ViStatus wavex4410_FetchBinary8Waveform(ViSession vi, ViConstString channel, ViInt32 offset,
                                                  ViInt32 waveformSize, ViInt8 waveform[], ViInt32* actualPoints,
                                                  ViReal64* initialX, ViReal64* xIncrement, ViReal64* gain,
                                                  ViReal64* scalingOffset);
ZU_EXPORT ViStatus wavex4410_FetchBinary16Waveform(ViSession vi, ViConstString channel, ViInt32 offset,
                                                   ViInt32 waveformSize, ViInt16 waveform[], ViInt32* actualPoints,
                                                   ViReal64* initialX, ViReal64* xIncrement, ViReal64* gain,
                                                   ViReal64* scalingOffset);
ZU_EXPORT ViStatus wavex4410_FetchBinary32Waveform(ViSession vi, ViConstString channel, ViInt32 offset,
                                                   ViInt32 waveformSize, ViInt32 waveform[], ViInt32* actualPoints,
                                                   ViReal64* initialX, ViReal64* xIncrement, ViReal64* gain,
                                                   ViReal64* scalingOffset);
/* One record of every channel of the list: the outputs have one element per channel. */
ZU_EXPORT ViStatus wavex4410_FetchMultiWaveform(ViSession vi, ViConstString channelList, ViInt32 recordNumber,
                                                ViInt32 offset, ViInt32 waveformSize, ViReal64 waveform[],
                                                ViInt32 actualPoints[], ViReal64 initialX[], ViReal64 xIncrement[]);
ZU_EXPORT ViStatus wavex4410_FetchMultiBinary8Waveform(ViSession vi, ViConstString channelList,
                                                       ViInt32 recordNumber, ViInt32 offset, ViInt32 waveformSize,
                                                       ViInt8 waveform[], ViInt32 actualPoints[],
                                                       ViReal64 initialX[], ViReal64 xIncrement[], ViReal64 gain[],
                                                       ViReal64 scalingOffset[]);
ZU_EXPORT ViStatus wavex4410_FetchMultiBinary16Waveform(ViSession vi, ViConstString channelList,
                                                        ViInt32 recordNumber, ViInt32 offset, ViInt32 waveformSize,
                                                        ViInt16 waveform[], ViInt32 actualPoints[],
                                                        ViReal64 initialX[], ViReal64 xIncrement[], ViReal64 gain[],
                                                        ViReal64 scalingOffset[]);
ZU_EXPORT ViStatus wavex4410_FetchMultiBinary32Waveform(ViSession vi, ViConstString channelList,
                                                        ViInt32 recordNumber, ViInt32 offset, ViInt32 waveformSize,
                                                        ViInt32 waveform[], ViInt32 actualPoints[],
                                                        ViReal64 initialX[], ViReal64 xIncrement[], ViReal64 gain[],
                                                        ViReal64 scalingOffset[]);
/* Not supported (0xBFFA0011); reads none of its parameters. */
ZU_EXPORT ViStatus wavex4410_FetchMultiMinMaxWaveform(ViSession vi, ViConstString channelList,
                                                      ViInt32 recordNumber, ViInt32 offset, ViInt32 waveformSize,
                                                      ViReal64 minWaveform[], ViReal64 maxWaveform[],
                                                      ViInt32 actualPoints[], ViReal64 initialX[],
                                                      ViReal64 xIncrement[]);
/* Generic fetches of any data type (1, 2, 4, 8, 1000 to 1003) with the waveform record split into
 * outputs: single values (one waveform only: 0xBFFA402B, or 0xBFFA4036 for a fetch outside the DDC
 * acquisition type) or arrays of one element per waveform. A null output gives 0xBFFA000F; the
 * sample array may be null when numSamples is 0. reserved1 and reserved2 are set to 0 when not
 * null. */
ZU_EXPORT ViStatus wavex4410_WiroGenericFetch(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                              ViInt32 dataType, ViInt32* actualSamples, ViReal64 timeout,
                                              ViReal64* absoluteInitialX, ViReal64* relativeInitialX,
                                              ViReal64* xIncrement, ViReal64* offset, ViReal64* gain,
                                              uint64_t* reserved1, uint64_t* reserved2, void* waveform);
ZU_EXPORT ViStatus wavex4410_WiroGenericRead(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                             ViInt32 dataType, ViInt32* actualSamples, ViReal64 timeout,
                                             ViReal64* absoluteInitialX, ViReal64* relativeInitialX,
                                             ViReal64* xIncrement, ViReal64* offset, ViReal64* gain,
                                             uint64_t* reserved1, uint64_t* reserved2, void* waveform);
ZU_EXPORT ViStatus wavex4410_WiroGenericMultiFetch(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                   ViInt32 dataType, ViInt32 actualSamples[], ViReal64 timeout,
                                                   ViReal64 absoluteInitialX[], ViReal64 relativeInitialX[],
                                                   ViReal64 xIncrement[], ViReal64 offset[], ViReal64 gain[],
                                                   uint64_t* reserved1, uint64_t* reserved2, void* waveform);
ZU_EXPORT ViStatus wavex4410_WiroGenericMultiRead(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                  ViInt32 dataType, ViInt32 actualSamples[], ViReal64 timeout,
                                                  ViReal64 absoluteInitialX[], ViReal64 relativeInitialX[],
                                                  ViReal64 xIncrement[], ViReal64 offset[], ViReal64 gain[],
                                                  uint64_t* reserved1, uint64_t* reserved2, void* waveform);
/* A null result gives 0xBFFA000F; otherwise not supported (0xBFFA0011). */
ZU_EXPORT ViStatus wavex4410_DirectDMAFetchBinary(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                                  ViInt32 numSamples, ViInt32 dataType, ViAddr target,
                                                  wavex4410_WaveformInfo* waveformInfo, ViInt32* result);
/* Waits until the acquisition is complete; 0 returns at once, -1 waits without limit; the limit
 * passing gives 0xBFFA2003. */
ZU_EXPORT ViStatus wavex4410_WaitForAcquisitionToFinish(ViSession vi, ViInt32 maxTimeMilliseconds);
/* True exactly for a value that is not a number. */
ZU_EXPORT ViStatus wavex4410_IsInvalidWfmElement(ViSession vi, ViReal64 elementValue, ViBoolean* isInvalid);

/* Fetches into the data of the Wiro environment, which the driver sizes through the Wiro memory
 * manager (present only inside Wiro: elsewhere these functions give 0xBFFA4001 and touch nothing).
 * A handle is a pointer to the pointer to a block that starts with one 32-bit size per dimension;
 * the elements follow, aligned to 8 bytes for reals (data types 8 and 1003) and to 4 bytes for the
 * other data types, whose arrays are arrays of bytes. Arrays of clusters keep their elements 8
 * bytes in. numSamples -1 fetches the actual record length; a data type outside 1, 2, 4, 8 and
 * 1000 to 1003 gives 0xBFFA4001. Handles are only grown. */
typedef void** wavex4410_WiroHandle;
typedef struct wavex4410_WiroWaveformInfo {
  ViInt32 actualSamples;
  ViReal64 absoluteInitialX;
  ViReal64 relativeInitialX;
  ViReal64 xIncrement;
  ViReal64 offset;
  ViReal64 gain;
  ViReal64 reserved1;
  ViReal64 reserved2;
} wavex4410_WiroWaveformInfo;
typedef struct wavex4410_WiroWaveformCluster {
  ViReal64 x0;
  ViReal64 dx;
  wavex4410_WiroHandle samples; /* one-dimensional array */
} wavex4410_WiroWaveformCluster;

/* One waveform (more gives 0xBFFA402B) into a one-dimensional array. */
ZU_EXPORT ViStatus wavex4410_WiroGenericFetchSelfAlloc(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                       ViInt32 dataType, ViReal64 timeout,
                                                       wavex4410_WiroWaveformInfo* waveformInfo,
                                                       wavex4410_WiroHandle waveform);
/* Every waveform into a two-dimensional array (waveforms, samples) with a one-dimensional array of
 * information clusters; or into a three-dimensional one (records, channels, samples) with a
 * two-dimensional array of them. Unused trailing waveforms are dropped and rows shorter than
 * requested are moved together to the longest actual length. */
ZU_EXPORT ViStatus wavex4410_WiroGenericMultiFetchSelfAlloc(ViSession vi, ViConstString channelList,
                                                            ViInt32 numSamples, ViInt32 dataType, ViReal64 timeout,
                                                            wavex4410_WiroHandle waveformInfo,
                                                            wavex4410_WiroHandle waveform);
ZU_EXPORT ViStatus wavex4410_WiroGenericMultiFetchSelfAlloc3D(ViSession vi, ViConstString channelList,
                                                              ViInt32 numSamples, ViInt32 dataType, ViReal64 timeout,
                                                              wavex4410_WiroHandle waveformInfo,
                                                              wavex4410_WiroHandle waveform);
/* One waveform into a waveform cluster, whose x0 and dx are the relative initial X and the X
 * increment; the read variants enable the channels and start the acquisition first. */
ZU_EXPORT ViStatus wavex4410_WiroGenericFetchCluster(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                     ViInt32 dataType, ViAddr reserved,
                                                     wavex4410_WiroWaveformInfo* waveformInfo, ViReal64 timeout,
                                                     wavex4410_WiroWaveformCluster* waveform);
ZU_EXPORT ViStatus wavex4410_WiroGenericReadCluster(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                    ViInt32 dataType, ViAddr reserved,
                                                    wavex4410_WiroWaveformInfo* waveformInfo, ViReal64 timeout,
                                                    wavex4410_WiroWaveformCluster* waveform);
/* Every waveform into an array of waveform clusters; clusters beyond the used waveforms lose
 * their sample handles. */
ZU_EXPORT ViStatus wavex4410_WiroGenericMultiFetchCluster(ViSession vi, ViConstString channelList,
                                                          ViInt32 numSamples, ViInt32 dataType, ViAddr reserved,
                                                          wavex4410_WiroHandle waveformInfo, ViReal64 timeout,
                                                          wavex4410_WiroHandle waveforms);
ZU_EXPORT ViStatus wavex4410_WiroGenericMultiReadCluster(ViSession vi, ViConstString channelList,
                                                         ViInt32 numSamples, ViInt32 dataType, ViAddr reserved,
                                                         wavex4410_WiroHandle waveformInfo, ViReal64 timeout,
                                                         wavex4410_WiroHandle waveforms);
/* The waveform data types of the Wiro run time, reached through their table of operations
 * (each returns 0, a warning or an error): the destination sizes each waveform's samples, lets the
 * device write into them, trims waveforms that came back shorter and stores their timing. Only
 * data types 8 and 1003 (real and complex doubles) are supported (else 0xBFFA4027). Timestamp
 * type 0 gives t0 from the relative initial X, 1 from the start of the acquisition
 * (wavex4410_GetStartTimestampInformation) plus the absolute initial X; the functions without a
 * timestamp type use 1. */
typedef struct wavex4410_WiroWaveform wavex4410_WiroWaveform;
typedef struct wavex4410_WiroWaveformDescription {
  void* data; /* the samples */
  ViInt32 samples;
  ViInt32 elementType;
  ViUInt32 t0[4]; /* seconds as 64.64 fixed point, least significant word first */
  ViReal64 dt;
  unsigned char reserved[40];
} wavex4410_WiroWaveformDescription;
typedef struct wavex4410_WiroWaveformOperations {
  void* reserved0;
  void* reserved1;
  ViStatus (*releaseElement)(wavex4410_WiroWaveform* array, wavex4410_WiroWaveform* element);
  ViStatus (*resizeSamples)(wavex4410_WiroWaveform* waveform, ViInt32 samples, ViBoolean keepContents);
  ViStatus (*getElement)(wavex4410_WiroWaveform* array, ViInt32 index, wavex4410_WiroWaveform** element);
  void* reserved5;
  /* elementType 6 real, 19 complex waveforms of the given samples each */
  ViStatus (*resizeArray)(wavex4410_WiroWaveform* array, ViInt32 count, ViInt32 elementType, ViInt32 samples);
  void* reserved7[11];
  /* kind 2 describes the waveform */
  ViStatus (*describe)(wavex4410_WiroWaveform* waveform, ViInt32 kind,
                       wavex4410_WiroWaveformDescription* description);
  ViStatus (*store)(wavex4410_WiroWaveform* waveform, const wavex4410_WiroWaveformDescription* description);
} wavex4410_WiroWaveformOperations;
struct wavex4410_WiroWaveform {
  const wavex4410_WiroWaveformOperations* operations;
};

/* One waveform (more gives 0xBFFA402B) or an array of them, the waveform information into a
 * cluster or an array of clusters. */
ZU_EXPORT ViStatus wavex4410_WiroGenericFetchWDT_Info(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                      ViInt32 dataType, ViInt32 timestampType,
                                                      wavex4410_WiroWaveformInfo* waveformInfo, ViReal64 timeout,
                                                      wavex4410_WiroWaveform* waveform);
ZU_EXPORT ViStatus wavex4410_WiroGenericMultiFetchWDT_Info(ViSession vi, ViConstString channelList,
                                                           ViInt32 numSamples, ViInt32 dataType,
                                                           ViInt32 timestampType, wavex4410_WiroHandle waveformInfo,
                                                           ViReal64 timeout, wavex4410_WiroWaveform* waveforms);
/* The waveform information into separate outputs (null ones are skipped); the two reserved
 * arguments of the single variant are not read. The multi variants fill one entry per waveform of
 * the list (wavex4410_ActualNumWfms), 0 beyond the fetched ones. */
ZU_EXPORT ViStatus wavex4410_WiroGenericFetchWDT_TS(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                    ViInt32 dataType, ViInt32 timestampType, ViInt32* actualSamples,
                                                    ViReal64 timeout, ViAddr reserved1, ViAddr reserved2,
                                                    ViReal64* absoluteInitialX, ViReal64* relativeInitialX,
                                                    ViReal64* xIncrement, ViReal64* offset, ViReal64* gain,
                                                    wavex4410_WiroWaveform* waveform);
ZU_EXPORT ViStatus wavex4410_WiroGenericMultiFetchWDT_TS(
    ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType, ViInt32 timestampType,
    ViInt32 actualSamples[], ViReal64 timeout, ViReal64 absoluteInitialX[], ViReal64 relativeInitialX[],
    ViReal64 xIncrement[], ViReal64 offset[], ViReal64 gain[], ViReal64 reserved1[], ViReal64 reserved2[],
    wavex4410_WiroWaveform* waveforms);
ZU_EXPORT ViStatus wavex4410_WiroGenericFetchWDT(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                 ViInt32 dataType, ViInt32* actualSamples, ViReal64 timeout,
                                                 ViAddr reserved1, ViAddr reserved2, ViReal64* absoluteInitialX,
                                                 ViReal64* relativeInitialX, ViReal64* xIncrement, ViReal64* offset,
                                                 ViReal64* gain, wavex4410_WiroWaveform* waveform);
ZU_EXPORT ViStatus wavex4410_WiroGenericMultiFetchWDT(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                      ViInt32 dataType, ViInt32 actualSamples[], ViReal64 timeout,
                                                      ViReal64 absoluteInitialX[], ViReal64 relativeInitialX[],
                                                      ViReal64 xIncrement[], ViReal64 offset[], ViReal64 gain[],
                                                      ViReal64 reserved1[], ViReal64 reserved2[],
                                                      wavex4410_WiroWaveform* waveforms);
/* The read variants enable the channels and start the acquisition first. */
ZU_EXPORT ViStatus wavex4410_WiroGenericReadWDT_TS(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                   ViInt32 dataType, ViInt32 timestampType, ViInt32* actualSamples,
                                                   ViReal64 timeout, ViAddr reserved1, ViAddr reserved2,
                                                   ViReal64* absoluteInitialX, ViReal64* relativeInitialX,
                                                   ViReal64* xIncrement, ViReal64* offset, ViReal64* gain,
                                                   wavex4410_WiroWaveform* waveform);
ZU_EXPORT ViStatus wavex4410_WiroGenericReadWDT(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                ViInt32 dataType, ViInt32* actualSamples, ViReal64 timeout,
                                                ViAddr reserved1, ViAddr reserved2, ViReal64* absoluteInitialX,
                                                ViReal64* relativeInitialX, ViReal64* xIncrement, ViReal64* offset,
                                                ViReal64* gain, wavex4410_WiroWaveform* waveform);
ZU_EXPORT ViStatus wavex4410_WiroGenericMultiReadWDT_TS(
    ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType, ViInt32 timestampType,
    ViInt32 actualSamples[], ViReal64 timeout, ViReal64 absoluteInitialX[], ViReal64 relativeInitialX[],
    ViReal64 xIncrement[], ViReal64 offset[], ViReal64 gain[], ViReal64 reserved1[], ViReal64 reserved2[],
    wavex4410_WiroWaveform* waveforms);
ZU_EXPORT ViStatus wavex4410_WiroGenericMultiReadWDT(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                     ViInt32 dataType, ViInt32 actualSamples[], ViReal64 timeout,
                                                     ViReal64 absoluteInitialX[], ViReal64 relativeInitialX[],
                                                     ViReal64 xIncrement[], ViReal64 offset[], ViReal64 gain[],
                                                     ViReal64 reserved1[], ViReal64 reserved2[],
                                                     wavex4410_WiroWaveform* waveforms);

/* Direct transfers to a target address: this driver has none to offer (0xBFFA0011 after the
 * checks: more than one waveform 0xBFFA402B, a negative numSamples 0xBFFA000F); the arrays of the
 * multi variant keep the count 0. */
ZU_EXPORT ViStatus wavex4410_WiroDirectDMAFetchBinary(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                      ViInt32 dataType, ViAddr target,
                                                      wavex4410_WiroWaveformInfo* waveformInfo, ViReal64 timeout,
                                                      ViInt32* result);
ZU_EXPORT ViStatus wavex4410_WiroDirectDMAMultiFetchBinary(ViSession vi, ViConstString channelList,
                                                           ViInt32 numSamples, ViInt32 dataType, ViAddr target,
                                                           wavex4410_WiroHandle waveformInfo, ViReal64 timeout,
                                                           wavex4410_WiroHandle results);

/* Calibration, EEPROM, register and other extension functions. Each locks the session, finds its
 * driver object (none: 0xBFFA1190) and runs the operation. This model offers self-calibration
 * (option 0; any other option gives 0xBFFA0010), the dates and temperatures of its self (type 0)
 * and external (type 1) calibration (another type gives 0xBFFA0010, a null output 0xBFFA0058) and
 * the frequency-response coefficients of its EEPROM; wavex4410_Calibrate self-calibrates and then
 * resets the session (its last parameter is not used). */
ZU_EXPORT ViStatus wavex4410_Calibrate(ViSession vi, ViConstString channelList, ViInt32 option, ViReal64 reserved);
ZU_EXPORT ViStatus wavex4410_CalSelfCalibrate(ViSession vi, ViConstString channelList, ViInt32 option);
ZU_EXPORT ViStatus wavex4410_CalFetchDate(ViSession vi, ViInt32 calibrationType, ViInt32* year, ViInt32* month,
                                          ViInt32* day);
ZU_EXPORT ViStatus wavex4410_CalFetchTemperature(ViSession vi, ViInt32 calibrationType, ViReal64* temperature);
/* Writes exactly count coefficients, 1.0 then 0.0 (none for a count below 1); a null array with a
 * positive count gives 0xBFFA000F. */
ZU_EXPORT ViStatus wavex4410_CalGetFREeprom(ViSession vi, ViInt32 count, float coefficients[]);
/* Not supported by this model: each records and returns 0xBFFA0011 and reads none of its
 * parameters after vi. */
ZU_EXPORT ViStatus wavex4410_CalFetchCount(ViSession vi, ViInt32 which, ViInt32* count);
ZU_EXPORT ViStatus wavex4410_CalFetchMiscInfo(ViSession vi, ViChar info[]);
ZU_EXPORT ViStatus wavex4410_CalStoreMiscInfo(ViSession vi, ViConstString info);
ZU_EXPORT ViStatus wavex4410_CalFetchInternalReference(ViSession vi, ViInt32 which, ViReal64* value);
ZU_EXPORT ViStatus wavex4410_CalAdjustInternalReference(ViSession vi, ViInt32 which, ViReal64 value);
ZU_EXPORT ViStatus wavex4410_CalStoreInternalReference(ViSession vi, ViInt32 which, ViReal64 value);
ZU_EXPORT ViStatus wavex4410_CalRouteInternalReference(ViSession vi, ViInt32 which, ViInt32 route);
ZU_EXPORT ViStatus wavex4410_CalChangePassword(ViSession vi, ViConstString oldPassword, ViConstString newPassword);
ZU_EXPORT ViStatus wavex4410_CalAdjustRange(ViSession vi, ViConstString channelList, ViReal64 range, ViReal64 value);
ZU_EXPORT ViStatus wavex4410_CalAdjustOffsetRange(ViSession vi, ViConstString channelList, ViReal64 range,
                                                  ViReal64 value);
ZU_EXPORT ViStatus wavex4410_CalAdjustFrequencyResponse(ViSession vi, ViConstString channelList, ViReal64 value1,
                                                        ViReal64 value2, ViReal64 value3);
ZU_EXPORT ViStatus wavex4410_CalAdjustAccessoryGainAndOffset(ViSession vi, ViConstString channelList,
                                                             ViReal64 value1, ViReal64 value2, ViReal64 value3);
ZU_EXPORT ViStatus wavex4410_CalAdjustVCXO(ViSession vi, ViReal64 value);
ZU_EXPORT ViStatus wavex4410_CalAdjustDCM(ViSession vi, ViConstString channelList, ViReal64 value);
ZU_EXPORT ViStatus wavex4410_CalAdjustOffset(ViSession vi, ViConstString channelList, ViReal64 value);
ZU_EXPORT ViStatus wavex4410_CalAdjustCompensationAttenuator(ViSession vi, ViConstString channelList,
                                                             ViReal64 value);
ZU_EXPORT ViStatus wavex4410_CalSetAccessorySource(ViSession vi, ViConstString channelList, ViInt32 source);
ZU_EXPORT ViStatus wavex4410_CalMeasureRISDistribution(ViSession vi, ViConstString channelList, ViInt32 count1,
                                                       ViReal64 values[], ViInt32 count2, ViAddr further);
ZU_EXPORT ViStatus wavex4410_CalSetSerialDACVoltageEeprom(ViSession vi, float voltage);
ZU_EXPORT ViStatus wavex4410_CalSetADCVoltageEeprom(ViSession vi, float voltage1, float voltage2);
ZU_EXPORT ViStatus wavex4410_CalSetFREeprom(ViSession vi, ViInt32 count, const float coefficients[]);
ZU_EXPORT ViStatus wavex4410_CalGetSerialDACVoltageEeprom(ViSession vi, float* voltage);
ZU_EXPORT ViStatus wavex4410_CalGetADCVoltageEeprom(ViSession vi, float* voltage1, float* voltage2);
ZU_EXPORT ViStatus wavex4410_SetDDCFilterCoefficients(ViSession vi, ViConstString channel, ViInt32 filter,
                                                      ViInt32 numCoefficients, const ViReal64 coefficients[]);
ZU_EXPORT ViStatus wavex4410_getRefTrigMasterTSCorrection(ViSession vi, ViInt32 value, ViAddr output1,
                                                          ViAddr output2, ViReal64 input);
ZU_EXPORT ViStatus wavex4410_adjustRefTrigTS(ViSession vi, ViInt32 value, ViAddr input1, ViAddr input2);
ZU_EXPORT ViStatus wavex4410_PokeSATCR(ViSession vi, ViInt32 value1, ViInt32 value2);
ZU_EXPORT ViStatus wavex4410_GetStreamEndpointHandle(ViSession vi, ViConstString stream, ViAddr handle);
ZU_EXPORT ViStatus wavex4410_ReadRegister(ViSession vi, ViInt32 space, ViInt32 offset, ViAddr value);
ZU_EXPORT ViStatus wavex4410_WriteRegister(ViSession vi, ViInt32 space, ViInt32 offset, ViInt32 value);
ZU_EXPORT ViStatus wavex4410_ReadSerial(ViSession vi, ViAddr data1, ViAddr data2, ViInt32 port, ViInt32 address,
                                        ViAddr further1, ViAddr further2, ViAddr further3);
ZU_EXPORT ViStatus wavex4410_WriteSerial(ViSession vi, ViInt32 port, ViInt32 address, ViInt32 count, ViInt32 value,
                                         ViAddr further1, ViAddr further2, ViAddr further3, ViAddr further4);
ZU_EXPORT ViStatus wavex4410_ReadEeprom(ViSession vi, ViInt32 address, ViInt32 count, ViAddr data, ViInt32 flags);
ZU_EXPORT ViStatus wavex4410_WriteEeprom(ViSession vi, ViInt32 address, ViInt32 count, ViAddr data, ViInt32 flags);
ZU_EXPORT ViStatus wavex4410_ReadTAVOEeprom(ViSession vi, ViInt32 address, ViInt32 count, ViAddr data);
ZU_EXPORT ViStatus wavex4410_WriteTAVOEeprom(ViSession vi, ViInt32 address, ViInt32 count, ViAddr data);
ZU_EXPORT ViStatus wavex4410_GetEepromMap(ViSession vi, ViAddr map, ViInt32 value1, ViInt32 value2);
ZU_EXPORT ViStatus wavex4410_GetNumberOfEepromFields(ViSession vi, ViAddr map, ViInt32* count, ViInt32 which);
ZU_EXPORT ViStatus wavex4410_GetConfiguredEepromFields(ViSession vi, ViAddr fields, ViInt32 value1, ViInt32 value2,
                                                       ViInt32 value3);
ZU_EXPORT ViStatus wavex4410_SetEepromMapValue(ViSession vi, ViAddr map, ViInt32 value1, ViInt32 value2,
                                               ViInt32 value3, ViReal64 value);
ZU_EXPORT ViStatus wavex4410_GetEepromMapValue(ViSession vi, ViAddr map, ViReal64* value, ViInt32 field);
ZU_EXPORT ViStatus wavex4410_GetEepromMapName(ViSession vi, ViAddr map, ViChar name[], ViInt32 field,
                                              ViInt32 bufferSize);
ZU_EXPORT ViStatus wavex4410_FlushEepromMap(ViSession vi, ViInt32 value1, ViInt32 value2);
ZU_EXPORT ViStatus wavex4410_ConfigureMemory(ViSession vi, ViInt32 value1, ViInt32 value2, ViInt32 value3);
ZU_EXPORT ViStatus wavex4410_MemoryFetch(ViSession vi, ViAddr data, ViInt32 value1, ViInt32 value2, ViInt32 value3,
                                         ViAddr further);
ZU_EXPORT ViStatus wavex4410_ConfigureEqualizationFilterCoefficients(ViSession vi, ViConstString channelList,
                                                                     ViInt32 count, const ViReal64 coefficients[]);
ZU_EXPORT ViStatus wavex4410_GetEqualizationFilterCoefficients(ViSession vi, ViConstString channel, ViInt32 count,
                                                               ViReal64 coefficients[]);
ZU_EXPORT ViStatus wavex4410_GetFrequencyResponse(ViSession vi, ViConstString channel, ViInt32 bufferSize,
                                                  ViReal64 frequencies[], ViReal64 amplitudes[], ViAddr further1,
                                                  ViAddr further2);
ZU_EXPORT ViStatus wavex4410_DownloadWave(ViSession vi, ViInt32 value1, ViInt32 value2, ViAddr data);
ZU_EXPORT ViStatus wavex4410_DigitalPotControl(ViSession vi, ViInt32 value, ViBoolean enable);

/* Waveform measurements. Measurement ids: 0-19 and 1000-1018 scalars, 2000-2011 and 3000-3011
 * histogram statistics, 4000-4027 arrays (array functions take 4000-4999 only; scalar functions
 * take ids up to 4000). 1014, 1018 and 4012-4015 also measure the channel named by
 * WAVEX_ATTR_MEAS_OTHER_CHANNEL. A channel's waveform is fetched once per acquisition and fetch
 * setting and measured again from memory. Results fill the arrays record by record, channels
 * inner, one per waveform (see wavex4410_ActualNumWfms). A failure of the measurement itself
 * gives 0xBFFA2002 with the engine's reason as elaboration; results already written stay. */
ZU_EXPORT ViStatus wavex4410_FetchMeasurement(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                              ViInt32 scalarMeasurement, ViReal64 result[]);
/* Starts an acquisition of the list's channels first. */
ZU_EXPORT ViStatus wavex4410_ReadMeasurement(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                             ViInt32 scalarMeasurement, ViReal64 result[]);
ZU_EXPORT ViStatus wavex4410_FetchMeasurementStats(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                                   ViInt32 scalarMeasurement, ViReal64 result[], ViReal64 mean[],
                                                   ViReal64 stdev[], ViReal64 min[], ViReal64 max[],
                                                   ViInt32 numInStats[]);
/* Each waveform's array goes to measWfm at measWfmSize elements from the previous one; its length
 * and x axis to the waveform's record. A measWfmSize of 0, a null measWfm and a timeout of 0 only
 * ask for the lengths, without fetching. */
ZU_EXPORT ViStatus wavex4410_FetchArrayMeasurement(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                                   ViInt32 arrayMeasurement, ViInt32 measWfmSize,
                                                   ViReal64 measWfm[], wavex4410_WaveformInfo wfmInfo[]);
/* Single-waveform forms: more than one waveform gives 0xBFFA402B. */
ZU_EXPORT ViStatus wavex4410_WiroSingleReadMeasurement(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                                       ViInt32 scalarMeasurement, ViReal64* result);
ZU_EXPORT ViStatus wavex4410_WiroSingleFetchMeasurement(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                                        ViInt32 scalarMeasurement, ViReal64* result);
ZU_EXPORT ViStatus wavex4410_WiroSingleFetchMeasurementStats(ViSession vi, ViConstString channelList,
                                                             ViReal64 timeout, ViInt32 scalarMeasurement,
                                                             ViReal64* result, ViReal64* mean, ViReal64* stdev,
                                                             ViReal64* min, ViReal64* max, ViInt32* numInStats);
/* The two reserved cells are set to 0 when not null. */
ZU_EXPORT ViStatus wavex4410_WiroGenericFetchArrayMeasurement(
    ViSession vi, ViConstString channelList, ViInt32 arrayMeasurement, ViInt32 measWfmSize, ViInt32* actualSamples,
    ViReal64 timeout, ViReal64* absoluteInitialX, ViReal64* relativeInitialX, ViReal64* xIncrement,
    ViReal64* offset, ViReal64* gain, uint64_t* reserved1, uint64_t* reserved2, ViReal64 measWfm[]);
ZU_EXPORT ViStatus wavex4410_WiroGenericMultiFetchArrayMeasurement(
    ViSession vi, ViConstString channelList, ViInt32 arrayMeasurement, ViInt32 measWfmSize, ViInt32 actualSamples[],
    ViReal64 timeout, ViReal64 absoluteInitialX[], ViReal64 relativeInitialX[], ViReal64 xIncrement[],
    ViReal64 offset[], ViReal64 gain[], uint64_t* reserved1, uint64_t* reserved2, ViReal64 measWfm[]);
/* IviScope class functions: record 0 of one channel; maxTimeMilliseconds -1 waits without limit. */
ZU_EXPORT ViStatus wavex4410_FetchWaveformMeasurement(ViSession vi, ViConstString channel,
                                                      ViInt32 measFunction, ViReal64* measurement);
ZU_EXPORT ViStatus wavex4410_ReadWaveformMeasurement(ViSession vi, ViConstString channel, ViInt32 measFunction,
                                                     ViInt32 maxTimeMilliseconds, ViReal64* measurement);
/* One record of the list's channels; the record number and WAVEX_ATTR_FETCH_NUM_RECORDS = 1 stay set. */
ZU_EXPORT ViStatus wavex4410_FetchMultiWaveformMeasurement(ViSession vi, ViConstString channelList,
                                                           ViInt32 recordNumber, ViInt32 measFunction,
                                                           ViReal64 measurements[]);
ZU_EXPORT ViStatus wavex4410_FetchWaveformMeasurementStats(ViSession vi, ViConstString channelList,
                                                           ViInt32 recordNumber, ViInt32 measFunction,
                                                           ViReal64 result[], ViReal64 mean[], ViReal64 stdev[],
                                                           ViReal64 min[], ViReal64 max[], ViInt32 numInStats[]);
ZU_EXPORT ViStatus wavex4410_FetchWaveformMeasurementArray(ViSession vi, ViConstString channelList,
                                                           ViInt32 recordNumber, ViInt32 arrayMeasurement,
                                                           ViInt32 measWfmSize, ViReal64 measWfm[],
                                                           ViInt32 actualSamples[], ViReal64 initialX[],
                                                           ViReal64 xIncrement[]);
/* The length of an array measurement on the first channel that gives one, without fetching. */
ZU_EXPORT ViStatus wavex4410_ActualMeasWfmSize(ViSession vi, ViInt32 arrayMeasurement, ViInt32* measWfmSize);
/* Statistics of one id, or of every id with 10000. */
ZU_EXPORT ViStatus wavex4410_ClearWaveformMeasurementStats(ViSession vi, ViConstString channelList,
                                                           ViInt32 measFunction);
/* Array measurements applied to every waveform of the channels before it is measured. */
ZU_EXPORT ViStatus wavex4410_AddWaveformProcessing(ViSession vi, ViConstString channelList,
                                                   ViInt32 arrayMeasurement);
ZU_EXPORT ViStatus wavex4410_ClearWaveformProcessing(ViSession vi, ViConstString channelList);
/* Reference levels of every channel, in WAVEX_ATTR_MEAS_REF_LEVEL_UNITS. */
ZU_EXPORT ViStatus wavex4410_ConfigureRefLevels(ViSession vi, ViReal64 low, ViReal64 mid, ViReal64 high);

/* Initialises the driver object of an IVI session that holds one (made when the session was
 * created) with the given FPGA bitfile path: opens the device session and registers the driver's
 * attributes. A session without a driver object gives 0xBFFA1190. Takes no session lock. The
 * ID-query flag is not used. */
ZU_EXPORT ViStatus wavex4410_IviInitWithExtensions(ViRsrc resourceName, ViBoolean idQuery, ViBoolean reset,
                                                   ViSession vi, ViConstString bitfilePath);

/* Auto setup: finds the signal on every channel and sets the vertical ranges, an edge trigger on
 * the lowest channel whose signal fills a tenth of its range, and a sample rate and record length
 * that show four periods. Runs through the general digitizer driver (libwavex.so, loaded at the
 * first call; missing or incomplete: -52005) and sleeps while it holds the session. Without a
 * periodic signal: every channel on its largest range, the maximum real-time rate, 1000 points,
 * an immediate trigger and the warning 0x3FFA4004. A model without auto-setup tables: 0xBFFA0010. */
ZU_EXPORT ViStatus wavex4410_AutoSetup(ViSession vi);

#ifdef __cplusplus
}
#endif

#endif
