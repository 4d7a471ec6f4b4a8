#pragma once
// What a call threw as a zuerr::Exception: code and elaboration text.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "support/jsonz/jsonz.h"
#include "support/zuerr/Exception.h"

namespace rocouttest {

struct Thrown {
  bool thrown = false;
  std::int32_t code = 0;
  std::string json;
};

template <class Call>
Thrown thrownBy(Call&& call) {
  Thrown result;
  try {
    call();
  } catch (const zuerr::Exception& e) {
    result.thrown = true;
    result.code = e.status.code;
    result.json = e.status.jsonText();
  }
  return result;
}

// The "error_constant", "file", "line" and "component" members of a raise site, the file read
// back from the text (it ends with fileSuffix), for comparing the rest of the text whole.
inline std::string siteMembers(const std::string& json, const std::string& constant,
                               const std::string& fileSuffix) {
  std::size_t length = 0;
  const char* file = jsonz_getString(jsonz_findMember(json.c_str(), "file"), "", &length);
  const std::string path(file, length);
  EXPECT_GE(path.size(), fileSuffix.size());
  if (path.size() >= fileSuffix.size()) {
    EXPECT_EQ(path.substr(path.size() - fileSuffix.size()), fileSuffix);
  }
  const int line = jsonz_getInt(jsonz_findMember(json.c_str(), "line"), -1);
  return "\"error_constant\":\"" + constant + "\",\"file\":\"" + path +
         "\",\"line\":" + std::to_string(line) + ",\"component\":\"zu4410api\"";
}

}  // namespace rocouttest
