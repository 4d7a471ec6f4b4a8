// Export, import, save and restore of simulated sessions through the driver's functions: the
// document a session gives, the buffer and file contracts, and what a refused or interrupted
// import leaves behind.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ivi.h"
#include "wavex4410.h"
#include "wavex4410_aux.h"

namespace {

// Statuses the driver must return, compared whole; they are written as unsigned hex and cast to
// the signed ViStatus.
constexpr ViStatus kInvalidSession = static_cast<ViStatus>(0xBFFA1190u);
constexpr ViStatus kInvalidAttribute = static_cast<ViStatus>(0xBFFA000Cu);
constexpr ViStatus kInvalidValue = static_cast<ViStatus>(0xBFFA0010u);
constexpr ViStatus kBufferTooSmall = static_cast<ViStatus>(0xBFFA87B5u);
constexpr ViStatus kCorruptedFormat = static_cast<ViStatus>(0xBFFA87B6u);
constexpr ViStatus kLibraryOutOfDate = static_cast<ViStatus>(0xBFFA87B3u);
constexpr ViStatus kInvalidSchema = static_cast<ViStatus>(0xBFFA87B7u);
constexpr ViStatus kReadingFile = static_cast<ViStatus>(0xBFFA0003u);
constexpr ViStatus kWritingFile = static_cast<ViStatus>(0xBFFA0004u);

// The text after DriverSetup= in the option string; EveryModel passes other Model: values instead.
const char kSetup[] = "Model:4410R (8CH)";

struct ErrorInfo {
  ViStatus primary = 0;
  std::string elaboration;
};

// The secondary status is read but dropped; the elaboration buffer holds 1024 bytes.
ErrorInfo errorInfo(ViSession vi) {
  ErrorInfo info;
  ViStatus secondary = 0;
  char elaboration[1024] = "";
  wavex4410_GetErrorInfo(vi, &info.primary, &secondary, elaboration);
  info.elaboration = elaboration;
  return info;
}

std::string workPath(const std::string& name) {
  // Files go to ZU_TEST_WORK_DIR when it is set, else to the current folder.
  const char* dir = std::getenv("ZU_TEST_WORK_DIR");
  return std::string(dir != nullptr ? dir : ".") + "/" + name;
}

// Owns one simulated session for the length of a test. The destructor closes it, so copies are
// deleted to keep it from being closed twice.
class Simulated {
 public:
  explicit Simulated(const char* resource = "Dev1", const char* options = "Simulate=1",
                     const char* setup = kSetup) {
    // The C.UTF-8 locale is set before the session opens.
    std::setlocale(LC_ALL, "C.UTF-8");
    const std::string text = std::string(options) + ",DriverSetup=" + setup;
    // The two VI_FALSE arguments are the IVI id-query and reset flags, both off.
    EXPECT_EQ(wavex4410_InitWithOptions(const_cast<char*>(resource), VI_FALSE, VI_FALSE, text.c_str(), &vi),
              0);
  }
  ~Simulated() {
    if (vi != 0) wavex4410_close(vi);
    // Error info is cleared for handle 0 as well, after the session itself is gone.
    wavex4410_ClearErrorInfo(0);
  }
  Simulated(const Simulated&) = delete;
  Simulated& operator=(const Simulated&) = delete;

  std::string exportText() {
    // The size query with 0 and a null buffer returns the bytes needed, NUL included. The buffer
    // keeps at least one byte when that call fails, so data() is still a valid empty string.
    const ViStatus needed = wavex4410_ExportAttributeConfigurationBuffer(vi, 0, nullptr);
    EXPECT_GT(needed, 1);
    std::vector<char> buffer(static_cast<std::size_t>(needed > 0 ? needed : 1), '\0');
    EXPECT_EQ(wavex4410_ExportAttributeConfigurationBuffer(vi, needed, buffer.data()), 0);
    return buffer.data();
  }
  ViStatus importText(const std::string& text) {
    // The size passed counts the terminating NUL.
    return wavex4410_ImportAttributeConfigurationBuffer(vi, static_cast<ViInt32>(text.size() + 1),
                                                        text.c_str());
  }
  double range(const char* channel) {
    ViReal64 value = 0;
    EXPECT_EQ(wavex4410_GetAttributeViReal64(vi, channel, WAVEX_ATTR_VERTICAL_RANGE, &value), 0);
    return value;
  }
  ViInt64 points() {
    ViInt64 value = 0;
    EXPECT_EQ(wavex4410_GetAttributeViInt64(vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, &value), 0);
    return value;
  }

