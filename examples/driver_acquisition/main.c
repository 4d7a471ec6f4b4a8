/* Acquires multi-record waveforms from a simulated 8-channel digitizer through the IVI-C driver,
 * as an application writes it: vertical range, timing, number of records and an edge trigger,
 * initiate; wavex4410_Fetch of every record of every channel as volts and the frequency of every
 * waveform; a summary per record. A failing call prints the driver's error code and description
 * and ends the program after closing the session.
 * Usage: zu_driver_example */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "wavex4410.h"

enum { kChannels = 8, kRecords = 3, kMinSamples = 2000 };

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
      !failed(vi, wavex4410_ConfigureVertical(vi, kChannelList, 2.0, 0.0, WAVEX_VAL_DC, 1.0, VI_TRUE),
              "vertical range") &&
      !failed(vi, wavex4410_ConfigureHorizontalTiming(vi, 1.25e8, kMinSamples, 50.0, kRecords, VI_TRUE),
              "timing and records") &&
      !failed(vi, wavex4410_ConfigureTriggerEdge(vi, "0", WAVEX_VAL_POSITIVE, WAVEX_VAL_DC, 0.0, 0.0, 0.0),
              "edge trigger") &&
      !failed(vi, wavex4410_InitiateAcquisition(vi), "initiate");
  ViInt32 length = 0, waveforms = 0;
  ViReal64 rate = 0.0;
  ok = ok && !failed(vi, wavex4410_ActualRecordLength(vi, &length), "actual record length") &&
       !failed(vi, wavex4410_SampleRate(vi, &rate), "sample rate") &&
       !failed(vi, wavex4410_ActualNumWfms(vi, kChannelList, &waveforms), "number of waveforms");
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
  ok = ok && !failed(vi, wavex4410_Fetch(vi, kChannelList, 5.0, length, samples, info), "fetch");
  /* The measurement is made on the records just fetched, one result per waveform. */
  ok = ok && !failed(vi, wavex4410_FetchMeasurement(vi, kChannelList, 5.0, WAVEX_VAL_FREQUENCY, frequency),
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
