// The raise pattern of the auxiliary library: a status exception whose code is taken at its
// site and which, only when taken, names the translator "mxlator_wavex" and carries the usage
// and comment items that explain it, in the order they are added.
//
//   miivi::Raise(code, ZUERR_CONSTANT_SITE(code)).uint32("kUsageTypeAttributeId", id).raise();
#ifndef MIIVI_RAISE_H
#define MIIVI_RAISE_H

#include <cstdint>
#include <string>

#include "support/jsonz/jsonz.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"

namespace miivi {

constexpr const char* kTranslatorName = "mxlator_wavex";

class Raise {
 public:
  Raise(std::int32_t code, const zuerr::ErrorConstantSite& site) noexcept;
  Raise(const Raise&) = delete;
  Raise& operator=(const Raise&) = delete;

  // Usage items {"type":"usage","usage":key,"value":...,"value_type":...}.
  Raise& string(const char* usage, const std::string& value) noexcept;     // "string"
  Raise& uint32(const char* usage, std::uint32_t value) noexcept;          // "uint32_t"
  Raise& int32(const char* usage, std::int32_t value) noexcept;            // "int32_t"
  Raise& uint64(const char* usage, std::uint64_t value) noexcept;          // "%lu" as a string, "uint64_t"
  // {"type":"comment","comment":text}.
  Raise& comment(const char* text) noexcept;

  // Throws a zuerr::Exception that takes the status over.
  [[noreturn]] void raise();

  const zuerr::Status& status() const noexcept { return status_; }

 private:
  zuerr::Status status_;
  bool taken_;
  zuerr::JsonCursor cursor_;
};

}  // namespace miivi

#endif
