/*
 * Tests how the state directory path is built and created. createDirectoryTree takes a create
 * callback; here recordingCreate logs each path into the vector that the global created points to,
 * then makes it. The tests check the order of creation, the naming of a subdirectory under
 * stateRoot()/wavex, a plain file blocking a directory, and that an already negative status makes
 * getStateDirectory do nothing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/zusysq/zusysq.h"
#include "tests/zuslid/SessionTestSupport.h"
#include "zuslid/utilities/StateDirectory.h"

namespace {

using zuslid_test::stateRoot;

bool isDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Records the directories it is asked to create and creates them.
std::vector<std::string>* created = nullptr;
// Records before creating, so a failed attempt is still logged; created must point at a live
// vector first.
void recordingCreate(const char* path, zuerr::Status* status, bool* existed) {
  created->push_back(path);
  zusysq_createDirectory(path, status, existed);
}

TEST(StateDirectory, CreatesMissingParentsBeforeChildren) {
  const std::string base = stateRoot() + "/tree";
  // Missing at the start also when the test runs again in this process.
  std::filesystem::remove_all(base);
  std::vector<std::string> calls;
  created = &calls;
  zuerr::Status status;
  zuslid::createDirectoryTree((base + "/a/b").c_str(), recordingCreate, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(isDirectory(base + "/a/b"));
  // The first try fails on the missing parents; then they are made outermost first.
  EXPECT_EQ(calls, (std::vector<std::string>{base + "/a/b", base + "/a", base, base + "/a", base + "/a/b"}));
}

TEST(StateDirectory, NamesTheDriversDirectoryAndMakesIt) {
  zuerr::Status status;
  zuhtl::String path;
  zuslid::getStateDirectory("lock", path, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(std::string(path.c_str()), stateRoot() + "/wavex/lock");
  EXPECT_TRUE(isDirectory(stateRoot() + "/wavex/lock"));
  // An empty name gives the wavex directory itself.
  zuslid::getStateDirectory("", path, status);
  EXPECT_EQ(std::string(path.c_str()), stateRoot() + "/wavex");
}

TEST(StateDirectory, AFileInTheWayIsLeftForTheFileOpenToReport) {
  const std::string base = stateRoot() + "/blocked";
  mkdir(base.c_str(), 0700);
  std::ofstream(base + "/wavex") << "x";
  zuerr::Status status;
  std::vector<std::string> calls;
  created = &calls;
  zuslid::createDirectoryTree((base + "/wavex/lock").c_str(), recordingCreate, status);
  EXPECT_EQ(status.code, -52008) << "mkdir under a plain file";
  unlink((base + "/wavex").c_str());
}

class StateDirectoryOfAPeer : public zuslid_test::SessionFixture {};

TEST_F(StateDirectoryOfAPeer, AFileWhereTheDirectoryBelongsIsNotReportedByTheQuery) {
  const std::string root = stateRoot() + "/elsewhere";
  mkdir(root.c_str(), 0700);
  std::ofstream(root + "/wavex") << "x";
  // The value is copied before setenv; the peer is built while the variable points at root, and
  // the variable is restored right after.
  const std::string saved = getenv("ZURELOCATIONS_RELOCATE");
  setenv("ZURELOCATIONS_RELOCATE", ("sharedstatedir=" + root).c_str(), 1);
  zuslid_test::Peer peer;
  setenv("ZURELOCATIONS_RELOCATE", saved.c_str(), 1);
  EXPECT_EQ(peer.command("statedir lock"), "code=0 path=" + root + "/wavex/lock");
  // Opening a lock file there is what fails.
  EXPECT_EQ(peer.command("trylock x"), "missing");
}

TEST(StateDirectory, ANegativeStatusDoesNothing) {
  zuerr::Status status;
  status.setCode(-7);
  zuhtl::String path;
  zuslid::getStateDirectory("lock", path, status);
  EXPECT_EQ(status.code, -7);
  EXPECT_STREQ(path.c_str(), "");
}

}  // namespace
