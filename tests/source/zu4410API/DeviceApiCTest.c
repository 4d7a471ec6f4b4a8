/* The device API as a C program sees it: simulated sessions opened, read, written and closed
 * through the exported functions only. Prints each failed check and exits with 1 when one
 * failed. Run it as the first user of the library in its process: it checks handle numbers. */
#include <math.h>
#include <pthread.h>
#include <stddef.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "zu4410API.h"

/* Attribute ids passed as the attribute argument of the get and set calls. The fetch test below
   uses the header's ZU4410API_ATTR_ names for the same purpose. */
#define CHANNEL_COUNT 1050203
#define VERTICAL_RANGE 1250001
#define VERTICAL_COUPLING 1250003
#define TRIGGER_TYPE 1250012
#define TRIGGER_SOURCE 1250013
#define NUMBER_OF_RECORDS 1150001

/* Status codes as the calls return them. The casts turn the unsigned hex literals into the
   negative int32_t values that CHECK_CODE compares against. */
static const int32_t kUnknownAttribute = (int32_t)0xBFFA000C;
static const int32_t kInvalidParameter = (int32_t)0xBFFA000F;
static const int32_t kWrongType = (int32_t)0xBFFA0014;
static const int32_t kInvalidHandle = (int32_t)0xBFFA1190;
static const int32_t kInternal = (int32_t)0xBFFA4001;
static const int32_t kAlreadyOpen = (int32_t)0xBFFA402E;

/* Counts failed checks across every test function. main turns any nonzero count into exit status
   1. */
static int failures = 0;

/* Records a failure and carries on rather than stopping. One run therefore reports every failed
   check with its file and line. */
#define CHECK(condition)                                                            \
  do {                                                                              \
    if (!(condition)) {                                                             \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      ++failures;                                                                   \
    }                                                                               \
  } while (0)

/* Evaluates the call once into code_, so the value printed is the one that was compared. Both
   codes print as unsigned hex, so negative error codes show their bit pattern. */
#define CHECK_CODE(expected, call)                                                               \
  do {                                                                                           \
    const int32_t code_ = (call);                                                                \
    if (code_ != (expected)) {                                                                   \
      fprintf(stderr, "%s:%d: %s returned 0x%08X, expected 0x%08X\n", __FILE__, __LINE__, #call, \
              (unsigned)code_, (unsigned)(expected));                                            \
      ++failures;                                                                                \
    }                                                                                            \
  } while (0)

/* The caller's grow callback: a malloc'd buffer that starts as "{}". */
static bool grow(zu4410API_Status* record, uint32_t size) {
  /* Size 0 is the release request. It frees the buffer and resets the record, so a later request
     starts again from a NULL text; release() relies on this. */
  if (size == 0) {
    free(record->text);
    record->text = NULL;
    record->capacity = 0;
    return true;
  }
  /* The buffer never shrinks. A request no larger than the current capacity keeps the buffer and
     its text as they are. */
  if (size <= record->capacity) return true;
  /* realloc of a NULL text acts as malloc, so the first request allocates. */
  char* buffer = (char*)realloc(record->text, size);
  /* On failure, text and capacity keep their old values, and false tells the library that the
     buffer did not grow. */
  if (buffer == NULL) return false;
  /* Only a newly allocated buffer is written with "{}". A grown buffer keeps its contents through
     realloc. */
  if (record->text == NULL) strcpy(buffer, "{}");
  record->text = buffer;
  record->capacity = size;
  return true;
}

/* Code 0 lets the calls do their work (see the entry rule test). The text stays NULL until the
   library asks grow for a buffer. */
static zu4410API_Status fresh(void) {
  zu4410API_Status status = {0, 0, grow, NULL};
  return status;
}

/* Frees the text through grow's size-0 path. Each test releases every status it made with fresh(). */
static void release(zu4410API_Status* status) { grow(status, 0); }

/* Returns false when the library never wrote any text, so a check against an untouched status
   fails instead of dereferencing NULL. */
static bool contains(const zu4410API_Status* status, const char* text) {
  return status->text != NULL && strstr(status->text, text) != NULL;
}

/* Opens one session per model and checks its channel count and some defaults. It then closes all
   of them and shows that handle numbers are not reused. */
