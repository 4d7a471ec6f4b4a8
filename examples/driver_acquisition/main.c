/* Acquires multi-record waveforms from a simulated 8-channel digitizer through the IVI-C driver,
 * as an application writes it: vertical range, timing, number of records and an edge trigger set
 * through the driver's attributes; wavex4410_Read, which starts the acquisition, then
 * wavex4410_Fetch of every record of every channel as volts and the frequency of every waveform;
 * a summary per record. A failing call prints the driver's error code and description and ends
 * the program after closing the session.
 * Usage: zu_driver_example */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "wavex4410.h"

enum { kChannels = 8, kRecords = 3, kMinSamples = 2000 };

/* IVI values used below. */
enum { kCouplingDC = 1, kTriggerEdge = 1, kSlopePositive = 1, kMeasureFrequency = 2 };

static const char* const kChannelList = "0,1,2,3,4,5,6,7";

static int failed(ViSession vi, ViStatus status, const char* what) {
  if (status >= 0) return 0;
  ViStatus code = status;
  char description[1024] = "";
  if (wavex4410_GetError(vi, &code, (ViInt32)sizeof description, description) < 0) description[0] = '\0';
  fprintf(stderr, "%s failed: 0x%08X %s\n", what, (unsigned)code, description);
  return 1;
}

/* Prints the extremes, the mean and the frequency of every waveform of one record, one line per
 * channel. */
static void printRecord(ViInt32 record, ViInt32 channels, ViInt32 length, const ViReal64* samples,
                        const wavex4410_WaveformInfo* info, const ViReal64* frequency) {
  for (ViInt32 c = 0; c < channels; ++c) {
    const ViInt32 w = record * channels + c;
    const ViReal64* wave = samples + (size_t)w * (size_t)length;
    const ViInt32 actual = info[w].actualSamples;
    double low = INFINITY, high = -INFINITY, sum = 0.0;
    for (ViInt32 i = 0; i < actual; ++i) {
      low = fmin(low, wave[i]);
      high = fmax(high, wave[i]);
      sum += wave[i];
    }
    if (actual <= 0) low = high = sum = 0.0;
    printf("%6d %7d %7d %14.6g %15.6g %11.5f %11.5f %11.5f %14.6g\n", (int)record, (int)c, (int)actual,
           info[w].relativeInitialX, info[w].xIncrement, low, high, actual > 0 ? sum / actual : 0.0,
           frequency[w]);
  }
}

int main(void) {
  ViSession vi = VI_NULL;
  if (failed(VI_NULL,
             wavex4410_InitWithOptions("SimulatedDigitizer", VI_FALSE, VI_FALSE,
                                       "Simulate=1,DriverSetup=Model:4412 (8CH - 410T)", &vi),
             "open"))
    return 1;
  int ok =
      !failed(vi, wavex4410_SetAttributeViBoolean(vi, kChannelList, WAVEX_ATTR_CHANNEL_ENABLED, VI_TRUE),
              "channels enabled") &&
      !failed(vi, wavex4410_SetAttributeViReal64(vi, kChannelList, WAVEX_ATTR_VERTICAL_RANGE, 2.0),
              "vertical range") &&
      !failed(vi, wavex4410_SetAttributeViInt32(vi, kChannelList, WAVEX_ATTR_VERTICAL_COUPLING, kCouplingDC),
              "coupling") &&
      !failed(vi, wavex4410_SetAttributeViReal64(vi, "", WAVEX_ATTR_MIN_SAMPLE_RATE, 1.25e8),
              "sample rate") &&
      !failed(vi, wavex4410_SetAttributeViInt64(vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, kMinSamples),
              "record length") &&
      !failed(vi, wavex4410_SetAttributeViInt64(vi, "", WAVEX_ATTR_HORZ_NUM_RECORDS, kRecords), "records") &&
      !failed(vi, wavex4410_SetAttributeViInt32(vi, "", WAVEX_ATTR_TRIGGER_TYPE, kTriggerEdge),
              "trigger type") &&
      !failed(vi, wavex4410_SetAttributeViString(vi, "", WAVEX_ATTR_TRIGGER_SOURCE, "0"), "trigger source") &&
      !failed(vi, wavex4410_SetAttributeViReal64(vi, "", WAVEX_ATTR_TRIGGER_LEVEL, 0.0), "trigger level") &&
      !failed(vi, wavex4410_SetAttributeViInt32(vi, "", WAVEX_ATTR_TRIGGER_SLOPE, kSlopePositive),
              "trigger slope");
  ViInt64 length64 = 0, records64 = 0;
  ViReal64 rate = 0.0;
  ok = ok &&
       !failed(vi, wavex4410_GetAttributeViInt64(vi, "", WAVEX_ATTR_HORZ_RECORD_LENGTH, &length64),
               "record length") &&
       !failed(vi, wavex4410_GetAttributeViInt64(vi, "", WAVEX_ATTR_HORZ_NUM_RECORDS, &records64),
               "records") &&
       !failed(vi, wavex4410_GetAttributeViReal64(vi, "", WAVEX_ATTR_HORZ_SAMPLE_RATE, &rate), "sample rate");
  const ViInt32 length = (ViInt32)length64, waveforms = (ViInt32)records64 * kChannels;
  ViReal64* samples = NULL;
  wavex4410_WaveformInfo* info = NULL;
  ViReal64* frequency = NULL;
  if (ok) {
    samples = calloc((size_t)length * (size_t)waveforms, sizeof *samples);
    info = calloc((size_t)waveforms, sizeof *info);
    frequency = calloc((size_t)waveforms, sizeof *frequency);
    ok = samples != NULL && info != NULL && frequency != NULL;
    if (!ok) fprintf(stderr, "no memory for %d waveforms of %d samples\n", (int)waveforms, (int)length);
  }
  /* The read starts the acquisition and fetches it; a fetch afterwards gets the same records. */
  ok = ok && !failed(vi, wavex4410_Read(vi, kChannelList, 5.0, length, samples, info), "read") &&
       !failed(vi, wavex4410_Fetch(vi, kChannelList, 5.0, length, samples, info), "fetch");
  /* The measurement is made on the records just fetched, one result per waveform. */
  ok = ok && !failed(vi, wavex4410_FetchMeasurement(vi, kChannelList, 5.0, kMeasureFrequency, frequency),
                     "frequency measurement");
  if (ok) {
    /* Waveform w is record w / 8 of the channel at list position w % 8, for the samples, their
     * waveform records and the measurements alike. */
    const ViInt32 records = waveforms / kChannels;
    printf("%d channels, %d records of %d samples at %g S/s\n", kChannels, (int)records, (int)length, rate);
    printf(
        "record channel samples  initial X (s)   increment (s)     min (V)     max (V)    mean (V)"
        " frequency (Hz)\n");
    for (ViInt32 r = 0; r < records; ++r) printRecord(r, kChannels, length, samples, info, frequency);
  }
  free(samples);
  free(info);
  free(frequency);
  if (failed(vi, wavex4410_close(vi), "close")) ok = 0;
  return ok ? 0 : 1;
}
