/*
 * Tests the free functions that turn terminal names into qualified names and keys.
 * normaliseTerminalName trims the name and puts "/<device>/" in front unless it is qualified
 * already; terminalKey case-folds the qualified name so spellings that differ only in case compare
 * equal; parseDestinationList splits a comma list through both, keeping the first spelling of each
 * key. appendUtf8 is what the folding uses to write code points back as bytes.
 */
#include "rocout/TerminalNames.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(TerminalNames, UnqualifiedNamesAreQualifiedWithTheDevice) {
  // Blanks, tabs, CR and LF are trimmed before the qualified check, and a name that is empty after
  // trimming stays empty instead of becoming "/Dev1/".
  const struct {
    std::string name;
    std::string qualified;
  } cases[] = {
      {"PFI1", "/Dev1/PFI1"},
      {" \t/Dev2/PFI1\r\n", "/Dev2/PFI1"},
      {"", ""},
      {" \t ", ""},
      // Qualified means longer than 3 bytes, a leading "/" and another "/" after it.
      {"/a/", "/Dev1//a/"},
      {"/ab/", "/ab/"},
      {"/abc", "/Dev1//abc"},
      {"a/bc", "/Dev1/a/bc"},
      {"//x", "/Dev1///x"},
      {"//xy", "//xy"},
  };
  // SCOPED_TRACE names the failing case in the report, since all cases share one EXPECT.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rocout::normaliseTerminalName("Dev1", c.name), c.qualified);
  }
}

TEST(TerminalNames, KeyIsTheCaseFold) {
  // Plain ASCII letters are lowered; the slashes are left as they are.
  EXPECT_EQ(rocout::terminalKey("/Dev1/PFI0"), "/dev1/pfi0");
  EXPECT_EQ(rocout::terminalKey("/D\xc3\x89V/\xc3\x9f"), "/d\xc3\xa9v/ss");  // É -> é, ß -> ss
  EXPECT_EQ(rocout::terminalKey("/\xef\xbc\xa1"), "/\xef\xbd\x81");          // full-width A -> a
  EXPECT_EQ(rocout::terminalKey("/\xf0\x9f\x98\x80"), "/\xf0\x9f\x98\x80");  // 4 bytes, unfolded
}

TEST(TerminalNames, KeyOfASequenceCutShortStaysWithinTheName) {
  // A lead byte at the very end, and lead bytes followed by too few bytes.
  for (const std::string& name :
       {std::string("/X\xc3"), std::string("/X\xe2\x80"), std::string("/X\xf0\x9f\x98")}) {
    // The size tells the three truncated names apart in a failure report.
    SCOPED_TRACE(name.size());
    const std::string key = rocout::terminalKey(name);
    // Only the folded "/x" in front is pinned; what becomes of the cut-short tail is left open.
    EXPECT_EQ(key.substr(0, 2), "/x");
  }
}

TEST(TerminalNames, AppendUtf8UsesTheShortestForm) {
  const struct {
    std::uint32_t codePoint;
    std::string bytes;
  } cases[] = {
      {0x7F, "\x7f"},          {0x80, "\xc2\x80"},       {0x7FF, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"}, {0xFFFF, "\xef\xbf\xbf"}, {0x10000, "\xf0\x90\x80\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePoint);
    // Starting from "x" checks that the bytes are appended and the text before them is kept.
    std::string text = "x";
    rocout::appendUtf8(text, c.codePoint);
    EXPECT_EQ(text, "x" + c.bytes);
  }
}

TEST(TerminalNames, DestinationListKeepsTheFirstOfEachTerminal) {
  const std::map<std::string, std::string> expected{{"/dev1/pfi0", "/Dev1/PFI0"},
                                                    {"/dev1/pfi1", "/Dev1/PFI1"}};
  // Items are trimmed, the empty ones dropped, and "pfi0" loses to the earlier "PFI0" with the
  // same key.
  EXPECT_EQ(rocout::parseDestinationList("Dev1", " PFI0 ,pfi0,,PFI1,"), expected);
  EXPECT_EQ(rocout::parseDestinationList("Dev1", ""), (std::map<std::string, std::string>{}));
  EXPECT_EQ(rocout::parseDestinationList("Dev1", ","), (std::map<std::string, std::string>{}));
  // An item qualified with another device is kept as it is, and the trailing blanks make an empty
  // item that is dropped.
  EXPECT_EQ(rocout::parseDestinationList("Dev1", ",/Dev2/PFI3, \t"),
            (std::map<std::string, std::string>{{"/dev2/pfi3", "/Dev2/PFI3"}}));
}

}  // namespace
