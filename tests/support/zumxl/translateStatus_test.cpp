/*
 * Tests zumxl_translateStatus, which writes a readable message for a zuerr::Status into a string
 * and chooses its parts by the flags word. A status that names a translator in its JSON is
 * explained by that translator's static text, dynamic items and nested errors. A status with no
 * translator, or whose translator fails at every level, is explained by the default translator
 * from the description files below the shared directory. Each failure is retried with fewer parts;
 * when nothing works, the error's JSON becomes the message and stays in the error status. A code
 * of zero, or an error status already set, leaves everything as it was.
 */
#include "support/zumxl/translateStatus.h"

#include <gtest/gtest.h>

#include <string>

#include "support/zuxlator/XlatorFixtures.h"

namespace {

using xlatortest::descriptionFile;
using xlatortest::FakeXlator;
using xlatortest::TempTree;

// The code described both by the fixture's file and by the fake translator's static text; the cast
// keeps its bit pattern as a negative 32-bit code.
constexpr std::int32_t kCode = static_cast<std::int32_t>(0xBFFA4001u);
// Flags used where both the static and the dynamic text are wanted; in the layout test, 0x40000002
// lacks the low bit and gives the dynamic lines without the leading "A".
constexpr std::uint32_t kStaticDynamic = 0x40000003;

// Two dynamic items of the fake translator, each written as "key: value" on its own line.
const std::string kUsageItems =
    R"([{"type":"usage","key":"Property","value":"Vertical Range"},{"type":"usage","key":"Channel Name","value":"0"}])";

// A translation of its own: a fixture errors tree behind the shared directory and the fake
// translator with the static text "A" for kCode.
class TranslateStatus : public ::testing::Test {
 protected:
  void SetUp() override {
    // FakeXlator keeps its texts in a single instance, so it is cleared first to keep one test's
    // texts out of the next.
    FakeXlator::reset();
    FakeXlator::instance().staticTexts[kCode] = "A";
    // Nested errors in these tests carry code -2, so "B" is what they print.
    FakeXlator::instance().staticTexts[-2] = "B";
    // The default translator reads this file, and the three lines between the zuerror tags are its
    // description of kCode.
    tree_.write("errors/English/a.txt",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zudocument>\n"
                "<zuerror code=\"0xBFFA4001\">\none\ntwo\nthree\n</zuerror>\n"
                "</zudocument>\n");
  }

  // The text starts as before, so a test can see whether the call left it alone; the text after
  // the call is returned.
  std::string translate(const zuerr::Status& status, std::uint32_t language, std::uint32_t flags,
                        zuerr::Status& error, const char* before = "") {
    zuerr::Status textStatus;
    zuhtl::String text(before, &textStatus);
    zumxl_translateStatus(&status, language, flags, &text, &error);
    return text.c_str();
  }

