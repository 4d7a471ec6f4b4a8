/*
 * Collects the names of one repeated capability of a session, channels or any other, by index from
 * the IVI engine, and answers name and index lookups on them. The constructor fills a list of
 * names and a comma-joined copy; any failure while collecting marks the object invalid, after
 * which every accessor gives its empty answer. copyToCallerBuffer copies a text into a caller's
 * buffer with the size rules the driver's string functions return.
 */
#include "zusidl/tIviCapInfo.h"

#include <cstring>

#include "support/iviengine/IviEngine.h"
#include "wavexSDI/utilities/CaselessText.h"

namespace wavex4410 {
namespace nZUSIDL100 {

namespace {

using wavexsdi::equalsCaseless;

}  // namespace

tIviCapInfo::tIviCapInfo(zuivi::ViSession vi, const char* repCapName, std::int32_t declaredCount) noexcept
    : vi_(vi), repCapName_(repCapName != nullptr ? repCapName : ""), declaredCount_(declaredCount) {
  zuerr::Status status;
  // The loop stops at the first failure; a warning code also stops it, since only 0 continues.
  for (std::int32_t index = 1; index <= declaredCount_ && status.code == 0; ++index) {
    zuivi::ViConstString name = nullptr;
    if (isChannel()) {
      zuivi::Ivi_GetNthChannelString(vi_, index, &name);
    } else {
      zuivi::Ivi_GetNthRepCapName(vi_, repCapName_, index, &name);
    }
    // Indices without a name are skipped, so names_ can be shorter than the declared count and
    // positions can shift.
    if (name == nullptr) continue;
    const std::size_t at = names_.size();
    names_.growBy(at, 1, &status);
    if (status.code == 0) names_[at].assign(name, &status);
    if (!joinedNames_.empty()) joinedNames_.append(",", "," + 1, &status);
    joinedNames_.append(name, name + std::strlen(name), &status);
  }
  valid_ = status.code == 0;
}

bool tIviCapInfo::isChannel() const noexcept { return equalsCaseless(repCapName_, "channel"); }

std::int32_t tIviCapInfo::getIndex(const char* name) const {
  if (!valid_ || name == nullptr) return -1;
  // Asking whether a name is valid is not an error of the session: the error information the
  // engine records for a refused name is put back as it was.
  zuivi::ViStatus primary = 0;
  zuivi::ViStatus secondary = 0;
  char elaboration[zuivi::kMaxMessageBufSize] = {};
  // The session's current error information is saved here, before the coercion can replace it.
  zuivi::Ivi_GetErrorInfo(vi_, &primary, &secondary, elaboration);
  zuivi::ViConstString coerced = nullptr;
  const zuivi::ViStatus result = isChannel() ? zuivi::Ivi_CoerceChannelName(vi_, name, &coerced)
                                             : zuivi::Ivi_CoerceRepCapName(vi_, repCapName_, name, &coerced);
  // Cleared and then restored, so a refused name leaves the session's error information as it was
  // before the call.
  zuivi::Ivi_ClearErrorInfo(vi_);
  if (primary != 0 || secondary != 0)
    zuivi::Ivi_SetErrorInfo(vi_, zuivi::kViTrue, primary, secondary, elaboration);
  if (result != 0 || coerced == nullptr) return -1;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    // The returned index is the position in names_, compared without regard to case with the
    // coerced name.
    if (equalsCaseless(names_[i].c_str(), coerced)) return static_cast<std::int32_t>(i);
  }
  return -1;
}

const char* tIviCapInfo::getName(std::uint32_t index) const {
  // Bounded both by the declared count and by the names actually collected, which can be fewer.
  if (!valid_ || declaredCount_ < 0 || index >= static_cast<std::uint32_t>(declaredCount_) ||
      index >= names_.size())
    return "";
  return names_[index].c_str();
}

const char* tIviCapInfo::getRepCapName() const { return repCapName_; }

// The declared count, not the number of names collected.
std::int32_t tIviCapInfo::getCount() const { return valid_ ? declaredCount_ : -1; }

const char* tIviCapInfo::allNames() const noexcept { return valid_ ? joinedNames_.c_str() : ""; }

std::int32_t copyToCallerBuffer(char* destination, std::int32_t size, const char* text) noexcept {
  if (text == nullptr) text = "";
  const std::size_t length = std::strlen(text);
  const std::int32_t needed = static_cast<std::int32_t>(length + 1);
  // A size of 0 or less, or no destination, is a query for the size needed, terminator included.
  if (size <= 0 || destination == nullptr) return needed;
  const std::size_t copied = length < static_cast<std::size_t>(size - 1) ? length : static_cast<std::size_t>(size - 1);
  std::memcpy(destination, text, copied);
  destination[copied] = '\0';
  // Example: "abc" into size 3 copies "ab" and a terminator and returns 4; a return of 0 means all
  // fit.
  return copied == length ? 0 : needed;
}

}  // namespace nZUSIDL100
}  // namespace wavex4410
