/*
 * Tests how error descriptions are read from files written as zuerror blocks inside a zudocument.
 * zuxlator_findErrorDescriptionFromFile reads one file. zuxlator_findErrorDescriptionFromDir goes
 * through the lower-case .txt and .err files of a directory.
 * zuxlator_findErrorDescriptionFromErrorsDir tries a language subdirectory before the errors
 * directory itself. Each test writes its files into a TempTree, then checks the text found, the
 * status code and the JSON members of the status. Failures are expected as -52006 with a debug
 * member, and a status already in error must turn every call into a no-op.
 */
#include "support/zuxlator/ErrorDescriptionFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "XlatorFixtures.h"

namespace {

using xlatortest::descriptionFile;
using xlatortest::member;
using xlatortest::TempTree;

// The bit pattern is cast to signed because the reader takes and compares codes as int32.
constexpr std::int32_t kDescribedCode = static_cast<std::int32_t>(0xBFFA4001u);
// The version 1.0 declaration followed by the document tag. The case "another first line describes
// nothing" shows that any other first line makes the file describe nothing.
const std::string kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zudocument>\n";

// One file content, the code asked for and the expected outcome. A status of 0 means success, and
// then the debug text is not checked.
struct DescriptionParseCase {
  const char* name;
  std::string file;
  std::int32_t code;
  std::string description;
  std::int32_t status;
  std::string debug;  // the "zuxlator_debug" member on failure
};

// Rewrites case.txt on every call, so cases sharing one tree never see each other's content. It
// uses the find entry point, which empties the result before parsing.
std::string parse(const TempTree& tree, const std::string& content, std::int32_t code,
                  zuerr::Status& status) {
  tree.write("case.txt", content);
  zuhtl::String result;
  zuxlator_findErrorDescriptionFromFile(tree.path("case.txt").c_str(), code, &result, &status);
  return result.c_str();
}

TEST(ErrorDescriptionFile, ReadsDefinitionsAsWritten) {
  // The rows show the reader's rules. The first definition of a code wins. Text lines keep their
  // inner breaks but lose the final one. Reading ends at the closing document tag. Any failure
  // leaves the result empty, even when an unrelated block before it was complete.
  const DescriptionParseCase cases[] = {
      {"three lines joined without final break",
       kHeader + "<zuerror code=\"0xBFFA4001\">\none\ntwo\nthree\n</zuerror>\n</zudocument>\n", kDescribedCode,
       "one\ntwo\nthree", 0, ""},
      {"decimal code matches its hexadecimal twin", descriptionFile({{"-1074135024", "ten"}}),
       static_cast<std::int32_t>(0xBFFA0010u), "ten", 0, ""},
      {"hexadecimal code matches a negative request", descriptionFile({{"0xBFFA0010", "ten"}}), -1074135024,
       "ten", 0, ""},
      {"octal code", descriptionFile({{"010", "eight"}}), 8, "eight", 0, ""},
      {"first definition of a code wins",
       descriptionFile({{"0xBFFA4001", "first"}, {"0xBFFA4001", "second"}}), kDescribedCode, "first", 0, ""},
      {"comment blocks are skipped",
       kHeader + "<zucomment>\n<zuerror code=\"0xBFFA4001\">\nhidden\n</zuerror>\n</zucomment>\n" +
           "<zuerror code=\"0xBFFA4001\">\nshown\n</zuerror>\n</zudocument>\n",
       kDescribedCode, "shown", 0, ""},
      {"CRLF lines keep their inner breaks",
       "<?xml version=\"1.0\"?>\r\n<zudocument>\r\n<zuerror code=\"1\">\r\na\r\nb\r\n</zuerror>\r\n", 1,
       "a\r\nb", 0, ""},
      {"a text of line breaks only stays", kHeader + "<zuerror code=\"1\">\n\n</zuerror>\n", 1, "\n", 0, ""},
      {"tags in any case", "<?XML VERSION=\"1.0\"?>\n<ZUDOCUMENT>\n<ZUERROR CODE=\"1\">\nx\n</ZUERROR>\n", 1,
       "x", 0, ""},
      {"reading stops at the end of the document",
       kHeader + "</zudocument>\n<zuerror code=\"1\">\nlate\n</zuerror>\n", 1, "", 0, ""},
      {"another first line describes nothing",
       "<?xml version=\"2.0\"?>\n<zudocument>\n<zuerror code=\"1\">\nx\n</zuerror>\n", 1, "", 0, ""},
      {"without document tag nothing", "<?xml version=\"1.0\"?>\n<zuerror code=\"1\">\nx\n</zuerror>\n", 1,
       "", 0, ""},
      {"other codes are passed over", descriptionFile({{"2", "two"}}), 1, "", 0, ""},
      {"unreadable code", kHeader + "<zuerror code=\"none\">\nx\n</zuerror>\n", 1, "", -52006,
       R"({"debug":"Could not successfully read the status data!","sscanf":0})"},
      {"definition without end", kHeader + "<zuerror code=\"1\">\nx\n", 1, "", -52006,
       R"({"debug":"Bad explanation file. Could not find the end of the status code definition !"})"},
      {"end missing after the wanted text",
       kHeader + "<zuerror code=\"2\">\nx\n</zuerror>\n<zuerror code=\"1\">\ny\n", 1, "", -52006,
       R"({"debug":"Bad explanation file. Could not find the end of the status code definition !"})"},
      {"line starting with a NUL byte", kHeader + std::string("\0junk\n", 6) + descriptionFile({{"1", "x"}}),
       1, "", -52006, R"({"debug":"Bad explanation file. Unidentified section heading !"})"},
  };
  TempTree tree;
  // All cases share one tree because parse overwrites the same file each time.
  for (const DescriptionParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    zuerr::Status status;
    EXPECT_EQ(c.description, parse(tree, c.file, c.code, status));
    EXPECT_EQ(c.status, status.code);
    // A failure must also name the component and error constant alongside the debug member.
    if (c.status != 0) {
      EXPECT_EQ(c.debug, member(status, "zuxlator_debug"));
      EXPECT_EQ("\"wavex4410\"", member(status, "component"));
      EXPECT_EQ("\"zuapalerr_resourceNotFound\"", member(status, "error_constant"));
    }
  }
}

// The 3000-byte line needs three reads of at most 1023 bytes (1023, 1023 and 954), and they must
// be joined without breaks in between.
TEST(ErrorDescriptionFile, LongLinesAreReadInPieces) {
  // A text line longer than the reader's 1023 bytes still arrives whole.
  const std::string longLine(3000, 'x');
  TempTree tree;
  zuerr::Status status;
  EXPECT_EQ(longLine, parse(tree, descriptionFile({{"1", longLine}}), 1, status));
  EXPECT_EQ(0, status.code);
}

// zuxlator_parseErrorFile adds its text to whatever the result already holds. The find variant
// clears the result first, so the same text is not doubled.
TEST(ErrorDescriptionFile, AppendsToTheResultButFindEmptiesItFirst) {
  TempTree tree;
  tree.write("a.txt", descriptionFile({{"1", "text"}}));
  zuerr::Status status;
  zuhtl::String result("before ", &status);
  zuxlator_parseErrorFile(tree.path("a.txt").c_str(), 1, &result, &status);
  EXPECT_STREQ("before text", result.c_str());
  zuxlator_findErrorDescriptionFromFile(tree.path("a.txt").c_str(), 1, &result, &status);
  EXPECT_STREQ("text", result.c_str());
}

// When the file cannot be opened, the debug member carries the path as it was passed.
TEST(ErrorDescriptionFile, MissingFileIsReported) {
  TempTree tree;
  const std::string path = tree.path("missing.txt");
  zuerr::Status status;
  zuhtl::String result;
  zuxlator_findErrorDescriptionFromFile(path.c_str(), 1, &result, &status);
  EXPECT_EQ(-52006, status.code);
  EXPECT_EQ(R"({"debug":"Could not open status explanations file","path":")" + path + "\"}",
            member(status, "zuxlator_debug"));
}

