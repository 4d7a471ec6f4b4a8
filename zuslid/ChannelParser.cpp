#include "zuslid/ChannelParser.h"

#include <cstring>
#include <new>
#include <string_view>

#include "zuslid/CharacterClasses.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/SlidErrors.h"

namespace zuslid {
namespace {

// The item's text from its first character up to the next "," or the end.
std::string_view itemText(std::string_view text, std::size_t start) noexcept {
  const std::size_t comma = text.find(',', start);
  return text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
}

std::size_t nameEnd(std::string_view text, std::size_t pos) noexcept {
  while (pos < text.size() && isNameCharacter(text[pos])) ++pos;
  return pos;
}

// Every allocation failure of the parse is reported as the driver's out-of-memory error, in
// place of whatever the status held.
void raiseOutOfMemory(zuerr::Status* status) noexcept {
  status->code = 0;
  status->setJson(nullptr);
  raise(status, ivierrors::ERR_OUT_OF_MEMORY, ZUERR_CONSTANT_SITE(ivierrors::ERR_OUT_OF_MEMORY));
}

// The parse proper, over the caller's status; false after a raise.
class ListScan {
 public:
  ListScan(const iRepCapInfo* info, std::string_view text, std::vector<std::uint32_t>& indices,
           zuhtl::String& token, zuerr::Status* status) noexcept
      : info_(info), text_(text), indices_(indices), token_(token), status_(status) {}

  bool run() {
    std::size_t pos = 0;
    for (;;) {
      pos = skipListBlanks(text_, pos);
      if (pos >= text_.size()) break;
      const std::size_t itemStart = pos;
      if (!item(pos, itemStart)) return false;
      pos = skipListBlanks(text_, pos);
      if (pos >= text_.size()) break;
      if (text_[pos] != ',') {
        setToken(itemText(text_, itemStart));
        raise(status_, ivierrors::ERR_BAD_CHANNEL_NAME, ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_CHANNEL_NAME));
        return false;
      }
      ++pos;
    }
    return checkDuplicates();
  }

 private:
  // A name, or two names joined by a range separator with blanks around it.
  bool item(std::size_t& pos, std::size_t itemStart) {
    if (!isNameCharacter(text_[pos])) {
      setToken(itemText(text_, itemStart));
      raise(status_, ivierrors::ERR_BAD_CHANNEL_NAME, ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_CHANNEL_NAME));
      return false;
    }
    std::uint32_t first = 0;
    if (!resolve(pos, first)) return false;
    const std::size_t afterFirst = skipListBlanks(text_, pos);
    if (afterFirst >= text_.size() || !isRangeSeparator(text_[afterFirst])) {
      indices_.push_back(first);
      return true;
    }
    pos = skipListBlanks(text_, afterFirst + 1);
    if (pos >= text_.size() || !isNameCharacter(text_[pos])) {
      setToken(itemText(text_, itemStart));
      raise(status_, ivierrors::ERR_BAD_CHANNEL_NAME, ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_CHANNEL_NAME));
      return false;
    }
    std::uint32_t last = 0;
    if (!resolve(pos, last)) return false;
    // Both ends are valid indices of the device, so a range never exceeds its name count.
    if (first <= last) {
      for (std::uint32_t i = first; i <= last; ++i) indices_.push_back(i);
    } else {
      for (std::uint32_t i = first + 1; i-- > last;) indices_.push_back(i);
    }
    return true;
  }

  // The name at pos, moving pos past it.
  bool resolve(std::size_t& pos, std::uint32_t& index) {
    const std::size_t end = nameEnd(text_, pos);
    const std::string_view name = text_.substr(pos, end - pos);
    pos = end;
    zuhtl::String terminated(name.data(), name.size(), status_);
    if (status_->code < 0) {
      raiseOutOfMemory(status_);
      return false;
    }
    const std::int32_t count = info_ != nullptr ? info_->getCount() : -1;
    const std::int32_t found = info_ != nullptr ? info_->getIndex(terminated.c_str()) : -1;
    // An index the device cannot hold is as unknown as no index: ranges and marks rely on it.
    if (found < 0 || found >= count) {
      setToken(name);
      raise(status_, ivierrors::ERR_UNKNOWN_CHANNEL_NAME,
            ZUERR_CONSTANT_SITE(ivierrors::ERR_UNKNOWN_CHANNEL_NAME));
      return false;
    }
    index = static_cast<std::uint32_t>(found);
    return true;
  }

  bool checkDuplicates() {
    const std::int32_t count = info_ != nullptr ? info_->getCount() : -1;
    std::vector<std::uint8_t> marks(count > 0 ? static_cast<std::size_t>(count) : 0, 0);
    for (std::uint32_t index : indices_) {
      if (marks[index] != 0) {
        const char* name = info_->getName(index);
        setToken(name != nullptr ? name : "");
        raise(status_, ivierrors::ERR_DUPLICATE_CHANNEL_STRING,
              ZUERR_CONSTANT_SITE(ivierrors::ERR_DUPLICATE_CHANNEL_STRING));
        return false;
      }
      marks[index] = 1;
    }
    return true;
  }

  void setToken(std::string_view text) {
    token_.assignBuffer(text.data(), text.size(), status_);
    if (status_->code < 0) raiseOutOfMemory(status_);
  }

  const iRepCapInfo* info_;
  std::string_view text_;
  std::vector<std::uint32_t>& indices_;
  zuhtl::String& token_;
  zuerr::Status* status_;
};

}  // namespace

void ChannelParser::parse(const char* list, zuerr::Status* status) {
  parse(list, list != nullptr ? std::strlen(list) : 0, status);
}

void ChannelParser::parse(const char* list, std::size_t length, zuerr::Status* status) {
  if (statusBlocks(status)) return;
  indices_.clear();
  errorToken_.clear();
  if (list == nullptr) return;
  try {
    ListScan(info_, std::string_view(list, length), indices_, errorToken_, status).run();
  } catch (const std::bad_alloc&) {
    raiseOutOfMemory(status);
  }
}

}  // namespace zuslid
