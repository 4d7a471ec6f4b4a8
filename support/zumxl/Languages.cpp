/*
 * Maps the message-language indexes to and from their names in three forms, held in one table
 * whose last row stands for an invalid language. It also names the development environments.
 * Converting an invalid index for the parser or the directory name raises an invalid-parameter
 * error with a debug object, unless the status already holds an error.
 */
#include "support/zumxl/Languages.h"

#include "support/jsonz/jsonz.h"
#include "support/zuapal/zuapalerr.h"
#include "support/zuerr/Status.h"

namespace {

// Rows by language index, the invalid row last; columns by form.
const char* const kLanguageNames[kZumxlLanguageCount + 1][3] = {
    {"en", "eng", "English"}, {"fr", "fra", "French"},   {"de", "deu", "German"},  {"jp", "jpn", "Japanese"},
    {"ko", "kor", "Korean"},  {"ch", "chs", "ChineseS"}, {"zz", "zzz", "Invalid"},
};

const char* const kDevelopmentEnvironments[] = {"none", "wiro", "kaltro", "vandrel"};

// Only 0 to 5 are valid; 6, the invalid row's index, is not.
bool isValid(int language) noexcept { return language >= 0 && language < kZumxlLanguageCount; }

char asciiLower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares up to the first terminator of either string.
bool equalsAsciiCaseless(const char* a, const char* b) noexcept {
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
    if (asciiLower(*a) != asciiLower(*b)) return false;
  // Equal only when both strings ended together, so "en" does not match "eng".
  return *a == *b;
}

// The raise of an invalid language index; the debug object says which index it was.
void raiseInvalidLanguage(int language, zuerr::Status* status,
                          const zuerr::ErrorConstantSite& site) noexcept {
  // The debug object is added only when recording the code succeeded; a null status gets nothing.
  if (status == nullptr || !status->setCodeWithConstant(zuapalerr_invalidParameter, site)) return;
  const zuerr::JsonGrower grower{&zuerr::statusGrowCallback, status};
  char* cursor = jsonz_beginObject(status->rootCursor(2), "zuxlator_debug", &grower);
  cursor = jsonz_addString(cursor, "wiroerrorsparser", "invalid language", &grower);
  jsonz_addInt(cursor, "lang", language, &grower);
}

}  // namespace

int zumxl_languageFromName(const char* name, int form) noexcept {
  if (name == nullptr || form < 0 || form > 2) return kZumxlLanguageInvalid;
  for (int language = 0; language < kZumxlLanguageCount; ++language)
    if (equalsAsciiCaseless(name, kLanguageNames[language][form])) return language;
  return kZumxlLanguageInvalid;
}

const char* zumxl_languageName(int language, int form) noexcept {
  const int row = zumxl_clampLanguageOrInvalid(language);
  // Any form other than 0 or 2 falls back to column 1, the three-letter name.
  const int column =
      form == kZumxlLanguageFormShort || form == kZumxlLanguageFormName ? form : kZumxlLanguageFormCode;
  return kLanguageNames[row][column];
}

int zumxl_clampLanguage(int language) noexcept { return isValid(language) ? language : 0; }

int zumxl_clampLanguageOrInvalid(int language) noexcept {
  return isValid(language) ? language : kZumxlLanguageInvalid;
}

int zumxl_toParserLanguage(int language, zuerr::Status* status) noexcept {
  if (isValid(language)) return language + 1;
  // An error already in the status is kept as it is, and no second error is raised.
  if (status != nullptr && status->code < 0) return 1;
  raiseInvalidLanguage(language, status, ZUERR_CONSTANT_SITE_IN("wavex4410", zuapalerr_invalidParameter));
  return 1;
}

const char* zuxlator_languageDirName(int language, zuerr::Status* status) noexcept {
  if (isValid(language)) return kLanguageNames[language][kZumxlLanguageFormName];
  if (status != nullptr && status->code < 0) return "";
  raiseInvalidLanguage(language, status, ZUERR_CONSTANT_SITE(zuapalerr_invalidParameter));
  return "";
}

const char* zumxl_developmentEnvironmentName(unsigned environment) noexcept {
  // The table holds four names, so environments 0 to 3 are named and, for example, 5 gives "none".
  return environment < sizeof(kDevelopmentEnvironments) / sizeof(kDevelopmentEnvironments[0])
             ? kDevelopmentEnvironments[environment]
             : kDevelopmentEnvironments[0];
}