static void opensEveryModel(void) {
  /* Each model id paired with the channel count the test expects for it. */
  const struct {
    int32_t productId;
    int32_t channels;
  } models[] = {{0x7790, 4}, {0x7791, 8}, {0x7793, 8}, {0x7794, 4}, {0x7795, 8}};
  uint64_t handles[5];
  for (int i = 0; i < 5; ++i) {
    char name[32];
    /* Each model gets a distinct resource name, because a second open of one name is refused (see
       the next test). */
    snprintf(name, sizeof name, "SimModel%d", i);
    zu4410API_Status status = fresh();
    /* Zeroed first, so the handle check below cannot pass on a stale value. */
    handles[i] = 0;
    CHECK_CODE(0, zu4410API_OpenSimulatedSession("", name, models[i].productId, &handles[i], 0, &status));
    /* The first sessions of the process: handles count from 1. */
    CHECK(handles[i] == (uint64_t)(i + 1));
    int32_t channels = 0;
    CHECK_CODE(0, zu4410API_GetAttributeInt32(handles[i], NULL, CHANNEL_COUNT, &channels, &status));
    CHECK(channels == models[i].channels);
    int32_t type = 0;
    /* Options value 1 reads the value currently set; after a set, writesAndReadsValues reads back
       7 this way. A fresh session's trigger type reads 6. */
    CHECK_CODE(0, zu4410API_GetAttributeWithOptionsInt32(handles[i], "", TRIGGER_TYPE, 1, &type, &status));
    CHECK(type == 6);
    /* Starts at -1, so the check shows that the call wrote the 1. */
    int32_t coupling = -1;
    /* Vertical coupling is read per channel, so this call names channel "0". */
    CHECK_CODE(
        0, zu4410API_GetAttributeWithOptionsInt32(handles[i], "0", VERTICAL_COUPLING, 1, &coupling, &status));
    CHECK(coupling == 1);
    /* The default of an enumeration is of the enumeration's own type. */
    CHECK_CODE(kWrongType,
               zu4410API_GetAttributeWithOptionsInt32(handles[i], "", TRIGGER_TYPE, 2, &type, &status));
    /* The refused read leaves the output as it was: type still holds 6 from the earlier read. */
    CHECK(type == 6);
    release(&status);
  }
  /* A NULL status is accepted by close as well. */
  for (int i = 0; i < 5; ++i) CHECK_CODE(0, zu4410API_CloseSession(handles[i], NULL));
  /* Once closed, the handle is unknown, so a second close gets kInvalidHandle. */
  CHECK_CODE(kInvalidHandle, zu4410API_CloseSession(handles[0], NULL));
  uint64_t again = 0;
  /* The five sessions took handles 1 to 5. Reopening the now free first name gets 6, not a
     recycled 1. */
  CHECK_CODE(0, zu4410API_OpenSimulatedSession("", "SimModel0", 0x7790, &again, 0, NULL));
  CHECK(again == 6);
  CHECK_CODE(0, zu4410API_CloseSession(again, NULL));
}

static void refusesASecondOpenOfOneResource(void) {
  uint64_t first = 0;
  /* Starts at 99 to show that a refused open writes 0 to the handle. */
  uint64_t second = 99;
  zu4410API_Status status = fresh();
  CHECK_CODE(0, zu4410API_OpenSimulatedSession("", "PXI1Slot2", 0x7793, &first, 0, NULL));
  /* The name differs only in letter case and still counts as the resource already open, so the
     library compares names without regard to case. */
  CHECK_CODE(kAlreadyOpen, zu4410API_OpenSimulatedSession("", "pxi1SLOT2", 0x7793, &second, 0, &status));
  CHECK(second == 0);
  /* The refusal writes JSON into the caller's status, naming the component. */
  CHECK(contains(&status, "\"component\":\"zu4410api\""));
  /* A NULL handle pointer is refused with kInvalidParameter. */
  CHECK_CODE(kInvalidParameter, zu4410API_OpenSimulatedSession("", "Other", 0x7793, NULL, 0, NULL));
  second = 99;
  /* A NULL resource name is refused too, and the handle output is still zeroed. */
  CHECK_CODE(kInvalidParameter, zu4410API_OpenSimulatedSession("", NULL, 0x7793, &second, 0, NULL));
  CHECK(second == 0);
  CHECK_CODE(0, zu4410API_CloseSession(first, NULL));
  release(&status);
}

