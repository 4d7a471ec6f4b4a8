// The channel table and the other repeated-capability tables, and attributes per instance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IviTestSupport.h"

namespace {

using ivitest::EngineSession;

// Attribute ids shared by the fixture and later tests; AttributesKnowTheirRepeatedCapability
// checks that kPerChannel belongs to "Channel", kPerStream to "P2PStreams" and kSessionWide to no
// table.
constexpr ViAttr kPerChannel = 1250001;
constexpr ViAttr kPerStream = 1150600;
constexpr ViAttr kSessionWide = 1150001;

// Each test starts from a fresh EngineSession holding channels "0" to "3", a two-entry
// "P2PStreams" table and the three attributes above; the tests rely on these exact names and their
// order.
class Channels : public ::testing::Test {
 protected:
  void SetUp() override {
    // The spacing in "0, 1,2,3" is uneven, yet the names come back as "0" to "3", so whitespace
    // around entries is trimmed when the table is built.
    ASSERT_EQ(Ivi_BuildChannelTable(vi(), "0, 1,2,3", VI_FALSE, nullptr), VI_SUCCESS);
    ASSERT_EQ(Ivi_BuildRepCapTable(vi(), "P2PStreams", "Stream0,Stream1"), VI_SUCCESS);
    // RANGE defaults to 1.0, the value EachInstanceHoldsItsOwnValue reads back on the channel that
    // was never written.
    ASSERT_EQ(Ivi_AddAttributeViReal64(vi(), kPerChannel, "RANGE", 1.0, 0x4420, nullptr, nullptr, nullptr, 0),
              VI_SUCCESS);
    // STREAM is bound to the P2PStreams table, so only stream names are accepted for it, and it
    // defaults to 0.
    ASSERT_EQ(Ivi_AddRepeatedAttributeViInt32(vi(), "P2PStreams", kPerStream, "STREAM", 0, 0x4020, nullptr,
                                              nullptr, nullptr),
              VI_SUCCESS);
    // WIDE takes no instance: ChannelNamesMustSuitTheAttribute expects an empty or null name to be
    // accepted and a channel name to be refused.
    ASSERT_EQ(Ivi_AddAttributeViInt32(vi(), kSessionWide, "WIDE", 0, 0, nullptr, nullptr, nullptr),
              VI_SUCCESS);
  }
  ViSession vi() const { return session_.vi(); }

 private:
  EngineSession session_;
};

// SetUp already built the table, so everything here exercises growing it afterwards and the checks
// that keep the count at 5 when an addition is refused.
TEST_F(Channels, BuildingTheTableSetsTheChannelCount) {
  EXPECT_EQ(ivitest::readInt32(vi(), "", IVI_ATTR_CHANNEL_COUNT), 4);
  ViConstString three = nullptr;
  // The pointer is taken before the table grows so the check two lines below can show it still
  // reads "3" afterwards.
  ASSERT_EQ(Ivi_CoerceChannelName(vi(), "3", &three), VI_SUCCESS);
  ASSERT_EQ(Ivi_AddToChannelTable(vi(), "4"), VI_SUCCESS);
  EXPECT_STREQ(three, "3") << "names handed out stay valid while the table grows";
  // readInt32 is given nullptr here and "" elsewhere; both read the session-wide channel count.
  EXPECT_EQ(ivitest::readInt32(vi(), nullptr, IVI_ATTR_CHANNEL_COUNT), 5);
  EXPECT_EQ(Ivi_BuildChannelTable(vi(), "9", VI_FALSE, nullptr), IVI_ERROR_INVALID_PARAMETER) << "built once";
  EXPECT_EQ(Ivi_AddToChannelTable(vi(), "1"), IVI_ERROR_INVALID_PARAMETER) << "names are unique";
  // The empty middle entry makes the whole call fail, and the count check below shows neither "5"
  // nor "6" was added.
  EXPECT_EQ(Ivi_AddToChannelTable(vi(), "5,,6"), IVI_ERROR_INVALID_PARAMETER) << "names are not empty";
  EXPECT_EQ(ivitest::readInt32(vi(), "", IVI_ATTR_CHANNEL_COUNT), 5);
}

// One lookup case: when repCap is null the name is resolved in the channel table, otherwise in the
// table named by repCap; coerced and index are the expected outputs.
struct NameCase {
  const char* repCap;  // null: the channel table
  const char* name;
  ViStatus status;
  const char* coerced;
  // The index is one-based, so " 3 " in the channel table is expected at 4 and "stream1" in
  // P2PStreams at 2.
  ViInt32 index;
};

// Inherits the Channels fixture, so every parameter runs against the tables built in SetUp.
class NameCoercion : public Channels, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameCoercion, IgnoresCase) {
  const NameCase& c = GetParam();
  // Stays null so that failing cases, whose expected coerced is nullptr, also check that a failed
  // lookup writes no name.
  ViConstString coerced = nullptr;
  ViInt32 index = -1;
  if (c.repCap == nullptr) {
    EXPECT_EQ(Ivi_CoerceChannelName(vi(), c.name, &coerced), c.status);
    EXPECT_EQ(Ivi_GetChannelIndex(vi(), c.name, &index), c.status);
  } else {
    EXPECT_EQ(Ivi_CoerceRepCapName(vi(), c.repCap, c.name, &coerced), c.status);
    EXPECT_EQ(Ivi_GetRepCapIndex(vi(), c.repCap, c.name, &index), c.status);
  }
  EXPECT_STREQ(coerced, c.coerced);
  // The index is compared only on success, since a failed lookup is not required to write it.
  if (c.status == VI_SUCCESS) {
    EXPECT_EQ(index, c.index);
  }
}

