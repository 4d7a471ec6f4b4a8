/* The driver's session, error and configuration functions as a C program sees them. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "wavex4410.h"

/* Counts the failed CHECKs across all test functions. main turns it into the exit status, and
   withoutTheGeneralDriver prints the error text only when it is nonzero. */
static int failures = 0;

/* Records a failed condition with its file, line and source text and then carries on, so one run
   reports every failure. The do/while(0) wrapper lets the macro stand as a single statement after
   an unbraced if. */
#define CHECK(condition)                                                  \
  do {                                                                    \
    if (!(condition)) {                                                   \
      fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition);     \
      ++failures;                                                         \
    }                                                                     \
  } while (0)

/* Opens a simulated session on resource PXI1Slot2, with no ID query and no reset, by appending the
   given DriverSetup text to Simulate=1. Setup text that would overflow the 256-byte buffer is cut
   short by snprintf. */
static ViStatus openSimulated(const char* driverSetup, ViSession* vi) {
  char options[256];
  snprintf(options, sizeof options, "Simulate=1,DriverSetup=%s", driverSetup);
  return wavex4410_InitWithOptions("PXI1Slot2", VI_FALSE, VI_FALSE, options, vi);
}

/* Each row pairs the model name written into DriverSetup with the full model string the session
   must report through the instrument model attribute. */
static void opensEverySupportedModel(void) {
  static const char* const models[][2] = {
      {"4410R (4CH)", "ZU PXIe-4410R (4CH)"},           {"4410R (8CH)", "ZU PXIe-4410R (8CH)"},
      {"4411R (8CH)", "ZU PXIe-4411R (8CH)"},           {"4412 (4CH - 325T)", "ZU PXIe-4412 (4CH - 325T)"},
      {"4412 (8CH - 325T)", "ZU PXIe-4412 (8CH - 325T)"}, {"4412 (8CH - 410T)", "ZU PXIe-4412 (8CH - 410T)"}};
  size_t i;
  /* The row count comes from sizeof division, so adding a row needs no other change. */
  for (i = 0; i < sizeof models / sizeof models[0]; ++i) {
    char setup[64];
    ViSession vi = 0;
    ViStatus result;
    /* For example, row 0 gives the setup "Model:4410R (4CH)", which fits the 64-byte buffer. */
    snprintf(setup, sizeof setup, "Model:%s", models[i][0]);
    result = openSimulated(setup, &vi);
    CHECK(result == 0);
    /* Only a session that opened is read and closed. A failed open leaves nothing to close. */
    if (result == 0) {
      /* Starts empty so that a failed read makes the comparison fail on an empty string rather
         than on uninitialised bytes. */
      char model[256] = "";
      CHECK(wavex4410_GetAttributeViString(vi, "", IVI_ATTR_INSTRUMENT_MODEL, sizeof model, model) == 0);
      CHECK(strcmp(model, models[i][1]) == 0);
      CHECK(wavex4410_close(vi) == 0);
    }
  }
}

static void refusals(void) {
  /* Starts nonzero so that the later checks for 0 prove the failing open wrote its output. */
  ViSession vi = 99;
  ViStatus primary = 0;
  ViStatus secondary = 0;
  char elaboration[256];
  /* A null session pointer is refused. The error is then read back from handle 0, where a failed
     open leaves its error info. */
  CHECK(wavex4410_InitWithOptions("PXI1Slot2", VI_FALSE, VI_FALSE, "Simulate=1", NULL) ==
        WAVEX_ERROR_INVALID_PARAMETER);
  CHECK(wavex4410_GetErrorInfo(0, &primary, &secondary, elaboration) == 0);
  CHECK(primary == WAVEX_ERROR_INVALID_PARAMETER);
  /* The secondary code recorded for this refusal is pinned to a fixed value. */
  CHECK(secondary == (ViStatus)0xBFFC0005);

  /* "4410R" alone is not one of the model names that opensEverySupportedModel opens, so no model
     matches. */
  CHECK(openSimulated("Model:4410R;BoardType:PXIe", &vi) == WAVEX_ERROR_MODEL_NOT_FOUND);
  CHECK(vi == 0);
  /* Set nonzero again so that the next check again proves the output was written. */
  vi = 99;
  /* A valid model is given, but the value ko for Language is refused as a bad option value. */
  CHECK(openSimulated("Model:4410R (8CH);Language:ko", &vi) == WAVEX_ERROR_BAD_OPTION_VALUE);
  CHECK(vi == 0);
  /* Clears the error info that the refusals left on handle 0. Closing handle 0 must also report
     success. */
  wavex4410_ClearErrorInfo(0);
  CHECK(wavex4410_IviClose(0) == 0);
}

