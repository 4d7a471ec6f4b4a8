/*
 * Checks how json1 elaborations become raw text: the static text of the code, the "dynamic" and
 * "debug" item sections, nested errors indented per level, and the errors raised for malformed
 * input. Each case raises a status whose elaboration names the fake translator "test_fake", so its
 * static texts come from the fake's table and its dynamic document is whatever the test places
 * under "fake_dynamic". The fixture refills that table before every test. The helper creates a
 * session, calls translateErrStatusToRawText, destroys the session and hands back the text with
 * the translation's error. A last test calls formatDynamicReportItems directly with a hand-made
 * format table.
 */
#include "support/zuxlator/json1Format.h"

#include <gtest/gtest.h>

#include <string>

#include "XlatorFixtures.h"
#include "support/zuxlator/Session.h"

namespace {

using xlatortest::FakeXlator;
using xlatortest::member;

// Flag words passed to the translation; which sections each one asks for is shown by the expected
// texts of the tests below.
constexpr std::uint32_t kStatic = 0x40000001;
constexpr std::uint32_t kDynamic = 0x40000002;
constexpr std::uint32_t kJson1StaticDynamic = 0x40000003;
constexpr std::uint32_t kAllButDebug = 0x4000000B;

// Two usage items whose raw layout is "Property: Vertical Range" and "Channel Name: 0", one per
// line.
const std::string kJson1UsageItems =
    R"([{"type":"usage","key":"Property","value":"Vertical Range"},{"type":"usage","key":"Channel Name","value":"0"}])";

// An elaboration for the fake translator; dynamic is the "dynamic" array of its document.
std::string fakeElaboration(const std::string& dynamic, const std::string& more = "") {
  // "more" is spliced in after the fake_dynamic object, so callers can add further top-level
  // members such as "fake_fail".
  return R"({"translator":"test_fake","fake_dynamic":{"dynamic":)" + dynamic + "}" + more + "}";
}

// A nested error object of the fake translator.
std::string nested(std::int32_t code, const std::string& more = "") {
  // "more" lands inside the nested object after its translator member, so a level can carry its
  // own nested_error or fake_dynamic.
  return R"({"code":)" + std::to_string(code) + R"(,"translator":"test_fake")" + more + "}";
}

class Json1Format : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake is a process-wide singleton, so counters and texts from an earlier test must be
    // cleared first.
    FakeXlator::reset();
    auto& texts = FakeXlator::instance().staticTexts;
    // Codes -1 to -4 get one-letter texts, so each level of the output can be told apart; -1 is
    // the code every test raises at the top.
    texts[-1] = "A";
    texts[-2] = "B";
    texts[-3] = "C";
    texts[-4] = "D";
  }

  // The raw text of a status, and the error of the translation.
  std::string translate(std::int32_t code, const std::string& elaboration, std::uint32_t flags,
                        zuerr::Status& error, const std::string& before = "") {
    zuerr::Status status;
    xlatortest::raise(status, code, elaboration.c_str());
    zuerr::Status sessionStatus;
    // The session and the output string share sessionStatus; only the translation's own failures
    // are written to the caller's error.
    zuxlator::Session* session = zuxlator_createSession(&sessionStatus);
    // The output starts out as "before", so tests can check that translation appends to existing
    // text and that it leaves text untouched when it does nothing.
    zuhtl::String text(before.c_str(), &sessionStatus);
    zuxlator::json1::translateErrStatusToRawText(session, status, 0, flags, &text, &error);
    zuxlator_destroySession(session);
    // The std::string result is built from text before text and the session's buffers go out of
    // scope.
    return text.c_str();
  }
};