// Names are trimmed and matched ignoring case, then returned as the table spells them ("STREAM0"
// gives "Stream0"); table names also ignore case. An unknown entry gives
// IVI_ERROR_UNKNOWN_CHANNEL_NAME and an unknown table gives IVI_ERROR_INVALID_PARAMETER. "4" is
// unknown here because each test gets a fresh fixture.
INSTANTIATE_TEST_SUITE_P(
    Engine, NameCoercion,
    ::testing::Values(NameCase{nullptr, "0", 0, "0", 1}, NameCase{nullptr, " 3 ", 0, "3", 4},
                      NameCase{nullptr, "4", IVI_ERROR_UNKNOWN_CHANNEL_NAME, nullptr, 0},
                      NameCase{nullptr, "VAL_IMMEDIATE", IVI_ERROR_UNKNOWN_CHANNEL_NAME, nullptr, 0},
                      NameCase{nullptr, "", IVI_ERROR_UNKNOWN_CHANNEL_NAME, nullptr, 0},
                      NameCase{"P2PStreams", "stream1", 0, "Stream1", 2},
                      NameCase{"p2pstreams", "STREAM0", 0, "Stream0", 1},
                      NameCase{"P2PStreams", "Stream2", IVI_ERROR_UNKNOWN_CHANNEL_NAME, nullptr, 0},
                      NameCase{"channel", "2", 0, "2", 3},
                      NameCase{"Unknown", "0", IVI_ERROR_INVALID_PARAMETER, nullptr, 0}));

TEST_F(Channels, TheNameAfterTheLastIsNullWithStatusZero) {
  std::vector<std::string> names;
  ViConstString name = nullptr;
  // Walks one-based indexes until a call succeeds but returns a null name, which marks the end of
  // the table rather than an error.
  for (ViInt32 index = 1;; ++index) {
    ASSERT_EQ(Ivi_GetNthChannelString(vi(), index, &name), VI_SUCCESS);
    if (name == nullptr) break;
    names.emplace_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"0", "1", "2", "3"}));
  ASSERT_EQ(Ivi_GetNthRepCapName(vi(), "P2PStreams", 2, &name), VI_SUCCESS);
  EXPECT_STREQ(name, "Stream1");
  ASSERT_EQ(Ivi_GetNthRepCapName(vi(), "P2PStreams", 3, &name), VI_SUCCESS);
  EXPECT_EQ(name, nullptr);
  // "Channel" names the channel table as a repeated capability, so its fourth entry is "3".
  ASSERT_EQ(Ivi_GetNthRepCapName(vi(), "Channel", 4, &name), VI_SUCCESS);
  EXPECT_STREQ(name, "3");
  // Index 0 lies below the one-based range and is refused, unlike an index past the end.
  EXPECT_EQ(Ivi_GetNthChannelString(vi(), 0, &name), IVI_ERROR_INVALID_PARAMETER);
}