static void followsTheEntryRuleAndTheLastErrorStores(uint64_t handle) {
  zu4410API_Status failed = fresh();
  /* A status that already carries an error: under the entry rule each call returns that code, here
     -5, without doing its work. */
  failed.code = -5;
  int32_t value = 1234;
  CHECK_CODE(-5, zu4410API_GetAttributeInt32(handle, NULL, CHANNEL_COUNT, &value, &failed));
  /* The read did not run, so value keeps 1234. */
  CHECK(value == 1234);
  /* Close follows the entry rule too, so the session stays open for the tests that main runs after
     this one. */
  CHECK_CODE(-5, zu4410API_CloseSession(handle, &failed));

  char text[4096];
  /* Both stores are emptied first. Handle 0 addresses the process's store; a session handle
     addresses that session's store. */
  zu4410API_clearLastError(0);
  zu4410API_clearLastError(handle);
  /* With a NULL status, the error goes to the session's last-error store. */
  CHECK_CODE(kUnknownAttribute, zu4410API_GetAttributeInt32(handle, NULL, 42, &value, NULL));
  /* The returned length counts the terminator: JSON of n characters returns n + 1. */
  const size_t length = zu4410API_getLastErrorJSON(handle, text, sizeof text);
  CHECK(length == strlen(text) + 1);
  CHECK(strstr(text, "\"kUsageTypeAttributeIdentifier\",\"value\":42") != NULL);
  /* A NULL buffer of size 0 returns only the length. The process store is still empty, and "{}"
     plus its terminator is 3. */
  CHECK(zu4410API_getLastErrorJSON(0, NULL, 0) == 3);
  /* The first error stays until cleared. */
  double wrong = 0;
  /* A second error on the session leaves the first in place, so the length read below is
     unchanged. */
  CHECK_CODE(kWrongType, zu4410API_GetAttributeDouble(handle, NULL, CHANNEL_COUNT, &wrong, NULL));
  CHECK(zu4410API_getLastErrorJSON(handle, NULL, 0) == length);
  /* A 5-byte buffer receives the first 4 characters and a terminator. The call still returns the
     full length, so the caller can size a second read. */
  char small[5] = "xxxx";
  CHECK(zu4410API_getLastErrorJSON(handle, small, sizeof small) == length);
  CHECK(strncmp(small, text, 4) == 0 && small[4] == '\0');
  zu4410API_clearLastError(handle);
  /* After clearing, the store reads "{}" again: 3 bytes with the terminator. */
  CHECK(zu4410API_getLastErrorJSON(handle, text, sizeof text) == 3);
  CHECK(strcmp(text, "{}") == 0);

  /* Without a session the process's store takes the error. */
  CHECK_CODE(kInvalidHandle, zu4410API_GetAttributeInt32(handle + 1000, NULL, CHANNEL_COUNT, &value, NULL));
  CHECK(zu4410API_getLastErrorJSON(0, text, sizeof text) > 3);
  CHECK(strstr(text, "\"error_constant\"") != NULL);
  /* An unknown handle reads the process store as well. Clearing through that handle leaves the
     store as it was; only clearing with 0 empties it, as the next two checks show. */
  CHECK(zu4410API_getLastErrorJSON(handle + 1000, NULL, 0) == strlen(text) + 1);
  zu4410API_clearLastError(handle + 1000);
  CHECK(zu4410API_getLastErrorJSON(0, NULL, 0) == strlen(text) + 1);
  zu4410API_clearLastError(0);
  CHECK(zu4410API_getLastErrorJSON(0, NULL, 0) == 3);
  release(&failed);
}

