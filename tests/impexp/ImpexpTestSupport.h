#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>

#include "support/zuerr/Exception.h"

namespace impexp_test {

// A status exception as the tests compare it: its code and its elaboration with the line of
// the raise site set to 0.
struct Refusal {
  std::int32_t code = 0;
  std::string elaboration;
};

inline std::string noLine(const char* text) {
  static const std::regex line("\"line\":[0-9]+");
  return std::regex_replace(std::string(text != nullptr ? text : ""), line, "\"line\":0");
}

template <typename F>
Refusal refusal(F&& f) {
  try {
    f();
  } catch (const zuerr::ExceptionBase& e) {
    return {e.status.code, noLine(e.status.jsonText())};
  }
  ADD_FAILURE() << "nothing was refused";
  return {};
}

inline std::string usage(const std::string& key, const std::string& jsonValue, const std::string& type) {
  return "{\"type\":\"usage\",\"usage\":\"" + key + "\",\"value\":" + jsonValue + ",\"value_type\":\"" + type + "\"}";
}
inline std::string stringUsage(const std::string& key, const std::string& text) {
  return usage(key, "\"" + text + "\"", "string");
}
inline std::string idUsage(std::uint32_t id) { return usage("kUsageTypeAttributeId", std::to_string(id), "uint32_t"); }
inline std::string comment(const std::string& text) {
  return "{\"type\":\"comment\",\"comment\":\"" + text + "\"}";
}

// The elaboration of a raise of this library at file, with the ordered items given.
inline std::string raised(const std::string& constant, const std::string& file, const std::string& items) {
  return "{\"error_constant\":\"" + constant + "\",\"file\":\"" + file +
         "\",\"line\":0,\"component\":\"wavex4410_aux\",\"translator\":\"mxlator_wavex\",\"translator_info\":"
         "{\"is_debug\":\"0\",\"version\":1,\"ordered_data\":[" +
         items + "]}}";
}

constexpr std::int32_t code(std::uint32_t value) { return static_cast<std::int32_t>(value); }

}  // namespace impexp_test
