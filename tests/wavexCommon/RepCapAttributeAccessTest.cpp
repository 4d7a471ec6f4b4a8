// The driver object's attribute operations over channel and stream lists, on engine attributes of
// a session with four channels and one stream.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "wavexCommon/AttributeHandlerInterface.h"
#include "wavexCommon/RepCapParser/tRepCapParser.h"
#include "wavexSDI/AttributeCallbacks.h"
#include "wavexSDI/DriverTestSession.h"
#include "wavexSDI/tSDIBaseImpl.h"

namespace {

using drivertest::DriverTestSession;
using wavexcommon::DeliverStringCallback;

// Statuses the driver object returns: list members whose values differ, an option word it refuses,
// and a bad parameter.
constexpr ViStatus kValuesDiffer = static_cast<ViStatus>(0xBFFA4028u);
constexpr ViStatus kOptionRefused = static_cast<ViStatus>(0xBFFA0010u);
constexpr ViStatus kBadParameter = static_cast<ViStatus>(0xBFFA000Fu);

// Engine-held attributes (no callbacks) and attributes forwarded to the device handler.
constexpr ViAttr kChannelReal = 1250001;
constexpr ViAttr kChannelString = 1150018;
constexpr ViAttr kChannelBoolean = 1250005;
constexpr ViAttr kStreamInt = 1150400;
constexpr ViAttr kSessionWide64 = 1150080;
constexpr ViAttr kSessionRef = 1150500;
constexpr ViAttr kDeviceReal = 1250103;
constexpr ViAttr kDeviceInt64 = 1150503;
constexpr ViAttr kDeviceString = 1250013;
constexpr ViAttr kSession = 1150326;

// The device side: every read with an option word answers a fixed value and records the word.
class DeviceValues : public wavexcommon::AttributeHandlerInterface {
 public:
  // Option word of each read-with-options call, in call order. The option test clears it before
  // each row and compares it whole.
  std::vector<ViInt32> options;
  // Answered by both the plain and the option 64-bit reads, so a test can change what the device
  // reports.
  ViInt64 int64Value = 5;

  ViStatus setAttributeViBoolean(ViConstString, ViAttr, ViBoolean) override { return 0; }
  ViStatus getAttributeViBoolean(ViConstString, ViAttr, ViBoolean* v) override { return *v = 0, 0; }
  ViStatus setAttributeViInt32(ViConstString, ViAttr, ViInt32) override { return 0; }
  ViStatus getAttributeViInt32(ViConstString, ViAttr, ViInt32* v) override { return *v = 0, 0; }
  ViStatus setAttributeViInt64(ViConstString, ViAttr, ViInt64) override { return 0; }
  ViStatus getAttributeViInt64(ViConstString, ViAttr, ViInt64* v) override { return *v = int64Value, 0; }
  ViStatus setAttributeViReal64(ViConstString, ViAttr, ViReal64) override { return 0; }
  ViStatus getAttributeViReal64(ViConstString, ViAttr, ViReal64* v) override { return *v = 1.0, 0; }
  ViStatus setAttributeViString(ViConstString, ViAttr, ViConstString) override { return 0; }
  // Hands "engine" to the engine's deliver callback under the vi field, which SetUp fills before
  // the handler is installed.
  ViStatus getAttributeViString(ViConstString, ViAttr id, DeliverStringCallback deliver) override {
    return deliver(vi, id, "engine");
  }
  ViStatus unusedGetter(ViConstString, ViAttr, ViAddr*) override { return 0; }
  ViStatus resetAttribute(ViConstString, ViAttr) override { return 0; }
  ViStatus getAttributeWithOptionsViInt32(ViConstString, ViAttr, ViInt32 o, ViInt32* v) override {
    options.push_back(o);
    return *v = 7, 0;
  }
  ViStatus getAttributeWithOptionsViInt64(ViConstString, ViAttr, ViInt32 o, ViInt64* v) override {
    options.push_back(o);
    return *v = int64Value, 0;
  }
  ViStatus getAttributeWithOptionsViReal64(ViConstString, ViAttr, ViInt32 o, ViReal64* v) override {
    options.push_back(o);
    return *v = 2.0, 0;
  }
  // Writes "device" cut to the given size and leaves the deliver callback unused; a size of 0
  // writes nothing.
  ViStatus getAttributeWithOptionsViString(ViConstString, ViAttr, ViInt32 o, ViInt32 size, ViChar* buffer,
                                           DeliverStringCallback) override {
    options.push_back(o);
    if (size > 0) snprintf(buffer, static_cast<size_t>(size), "%s", "device");
    return 0;
  }
  ViStatus getAttributeWithOptionsViBoolean(ViConstString, ViAttr, ViInt32 o, ViBoolean* v) override {
    options.push_back(o);
    return *v = 1, 0;
  }
  ViSession vi = 0;
};

// The driver object with the session's parsers, as initialisation makes them.
class ObjectWithParsers : public wavexsdi::tSDIBaseImpl {
 public:
  // Members are built in declaration order, so status_ exists before both parsers are given its
  // address.
  ObjectWithParsers(ViSession vi, std::unique_ptr<wavexsdi::tSDI>& bridge)
      : tSDIBaseImpl(bridge), channels_(vi, "Dev1", &status_), streams_(vi, 1, "Dev1", &status_) {}
  // Both getters always report success and hand out the members, so every list the object expands
  // goes through these two parsers.
  wavexcommon::tRepCapParser* getChannelParser(ViStatus* status) override { return *status = 0, &channels_; }
  wavexcommon::tRepCapParser* getP2PStreamParser(ViStatus* status) override { return *status = 0, &streams_; }

