// Texts of status codes and a session's full error description.
#include "zusidl/ErrorMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/iviengine/IviEngine.h"
#include "zusidl/SupportedModels.h"

namespace {

using namespace wavex4410::nZUSIDL100;

// Status codes used as primary and secondary errors below; the tests compare only the texts the
// driver gives for them.
constexpr zuivi::ViStatus kNotSupported = static_cast<zuivi::ViStatus>(0xBFFA0011u);
constexpr zuivi::ViStatus kInvalidSession = static_cast<zuivi::ViStatus>(0xBFFA1190u);

// Fetches the driver's text for code in the given language, expecting getErrorMessageText to
// return 0, so each expected text comes from the same source as the code under test.
std::string codeText(zuivi::ViStatus code, std::int32_t language) {
  zuhtl::String text;
  EXPECT_EQ(getErrorMessageText(code, language, text), 0);
  return text.c_str();
}

// A simulated session with its language attribute.
class LanguageSession {
 public:
  // Creates a simulated driver session, adds kAttrSessionLanguage to it and stores the given
  // language there, so the error functions can read a language from the session.
  explicit LanguageSession(std::int32_t language) {
    EXPECT_EQ(zuivi::Ivi_SpecificDriverNew("wavex", "Simulate=1", &vi_), 0);
    zuivi::Ivi_AddAttributeViInt32(vi_, kAttrSessionLanguage, "SECM_ATTR_LANGUAGE", 0, 0x18, nullptr, nullptr,
                                   nullptr);
    zuivi::Ivi_SetAttributeViInt32(vi_, "", kAttrSessionLanguage, 4, language);
  }
  // Disposes the session on destruction; copying is deleted so exactly one object disposes each
  // handle.
  ~LanguageSession() { zuivi::Ivi_Dispose(vi_); }
  LanguageSession(const LanguageSession&) = delete;
  LanguageSession& operator=(const LanguageSession&) = delete;
  zuivi::ViSession vi() const { return vi_; }
  // Clears any stored error before setting the new one, so each row starts from exactly this
  // primary, secondary and elaboration.
  void record(zuivi::ViStatus primary, zuivi::ViStatus secondary, const char* elaboration) const {
    zuivi::Ivi_ClearErrorInfo(vi_);
    zuivi::Ivi_SetErrorInfo(vi_, 1, primary, secondary, elaboration);
  }

