// Raising a translated error whose message is a list of items (texts and numbers) that the
// message translator joins.
#ifndef ZUGROUPAUTILITIES_RAISEMESSAGE_H
#define ZUGROUPAUTILITIES_RAISEMESSAGE_H

#include <cstdint>
#include <initializer_list>
#include <string>

#include "support/zuerr/Status.h"

namespace zuGroupAUtilities {

class MessageItem {
 public:
  enum class Kind { kText, kDouble, kInt, kUInt };
  MessageItem(const char* text) : kind_(Kind::kText), text_(text) {}
  MessageItem(std::string text) : kind_(Kind::kText), text_(std::move(text)) {}
  MessageItem(double value) : kind_(Kind::kDouble), double_(value) {}
  MessageItem(std::int32_t value) : kind_(Kind::kInt), int_(value) {}
  MessageItem(std::uint32_t value) : kind_(Kind::kUInt), uint_(value) {}

  Kind kind() const noexcept { return kind_; }
  const std::string& text() const noexcept { return text_; }
  double doubleValue() const noexcept { return double_; }
  std::int32_t intValue() const noexcept { return int_; }
  std::uint32_t uintValue() const noexcept { return uint_; }

 private:
  Kind kind_;
  std::string text_;
  double double_ = 0.0;
  std::int32_t int_ = 0;
  std::uint32_t uint_ = 0;
};

// Throws zuerr::Exception with the code and its site, the device API's translator block and
// the items in its ordered data (none: an empty ordered data).
[[noreturn]] void raiseMessage(std::int32_t code, const zuerr::ErrorConstantSite& site,
                               std::initializer_list<MessageItem> items = {});
// Throws with the code and its site only, no translator block.
[[noreturn]] void raiseBare(std::int32_t code, const zuerr::ErrorConstantSite& site);

}  // namespace zuGroupAUtilities

#endif