  ViSession vi = 0;
};

// The document without the time of its export.
std::string timeless(const std::string& text) {
  // The pattern expects exactly one blank after the colon, which is how the export writes the
  // member.
  static const std::regex stamp("\"timeStamp\": \"[^\"]*\"");
  return std::regex_replace(text, stamp, "\"timeStamp\": \"\"");
}

// "id/channel=value" per entry of the "attributes" array.
std::vector<std::string> entries(const std::string& text) {
  rapidjson::Document document;
  // A text that does not parse as an object gives no entries.
  document.Parse(text.c_str());
  std::vector<std::string> lines;
  if (!document.IsObject() || !document.HasMember("attributes")) return lines;
  for (const auto& entry : document["attributes"].GetArray()) {
    std::ostringstream value;
    const auto& v = entry["value"];
    // Integers are tried before doubles, so 2000 prints as "2000". Doubles go through the stream's
    // default 6 digits, so 2.0 prints as "2" and 1e21 as "1e+21".
    if (v.IsString())
      value << v.GetString();
    else if (v.IsBool())
      value << (v.GetBool() ? "true" : "false");
    else if (v.IsInt64())
      value << v.GetInt64();
    else
      value << v.GetDouble();
    // Global attributes have channel "", giving entries such as "1250009/=2000".
    lines.push_back(std::to_string(entry["id"].GetUint()) + "/" + entry["channel"].GetString() + "=" +
                    value.str());
  }
  return lines;
}

// The document with the text of its "attributes" array replaced.
std::string withAttributes(const std::string& text, const std::string& attributes) {
  // Everything from the first "attributes" member on is cut and replaced, so it must be the last
  // member of the document.
  return text.substr(0, text.find("\"attributes\"")) + "\"attributes\": " + attributes + "\n}";
}

std::string entry(std::uint64_t id, const std::string& channel, const std::string& value) {
  return "{\"id\":" + std::to_string(id) + ",\"name\":\"n\",\"channel\":\"" + channel +
         "\",\"value\":" + value + "}";
}

// Every attribute instance a user can read, with its type.
struct Instance {
  ViAttr id;
  std::string channel;
  ViInt32 type;
  bool userWritable;
};

std::vector<Instance> userInstances(ViSession vi) {
  std::vector<Instance> instances;
  ViInt32 count = 0;
  Ivi_GetNumAttributes(vi, &count);
  // The engine numbers attributes from 1 to count.
  for (ViInt32 index = 1; index <= count; ++index) {
    ViAttr id = 0;
    ViInt32 flags = 0, type = 0;
    Ivi_GetNthAttribute(vi, index, &id);
    Ivi_GetAttributeFlags(vi, id, &flags);
    Ivi_GetAttributeType(vi, id, &type);
    // Attributes the user cannot read are skipped; those the user cannot write are kept, only
    // marked.
    if ((flags & (IVI_VAL_NOT_READABLE | IVI_VAL_NOT_USER_READABLE)) != 0) continue;
    const bool writable = (flags & (IVI_VAL_NOT_WRITABLE | IVI_VAL_NOT_USER_WRITABLE)) == 0;
    ViConstString repCap = nullptr;
    Ivi_GetAttributeRepCapName(vi, id, &repCap);
    // An attribute without a repeated capability gives one instance with channel "".
    if (repCap == nullptr || *repCap == '\0') {
      instances.push_back({id, "", type, writable});
      continue;
    }
    ViConstString name = nullptr;
    // Names are read by index from 1 until a call fails or returns a null or empty name.
    for (ViInt32 n = 1; Ivi_GetNthRepCapName(vi, repCap, n, &name) == 0 && name != nullptr && *name != '\0';
         ++n) {
      instances.push_back({id, name, type, writable});
    }
  }
  return instances;
}

// A value read through the driver, whatever its type, and the read's status.
struct Value {
  ViStatus status = 0;
  double real = 0;
  ViInt64 integer = 0;
  std::string text;
};

// Booleans and sessions are stored in integer alongside the other whole numbers. Status -1 marks a
// type this helper does not read, and snapshot drops those.
Value readValue(ViSession vi, const Instance& a) {
  Value v;
  const char* c = a.channel.c_str();
  switch (a.type) {
    case IVI_VAL_INT32: {
      ViInt32 x = 0;
      v.status = wavex4410_GetAttributeViInt32(vi, c, a.id, &x);
      v.integer = x;
      break;
    }
    case IVI_VAL_INT64:
      v.status = wavex4410_GetAttributeViInt64(vi, c, a.id, &v.integer);
      break;
    case IVI_VAL_REAL64:
      v.status = wavex4410_GetAttributeViReal64(vi, c, a.id, &v.real);
      break;
    case IVI_VAL_STRING: {
      char x[512] = "";
      v.status = wavex4410_GetAttributeViString(vi, c, a.id, sizeof x, x);
      v.text = x;
      break;
    }
    case IVI_VAL_BOOLEAN: {
      ViBoolean x = 0;
      v.status = wavex4410_GetAttributeViBoolean(vi, c, a.id, &x);
      v.integer = x;
      break;
    }
    case IVI_VAL_SESSION: {
      ViSession x = 0;
      v.status = wavex4410_GetAttributeViSession(vi, c, a.id, &x);
      v.integer = x;
      break;
    }
    default:
      v.status = -1;
  }
  return v;
}

// Takes from v only the field that matches the attribute's type.
ViStatus writeValue(ViSession vi, const Instance& a, const Value& v) {
  const char* c = a.channel.c_str();
  switch (a.type) {
    case IVI_VAL_INT32:
      return wavex4410_SetAttributeViInt32(vi, c, a.id, static_cast<ViInt32>(v.integer));
    case IVI_VAL_INT64:
      return wavex4410_SetAttributeViInt64(vi, c, a.id, v.integer);
    case IVI_VAL_REAL64:
      return wavex4410_SetAttributeViReal64(vi, c, a.id, v.real);
    case IVI_VAL_STRING:
      return wavex4410_SetAttributeViString(vi, c, a.id, v.text.c_str());
    case IVI_VAL_BOOLEAN:
      return wavex4410_SetAttributeViBoolean(vi, c, a.id, static_cast<ViBoolean>(v.integer));
    case IVI_VAL_SESSION:
      return wavex4410_SetAttributeViSession(vi, c, a.id, static_cast<ViSession>(v.integer));
    default:
      return -1;
  }
}

// Every attribute instance a user can read, through the driver: the read's status, the value
// and whether the user set it.
std::map<std::string, std::string> snapshot(ViSession vi) {
  // Each entry maps "id/channel" to "status:real|integer|text:set", so a changed read status or
  // set-by-user flag counts as a change as well as a changed value.
  std::map<std::string, std::string> state;
  for (const Instance& a : userInstances(vi)) {
    const Value v = readValue(vi, a);
    if (v.status == -1) continue;
    std::ostringstream out;
    // 17 significant digits print every double exactly, so a change of a single ulp still shows.
    out.precision(17);
    out << v.real << "|" << v.integer << "|" << v.text;
    ViBoolean set = 0;
    wavex4410_AttributeWasSetByUser(vi, a.channel.c_str(), a.id, &set);
    state[std::to_string(a.id) + "/" + a.channel] =
        std::to_string(v.status) + ":" + out.str() + ":" + std::to_string(set);
  }
  // Reads that failed left error info behind; it is cleared so later checks see only their own
  // call's errors.
  wavex4410_ClearErrorInfo(vi);
  return state;
}

TEST(ConfigurationBuffer, ExportWritesTheDocumentAndItsNulAndNothingBeyond) {
  Simulated s;
  ASSERT_EQ(wavex4410_SetAttributeViInt64(s.vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 2000), 0);
  const ViStatus needed = wavex4410_ExportAttributeConfigurationBuffer(s.vi, 0, nullptr);
  ASSERT_GT(needed, 1);
  // Four '#' bytes past the needed size show whether the export writes beyond the size it was
  // given.
  std::vector<char> buffer(static_cast<std::size_t>(needed) + 4, '#');
  // One byte short is refused, and not a single byte of the buffer is touched.
  EXPECT_EQ(wavex4410_ExportAttributeConfigurationBuffer(s.vi, needed - 1, buffer.data()), kBufferTooSmall);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string(buffer.size(), '#'));
  const ErrorInfo tooSmall = errorInfo(s.vi);
  EXPECT_EQ(tooSmall.primary, kBufferTooSmall);
  // The elaboration names both the size given and the size needed, e.g. 999 and 1000 when 1000
  // bytes are needed.
  EXPECT_NE(tooSmall.elaboration.find(std::to_string(needed - 1)), std::string::npos) << tooSmall.elaboration;
  EXPECT_NE(tooSmall.elaboration.find(std::to_string(needed)), std::string::npos) << tooSmall.elaboration;