static void messages(void) {
  char texts[4][256];
  /* Holds the formatted output of errorHandler. */
  char report[642];
  ViInt32 language;
  for (language = 0; language < 4; ++language) {
    CHECK(wavex4410_GetErrorMessageWithLanguage(0, WAVEX_ERROR_INVALID_SESSION, sizeof texts[language],
                                                texts[language], language) == 0);
    CHECK(texts[language][0] != '\0');
  }
  /* Only neighbouring pairs are compared. This proves each language differs from the next one, not
     that all four differ from each other. */
  CHECK(strcmp(texts[0], texts[1]) != 0 && strcmp(texts[1], texts[2]) != 0 && strcmp(texts[2], texts[3]) != 0);
  /* errorHandler writes a report for the code and the function name. The report must contain this
     fixed hexadecimal text. */
  CHECK(wavex4410_errorHandler(0, WAVEX_ERROR_FUNCTION_NOT_SUPPORTED, "wavex4410_Commit", report) == 0);
  CHECK(strstr(report, "FFFFFFFFBFFA0011") != NULL);
  /* The global language is process-wide state. It is set back to 0 so that later tests read
     messages in language 0. */
  wavex4410_setGlobalLanguage(1);
  CHECK(wavex4410_getGlobalLanguage() == 1);
  wavex4410_setGlobalLanguage(0);
}

/* An acquisition configured, run and measured with the header's names of every value passed. */
static void acquiresWithNamedValues(void) {
  ViSession vi = 0;
  /* value and frequency start at values no successful call returns, so each check proves the call
     wrote its output. */
  ViInt32 value = -1;
  ViReal64 frequency = -1.0;
  /* !"text" is always false, so CHECK records the failure with the quoted text as its message. */
  if (openSimulated("Model:4410R (4CH)", &vi) != 0) {
    CHECK(!"a simulated session opens");
    return;
  }
  /* Each setting is passed by its header name. The coupling given here is read back below. */
  CHECK(wavex4410_ConfigureVertical(vi, "0", 2.0, 0.0, WAVEX_VAL_DC, 1.0, VI_TRUE) == 0);
  CHECK(wavex4410_ConfigureAcquisitionType(vi, WAVEX_VAL_NORMAL) == 0);
  /* After an edge trigger is configured, the trigger type attribute must read as edge without
     being set separately. */
  CHECK(wavex4410_ConfigureTriggerEdge(vi, "0", WAVEX_VAL_POSITIVE, WAVEX_VAL_DC, 0.0, 0.0, 0.0) == 0);
  CHECK(wavex4410_GetAttributeViInt32(vi, "", WAVEX_ATTR_TRIGGER_TYPE, &value) == 0);
  CHECK(value == WAVEX_VAL_EDGE_TRIGGER);
  CHECK(wavex4410_GetAttributeViInt32(vi, "0", WAVEX_ATTR_VERTICAL_COUPLING, &value) == 0);
  CHECK(value == WAVEX_VAL_DC);
  CHECK(wavex4410_SampleMode(vi, &value) == 0);
  CHECK(value == WAVEX_VAL_REAL_TIME);
  /* In simulation the acquisition must already be complete right after initiation, so the status
     is read once with no wait loop. */
  CHECK(wavex4410_InitiateAcquisition(vi) == 0);
  CHECK(wavex4410_AcquisitionStatus(vi, &value) == 0);
  CHECK(value == WAVEX_VAL_ACQ_COMPLETE);
  CHECK(wavex4410_FetchMeasurement(vi, "0", 5.0, WAVEX_VAL_FREQUENCY, &frequency) == 0);
  CHECK(frequency > 0.0);
  /* Array gain is a named measurement function, yet FetchMeasurement refuses it with invalid
     measurement function. */
  CHECK(wavex4410_FetchMeasurement(vi, "0", 5.0, WAVEX_VAL_ARRAY_GAIN, &frequency) ==
        WAVEX_ERROR_INVALID_MEASUREMENT_FUNCTION);
  CHECK(wavex4410_ClearWaveformMeasurementStats(vi, "0", WAVEX_VAL_ALL_MEASUREMENTS) == 0);
  CHECK(wavex4410_close(vi) == 0);
}