TEST_F(Channels, AttributesKnowTheirRepeatedCapability) {
  struct Case {
    ViAttr id;
    const char* repCap;
  } cases[] = {{kPerChannel, "Channel"}, {kPerStream, "P2PStreams"}, {kSessionWide, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Starts as a non-null marker so the session-wide case shows that null was actually written,
    // not just left in place.
    ViConstString repCap = "#";
    ASSERT_EQ(Ivi_GetAttributeRepCapName(vi(), c.id, &repCap), VI_SUCCESS);
    EXPECT_STREQ(repCap, c.repCap);
  }
}

TEST_F(Channels, EachInstanceHoldsItsOwnValue) {
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "1", kPerChannel, 0, 2.0), VI_SUCCESS);
  ViReal64 value = 0;
  ASSERT_EQ(Ivi_GetAttributeViReal64(vi(), "0", kPerChannel, 0, &value), VI_SUCCESS);
  EXPECT_EQ(value, 1.0);
  ASSERT_EQ(Ivi_GetAttributeViReal64(vi(), "1", kPerChannel, 0, &value), VI_SUCCESS);
  EXPECT_EQ(value, 2.0);
  // Only channel "1" was written; the all-channels query below is true because at least one
  // instance was set.
  EXPECT_EQ(Ivi_AttributeWasSetByUser(vi(), "1", kPerChannel), VI_TRUE);
  EXPECT_EQ(Ivi_AttributeWasSetByUser(vi(), "0", kPerChannel), VI_FALSE);
  EXPECT_EQ(Ivi_AttributeWasSetByUser(vi(), IVI_ALL_CHANNELS_NAME, kPerChannel), VI_TRUE);
  // "STREAM1" is matched ignoring case, and the write leaves Stream0 at its default of 0.
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi(), "STREAM1", kPerStream, 0, 7), VI_SUCCESS);
  EXPECT_EQ(ivitest::readInt32(vi(), "Stream1", kPerStream), 7);
  EXPECT_EQ(ivitest::readInt32(vi(), "Stream0", kPerStream), 0);
}

// A per-channel invalidation on the same channel only: writing A on "0" drops B's cache there
// and keeps it on "1".
TEST_F(Channels, SameChannelInvalidationDropsTheCacheOfThatChannelOnly) {
  // B is a second multi-channel attribute on the next id, registered as depending on RANGE in the
  // line after.
  constexpr ViAttr kDependent = kPerChannel + 1;
  ASSERT_EQ(Ivi_AddAttributeViReal64(vi(), kDependent, "B", 0.0, IVI_VAL_MULTI_CHANNEL, nullptr, nullptr,
                                     nullptr, 0),
            VI_SUCCESS);
  ASSERT_EQ(Ivi_AddAttributeInvalidation(vi(), kPerChannel, kDependent, VI_TRUE), VI_SUCCESS);
  // B is cached on both channels first, so the check below can tell that the RANGE write on "0"
  // dropped only that channel's cache.
  for (const char* channel : {"0", "1"})
    ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), channel, kDependent, 0, 3.0), VI_SUCCESS);
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "0", kPerChannel, 0, 2.0), VI_SUCCESS);
  const struct {
    const char* channel;
    ViBoolean cached;
  } rows[] = {{"0", VI_FALSE}, {"1", VI_TRUE}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.channel);
    // 7 is neither VI_TRUE nor VI_FALSE, so the check fails if the call leaves it unwritten.
    ViBoolean cached = 7;
    ASSERT_EQ(Ivi_AttributeIsCached(vi(), row.channel, kDependent, &cached), VI_SUCCESS);
    EXPECT_EQ(row.cached, cached);
  }
}