 private:
  zuerr::Status status_;
  wavexcommon::tScopeChannelParser channels_;
  wavexcommon::tP2PStreamListParser streams_;
};

// Builds a fresh session, handler and object for each test. Tests read the engine directly or
// through object_, and take error records from session_.
class RepCapAccess : public ::testing::Test {
 protected:
  // Each test gets four channels "0" to "3" and one stream "default". Both are made before the
  // repeated attributes that name "Channel" and "P2PStreams".
  void SetUp() override {
    const ViSession s = vi();
    // Set before installAttributeHandler, since string reads deliver under this handle.
    device_.vi = s;
    ASSERT_EQ(Ivi_BuildChannelTable(s, "0,1,2,3", VI_FALSE, nullptr), 0);
    ASSERT_EQ(Ivi_BuildRepCapTable(s, "P2PStreams", "default"), 0);
    const ViInt32 channel = IVI_VAL_MULTI_CHANNEL;
    // Engine-held per-channel attributes with defaults 1.0, "" and VI_TRUE. The stream integer
    // starts at 3, and the session-wide ones at 5, 1.5 and 9.
    ASSERT_EQ(Ivi_AddRepeatedAttributeViReal64(s, "Channel", kChannelReal, "range", 1.0, channel, nullptr,
                                               nullptr, nullptr, 0),
              0);
    ASSERT_EQ(Ivi_AddRepeatedAttributeViString(s, "Channel", kChannelString, "other", "", channel, nullptr,
                                               nullptr),
              0);
    ASSERT_EQ(Ivi_AddRepeatedAttributeViBoolean(s, "Channel", kChannelBoolean, "enabled", VI_TRUE, channel,
                                                nullptr, nullptr),
              0);
    ASSERT_EQ(Ivi_AddRepeatedAttributeViInt32(s, "P2PStreams", kStreamInt, "stream", 3, 0, nullptr, nullptr,
                                              nullptr),
              0);
    ASSERT_EQ(Ivi_AddAttributeViInt64(s, kSessionWide64, "records", 5, 0, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(Ivi_AddAttributeViReal64(s, kSessionRef, "reference", 1.5, 0, nullptr, nullptr, nullptr, 0), 0);
    ASSERT_EQ(Ivi_AddAttributeViSession(s, kSession, "session", 9, 0, nullptr, nullptr), 0);
    // Never-cached device attributes whose read and write callbacks go through the handler
    // installed below to device_.
    const ViInt32 device = IVI_VAL_NEVER_CACHE;
    ASSERT_EQ(Ivi_AddAttributeViReal64(s, kDeviceReal, "impedance", 0.0, device,
                                       wavexsdi::readAttributeViReal64Callback,
                                       wavexsdi::writeAttributeViReal64Callback, nullptr, 0),
              0);
    ASSERT_EQ(Ivi_AddAttributeViInt64(s, kDeviceInt64, "waveforms", 0, device,
                                      wavexsdi::readAttributeViInt64Callback,
                                      wavexsdi::writeAttributeViInt64Callback, nullptr),
              0);
    ASSERT_EQ(Ivi_AddAttributeViString(s, kDeviceString, "source", "", device,
                                       wavexsdi::readAttributeViStringCallback,
                                       wavexsdi::writeAttributeViStringCallback),
              0);
    ASSERT_EQ(wavexsdi::installAttributeHandler(s, &device_), 0);
    std::unique_ptr<wavexsdi::tSDI> bridge(new wavexsdi::tSDI);
    object_.reset(new ObjectWithParsers(s, bridge));
  }
  ViSession vi() const { return session_.vi(); }
  // Reads straight from the engine, bypassing object_, to see what the object's sets stored.
  ViReal64 channelReal(const char* channel) {
    ViReal64 value = 0.0;
    EXPECT_EQ(Ivi_GetAttributeViReal64(vi(), channel, kChannelReal, 0, &value), 0);
    return value;
  }

  // Declared first, so the session is destroyed last, after object_ and device_.
  DriverTestSession session_;
  DeviceValues device_;
  std::unique_ptr<ObjectWithParsers> object_;
};

// Only listed channels change: after "0,1" gets 2.0, channel 2 keeps its default 1.0.
TEST_F(RepCapAccess, SetsReachEveryChannelOfTheList) {
  EXPECT_EQ(object_->setAttributeViReal64(vi(), "0,1", kChannelReal, 2.0), 0);
  EXPECT_EQ(channelReal("0"), 2.0);
  EXPECT_EQ(channelReal("1"), 2.0);
  EXPECT_EQ(channelReal("2"), 1.0);
  // The empty list names every channel.
  EXPECT_EQ(object_->setAttributeViReal64(vi(), "", kChannelReal, 0.4), 0);
  // Channel 3 was not named, but the empty list covered it.
  EXPECT_EQ(channelReal("3"), 0.4);
  // A check of a list checks each channel; an unknown channel is the parser's error.
  EXPECT_EQ(object_->checkAttributeViReal64(vi(), "2,3", kChannelReal, 0.7), 0);
  EXPECT_LT(object_->setAttributeViReal64(vi(), "0,9", kChannelReal, 5.0), 0);
}

TEST_F(RepCapAccess, ReadsOverAListNeedOneValue) {
  ViReal64 value = 0.0;
  // Both channels hold the default 1.0, so the read agrees and returns it.
  EXPECT_EQ(object_->getAttributeViReal64(vi(), "0,1", kChannelReal, &value), 0);
  EXPECT_EQ(value, 1.0);
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "0", kChannelReal, 0, 0.4), 0);
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "1", kChannelReal, 0, 2.0), 0);
  // With 0.4 and 2.0 the read fails but still returns a value, 2.0, which is channel 1's, and
  // records the status in the session.
  EXPECT_EQ(object_->getAttributeViReal64(vi(), "0,1", kChannelReal, &value), kValuesDiffer);
  EXPECT_EQ(value, 2.0);
  EXPECT_EQ(session_.takeError().primary, kValuesDiffer);
  // Cleared so the next expectations do not see this record.
  Ivi_ClearErrorInfo(vi());
  // One channel alone is not compared with anything.
  EXPECT_EQ(object_->getAttributeViReal64(vi(), "1", kChannelReal, &value), 0);
  EXPECT_EQ(value, 2.0);
  ASSERT_EQ(Ivi_SetAttributeViBoolean(vi(), "2", kChannelBoolean, 0, VI_FALSE), 0);
  ViBoolean enabled = VI_TRUE;
  // Booleans are compared the same way: channel 1 is VI_TRUE while channel 2 is now VI_FALSE.
  EXPECT_EQ(object_->getAttributeViBoolean(vi(), "1,2", kChannelBoolean, &enabled), kValuesDiffer);
}