  EXPECT_EQ(wavex4410_ExportAttributeConfigurationBuffer(s.vi, needed, buffer.data()), 0);
  // At the exact size the text plus its NUL fills the buffer, and the four bytes after it stay
  // '#'.
  EXPECT_EQ(std::strlen(buffer.data()) + 1, static_cast<std::size_t>(needed));
  EXPECT_EQ(std::string(buffer.end() - 4, buffer.end()), "####");
}

TEST(ConfigurationBuffer, BadSizesAndNullBuffersAreRefusedNamingTheParameter) {
  Simulated s;
  char buffer[16];
  struct Row {
    const char* what;
    std::function<ViStatus()> call;
    const char* parameter;
  } rows[] = {
      {"export size -1", [&] { return wavex4410_ExportAttributeConfigurationBuffer(s.vi, -1, buffer); },
       "size"},
      {"export to null", [&] { return wavex4410_ExportAttributeConfigurationBuffer(s.vi, 16, nullptr); },
       "configuration"},
      {"import of null", [&] { return wavex4410_ImportAttributeConfigurationBuffer(s.vi, 10, nullptr); },
       "configuration"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Clearing first makes sure the error info read below comes from this row's call.
    wavex4410_ClearErrorInfo(s.vi);
    EXPECT_EQ(row.call(), kInvalidValue);
    const ErrorInfo info = errorInfo(s.vi);
    EXPECT_EQ(info.primary, kInvalidValue);
    EXPECT_NE(info.elaboration.find(std::string("Parameter Name: ") + row.parameter), std::string::npos)
        << info.elaboration;
  }
}

TEST(ConfigurationDocument, HeaderAndOnlyTheUserSetAttributesWithTheirDesiredValues) {
  // RangeCheck and Cache are added to the options, and the optionString of the document must echo
  // all of them plus DriverSetup.
  Simulated s("Dev1", "Simulate=1,RangeCheck=1,Cache=1");
  // 1.3 V is asked for, the instrument's 2 V range is used: the document holds what was asked.
  ASSERT_EQ(wavex4410_SetAttributeViReal64(s.vi, "1", WAVEX_ATTR_VERTICAL_RANGE, 1.3), 0);
  ASSERT_EQ(s.range("1"), 2.0);
  ASSERT_EQ(wavex4410_SetAttributeViInt64(s.vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 2000), 0);
  ASSERT_EQ(wavex4410_SetAttributeViReal64(s.vi, "0", WAVEX_ATTR_VERTICAL_RANGE, 5.0), 0);
  const std::string text = s.exportText();
  rapidjson::Document d;
  d.Parse(text.c_str());
  ASSERT_TRUE(d.IsObject()) << text;
  EXPECT_STREQ(d["session"]["optionString"].GetString(),
               (std::string("Simulate=1,RangeCheck=1,Cache=1,DriverSetup=") + kSetup).c_str());
  EXPECT_STREQ(d["session"]["resourceName"].GetString(), "Dev1");
  EXPECT_STREQ(d["generatedBy"]["name"].GetString(), "libwavex4410_aux.so.23.8.0");
  EXPECT_STREQ(d["generatedBy"]["version"].GetString(), "23.8.0f149");
  ViInt32 productCode = 0;
  // The document's modelNumber is compared with whatever the session reports for attribute
  // 1100105.
  ASSERT_EQ(wavex4410_GetAttributeViInt32(s.vi, "", 1100105, &productCode), 0);
  ASSERT_EQ(d["devices"].Size(), 1u);
  EXPECT_STREQ(d["devices"][0]["alias"].GetString(), "Dev1");
  EXPECT_EQ(d["devices"][0]["modelNumber"].GetInt(), productCode);
  // Engine order: the driver registers the channel attributes before the horizontal ones.
  std::vector<std::string> expected = {"1250001/0=5", "1250001/1=1.3", "1250009/=2000"};
  // The loop finds where each id sits in the engine's list, so the expected order follows that
  // list either way.
  ViInt32 rangeIndex = 0, pointsIndex = 0, count = 0;
  Ivi_GetNumAttributes(s.vi, &count);
  for (ViInt32 i = 1; i <= count; ++i) {
    ViAttr id = 0;
    Ivi_GetNthAttribute(s.vi, i, &id);
    if (id == WAVEX_ATTR_VERTICAL_RANGE) rangeIndex = i;
    if (id == WAVEX_ATTR_HORZ_MIN_NUM_PTS) pointsIndex = i;
  }
  if (pointsIndex < rangeIndex) expected = {"1250009/=2000", "1250001/0=5", "1250001/1=1.3"};
  EXPECT_EQ(entries(text), expected) << text;
  // Nothing changed: only the time differs.
  EXPECT_EQ(timeless(s.exportText()), timeless(text));
}

TEST(ConfigurationDocument, ASessionWithoutUserSettingsExportsNoAttributes) {
  Simulated s;
  EXPECT_TRUE(entries(s.exportText()).empty());
}

TEST(ConfigurationImport, ExportChangeImportRestoresEveryExportedValue) {
  Simulated s;
  // Both exported values are overwritten below, and channel 1's range, not in the document, is set
  // as well.
  ASSERT_EQ(wavex4410_SetAttributeViReal64(s.vi, "0", WAVEX_ATTR_VERTICAL_RANGE, 5.0), 0);
  ASSERT_EQ(wavex4410_SetAttributeViInt64(s.vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 2000), 0);
  const std::string text = s.exportText();
  ASSERT_EQ(wavex4410_SetAttributeViReal64(s.vi, "0", WAVEX_ATTR_VERTICAL_RANGE, 1.0), 0);
  ASSERT_EQ(wavex4410_SetAttributeViInt64(s.vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 4000), 0);
  ASSERT_EQ(wavex4410_SetAttributeViReal64(s.vi, "1", WAVEX_ATTR_VERTICAL_RANGE, 1.0), 0);
  EXPECT_EQ(s.importText(text), 0);
  EXPECT_EQ(s.range("0"), 5.0);
  EXPECT_EQ(s.points(), 2000);
  // The new export equals the old one, so the import also dropped channel 1's range from the user
  // settings.
  EXPECT_EQ(entries(s.exportText()), entries(text));
}

TEST(ConfigurationImport, SaveChangeRestoreTwiceAndRestoreBeforeAnySave) {
  Simulated s;
  // Restore before any save is refused as a corrupted format.
  EXPECT_EQ(wavex4410_RestoreAttributes(s.vi), kCorruptedFormat);
  ASSERT_EQ(wavex4410_SetAttributeViInt64(s.vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 2000), 0);
  EXPECT_EQ(wavex4410_SaveAttributes(s.vi), 0);
  // Two rounds show that a restore does not use up the saved state.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(wavex4410_SetAttributeViInt64(s.vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 4000 + round), 0);
    EXPECT_EQ(wavex4410_RestoreAttributes(s.vi), 0);
    EXPECT_EQ(s.points(), 2000);
  }
  // A second save replaces the first.
  ASSERT_EQ(wavex4410_SetAttributeViInt64(s.vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 3000), 0);
  EXPECT_EQ(wavex4410_SaveAttributes(s.vi), 0);
  ASSERT_EQ(wavex4410_SetAttributeViInt64(s.vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 4000), 0);
  EXPECT_EQ(wavex4410_RestoreAttributes(s.vi), 0);
  EXPECT_EQ(s.points(), 3000);
}

