/*
 * Tests how the channel and stream list parsers turn a written list into selected indices and
 * names, and which status and elaboration a refused list leaves in the session. The fixture fills
 * a four-channel table "0,1,2,3" and a "P2PStreams" table holding "default" before it builds the
 * shared parser_. Because that parser is built for device "Dev1", the lists may carry that prefix.
 * indices() copies the selection of the last parse into a std::vector so it can be compared with a
 * row. session_.takeError() reads the recorded error and clears it, so each row sees only its own
 * error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wavexCommon/RepCapParser/tRepCapParser.h"
#include "wavexSDI/DriverTestSession.h"

namespace {

using drivertest::DriverTestSession;

// Status codes that the parsers return and the session records; the tests only compare them for
// identity.
constexpr ViStatus kUnknownName = static_cast<ViStatus>(0xBFFA0020u);
constexpr ViStatus kDuplicate = static_cast<ViStatus>(0xBFFA003Eu);
constexpr ViStatus kMalformed = static_cast<ViStatus>(0xBFFA0054u);

class ChannelParser : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both tables are filled before parser_ is constructed. The test that needs an extra name
    // builds its own parser after adding it rather than reusing parser_.
    ASSERT_EQ(Ivi_BuildChannelTable(session_.vi(), "0,1,2,3", VI_FALSE, nullptr), 0);
    ASSERT_EQ(Ivi_BuildRepCapTable(session_.vi(), "P2PStreams", "default"), 0);
    // A failed construction is reported only through status_, which the next line checks.
    parser_.reset(new wavexcommon::tScopeChannelParser(session_.vi(), "Dev1", &status_));
    ASSERT_EQ(status_.code, 0);
  }
  // Reports a failed fetch with EXPECT rather than ASSERT, so a row loop goes on and names every
  // failing row.
  std::vector<std::uint32_t> indices() {
    zuerr::Status status;
    zuhtl::Vector<std::uint32_t> selected;
    parser_->getSelectedIndices(selected, &status);
    EXPECT_EQ(status.code, 0);
    return std::vector<std::uint32_t>(selected.begin(), selected.end());
  }

  DriverTestSession session_;
  zuerr::Status status_;
  std::unique_ptr<wavexcommon::tScopeChannelParser> parser_;
};

TEST_F(ChannelParser, ListsSelectInListOrder) {
  struct Row {
    const char* list;
    std::vector<std::uint32_t> indices;
  };
  // nullptr and "" both select the whole table in table order. A trailing comma is accepted, while
  // leading and doubled commas are refused further down. "3:1" runs downwards to 3,2,1. Spaces
  // around items are dropped, and the "Dev1/" prefix matches in either letter case.
  const Row rows[] = {
      {nullptr, {0, 1, 2, 3}}, {"", {0, 1, 2, 3}}, {"0,", {0}},        {"3:1", {3, 2, 1}},
      {"1-2", {1, 2}},         {" 2 , 0 ", {2, 0}}, {"Dev1/3", {3}},   {"dev1/1:1", {1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.list != nullptr ? row.list : "(null)");
    EXPECT_EQ(parser_->parse(row.list), 0);
    EXPECT_EQ(indices(), row.indices);
    zuerr::Status status;
    // count matches the selection, for example 3 for "3:1" and 4 for "".
    EXPECT_EQ(parser_->count(&status), static_cast<std::int32_t>(row.indices.size()));
  }
  EXPECT_EQ(session_.takeError().primary, 0);
}

// The parser is built after "Ext" is added, so its name list includes it. Lookup ignores letter
// case, but the names returned are spelled as in the table ("Ext", not "eXT") and come in list
// order.
TEST_F(ChannelParser, NamesInOtherLetterCaseAreFound) {
  ASSERT_EQ(Ivi_AddToChannelTable(session_.vi(), "Ext"), 0);
  zuerr::Status status;
  wavexcommon::tScopeChannelParser parser(session_.vi(), "Dev1", &status);
  EXPECT_EQ(parser.parse("eXT,0"), 0);
  zuhtl::Vector<zuhtl::String> names;
  parser.getSelectedNames(names, &status);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_STREQ(names[0].c_str(), "Ext");
  EXPECT_STREQ(names[1].c_str(), "0");
}

TEST_F(ChannelParser, ListErrorsAreRecordedWithTheList) {
  struct Row {
    const char* list;
    ViStatus code;
    const char* elaboration;
  };
  // Only an unknown name adds the line of valid names. Each elaboration quotes the list exactly as
  // written. "0:" is a range with no end, so it counts as malformed rather than as an unknown
  // name.
  const Row rows[] = {
      {"9", kUnknownName, "Channel list: 9\nValid names: 0,1,2,3\n"},
      {"0,0", kDuplicate, "Channel list: 0,0\n"},
      {"0,,1", kMalformed, "Channel list: 0,,1\n"},
      {",0", kMalformed, "Channel list: ,0\n"},
      {"0:", kMalformed, "Channel list: 0:\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.list);
    EXPECT_EQ(parser_->parse(row.list), row.code);
    // Taking the error clears it. Without that, a later row would read an earlier row's code.
    const auto info = session_.takeError();
    EXPECT_EQ(info.primary, row.code);
    EXPECT_EQ(info.elaboration, row.elaboration);
  }
}

// A list parsed again selects what it selected before, also after other lists; one that was
// refused is parsed, and reported, again.
TEST_F(ChannelParser, ListsParsedAgainSelectAsBefore) {
  struct Step {
    const char* list;
    ViStatus code;
    std::vector<std::uint32_t> indices;
  };
  // "9" fails twice in a row, and each time it reports again. The step after the refused "0,9"
  // reports 0, so a refusal leaves nothing recorded for the next parse.
  const Step steps[] = {
      {"0,1", 0, {0, 1}},   {"0,1", 0, {0, 1}},       {"0,9", kUnknownName, {}}, {"0,1", 0, {0, 1}},
      {"9", kUnknownName, {}}, {"9", kUnknownName, {}}, {"2", 0, {2}},             {"", 0, {0, 1, 2, 3}},
      {"2", 0, {2}},        {nullptr, 0, {0, 1, 2, 3}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.list != nullptr ? step.list : "(null)");
    EXPECT_EQ(parser_->parse(step.list), step.code);
    EXPECT_EQ(session_.takeError().primary, step.code);
    // The selection is checked only after a successful parse; nothing is asserted about it after a
    // refusal.
    if (step.code == 0) {
      EXPECT_EQ(indices(), step.indices);
    }
  }
}

// The shared names of a selection stay as they were when a later parse selects others.
TEST_F(ChannelParser, NamesHeldAcrossALaterParseStayAsTheyWere) {
  zuerr::Status status;
  ASSERT_EQ(parser_->parse("3,1"), 0);
  const auto held = parser_->selectedNames(&status);
  ASSERT_EQ(parser_->parse("0"), 0);
  const auto now = parser_->selectedNames(&status);
  ASSERT_EQ(status.code, 0);
  ASSERT_NE(held, nullptr);
  ASSERT_NE(now, nullptr);
  // held still shows both names of "3,1" in list order after parse("0") made the selection a
  // single name.
  ASSERT_EQ(held->size(), 2u);
  EXPECT_STREQ((*held)[0].c_str(), "3");
  EXPECT_STREQ((*held)[1].c_str(), "1");
  ASSERT_EQ(now->size(), 1u);
  EXPECT_STREQ((*now)[0].c_str(), "0");
}

TEST_F(ChannelParser, ErrorTextFollowsTheSessionLanguage) {
  // Language 2 gives the German elaboration below. Only the labels change; the list and the valid
  // names stay as written.
  session_.setLanguage(2);
  EXPECT_EQ(parser_->parse("7"), kUnknownName);
  EXPECT_EQ(session_.takeError().elaboration, "Kanalliste: 7\nGültige Namen: 0,1,2,3\n");
}

TEST_F(ChannelParser, StreamParserRecordsNoErrorInformation) {
  zuerr::Status status;
  wavexcommon::tP2PStreamListParser streams(session_.vi(), 1, "Dev1", &status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(streams.parse("default"), 0);
  EXPECT_EQ(streams.count(&status), 1);
  EXPECT_EQ(streams.parse("other"), kUnknownName);
  EXPECT_EQ(streams.parse("default,default"), kDuplicate);
  EXPECT_EQ(session_.takeError().primary, 0);
}

// Names of letters and digits, in whatever letter case the list writes them.
TEST(StreamParser, NamesWithLettersAreFoundInOtherLetterCase) {
  DriverTestSession session;
  // The stream names hold letters and digits, so a case-insensitive match is needed to find
  // "STREAM0" or "sTrEaM1".
  ASSERT_EQ(Ivi_BuildRepCapTable(session.vi(), "P2PStreams", "Stream0,Stream1"), 0);
  zuerr::Status status;
  wavexcommon::tP2PStreamListParser streams(session.vi(), 2, "Dev1", &status);
  ASSERT_EQ(status.code, 0);
  struct Row {
    const char* list;
    std::vector<std::uint32_t> indices;
  };
  for (const Row& row : {Row{"STREAM0", {0}}, Row{"stream1,Stream0", {1, 0}}, Row{"sTrEaM1", {1}}}) {
    SCOPED_TRACE(row.list);
    EXPECT_EQ(streams.parse(row.list), 0);
    zuhtl::Vector<std::uint32_t> selected;
    streams.getSelectedIndices(selected, &status);
    EXPECT_EQ(std::vector<std::uint32_t>(selected.begin(), selected.end()), row.indices);
  }
  EXPECT_EQ(streams.parse("Stream2"), kUnknownName);
}

TEST_F(ChannelParser, NothingIsBuiltOnAnErrorStatus) {
  zuerr::Status status;
  // A status already holding -5 is passed in. The constructor leaves the code unchanged and builds
  // no capability information, and count then returns 0 even with a fresh status.
  status.setCode(-5);
  wavexcommon::tScopeChannelParser parser(session_.vi(), "Dev1", &status);
  EXPECT_EQ(status.code, -5);
  EXPECT_EQ(parser.capabilityInformation(), nullptr);
  zuerr::Status fresh;
  EXPECT_EQ(parser.count(&fresh), 0);
}

TEST(RepCapParser, IsBlank) {
  // A static helper: null, empty and whitespace-only text (tabs included) count as blank, while
  // any other character makes the text not blank.
  EXPECT_TRUE(wavexcommon::tRepCapParser::isBlank(nullptr));
  EXPECT_TRUE(wavexcommon::tRepCapParser::isBlank(""));
  EXPECT_TRUE(wavexcommon::tRepCapParser::isBlank(" \t "));
  EXPECT_FALSE(wavexcommon::tRepCapParser::isBlank(" 1"));
}

}  // namespace