static void readsStringsIntoCallersBuffers(uint64_t handle) {
  zu4410API_Status status = fresh();
  char buffer[32];
  /* Filled with 'x' so the checks can tell which bytes the library wrote. */
  memset(buffer, 'x', sizeof buffer);
  /* "VAL_IMMEDIATE": 13 characters and the terminator. */
  CHECK_CODE(14, zu4410API_GetAttributeWithOptionsString(handle, "", TRIGGER_SOURCE, 1, NULL, 32, &status));
  /* A size of 0 is treated like no buffer: the same 14 is returned and nothing is written. */
  CHECK_CODE(14, zu4410API_GetAttributeWithOptionsString(handle, "", TRIGGER_SOURCE, 1, buffer, 0, &status));
  CHECK(buffer[0] == 'x');
  /* Exactly 14 bytes hold the text and its terminator, so the call returns 0. */
  CHECK_CODE(0, zu4410API_GetAttributeWithOptionsString(handle, "", TRIGGER_SOURCE, 1, buffer, 14, &status));
  CHECK(strcmp(buffer, "VAL_IMMEDIATE") == 0);
  memset(buffer, 'x', sizeof buffer);
  /* With 13 bytes, 12 characters and a terminator fill buffer[0..12], and buffer[13] is left
     alone. The call again returns the 14 needed. */
  CHECK_CODE(14, zu4410API_GetAttributeWithOptionsString(handle, "", TRIGGER_SOURCE, 1, buffer, 13, &status));
  CHECK(strcmp(buffer, "VAL_IMMEDIAT") == 0);
  CHECK(buffer[13] == 'x');
  /* Options 3 is neither the current value (1) nor the default (2), so it is refused, and the
     error is also stored in status.code. */
  CHECK_CODE(kInvalidParameter,
             zu4410API_GetAttributeWithOptionsString(handle, "", TRIGGER_SOURCE, 3, buffer, 32, &status));
  CHECK(status.code == kInvalidParameter);
  release(&status);
}

static void refusesUnknownIdsWrongTypesOptionsAndNullPointers(uint64_t handle) {
  /* Each case keeps its call's return code, the code expected, and a fragment that the status JSON
     must contain. All calls run first and are judged in the loop below. */
  struct {
    const char* name;
    int32_t expected;
    int32_t code;
    const char* item;
  } cases[4];
  /* One status per case, so each case's JSON is checked on its own. */
  zu4410API_Status s[4] = {fresh(), fresh(), fresh(), fresh()};
  double d = 0;
  int32_t i = 0;
  cases[0].name = "unknown id";
  cases[0].expected = kUnknownAttribute;
  /* Attribute id 1 is unknown. The expected JSON entry names the channel that was passed. */
  cases[0].code = zu4410API_GetAttributeDouble(handle, "0", 1, &d, &s[0]);
  cases[0].item = "\"usage\":\"kUsageTypeChannelName\",\"value\":\"0\"";
  cases[1].name = "double read of an int32";
  cases[1].expected = kWrongType;
  /* The channel count is an int32 attribute, so reading it as a double is the wrong type. The JSON
     names the attribute id. */
  cases[1].code = zu4410API_GetAttributeDouble(handle, NULL, CHANNEL_COUNT, &d, &s[1]);
  cases[1].item = "\"usage\":\"kUsageTypeAttributeIdentifier\",\"value\":1050203";
  cases[2].name = "int32 read of a channel's double";
  cases[2].expected = kWrongType;
  /* Vertical range on a channel is a double, so reading it as int32 is refused. */
  cases[2].code = zu4410API_GetAttributeWithOptionsInt32(handle, "0", VERTICAL_RANGE, 1, &i, &s[2]);
  cases[2].item = "\"usage\":\"kUsageTypeChannelName\",\"value\":\"0\"";
  cases[3].name = "options 3";
  cases[3].expected = kInvalidParameter;
  /* Options 3 on a valid attribute is an invalid parameter. The expected JSON names the
     translator. */
  cases[3].code = zu4410API_GetAttributeWithOptionsDouble(handle, "0", VERTICAL_RANGE, 3, &d, &s[3]);
  cases[3].item = "\"translator\":\"mxlator_zu4410API\"";
  for (int c = 0; c < 4; ++c) {
    /* A case fails on a wrong return, on a status code that differs from the expected one, or on a
       missing fragment. The JSON is printed to help diagnose it. */
    if (cases[c].code != cases[c].expected || s[c].code != cases[c].expected ||
        !contains(&s[c], cases[c].item)) {
      fprintf(stderr, "%s: 0x%08X %s\n", cases[c].name, (unsigned)cases[c].code, s[c].text ? s[c].text : "");
      ++failures;
    }
    release(&s[c]);
  }
  /* With both an unknown id and options 3, the unknown id is the one reported. */
  CHECK_CODE(kUnknownAttribute, zu4410API_GetAttributeWithOptionsDouble(handle, "0", 1, 3, &d, NULL));
  CHECK_CODE(kUnknownAttribute, zu4410API_ResetAttribute(handle, NULL, 1, NULL));
  /* NULL output pointers are refused with kInvalidParameter across the getters, including the
     session-state and timestamp calls below. */
  CHECK_CODE(kInvalidParameter, zu4410API_GetAttributeInt32(handle, NULL, CHANNEL_COUNT, NULL, NULL));
  CHECK_CODE(kInvalidParameter, zu4410API_GetSessionState(handle, NULL, NULL));
  CHECK_CODE(kInvalidParameter, zu4410API_GetStartTimestampInformation(handle, &i, &i, &i, NULL, &d, NULL));
  /* A NULL string for a string set returns kInternal, not kInvalidParameter like the NULL outputs
     above. */
  CHECK_CODE(kInternal, zu4410API_SetAttributeString(handle, "", TRIGGER_SOURCE, NULL, NULL));
  /* These calls ran with a NULL status, so their errors went to the session store. Clearing it
     keeps the later tests' reads clean. */
  zu4410API_clearLastError(handle);
}

