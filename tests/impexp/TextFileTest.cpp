// Whole-file reading and writing of documents.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "ImpexpTestSupport.h"
#include "impexp/TextFile.h"

namespace {

using impexp_test::code;
using impexp_test::raised;
using impexp_test::stringUsage;

// Each test gets its own new folder under /tmp from mkdtemp, so names() can show that a write left
// no extra entries behind. TearDown unlinks every entry and then removes the folder with rmdir,
// which succeeds only if no subfolder is left; that is why the Refusals test removes its own
// subfolder.
struct TextFile : ::testing::Test {
  std::string folder;
  void SetUp() override {
    char pattern[] = "/tmp/impexp_textfile_XXXXXX";
    // mkdtemp fills in the XXXXXX of pattern in place, so folder is copied from pattern only after
    // the call has succeeded.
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
  // Lists every entry except . and .. in readdir's order, which is unspecified, so a test that
  // expects several entries sorts them before comparing.
  std::vector<std::string> names() {
    std::vector<std::string> result;
    DIR* d = ::opendir(folder.c_str());
    while (dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") result.push_back(name);
    }
    ::closedir(d);
    return result;
  }
};

TEST_F(TextFile, BinaryContentRoundTripsAndReplacesALongerFileWhole) {
  const std::string path = folder + "/doc.json";
  // A 5000-byte file comes first, so the later read shows the whole file was replaced and no tail
  // of the old bytes was left after the six new ones.
  std::ofstream(path) << std::string(5000, 'x');
  // The explicit length of 6 keeps the embedded NUL and the 0xff byte, which a constructor taking
  // a plain C string would cut at the NUL.
  const std::string bytes("{\r\n\0\xff}", 6);
  {
    // The braces end the writer's life before the reader opens the file, so the check sees
    // whatever the writer leaves once it is destroyed.
    impexp::TextFileWriter writer(path.c_str());
    EXPECT_EQ(writer.write(bytes.data(), bytes.size()), 0);
  }
  EXPECT_EQ(impexp::TextFileReader(path.c_str()).read(), bytes);
  // A single entry named doc.json means the write left no second file beside the document.
  EXPECT_EQ(names(), std::vector<std::string>{"doc.json"});
  {
    impexp::TextFileWriter writer(path.c_str());
    // A write of zero bytes still replaces the file, which then reads back as empty.
    writer.write("", 0);
  }
  EXPECT_EQ(impexp::TextFileReader(path.c_str()).read(), "");
}

TEST_F(TextFile, AWriterThatNeverWroteLeavesTheEarlierFile) {
  const std::string path = folder + "/doc.json";
  std::ofstream(path) << "earlier";
  { impexp::TextFileWriter writer(path.c_str()); }
  // A writer destroyed without any call to write leaves the earlier content as it was, unlike the
  // zero-byte write in the test above.
  EXPECT_EQ(impexp::TextFileReader(path.c_str()).read(), "earlier");
  EXPECT_EQ(names(), std::vector<std::string>{"doc.json"});
}

std::string readAll(const std::string& path) { return impexp::TextFileReader(path.c_str()).read(); }

// The writer is destroyed when the function returns, so the file is complete before the caller
// reads it.
void writeDocument(const std::string& path, const std::string& text) {
  impexp::TextFileWriter writer(path.c_str());
  writer.write(text.data(), text.size());
}

TEST_F(TextFile, RegularFilesAreReplacedKeepingTheirModeAndLinksAreFollowed) {
  const std::string real = folder + "/real.json";
  // The three modes differ only in their group and other bits, so a replacement file made with
  // some other mode would fail the comparison.
  for (const mode_t mode : {0600, 0640, 0604}) {
    SCOPED_TRACE(mode);
    std::ofstream(real) << "earlier";
    ASSERT_EQ(::chmod(real.c_str(), mode), 0);
    writeDocument(real, "{}");
    struct stat info {};
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    // The mask 07777 drops the file-type bits and keeps the permission bits together with setuid,
    // setgid and sticky.
    EXPECT_EQ(info.st_mode & 07777, mode);
    EXPECT_EQ(readAll(real), "{}");
  }
  // Through a relative link and a link to that link: the links stay, the file gets the text.
  ASSERT_EQ(::symlink("real.json", (folder + "/link.json").c_str()), 0);
  ASSERT_EQ(::symlink(real.c_str(), (folder + "/link2.json").c_str()), 0);
  // lstat checks each link itself: it must still be a link and not a regular file put in its
  // place, while reading real shows that the text reached the target.
  for (const char* name : {"/link.json", "/link2.json"}) {
    SCOPED_TRACE(name);
    // Using the name as the text makes each pass write something different, so a pass that wrote
    // nothing would fail the check on real.
    writeDocument(folder + name, name);
    struct stat info {};
    ASSERT_EQ(::lstat((folder + name).c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(readAll(real), name);
  }
  // A link to nothing yet: the file it names is made.
  ASSERT_EQ(::symlink("later.json", (folder + "/dangling.json").c_str()), 0);
  // dangling.json names later.json relative to folder, so the writer must create later.json there.
  writeDocument(folder + "/dangling.json", "[]");
  EXPECT_EQ(readAll(folder + "/later.json"), "[]");
  std::vector<std::string> all = names();
  std::sort(all.begin(), all.end());
  // Exactly these five entries: the dangling link is still there beside the file it made, and
  // nothing else was added.
  EXPECT_EQ(
      all, (std::vector<std::string>{"dangling.json", "later.json", "link.json", "link2.json", "real.json"}));
}

TEST_F(TextFile, NamesAsLongAsTheFolderTakesAndOneLetterNames) {
  // 255 is the longest name a folder takes here; the new file's name must not be longer.
  for (const std::size_t length : {std::size_t{255}, std::size_t{250}, std::size_t{1}}) {
    SCOPED_TRACE(length);
    // With 255 a name cannot grow by even one byte, so writing and replacing still have to work
    // with an entry of exactly that length.
    const std::string path = folder + "/" + std::string(length, 'n');
    writeDocument(path, "{}");
    EXPECT_EQ(readAll(path), "{}");
    writeDocument(path, "[]");
    EXPECT_EQ(readAll(path), "[]");
    // After two writes the folder holds only the one name.
    EXPECT_EQ(names(), std::vector<std::string>{std::string(length, 'n')});
    ::unlink(path.c_str());
  }
}

TEST_F(TextFile, APipeIsWrittenInPlaceAndOneWithoutReaderIsRefused) {
  const std::string pipe = folder + "/pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // No process has the pipe open for reading yet, and the writer is refused with the code for a
  // failed write.
  const auto r = impexp_test::refusal([&] { writeDocument(pipe, "{}"); });
  EXPECT_EQ(r.code, code(0xBFFA0004));
  // O_NONBLOCK lets this open for reading return at once, even though no writer has the pipe open
  // yet.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  writeDocument(pipe, "{\"a\": 1}");
  char received[32] = {};
  // Reading at most 31 bytes keeps the last byte zero, so EXPECT_STREQ sees a terminated string; 8
  // is the length of the whole text.
  EXPECT_EQ(::read(reader, received, sizeof received - 1), 8);
  EXPECT_STREQ(received, "{\"a\": 1}");
  ::close(reader);
  struct stat info {};
  ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
  // The pipe is still a FIFO and the only entry in the folder, so it was written in place and not
  // replaced by a regular file.
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(names(), std::vector<std::string>{"pipe"});
}

TEST_F(TextFile, Refusals) {
  const std::string missing = folder + "/missing.json";
  // A missing file is refused by the reader's constructor, before read is ever called.
  auto r = impexp_test::refusal([&] { impexp::TextFileReader reader(missing.c_str()); });
  EXPECT_EQ(r.code, code(0xBFFA0003));
  EXPECT_EQ(r.elaboration, raised("ivierrors::ERR_READING_FILE", "impexp/TextFile.cpp",
                                  stringUsage("kUsageTypeFilePath", missing)));

  // A folder passes the reader's constructor, and read then fails. The elaboration carries the
  // "Failed to read file" comment before the path.
  r = impexp_test::refusal([&] { impexp::TextFileReader(folder.c_str()).read(); });
  EXPECT_EQ(r.code, code(0xBFFA0003));
  EXPECT_EQ(r.elaboration, raised("ivierrors::ERR_READING_FILE", "impexp/TextFile.cpp",
                                  impexp_test::comment("Failed to read file") + "," +
                                      stringUsage("kUsageTypeFilePath", folder)));

  const std::string noFolder = folder + "/no/doc.json";
  // A path whose parent folder does not exist is refused by the writer's constructor.
  r = impexp_test::refusal([&] { impexp::TextFileWriter writer(noFolder.c_str()); });
  EXPECT_EQ(r.code, code(0xBFFA0004));
  EXPECT_EQ(r.elaboration, raised("ivierrors::ERR_WRITING_FILE", "impexp/TextFile.cpp",
                                  stringUsage("kUsageTypeFilePath", noFolder)));
  // A folder in place of the file is refused, and nothing is left behind.
  const std::string sub = folder + "/sub";
  ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
  // The subfolder gets a file, so the folder the writer meets is not empty.
  std::ofstream(sub + "/x") << "x";
  r = impexp_test::refusal([&] {
    impexp::TextFileWriter writer(sub.c_str());
    writer.write("{}", 2);
  });
  EXPECT_EQ(r.code, code(0xBFFA0004));
  ::unlink((sub + "/x").c_str());
  ::rmdir(sub.c_str());
  // With the subfolder and its file removed, the folder is empty, so the refused write left
  // nothing of its own behind.
  EXPECT_TRUE(names().empty());
  // A null path is refused with the read code by the reader and with the write code by the writer.
  EXPECT_EQ(impexp_test::refusal([&] { impexp::TextFileReader reader(nullptr); }).code, code(0xBFFA0003));
  EXPECT_EQ(impexp_test::refusal([&] { impexp::TextFileWriter writer(nullptr); }).code, code(0xBFFA0004));
}

}  // namespace