TEST(ConfigurationImport, UnknownAndClosedSessionsAreRefused) {
  // The handle is kept after its session is closed, alongside a number that was never a session.
  ViSession closed = 0;
  {
    Simulated s;
    closed = s.vi;
  }
  char buffer[8];
  for (const ViSession vi : {closed, static_cast<ViSession>(123456)}) {
    SCOPED_TRACE(vi);
    EXPECT_EQ(wavex4410_ExportAttributeConfigurationBuffer(vi, 0, nullptr), kInvalidSession);
    EXPECT_EQ(wavex4410_ExportAttributeConfigurationBuffer(vi, 8, buffer), kInvalidSession);
    EXPECT_EQ(wavex4410_ImportAttributeConfigurationBuffer(vi, 2, "{}"), kInvalidSession);
    EXPECT_EQ(wavex4410_ExportAttributeConfigurationFile(vi, "x.json"), kInvalidSession);
    EXPECT_EQ(wavex4410_ImportAttributeConfigurationFile(vi, "x.json"), kInvalidSession);
    EXPECT_EQ(wavex4410_SaveAttributes(vi), kInvalidSession);
    EXPECT_EQ(wavex4410_RestoreAttributes(vi), kInvalidSession);
    EXPECT_EQ(wavex4410_aux_SaveAttributes(vi), kInvalidSession);
  }
  // Error info is cleared for handle 0, which is where calls on unknown handles leave it.
  wavex4410_ClearErrorInfo(0);
}

