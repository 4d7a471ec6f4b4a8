// Fakes and helpers shared by the tests of the attribute library.
#ifndef TESTS_ATAT_ATTRIBUTETESTSUPPORT_H
#define TESTS_ATAT_ATTRIBUTETESTSUPPORT_H

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "atat/ranges/Range.h"
#include "atat/ranges/Setter.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"

namespace atat_test {

// The elaboration without the "file" and "line" members of the raise site, which name our own
// sources; everything else is compared whole.
inline std::string withoutSite(const char* text) {
  static const std::regex site("\"file\":\"[^\"]*\",\"line\":[0-9]+,");
  return std::regex_replace(std::string(text != nullptr ? text : ""), site, "");
}

inline std::string withoutSite(const zuerr::ExceptionBase& e) { return withoutSite(e.status.text); }

// The elaboration that a raise of constant `constant` with the given ordered items writes.
inline std::string expectedElaboration(const std::string& constant, const std::string& items) {
  return "{\"error_constant\":\"" + constant +
         "\",\"component\":\"zu4410api\",\"translator\":\"mxlator_zu4410API\",\"translator_info\":"
         "{\"is_debug\":\"0\",\"version\":1,\"ordered_data\":[" +
         items + "]}}";
}

inline std::string idItem(std::uint32_t id) {
  return "{\"type\":\"usage\",\"usage\":\"kUsageTypeAttributeIdentifier\",\"value\":" + std::to_string(id) +
         ",\"value_type\":\"uint32_t\"}";
}

inline std::string channelItem(const std::string& channel) {
  return "{\"type\":\"usage\",\"usage\":\"kUsageTypeChannelName\",\"value\":\"" + channel +
         "\",\"value_type\":\"string\"}";
}

inline std::string commentItem(const std::string& comment) {
  return "{\"type\":\"comment\",\"comment\":\"" + comment + "\"}";
}

// Throws a zuerr::Exception with the code and the site of this helper.
[[noreturn]] inline void throwCode(std::int32_t code) {
  zuerr::Status status;
  status.setCodeWithConstant(code, ZUERR_CONSTANT_SITE(code));
  throw zuerr::Exception(status);
}

// A setter that records its hooks and can be told to refuse at one of them.
template <typename T>
class RecordingSetter : public atat::Setter<T> {
 public:
  void beforeSet(iattr::AttributeInterface<T>&) override { hook("beforeSet"); }
  void beforeReset(iattr::AttributeInterface<T>&) override { hook("beforeReset"); }
  void afterSet(iattr::AttributeInterface<T>&) override { hook("afterSet"); }
  void afterReset(iattr::AttributeInterface<T>&) override { hook("afterReset"); }

  std::vector<std::string> calls;
  std::string failAt;  // the hook that throws failCode
  std::int32_t failCode = static_cast<std::int32_t>(0xBFFA7777u);

 private:
  void hook(const std::string& name) {
    calls.push_back(name);
    if (name == failAt) throwCode(failCode);
  }
};

}  // namespace atat_test

#endif
