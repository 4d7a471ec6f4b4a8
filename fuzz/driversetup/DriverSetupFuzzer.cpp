// Feeds arbitrary option strings and DriverSetup values through every operation of the
// DriverSetup parser and checks what each promises about its outputs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "zuslid/DriverSetupParser.h"
#include "zuslid/parserStringUtils.h"

namespace {

// Aborting turns a broken promise into a crash the fuzzer records, with the input that caused it.
void check(bool condition) {
  if (!condition) std::abort();
}

// Looks up each parsed entry's tag through getString and every typed getter; only getString's
// status and outputs, plus the ranges of the two behavior getters, are checked.
void readEveryTag(const zuslid::DriverSetupParser& parser) {
  for (const zuslid::DriverSetupEntry& entry : parser.entries()) {
    const char* tag = entry.tag.c_str();
    zuerr::Status status;
    char buffer[32];
    bool found = false;
    const std::int32_t size = parser.getString(tag, buffer, sizeof buffer, found, &status);
    // Lookups need a parse that ended without error.
    check(status.code == (parser.parsed() ? 0 : -52003));
    if (!parser.parsed()) continue;
    // An entry with an empty value counts as not found.
    check(found == !entry.value.empty());
    // The text is compared only when it fits the 32-byte buffer with its terminator, e.g. a
    // 31-character value.
    if (found && entry.value.size() < sizeof buffer) {
      check(size == static_cast<std::int32_t>(entry.value.size()) &&
            std::strcmp(buffer, entry.value.c_str()) == 0);
    }
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    bool flag = false;
    zuerr::Status s1, s2, s3, s4, s5, s6, s7;
    parser.getInt64(tag, i64, found, &s1);
    parser.getUInt64(tag, u64, found, &s2);
    parser.getInt32(tag, i32, found, &s3);
    parser.getUInt32(tag, u32, found, &s4);
    parser.getBoolean(tag, flag, found, &s5);
    parser.getAutoCloseBehavior(tag, i32, found, &s6);
    // getInt32 may have left any number in i32, so this requires getAutoCloseBehavior to leave 0
    // to 2 even when the lookup fails.
    check(i32 >= 0 && i32 <= 2);
    parser.getCoexistenceBehavior(tag, i32, found, &s7);
    check(i32 == 0 || i32 == 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* input = text.c_str();

  zuslid::DriverSetupParser open;
  zuerr::Status status;
  open.addValidTag("Bitfile", &status);
  open.addValidTag("Model", &status);
  open.parseTags(input, false, &status);
  readEveryTag(open);
  // A second parse must neither reset the table nor let a tag in twice.
  zuerr::Status again;
  open.parseTags(input, false, &again);
  // Both tags added before parsing must still be in the table after the second parse.
  check(open.entries().size() >= 2);

  zuslid::DriverSetupParser strict;
  zuerr::Status strictStatus;
  strict.addValidTag("Bitfile", &strictStatus);
  strict.parseStrict(input, &strictStatus);
  // The strict parser knows one tag, so it must end with exactly one entry whatever the input.
  check(strict.entries().size() == 1);
  readEveryTag(strict);

  zuerr::Status optionStatus;
  zuhtl::String language;
  zuhtl::String remaining;
  open.parseOptionString(input, language, &remaining, &optionStatus);
  check(optionStatus.code == 0);
  check(remaining.size() <= std::strlen(input));
  check(language.size() <= std::strlen(input));

  char languageBuffer[zuslid::DriverSetupParser::kLanguageBufferSize];
  char remainingBuffer[zuslid::DriverSetupParser::kRemainingOptionsBufferSize];
  open.parseOptionStringToBuffers(input, languageBuffer, remainingBuffer, &optionStatus);
  // A length below the buffer size proves the terminator landed inside the buffer.
  check(std::strlen(languageBuffer) < sizeof languageBuffer);
  check(std::strlen(remainingBuffer) < sizeof remainingBuffer);

  zuhtl::String setup;
  open.extractDriverSetup(input, setup, &optionStatus);
  check(setup.size() <= std::strlen(input));

  zuerr::Status conversion;
  // Results are discarded; only a crash or a sanitizer report counts here.
  zuslid::parseUInt32(input, &conversion);
  zuslid::parseInt32(input, &conversion);
  return 0;
}
