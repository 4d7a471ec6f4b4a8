// What a raise site wrote: the code, the error constant and the translator's ordered data as
// its JSON text ("<none>" without a translator block).
#ifndef TESTS_ZUGROUPAUTILITIES_RAISEDERROR_H
#define TESTS_ZUGROUPAUTILITIES_RAISEDERROR_H

#include <cstdint>
#include <string>

#include "support/jsonz/jsonz.h"
#include "support/zuerr/Exception.h"

namespace zutest {

struct RaisedError {
  bool raised = false;
  std::int32_t code = 0;
  std::string constant;
  std::string items = "<none>";
  std::string component;
};

inline RaisedError describe(const zuerr::Status& status) {
  RaisedError e;
  e.raised = true;
  e.code = status.code;
  const char* text = status.jsonText();
  std::size_t length = 0;
  const char* constant = jsonz_getString(jsonz_findMember(text, "error_constant"), "", &length);
  e.constant.assign(constant, length);
  const char* component = jsonz_getString(jsonz_findMember(text, "component"), "", &length);
  e.component.assign(component, length);
  if (const char* info = jsonz_findMember(text, "translator_info")) {
    const char* data = jsonz_findMember(info, "ordered_data");
    const char* end = data != nullptr ? jsonz_findEnd(data) : nullptr;
    if (end != nullptr) e.items.assign(data, end + 1);
  }
  return e;
}

template <typename Call>
RaisedError raisedBy(Call&& call) {
  try {
    call();
  } catch (const zuerr::Exception& error) {
    return describe(error.status);
  }
  return RaisedError{};
}

}  // namespace zutest

#endif