TEST(ConfigurationImport, RefusedDocumentsLeaveEveryAttributeAsItWas) {
  Simulated s;
  ASSERT_EQ(wavex4410_SetAttributeViInt64(s.vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 2000), 0);
  const std::string text = s.exportText();
  // Settings the document does not hold, which a reset would undo.
  ASSERT_EQ(wavex4410_SetAttributeViInt64(s.vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 4000), 0);
  ASSERT_EQ(wavex4410_SetAttributeViReal64(s.vi, "1", WAVEX_ATTR_VERTICAL_RANGE, 2.0), 0);
  const std::map<std::string, std::string> before = snapshot(s.vi);
  const std::string points = entry(WAVEX_ATTR_HORZ_MIN_NUM_PTS, "", "2000");
  // A document of a newer format that this library cannot read.
  std::string newerFormat = text;
  for (const char* version : {"\"formatVersion\": 1", "\"oldestCompatibleFormatVersion\": 1"}) {
    const std::string from = version;
    // The last character of each member, the 1, is replaced by 2.
    newerFormat.replace(newerFormat.find(from), from.size(), from.substr(0, from.size() - 1) + "2");
  }
  struct Row {
    const char* what;
    std::string document;
    ViStatus status;
  } rows[] = {
      {"last entry names 999", withAttributes(text, "[" + points + "," + entry(999, "", "1") + "]"),
       kInvalidAttribute},
      {"entry for simulate", withAttributes(text, "[" + points + "," + entry(1050005, "", "false") + "]"),
       kInvalidAttribute},
      {"schema", withAttributes(text, "[{\"id\":1250009}]"), kInvalidSchema},
      {"version", newerFormat, kLibraryOutOfDate},
      {"not JSON", text.substr(0, text.size() / 2), kCorruptedFormat},
      // 4296217305 would be 1250009 in its low 32 bits.
      {"id beyond 32 bits", withAttributes(text, "[" + points + "," + entry(4296217305u, "", "1") + "]"),
       kInvalidAttribute},
      {"int32 beyond its type",
       withAttributes(text,
                      "[" + points + "," + entry(WAVEX_ATTR_VERTICAL_COUPLING, "1", "4294967297") + "]"),
       kInvalidValue},
      {"int64 beyond its type",
       withAttributes(
           text, "[" + points + "," + entry(WAVEX_ATTR_HORZ_MIN_NUM_PTS, "", "18446744073709551615") + "]"),
       kInvalidValue},
      {"boolean from 1",
       withAttributes(text, "[" + points + "," + entry(WAVEX_ATTR_CHANNEL_ENABLED, "1", "1") + "]"),
       kInvalidValue},
      {"text with a NUL",
       withAttributes(text, "[" + points + "," + entry(WAVEX_ATTR_TRIGGER_SOURCE, "", "\"a\\u0000b\"") + "]"),
       kInvalidValue},
      {"repeated value",
       withAttributes(text,
                      "[{\"id\":1250009,\"name\":\"n\",\"channel\":\"\",\"value\":2000,"
                      "\"value\":3000}]"),
       kCorruptedFormat},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(s.importText(row.document), row.status);
    const ErrorInfo info = errorInfo(s.vi);
    EXPECT_EQ(info.primary, row.status);
    EXPECT_FALSE(info.elaboration.empty());
    // Every refused document leaves every readable value, status and set-by-user flag as before.
    EXPECT_EQ(snapshot(s.vi), before);
  }
  // The accepted document then resets what it does not hold before it writes what it holds.
  wavex4410_ClearErrorInfo(s.vi);
  // Points back at 2000 and channel 1's range no longer set by the user.
  EXPECT_EQ(s.importText(text), 0);
  EXPECT_EQ(s.points(), 2000);
  ViBoolean rangeSet = 1;
  EXPECT_EQ(wavex4410_AttributeWasSetByUser(s.vi, "1", WAVEX_ATTR_VERTICAL_RANGE, &rangeSet), 0);
  EXPECT_EQ(rangeSet, VI_FALSE);
}