// The status is raised with -7 beforehand. All three entry points must then leave the fresh result
// empty and keep the status JSON exactly as raised.
TEST(ErrorDescriptionFile, StatusInErrorIsLeftAlone) {
  TempTree tree;
  tree.write("a.txt", descriptionFile({{"1", "text"}}));
  zuerr::Status status;
  xlatortest::raise(status, -7, "{\"mine\":1}");
  zuhtl::String result("kept", &status);
  zuhtl::String fresh;
  zuxlator_findErrorDescriptionFromFile(tree.path("a.txt").c_str(), 1, &fresh, &status);
  zuxlator_findErrorDescriptionFromDir(tree.path().c_str(), 1, &fresh, &status);
  zuxlator_findErrorDescriptionFromErrorsDir(tree.path().c_str(), 1, 0, &fresh, &status);
  EXPECT_TRUE(fresh.empty());
  EXPECT_EQ(-7, status.code);
  EXPECT_STREQ("{\"mine\":1}", status.jsonText());
}

// Only the exact lower-case suffixes .txt and .err are read. A name that is just "txt" or ends in
// .bak is ignored. Each row gets its own tree, so the directory holds one file.
TEST(ErrorDescriptionDirectory, ReadsOnlyLowerCaseTxtAndErrFiles) {
  struct Row {
    const char* file;
    bool read;
  };
  const Row rows[] = {{"a.txt", true},  {"a.err", true},      {"a.TXT", false},
                      {"a.ERR", false}, {"a.txt.bak", false}, {"txt", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    TempTree tree;
    tree.write(std::string("dir/") + row.file, descriptionFile({{"1", "found"}}));
    zuerr::Status status;
    zuhtl::String result;
    zuxlator_findErrorDescriptionFromDir(tree.path("dir").c_str(), 1, &result, &status);
    EXPECT_EQ(0, status.code);
    EXPECT_STREQ(row.read ? "found" : "", result.c_str());
  }
}

// A matching block with an empty body counts as not found, so the search goes on to other files. A
// directory whose name ends in .txt is skipped without raising an error.
TEST(ErrorDescriptionDirectory, EmptyBodyLetsTheSearchGoOn) {
  TempTree tree;
  tree.write("dir/empty.txt", kHeader + "<zuerror code=\"1\">\n</zuerror>\n</zudocument>\n");
  tree.write("dir/full.txt", descriptionFile({{"1", "found"}}));
  tree.makeDirectory("dir/sub.txt");  // a directory is no description file
  zuerr::Status status;
  zuhtl::String result;
  zuxlator_findErrorDescriptionFromDir(tree.path("dir").c_str(), 1, &result, &status);
  EXPECT_EQ(0, status.code);
  EXPECT_STREQ("found", result.c_str());
}

// Both failures record errno 2 as internal_error. The missing directory reports its own path under
// "debug". The dangling link reports the directory it lies in under "zuxlator".
TEST(ErrorDescriptionDirectory, FailuresCarryTheSystemError) {
  const std::string noEntry = R"({"api":"errno","code":2,"string":"No such file or directory"})";
  {
    SCOPED_TRACE("missing directory");
    TempTree tree;
    const std::string dir = tree.path("nowhere");
    zuerr::Status status;
    zuhtl::String result;
    zuxlator_findErrorDescriptionFromDir(dir.c_str(), 1, &result, &status);
    EXPECT_EQ(-52006, status.code);
    EXPECT_EQ(noEntry, member(status, "internal_error"));
    EXPECT_EQ(R"({"debug":"open dir failed","path":")" + dir + "\"}", member(status, "zuxlator_debug"));
  }
  {
    SCOPED_TRACE("dangling symbolic link");
    TempTree tree;
    tree.makeDirectory("dir");
    ASSERT_EQ(0, symlink(tree.path("gone.txt").c_str(), tree.path("dir/link.txt").c_str()));
    zuerr::Status status;
    zuhtl::String result;
    zuxlator_findErrorDescriptionFromDir(tree.path("dir").c_str(), 1, &result, &status);
    EXPECT_EQ(-52006, status.code);
    EXPECT_EQ(noEntry, member(status, "internal_error"));
    EXPECT_EQ(R"({"zuxlator":"get file info failed","path":")" + tree.path("dir") + "\"}",
              member(status, "zuxlator_debug"));
  }
  {
    // A malformed file stops the search with an error instead of being skipped, and the result
    // stays empty.
    SCOPED_TRACE("broken file ends the search");
    TempTree tree;
    tree.write("dir/broken.txt", kHeader + "<zuerror code=\"1\">\nno end\n");
    zuerr::Status status;
    zuhtl::String result;
    zuxlator_findErrorDescriptionFromDir(tree.path("dir").c_str(), 1, &result, &status);
    EXPECT_EQ(-52006, status.code);
    EXPECT_TRUE(result.empty());
  }
}