/* An error of the device API seen through the driver, in the session's language: the fixed
 * sentence from the error descriptions, then the device, the property and the values (the
 * device API's translator, which the translator manager creates). */
static void deviceApiErrorsInTwoLanguages(void) {
  /* Each row gives the DriverSetup and the exact text GetError must return. The first row has no
     Language option and the second asks for French. */
  static const char* const rows[][2] = {
      {"Model:4410R (8CH)",
       "The vertical range is larger than the largest range the device supports.\n\nDevice: PXI1Slot2\n"
       "Property: Vertical Range\nChannel Name: 0\nInvalid Value: 1.0e3\nMaximum Value: 5.0"},
      {"Model:4410R (8CH);Language:fr",
       "La plage verticale est supérieure à la plus grande plage prise en charge par le périphérique.\n\n"
       "Périphérique: PXI1Slot2\nPropriété: Vertical Range\nNom de la voie: 0\nValeur non valide: 1.0e3\n"
       "Valeur maximale: 5.0"}};
  size_t i;
  for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    ViSession vi = 0;
    char text[1024] = "";
    ViStatus code = 0;
    if (openSimulated(rows[i][0], &vi) != 0) {
      CHECK(!"a simulated session opens");
      continue;
    }
    /* The out-of-range value of 1000.0 is accepted when set. The failure appears only at Commit,
       and its text reports the value as 1.0e3 and the maximum as 5.0. */
    CHECK(wavex4410_SetAttributeViReal64(vi, "0", WAVEX_ATTR_VERTICAL_RANGE, 1000.0) == 0);
    CHECK(wavex4410_Commit(vi) == (ViStatus)0xBFFA4074);
    CHECK(wavex4410_GetError(vi, &code, sizeof text, text) == 0);
    CHECK(code == (ViStatus)0xBFFA4074);
    CHECK(strcmp(text, rows[i][1]) == 0);
    /* On a mismatch, prints the actual text so it can be compared with the expected row. */
    if (strcmp(text, rows[i][1]) != 0) fprintf(stderr, "%s\n", text);
    CHECK(wavex4410_close(vi) == 0);
  }
  /* Sets the process-wide language back to 0, so later tests start from language 0 whatever the
     French session left behind. */
  wavex4410_setGlobalLanguage(0);
}

/* A failed read leaves points at 0, which then fails the caller's comparison with 2000. */
static ViInt64 minimumPoints(ViSession vi) {
  ViInt64 points = 0;
  CHECK(wavex4410_GetAttributeViInt64(vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, &points) == 0);
  return points;
}

/* Makes three round trips through a buffer, a file, and save/restore. Each stores 2000, overwrites
   it with 4000, restores, and expects 2000 again. */