TEST(ConfigurationImport, RestoreWritesTheSavedValuesWithoutAReset) {
  Simulated s;
  ASSERT_EQ(wavex4410_SetAttributeViInt64(s.vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 2000), 0);
  ASSERT_EQ(wavex4410_SaveAttributes(s.vi), 0);
  ASSERT_EQ(wavex4410_SetAttributeViReal64(s.vi, "1", WAVEX_ATTR_VERTICAL_RANGE, 2.0), 0);
  // Unlike an import, restore does not reset first: channel 1's range, set after the save, keeps
  // its value and its user-set flag.
  ASSERT_EQ(wavex4410_RestoreAttributes(s.vi), 0);
  EXPECT_EQ(s.range("1"), 2.0);
  ViBoolean rangeSet = 0;
  EXPECT_EQ(wavex4410_AttributeWasSetByUser(s.vi, "1", WAVEX_ATTR_VERTICAL_RANGE, &rangeSet), 0);
  EXPECT_EQ(rangeSet, VI_TRUE);
}

TEST(ConfigurationImport, AValueTheInstrumentRefusesStopsTheImportAndIsNamed) {
  Simulated s;
  const std::string text = s.exportText();
  // Three entries in order; the middle one is refused by the instrument.
  const std::string document =
      withAttributes(text, "[" + entry(WAVEX_ATTR_HORZ_MIN_NUM_PTS, "", "2000") + "," +
                               entry(WAVEX_ATTR_MEAS_REF_LEVEL_UNITS, "1", "99") + "," +
                               entry(WAVEX_ATTR_VERTICAL_RANGE, "0", "2.0") + "]");
  const ViStatus status = s.importText(document);
  EXPECT_LT(status, 0);
  const ErrorInfo info = errorInfo(s.vi);
  EXPECT_EQ(info.primary, status);
  // The refused attribute, by its name, and its channel.
  EXPECT_NE(info.elaboration.find("Ref. Level Units"), std::string::npos) << info.elaboration;
  EXPECT_NE(info.elaboration.find("Channel Name: 1"), std::string::npos) << info.elaboration;
  // The entry before the refused one was written and the one after it was not.
  EXPECT_EQ(s.points(), 2000);
  EXPECT_NE(s.range("0"), 2.0);
}

TEST(ConfigurationImport, ADocumentOfAnotherDeviceNamesTheImportingDevice) {
  std::string text;
  {
    Simulated first("Dev1");
    // A terminal name qualified with the exporting device, Dev1.
    ASSERT_EQ(wavex4410_SetAttributeViString(first.vi, "", WAVEX_ATTR_TRIGGER_SOURCE, "/Dev1/PFI0"), 0);
    text = first.exportText();
  }
  Simulated second("Dev2");
  EXPECT_EQ(second.importText(text), 0);
  char source[64] = "";
  EXPECT_EQ(wavex4410_GetAttributeViString(second.vi, "", WAVEX_ATTR_TRIGGER_SOURCE, sizeof source, source),
            0);
  // The imported terminal is qualified with the importing device.
  EXPECT_STREQ(source, "/Dev2/PFI0");
}

