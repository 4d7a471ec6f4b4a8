#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "support/zusysq/zusysqTesting.h"
#include "tests/zusdo/SessionPolicyFixture.h"
#include "zusdo/session/DriverVersionAttribute.h"

namespace {

// Runs the work in a forked child and returns what it answered: the directory table is built
// once per process, so each relocation of the data root needs a process of its own, and no
// test of this program reads the data root in the parent.
std::string inChildProcess(const std::function<std::string()>& work) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const std::string text = work();
    const ssize_t written = write(fds[1], text.data(), text.size());
    (void)written;
    close(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buffer[512];
  ssize_t got;
  while ((got = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return text;
}

std::string readWithDataRoot(const std::string& root) {
  return inChildProcess([&root] {
    zusysq::internal::setRelocationLibraryForTesting(ZU_RELOCATIONS_LIBRARY);
    setenv("ZURELOCATIONS_RELOCATE", ("datarootdir=" + root).c_str(), 1);
    return zusdo::readDriverVersion("zu4410");
  });
}

class DriverVersion : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zusdo-version-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    top = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + top + "'").c_str()); }

  // Makes <root>/wavex/version/zu4410.txt with the content.
  void writeVersionFile(const std::string& root, const std::string& content) {
    makeDirectories(root + "/wavex/version");
    std::ofstream(root + "/wavex/version/zu4410.txt", std::ios::binary) << content;
  }
  static void makeDirectories(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
      mkdir(path.substr(0, slash).c_str(), 0700);
    }
    mkdir(path.c_str(), 0700);
  }
  // A directory below top whose path is exactly `length` characters long.
  std::string rootOfLength(std::size_t length) {
    std::string root = top;
    while (root.size() + 61 < length) root += "/" + std::string(60, 'd');
    root += "/" + std::string(length - root.size() - 1, 'r');
    return root;
  }

  std::string top;
};

TEST_F(DriverVersion, IsTheWholeFileOrNotAvailable) {
  struct Case {
    const char* name;
    bool present;
    std::string content;
    std::string expected;
  };
  const Case cases[] = {{"text with line break", true, "23.8.0f12\n", "23.8.0f12\n"},
                        {"empty file", true, "", ""},
                        {"missing file", false, "", "N/A"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string root = top + "/" + std::to_string(&c - cases);
    makeDirectories(root);
    if (c.present) writeVersionFile(root, c.content);
    EXPECT_EQ(c.expected, readWithDataRoot(root));
  }
}

// The relocation library answers at most 254 characters; the path built from such a root is
// far longer than any fixed buffer of the path would have been.
TEST_F(DriverVersion, ALongDataRootStillFindsTheFile) {
  const std::string root = rootOfLength(254);
  ASSERT_EQ(254u, root.size());
  writeVersionFile(root, "long root\n");
  EXPECT_EQ("long root\n", readWithDataRoot(root));
}

TEST_F(DriverVersion, AThreeHundredCharacterDataRootStillNamesTheFile) {
  const std::string root = rootOfLength(300);
  writeVersionFile(root, std::string(10000, 'v'));
  zuerr::Status status;
  std::string text = "old";
  const std::string path = zusdo::versionFilePathUnder(root, "zu4410", "wavex");
  EXPECT_EQ(root + "/wavex/version/zu4410.txt", path);
  zusdo::readTextFile(path.c_str(), text, status);
  EXPECT_EQ(0, status.code);
  EXPECT_EQ(std::string(10000, 'v'), text);

  zusdo::readTextFile((root + "/missing.txt").c_str(), text, status);
  EXPECT_EQ(zusdo::kErrorFileNotReadable, status.code);
  EXPECT_EQ(nullptr, status.text);
}

TEST(DriverVersionAttribute, IsAPlainTextThatASetReplaces) {
  const std::string report = inChildProcess([] {
    zusdo_test::SessionPolicyFixture f;
    std::string seen;
    {
      zusdo::DriverVersionAttribute version(f.registry, "no-such-model-file", 1150513);
      auto& face = f.registry.getPublicAPIAttribute<std::string>(1150513, "");
      seen += face.get() + " ";
      face.set("1.2.3");
      seen += face.get() + " " + std::to_string(f.delegate.calls.size()) + " ";
    }
    return seen + std::to_string(f.registry.size());
  });
  EXPECT_EQ("N/A 1.2.3 0 0", report);
}

}  // namespace