// The question answers only a boolean: a name it cannot resolve is false and leaves no error.
TEST_F(Channels, WasSetByUserLeavesNoErrorBehind) {
  // One real set instance, so the final check shows the failed queries below did not disturb
  // stored state.
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "1", kPerChannel, 0, 2.0), VI_SUCCESS);
  // Both the session's error info and the info kept for session 0 must start empty for the per-row
  // checks to mean anything.
  for (ViSession each : {vi(), ViSession{0}}) ASSERT_EQ(Ivi_GetErrorInfo(each, nullptr, nullptr, nullptr), 0);
  const struct {
    ViSession vi;
    const char* channel;
    ViAttr id;
  } rows[] = {{vi(), "", kPerChannel},          {vi(), nullptr, kPerChannel}, {vi(), "9", kPerChannel},
              {vi(), "0", kSessionWide},        {vi(), "", kSessionWide + 9}, {vi() + 1000, "1", kPerChannel}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.vi) + " " + (row.channel ? row.channel : "null") + " " +
                 std::to_string(row.id));
    EXPECT_EQ(VI_FALSE, Ivi_AttributeWasSetByUser(row.vi, row.channel, row.id));
    ViStatus primary = -1;
    // After each row both the fixture session and session 0 must still report a primary error of
    // 0.
    ASSERT_EQ(Ivi_GetErrorInfo(vi(), &primary, nullptr, nullptr), VI_SUCCESS);
    EXPECT_EQ(0, primary);
    primary = -1;
    ASSERT_EQ(Ivi_GetErrorInfo(0, &primary, nullptr, nullptr), VI_SUCCESS);
    EXPECT_EQ(0, primary);
  }
  EXPECT_EQ(VI_TRUE, Ivi_AttributeWasSetByUser(vi(), "1", kPerChannel));
}

TEST_F(Channels, AllChannelsExpandsToEveryInstance) {
  // The all-channels name is matched ignoring case, and the single write reaches and marks every
  // one of the four channels.
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "ivi_all_channels", kPerChannel, 0, 5.0), VI_SUCCESS);
  for (const char* channel : {"0", "1", "2", "3"}) {
    SCOPED_TRACE(channel);
    ViReal64 value = 0;
    ASSERT_EQ(Ivi_GetAttributeViReal64(vi(), channel, kPerChannel, 0, &value), VI_SUCCESS);
    EXPECT_EQ(value, 5.0);
    EXPECT_EQ(Ivi_AttributeWasSetByUser(vi(), channel, kPerChannel), VI_TRUE);
  }
  // Resetting through the all-channels name clears the set-by-user flag on every instance, so the
  // query that follows is false.
  ASSERT_EQ(Ivi_ResetAttribute(vi(), IVI_ALL_CHANNELS_NAME, kPerChannel), VI_SUCCESS);
  EXPECT_EQ(Ivi_AttributeWasSetByUser(vi(), IVI_ALL_CHANNELS_NAME, kPerChannel), VI_FALSE);
  ViReal64 value = 0;
  EXPECT_EQ(Ivi_GetAttributeViReal64(vi(), IVI_ALL_CHANNELS_NAME, kPerChannel, 0, &value),
            IVI_ERROR_UNKNOWN_CHANNEL_NAME)
      << "a read names one instance";
}

