/*
 * Turns status records into IVI statuses and session error information. convertStatusToIviStatus
 * maps the code and wraps foreign errors. It then builds an elaboration from the device line and
 * the translated message in the session language and sets it without overwriting.
 * getElaborationText and setErrorInfoWithElaboration do the same for a bare message id. The
 * unsupported-attribute read callbacks build a record naming the attribute and send it through the
 * same conversion. Failures while building text only shorten the elaboration; the code is still
 * returned.
 */
#include "wavexSDI/utilities/StatusConversion.h"

#include <cstring>

#include "support/iviengine/IviEngine.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zumxl/ErrorCodeMapping.h"
#include "support/zumxl/Languages.h"
#include "support/zumxl/translateStatus.h"
#include "support/zuxlator/json1.h"
#include "wavexSDI/utilities/AttributeDisplayNames.h"
#include "wavexSDI/utilities/DriverErrors.h"

namespace wavexsdi {

namespace {


// The session attribute read to build the device line.
constexpr ViAttr kAttrResourceDescriptor = 1050304;
// Flags of zumxl_translateStatus: the message of a status, the device line, one code's text.
constexpr std::uint32_t kTranslateMessage = 0x4000000a;
constexpr std::uint32_t kTranslateDeviceLine = 0x40000002;
constexpr std::uint32_t kTranslateCodeText = 0x40000001;

// Example: 0xBFFA4001 >> 16 is 0xBFFA and 0xBFFF003C >> 16 is 0xBFFF, both own; any other top half
// counts as foreign.
bool isOwnErrorRange(std::int32_t code) noexcept {
  const std::uint32_t top = static_cast<std::uint32_t>(code) >> 16;
  return top == 0xBFFAu || top == 0xBFFFu;
}

// Replaces a foreign error by 0xBFFA4001 whose "nested_error" holds the original elaboration
// (with "code" added when it has none). Leaves the record as it was when any step fails.
void wrapForeignError(zuerr::Status* status) noexcept {
  // Kept because the record's code is cleared below, yet the nested copy may need it as its "code"
  // member.
  const std::int32_t foreign = status->code;
  // A record without a JSON root cannot be wrapped and is left as it is.
  if (status->rootCursor(0) == nullptr) return;
  zuerr::Status wrapped;
  bool complete = false;
  wrapped.setCodeWithLocation(kErrorInternal, ZUERR_SOURCE_SITE(), &complete);
  if (!complete) return;
  zuerr::Status nested;
  bool copied = false;
  nested.mergeFrom(*status, &copied);
  // A failed copy aborts only when the record has text; with null text an empty nested record is
  // still wrapped.
  if (!copied && status->text != nullptr) return;
  // "code" is added only when missing, so an existing value is never replaced.
  if (jsonz_findMember(nested.jsonText(), "code") == nullptr) {
    const zuerr::JsonGrower grower{zuerr::statusGrowCallback, &nested};
    if (jsonz_addInt(nested.rootCursor(0), "code", foreign, &grower) == nullptr) return;
  }
  const zuerr::JsonGrower grower{zuerr::statusGrowCallback, &wrapped};
  char* cursor = jsonz_beginArray(wrapped.rootCursor(0), "nested_error", &grower);
  // The nested elaboration is inserted as raw JSON inside the "nested_error" array.
  if (jsonz_addRaw(cursor, nullptr, nested.jsonText(), &grower) == nullptr) return;
  // The record is changed only here, after every step has succeeded, so any earlier return leaves
  // it intact.
  status->code = 0;
  status->setJson();
  status->moveFrom(wrapped);
}

// The translated device line of the session, ending in a line feed; empty when the session has
// no readable plain-ASCII resource descriptor.
void appendDeviceLine(ViSession vi, ViInt32 language, zuhtl::String& text) noexcept {
  // Zero-initialized so the scan below stops inside the buffer even if the read fills nothing.
  char descriptor[zuivi::kMaxMessageBufSize] = {};
  if (zuivi::Ivi_GetAttributeViString(vi, "", kAttrResourceDescriptor, 0, sizeof descriptor, descriptor) != 0)
    return;
  for (const char* p = descriptor; *p != '\0'; ++p) {
    // A single byte of 0x80 or above drops the device line entirely.
    if (static_cast<unsigned char>(*p) >= 0x80) return;
  }
  zuerr::Status line;
  line.setCode(1);
  zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(&line, kTranslatorName);
  zuerr::addElaborationStringItem(cursor, "kUsageTypeDevice", descriptor);
  zuerr::Status error;
  zuhtl::String translated;
  zumxl_translateStatus(&line, static_cast<std::uint32_t>(language), kTranslateDeviceLine, &translated, &error);
  // A failed or empty translation adds nothing, not even the line feed.
  if (error.code < 0 || translated.empty()) return;
  zuerr::Status memory;
  // Append failures are not checked, so under memory pressure the line may end up shorter.
  text.append(translated.begin(), translated.end(), &memory);
  const char newline = '\n';
  text.append(&newline, &newline + 1, &memory);
}

}  // namespace

ViStatus getSessionLanguage(ViSession vi, ViInt32* language) noexcept {
  ViInt32 value = 0;
  const ViStatus read = zuivi::Ivi_GetAttributeViInt32(vi, "", kAttrMessageLanguage, 0, &value);
  // Only a negative read gives language 0; a successful or warning read is clamped to 0..5. The
  // raw read status is returned either way.
  if (language != nullptr) *language = read < 0 ? 0 : zumxl_clampLanguage(value);
  return read;
}

ViStatus convertStatusToIviStatus(ViSession vi, zuerr::Status* status) noexcept {
  // A null record or code 0 returns 0 without touching the session.
  if (status == nullptr || status->code == 0) return 0;
  zumxl_mapStatusCode(status);
  // Only errors are wrapped; warnings of any range pass through after mapping.
  if (status->code < 0 && !isOwnErrorRange(status->code)) wrapForeignError(status);

  ViInt32 language = 0;
  // The read status is ignored here; a failed read already yields language 0.
  getSessionLanguage(vi, &language);
  zuhtl::String elaboration;
  appendDeviceLine(vi, language, elaboration);
  zuerr::Status error;
  zuhtl::String message;
  // A failed translation leaves the message empty, so the elaboration may hold only the device
  // line.
  zumxl_translateStatus(status, static_cast<std::uint32_t>(language), kTranslateMessage, &message, &error);
  zuerr::Status memory;
  elaboration.append(message.begin(), message.end(), &memory);
  // An empty elaboration is passed as null rather than as an empty string.
  zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, status->code, 0,
                          elaboration.empty() ? nullptr : elaboration.c_str());
  // Returns the code after mapping and wrapping, so a foreign error comes back as kErrorInternal.
  return status->code;
}

