/*
 * Checks utf8_compareCaseless, which compares two byte ranges given by begin and end pointers
 * after case folding, and utf8_foldCase, which maps one code point to up to three. compare() puts
 * each string in a heap block of exactly its size with no terminator, and each case runs both ways
 * to check that swapping operands negates the result. The folding test reads the system's
 * CaseFolding.txt and expects folding only inside six ranges, every other code point mapping to
 * itself.
 */
#include "support/utf8/CompareCaseless.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A heap block of exactly the bytes, so that AddressSanitizer sees any read past its end.
std::unique_ptr<char[]> exactCopy(const std::string& bytes) {
  // An empty string still gets a one-byte block so begin points at a real allocation; the range
  // over it stays empty.
  std::unique_ptr<char[]> block(new char[bytes.size() + (bytes.empty() ? 1 : 0)]);
  std::memcpy(block.get(), bytes.data(), bytes.size());
  return block;
}

int compare(const std::string& a, const std::string& b) {
  auto blockA = exactCopy(a);
  auto blockB = exactCopy(b);
  // The ends are just past each copy, so nothing beyond the exact bytes lies in range.
  return utf8_compareCaseless(blockA.get(), blockA.get() + a.size(), blockB.get(), blockB.get() + b.size());
}

struct CompareCase {
  const char* name;
  std::string a;
  std::string b;
  int result;
};

// Results are exactly -1, 0 or 1. Folding can turn one code point into several, as the sharp s and
// ligature cases show, and applies only within the ranges of the folding test, so Greek and
// Cyrillic compare by code point. NUL bytes count like any other, and a range cut inside a
// multi-byte sequence compares by the bytes it holds.
TEST(Utf8CompareCaseless, ComparesAfterFullFoldingOfTheFoldedScriptsOnly) {
  const CompareCase cases[] = {
      {"ascii case", "CH0", "ch0", 0},
      {"ascii order", "ch0", "ch1", -1},
      {"ascii order reversed", "CH1", "ch0", 1},
      {"sharp s folds to two letters",
       "Stra\xC3\x9F"
       "e",
       "STRASSE", 0},
      {"sharp s against shorter text",
       "Stra\xC3\x9F"
       "e",
       "STRASE", 1},
      {"dotted capital I", "\xC4\xB0", "i\xCC\x87", 0},
      {"ligature ffi", "\xEF\xAC\x83", "FFI", 0},
      {"Latin Extended Additional", "\xE1\xB8\x80", "\xE1\xB8\x81", 0},
      {"full-width capitals fold to full-width small", "\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3",
       "\xEF\xBD\x81\xEF\xBD\x82\xEF\xBD\x83", 0},
      // The full-width small letters are not ASCII letters, so they sort after them.
      {"full-width capitals against ascii", "\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3", "abc", 1},
      {"circled letters", "\xE2\x92\xB6\xE2\x92\xB7", "\xE2\x93\x90\xE2\x93\x91", 0},
      {"Roman numerals", "\xE2\x85\xAB", "\xE2\x85\xBB", 0},
      {"proper prefix first", "ch", "ch0", -1},
      {"longer after prefix", "CH0", "ch", 1},
      {"Greek keeps its case", "\xCE\xA3", "\xCF\x83", -1},
      {"Cyrillic keeps its case", "\xD0\xB4", "\xD0\x94", 1},
      {"capital sharp s outside the folded range", "\xE1\xBA\x9E", "ss", 1},
      {"two empty ranges", "", "", 0},
      {"empty first", "", "a", -1},
      {"empty second", "a", "", 1},
      {"lone 0x80 reads as U+0080", "\x80", "\xC2\x80", 0},
      {"bytes after a NUL still count", std::string("a\0b", 3), std::string("A\0c", 3), -1},
      {"same length differing after a NUL", std::string("a\0b", 3), std::string("a\0c", 3), -1},
      // Ranges that end inside a multi-byte sequence compare by the bytes that are there.
      {"truncated sequence at end", "AB\xE2\x82", "ab\xE2\x82", 0},
      {"truncated against complete", "ab\xE2\x82", "ab\xE2\x82\xAC", -1},
  };
  for (const CompareCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Swapping operands must negate the result, so a -1 case also checks 1 and 0 stays 0.
    EXPECT_EQ(c.result, compare(c.a, c.b));
    EXPECT_EQ(-c.result, compare(c.b, c.a));
  }
}

TEST(Utf8CompareCaseless, NullPointersStandForEmptyRanges) {
  const char text[] = "a";
  // Null begin and end pointers count as an empty range.
  EXPECT_EQ(0, utf8_compareCaseless(nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(-1, utf8_compareCaseless(nullptr, nullptr, text, text + 1));
  EXPECT_EQ(1, utf8_compareCaseless(text, text + 1, nullptr, nullptr));
}

// The folding table must agree with the Unicode data file on every code point of the folded
// ranges, and leave the scripts outside them alone.
TEST(Utf8FoldCase, AgreesWithTheUnicodeCaseFoldingFile) {
  std::ifstream file("/usr/share/unicode/CaseFolding.txt");
  // The test relies on the system copy of the file and skips when it is absent.
  if (!file) GTEST_SKIP() << "no CaseFolding.txt on this machine";
  std::map<std::uint32_t, std::vector<std::uint32_t>> foldings;
  for (std::string line; std::getline(file, line);) {
    // Drops the comment after #; data lines hold code, status and mapping fields separated by
    // semicolons.
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::string code, status, mapping;
    if (!std::getline(fields, code, ';') || !std::getline(fields, status, ';') ||
        !std::getline(fields, mapping, ';'))
      continue;
    // Only common and full foldings are kept; each field keeps the blank after its semicolon,
    // hence the leading space.
    if (status != " C" && status != " F") continue;
    std::istringstream targets(mapping);
    std::vector<std::uint32_t> folded;
    // A full folding lists several hex code points separated by blanks.
    for (std::string hex; targets >> hex;) folded.push_back(std::stoul(hex, nullptr, 16));
    foldings[std::stoul(code, nullptr, 16)] = folded;
  }
  ASSERT_FALSE(foldings.empty());

  // Inclusive ranges in which utf8_foldCase is expected to fold.
  const std::uint32_t ranges[][2] = {{0x0041, 0x0232}, {0x1E00, 0x1E9B}, {0x2160, 0x216F},
                                     {0x24B6, 0x24CF}, {0xFB00, 0xFB06}, {0xFF21, 0xFF3A}};
  auto inRanges = [&](std::uint32_t cp) {
    for (const auto& r : ranges)
      if (cp >= r[0] && cp <= r[1]) return true;
    return false;
  };
  // Every code point of the ranges, and every code point the file folds anywhere.
  std::vector<std::uint32_t> probes;
  for (const auto& r : ranges)
    for (std::uint32_t cp = r[0]; cp <= r[1]; ++cp) probes.push_back(cp);
  // Code points the file folds outside the ranges are probed too, to show they map to themselves.
  for (const auto& entry : foldings) probes.push_back(entry.first);
  for (std::uint32_t cp : probes) {
    // Identity is expected unless the code point is in a range and the file folds it.
    std::vector<std::uint32_t> expected{cp};
    if (inRanges(cp)) {
      auto it = foldings.find(cp);
      if (it != foldings.end()) expected = it->second;
    }
    // out has room for three code points, and count says how many utf8_foldCase wrote.
    std::uint32_t out[3] = {0, 0, 0};
    const int count = utf8_foldCase(cp, out);
    ASSERT_EQ(expected, std::vector<std::uint32_t>(out, out + count)) << std::hex << "U+" << cp;
  }
}

}  // namespace