TEST_F(RepCapAccess, StringsAreComparedWhole) {
  // In both orders: a value that extends the one before differs from it, and the other way round.
  for (const auto& values :
       {std::vector<const char*>{"abc", "abcd"}, std::vector<const char*>{"abcd", "abc"}}) {
    SCOPED_TRACE(std::string(values[0]) + " then " + values[1]);
    ASSERT_EQ(Ivi_SetAttributeViString(vi(), "0", kChannelString, 0, values[0]), 0);
    ASSERT_EQ(Ivi_SetAttributeViString(vi(), "1", kChannelString, 0, values[1]), 0);
    char text[16] = {};
    EXPECT_EQ(object_->getAttributeViString(vi(), "0,1", kChannelString, sizeof text, text), kValuesDiffer);
    // On a mismatch the buffer holds the second channel's value.
    EXPECT_STREQ(text, values[1]);
    Ivi_ClearErrorInfo(vi());
  }
  ASSERT_EQ(Ivi_SetAttributeViString(vi(), "0", kChannelString, 0, "abc"), 0);
  ASSERT_EQ(Ivi_SetAttributeViString(vi(), "1", kChannelString, 0, "abc"), 0);
  char text[16] = {};
  EXPECT_EQ(object_->getAttributeViString(vi(), "0,1", kChannelString, sizeof text, text), 0);
  EXPECT_STREQ(text, "abc");
  // The size needed comes back as a warning when the buffer is too short.
  EXPECT_EQ(object_->getAttributeViString(vi(), "0", kChannelString, 0, nullptr), 4);
  // A positive size with a null buffer is refused instead.
  EXPECT_EQ(object_->getAttributeViString(vi(), "0", kChannelString, 2, nullptr), kBadParameter);
}