static void writesAndReadsValues(uint64_t handle) {
  zu4410API_Status status = fresh();
  int64_t records = 0;
  CHECK_CODE(0, zu4410API_SetAttributeInt64(handle, "", NUMBER_OF_RECORDS, 7, &status));
  /* Option 1 reads back the 7 just set. Option 2 reads the default, 1, which the set does not
     change. */
  CHECK_CODE(0, zu4410API_GetAttributeWithOptionsInt64(handle, "", NUMBER_OF_RECORDS, 1, &records, &status));
  CHECK(records == 7);
  CHECK_CODE(0, zu4410API_GetAttributeWithOptionsInt64(handle, "", NUMBER_OF_RECORDS, 2, &records, &status));
  CHECK(records == 1);
  /* Channel "1" gets its own range and reads it back with option 1. */
  CHECK_CODE(0, zu4410API_SetAttributeDouble(handle, "1", VERTICAL_RANGE, 2.0, &status));
  double range = 0;
  CHECK_CODE(0, zu4410API_GetAttributeWithOptionsDouble(handle, "1", VERTICAL_RANGE, 1, &range, &status));
  CHECK(range == 2.0);
  int32_t state = 0;
  CHECK_CODE(0, zu4410API_GetSessionState(handle, &state, &status));
  /* Settings alone leave state 1. The fetch test sees 8 after Commit and Initiate. */
  CHECK(state == 1);
  /* Every call succeeded, so the status still holds 0. */
  CHECK(status.code == 0);
  release(&status);
}

/* Per-thread work: the shared handle and a count of results that were neither 8 channels with code
   0 nor kInvalidHandle. */
struct Hammer {
  uint64_t handle;
  int unexpected;
};

/* Reads the channel count up to 2000 times. The session is opened with a model that
   opensEveryModel shows has 8 channels. */
static void* hammer(void* argument) {
  struct Hammer* h = (struct Hammer*)argument;
  for (int n = 0; n < 2000; ++n) {
    int32_t channels = 0;
    const int32_t code = zu4410API_GetAttributeInt32(h->handle, NULL, CHANNEL_COUNT, &channels, NULL);
    /* The close has taken effect, so the thread stops. */
    if (code == kInvalidHandle) break;
    /* Any other code, or code 0 with a wrong count, is counted as unexpected. */
    if (code != 0 || channels != 8) ++h->unexpected;
  }
  return NULL;
}

/* Calls on one session from several threads while it is closed: each call either completes or
 * finds the handle gone. */
static void survivesACloseAmidCalls(void) {
  uint64_t handle = 0;
  CHECK_CODE(0, zu4410API_OpenSimulatedSession("", "Busy", 0x7793, &handle, 0, NULL));
  pthread_t threads[4];
  /* Each thread gets its own Hammer, so no counter is written by two threads. */
  struct Hammer work[4];
  for (int t = 0; t < 4; ++t) {
    work[t].handle = handle;
    work[t].unexpected = 0;
    pthread_create(&threads[t], NULL, hammer, &work[t]);
  }
  /* Closed while the threads may still be starting or running. A thread that starts late only sees
     kInvalidHandle and stops at once. */
  CHECK_CODE(0, zu4410API_CloseSession(handle, NULL));
  for (int t = 0; t < 4; ++t) {
    /* Joined before its counter is read, so the thread's writes are complete. */
    pthread_join(threads[t], NULL);
    CHECK(work[t].unexpected == 0);
  }
  /* The kInvalidHandle errors were reported with a NULL status and no session, so they went to the
     process store; this empties it. */
  zu4410API_clearLastError(0);
}

