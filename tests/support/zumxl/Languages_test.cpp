/*
 * Checks the language table: six languages, each with a two-letter, a three-letter and a full
 * name, looked up by name only within the requested form. Indices outside 0–5 clamp to 0 or read
 * as the invalid index 6. The conversions to the parser's language number and to the language
 * directory name are checked too, including the invalid-parameter error both raise into a
 * zuerr::Status. The last test checks the development-environment names, and kRows serves as the
 * expected answer for every name lookup.
 */
#include "support/zumxl/Languages.h"

#include <gtest/gtest.h>

#include <string>

#include "support/jsonz/jsonz.h"

namespace {

// One language's index and its names, where forms[form] is what zumxl_languageName gives for form
// 0, 1 and 2.
struct LanguageRow {
  int index;
  const char* forms[3];
};

// Indices 0 to 5 are all the valid languages; the later tests show that index 6 is the answer for
// anything else.
const LanguageRow kRows[] = {
    {0, {"en", "eng", "English"}},  {1, {"fr", "fra", "French"}}, {2, {"de", "deu", "German"}},
    {3, {"jp", "jpn", "Japanese"}}, {4, {"ko", "kor", "Korean"}}, {5, {"ch", "chs", "ChineseS"}},
};

TEST(Languages, EachLanguageHasItsNameInEveryFormAndIsFoundByIt) {
  for (const LanguageRow& row : kRows) {
    for (int form = 0; form < 3; ++form) {
      SCOPED_TRACE(std::string(row.forms[form]));
      EXPECT_STREQ(row.forms[form], zumxl_languageName(row.index, form));
      EXPECT_EQ(row.index, zumxl_languageFromName(row.forms[form], form));
    }
    // Form 7 lies outside 0–2, yet for "en" it gives "eng", the same as form 1.
    EXPECT_STREQ(row.forms[1], zumxl_languageName(row.index, 7)) << "other forms give the three letters";
    EXPECT_EQ(row.index, zumxl_clampLanguage(row.index));
    EXPECT_EQ(row.index, zumxl_clampLanguageOrInvalid(row.index));
  }
}

TEST(Languages, NamesAreMatchedIgnoringAsciiCaseInTheRequestedFormOnly) {
  struct Case {
    const char* name;
    int form;
    int language;
  };
  // Matching ignores case, so "ENGLISH" in form 2 gives 0, but only within the asked form: "jpn"
  // asked as form 0 and "English" as form 1 both give 6. Forms 3 and -1, the empty string, a
  // prefix ("englis"), a longer string ("englishx") and a null name also give 6.
  const Case cases[] = {
      {"ENGLISH", 2, 0}, {"chineses", 2, 5}, {"Jp", 0, 3},    {"jpn", 0, 6}, {"English", 1, 6},
      {"zzz", 1, 6},     {"Invalid", 2, 6},  {"en", 3, 6},    {"en", -1, 6}, {"", 0, 6},
      {"englis", 2, 6},  {"englishx", 2, 6}, {nullptr, 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
    EXPECT_EQ(c.language, zumxl_languageFromName(c.name, c.form));
  }
}

TEST(Languages, IndicesOutsideTheTableClampOrReadAsInvalid) {
  // 6 is the first index past the table, 9 is farther and -1 is below it; all three give the names
  // "zz", "zzz" and "Invalid", clamp to English 0, or read as invalid 6.
  for (int index : {6, 9, -1}) {
    SCOPED_TRACE(index);
    EXPECT_STREQ("zz", zumxl_languageName(index, 0));
    EXPECT_STREQ("zzz", zumxl_languageName(index, 1));
    EXPECT_STREQ("Invalid", zumxl_languageName(index, 2));
    EXPECT_EQ(0, zumxl_clampLanguage(index));
    EXPECT_EQ(6, zumxl_clampLanguageOrInvalid(index));
  }
}

TEST(Languages, ParserLanguageAndDirectoryNameOfValidIndices) {
  zuerr::Status status;
  for (const LanguageRow& row : kRows) {
    // The parser's numbering starts at 1, so English 0 gives 1 and ChineseS 5 gives 6; the
    // directory name is the full name, form 2.
    EXPECT_EQ(row.index + 1, zumxl_toParserLanguage(row.index, &status));
    EXPECT_STREQ(row.forms[2], zuxlator_languageDirName(row.index, &status));
  }
  // One status is shared by all twelve calls and stays 0, so no valid index raises anything.
  EXPECT_EQ(0, status.code);

  zuerr::Status failed;
  // A status that has already failed does not change the answer for a valid index.
  failed.code = -1;
  EXPECT_EQ(3, zumxl_toParserLanguage(2, &failed)) << "a valid index gives its result whatever the status";
  EXPECT_STREQ("German", zuxlator_languageDirName(2, &failed));
}

// The debug object of the invalid-language raise, read back from the elaboration.
std::string debugObject(const zuerr::Status& status) {
  const char* value = jsonz_findMember(status.jsonText(), "zuxlator_debug");
  if (value == nullptr) return "";
  const char* end = jsonz_findEnd(value);
  return end != nullptr ? std::string(value, end + 1) : "";
}

// The string value of "error_constant", or "" when jsonz_getString finds none.
std::string errorConstant(const zuerr::Status& status) {
  std::size_t length = 0;
  const char* body = jsonz_getString(jsonz_findMember(status.jsonText(), "error_constant"), "", &length);
  return std::string(body, length);
}

TEST(Languages, InvalidIndexRaisesInvalidParameterWithTheIndex) {
  zuerr::Status parser;
  // An invalid index still gives 1, the parser number of English, together with code -52005.
  EXPECT_EQ(1, zumxl_toParserLanguage(7, &parser));
  EXPECT_EQ(-52005, parser.code);
  EXPECT_EQ("zuapalerr_invalidParameter", errorConstant(parser));
  // The debug object carries the index as given (7 here, -3 below), not its clamped value.
  EXPECT_EQ("{\"wiroerrorsparser\":\"invalid language\",\"lang\":7}", debugObject(parser));
  std::size_t length = 0;
  const char* component = jsonz_getString(jsonz_findMember(parser.jsonText(), "component"), "", &length);
  EXPECT_EQ("wavex4410", std::string(component, length));

  zuerr::Status directory;
  EXPECT_STREQ("", zuxlator_languageDirName(-3, &directory));
  EXPECT_EQ(-52005, directory.code);
  EXPECT_EQ("{\"wiroerrorsparser\":\"invalid language\",\"lang\":-3}", debugObject(directory));

  // A status already holding -7 keeps that code and gets no JSON text, while the answers stay 1
  // and "".
  zuerr::Status failed;
  failed.code = -7;
  EXPECT_EQ(1, zumxl_toParserLanguage(6, &failed));
  EXPECT_STREQ("", zuxlator_languageDirName(6, &failed));
  EXPECT_EQ(-7, failed.code);
  EXPECT_EQ(nullptr, failed.text);

  // A null status is accepted and gives the same fallback answers.
  EXPECT_EQ(1, zumxl_toParserLanguage(6, nullptr));
  EXPECT_STREQ("", zuxlator_languageDirName(6, nullptr));
}

TEST(Languages, DevelopmentEnvironmentNames) {
  // Index 4 lies past the three named environments and reads "none", the same as 0.
  const char* const names[] = {"none", "wiro", "kaltro", "vandrel", "none"};
  for (unsigned i = 0; i < 5; ++i) EXPECT_STREQ(names[i], zumxl_developmentEnvironmentName(i)) << i;
}

}  // namespace