// Language 2 reads German and language 0 reads English. Code 2 is absent from the German file and
// comes from common.err. Code 3 is found nowhere, which gives an empty text with status 0.
TEST(ErrorsDirectory, LanguageDirectoryFirstThenTheDirectoryItself) {
  TempTree tree;
  tree.write("errors/German/de.txt", descriptionFile({{"1", "eins"}}));
  tree.write("errors/English/en.txt", descriptionFile({{"1", "one"}}));
  tree.write("errors/common.err", descriptionFile({{"1", "common"}, {"2", "zwei overall"}}));
  struct Row {
    std::int32_t code;
    int language;
    const char* expected;
  };
  const Row rows[] = {{1, 2, "eins"}, {1, 0, "one"}, {2, 2, "zwei overall"}, {3, 2, ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    zuerr::Status status;
    zuhtl::String result;
    zuxlator_findErrorDescriptionFromErrorsDir(tree.path("errors").c_str(), row.code, row.language, &result,
                                               &status);
    EXPECT_EQ(0, status.code);
    EXPECT_STREQ(row.expected, result.c_str());
  }
}

// Language 1 maps to a French directory. Its absence is an error, even though common.txt in the
// errors directory itself describes code 1.
TEST(ErrorsDirectory, MissingLanguageDirectoryIsAnError) {
  TempTree tree;
  tree.write("errors/common.txt", descriptionFile({{"1", "common"}}));
  zuerr::Status status;
  zuhtl::String result;
  zuxlator_findErrorDescriptionFromErrorsDir(tree.path("errors").c_str(), 1, 1, &result, &status);
  EXPECT_EQ(-52006, status.code);
  EXPECT_EQ(R"({"debug":"open dir failed","path":")" + tree.path("errors/French") + "\"}",
            member(status, "zuxlator_debug"));
  EXPECT_TRUE(result.empty());

  zuerr::Status invalid;
  // Language 6 is outside the six known languages. A fresh status is used so the earlier failure
  // cannot hide this code.
  zuxlator_findErrorDescriptionFromErrorsDir(tree.path("errors").c_str(), 1, 6, &result, &invalid);
  EXPECT_EQ(-52005, invalid.code);
}

}  // namespace