TEST_F(Json1Format, LaysOutStaticAndDynamicSections) {
  struct Row {
    const char* name;
    std::string elaboration;
    std::uint32_t flags;
    std::string expected;
  };
  // Each row raises code -1 (text "A"). Where static and dynamic parts are both written, a blank
  // line separates them, items sit one per line as "key: value", array values are joined with ",
  // ", elaboration items continue the previous line, and an empty key drops the ": " prefix.
  const Row rows[] = {
      {"static and dynamic", fakeElaboration(kJson1UsageItems), kJson1StaticDynamic,
       "A\n\nProperty: Vertical Range\nChannel Name: 0"},
      {"dynamic only", fakeElaboration(kJson1UsageItems), kDynamic, "Property: Vertical Range\nChannel Name: 0"},
      {"static only", fakeElaboration(kJson1UsageItems), kStatic, "A"},
      {"array values are joined",
       fakeElaboration(R"([{"type":"usage","key":"Valid Values","value":["a","b"]}])"), kDynamic,
       "Valid Values: a, b"},
      {"elaboration items continue the line",
       fakeElaboration(
           R"([{"type":"usage","key":"K","value":"v"},{"type":"elaboration","value":" and more"}])"),
       kDynamic, "K: v and more"},
      {"empty items make an empty line",
       fakeElaboration(
           R"([{"type":"usage","key":"K","value":"1"},{"type":"empty"},{"type":"header","value":"H"}])"),
       kDynamic, "K: 1\n\nH"},
      {"keys and values are unescaped",
       fakeElaboration(R"([{"type":"usage","key":"Q\"uote","value":"caf\u00e9\tx"}])"), kDynamic,
       "Q\"uote: caf\xC3\xA9\tx"},
      {"an empty key is left out", fakeElaboration(R"([{"type":"usage","key":"","value":"v"}])"), kDynamic,
       "v"},
      {"an empty object has no items", fakeElaboration("{}"), kJson1StaticDynamic, "A"},
      {"debug section only when asked",
       fakeElaboration(
           R"([{"type":"usage","key":"P","value":"v"}],"debug":[{"type":"usage","key":"F","value":"f"}])"),
       kJson1StaticDynamic, "A\n\nP: v"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    zuerr::Status error;
    // Every row must translate cleanly, so a formatting slip shows up as a text mismatch and not
    // as an error.
    EXPECT_EQ(row.expected, translate(-1, row.elaboration, row.flags, error));
    EXPECT_EQ(0, error.code) << error.jsonText();
  }
}

TEST_F(Json1Format, DebugSectionFollowsTheDynamicOne) {
  const std::string elaboration =
      R"({"translator":"test_fake","fake_dynamic":{"dynamic":[{"type":"usage","key":"P","value":"v"}],)"
      R"("debug":[{"type":"usage","key":"File","value":"x.cpp"}]}})";
  zuerr::Status error;
  // These flags also ask for the debug section, which follows the dynamic section after another
  // blank line.
  EXPECT_EQ("A\n\nP: v\n\nFile: x.cpp", translate(-1, elaboration, 0x40000007, error));
  EXPECT_EQ(0, error.code);
}

TEST_F(Json1Format, AppendsToTheTextAndTrimsTheWhole) {
  zuerr::Status error;
  // "\r\nbefore\n" plus "A" gives "\r\nbefore\nA", and trimming the ends of the whole text removes
  // only the leading "\r\n".
  EXPECT_EQ("before\nA", translate(-1, fakeElaboration("[]"), kStatic, error, "\r\nbefore\n"));
}