static void exportsAndImports(void) {
  ViSession vi = 0;
  ViInt32 needed;
  char* document;
  char path[64];
  if (openSimulated("Model:4410R (8CH)", &vi) != 0) {
    CHECK(!"a simulated session opens");
    return;
  }
  CHECK(wavex4410_SetAttributeViInt64(vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 2000) == 0);
  /* A size query with length 0 and a null buffer returns the byte count, including the terminator,
     as the strlen + 1 check below confirms. */
  needed = wavex4410_ExportAttributeConfigurationBuffer(vi, 0, NULL);
  CHECK(needed > 1);
  /* Asks for at least one byte, so a non-positive size still yields a pointer that free accepts. */
  document = malloc(needed > 0 ? (size_t)needed : 1);
  CHECK(document != NULL);
  if (document != NULL && needed > 0) {
    CHECK(wavex4410_ExportAttributeConfigurationBuffer(vi, needed, document) == 0);
    CHECK((ViInt32)strlen(document) + 1 == needed);
    CHECK(wavex4410_SetAttributeViInt64(vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 4000) == 0);
    /* Importing the earlier document must replace the 4000 written just before with the exported
       2000. */
    CHECK(wavex4410_ImportAttributeConfigurationBuffer(vi, needed, document) == 0);
    CHECK(minimumPoints(vi) == 2000);
  }
  free(document);

  /* The process id in the name keeps concurrent runs from sharing one file. The file is removed
     after the import. */
  snprintf(path, sizeof path, "/tmp/driver_c_test_%ld.json", (long)getpid());
  CHECK(wavex4410_ExportAttributeConfigurationFile(vi, path) == 0);
  CHECK(wavex4410_SetAttributeViInt64(vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 4000) == 0);
  CHECK(wavex4410_ImportAttributeConfigurationFile(vi, path) == 0);
  CHECK(minimumPoints(vi) == 2000);
  remove(path);

  /* SaveAttributes keeps a snapshot within the session, which RestoreAttributes applies again. */
  CHECK(wavex4410_SaveAttributes(vi) == 0);
  CHECK(wavex4410_SetAttributeViInt64(vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 4000) == 0);
  CHECK(wavex4410_RestoreAttributes(vi) == 0);
  CHECK(minimumPoints(vi) == 2000);
  CHECK(wavex4410_close(vi) == 0);
}

/* A device of the system configuration (the stand-in's list named by ZUSYSAPI_DEVICES) opened
 * where the general driver library cannot be loaded: the open fails and its message names the
 * library. */
static void withoutTheGeneralDriver(void) {
  /* Path of the device list file read from the environment. The test writes that file itself. */
  const char* devices = getenv("ZUSYSAPI_DEVICES");
  char directory[512];
  char* slash;
  FILE* list;
  ViSession vi = 99;
  char text[1024] = "";
  ViStatus code = 0;
  /* A missing variable, or a path too long for the directory buffer, fails the test before
     anything is written. */
  if (devices == NULL || strlen(devices) >= sizeof directory) {
    CHECK(!"ZUSYSAPI_DEVICES names the device list");
    return;
  }
  strcpy(directory, devices);
  /* Cutting at the last slash leaves the directory, which mkdir creates if needed. mkdir's result
     is not checked. */
  slash = strrchr(directory, '/');
  if (slash != NULL) *slash = '\0';
  mkdir(directory, 0700);
  list = fopen(devices, "w");
  CHECK(list != NULL);
  if (list == NULL) return;
  /* Writes a single entry, Dev1, with a location, a product id, a serial number and simulated=1. */
  fputs("name=Dev1 candidate=1 location=0102030405060708090a0b0c0d0e0f10 productId=0x7791 simulated=1 serial=1A2B\n",
        list);
  fclose(list);
  /* Opening Dev1 with an empty option string must fail with the fixed code -52005 and set vi to 0.
     The error then reads back from handle 0. */
  CHECK(wavex4410_InitWithOptions("Dev1", VI_FALSE, VI_FALSE, "", &vi) == -52005);
  CHECK(vi == 0);
  CHECK(wavex4410_GetError(0, &code, sizeof text, text) == 0);
  CHECK(code == -52005);
  /* The expected text is the fixed description followed by the device, the library name and the
     message from the dynamic loader. */
  CHECK(strcmp(text, "A parameter is invalid, or a name is too long.\n\nDevice: Dev1\nLibrary Name: libwavex.so\n"
                     "Loader Message: libwavex.so: cannot open shared object file: No such file or directory") == 0);
  if (failures != 0) fprintf(stderr, "%s\n", text);
}

/* The argument without-general-driver runs only that test, which needs ZUSYSAPI_DEVICES set.
   Otherwise the other tests run in fixed order, and the exit status is 0 only when no check
   failed. */
int main(int argc, char** argv) {
  if (argc > 1 && strcmp(argv[1], "without-general-driver") == 0) {
    withoutTheGeneralDriver();
    return failures == 0 ? 0 : 1;
  }
  refusals();
  messages();
  deviceApiErrorsInTwoLanguages();
  opensEverySupportedModel();
  acquiresWithNamedValues();
  exportsAndImports();
  if (failures != 0) fprintf(stderr, "%d checks failed\n", failures);
  return failures == 0 ? 0 : 1;
}
