// Whole-file reading and writing of documents.
#include "impexp/TextFile.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "ImpexpTestSupport.h"

namespace {

using impexp_test::code;
using impexp_test::raised;
using impexp_test::stringUsage;

struct TextFile : ::testing::Test {
  std::string folder;
  void SetUp() override {
    char pattern[] = "/tmp/impexp_textfile_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    DIR* d = ::opendir(folder.c_str());
    while (dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") ::unlink((folder + "/" + name).c_str());
    }
    ::closedir(d);
    ::rmdir(folder.c_str());
  }
  std::vector<std::string> names() {
    std::vector<std::string> result;
    DIR* d = ::opendir(folder.c_str());
    while (dirent* e = ::readdir(d)) {
      if (e->d_name[0] != '.') result.push_back(e->d_name);
    }
    ::closedir(d);
    return result;
  }
};

TEST_F(TextFile, BinaryContentRoundTripsAndReplacesALongerFileWhole) {
  const std::string path = folder + "/doc.json";
  std::ofstream(path) << std::string(5000, 'x');
  const std::string bytes("{\r\n\0\xff}", 6);
  {
    impexp::TextFileWriter writer(path.c_str());
    EXPECT_EQ(writer.write(bytes.data(), bytes.size()), 0);
  }
  EXPECT_EQ(impexp::TextFileReader(path.c_str()).read(), bytes);
  EXPECT_EQ(names(), std::vector<std::string>{"doc.json"});
  {
    impexp::TextFileWriter writer(path.c_str());
    writer.write("", 0);
  }
  EXPECT_EQ(impexp::TextFileReader(path.c_str()).read(), "");
}

TEST_F(TextFile, AWriterThatNeverWroteLeavesTheEarlierFile) {
  const std::string path = folder + "/doc.json";
  std::ofstream(path) << "earlier";
  { impexp::TextFileWriter writer(path.c_str()); }
  EXPECT_EQ(impexp::TextFileReader(path.c_str()).read(), "earlier");
  EXPECT_EQ(names(), std::vector<std::string>{"doc.json"});
}

TEST_F(TextFile, Refusals) {
  const std::string missing = folder + "/missing.json";
  auto r = impexp_test::refusal([&] { impexp::TextFileReader reader(missing.c_str()); });
  EXPECT_EQ(r.code, code(0xBFFA0003));
  EXPECT_EQ(r.elaboration, raised("ivierrors::ERR_READING_FILE", "impexp/TextFile.cpp",
                                  stringUsage("kUsageTypeFilePath", missing)));

  r = impexp_test::refusal([&] { impexp::TextFileReader(folder.c_str()).read(); });
  EXPECT_EQ(r.code, code(0xBFFA0003));
  EXPECT_EQ(r.elaboration, raised("ivierrors::ERR_READING_FILE", "impexp/TextFile.cpp",
                                  impexp_test::comment("Failed to read file") + "," +
                                      stringUsage("kUsageTypeFilePath", folder)));

  const std::string noFolder = folder + "/no/doc.json";
  r = impexp_test::refusal([&] { impexp::TextFileWriter writer(noFolder.c_str()); });
  EXPECT_EQ(r.code, code(0xBFFA0004));
  EXPECT_EQ(r.elaboration, raised("ivierrors::ERR_WRITING_FILE", "impexp/TextFile.cpp",
                                  stringUsage("kUsageTypeFilePath", noFolder)));
  // A folder in place of the file: the new file is written, replacing the folder is refused.
  const std::string sub = folder + "/sub";
  ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
  std::ofstream(sub + "/x") << "x";
  r = impexp_test::refusal([&] {
    impexp::TextFileWriter writer(sub.c_str());
    writer.write("{}", 2);
  });
  EXPECT_EQ(r.code, code(0xBFFA0004));
  ::unlink((sub + "/x").c_str());
  ::rmdir(sub.c_str());
  EXPECT_TRUE(names().empty());
  EXPECT_EQ(impexp_test::refusal([&] { impexp::TextFileReader reader(nullptr); }).code, code(0xBFFA0003));
  EXPECT_EQ(impexp_test::refusal([&] { impexp::TextFileWriter writer(nullptr); }).code, code(0xBFFA0004));
}

}  // namespace