  // tree_ is declared before shared_, so it exists when shared_ is built from it and outlives
  // shared_ when both are destroyed.
  TempTree tree_;
  xlatortest::SharedDirectoryOverride shared_{tree_};
};

// Gives status the code and the elaboration JSON, then returns it so it can be passed straight to
// translate.
zuerr::Status& raised(zuerr::Status& status, std::int32_t code, const std::string& elaboration) {
  xlatortest::raise(status, code, elaboration.c_str());
  return status;
}

TEST_F(TranslateStatus, StatusWithoutTranslatorGetsTheDescriptionFile) {
  zuerr::Status status;
  // setCodeWithConstant gives the status no "translator" member, so the description file answers.
  status.setCodeWithConstant(kCode, xlatortest::testSite());
  struct Row {
    const char* name;
    std::uint32_t language;
    std::uint32_t flags;
  };
  // Language 2 has no directory in the tree and is answered from English; flags 0x4000000F add
  // nothing because the file gives only a static description.
  const Row rows[] = {
      {"English", 0, kStaticDynamic},
      {"German falls back to English", 2, kStaticDynamic},
      {"dynamic and debug add nothing", 0, 0x4000000F},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    zuerr::Status error;
    // The newlines around the file's lines are dropped and the ones between them are kept.
    EXPECT_EQ("one\ntwo\nthree", translate(status, row.language, row.flags, error));
    EXPECT_EQ(0, error.code) << error.jsonText();
  }
}

TEST_F(TranslateStatus, LayoutOfTheTranslatorsText) {
  // The fake translator reads its dynamic items from "fake_dynamic" and describes the nested
  // error, code -2, by its static text "B".
  const std::string elaboration = R"({"translator":"test_fake","fake_dynamic":{"dynamic":)" + kUsageItems +
                                  R"(},"nested_error":)" + R"({"code":-2,"translator":"test_fake"}})";
  struct Row {
    std::uint32_t flags;
    const char* expected;
  };
  // The order is the static text, a blank line, the dynamic lines, a blank line, then the nested
  // error indented by three spaces; 0x4000000B adds the nested error to the static and dynamic
  // parts.
  const Row rows[] = {
      {kStaticDynamic, "A\n\nProperty: Vertical Range\nChannel Name: 0"},
      {0x40000002, "Property: Vertical Range\nChannel Name: 0"},
      {0x4000000B, "A\n\nProperty: Vertical Range\nChannel Name: 0\n\n   B"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flags);
    zuerr::Status status;
    zuerr::Status error;
    EXPECT_EQ(row.expected, translate(raised(status, kCode, elaboration), 0, row.flags, error));
    EXPECT_EQ(0, error.code) << error.jsonText();
  }
}

TEST_F(TranslateStatus, FailuresAreRetriedWithFewerDemands) {
  struct Row {
    const char* name;
    std::int32_t code;
    std::string elaboration;
    std::uint32_t flags;
    std::string expected;  // "<error>": the JSON text of the error that remains
    std::int32_t errorCode;
  };
  // "fake_fail" makes the fake translator fail its dynamic description.
  const std::string failingDynamic = R"({"translator":"test_fake","fake_fail":1})";
  // In the third row, code 5 has no static text in the fake translator, so the default translator
  // is tried on the bare code; the files lack 5, so its -52006 error becomes the message. The
  // fourth row asks for no static text, so nothing is left to retry with.
  const Row rows[] = {
      {"nested error fails: repeated without nested errors", kCode,
       R"({"translator":"test_fake","nested_error":{"code":-2,"translator":"test_fake","fake_fail":1}})",
       0x4000000B, "A", 0},
      {"dynamic description fails: static description alone", kCode, failingDynamic, kStaticDynamic, "A", 0},
      {"static description fails too: the bare code by the default translator", 5, failingDynamic,
       kStaticDynamic, "<error>", -52006},
      {"no static description asked: the error is the message", kCode, failingDynamic, 0x40000002, "<error>",
       -52003},
  };
  // Code -3 is described only here, so the last case below can succeed through the files.
  tree_.write("errors/English/b.txt", descriptionFile({{"-3", "bare three"}}));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    zuerr::Status status;
    zuerr::Status error;
    const std::string text = translate(raised(status, row.code, row.elaboration), 0, row.flags, error);
    EXPECT_EQ(row.errorCode, error.code);
    EXPECT_EQ(row.expected == "<error>" ? std::string(error.jsonText()) : row.expected, text);
  }

  // The bare code of a status whose own translator fails completely, described in the files.
  zuerr::Status status;
  zuerr::Status error;
  // The fake translator has no static text for -3 either, yet the default translator finds "bare
  // three" and no error remains.
  EXPECT_EQ("bare three", translate(raised(status, -3, failingDynamic), 0, kStaticDynamic, error));
  EXPECT_EQ(0, error.code);
}

TEST_F(TranslateStatus, FailureOfTheFallbackIsReportedWithItsJson) {
  // The default translator cannot find the code: its error ends the (empty) message.
  zuerr::Status status;
  status.setCodeWithConstant(77, xlatortest::testSite());
  zuerr::Status error;
  // The text starts as "old" and ends as the error's JSON, so the message replaces the text rather
  // than being appended to it.
  const std::string text = translate(status, 0, kStaticDynamic, error, "old");
  EXPECT_EQ(-52006, error.code);
  EXPECT_EQ(std::string(error.jsonText()), text);
  // Language 0 and environment 0 are reported as "lang" and "ade".
  EXPECT_EQ(
      R"({"zuxlator_defaultTranslator":"couldn't find description for code","code":77,"lang":0,"ade":0})",
      xlatortest::member(error, "zuxlator_debug"));
}

TEST_F(TranslateStatus, NothingHappensForCodeZeroOrAnErrorAlreadyHeld) {
  zuerr::Status success;
  zuerr::Status error;
  // A status with code 0 needs no message, so the text and the error are left as they were.
  EXPECT_EQ("unchanged", translate(success, 0, kStaticDynamic, error, "unchanged"));
  EXPECT_EQ(0, error.code);

  zuerr::Status status;
  status.setCodeWithConstant(kCode, xlatortest::testSite());
  zuerr::Status held;
  xlatortest::raise(held, -1, "{\"mine\":1}");
  // Because held already carries -1, kCode is not translated and held keeps its own JSON.
  EXPECT_EQ("unchanged", translate(status, 0, kStaticDynamic, held, "unchanged"));
  EXPECT_STREQ("{\"mine\":1}", held.jsonText());
}

}  // namespace