ViStatus getElaborationText(ViSession vi, ViInt32 elaborationId, zuhtl::String& text) noexcept {
  text.clear();
  // Id 0 yields empty text and success without any translation.
  if (elaborationId == 0) return 0;
  zuerr::Status status;
  const std::int32_t stringCode = elaborationId;
  // The message id itself becomes the record's code, which the translator looks up.
  status.setCodeWithConstant(stringCode, ZUERR_CONSTANT_SITE(stringCode));
  zuxlator::json1::addTranslatorInfo(&status, kTranslatorName);
  ViInt32 language = 0;
  getSessionLanguage(vi, &language);
  zuerr::Status error;
  zumxl_translateStatus(&status, static_cast<std::uint32_t>(language), kTranslateCodeText, &text, &error);
  // Only translation errors are returned; warnings give 0.
  return error.code < 0 ? error.code : 0;
}

ViStatus setErrorInfoWithElaboration(ViSession vi, ViBoolean overwrite, ViStatus primary, ViStatus secondary,
                                     ViInt32 elaborationId) noexcept {
  zuhtl::String text;
  // A failed lookup still sets the error info, with empty text.
  if (getElaborationText(vi, elaborationId, text) != 0) text.clear();
  return zuivi::Ivi_SetErrorInfo(vi, overwrite, primary, secondary, text.c_str());
}

namespace {

ViStatus raiseAttributeNotSupported(ViSession vi, ViAttr attributeId) noexcept {
  zuerr::Status status;
  // The translator info and attribute usage item are added only when the code was set; otherwise
  // the bare record is converted.
  if (status.setCodeWithConstant(zuivi::kErrorAttributeNotSupported,
                                 ZUERR_CONSTANT_SITE(zuivi::kErrorAttributeNotSupported))) {
    zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(&status, kTranslatorName);
    addAttributeUsageItem(cursor, "kUsageTypeAttributeIdentifier", static_cast<std::uint32_t>(attributeId));
  }
  return convertStatusToIviStatus(vi, &status);
}

}  // namespace

// One body serves every numeric attribute type; it ignores the value pointer and raises the same
// error.
template <class T>
ViStatus unsupportedAttributeReadCallback(ViSession vi, ViSession, zuivi::ViConstString, ViAttr attributeId,
                                          T*) noexcept {
  return raiseAttributeNotSupported(vi, attributeId);
}

// Same result as the numeric forms; the cache value is ignored.
ViStatus unsupportedStringAttributeReadCallback(ViSession vi, ViSession, zuivi::ViConstString, ViAttr attributeId,
                                                zuivi::ViConstString) noexcept {
  return raiseAttributeNotSupported(vi, attributeId);
}

// The template body lives only in this file, so these explicit instantiations are what other files
// link against, one each for ViInt32, ViInt64, ViReal64, ViBoolean and ViAddr.
template ViStatus unsupportedAttributeReadCallback<zuivi::ViInt32>(ViSession, ViSession, zuivi::ViConstString,
                                                                   ViAttr, zuivi::ViInt32*) noexcept;
template ViStatus unsupportedAttributeReadCallback<zuivi::ViInt64>(ViSession, ViSession, zuivi::ViConstString,
                                                                   ViAttr, zuivi::ViInt64*) noexcept;
template ViStatus unsupportedAttributeReadCallback<zuivi::ViReal64>(ViSession, ViSession, zuivi::ViConstString,
                                                                    ViAttr, zuivi::ViReal64*) noexcept;
template ViStatus unsupportedAttributeReadCallback<zuivi::ViBoolean>(ViSession, ViSession, zuivi::ViConstString,
                                                                     ViAttr, zuivi::ViBoolean*) noexcept;
template ViStatus unsupportedAttributeReadCallback<zuivi::ViAddr>(ViSession, ViSession, zuivi::ViConstString,
                                                                  ViAttr, zuivi::ViAddr*) noexcept;

}  // namespace wavexsdi
