/*
 * Expands a list of repeated-capability names into the selected names, indices and count through
 * the support library's channel-list parser. The constructor builds the capability information and
 * the parser once. parse replaces the selection and hands the parser's code to the virtual
 * completeParse, which the channel subclass uses to fill the session's error information. All
 * methods are noexcept, so std::bad_alloc from the parser becomes the out-of-memory code. Selected
 * names are cached in a shared vector only after a successful parse, and every parse that runs
 * clears that cache.
 */
#include "wavexCommon/RepCapParser/tRepCapParser.h"

#include <cctype>
#include <cstring>
#include <new>

#include "support/iviengine/IviEngine.h"
#include "wavexCommon/DriverConstants.h"
#include "wavexSDI/utilities/DriverErrors.h"
#include "wavexSDI/utilities/StatusConversion.h"

namespace wavexcommon {

namespace {

using wavex4410::nZUSIDL100::tIviCapInfo;

// Message ids of the list elaboration: the list as given, and the valid names.
constexpr zuivi::ViInt32 kElaborationChannelList = 3227;
constexpr zuivi::ViInt32 kElaborationValidNames = 3225;

std::unique_ptr<tIviCapInfo> makeInfo(zuivi::ViSession vi, const char* repCapName, std::int32_t count,
                                      const zuerr::Status* status) noexcept {
  // A null status counts as no error. An error already held, such as a failed channel-count read,
  // gives null, and so does a failed nothrow allocation; the base constructor reports a null info
  // as out of memory.
  if (status != nullptr && status->code < 0) return nullptr;
  return std::unique_ptr<tIviCapInfo>(new (std::nothrow) tIviCapInfo(vi, repCapName, count));
}

// Evaluated as an argument of makeInfo, so a failed read is already in the status when makeInfo
// checks it.
std::int32_t readChannelCount(zuivi::ViSession vi, zuerr::Status* status) noexcept {
  if (status == nullptr || status->code < 0) return 0;
  zuivi::ViInt32 count = 0;
  const zuivi::ViStatus read = zuivi::Ivi_GetAttributeViInt32(vi, nullptr, kAttrChannelCount, 0, &count);
  if (read != 0) status->setCodeWithLocation(read, ZUERR_SOURCE_SITE());
  return count;
}

void appendText(zuhtl::String& text, const char* part, zuerr::Status* status) noexcept {
  text.append(part, part + std::strlen(part), status);
}

}  // namespace

tRepCapParser::tRepCapParser(zuivi::ViSession vi, std::unique_ptr<tIviCapInfo> info, const char* deviceName,
                             zuerr::Status* status) noexcept
    : vi_(vi), info_(std::move(info)) {
  // With a null status or an error on entry nothing is built and parser_ stays null, so parse and
  // getSelectedIndices later report out of memory and count gives 0.
  if (status == nullptr || status->code < 0) return;
  deviceName_.assign(deviceName != nullptr ? deviceName : "", status);
  if (status->code < 0) return;
  if (info_ == nullptr) {
    status->setCodeWithConstant(kErrorOutOfMemory, ZUERR_CONSTANT_SITE(wavexsdi::kErrorOutOfMemory));
    return;
  }
  try {
    parser_.reset(new zuslid::FullyQualifiedChannelParser(deviceName_.c_str(), info_.get(), status));
  } catch (const std::bad_alloc&) {
    status->setCodeWithConstant(kErrorOutOfMemory, ZUERR_CONSTANT_SITE(wavexsdi::kErrorOutOfMemory));
  }
}

tRepCapParser::~tRepCapParser() = default;

zuivi::ViInt32 tRepCapParser::parse(const char* list) noexcept {
  const char* text = list != nullptr ? list : "";
  // Example: after parse("CH1") succeeded, a second parse("CH1") returns 0 at once and keeps the
  // cached names, and a null list matches a previous "" list. A list whose last parse failed is
  // parsed again.
  if (lastParseSucceeded_ && std::strcmp(text, lastList_.c_str()) == 0) return 0;
  // Cleared first so that any failure below leaves no stale selection.
  lastParseSucceeded_ = false;
  selectedNames_.reset();
  zuerr::Status status;
  lastList_.assign(text, &status);
  if (parser_ == nullptr && status.code >= 0)
    status.setCodeWithConstant(kErrorOutOfMemory, ZUERR_CONSTANT_SITE(wavexsdi::kErrorOutOfMemory));
  if (status.code >= 0) {
    try {
      parser_->parse(list, true, &status);
    } catch (const std::bad_alloc&) {
      status.setCodeWithConstant(kErrorOutOfMemory, ZUERR_CONSTANT_SITE(wavexsdi::kErrorOutOfMemory));
    }
  }
  const std::int32_t code = status.code;
  // Only exactly 0 counts as success, so a parser warning makes the same list parse again next
  // time.
  lastParseSucceeded_ = code == 0;
  // The virtual call lets a subclass decide what the caller gets; the success flag is already set
  // when it runs.
  return completeParse(&code);
}

zuivi::ViStatus tRepCapParser::completeParse(const std::int32_t* parseCode) noexcept {
  return parseCode != nullptr ? *parseCode : 0;
}

void tRepCapParser::getSelectedNames(zuhtl::Vector<zuhtl::String>& names, zuerr::Status* status) const noexcept {
  if (status == nullptr || status->code < 0 || parser_ == nullptr) return;
  try {
    parser_->getChannelNames(deviceName_.c_str(), names, status);
  } catch (const std::bad_alloc&) {
    status->setCodeWithConstant(kErrorOutOfMemory, ZUERR_CONSTANT_SITE(wavexsdi::kErrorOutOfMemory));
  }
}

std::shared_ptr<const zuhtl::Vector<zuhtl::String>> tRepCapParser::selectedNames(
    zuerr::Status* status) const noexcept {
  if (status == nullptr || status->code < 0) return nullptr;
  if (selectedNames_ != nullptr) return selectedNames_;
  try {
    auto names = std::make_shared<zuhtl::Vector<zuhtl::String>>();
    getSelectedNames(*names, status);
    if (status->code < 0) return nullptr;
    // Only a selection that stays (that of a successful parse) is kept.
    if (lastParseSucceeded_) selectedNames_ = names;
    // After a failed parse the names are still returned, but they are rebuilt on every call.
    return names;
  } catch (const std::bad_alloc&) {
    status->setCodeWithConstant(kErrorOutOfMemory, ZUERR_CONSTANT_SITE(wavexsdi::kErrorOutOfMemory));
    return nullptr;
  }
}

std::int32_t tRepCapParser::count(zuerr::Status* status) const noexcept {
  // Counts the names of the parser's qualified-name query, which runs with its own status. Its
  // failure, or an allocation failure, gives 0 and leaves the caller's status unchanged.
  if (status == nullptr || status->code < 0 || parser_ == nullptr) return 0;
  zuerr::Status query;
  zuhtl::Vector<zuhtl::String> names;
  try {
    parser_->getQualifiedChannelNames(names, &query);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return query.code < 0 ? 0 : static_cast<std::int32_t>(names.size());
}

void tRepCapParser::getSelectedIndices(zuhtl::Vector<std::uint32_t>& indices,
                                       zuerr::Status* status) const noexcept {
  if (status == nullptr || status->code < 0) return;
  if (parser_ == nullptr) {
    status->setCodeWithConstant(kErrorOutOfMemory, ZUERR_CONSTANT_SITE(wavexsdi::kErrorOutOfMemory));
    return;
  }
  try {
    parser_->getChannelIndices(deviceName_.c_str(), indices, status);
  } catch (const std::bad_alloc&) {
    status->setCodeWithConstant(kErrorOutOfMemory, ZUERR_CONSTANT_SITE(wavexsdi::kErrorOutOfMemory));
  }
}

bool tRepCapParser::isBlank(const char* text) noexcept {
  if (text == nullptr) return true;
  for (; *text != '\0'; ++text) {
    // The cast keeps bytes above 127 from reaching std::isspace as negative values.
    if (!std::isspace(static_cast<unsigned char>(*text))) return false;
  }
  return true;
}

tScopeChannelParser::tScopeChannelParser(zuivi::ViSession vi, const char* deviceName,
                                         zuerr::Status* status) noexcept
    : tRepCapParser(vi, makeInfo(vi, "Channel", readChannelCount(vi, status), status), deviceName, status) {}

zuivi::ViStatus tScopeChannelParser::completeParse(const std::int32_t* parseCode) noexcept {
  const std::int32_t code = parseCode != nullptr ? *parseCode : 0;
  // Warnings from the list parser are reported as success; only errors get error information.
  if (code == 0) return 0;
  if (code > 0) return 0;
  zuerr::Status status;
  zuhtl::String text;
  zuhtl::String part;
  // The text is the list elaboration, a space, the list as given and a newline. An unknown name
  // adds a second such line with the valid-names elaboration and all names of the capability
  // information.
  const zuivi::ViStatus listText = wavexsdi::getElaborationText(vi_, kElaborationChannelList, part);
  if (listText < 0) status.setCode(listText);
  appendText(text, part.c_str(), &status);
  appendText(text, " ", &status);
  appendText(text, lastList(), &status);
  appendText(text, "\n", &status);
  if (code == static_cast<std::int32_t>(zuivi::kErrorUnknownChannelName)) {
    const zuivi::ViStatus namesText = wavexsdi::getElaborationText(vi_, kElaborationValidNames, part);
    if (namesText < 0) status.setCode(namesText);
    appendText(text, part.c_str(), &status);
    appendText(text, " ", &status);
    appendText(text, capabilityInformation() != nullptr ? capabilityInformation()->allNames() : "", &status);
    appendText(text, "\n", &status);
  }
  // Any failure while building the text, a failed elaboration lookup included, records and returns
  // out of memory instead of the parser's code.
  if (status.code < 0) {
    zuivi::Ivi_SetErrorInfo(vi_, zuivi::kViFalse, kErrorOutOfMemory, 0, nullptr);
    return kErrorOutOfMemory;
  }
  zuivi::Ivi_SetErrorInfo(vi_, zuivi::kViFalse, code, 0, text.c_str());
  return code;
}

// The stream count comes from the caller, not from a session attribute.
tP2PStreamListParser::tP2PStreamListParser(zuivi::ViSession vi, std::int32_t streamCount, const char* deviceName,
                                           zuerr::Status* status) noexcept
    : tRepCapParser(vi, makeInfo(vi, "P2PStreams", streamCount, status), deviceName, status) {}

}  // namespace wavexcommon