 private:
  zuivi::ViSession vi_ = 0;
};

// Language indices 0 to 3 select the four texts in order; find() rather than equality lets the
// driver's text carry more around the expected sentence. Code 0 has no text at all.
TEST(ErrorMessages, ACodesTextInEachDriverLanguage) {
  const char* texts[] = {"The session handle is not valid. The session may already have been closed.",
                         "Le handle de session n'est pas valide. La session a peut-être déjà été fermée.",
                         "Das Session-Handle ist ungültig. Die Session wurde möglicherweise bereits geschlossen.",
                         "セッションハンドルが無効です。セッションは既に閉じられている可能性があります。"};
  for (std::int32_t language = 0; language < 4; ++language) {
    SCOPED_TRACE(language);
    EXPECT_NE(codeText(kInvalidSession, language).find(texts[language]), std::string::npos)
        << codeText(kInvalidSession, language);
  }
  EXPECT_EQ(codeText(0, 0), "");
}

TEST(ErrorMessages, TheSessionsLanguageWinsOverTheGivenOne) {
  LanguageSession german(2);
  char buffer[512];
  // The session holds German (2), so asking for French (1) still yields the German text; with
  // session 0 there is no session language and the given French is used.
  EXPECT_EQ(getErrorMessageWithLanguage(german.vi(), kInvalidSession, 1, sizeof buffer, buffer), 0);
  EXPECT_EQ(std::string(buffer), codeText(kInvalidSession, 2));
  EXPECT_EQ(getErrorMessageWithLanguage(0, kInvalidSession, 1, sizeof buffer, buffer), 0);
  EXPECT_EQ(std::string(buffer), codeText(kInvalidSession, 1));
  // The caller-buffer convention: a size query, then a buffer one short.
  const auto required = static_cast<zuivi::ViInt32>(codeText(kInvalidSession, 1).size() + 1);
  // A size query (size 0, null buffer) answers the text length plus one for the NUL; e.g. a
  // 10-character text answers 11, and a 10-byte buffer then gets 9 characters and a NUL while the
  // answer stays 11.
  EXPECT_EQ(getErrorMessageWithLanguage(0, kInvalidSession, 1, 0, nullptr), required);
  EXPECT_EQ(getErrorMessageWithLanguage(0, kInvalidSession, 1, required - 1, buffer), required);
  EXPECT_EQ(std::strlen(buffer), static_cast<std::size_t>(required - 2));
}

TEST(ErrorMessages, TheFullDescriptionJoinsCodesAndElaboration) {
  LanguageSession session(0);
  const std::string primary = codeText(kNotSupported, 0);
  const std::string secondary = codeText(kInvalidSession, 0);
  const zuivi::ViStatus position3 = zuivi::Ivi_ParamPositionError(3);
  // Each row expects the primary text, the secondary text and the elaboration joined by blank
  // lines. A zero primary gives an empty text, so the result starts with the separator. With skip
  // set, a secondary from Ivi_ParamPositionError(3) is left out while kInvalidSession is kept;
  // with skip clear it appears.
  const struct {
    zuivi::ViStatus primary, secondary;
    bool skip;
    std::string expected;
  } rows[] = {
      {kNotSupported, 0, true, primary + "\n\nx"},
      {kNotSupported, kInvalidSession, true, primary + "\n\n" + secondary + "\n\nx"},
      {0, kInvalidSession, true, "\n\n" + secondary + "\n\nx"},
      {kNotSupported, position3, true, primary + "\n\nx"},
      {kNotSupported, position3, false, primary + "\n\n" + codeText(position3, 0) + "\n\nx"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.expected);
    session.record(row.primary, row.secondary, "x");
    char buffer[2048];
    // Starts at 1 so the check against the row's primary, including 0, shows that the call
    // overwrote it.
    zuivi::ViStatus code = 1;
    EXPECT_EQ(getErrorWithLanguage(session.vi(), 0, &code, sizeof buffer, buffer, true, row.skip), 0);
    EXPECT_EQ(std::string(buffer), row.expected);
    EXPECT_EQ(code, row.primary);
  }
}

TEST(ErrorMessages, ASizeQueryKeepsTheErrorAndAReadTakesIt) {
  LanguageSession session(0);
  session.record(kNotSupported, 0, "x");
  const std::string expected = codeText(kNotSupported, 0) + "\n\nx";
  zuivi::ViStatus code = 0;
  // A size query with the sixth argument true answers the size and the primary code but leaves the
  // error stored.
  const zuivi::ViStatus required = getErrorWithLanguage(session.vi(), 0, &code, 0, nullptr, true, true);
  EXPECT_EQ(required, static_cast<zuivi::ViStatus>(expected.size() + 1));
  EXPECT_EQ(code, kNotSupported);
  char small[5];
  // A read with the sixth argument false into 5 bytes answers the full size again and holds the
  // first four characters plus a NUL.
  EXPECT_EQ(getErrorWithLanguage(session.vi(), 0, &code, sizeof small, small, false, true), required);
  EXPECT_EQ(std::string(small), expected.substr(0, 4));
  // Neither the size query nor a read without taking cleared anything.
  std::string whole(static_cast<std::size_t>(required), '\0');
  // With a size of -1 the whole text goes into the buffer sized to required; this read takes the
  // error, so the next size query answers 1, room for an empty text, and sets code to 0.
  EXPECT_EQ(getErrorWithLanguage(session.vi(), 0, &code, -1, whole.data(), true, true), 0);
  EXPECT_EQ(std::string(whole.c_str()), expected);
  EXPECT_EQ(getErrorWithLanguage(session.vi(), 0, &code, 0, nullptr, true, true), 1);
  EXPECT_EQ(code, 0);

  // A nonzero size with a null buffer is refused with an error status instead of a size.
  EXPECT_EQ(getErrorWithLanguage(session.vi(), 0, &code, 10, nullptr, true, true),
            static_cast<zuivi::ViStatus>(0xBFFA000Fu));
}

TEST(ErrorMessages, TheFullDescriptionIsCutTo1023Characters) {
  LanguageSession session(0);
  session.record(kNotSupported, 0, std::string(2000, 'e').c_str());
  // A 2000-character elaboration makes the description too long, so the size query answers 1024
  // and the read holds 1023 characters plus a NUL.
  EXPECT_EQ(getErrorWithLanguage(session.vi(), 0, nullptr, 0, nullptr, true, true), 1024);
  char buffer[2048];
  EXPECT_EQ(getErrorWithLanguage(session.vi(), 0, nullptr, sizeof buffer, buffer, true, true), 0);
  EXPECT_EQ(std::strlen(buffer), 1023u);
}

// Length-prefixed name that fakeGetLangStr hands back; each row points it at its own buffer before
// calling detectWiroLanguage.
const unsigned char* hostLanguage = nullptr;
// Copies the length byte and that many characters, the whole length-prefixed string, into the
// caller's buffer.
std::int32_t fakeGetLangStr(unsigned char* name) {
  std::memcpy(name, hostLanguage, static_cast<std::size_t>(hostLanguage[0]) + 1);
  return 0;
}
// Compares length-prefixed strings: different lengths order by length and equal lengths compare
// the bytes, so 0 means an exact match.
std::int32_t fakePStrCmp(const unsigned char* a, const unsigned char* b) {
  if (a[0] != b[0]) return a[0] < b[0] ? -1 : 1;
  return std::memcmp(a + 1, b + 1, a[0]);
}

TEST(ErrorMessages, WiroLanguageFromTheRunTimesName) {
  const struct {
    const char* name;
    std::int32_t language;
  } rows[] = {{"English", 0}, {"French", 1}, {"German", 2}, {"Japanese", 3},
              {"Korean", 4},  {"ChineseS", 5}, {"Chinese", 0}, {"", 0}};
  // Exact names map to language numbers; "Chinese" differs in length from "ChineseS" and so falls
  // back to 0, as does an empty name.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Byte 0 holds the name's length and the characters follow, the layout both fakes read; 32
    // bytes hold the longest row.
    unsigned char name[32] = {static_cast<unsigned char>(std::strlen(row.name))};
    std::memcpy(name + 1, row.name, name[0]);
    hostLanguage = name;
    EXPECT_EQ(detectWiroLanguage(&fakeGetLangStr, &fakePStrCmp), row.language);
  }
  // Without either function the detection cannot run and answers 0.
  EXPECT_EQ(detectWiroLanguage(nullptr, &fakePStrCmp), 0);
  EXPECT_EQ(detectWiroLanguage(&fakeGetLangStr, nullptr), 0);
}

TEST(ErrorMessages, OutsideWiroTheRunTimesFunctionsAreAbsentAndTheLanguageIsEnglish) {
  // Here both functions have null addresses, so the call with default arguments falls back to 0.
  EXPECT_EQ(&GetLangStr, nullptr);
  EXPECT_EQ(&PStrCmp, nullptr);
  EXPECT_EQ(detectWiroLanguage(), 0);
}

}  // namespace
