// The error-description files the product ships (errors/ at the top of the tree) must say, in
// every language, what the table they are generated from says.
#include <gtest/gtest.h>

#include "TestPaths.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/zumxl/ErrorCodeMapping.h"
#include "support/zuxlator/ErrorDescriptionFiles.h"

namespace {

// Each table row has the written code in cell 0, then a cell this test never reads, then one text
// per language index 0 to 5. The same index is later passed to the lookup as its language.
constexpr int kLanguages = 6;

struct Message {
  std::string written;
  std::int32_t code;
  std::string texts[kLanguages];
};

std::string errorsDirectory() { return zutest::sourceDir() + "/errors"; }

std::vector<Message> readTable() {
  std::ifstream table(errorsDirectory() + "/messages.tsv");
  std::vector<Message> messages;
  std::string line;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    if (cells.size() != 2 + kLanguages) {
      ADD_FAILURE() << "malformed row: " << line;
      continue;
    }
    Message message;
    message.written = cells[0];
    // Base 0 lets stoll accept hexadecimal, octal and decimal codes. Going through uint32 wraps
    // large hexadecimal codes to the signed form the lookup takes: "0xBFFA0010" becomes
    // 3220832272, which is -1074135024 as int32.
    message.code = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::stoll(cells[0], nullptr, 0)));
    for (int language = 0; language < kLanguages; ++language) {
      std::string text = cells[2 + language];
      // Literal backslash-n pairs in a cell stand for line breaks in the shipped text. The search
      // resumes one past the inserted break, so a following pair is still found.
      for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
      }
      message.texts[language] = text;
    }
    messages.push_back(message);
  }
  return messages;
}

// The lookup reads the same shipped errors directory that holds the table. Problems are added to
// the caller's status rather than thrown.
std::string describe(std::int32_t code, int language, zuerr::Status& status) {
  zuhtl::String result;
  zuxlator_findErrorDescriptionFromErrorsDir(errorsDirectory().c_str(), code, language, &result, &status);
  return result.c_str();
}

TEST(ShippedErrorDescriptions, EveryCodeOfTheTableIsDescribedInEveryLanguage) {
  const std::vector<Message> messages = readTable();
  ASSERT_FALSE(messages.empty());
  for (const Message& message : messages) {
    for (int language = 0; language < kLanguages; ++language) {
      SCOPED_TRACE(message.written + " in language " + std::to_string(language));
      zuerr::Status status;
      EXPECT_EQ(message.texts[language], describe(message.code, language, status));
      // Callers of the driver see platform codes in their public form.
      const std::int32_t mapped = zumxl_mapErrorCode(message.code);
      // The public form is looked up only when mapping changes the code and unmapping restores it.
      // Codes without a distinct public form are not checked twice.
      if (mapped != message.code && zumxl_unmapErrorCode(mapped) == message.code) {
        EXPECT_EQ(message.texts[language], describe(mapped, language, status));
      }
      // Both lookups for one language share this status, so a failure in either shows up here
      // together with its JSON.
      EXPECT_EQ(0, status.code) << status.jsonText();
    }
  }
}

}  // namespace