// Every case goes through both validators, so they must agree: wrong-table names are unknown,
// names are required for per-channel attributes and refused for session-wide ones, and an
// unregistered id is an invalid attribute.
TEST_F(Channels, ChannelNamesMustSuitTheAttribute) {
  struct Case {
    ViAttr id;
    const char* channel;
    ViStatus status;
  } cases[] = {{kPerChannel, "2", 0},
               {kPerChannel, "", IVI_ERROR_CHANNEL_NAME_REQUIRED},
               {kPerChannel, nullptr, IVI_ERROR_CHANNEL_NAME_REQUIRED},
               {kPerChannel, "Stream0", IVI_ERROR_UNKNOWN_CHANNEL_NAME},
               {kPerStream, "2", IVI_ERROR_UNKNOWN_CHANNEL_NAME},
               {kSessionWide, "", 0},
               {kSessionWide, nullptr, 0},
               {kSessionWide, "0", IVI_ERROR_CHANNEL_NAME_NOT_ALLOWED},
               {kSessionWide + 9, "", IVI_ERROR_INVALID_ATTRIBUTE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + (c.channel ? c.channel : "null"));
    EXPECT_EQ(Ivi_ValidateAttrForChannel(vi(), c.channel, c.id), c.status);
    EXPECT_EQ(Ivi_ValidateAttrForRepCapName(vi(), c.channel, c.id), c.status);
  }
}

// Channel names seen by the write callback, in call order; each test that uses it clears it first.
std::vector<std::string> writtenChannels;

// Write callback that only records the channel it was called for and reports success.
ViStatus recordWrittenChannel(ViSession, ViSession, ViConstString channel, ViAttr, ViReal64) {
  writtenChannels.emplace_back(channel);
  return VI_SUCCESS;
}

TEST_F(Channels, RestrictedAttributesRefuseOtherInstances) {
  writtenChannels.clear();
  ASSERT_EQ(Ivi_SetAttrWriteCallbackViReal64(vi(), kPerChannel, recordWrittenChannel), VI_SUCCESS);
  // From here RANGE accepts only channels "1" and "2".
  ASSERT_EQ(Ivi_RestrictAttrToChannels(vi(), kPerChannel, "1,2"), VI_SUCCESS);
  EXPECT_EQ(Ivi_ValidateAttrForChannel(vi(), "2", kPerChannel), VI_SUCCESS);
  EXPECT_EQ(Ivi_ValidateAttrForChannel(vi(), "3", kPerChannel), IVI_ERROR_ATTR_NOT_VALID_FOR_CHANNEL);
  // Writing all channels succeeds, skips the disallowed "0" and "3" without error, and calls the
  // callback once for each allowed channel.
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), IVI_ALL_CHANNELS_NAME, kPerChannel, 0, 4.0), VI_SUCCESS);
  EXPECT_EQ(Ivi_AttributeWasSetByUser(vi(), "0", kPerChannel), VI_FALSE);
  EXPECT_EQ(Ivi_AttributeWasSetByUser(vi(), "1", kPerChannel), VI_TRUE);
  // All channels are the allowed ones only.
  EXPECT_EQ(writtenChannels, (std::vector<std::string>{"1", "2"}));
}

// Channel names seen by the read callbacks below, cleared at the start of each pass.
std::vector<std::string> readChannels;

ViStatus recordReadChannelReal(ViSession, ViSession, ViConstString channel, ViAttr, ViReal64*) {
  readChannels.emplace_back(channel);
  return VI_SUCCESS;
}

ViStatus recordReadChannelInt(ViSession, ViSession, ViConstString channel, ViAttr, ViInt32*) {
  readChannels.emplace_back(channel);
  return VI_SUCCESS;
}

// The same text names an identifier of each table, spelled as that table spells it, whichever
// table resolved it first.
TEST_F(Channels, EachTableResolvesANameToItsOwnIdentifier) {
  // "Ext" and "EXT" differ only in case, so the text "ext" matches one entry in each table.
  ASSERT_EQ(Ivi_AddToChannelTable(vi(), "Ext"), VI_SUCCESS);
  ASSERT_EQ(Ivi_AddToRepCapTable(vi(), "P2PStreams", "EXT"), VI_SUCCESS);
  ASSERT_EQ(Ivi_SetAttrReadCallbackViReal64(vi(), kPerChannel, recordReadChannelReal), VI_SUCCESS);
  ASSERT_EQ(Ivi_SetAttrReadCallbackViInt32(vi(), kPerStream, recordReadChannelInt), VI_SUCCESS);
  // Both orders are run to show that resolving "ext" in one table does not decide the spelling the
  // other table reports.
  for (const bool channelFirst : {true, false}) {
    SCOPED_TRACE(channelFirst ? "channel first" : "stream first");
    readChannels.clear();
    ViReal64 real = 0;
    ViInt32 integer = 0;
    const auto readChannel = [&] { return Ivi_GetAttributeViReal64(vi(), "ext", kPerChannel, 0, &real); };
    const auto readStream = [&] { return Ivi_GetAttributeViInt32(vi(), "ext", kPerStream, 0, &integer); };
    ASSERT_EQ(channelFirst ? readChannel() : readStream(), VI_SUCCESS);
    ASSERT_EQ(channelFirst ? readStream() : readChannel(), VI_SUCCESS);
    // Each callback receives its own table's spelling, in the order the reads were made.
    EXPECT_EQ(readChannels, channelFirst ? (std::vector<std::string>{"Ext", "EXT"})
                                         : (std::vector<std::string>{"EXT", "Ext"}));
  }
}