TEST_F(RepCapAccess, StreamAttributesExpandOverTheStreams) {
  ViInt32 value = 0;
  // The empty list expands to the single stream "default", so its start value 3 comes back.
  EXPECT_EQ(object_->getAttributeViInt32(vi(), "", kStreamInt, &value), 0);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(object_->setAttributeViInt32(vi(), "default", kStreamInt, 4), 0);
  EXPECT_EQ(object_->getAttributeViInt32(vi(), "default", kStreamInt, &value), 0);
  EXPECT_EQ(value, 4);
  // "other" is no stream name, so the parser fails the read.
  EXPECT_LT(object_->getAttributeViInt32(vi(), "other", kStreamInt, &value), 0);
}

TEST_F(RepCapAccess, OptionWordsAreHonouredOnlyForTheDriversOwnAttributes) {
  // Each row reads one attribute through a captureless lambda with one option word. The recorded
  // field says whether the refusal also lands in the session's error record, and deviceOptions
  // lists the words the handler must see.
  struct Row {
    const char* name;
    ViStatus (*read)(wavexcommon::cwavexBase&, ViSession, std::uint32_t);
    std::uint32_t options;
    ViStatus expected;
    bool recorded;
    std::vector<ViInt32> deviceOptions;
  };
  const Row rows[] = {
      {"real of the device, word 2",
       [](wavexcommon::cwavexBase& o, ViSession vi, std::uint32_t w) {
         ViReal64 v = 0;
         // Device attributes pass the word to the handler, which answers 2.0 and records 2.
         const ViStatus s = o.getAttributeWithOptionsViReal64(vi, "", kDeviceReal, w, &v);
         EXPECT_EQ(v, 2.0);
         return s;
       },
       2,
       0,
       false,
       {2}},
      {"real of the engine, word 1",
       [](wavexcommon::cwavexBase& o, ViSession vi, std::uint32_t w) {
         ViReal64 v = 0;
         // Engine attributes accept word 1 and return the stored value without asking the handler.
         const ViStatus s = o.getAttributeWithOptionsViReal64(vi, "", kSessionRef, w, &v);
         EXPECT_EQ(v, 1.5);
         return s;
       },
       1,
       0,
       false,
       {}},
      {"real of the engine, word 2",
       [](wavexcommon::cwavexBase& o, ViSession vi, std::uint32_t w) {
         ViReal64 v = 0;
         // Word 2 on an engine attribute is refused, and the handler is never reached.
         return o.getAttributeWithOptionsViReal64(vi, "", kSessionRef, w, &v);
       },
       2,
       kOptionRefused,
       false,
       {}},
      {"64-bit of the device as 32 bits, word 1",
       [](wavexcommon::cwavexBase& o, ViSession vi, std::uint32_t w) {
         ViInt32 v = 0;
         // The 64-bit device value 5 arrives as 32 bits, with word 1 passed to the handler.
         const ViStatus s = o.getAttributeWithOptionsViInt32(vi, "", kDeviceInt64, w, &v);
         EXPECT_EQ(v, 5);
         return s;
       },
       1,
       0,
       false,
       {1}},
      {"64-bit of the engine as 32 bits, word 2",
       [](wavexcommon::cwavexBase& o, ViSession vi, std::uint32_t w) {
         ViInt32 v = 0;
         // Of the refusals, only this narrowing read records its status in the session.
         return o.getAttributeWithOptionsViInt32(vi, "", kSessionWide64, w, &v);
       },
       2,
       kOptionRefused,
       true,
       {}},
      {"64-bit of the engine, word 2",
       [](wavexcommon::cwavexBase& o, ViSession vi, std::uint32_t w) {
         ViInt64 v = 0;
         return o.getAttributeWithOptionsViInt64(vi, "", kSessionWide64, w, &v);
       },
       2,
       kOptionRefused,
       false,
       {}},
      {"string of the device, word 2",
       [](wavexcommon::cwavexBase& o, ViSession vi, std::uint32_t w) {
         char text[16] = {};
         const ViStatus s = o.getAttributeWithOptionsViString(vi, "", kDeviceString, w, sizeof text, text);
         EXPECT_STREQ(text, "device");
         return s;
       },
       2,
       0,
       false,
       {2}},
      {"string of the engine, word 2",
       [](wavexcommon::cwavexBase& o, ViSession vi, std::uint32_t w) {
         char text[16] = {};
         return o.getAttributeWithOptionsViString(vi, "0", kChannelString, w, sizeof text, text);
       },
       2,
       kOptionRefused,
       false,
       {}},
      {"session, word 1",
       [](wavexcommon::cwavexBase& o, ViSession vi, std::uint32_t w) {
         ViSession v = 0;
         // Session attributes accept word 1 too and return the stored 9.
         const ViStatus s = o.getAttributeWithOptionsViSession(vi, "", kSession, w, &v);
         EXPECT_EQ(v, 9u);
         return s;
       },
       1,
       0,
       false,
       {}},
      {"session, word 2",
       [](wavexcommon::cwavexBase& o, ViSession vi, std::uint32_t w) {
         ViSession v = 0;
         return o.getAttributeWithOptionsViSession(vi, "", kSession, w, &v);
       },
       2,
       kOptionRefused,
       false,
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Option words are cleared first so each row compares only its own handler calls.
    device_.options.clear();
    EXPECT_EQ(row.read(*object_, vi(), row.options), row.expected);
    EXPECT_EQ(session_.takeError().primary, row.recorded ? row.expected : 0);
    EXPECT_EQ(device_.options, row.deviceOptions);
    // Cleared so a row's record is not read by the next row.
    Ivi_ClearErrorInfo(vi());
  }
}

TEST_F(RepCapAccess, SixtyFourBitValuesAreReadAs32BitsOnlyWhenTheyFit) {
  struct Row {
    ViInt64 held;
    ViStatus expected;
    ViInt32 value;
  };
  // Limits on both sides: INT32_MAX and INT32_MIN fit. 2147483648 is INT32_MAX + 1 and -2147483649
  // is INT32_MIN - 1, so both are refused, leave the value 0 and record the status.
  const Row rows[] = {{5, 0, 5},
                      {INT32_MAX, 0, INT32_MAX},
                      {INT64_C(2147483648), kOptionRefused, 0},
                      {INT32_MIN, 0, INT32_MIN},
                      {INT64_C(-2147483649), kOptionRefused, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.held);
    // Changes the engine-held value that is read back through word 1.
    ASSERT_EQ(Ivi_SetAttributeViInt64(vi(), "", kSessionWide64, 0, row.held), 0);
    ViInt32 value = 0;
    EXPECT_EQ(object_->getAttributeWithOptionsViInt32(vi(), "", kSessionWide64, 1, &value), row.expected);
    EXPECT_EQ(value, row.value);
    EXPECT_EQ(session_.takeError().primary, row.expected);
    Ivi_ClearErrorInfo(vi());
  }
}

TEST_F(RepCapAccess, ChannelListsAreCounted) {
  struct Row {
    const char* list;
    ViStatus expected;
    ViInt32 count;
  };
  // Counts: "0,2" is 2, the empty list is all 4, and the range "1:3" covers 1, 2 and 3. "0,7"
  // fails on channel 7 and leaves the count at -1.
  for (const Row& row : {Row{"0,2", 0, 2}, Row{"", 0, 4}, Row{"1:3", 0, 3}, Row{"0,7", -1, -1}}) {
    SCOPED_TRACE(row.list);
    ViInt32 count = -1;
    const ViStatus status = object_->parseNumberOfChannels(vi(), row.list, &count);
    if (row.expected < 0) {
      EXPECT_LT(status, 0);
    } else {
      EXPECT_EQ(status, row.expected);
    }
    EXPECT_EQ(count, row.count);
    Ivi_ClearErrorInfo(vi());
  }
  // A null count pointer is accepted for a valid list.
  EXPECT_EQ(object_->parseNumberOfChannels(vi(), "0", nullptr), 0);
}

TEST_F(RepCapAccess, InterleavingFollowsTheFetchAttributes) {
  constexpr ViAttr kInterleaved = 1150072;
  constexpr ViAttr kInterleavedIq = 1150311;
  // Both flags are added here only, start at VI_FALSE, and are set per row.
  ASSERT_EQ(Ivi_AddAttributeViBoolean(vi(), kInterleaved, "interleaved", VI_FALSE, 0, nullptr, nullptr), 0);
  ASSERT_EQ(Ivi_AddAttributeViBoolean(vi(), kInterleavedIq, "interleaved I/Q", VI_FALSE, 0, nullptr, nullptr),
            0);
  struct Row {
    ViBoolean data;
    ViBoolean iq;
    std::uint32_t dataType;
    ViInt32 expected;
  };
  // Both flags off gives 1, and the plain flag alone gives 2, even with data type 1000. With only
  // the I/Q flag on, data types 1 and 8 give 2 while 0 and 9 give 1.
  const Row rows[] = {{VI_FALSE, VI_FALSE, 8, 1}, {VI_TRUE, VI_FALSE, 1000, 2}, {VI_FALSE, VI_TRUE, 1, 2},
                      {VI_FALSE, VI_TRUE, 8, 2},  {VI_FALSE, VI_TRUE, 9, 1},    {VI_FALSE, VI_TRUE, 0, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.data) + std::to_string(row.iq) + " " + std::to_string(row.dataType));
    ASSERT_EQ(Ivi_SetAttributeViBoolean(vi(), "", kInterleaved, 0, row.data), 0);
    ASSERT_EQ(Ivi_SetAttributeViBoolean(vi(), "", kInterleavedIq, 0, row.iq), 0);
    ViInt32 interleaved = 0;
    EXPECT_EQ(object_->isFetchInterleaved(vi(), row.dataType, &interleaved), 0);
    EXPECT_EQ(interleaved, row.expected);
  }
}