std::string fileText(const std::string& path) {
  // Reads the whole file in binary, so the bytes are compared as written.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

TEST(ConfigurationFile, ExportOverALongerFileLeavesExactlyTheNewDocument) {
  Simulated s;
  ASSERT_EQ(wavex4410_SetAttributeViInt64(s.vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 2000), 0);
  const std::string path = workPath("configuration_over_longer.json");
  // The old file is far longer than any export, so bytes left past the end of the new document
  // would make the comparison fail.
  std::ofstream(path, std::ios::binary) << std::string(100000, 'x');
  ASSERT_EQ(wavex4410_ExportAttributeConfigurationFile(s.vi, path.c_str()), 0);
  const std::string written = fileText(path);
  EXPECT_EQ(timeless(written), timeless(s.exportText()));
  ASSERT_EQ(wavex4410_SetAttributeViInt64(s.vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 4000), 0);
  EXPECT_EQ(wavex4410_ImportAttributeConfigurationFile(s.vi, path.c_str()), 0);
  EXPECT_EQ(s.points(), 2000);
  std::remove(path.c_str());
}

TEST(ConfigurationFile, MissingFilesAndFoldersAreRefused) {
  Simulated s;
  const std::string missing = workPath("no-such-configuration.json");
  // The elaboration of the failed read names the full path of the file.
  EXPECT_EQ(wavex4410_ImportAttributeConfigurationFile(s.vi, missing.c_str()), kReadingFile);
  EXPECT_NE(errorInfo(s.vi).elaboration.find(missing), std::string::npos) << errorInfo(s.vi).elaboration;
  const std::string inMissingFolder = workPath("no-such-folder/configuration.json");
  // The export is refused when its folder is missing.
  EXPECT_EQ(wavex4410_ExportAttributeConfigurationFile(s.vi, inMissingFolder.c_str()), kWritingFile);
}

// Every model: each user attribute set to what it holds (a double one place above it, whose
// shortest form is long), exported, every one changed, and the document imported: the next
// export is the same document, and every value and set-by-user flag is what it was.
class EveryModel : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryModel, ExportChangeEverythingImportRestoresEveryValueExactly) {
  const std::string setup = std::string("Model:") + GetParam();
  Simulated s("Dev1", "Simulate=1", setup.c_str());
  std::vector<Instance> written;
  for (const Instance& a : userInstances(s.vi)) {
    // Only writable attributes with ids from 1100000 up are written.
    if (!a.userWritable || a.id < 1100000) continue;
    Value v = readValue(s.vi, a);
    if (v.status < 0) continue;
    if (a.type == IVI_VAL_REAL64 && v.real != 0.0) {
      Value nudged = v;
      // One ulp up, toward +infinity.
      nudged.real = std::nextafter(v.real, HUGE_VAL);
      if (writeValue(s.vi, a, nudged) >= 0) {
        written.push_back(a);
        continue;
      }
    }
    // A nudged value refused, or a value of another type, is written back unchanged, which still
    // makes it user-set.
    if (writeValue(s.vi, a, v) >= 0) written.push_back(a);
  }
  wavex4410_ClearErrorInfo(s.vi);
  // Fewer than 100 written would leave too little to show that the import restores every value.
  ASSERT_GT(written.size(), 100u);
  const std::string document = s.exportText();
  const std::map<std::string, std::string> before = snapshot(s.vi);

  std::size_t changed = 0;
  for (const Instance& a : written) {
    Value v = readValue(s.vi, a);
    // All three fields change whatever the type; writeValue uses only the one that matches.
    // Booleans are flipped instead of incremented.
    v.real = v.real * 2.0 + 1.0;
    v.integer = a.type == IVI_VAL_BOOLEAN ? !v.integer : v.integer + 1;
    v.text += "x";
    if (writeValue(s.vi, a, v) >= 0) ++changed;
  }
  wavex4410_ClearErrorInfo(s.vi);
  // Some changed values are refused; more than half must get through.
  ASSERT_GT(changed, written.size() / 2);

  EXPECT_EQ(s.importText(document), 0) << errorInfo(s.vi).elaboration;
  // The exports match apart from their time, and every read status, value and set-by-user flag
  // matches the snapshot taken after the export.
  EXPECT_EQ(timeless(s.exportText()), timeless(document));
  EXPECT_EQ(snapshot(s.vi), before);
}

// Six model setups, each a full run of EveryModel.
INSTANTIATE_TEST_SUITE_P(ConfigurationImport, EveryModel,
                         ::testing::Values("4410R (4CH)", "4410R (8CH)", "4411R (8CH)", "4412 (4CH - 325T)",
                                           "4412 (8CH - 325T)", "4412 (8CH - 410T)"));

// Values that each pass their own check but that the session refuses together: the import
// writes them, has the session verify them and reports the refusal naming the attribute.
TEST(ConfigurationImport, SettingsTheSessionRefusesTogetherFailTheImportNamingTheAttribute) {
  Simulated s;
  const std::string text = s.exportText();
  // -5 passes its own check; the session refuses it only when it verifies the settings together.
  EXPECT_EQ(s.importText(withAttributes(text, "[" + entry(WAVEX_ATTR_HORZ_MIN_NUM_PTS, "", "-5") + "]")),
            kInvalidValue);
  const ErrorInfo info = errorInfo(s.vi);
  EXPECT_EQ(info.primary, kInvalidValue);
  EXPECT_NE(info.elaboration.find("Min Number of Points"), std::string::npos) << info.elaboration;
  // The values stay written, as a value refused in the middle of an import does.
  ViInt64 desired = 0;
  // The read named desired, asked for with option 1, returns the -5 the import wrote.
  EXPECT_EQ(wavex4410_GetAttributeWithOptionsViInt64(s.vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 1, &desired), 0);
  EXPECT_EQ(desired, -5);
  wavex4410_ClearErrorInfo(s.vi);
  // A document with a valid minimum is accepted in the same session after the refused one.
  EXPECT_EQ(s.importText(withAttributes(text, "[" + entry(WAVEX_ATTR_HORZ_MIN_NUM_PTS, "", "2000") + "]")),
            0);
  EXPECT_EQ(s.points(), 2000);
}