// A name that one attribute resolved is still refused by an attribute restricted to other
// instances, and the refusal does not keep the name from the other attribute.
TEST_F(Channels, ARestrictionHoldsWhateverResolvedTheNameBefore) {
  // A second per-channel attribute, limited to channel "1" in the line below, while RANGE stays
  // open on every channel.
  constexpr ViAttr kRestricted = 1250002;
  ASSERT_EQ(Ivi_AddAttributeViReal64(vi(), kRestricted, "RESTRICTED", 0.0, IVI_VAL_MULTI_CHANNEL, nullptr,
                                     nullptr, nullptr, 0),
            VI_SUCCESS);
  ASSERT_EQ(Ivi_RestrictAttrToChannels(vi(), kRestricted, "1"), VI_SUCCESS);
  for (const bool restrictedFirst : {false, true}) {
    SCOPED_TRACE(restrictedFirst ? "restricted first" : "open first");
    ViReal64 value = 0;
    const auto readOpen = [&] { return Ivi_GetAttributeViReal64(vi(), "0", kPerChannel, 0, &value); };
    const auto readRestricted = [&] { return Ivi_GetAttributeViReal64(vi(), "0", kRestricted, 0, &value); };
    // Whichever read comes first, "0" is accepted for RANGE and refused for the restricted
    // attribute.
    EXPECT_EQ(restrictedFirst ? readRestricted() : readOpen(),
              restrictedFirst ? IVI_ERROR_ATTR_NOT_VALID_FOR_CHANNEL : VI_SUCCESS);
    EXPECT_EQ(restrictedFirst ? readOpen() : readRestricted(),
              restrictedFirst ? VI_SUCCESS : IVI_ERROR_ATTR_NOT_VALID_FOR_CHANNEL);
    // The allowed channel still reads after a refusal on the same attribute.
    EXPECT_EQ(Ivi_GetAttributeViReal64(vi(), "1", kRestricted, 0, &value), VI_SUCCESS);
    // Clears the error left by the refused read, so each pass starts with no pending error.
    Ivi_ClearErrorInfo(vi());
  }
}

// With a single channel, an empty name selects that channel for a per-channel attribute.
TEST(ChannelTable, AOneChannelSessionNeedsNoChannelName) {
  EngineSession session;
  ASSERT_EQ(Ivi_BuildChannelTable(session.vi(), "CH1", VI_FALSE, nullptr), VI_SUCCESS);
  ASSERT_EQ(Ivi_AddAttributeViInt32(session.vi(), kPerChannel, "A", 3, IVI_VAL_MULTI_CHANNEL, nullptr,
                                    nullptr, nullptr),
            VI_SUCCESS);
  EXPECT_EQ(ivitest::readInt32(session.vi(), "", kPerChannel), 3);
  // A repeated attribute cannot be added to a table that was never built.
  EXPECT_EQ(Ivi_AddRepeatedAttributeViInt32(session.vi(), "NoSuchTable", kPerStream, "B", 0, 0, nullptr,
                                            nullptr, nullptr),
            IVI_ERROR_INVALID_PARAMETER);
}

}  // namespace
