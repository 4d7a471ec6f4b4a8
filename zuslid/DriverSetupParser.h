#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "zuslid/DriverSetupParserInterface.h"

namespace zuslid {

// One tag of the table. The value is never empty once given, so an empty value means the
// tag was declared but not given.
struct DriverSetupEntry {
  zuhtl::String tag;
  zuhtl::String value;
};

class DriverSetupParser final : public DriverSetupParserInterface {
 public:
  static constexpr std::size_t kLanguageBufferSize = 16;
  static constexpr std::size_t kRemainingOptionsBufferSize = 512;

  DriverSetupParser() = default;

  void addValidTag(const char* name, zuerr::Status* status) override;
  void parseStrict(const char* text, zuerr::Status* status) override;
  void parseTags(const char* text, bool onlyValidTags, zuerr::Status* status) override;

  std::int32_t getString(const char* tag, char* buffer, std::int32_t bufferSize, bool& found,
                         zuerr::Status* status) const override;
  void getInt64(const char* tag, std::int64_t& value, bool& found, zuerr::Status* status) const override;
  void getUInt64(const char* tag, std::uint64_t& value, bool& found, zuerr::Status* status) const override;
  void getInt32(const char* tag, std::int32_t& value, bool& found, zuerr::Status* status) const override;
  void getUInt32(const char* tag, std::uint32_t& value, bool& found, zuerr::Status* status) const override;
  void getBoolean(const char* tag, bool& value, bool& found, zuerr::Status* status) const override;
  void getAutoCloseBehavior(const char* tag, std::int32_t& value, bool& found,
                            zuerr::Status* status) const override;
  void getCoexistenceBehavior(const char* tag, std::int32_t& value, bool& found,
                              zuerr::Status* status) const override;

  void parseOptionStringToBuffers(const char* optionString, char* language, char* remainingOptions,
                                  zuerr::Status* status) const override;
  void parseOptionString(const char* optionString, zuhtl::String& language, zuhtl::String* remainingOptions,
                         zuerr::Status* status) const override;
  void extractDriverSetup(const char* optionString, zuhtl::String& out, zuerr::Status* status) const override;

  // The table in order of insertion, for inspection.
  const std::vector<DriverSetupEntry>& entries() const noexcept { return table_; }
  bool parsed() const noexcept { return parsed_; }

 private:
  DriverSetupEntry* findEntry(std::string_view tag) noexcept;
  const DriverSetupEntry* findEntry(std::string_view tag) const noexcept;
  bool appendEntry(std::string_view tag, std::string_view value, zuerr::Status* status);
  // The value of a declared or given tag; null with -52003 before a successful parse or for an
  // unknown tag.
  const zuhtl::String* lookupValue(const char* tag, zuerr::Status* status) const;

  std::vector<DriverSetupEntry> table_;
  bool parsed_ = false;
};

}  // namespace zuslid
