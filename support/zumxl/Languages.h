#pragma once

#include <cstdint>

#include "support/zuerr/Status.h"

// Message languages by index: 0 English, 1 French, 2 German, 3 Japanese, 4 Korean,
// 5 Simplified Chinese; 6 marks an invalid language.
constexpr int kZumxlLanguageCount = 6;
constexpr int kZumxlLanguageInvalid = 6;

// Forms of a language name: "en" (two letters), "eng" (three letters), "English" (the name,
// also the language's subdirectory of the error-description directories).
constexpr int kZumxlLanguageFormShort = 0;
constexpr int kZumxlLanguageFormCode = 1;
constexpr int kZumxlLanguageFormName = 2;

// The index of the language whose name in the given form equals name, ignoring the case of
// ASCII letters; 6 when none does, for a null name or for a form other than 0, 1 or 2.
int zumxl_languageFromName(const char* name, int form) noexcept;

// The name of a language in a form: form 0 the two-letter name, form 2 the full name, every
// other form the three-letter name. An index outside 0 to 5 gives the invalid row
// ("zz", "zzz", "Invalid").
const char* zumxl_languageName(int language, int form) noexcept;

// The index itself for 0 to 5, else 0 (English).
int zumxl_clampLanguage(int language) noexcept;

// The index itself for 0 to 5, else 6.
int zumxl_clampLanguageOrInvalid(int language) noexcept;

// The language number of the IVI layer's error-description parser: 1 to 6 for 0 to 5.
// Another index raises -52005 ("zuapalerr_invalidParameter") and gives 1. Does nothing but
// return 1 for an invalid index when the status already holds an error.
int zumxl_toParserLanguage(int language, zuerr::Status* status) noexcept;

// The error-description subdirectory of a language (its full name) for 0 to 5. Another index
// raises -52005 ("zuapalerr_invalidParameter") and gives "".
const char* zuxlator_languageDirName(int language, zuerr::Status* status) noexcept;

// Development environments named by bits 8 to 11 of the translator's language word.
// An unknown number gives "none".
const char* zumxl_developmentEnvironmentName(unsigned environment) noexcept;
