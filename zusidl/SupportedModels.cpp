/*
 * Holds the table of supported digitizer models and the languages the driver accepts, and creates
 * a driver's IVI session. The lookups all walk kSupportedModels in table order, with each row's
 * flags deciding whether the name lookup and the model list see it, so the same identifier can be
 * listed under one name and matched under another. createIviSession chains the option-string
 * parser, the engine's logical-name resolution, session creation and a DriverSetup fallback for
 * the "Language" tag, then stores the resulting language as a session attribute. Errors are
 * recorded in the engine's error information as well as returned.
 */
#include "zusidl/SupportedModels.h"

#include <cstring>
#include <new>

#include "support/iviengine/IviEngine.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zumxl/Languages.h"
#include "support/zumxl/translateStatus.h"
#include "support/zuxlator/json1.h"
#include "zuslid/DriverSetupParser.h"

namespace wavex4410 {
namespace nZUSIDL100 {

namespace {

constexpr zuivi::ViAttr kAttrDriverSetup = 1050007;
constexpr zuivi::ViStatus kBadOptionValue = static_cast<zuivi::ViStatus>(0xBFFA004Cu);
constexpr zuivi::ViStatus kOutOfMemory = static_cast<zuivi::ViStatus>(0xBFFF003Cu);
constexpr std::size_t kResourceBufferSize = 256;
// Row indices into kSupportedModels: 0 is "PXI" / "3342", 27 is "PXI" / "3597"; a row inserted or
// removed ahead of them shifts what these select.
constexpr std::size_t kDefaultRow = 0;
constexpr std::size_t kAccessoryRow = 27;

bool isEmpty(const char* text) noexcept { return text == nullptr || text[0] == '\0'; }

// text must not be null; failures are left in status for the caller to check.
void appendText(zuhtl::String& target, const char* text, zuerr::Status* status) noexcept {
  target.append(text, text + std::strlen(text), status);
}

// The engine keeps no text for these: code only, no elaboration.
zuivi::ViStatus recordError(zuivi::ViStatus code) noexcept {
  // Recorded against session 0, for failures that arise before a session exists or that carry no
  // text of their own.
  zuivi::Ivi_SetErrorInfo(0, 0, code, 0, nullptr);
  return code;
}

// 0xBFFA004C for a language the driver does not accept, its text in the session's language.
zuivi::ViStatus refuseLanguage(zuivi::ViSession vi, std::int32_t language) noexcept {
  zuerr::Status status;
  if (status.setCodeWithConstant(kBadOptionValue, ZUERR_CONSTANT_SITE(languageNotSupportedError))) {
    // The elaboration item carries the language's name so the translated message can say which
    // language was refused.
    zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo("mxlator_wavex", &status);
    zuerr::addElaborationStringItem(cursor, "kSidlInvalidLanguage",
                                    zumxl_languageName(language, kZumxlLanguageFormName));
  }
  zuhtl::String text;
  zuerr::Status translation;
  // The message is produced in the clamped form of the refused language.
  zumxl_translateStatus(&status, static_cast<std::uint32_t>(zumxl_clampLanguage(language)), 0x40000003, &text,
                        &translation);
  // When the translation fails, the code is still recorded, only without text.
  zuivi::Ivi_SetErrorInfo(vi, 0, kBadOptionValue, 0, translation.code < 0 ? nullptr : text.c_str());
  return kBadOptionValue;
}

}  // namespace

const std::int32_t kAcceptedLanguages[] = {0, 3, 1, 2, 6, -1};

// Identifiers outside the digitizer family are this driver's own numbering; each row keeps one
// and the two rows of the 3576 DDC share theirs.
const SupportedModel kSupportedModels[] = {
    {"PXI", "3342", 0x1001, 0},
    {"PCI", "3342", 0x1002, 0},
    {"PXIe", "3342", 0x1003, 0},
    {"PCIe", "3342", 0x1004, 3},
    {"PXI", "3342EX", 0x1005, 3},
    {"PCI", "3342EX", 0x1006, 3},
    {"PXI", "3378", 0x1007, 0},
    {"PCI", "3378", 0x1008, 0},
    {"PXIe", "3378", 0x1009, 1},
    {"PCIe", "3378", 0x100A, 3},
    {"PXI", "3344", 0x100B, 0},
    {"PCI", "3344", 0x100C, 0},
    {"PXIe", "3344", 0x100D, 3},
    {"PXI", "3344EX", 0x100E, 2},
    {"PXI", "3618", 0x100F, 0},
    {"PCI", "3618", 0x1010, 0},
    {"PXIe", "3618", 0x1011, 3},
    {"PCI", "3618EX", 0x1012, 3},
    {"PXI", "3618EX", 0x1013, 2},
    {"PXI", "Vesquin", 0x1014, 3},
    {"PXIe", "Vesquin", 0x1015, 3},
    {"PXI", "3314", 0x1016, 0},
    {"PCI", "3314", 0x1017, 0},
    {"PXIe", "3314", 0x1018, 0},
    {"PXIe", "3576", 0x1019, 0},
    {"PXIe", "3576 (25MHz DDC)", 0x101A, 2},
    {"PXIe", "3576_25MHz_DDC", 0x101A, 1},
    {"PXI", "3597", 0x101B, 0},
    {"PCIe", "3407", 0x101C, 0},
    {"PXIe", "3439 (4CH)", 0x101D, 0},
    {"PXIe", "3439 (2CH)", 0x101E, 0},
    {"PXIe", "3437 (4CH)", 0x101F, 0},
    {"PXIe", "3437 (2CH)", 0x1020, 0},
    {"USB", "3357", 0x1021, 0},
    {"USB", "3358", 0x1022, 0},
    {"PXI", "3402", 0x1023, 0},
    {"PCI", "3402", 0x1024, 0},
    {"PXIe", "3402", 0x1025, 3},
    {"PCI", "3402EX", 0x1026, 3},
    {"PXI", "3402EX", 0x1027, 3},
    {"PXI", "3403", 0x1028, 0},
    {"PCI", "3403", 0x1029, 0},
    {"PXI", "3403EX", 0x102A, 3},
    {"PCI", "3403EX", 0x102B, 3},
    {"PXI", "3405", 0x102C, 0},
    {"PCI", "3405", 0x102D, 0},
    {"PCI", "3405EX", 0x102E, 3},
    {"PXI", "3405EX", 0x102F, 3},
    {"PXIe", "3514", 0x1030, 3},
    {"PXIe", "3511", 0x1031, 3},
    {"PXIe", "3514", 0x1032, 0},
    {"PXIe", "3511", 0x1033, 0},
    {"PXIe", "3508", 0x1034, 3},
    {"PXI", "3261", 0x1035, 3},
    {"PCI", "3261", 0x1036, 3},
    {"PXIe", "3261", 0x1037, 3},
    {"PXI", "3265", 0x1038, 0},
    {"PCI", "3265", 0x1039, 0},
    {"PXIe", "3265", 0x103A, 0},
    {"PXIe", "4410R (4CH)", 0x7790, 0},
    {"PXIe", "4410R (8CH)", 0x7791, 0},
    {"PXIe", "4411R (8CH)", 0x7793, 0},
    {"PXIe", "3466", 0x103B, 0},
    {"PXIe", "3464", 0x103C, 0},
    {"PXIe", "4412 (4CH - 325T)", 0x7794, 0},
    {"PXIe", "4412 (8CH - 325T)", 0x7851, 0},
    {"PXIe", "4412 (8CH - 410T)", 0x7795, 0},
    {"PXIe", "3288", 0x103D, 0},
    {"PXIe", "3289", 0x103E, 0},
    {"PXIe", "3290", 0x103F, 0},
};
const std::size_t kSupportedModelCount = sizeof kSupportedModels / sizeof kSupportedModels[0];

bool isValueInList(std::int32_t value, const std::int32_t* list) noexcept {
  // A null list holds nothing; a list must end in -1, or the walk runs past it.
  if (list == nullptr) return false;
  for (; *list != -1; ++list)
    if (*list == value) return true;
  return false;
}

std::uint32_t defaultProductId() noexcept { return kSupportedModels[kDefaultRow].productId; }

std::uint32_t accessoryProductId() noexcept { return kSupportedModels[kAccessoryRow].productId; }

void formatModelName(const SupportedModel& row, zuhtl::String& name, zuerr::Status* status) noexcept {
  appendText(name, "ZU ", status);
  appendText(name, row.boardType, status);
  appendText(name, "-", status);
  appendText(name, row.model, status);
}

std::uint32_t findProductIdByModel(const char* model, const char* boardType) noexcept {
  // Only when both texts are empty does the default row answer; a model given with no board type
  // takes the first matchable row of that model, e.g. "3342" gives 0x1001, the PXI row.
  if (isEmpty(model) && isEmpty(boardType)) return defaultProductId();
  // Every row's model is non-empty, so a board type with no model matches nothing and gives 0.
  const char* wantedModel = model != nullptr ? model : "";
  for (const SupportedModel& row : kSupportedModels) {
    if ((row.flags & kModelNotMatched) != 0) continue;
    if (std::strcmp(row.model, wantedModel) != 0) continue;
    if (!isEmpty(boardType) && std::strcmp(row.boardType, boardType) != 0) continue;
    return row.productId;
  }
  return 0;
}

void listSupportedModels(zuhtl::String& models, zuerr::Status* status) noexcept {
  // A status that already failed leaves models untouched.
  if (status != nullptr && status->code < 0) return;
  for (const SupportedModel& row : kSupportedModels) {
    if ((row.flags & kModelNotListed) != 0) continue;
    formatModelName(row, models, status);
    // A comma follows every name, the last one included.
    appendText(models, ",", status);
  }
}

void getModelNameByProductId(std::uint32_t productId, zuhtl::String& name, zuerr::Status* status) noexcept {
  if (status != nullptr && status->code < 0) return;
  // Cleared before the search, so an identifier in no row leaves name empty.
  name.clear();
  for (const SupportedModel& row : kSupportedModels) {
    if (row.productId != productId) continue;
    formatModelName(row, name, status);
    return;
  }
}

const char* getSupportedDriverNames() noexcept { return "plomar,wavex4410,wavex3464,wavex3288"; }

zuivi::ViStatus createIviSession(const char* prefix, const char* resourceName, const char* optionString,
                                 zuhtl::String& resourceNameToUse, zuhtl::String& optionStringToUse,
                                 zuivi::ViSession* session, std::uint16_t* isLogicalName, std::int32_t* language,
                                 const std::int32_t* acceptedLanguages) noexcept {
  // The do/while(false) gives every failure a single exit, so *session is written once at the end
  // whether or not a session was made.
  zuivi::ViSession created = 0;
  zuivi::ViStatus result = 0;
  // The normalised language is written back before anything can fail, so the caller sees it on
  // every return.
  std::int32_t sessionLanguage = zumxl_clampLanguageOrInvalid(language != nullptr ? *language : 0);
  if (!isValueInList(sessionLanguage, acceptedLanguages)) sessionLanguage = 0;
  if (language != nullptr) *language = sessionLanguage;

  zuslid::DriverSetupParser parser;
  zuhtl::String languageName;
  zuhtl::String remainingOptions;
  do {
    zuerr::Status parse;
    // The parser splits the "Language" value from the option string; only the remaining options go
    // on to the engine.
    parser.parseOptionString(optionString != nullptr ? optionString : "", languageName, &remainingOptions, &parse);
    if (parse.code < 0) {
      result = recordError(parse.code);
      break;
    }

    char configuredResource[kResourceBufferSize] = {};
    char configuredOptions[kResourceBufferSize] = {};
    zuivi::ViBoolean logical = 0;
    result = zuivi::Ivi_GetInfoFromResourceName(const_cast<char*>(resourceName != nullptr ? resourceName : ""),
                                                remainingOptions.c_str(), configuredResource, configuredOptions,
                                                &logical);
    // From here on, positive results (warnings) are reset to 0 after each check, so none reaches
    // the caller.
    if (result < 0) break;
    result = 0;
    if (isLogicalName != nullptr) *isLogicalName = logical;
    zuerr::Status copy;
    // A logical name replaces both the resource and the options with the configured ones;
    // otherwise the caller's resource and the remaining options are used.
    resourceNameToUse.assign(logical != 0 ? configuredResource : (resourceName != nullptr ? resourceName : ""),
                             &copy);
    optionStringToUse.assign(logical != 0 ? configuredOptions : remainingOptions.c_str(), &copy);
    if (copy.code < 0) {
      result = recordError(copy.code);
      break;
    }

    result = zuivi::Ivi_SpecificDriverNew(prefix, optionStringToUse.c_str(), &created);
    if (result < 0) break;
    result = 0;

    // The session's DriverSetup is consulted only when the option string named no language.
    if (languageName.empty()) {
      // A read with size 0 and no buffer returns the length needed; 0 means there is no text to
      // parse.
      const zuivi::ViStatus needed = zuivi::Ivi_GetAttributeViString(created, "", kAttrDriverSetup, 0, 0, nullptr);
      if (needed < 0) {
        result = needed;
        break;
      }
      if (needed > 0) {
        char* driverSetup = new (std::nothrow) char[static_cast<std::size_t>(needed)];
        if (driverSetup == nullptr) {
          zuivi::Ivi_SetErrorInfo(created, 0, kOutOfMemory, 0, nullptr);
          result = kOutOfMemory;
          break;
        }
        zuivi::ViStatus read = zuivi::Ivi_GetAttributeViString(created, "", kAttrDriverSetup, 0, needed, driverSetup);
        zuerr::Status tags;
        if (read >= 0) {
          zuslid::DriverSetupParser setupParser;
          setupParser.addValidTag("Language", &tags);
          setupParser.parseTags(driverSetup, false, &tags);
          bool found = false;
          char value[zuslid::DriverSetupParser::kLanguageBufferSize] = {};
          if (tags.code >= 0) setupParser.getString("Language", value, sizeof value, found, &tags);
          if (tags.code >= 0 && found) languageName.assign(value, &tags);
        }
        // Freed before the error checks that follow, so no path out of the block leaks it.
        delete[] driverSetup;
        if (read < 0) {
          result = read;
          break;
        }
        if (tags.code < 0) {
          zuivi::Ivi_SetErrorInfo(created, 0, tags.code, 0, nullptr);
          result = tags.code;
          break;
        }
      }
    }

    if (!languageName.empty()) {
      const int named = zumxl_languageFromName(languageName.c_str(), kZumxlLanguageFormShort);
      // 6 means the name was not recognised, which keeps the language chosen earlier.
      if (named != 6) sessionLanguage = named;
    }
    result = zuivi::Ivi_AddAttributeViInt32(created, kAttrSessionLanguage, "SECM_ATTR_LANGUAGE", 0, 0x18, nullptr,
                                            nullptr, nullptr);
    if (result < 0) break;
    result = zuivi::Ivi_SetAttributeViInt32(created, "", kAttrSessionLanguage, 4, sessionLanguage);
    if (result < 0) break;
    result = 0;
    if (language != nullptr) *language = sessionLanguage;
    // The earlier normalisation left an accepted language, so a refusal here comes from a named
    // language outside the list; the session stays created and is returned with the error.
    if (!isValueInList(sessionLanguage, acceptedLanguages)) result = refuseLanguage(created, sessionLanguage);
  } while (false);
  if (session != nullptr) *session = created;
  return result;
}

}  // namespace nZUSIDL100
}  // namespace wavex4410
