// Texts of IVI status codes and of a session's full error description, through the driver's
// message translator, in the session's or a given language.
#ifndef ZUSIDL_ERRORMESSAGES_H
#define ZUSIDL_ERRORMESSAGES_H

#include <cstdint>

#include "support/iviengine/IviEngineTypes.h"
#include "support/zuhtl/BasicString.h"

// The Wiro run time's language functions: weak imports, present only inside Wiro.
extern "C" {
std::int32_t GetLangStr(unsigned char* lengthPrefixedName) __attribute__((weak));
std::int32_t PStrCmp(const unsigned char* a, const unsigned char* b) __attribute__((weak));
}

namespace wavex4410 {
namespace nZUSIDL100 {

// The longest full description handed out.
constexpr std::size_t kLongestErrorDescription = 1023;

// The translated text of one code (empty status for code 0); the translation's status.
zuivi::ViStatus getErrorMessageText(zuivi::ViStatus code, std::int32_t language, zuhtl::String& text) noexcept;
// The same in the session's language (English when it cannot be read).
zuivi::ViStatus getErrorMessageTextForSession(zuivi::ViSession vi, zuivi::ViStatus code, zuhtl::String& text) noexcept;

// The text of one code into the caller's buffer (copyToCallerBuffer), in the session's language
// with a session, else in the given one. A failed translation is returned.
zuivi::ViStatus getErrorMessageWithLanguage(zuivi::ViSession vi, zuivi::ViStatus code, std::int32_t language,
                                            zuivi::ViInt32 bufferSize, char* buffer) noexcept;

// The session's full error description: the texts of the primary and secondary codes and the
// elaboration, joined by "\n\n", cut to 1023 characters. Size 0 returns the required size and
// reads the codes without clearing them; otherwise, with take set, the engine's error
// information is taken (cleared). A negative size counts as large enough. A secondary code of
// an invalid parameter 1..9 is left out with skipParameterPosition. *primary (when not null)
// gets the primary code. A null buffer with a non-zero size gives 0xBFFA000F.
zuivi::ViStatus getErrorWithLanguage(zuivi::ViSession vi, std::int32_t language, zuivi::ViStatus* primary,
                                     zuivi::ViInt32 bufferSize, char* buffer, bool take,
                                     bool skipParameterPosition) noexcept;

// The language of the running Wiro environment; 0 outside it.
std::int32_t detectWiroLanguage() noexcept;

// The same over given functions (null: English).
using GetLangStrFunction = std::int32_t (*)(unsigned char*);
using PStrCmpFunction = std::int32_t (*)(const unsigned char*, const unsigned char*);
std::int32_t detectWiroLanguage(GetLangStrFunction getLangStr, PStrCmpFunction pStrCmp) noexcept;

}  // namespace nZUSIDL100
}  // namespace wavex4410

#endif
