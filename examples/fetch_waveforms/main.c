/* Acquires multi-record waveforms from a simulated 8-channel digitizer through the device API:
 * vertical range, sample rate, record length, number of records and an edge trigger; commit,
 * initiate, fetch of every record of every channel as scaled doubles; a summary per record and
 * the waveforms as CSV (time, then one column per channel and record) for plotting.
 * Usage: zu_fetch_example [output.csv] */
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "zu4410API.h"

/* Fixes both the per-channel setup loop and the 24 waveforms fetched, laid out record by record. */
enum { kChannels = 8, kRecords = 3 };

/* The waveform information the fetch returns with each waveform (64 bytes). */
struct WaveformInfo {
  /* The field order must match what the fetch writes: three doubles (24 bytes), the int32 padded
     to 32, then four doubles, 64 bytes in all. */
  double absoluteInitialX;
  double relativeInitialX;
  double xIncrement;
  int32_t actualSamples;
  double offset;
  double gain;
  double reserved1;
  double reserved2;
};

/* Non-negative codes pass, so only negative results stop the program. */
static int failed(uint64_t handle, int32_t code, const char* what) {
  if (code >= 0) return 0;
  char json[2048];
  zu4410API_getLastErrorJSON(handle, json, sizeof json);
  fprintf(stderr, "%s failed: 0x%08X %s\n", what, (unsigned)code, json);
  return 1;
}

int main(int argc, char** argv) {
  /* Without an argument the CSV goes to the working directory. */
  const char* csvPath = argc > 1 ? argv[1] : "waveforms.csv";
  uint64_t handle = 0;
  if (failed(0, zu4410API_OpenSimulatedSession("", "SimulatedDigitizer", 0x7795, &handle, 0, NULL), "open"))
    return 1;
  int ok = 1;
  /* Four bytes hold the names "0" to "7" with their terminator. */
  char channel[4];
  /* The loop stops at the first channel whose setup fails. */
  for (int c = 0; c < kChannels && ok; ++c) {
    snprintf(channel, sizeof channel, "%d", c);
    ok = !failed(handle, zu4410API_SetAttributeBoolean(handle, channel, 1250005, 1, NULL),
                 "channel enabled") &&
         !failed(handle, zu4410API_SetAttributeDouble(handle, channel, 1250001, 2.0, NULL),
                 "vertical range") &&
         !failed(handle, zu4410API_SetAttributeBoolean(handle, channel, 1150501, 1, NULL), "fetch channel");
  }
  /* The chain runs each call only while every earlier one succeeded. The record count and the
     fetched-record count are both kRecords so the fetch returns all records, and commit precedes
     initiate. */
  ok = ok &&
       !failed(handle, zu4410API_SetAttributeDouble(handle, "", 1150009, 1.25e8, NULL), "sample rate") &&
       !failed(handle, zu4410API_SetAttributeInt64(handle, "", 1250009, 2000, NULL), "record length") &&
       !failed(handle, zu4410API_SetAttributeInt64(handle, "", 1150001, kRecords, NULL), "records") &&
       !failed(handle, zu4410API_SetAttributeInt64(handle, "", 1150080, kRecords, NULL), "fetch records") &&
       !failed(handle, zu4410API_SetAttributeInt32(handle, "", 1250012, 1, NULL), "edge trigger") &&
       !failed(handle, zu4410API_SetAttributeString(handle, "", 1250013, "0", NULL), "trigger source") &&
       !failed(handle, zu4410API_SetAttributeDouble(handle, "", 1250017, 0.0, NULL), "trigger level") &&
       !failed(handle, zu4410API_SetAttributeInt32(handle, "", 1150502, 8, NULL), "fetch data type") &&
       !failed(handle, zu4410API_Commit(handle, NULL), "commit") &&
       !failed(handle, zu4410API_Initiate(handle, NULL), "initiate");
  /* The actual rate and length are read after commit, since they can differ from the requested
     1.25e8 and 2000 and the length sizes the buffers. */
  double rate = 0.0;
  int64_t length = 0;
  ok =
      ok &&
      !failed(handle, zu4410API_GetAttributeDouble(handle, "", 1250010, &rate, NULL), "actual sample rate") &&
      !failed(handle, zu4410API_GetAttributeInt64(handle, "", 1250008, &length, NULL),
              "actual record length");
  double* data = NULL;
  struct WaveformInfo info[kChannels * kRecords];
  void* dataPointers[kChannels * kRecords];
  void* infoPointers[kChannels * kRecords];
  if (ok) {
    printf("%d channels, %d records of %lld samples at %g S/s\n", kChannels, kRecords, (long long)length,
           rate);
    /* One block holds all 24 waveforms back to back, length doubles each. */
    data = calloc((size_t)length * kChannels * kRecords, sizeof *data);
    ok = data != NULL;
  }
  if (ok) {
    for (int w = 0; w < kChannels * kRecords; ++w) {
      /* Waveform w starts at w × length; e.g. w 9 is record 1, channel 1. */
      dataPointers[w] = data + (size_t)w * (size_t)length;
      infoPointers[w] = &info[w];
    }
    /* Zeroing the info structures leaves any field the fetch does not write at 0. */
    memset(info, 0, sizeof info);
    ok = !failed(handle, zu4410API_Fetch(handle, dataPointers, infoPointers, 5.0, NULL), "fetch");
  }
  if (ok) {
    /* Waveforms come record by record, the channels of a record in channel order. */
    printf("record channel samples  initial X (s)   increment (s)        min (V)     max (V)    mean (V)\n");
    /* Waveform w is record w / 8 and channel w % 8, matching the pointer layout. */
    for (int w = 0; w < kChannels * kRecords; ++w) {
      const double* wave = data + (size_t)w * (size_t)length;
      double low = wave[0], high = wave[0], sum = 0.0;
      for (int32_t i = 0; i < info[w].actualSamples; ++i) {
        low = fmin(low, wave[i]);
        high = fmax(high, wave[i]);
        sum += wave[i];
      }
      printf("%6d %7d %7d %14.6g %15.6g %14.5f %11.5f %11.5f\n", w / kChannels, w % kChannels,
             (int)info[w].actualSamples, info[w].relativeInitialX, info[w].xIncrement, low, high,
             info[w].actualSamples > 0 ? sum / info[w].actualSamples : 0.0);
    }
    FILE* csv = fopen(csvPath, "w");
    ok = csv != NULL;
    if (ok) {
      fprintf(csv, "time_s");
      for (int w = 0; w < kChannels * kRecords; ++w)
        fprintf(csv, ",rec%d_ch%d", w / kChannels, w % kChannels);
      fprintf(csv, "\n");
      for (int64_t i = 0; i < length; ++i) {
        /* The time column uses waveform 0's initial X and increment for all columns. */
        fprintf(csv, "%.9g", info[0].relativeInitialX + (double)i * info[0].xIncrement);
        for (int w = 0; w < kChannels * kRecords; ++w)
          fprintf(csv, ",%.6g", data[(size_t)w * (size_t)length + (size_t)i]);
        fprintf(csv, "\n");
      }
      /* fclose is checked because buffered write errors surface there. */
      ok = fclose(csv) == 0;
      if (ok) printf("Waveforms written to %s\n", csvPath);
    }
  }
  free(data);
  /* The session is closed on every path after a successful open, and a failed close also makes the
     exit status 1. */
  if (failed(handle, zu4410API_CloseSession(handle, NULL), "close")) ok = 0;
  return ok ? 0 : 1;
}