TEST_F(RepCapAccess, IndexListsBecomeChannelNames) {
  char names[16] = "x";
  // The index range "0-2" expands to the comma-separated names "0,1,2".
  EXPECT_EQ(object_->getChannelNameFromString(vi(), "0-2", sizeof names, names), 0);
  EXPECT_STREQ(names, "0,1,2");
  // Size 0 with a null buffer asks for the size: five characters plus the terminator make 6.
  EXPECT_EQ(object_->getChannelNameFromString(vi(), "0-2", 0, nullptr), 6);
  EXPECT_EQ(object_->getChannelNameFromString(vi(), "0-2", 6, names), 0);
  // One byte short returns the needed 6 and leaves the cut text "0,1," with its terminator.
  EXPECT_EQ(object_->getChannelNameFromString(vi(), "0-2", 5, names), 6);
  EXPECT_STREQ(names, "0,1,");
  struct Row {
    const char* indices;
    ViInt32 size;
    char* buffer;
    ViInt32 position;
  };
  // Each invalid argument is refused with its position as the secondary error: null indices is 2,
  // a negative size is 3, and a null buffer with size 8 is 4.
  for (const Row& row : {Row{nullptr, 8, names, 2}, Row{"0", -1, names, 3}, Row{"0", 8, nullptr, 4}}) {
    SCOPED_TRACE(row.position);
    EXPECT_EQ(object_->getChannelNameFromString(vi(), row.indices, row.size, row.buffer), kBadParameter);
    EXPECT_EQ(session_.takeError().secondary, Ivi_ParamPositionError(row.position));
    Ivi_ClearErrorInfo(vi());
  }
}

}  // namespace