// The time per record and the minimum sample rate are saved as the user set them, also where
// the session's settings do not verify together.
TEST(ConfigurationExport, SavesWhatTheUserSetWhereTheSessionDoesNotVerify) {
  struct Setting {
    ViAttr id;
    double value;
  };
  const struct {
    const char* what;
    std::vector<Setting> settings;
    std::vector<std::string> entries;
  } rows[] = {
      {"time per record beyond the record", {{WAVEX_ATTR_HORZ_TIME_PER_RECORD, 1e21}}, {"1250007/=1e+21"}},
      {"time per record after a refused minimum",
       {{WAVEX_ATTR_HORZ_MIN_NUM_PTS, -5}, {WAVEX_ATTR_HORZ_TIME_PER_RECORD, 0.002}},
       {"1250007/=0.002", "1250009/=-5"}},
      {"minimum sample rate after a refused minimum",
       {{WAVEX_ATTR_HORZ_MIN_NUM_PTS, -5}, {WAVEX_ATTR_MIN_SAMPLE_RATE, 2e6}},
       {"1150009/=2e+06", "1250009/=-5"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Simulated s;
    for (const Setting& setting : row.settings) {
      // Min number of points is a 64-bit integer and is written with the Int64 setter; every other
      // setting in these rows is a double.
      const ViStatus set =
          setting.id == WAVEX_ATTR_HORZ_MIN_NUM_PTS
              ? wavex4410_SetAttributeViInt64(s.vi, "", setting.id, static_cast<ViInt64>(setting.value))
              : wavex4410_SetAttributeViReal64(s.vi, "", setting.id, setting.value);
      ASSERT_EQ(set, 0);
    }
    std::vector<std::string> exported = entries(s.exportText());
    // Sorted, so the comparison does not depend on the engine's attribute order.
    std::sort(exported.begin(), exported.end());
    EXPECT_EQ(exported, row.entries);
  }
}

// The acquisition start time is computed from the session's settings: where they do not verify,
// the export is refused naming it, and putting the refused setting back makes it exportable.
TEST(ConfigurationExport, AComputedSettingThatCannotBeReadIsNamedUntilTheCausePutBack) {
  Simulated s;
  ASSERT_EQ(wavex4410_SetAttributeViReal64(s.vi, "", WAVEX_ATTR_ACQUISITION_START_TIME, -1e-4), 0);
  // Points of -5 make the session's settings fail to verify together.
  ASSERT_EQ(wavex4410_SetAttributeViInt64(s.vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, -5), 0);
  // Even the size query fails, and its elaboration names the computed attribute.
  EXPECT_EQ(wavex4410_ExportAttributeConfigurationBuffer(s.vi, 0, nullptr), kInvalidValue);
  const ErrorInfo info = errorInfo(s.vi);
  EXPECT_NE(info.elaboration.find("Acq Start Time"), std::string::npos) << info.elaboration;
  // Putting points back to 1000 makes the start time readable, and the export holds the -1e-4 that
  // was set.
  ASSERT_EQ(wavex4410_SetAttributeViInt64(s.vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, 1000), 0);
  const std::vector<std::string> exported = entries(s.exportText());
  EXPECT_NE(std::find(exported.begin(), exported.end(), "1250109/=-0.0001"), exported.end());
}

// A boolean written false by a document where the session holds true (its default).
TEST(ConfigurationImport, FalseOverTrue) {
  Simulated s;
  // Channel 1 off is exported as a user setting.
  ASSERT_EQ(wavex4410_SetAttributeViBoolean(s.vi, "1", WAVEX_ATTR_CHANNEL_ENABLED, VI_FALSE), 0);
  const std::string text = s.exportText();
  ASSERT_EQ(wavex4410_SetAttributeViBoolean(s.vi, "1", WAVEX_ATTR_CHANNEL_ENABLED, VI_TRUE), 0);
  // The save holds channel 1 on, to be restored after the import.
  ASSERT_EQ(wavex4410_SaveAttributes(s.vi), 0);
  EXPECT_EQ(s.importText(text), 0);
  ViBoolean enabled = VI_TRUE;
  EXPECT_EQ(wavex4410_GetAttributeViBoolean(s.vi, "1", WAVEX_ATTR_CHANNEL_ENABLED, &enabled), 0);
  EXPECT_EQ(enabled, VI_FALSE);
  // And back: the saved true over the imported false.
  EXPECT_EQ(wavex4410_RestoreAttributes(s.vi), 0);
  EXPECT_EQ(wavex4410_GetAttributeViBoolean(s.vi, "1", WAVEX_ATTR_CHANNEL_ENABLED, &enabled), 0);
  EXPECT_EQ(enabled, VI_TRUE);
}

}  // namespace
