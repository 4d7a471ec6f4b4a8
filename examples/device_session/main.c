/* Opens a simulated 8-channel digitizer through the device API, prints its main attributes
 * (session-wide, then per channel), shows how a refused call reports itself, and closes it. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "zu4410API.h"

/* Chooses which typed getter show() calls and how it formats the result. */
enum Kind { INT32, INT64, DOUBLE, BOOLEAN, STRING };

struct Attribute {
  int32_t id;
  const char* name;
  enum Kind kind;
};

/* Each entry pairs an attribute id with its printed label and its type; the channel name is empty
   for these. */
static const struct Attribute sessionWide[] = {
    {1050203, "Channel Count", INT32},        {1150069, "Memory Size", INT64},
    {1150086, "Device Temperature", DOUBLE},  {1050510, "Firmware Revision", STRING},
    {1150102, "Resolution", INT32},           {1150009, "Min Sample Rate", DOUBLE},
    {1250009, "Min Number of Points", INT64}, {1150001, "Number of Records", INT64},
    {1250011, "Reference Position", DOUBLE},  {1250012, "Trigger Type", INT32},
    {1250013, "Trigger Source", STRING},      {1250010, "Actual Sample Rate", DOUBLE},
    {1250008, "Actual Record Length", INT64},
};

/* Read once per channel, with the channel's decimal index as its name. */
static const struct Attribute perChannel[] = {
    {1250001, "Vertical Range", DOUBLE},
    {1250002, "Vertical Offset", DOUBLE},
    {1250003, "Vertical Coupling", INT32},
    {1250103, "Input Impedance", DOUBLE},
};

/* Prints the attribute's current value, or the code and elaboration of the failure. */
static void show(uint64_t handle, const char* channel, const struct Attribute* a) {
  /* Sized above the 1024-byte JSON buffer so an error line with its code prefix still fits. */
  char text[1200];
  int32_t i32 = 0;
  int64_t i64 = 0;
  double d = 0.0;
  uint8_t b = 0;
  int32_t code = 0;
  switch (a->kind) {
    case INT32:
      code = zu4410API_GetAttributeInt32(handle, channel, a->id, &i32, NULL);
      snprintf(text, sizeof text, "%d", (int)i32);
      break;
    case INT64:
      code = zu4410API_GetAttributeInt64(handle, channel, a->id, &i64, NULL);
      snprintf(text, sizeof text, "%lld", (long long)i64);
      break;
    case DOUBLE:
      code = zu4410API_GetAttributeDouble(handle, channel, a->id, &d, NULL);
      snprintf(text, sizeof text, "%g", d);
      break;
    case BOOLEAN:
      code = zu4410API_GetAttributeBoolean(handle, channel, a->id, &b, NULL);
      snprintf(text, sizeof text, "%s", b ? "true" : "false");
      break;
    case STRING:
      code = zu4410API_GetAttributeString(handle, channel, a->id, text, sizeof text, NULL);
      /* A positive result from the string getter counts as success, since the text is in the
         buffer. */
      if (code > 0) code = 0; /* a longer text was cut to the buffer */
      break;
  }
  /* The failure text replaces the value. The last error is cleared after it is read, so a later
     report does not show this one. */
  if (code < 0) {
    char json[1024];
    zu4410API_getLastErrorJSON(handle, json, sizeof json);
    zu4410API_clearLastError(handle);
    /* Casting to unsigned prints a negative code as its 32-bit pattern in hex. */
    snprintf(text, sizeof text, "error 0x%08X %s", (unsigned)code, json);
  }
  printf("  %-22s %s\n", a->name, text);
}

int main(void) {
  uint64_t handle = 0;
  const int32_t opened = zu4410API_OpenSimulatedSession("", "SimulatedDigitizer", 0x7795, &handle, 0, NULL);
  if (opened < 0) {
    char json[1024];
    /* With no session opened, the error is read with handle 0. */
    zu4410API_getLastErrorJSON(0, json, sizeof json);
    fprintf(stderr, "opening the simulated session failed: 0x%08X %s\n", (unsigned)opened, json);
    return 1;
  }
  printf("Simulated session %llu (product id 0x7795)\n", (unsigned long long)handle);
  /* The element count comes from sizeof, so adding a table entry needs no other change. */
  for (size_t i = 0; i < sizeof sessionWide / sizeof sessionWide[0]; ++i) show(handle, "", &sessionWide[i]);
  int32_t channels = 0;
  /* The result is not checked; on failure channels stays 0 and no channel is printed. */
  zu4410API_GetAttributeInt32(handle, "", 1050203, &channels, NULL);
  for (int32_t c = 0; c < channels; ++c) {
    char channel[12];
    /* Twelve bytes hold any int32 in decimal, sign and terminator included. */
    snprintf(channel, sizeof channel, "%d", (int)c);
    printf("Channel %s\n", channel);
    for (size_t i = 0; i < sizeof perChannel / sizeof perChannel[0]; ++i)
      show(handle, channel, &perChannel[i]);
  }
  int32_t state = 0;
  zu4410API_GetSessionState(handle, &state, NULL);
  printf("Session state %d (1 idle, 2 verified, 4 committed, 8 running)\n", (int)state);

  /* A refused call: the elaboration names the code's site and what the translator needs. */
  int32_t wrong = 0;
  /* The table lists this id as a double, so reading it as an int32 is refused, and the JSON
     explains the refusal. */
  const int32_t refused = zu4410API_GetAttributeInt32(handle, "0", 1250001, &wrong, NULL);
  char json[1024];
  zu4410API_getLastErrorJSON(handle, json, sizeof json);
  printf("Reading the vertical range of channel 0 as an int32: 0x%08X\n  %s\n", (unsigned)refused, json);

  const int32_t closed = zu4410API_CloseSession(handle, NULL);
  printf("Closed: %d\n", (int)closed);
  /* The exit status reflects only whether closing succeeded. */
  return closed == 0 ? 0 : 1;
}
