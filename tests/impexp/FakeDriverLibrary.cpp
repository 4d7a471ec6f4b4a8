// A driver library as the desired-value reader and the import reset find it by name: each
// function answers what the test scripted and records how it was called.
#include "FakeDriverLibrary.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {
// One script per process. Tests reach it through fake_script, set the answers and read back calls.
FakeDriverScript script;
}

extern "C" {

// Declared extern "C" so that every function can be looked up by its unmangled name.
FAKE_DRIVER_EXPORT FakeDriverScript* fake_script() { return &script; }

FAKE_DRIVER_EXPORT std::int32_t fake_GetAttributeWithOptionsViInt32(std::uint32_t vi, const char* channel,
                                                                    std::uint32_t id, std::uint32_t options,
                                                                    std::int32_t* value) {
  script.calls += "Int32(" + std::to_string(vi) + "," + channel + "," + std::to_string(id) + "," +
                  std::to_string(options) + ")";
  *value = script.int32Value;
  return script.status;
}

FAKE_DRIVER_EXPORT std::int32_t fake_GetAttributeWithOptionsViString(std::uint32_t vi, const char* channel,
                                                                     std::uint32_t id, std::uint32_t options,
                                                                     std::int32_t bufferSize, char* value) {
  script.calls += "String(" + std::to_string(bufferSize) + ")";
  // The size answer is the text length plus its NUL, or 0 for empty text. For "abc" that is 4.
  const std::int32_t needed = script.text.empty() ? 0 : static_cast<std::int32_t>(script.text.size()) + 1;
  // A zero buffer size is a size query and returns sizeStatus when set, otherwise the needed size.
  // Nothing is copied.
  if (bufferSize == 0) return script.sizeStatus != 0 ? script.sizeStatus : needed;
  std::strncpy(value, script.text.c_str(), static_cast<std::size_t>(bufferSize));
  // The last byte is forced to NUL, so a short buffer gets a truncated text. "abc" into 2 bytes
  // gives "a".
  value[bufferSize - 1] = '\0';
  return script.status;
}

FAKE_DRIVER_EXPORT std::int32_t fake_ResetAllAttributes(std::uint32_t vi) {
  script.calls += "Reset(" + std::to_string(vi) + ")";
  return script.resetStatus;
}
}
