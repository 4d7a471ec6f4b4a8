/*
 * Checks DriverSetupParser, which holds a table of tag/value entries read from a text such as
 * "Model:4410;BoardType:PXIe". Tags declared with addValidTag enter the table first with empty
 * values. parseTags then fills or appends entries and, in strict mode, refuses undeclared tags.
 * The typed and enumeration getters read one entry, and only after a successful parse.
 * parseOptionString and extractDriverSetup work on a whole option string without marking the table
 * parsed. Faults arrive in a zuerr::Status, whose raised code, error constant and ordered data the
 * tests compare.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "SlidTestSupport.h"
#include "zuslid/DriverSetupParser.h"
#include "zuslid/SessionBehaviors.h"
#include "zuslid/parserStringUtils.h"

namespace {

using zuslid::DriverSetupParser;
using zuslid_test::raisedOf;
using zuslid_test::usageItem;

// Each code is checked together with its error constant: kBadOption for faults in the text given,
// kInternal for calls made out of order or with tags the parser was not given.
constexpr std::int32_t kBadOption = static_cast<std::int32_t>(0xBFFA004C);
constexpr std::int32_t kInternal = -52003;
const char* const kBadOptionConstant = "ivierrors::ERR_BAD_OPTION_VALUE";
const char* const kInternalConstant = "zuapalerr_softwareFaultAPALInternalUseOnly";

// Builds the one-item ordered data raised for an elaboration with no argument, e.g.
// elaborationItem("kSidlSetupNotParsed"); faults that name a value use usageItem instead.
std::string elaborationItem(const char* usage) {
  return std::string("[{\"type\":\"elaboration\",\"usage\":\"") + usage + "\"}]";
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// Copies the table into plain string pairs in table order, so a whole table compares with one
// EXPECT_EQ.
Entries entriesOf(const DriverSetupParser& parser) {
  Entries out;
  for (const zuslid::DriverSetupEntry& entry : parser.entries()) {
    out.emplace_back(entry.tag.c_str(), entry.value.c_str());
  }
  return out;
}

// One table-driven parse: the tags declared first, the text, whether strict, and the expected
// code, error constant, ordered data and resulting table.
struct ParseCase {
  const char* name;
  const char* text;
  std::vector<const char*> declared;
  bool strict;
  std::int32_t code;
  std::string errorConstant;
  std::string orderedData;
  Entries entries;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class DriverSetupGrammar : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DriverSetupGrammar, ParsesIntoTheTableOrReportsTheFirstFault) {
  const ParseCase& c = GetParam();
  DriverSetupParser parser;
  zuerr::Status status;
  // All declarations must succeed before the parse, or the case itself is wrong.
  for (const char* tag : c.declared) parser.addValidTag(tag, &status);
  ASSERT_EQ(status.code, 0);
  parser.parseTags(c.text, c.strict, &status);

  const zuslid_test::Raised raised = raisedOf(status);
  EXPECT_EQ(raised.code, c.code);
  EXPECT_EQ(raised.errorConstant, c.errorConstant);
  EXPECT_EQ(raised.orderedData, c.orderedData);
  // Only a failure carries the translator and component members.
  if (c.code < 0) {
    EXPECT_EQ(raised.translator, "mxlator_wavex");
    EXPECT_EQ(zuslid_test::rootMember(status, "component"), "\"wavex4410\"");
  }
  EXPECT_EQ(entriesOf(parser), c.entries);
  // parsed() must be true exactly when the parse succeeded.
  EXPECT_EQ(parser.parsed(), c.code == 0);
}

// Blanks around tags and values are trimmed, and a trailing ';' is allowed. An empty entry is not
// skipped: in "A:1;;B:2" the second ';' becomes part of the tag ";B". A value keeps every colon
// after the first, and a matched tag keeps its declared spelling, matched caselessly even beyond
// ASCII. '=' and a missing colon have their own elaborations; an empty tag or value raises with no
// ordered data. On a fault the entries read so far stay, and a repeated or refused tag is named as
// written.
const ParseCase kParseCases[] = {
    {"Empty", "", {}, false, 0, "", "", {}},
    {"Blanks", " \t\r\n", {"Model"}, true, 0, "", "", {{"Model", ""}}},
    {"TrailingSemicolon",
     "Model:4410;BoardType:PXIe;",
     {},
     false,
     0,
     "",
     "",
     {{"Model", "4410"}, {"BoardType", "PXIe"}}},
    {"BlanksAroundTagsAndValues",
     " Model : 4410 ;\tBoardType:PXIe ",
     {},
     false,
     0,
     "",
     "",
     {{"Model", "4410"}, {"BoardType", "PXIe"}}},
    {"EmptyEntryJoinsTheNextTag", "A:1;;B:2", {}, false, 0, "", "", {{"A", "1"}, {";B", "2"}}},
    {"ValueKeepsColonsAndTagKeepsDeclaredSpelling",
     "bitfile:/a:b",
     {"Bitfile"},
     true,
     0,
     "",
     "",
     {{"Bitfile", "/a:b"}}},
    {"CaselessTagMatchBeyondAscii", "STRASSE:1", {"Straße"}, true, 0, "", "", {{"Straße", "1"}}},
    {"OpenParseAppendsUndeclaredTag",
     "Foo:1",
     {"Bitfile"},
     false,
     0,
     "",
     "",
     {{"Bitfile", ""}, {"Foo", "1"}}},
    {"EqualSign",
     "Model=4410",
     {},
     false,
     kBadOption,
     kBadOptionConstant,
     elaborationItem("kSidlSetupContainsEqual"),
     {}},
    {"NoColon",
     "Model",
     {},
     false,
     kBadOption,
     kBadOptionConstant,
     elaborationItem("kSidlSetupNotParsed"),
     {}},
    {"EmptyValue", "Model:", {}, false, kBadOption, kBadOptionConstant, "[]", {}},
    {"EmptyTag", " : 4410", {}, false, kBadOption, kBadOptionConstant, "[]", {}},
    {"TagWithoutValueKeepsEarlierValues",
     "Model:4410;Simulate",
     {},
     false,
     kBadOption,
     kBadOptionConstant,
     "[]",
     {{"Model", "4410"}}},
    {"RepeatedTagNamedAsWritten",
     "Bitfile:x;BITFILE:y",
     {"Bitfile"},
     true,
     kBadOption,
     kBadOptionConstant,
     usageItem("kSidlRepeatedTag", "BITFILE"),
     {{"Bitfile", "x"}}},
    {"StrictRefusesUndeclaredTag",
     "Foo:1",
     {"Bitfile"},
     true,
     kBadOption,
     kBadOptionConstant,
     usageItem("kSidlInvalidTag", "Foo"),
     {{"Bitfile", ""}}},
    {"StrictWithoutDeclaredTags", "A:1", {}, true, kInternal, kInternalConstant, "[]", {}},
};

// Each case's name becomes its test name, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, DriverSetupGrammar, ::testing::ValuesIn(kParseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(DriverSetupParser, SecondParseKeepsTheTableAndReportsTagsGivenAgain) {
  DriverSetupParser parser;
  zuerr::Status status;
  parser.parseTags("A:1", false, &status);
  ASSERT_EQ(status.code, 0);
  // The second parse keeps "A" from the first; "a" repeats it caselessly and is reported as
  // written, while "B", which comes before it, is still added.
  parser.parseTags("B:2;a:3", false, &status);
  EXPECT_EQ(raisedOf(status).orderedData, usageItem("kSidlRepeatedTag", "a"));
  EXPECT_EQ(entriesOf(parser), (Entries{{"A", "1"}, {"B", "2"}}));
}

TEST(DriverSetupParser, DeclaringAnEmptyOrKnownTagIsAnInternalError) {
  // An empty tag, or one that matches "Bitfile" once its blanks are trimmed and case is ignored,
  // is refused, and the table keeps only the first declaration.
  for (const char* second : {"", " BITFILE\t"}) {
    SCOPED_TRACE(second);
    DriverSetupParser parser;
    zuerr::Status status;
    parser.addValidTag("Bitfile", &status);
    parser.addValidTag(second, &status);
    EXPECT_EQ(status.code, kInternal);
    EXPECT_EQ(raisedOf(status).errorConstant, kInternalConstant);
    EXPECT_EQ(parser.entries().size(), 1u);
  }
}

TEST(DriverSetupParser, LookupNeedsASuccessfulParseAndAKnownTag) {
  DriverSetupParser parser;
  zuerr::Status status;
  parser.addValidTag("Model", &status);
  char buffer[8] = "keep";
  bool found = true;
  // Before any parse a lookup answers 0 and raises kInternal, even for a declared tag.
  EXPECT_EQ(parser.getString("Model", buffer, sizeof buffer, found, &status), 0);
  EXPECT_EQ(status.code, kInternal);

  zuerr::Status second;
  parser.parseTags("Model:1", true, &second);
  ASSERT_EQ(second.code, 0);
  std::int32_t value = 7;
  // After a strict parse, asking for a tag that was never declared raises kInternal and clears
  // both outputs.
  parser.getInt32("Other", value, found, &second);
  EXPECT_EQ(second.code, kInternal);
  EXPECT_FALSE(found);
  EXPECT_EQ(value, 0);
}

TEST(DriverSetupParser, DeclaredTagNotGivenIsNotFoundWithoutError) {
  DriverSetupParser parser;
  zuerr::Status status;
  parser.addValidTag("Bitfile", &status);
  parser.parseTags("  ", true, &status);
  char buffer[8] = "keep";
  bool found = true;
  // The lookup trims " bitfile " and ignores case, which finds the declared tag; no value was
  // given, so found is false, the buffer keeps "keep" and no error is raised.
  EXPECT_EQ(parser.getString(" bitfile ", buffer, sizeof buffer, found, &status), 0);
  EXPECT_FALSE(found);
  EXPECT_STREQ(buffer, "keep");
  std::int32_t behavior = -1;
  // A missing auto-close entry answers kAutoCloseSameProcess.
  parser.getAutoCloseBehavior("Bitfile", behavior, found, &status);
  EXPECT_EQ(behavior, zuslid::kAutoCloseSameProcess);
  EXPECT_FALSE(found);
  EXPECT_EQ(status.code, 0);
}

TEST(DriverSetupParser, GetStringCopiesOnlyWhenTheValueAndItsNulFit) {
  DriverSetupParser parser;
  zuerr::Status status;
  parser.parseTags("Tag:abcd", false, &status);
  char buffer[6] = "xxxxx";
  bool found = false;
  // "abcd" needs 5 bytes: a size of 4 answers 5 and writes nothing, a size of 5 copies it and
  // answers 4, the length written, and a null buffer answers 5 whatever size is given.
  EXPECT_EQ(parser.getString("Tag", buffer, 4, found, &status), 5);
  EXPECT_TRUE(found);
  EXPECT_STREQ(buffer, "xxxxx");
  EXPECT_EQ(parser.getString("Tag", buffer, 5, found, &status), 4);
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_EQ(parser.getString("Tag", nullptr, 100, found, &status), 5);
  EXPECT_EQ(status.code, 0);
}

enum class Kind { Int64, UInt64, Int32, UInt32, Boolean };

struct ConversionCase {
  Kind kind;
  const char* text;
  bool converts;
  long double value;  // wide enough for every integer kind, and 0 or 1 for booleans
};

// Reads the tag "V" with the getter of the kind; the value comes back widened.
long double getValue(const DriverSetupParser& parser, Kind kind, bool& found, zuerr::Status* status) {
  // Each output starts non-zero (99 or true) so a refused value visibly resets it to 0.
  switch (kind) {
    case Kind::Int64: {
      std::int64_t v = 99;
      parser.getInt64("V", v, found, status);
      return static_cast<long double>(v);
    }
    case Kind::UInt64: {
      std::uint64_t v = 99;
      parser.getUInt64("V", v, found, status);
      return static_cast<long double>(v);
    }
    case Kind::Int32: {
      std::int32_t v = 99;
      parser.getInt32("V", v, found, status);
      return v;
    }
    case Kind::UInt32: {
      std::uint32_t v = 99;
      parser.getUInt32("V", v, found, status);
      return v;
    }
    case Kind::Boolean: {
      bool v = true;
      parser.getBoolean("V", v, found, status);
      return v ? 1 : 0;
    }
  }
  // Reached only for a Kind outside the listed ones.
  return -1;
}

TEST(DriverSetupParser, TypedGettersConvertOrNameTheRefusedValue) {
  // Each width's limit is accepted and one past it refused; leading zeros are accepted, but a sign
  // on an unsigned value, hex, inner blanks and a bare or doubled minus are not. Booleans accept
  // VI_FALSE, True, 1 and false and refuse "yes".
  const ConversionCase cases[] = {
      {Kind::UInt32, "4294967295", true, 4294967295.0L},
      {Kind::UInt32, "007", true, 7},
      {Kind::UInt32, "4294967296", false, 0},
      {Kind::UInt32, "-1", false, 0},
      {Kind::UInt32, "+1", false, 0},
      {Kind::UInt32, "0x10", false, 0},
      {Kind::UInt32, "1 2", false, 0},
      {Kind::UInt64, "18446744073709551615", true, 18446744073709551615.0L},
      {Kind::UInt64, "18446744073709551616", false, 0},
      {Kind::Int64, "-9223372036854775807", true, -9223372036854775807.0L},
      {Kind::Int64, "9223372036854775807", true, 9223372036854775807.0L},
      {Kind::Int64, "-9223372036854775808", false, 0},
      {Kind::Int64, "-", false, 0},
      {Kind::Int64, "--1", false, 0},
      {Kind::Int32, "-2147483648", true, -2147483648.0L},
      {Kind::Int32, "2147483648", false, 0},
      {Kind::Boolean, "VI_FALSE", true, 0},
      {Kind::Boolean, "True", true, 1},
      {Kind::Boolean, "1", true, 1},
      {Kind::Boolean, "false", true, 0},
      {Kind::Boolean, "yes", false, 0},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.text);
    DriverSetupParser parser;
    zuerr::Status status;
    // Parsing does not convert, so every text enters the table as the value of V; the conversion
    // happens in the getter.
    parser.parseTags((std::string("V:") + c.text).c_str(), false, &status);
    ASSERT_EQ(status.code, 0);
    bool found = false;
    // A refused value is still found, its output is 0, and the usage names the text as written.
    const long double value = getValue(parser, c.kind, found, &status);
    EXPECT_TRUE(found);
    EXPECT_EQ(value, c.value);
    if (c.converts) {
      EXPECT_EQ(status.code, 0);
    } else {
      const zuslid_test::Raised raised = raisedOf(status);
      EXPECT_EQ(raised.code, kBadOption);
      EXPECT_EQ(raised.errorConstant, kBadOptionConstant);
      EXPECT_EQ(raised.orderedData,
                usageItem(c.kind == Kind::Boolean ? "kSidlNotBoolean" : "kSidlNotInteger", c.text));
    }
  }
}

TEST(DriverSetupParser, RefusedConversionReplacesAWarningHeldOnEntry) {
  DriverSetupParser parser;
  zuerr::Status status;
  parser.parseTags("Token0:abc", false, &status);
  // Gives the status a positive code 5 and a warning_debug member before the getter runs.
  status.setCodeWithConstant(5, ZUERR_CONSTANT_SITE(5));
  status.appendString(status.rootCursor(2), "warning_debug", "earlier");
  std::uint32_t token = 1;
  bool found = false;
  // The refused conversion replaces the warning: the code becomes kBadOption and the warning's
  // member is gone.
  parser.getUInt32("Token0", token, found, &status);
  EXPECT_EQ(status.code, kBadOption);
  EXPECT_EQ(zuslid_test::rootMember(status, "warning_debug"), "");
  EXPECT_EQ(raisedOf(status).orderedData, usageItem("kSidlNotInteger", "abc"));
}

TEST(DriverSetupParser, TypedGettersClearTheirOutputsEvenAfterAnEarlierError) {
  DriverSetupParser parser;
  zuerr::Status status;
  parser.parseTags("V:5", false, &status);
  status.setCode(-1);
  bool found = true;
  std::int64_t value = 9;
  // With an error already held, getInt64 still clears value and found, and the status keeps its
  // -1.
  parser.getInt64("V", value, found, &status);
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(found);
  std::int32_t behavior = 9;
  found = true;
  parser.getCoexistenceBehavior("V", behavior, found, &status);
  EXPECT_EQ(behavior, 9);  // the enumeration getters leave their outputs alone then
  EXPECT_TRUE(found);
  EXPECT_EQ(status.code, -1);
}

TEST(DriverSetupParser, EnumerationGettersReadTheirTextsInAnyCase) {
  struct Row {
    bool autoClose;
    const char* text;
    std::int32_t value;
    const char* refusal;  // null when accepted
  };
  // Texts match in any case; a refused text leaves the default (SameProcess or
  // RespectAutoCloseBehavior) in the output and raises kBadOption with a usage naming the text.
  // The lookup tag "b" finds "B".
  const Row rows[] = {
      {true, "anyprocess", zuslid::kAutoCloseAnyProcess, nullptr},
      {true, "NEVER", zuslid::kAutoCloseNever, nullptr},
      {true, "SameProcess", zuslid::kAutoCloseSameProcess, nullptr},
      {true, "Sometimes", zuslid::kAutoCloseSameProcess, "Invalid value for AutoCloseBehavior"},
      {false, "allowsessionoverlapsameprocess", zuslid::kCoexistAllowSessionOverlapSameProcess, nullptr},
      {false, "RespectAutoCloseBehavior", zuslid::kCoexistRespectAutoCloseBehavior, nullptr},
      {false, "Overlap", zuslid::kCoexistRespectAutoCloseBehavior, "Invalid value for CoexistenceBehavior"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    DriverSetupParser parser;
    zuerr::Status status;
    parser.parseTags((std::string("B:") + row.text).c_str(), false, &status);
    std::int32_t value = -1;
    bool found = false;
    if (row.autoClose) {
      parser.getAutoCloseBehavior("b", value, found, &status);
    } else {
      parser.getCoexistenceBehavior("b", value, found, &status);
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(value, row.value);
    if (row.refusal == nullptr) {
      EXPECT_EQ(status.code, 0);
    } else {
      EXPECT_EQ(status.code, kBadOption);
      EXPECT_EQ(raisedOf(status).orderedData, usageItem(row.refusal, row.text));
    }
  }
}

TEST(DriverSetupParser, ParseOptionStringSplitsOffTheLanguageEntry) {
  struct Row {
    const char* options;
    const char* language;
    const char* remaining;
  };
  // The Language entry and its ';' are cut from the DriverSetup value, which ends at the first
  // ','; if nothing else remains, the whole DriverSetup option goes and its neighbours' separators
  // stay. Blanks around "Language", ':' and the value are dropped, and the outer text is trimmed.
  // A tag ending in Language, an empty value or an entry not after ';' or '=' stays in place. A
  // bare "Language:" entry counts without DriverSetup=, in any case.
  const Row rows[] = {
      {"Simulate=1, DriverSetup=Language:jpn, RangeCheck=1", "jpn", "Simulate=1,  RangeCheck=1"},
      {"DriverSetup=Model:4410; Language:kor", "kor", "DriverSetup=Model:4410; "},
      {"DriverSetup=Model:4410;Language:jpn,Simulate=1", "jpn", "DriverSetup=Model:4410;,Simulate=1"},
      {"DriverSetup=Model:4410;Language:jpn,Foo=a;b", "jpn", "DriverSetup=Model:4410;,Foo=a;b"},
      {"DriverSetup=Language : fra ;Model:1, Cache=0", "fra", "DriverSetup=Model:1, Cache=0"},
      {"Simulate=1, DriverSetup=Language:jpn;", "jpn", "Simulate=1, "},
      {"DriverSetup=XLanguage:kor", "", "DriverSetup=XLanguage:kor"},
      {"DriverSetup=Model:1;Language:", "", "DriverSetup=Model:1;Language:"},
      {"DriverSetup=Model:1 Language:x", "", "DriverSetup=Model:1 Language:x"},
      {"  Simulate=1  ", "", "Simulate=1"},
      {"Language:deu", "deu", ""},
      {"Model:1; language:deu", "deu", "Model:1; "},
      {"", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.options);
    DriverSetupParser parser;
    zuerr::Status status;
    zuhtl::String language("old", &status);
    zuhtl::String remaining("old", &status);
    parser.parseOptionString(row.options, language, &remaining, &status);
    EXPECT_EQ(status.code, 0);
    EXPECT_STREQ(language.c_str(), row.language);
    EXPECT_STREQ(remaining.c_str(), row.remaining);
    // Splitting the option string leaves parsed() false; it does not fill the table.
    EXPECT_FALSE(parser.parsed());
  }
}

TEST(DriverSetupParser, ParseOptionStringOfNullClearsBothOutputs) {
  DriverSetupParser parser;
  zuerr::Status status;
  zuhtl::String language("old", &status);
  zuhtl::String remaining("old", &status);
  // A null option string clears both outputs; a null remaining pointer is allowed, and then only
  // the language is written.
  parser.parseOptionString(nullptr, language, &remaining, &status);
  EXPECT_STREQ(language.c_str(), "");
  EXPECT_STREQ(remaining.c_str(), "");
  parser.parseOptionString("DriverSetup=Language:eng", language, nullptr, &status);
  EXPECT_STREQ(language.c_str(), "eng");
}

TEST(DriverSetupParser, ParseOptionStringToBuffersCutsLongTexts) {
  DriverSetupParser parser;
  zuerr::Status status;
  const std::string filler(600, 'x');
  const std::string options = "DriverSetup=Language:abcdefghijklmnopqrstuvwxyz;Model:1, Foo=" + filler;
  char language[DriverSetupParser::kLanguageBufferSize];
  char remaining[DriverSetupParser::kRemainingOptionsBufferSize];
  // Filling with '#' means the string read back ends only at a NUL the parser wrote.
  std::memset(remaining, '#', sizeof remaining);
  parser.parseOptionStringToBuffers(options.c_str(), language, remaining, &status);
  EXPECT_EQ(status.code, 0);
  // The language is cut to 15 characters and the remaining options to 511, each followed by a NUL.
  EXPECT_STREQ(language, "abcdefghijklmno");
  EXPECT_EQ(std::string(remaining), ("DriverSetup=Model:1, Foo=" + filler).substr(0, 511));

  parser.parseOptionStringToBuffers("DriverSetup=Language:jpn", language, nullptr, &status);
  EXPECT_STREQ(language, "jpn");
}

TEST(DriverSetupParser, ExtractDriverSetupFindsTheValueOrLeavesTheOutput) {
  struct Row {
    const char* options;
    const char* out;
  };
  // Without '=', the trimmed text is itself the DriverSetup value, even the word "DriverSetup"
  // alone. In an option string the name is found in any case with blanks around '=', and the value
  // runs to the next ',' keeping its blanks. A text with no DriverSetup option, a DriverSetup
  // without '=' after a ',', a blank text or null leaves the output as it was.
  const Row rows[] = {
      {"Model:4410", "Model:4410"},
      {"  Model:4410 ", "Model:4410"},
      {"Simulate=1, driversetup = Model:1 , Cache=0", " Model:1 "},
      {"Simulate=1", "unchanged"},
      {"DriverSetup", "DriverSetup"},
      {"Simulate=1, DriverSetup", "unchanged"},
      {"   ", "unchanged"},
      {nullptr, "unchanged"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.options != nullptr ? row.options : "(null)");
    DriverSetupParser parser;
    zuerr::Status status;
    zuhtl::String out("unchanged", &status);
    parser.extractDriverSetup(row.options, out, &status);
    EXPECT_EQ(status.code, 0);
    EXPECT_STREQ(out.c_str(), row.out);
  }
}

TEST(ParserStringUtils, ParseUInt32OnItsOwnRefusesValuesBeyond32Bits) {
  zuerr::Status status;
  EXPECT_EQ(zuslid::parseUInt32("4294967295", &status), 4294967295u);
  EXPECT_EQ(status.code, 0);
  // On its own, parseUInt32 answers 0 and raises kBadOption one past the 32-bit maximum, and
  // answers 0 for null.
  EXPECT_EQ(zuslid::parseUInt32("4294967296", &status), 0u);
  EXPECT_EQ(status.code, kBadOption);
  EXPECT_EQ(raisedOf(status).errorConstant, kBadOptionConstant);
  EXPECT_EQ(zuslid::parseUInt32(nullptr, &status), 0u);
}

}  // namespace
