/*
 * Turns IVI status codes into text through the message translator and builds a session's full
 * error description from the engine's primary code, secondary code and elaboration.
 * getErrorWithLanguage fetches the three parts, translates each code with getErrorMessageText,
 * joins the parts and copies the result into the caller's buffer with its own size rules;
 * getErrorMessageWithLanguage instead hands one code's text to copyToCallerBuffer. The session's
 * language, when it can be read, wins over the one passed in. detectWiroLanguage maps the Wiro run
 * time's language name to an index into its own name table.
 */
#include "zusidl/ErrorMessages.h"

#include <cstring>

#include "support/iviengine/IviEngine.h"
#include "support/zumxl/translateStatus.h"
#include "support/zuxlator/json1.h"
#include "wavexSDI/utilities/StatusConversion.h"
#include "zusidl/tIviCapInfo.h"
#include "zuslid/utilities/Text.h"

namespace wavex4410 {
namespace nZUSIDL100 {

namespace {

constexpr zuivi::ViAttr kAttrPrimaryError = 1050101;
constexpr zuivi::ViAttr kAttrSecondaryError = 1050102;
constexpr zuivi::ViAttr kAttrErrorElaboration = 1050103;
constexpr std::size_t kErrorTextBufferSize = 1024;
constexpr zuivi::ViStatus kNullParameter = static_cast<zuivi::ViStatus>(0xBFFA000Fu);
constexpr const char* kParagraph = "\n\n";

// Length-prefixed names, in the order they are compared.
const unsigned char kWiroLanguageNames[][10] = {
    {7, 'E', 'n', 'g', 'l', 'i', 's', 'h'},   {6, 'F', 'r', 'e', 'n', 'c', 'h'},
    {6, 'G', 'e', 'r', 'm', 'a', 'n'},        {8, 'J', 'a', 'p', 'a', 'n', 'e', 's', 'e'},
    {6, 'K', 'o', 'r', 'e', 'a', 'n'},        {8, 'C', 'h', 'i', 'n', 'e', 's', 'e', 'S'},
};

// True when the code equals the engine's parameter-position error for any position 1 through 9.
bool isParameterPositionCode(zuivi::ViStatus code) noexcept {
  for (zuivi::ViInt32 position = 1; position <= 9; ++position)
    if (zuivi::Ivi_ParamPositionError(position) == code) return true;
  return false;
}

}  // namespace

zuivi::ViStatus getErrorMessageText(zuivi::ViStatus code, std::int32_t language, zuhtl::String& text) noexcept {
  zuerr::Status status;
  // Code 0 leaves the status empty, so the translator is handed no code and gives back the text of
  // an empty status.
  if (code != 0 && status.setCodeWithConstant(code, ZUERR_CONSTANT_SITE(errorCode))) {
    zuxlator::json1::addTranslatorInfo(wavexsdi::kTranslatorName, &status);
  }
  // The translator appends to text, so any earlier content is dropped first.
  text.clear();
  zuerr::Status translation;
  zumxl_translateStatus(&status, static_cast<std::uint32_t>(language), 0x40000001, &text, &translation);
  return translation.code;
}

zuivi::ViStatus getErrorMessageTextForSession(zuivi::ViSession vi, zuivi::ViStatus code,
                                              zuhtl::String& text) noexcept {
  zuivi::ViInt32 language = 0;
  // The return value is not checked; on failure the language stays 0, as set just above.
  wavexsdi::getSessionLanguage(vi, &language);
  return getErrorMessageText(code, language, text);
}

zuivi::ViStatus getErrorMessageWithLanguage(zuivi::ViSession vi, zuivi::ViStatus code, std::int32_t language,
                                            zuivi::ViInt32 bufferSize, char* buffer) noexcept {
  zuhtl::String text;
  const zuivi::ViStatus translated =
      vi != 0 ? getErrorMessageTextForSession(vi, code, text) : getErrorMessageText(code, language, text);
  if (translated < 0) return translated;
  return copyToCallerBuffer(buffer, bufferSize, text.c_str());
}

zuivi::ViStatus getErrorWithLanguage(zuivi::ViSession vi, std::int32_t language, zuivi::ViStatus* primary,
                                     zuivi::ViInt32 bufferSize, char* buffer, bool take,
                                     bool skipParameterPosition) noexcept {
  // A null buffer is allowed only with size 0, the query for the required size.
  if (buffer == nullptr && bufferSize != 0) return kNullParameter;
  if (vi != 0) {
    zuivi::ViInt32 sessionLanguage = 0;
    if (wavexsdi::getSessionLanguage(vi, &sessionLanguage) >= 0) language = sessionLanguage;
  }
  // 6 is the value the accepted-language list carries as its invalid marker; it is read as
  // language 0.
  if (language == 6) language = 0;

  char elaboration[kErrorTextBufferSize] = {};
  zuivi::ViStatus status =
      zuivi::Ivi_GetAttributeViString(vi, "", kAttrErrorElaboration, 0, sizeof elaboration, elaboration);
  if (status < 0) return status;
  // Forces a terminator, in case the engine filled the whole buffer without one.
  elaboration[sizeof elaboration - 1] = '\0';

  zuivi::ViStatus primaryCode = 0;
  zuivi::ViStatus secondaryCode = 0;
  // Only a real copy with take set uses Ivi_GetErrorInfo, which takes the stored error information
  // away; a size query, or a call without take, reads the two code attributes and leaves the
  // information in place.
  if (bufferSize != 0 && take) {
    status = zuivi::Ivi_GetErrorInfo(vi, &primaryCode, &secondaryCode, nullptr);
  } else {
    status = zuivi::Ivi_GetAttributeViInt32(vi, "", kAttrSecondaryError, 0, &secondaryCode);
    if (status >= 0) status = zuivi::Ivi_GetAttributeViInt32(vi, "", kAttrPrimaryError, 0, &primaryCode);
  }
  if (status < 0) return status;

  zuhtl::String text;
  zuerr::Status memory;
  zuhtl::String part;
  if (primaryCode != 0) {
    const zuivi::ViStatus translated = getErrorMessageText(primaryCode, language, part);
    if (translated < 0) return translated;
    text.append(part.begin(), part.end(), &memory);
  }
  if (secondaryCode != 0 && !(skipParameterPosition && isParameterPositionCode(secondaryCode))) {
    const zuivi::ViStatus translated = getErrorMessageText(secondaryCode, language, part);
    if (translated < 0) return translated;
    // The "\n\n" separator is added only before a part that follows something, though with no
    // primary text it still leads the secondary text.
    zuslid::appendText(text, kParagraph, memory);
    text.append(part.begin(), part.end(), &memory);
  }
  if (elaboration[0] != '\0') {
    zuslid::appendText(text, kParagraph, memory);
    zuslid::appendText(text, elaboration, memory);
  }
  // Every append records a failure in memory, so a single check here covers all of them.
  if (memory.code < 0) return memory.code;
  if (text.length() > kLongestErrorDescription) text.erase(kLongestErrorDescription);

  if (primary != nullptr) *primary = primaryCode;
  const auto required = static_cast<zuivi::ViInt32>(text.length() + 1);
  if (bufferSize == 0) return required;
  // Example: text of 10 characters, size 5: four characters and a terminator are copied and 11 is
  // returned, so a non-zero return means the text was cut.
  if (bufferSize < 0 || bufferSize >= required) {
    std::memcpy(buffer, text.c_str(), text.length() + 1);
    return 0;
  }
  std::memcpy(buffer, text.c_str(), static_cast<std::size_t>(bufferSize - 1));
  buffer[bufferSize - 1] = '\0';
  return required;
}

// Either function missing, as outside Wiro, gives language 0, as does a name matching no row.
std::int32_t detectWiroLanguage(GetLangStrFunction getLangStr, PStrCmpFunction pStrCmp) noexcept {
  if (getLangStr == nullptr || pStrCmp == nullptr) return 0;
  unsigned char name[256] = {};
  getLangStr(name);
  for (std::size_t i = 0; i < sizeof kWiroLanguageNames / sizeof kWiroLanguageNames[0]; ++i)
    if (pStrCmp(name, kWiroLanguageNames[i]) == 0) return static_cast<std::int32_t>(i);
  return 0;
}

std::int32_t detectWiroLanguage() noexcept { return detectWiroLanguage(&GetLangStr, &PStrCmp); }

}  // namespace nZUSIDL100
}  // namespace wavex4410