TEST_F(Json1Format, NestedErrorsAreIndentedPerLevel) {
  struct Row {
    const char* name;
    std::string nestedError;
    std::string expected;
  };
  // Each nested level is indented by three more spaces than its parent and set off by a blank
  // line; an array of nested errors gives siblings at the same depth, in array order.
  const Row rows[] = {
      {"one object", nested(-2), "A\n\n   B"},
      {"two deep", nested(-2, R"(,"nested_error":)" + nested(-3)), "A\n\n   B\n\n      C"},
      {"array in order", "[" + nested(-2) + "," + nested(-3) + "]", "A\n\n   B\n\n   C"},
      {"every line of a level is indented",
       nested(-2, R"(,"fake_dynamic":{"dynamic":[{"type":"usage","key":"K","value":"v"}]})"),
       "A\n\n   B\n   \n   K: v"},
      {"an empty array adds nothing", "[]", "A"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    zuerr::Status error;
    // kAllButDebug includes nested errors, which kJson1StaticDynamic leaves out, as the next test
    // shows.
    EXPECT_EQ(row.expected,
              translate(-1, R"({"translator":"test_fake","nested_error":)" + row.nestedError + "}",
                        kAllButDebug, error));
    EXPECT_EQ(0, error.code) << error.jsonText();
  }
}

TEST_F(Json1Format, NestedErrorsOnlyWhenAsked) {
  zuerr::Status error;
  EXPECT_EQ("A", translate(-1, R"({"translator":"test_fake","nested_error":)" + nested(-2) + "}",
                           kJson1StaticDynamic, error));
}

TEST_F(Json1Format, NestingStopsAtTheDepthLimit) {
  // Elaborations may come from outside callers; a deep chain must not recurse without end.
  constexpr int kDepth = 40;
  // The chain is built from the innermost level outward: -41 first, then each of -40 down to -2
  // wraps the one before, so level n carries code -(n+1).
  std::string chain = nested(-(kDepth + 1));
  for (int code = kDepth; code >= 2; --code) chain = nested(-code, R"(,"nested_error":)" + chain);
  // Code -n has text "Ln", so the output names each level reached.
  for (int code = 1; code <= kDepth + 1; ++code)
    FakeXlator::instance().staticTexts[-code] = "L" + std::to_string(code);

  zuerr::Status error;
  const std::string text =
      translate(-1, R"({"translator":"test_fake","nested_error":)" + chain + "}", kAllButDebug, error);
  EXPECT_EQ(0, error.code) << error.jsonText();
  std::string expected = "L1";
  // Only kMaxNestedLevel levels below the top are written, each with 3 * level spaces; deeper
  // levels are dropped without an error. With a limit of 2, for example, the text would be "L1\n\n
  // L2\n\n      L3".
  for (int level = 1; level <= zuxlator::json1::kMaxNestedLevel; ++level) {
    expected += "\n\n" + std::string(3 * level, ' ') + "L" + std::to_string(level + 1);
  }
  EXPECT_EQ(expected, text);
}

TEST_F(Json1Format, MalformedNestedErrorsFailTheTranslation) {
  struct Row {
    const char* name;
    std::string nestedError;
    std::string debug;
  };
  // A nested_error that is neither object nor array fails with -52005, and so does an array
  // holding any element that is not an object; the debug member carries the whole elaboration and
  // the offending jsonz type.
  const Row rows[] = {
      {"neither object nor array", R"("text")",
       R"({"translateErrStatusToFormattedText":"nested_error contains invalid json type","json":)"
       R"("{\"translator\":\"test_fake\",\"nested_error\":\"text\"}","jsonz_type":4})"},
      {"array element that is no object", "[" + nested(-2) + ",7]",
       R"({"translateErrStatusToFormattedText":"nested_error contains invalid json type on one of the element",)"
       R"("json":"{\"translator\":\"test_fake\",\"nested_error\":[{\"code\":-2,\"translator\":\"test_fake\"},7]}",)"
       R"("invalid json_type":3})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    zuerr::Status error;
    translate(-1, R"({"translator":"test_fake","nested_error":)" + row.nestedError + "}", kAllButDebug,
              error);
    EXPECT_EQ(-52005, error.code);
    EXPECT_EQ(row.debug, member(error, "zuxlator_debug"));
  }
}

TEST_F(Json1Format, FailingLevelAddsNoText) {
  zuerr::Status error;
  // When the fake's dynamic call fails with -52003, even the static "A" is missing, so a level
  // that fails contributes nothing to the text.
  EXPECT_EQ("", translate(-1, fakeElaboration(kJson1UsageItems, R"(,"fake_fail":1)"), kJson1StaticDynamic, error));
  EXPECT_EQ(-52003, error.code);
}

TEST_F(Json1Format, NothingForCodeZeroOrAnErrorAlreadyHeld) {
  zuerr::Status error;
  // Code 0 means no error, so nothing is translated and the existing text stays.
  EXPECT_EQ("kept", translate(0, fakeElaboration(kJson1UsageItems), kJson1StaticDynamic, error, "kept"));
  zuerr::Status held;
  xlatortest::raise(held, -4, "{}");
  // An error already held in the output status stops the translation before any translator call,
  // as the zero static-call count shows for both cases.
  EXPECT_EQ("kept", translate(-1, fakeElaboration(kJson1UsageItems), kJson1StaticDynamic, held, "kept"));
  EXPECT_EQ(0, FakeXlator::instance().staticCalls);
}

// The formats of the raw-text layout, as the items of one section are written.
const zuxlator::json1::ItemFormat kRawFormats[] = {
    {"elaboration", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {nullptr, "\n", nullptr, nullptr, ": ", nullptr, nullptr, nullptr, nullptr, ", "},
};

// The first item here is well formed, yet the text stays "kept": one bad item discards the whole
// section and not just that item, and the call reports -52005 with the reason and the type it
// found.
TEST(Json1Items, MalformedItemsDropTheWholeSection) {
  struct Row {
    const char* name;
    std::string array;
    std::string debug;
  };
  const Row rows[] = {
      {"an item that is no object", R"([{"type":"usage","key":"K","value":"v"},"x"])",
       R"({"formatDynamicReportItems":"json1 dynamic object invalid. each array item must be an object",)"
       R"("json1DynamicObjectBegin":"[{\"type\":\"usage\",\"key\":\"K\",\"value\":\"v\"},\"x\"]"})"},
      {"a value that is no string", R"([{"type":"usage","key":"K","value":5}])",
       R"({"formatDynamicReportItems":"json1 dynamic object invalid. value can only be string","value type":3})"},
      {"an array element that is no string", R"([{"type":"usage","key":"K","value":["a",{}]}])",
       R"({"formatDynamicReportItems":"json1 dynamic object invalid. value can only be string","value type":6})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    zuerr::Status error;
    zuerr::Status textStatus;
    zuhtl::String text("kept", &textStatus);
    zuxlator::json1::formatDynamicReportItems(kRawFormats, row.array.c_str(), &text, &error);
    EXPECT_STREQ("kept", text.c_str());
    EXPECT_EQ(-52005, error.code);
    EXPECT_EQ(row.debug, member(error, "zuxlator_debug"));
  }
}

}  // namespace
