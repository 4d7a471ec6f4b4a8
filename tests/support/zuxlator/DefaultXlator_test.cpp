/*
 * Tests the default translator. createDefaultXlator hands out one shared table that gives static
 * descriptions only, looked up by code in the description files under the errors directory of the
 * shared directory. A description is sought in the requested language's directory and then in
 * English. A code found nowhere, an empty description, and a missing English directory are each
 * raised into the status with a zuxlator_debug object. Each test builds its own file tree with
 * TempTree and points the shared directory at it while the test runs.
 */
#include "support/zuxlator/DefaultXlator.h"

#include <gtest/gtest.h>

#include <string>

#include "XlatorFixtures.h"
#include "support/zuxlator/ErrorDescriptionFiles.h"

namespace {

using xlatortest::descriptionFile;
using xlatortest::member;
using xlatortest::TempTree;

// The default translator's description of code in the language word, or "<null>".
std::string describe(std::int32_t code, std::uint32_t language, zuerr::Status& status) {
  // A failed creation yields "<no translator>" and a failed lookup yields "<null>".
  zuxlator_xlator* xlator = zuxlator::createDefaultXlator(zuxlator::kDefaultXlatorName, "{}", &status);
  if (xlator == nullptr) return "<no translator>";
  // The text is allocated through zuxlator_defaultAlloc, which also frees it below (called with
  // size 0) after the copy is taken.
  char* text = xlator->getStaticDesc(xlator, code, language, zuxlator_defaultAlloc, nullptr, &status);
  if (text == nullptr) return "<null>";
  std::string copy = text;
  zuxlator_defaultAlloc(text, 0, nullptr, &status);
  return copy;
}

TEST(DefaultXlator, IsOneSharedTableWithoutDynamicDescriptions) {
  zuerr::Status status;
  zuxlator_xlator* xlator = zuxlator::createDefaultXlator("zuxlator_default", "{}", &status);
  ASSERT_EQ(&zuxlator_defaultTranslator, xlator);
  EXPECT_EQ(32u, xlator->size);
  EXPECT_EQ(nullptr, xlator->getDynamicDesc);
  // destroy leaves the shared table in place, so the next creation returns the same address.
  xlator->destroy(xlator);  // does nothing: the table is shared
  EXPECT_EQ(&zuxlator_defaultTranslator, zuxlator::createDefaultXlator("zuxlator_default", "{}", &status));

  zuerr::Status failed;
  // When the status has already failed, creation returns null.
  xlatortest::raise(failed, -1, "{}");
  EXPECT_EQ(nullptr, zuxlator::createDefaultXlator("zuxlator_default", "{}", &failed));
}

TEST(DefaultXlator, ErrorsDirectoryIsBelowTheSharedDirectory) {
  TempTree tree;
  xlatortest::SharedDirectoryOverride shared(tree);
  zuerr::Status status;
  zuhtl::String directory;
  zuxlator_errorsDir(&directory, &status);
  EXPECT_EQ(0, status.code);
  // The errors directory is the shared directory plus "/errors".
  EXPECT_EQ(tree.path("errors"), directory.c_str());
}

TEST(DefaultXlator, FallsBackToEnglish) {
  TempTree tree;
  tree.write("errors/English/a.txt", descriptionFile({{"0xBFFA4001", "english"}, {"2", "only english"}}));
  tree.write("errors/French/a.txt", descriptionFile({{"0xBFFA4001", "français"}}));
  xlatortest::SharedDirectoryOverride shared(tree);
  struct Row {
    const char* name;
    std::int32_t code;
    std::uint32_t language;
    const char* expected;
  };
  // Language 9 is outside the table and falls back to English, just as a missing German directory
  // does.
  const Row rows[] = {
      {"English", static_cast<std::int32_t>(0xBFFA4001u), 0, "english"},
      {"French directory has it", static_cast<std::int32_t>(0xBFFA4001u), 1, "français"},
      {"French directory lacks it", 2, 1, "only english"},
      {"no German directory", static_cast<std::int32_t>(0xBFFA4001u), 2, "english"},
      {"invalid language index", static_cast<std::int32_t>(0xBFFA4001u), 9, "english"},
      {"environment bits do not change the language", 2, 0x301, "only english"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    zuerr::Status status;
    EXPECT_EQ(row.expected, describe(row.code, row.language, status));
    EXPECT_EQ(0, status.code);
  }
}

TEST(DefaultXlator, UndescribedCodeIsNotFound) {
  TempTree tree;
  tree.write("errors/English/a.txt", descriptionFile({{"1", "one"}}));
  // An element with no text between its tags counts as having no description, so code 5 fails like
  // the absent code 7.
  tree.write("errors/English/empty.txt",
             "<?xml version=\"1.0\"?>\n<zudocument>\n<zuerror code=\"5\">\n</zuerror>\n");
  xlatortest::SharedDirectoryOverride shared(tree);
  for (const std::int32_t code : {7, 5}) {
    SCOPED_TRACE(code);
    zuerr::Status status;
    EXPECT_EQ("<null>", describe(code, 0x201, status));
    EXPECT_EQ(-52006, status.code);
    // For language 0x201, the debug object reports lang 0 and ade 2.
    EXPECT_EQ(R"({"zuxlator_defaultTranslator":"couldn't find description for code","code":)" +
                  std::to_string(code) + R"(,"lang":0,"ade":2})",
              member(status, "zuxlator_debug"));
  }
}

TEST(DefaultXlator, MissingEnglishDirectoryIsReported) {
  TempTree tree;
  tree.write("errors/German/a.txt", descriptionFile({{"1", "eins"}}));
  xlatortest::SharedDirectoryOverride shared(tree);
  // For French as for English, the error names the English directory, which is where both lookups
  // end.
  for (const std::uint32_t language : {0u, 1u}) {
    SCOPED_TRACE(language);
    zuerr::Status status;
    EXPECT_EQ("<null>", describe(1, language, status));
    EXPECT_EQ(-52006, status.code);
    EXPECT_EQ(R"({"debug":"open dir failed","path":")" + tree.path("errors/English") + "\"}",
              member(status, "zuxlator_debug"));
    EXPECT_EQ(R"({"api":"errno","code":2,"string":"No such file or directory"})",
              member(status, "internal_error"));
  }
}

}  // namespace