/* The waveform record as the header declares it: 64 bytes, the fields where the library writes
 * them. */
static void declaresTheWaveformRecord(void) {
  /* 64 bytes in eight 8-byte slots. actualSamples sits at 24 and offset at 32, the same offsets
     the Info struct in the fetch test gets from an int32_t followed by padding. */
  CHECK(sizeof(zu4410API_WaveformInfo) == 64);
  CHECK(offsetof(zu4410API_WaveformInfo, absoluteInitialX) == 0);
  CHECK(offsetof(zu4410API_WaveformInfo, relativeInitialX) == 8);
  CHECK(offsetof(zu4410API_WaveformInfo, xIncrement) == 16);
  CHECK(offsetof(zu4410API_WaveformInfo, actualSamples) == 24);
  CHECK(offsetof(zu4410API_WaveformInfo, offset) == 32);
  CHECK(offsetof(zu4410API_WaveformInfo, gain) == 40);
  CHECK(offsetof(zu4410API_WaveformInfo, reserved1) == 48);
  CHECK(offsetof(zu4410API_WaveformInfo, reserved2) == 56);
}

/* A simulated acquisition with the header's names only: two records of two channels, fetched
 * as 16-bit codes into buffers laid out by the fetch contract, then as volts. */
static void fetchesByTheHeadersContract(void) {
  uint64_t handle = 0;
  CHECK_CODE(0, zu4410API_OpenSimulatedSession("", "SimFetch", 0x7794, &handle, 0, NULL));
  /* Only channels 1 and 3 are enabled and selected for fetching, so each record yields two
     waveforms. */
  const char* channels[] = {"1", "3"};
  for (int c = 0; c < 2; ++c) {
    CHECK_CODE(0, zu4410API_SetAttributeBoolean(handle, channels[c], ZU4410API_ATTR_CHANNEL_ENABLED, 1, NULL));
    CHECK_CODE(0, zu4410API_SetAttributeBoolean(handle, channels[c], ZU4410API_ATTR_FETCH_CHANNEL_SELECTED, 1,
                                                NULL));
  }
  /* Two records of at least 300 points each, and both records fetched. */
  CHECK_CODE(0, zu4410API_SetAttributeInt64(handle, NULL, ZU4410API_ATTR_NUMBER_OF_RECORDS, 2, NULL));
  CHECK_CODE(0, zu4410API_SetAttributeInt64(handle, NULL, ZU4410API_ATTR_MIN_NUMBER_OF_POINTS, 300, NULL));
  CHECK_CODE(0, zu4410API_SetAttributeInt64(handle, NULL, ZU4410API_ATTR_FETCH_NUMBER_OF_RECORDS, 2, NULL));
  /* Zero noise keeps the peak of each wave steady, which the 2 percent comparison below relies on. */
  CHECK_CODE(0, zu4410API_SetAttributeDouble(handle, NULL, ZU4410API_ATTR_SIMULATED_NOISE, 0.0, NULL));
  CHECK_CODE(0, zu4410API_SetAttributeInt32(handle, NULL, ZU4410API_ATTR_FETCH_RELATIVE_TO,
                                            ZU4410API_RELATIVE_TO_START, NULL));
  CHECK_CODE(0, zu4410API_Initiate(handle, NULL));
  int64_t waveforms = 0;
  int64_t samples = 0;
  CHECK_CODE(0, zu4410API_GetAttributeInt64(handle, NULL, ZU4410API_ATTR_FETCH_NUMBER_OF_WAVEFORMS, &waveforms,
                                            NULL));
  CHECK_CODE(0, zu4410API_GetAttributeInt64(handle, NULL, ZU4410API_ATTR_ACTUAL_RECORD_LENGTH, &samples, NULL));
  /* 2 records × 2 selected channels = 4 waveforms. */
  CHECK(waveforms == 4);
  CHECK(samples >= 300);
  /* Returns before allocating when the counts disagree, because the arrays below hold exactly 4
     waveforms. The 100000 cap bounds the allocation. */
  if (waveforms != 4 || samples < 300 || samples > 100000) {
    zu4410API_CloseSession(handle, NULL);
    return;
  }
  int16_t* raw[4];
  double* volts[4];
  void* data[4];
  zu4410API_WaveformInfo info[4];
  /* Fetch takes one data pointer and one info pointer per waveform, in the same order. Each info
     pointer points into info. */
  void* records[4];
  for (int w = 0; w < 4; ++w) {
    raw[w] = (int16_t*)calloc((size_t)samples, sizeof(int16_t));
    volts[w] = (double*)calloc((size_t)samples, sizeof(double));
    records[w] = &info[w];
  }
  CHECK_CODE(0, zu4410API_SetAttributeInt32(handle, NULL, ZU4410API_ATTR_FETCH_DATA_TYPE, ZU4410API_FETCH_INT16,
                                            NULL));
  /* The data pointers point at int16 buffers while the fetch data type is int16. */
  for (int w = 0; w < 4; ++w) data[w] = raw[w];
  CHECK_CODE(0, zu4410API_Fetch(handle, data, records, 5.0, NULL));
  /* Each record draws a new phase when fetched again: compare the peaks, not the samples. */
  double peakFromRaw[4];
  for (int w = 0; w < 4; ++w) {
    CHECK(info[w].actualSamples == samples);
    CHECK(info[w].gain > 0.0);
    peakFromRaw[w] = 0.0;
    for (int64_t n = 0; n < samples; ++n) {
      /* Raw codes become volts as code × gain + offset, using each waveform's own info. */
      const double v = fabs(raw[w][n] * info[w].gain + info[w].offset);
      if (v > peakFromRaw[w]) peakFromRaw[w] = v;
    }
  }
  CHECK_CODE(0, zu4410API_SetAttributeInt32(handle, NULL, ZU4410API_ATTR_FETCH_DATA_TYPE, ZU4410API_FETCH_DOUBLE,
                                            NULL));
  for (int w = 0; w < 4; ++w) data[w] = volts[w];
  CHECK_CODE(0, zu4410API_Fetch(handle, data, records, 5.0, NULL));
  for (int w = 0; w < 4; ++w) {
    /* Scaled fetches report gain 1.0, because the samples are already in volts. */
    CHECK(info[w].gain == 1.0);
    double peak = 0.0;
    for (int64_t n = 0; n < samples; ++n) peak = fabs(volts[w][n]) > peak ? fabs(volts[w][n]) : peak;
    CHECK(peak > 0.0);
    /* The peaks must agree within 2 percent. For example, peaks of 1.00 and 0.99 differ by 0.01,
       within the tolerance of 0.02 × 0.99. */
    CHECK(fabs(peak - peakFromRaw[w]) <= 0.02 * peak);
    free(raw[w]);
    free(volts[w]);
  }
  CHECK_CODE(0, zu4410API_CloseSession(handle, NULL));
}

int main(void) {
  /* Opens no session, so opensEveryModel's sessions are still the process's first and get handles
     1 to 5. */
  declaresTheWaveformRecord();
  opensEveryModel();
  refusesASecondOpenOfOneResource();
  uint64_t handle = 0;
  /* One 8-channel session is shared by the next four tests. They run in this order, and the entry
     rule test leaves the session open because close with a failed status does nothing. */
  CHECK_CODE(0, zu4410API_OpenSimulatedSession("", "Sim8", 0x7795, &handle, 0, NULL));
  followsTheEntryRuleAndTheLastErrorStores(handle);
  readsStringsIntoCallersBuffers(handle);
  refusesUnknownIdsWrongTypesOptionsAndNullPointers(handle);
  writesAndReadsValues(handle);
  CHECK_CODE(0, zu4410API_CloseSession(handle, NULL));
  survivesACloseAmidCalls();
  fetchesByTheHeadersContract();
  /* Every failed check has already been printed; this adds the total. */
  if (failures != 0) {
    fprintf(stderr, "%d checks failed\n", failures);
    return 1;
  }
  printf("all checks passed\n");
  return 0;
}
