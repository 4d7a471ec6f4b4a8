// Files of the state directory are opened as if another user had prepared them.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/zuslid/SessionTestSupport.h"
#include "tests/zuslid/SlidTestSupport.h"
#include "zuslid/sharedMemory/FixedSizeSharedMemory.h"
#include "zuslid/utilities/MutexCrossProcess.h"

namespace {

using zuslid_test::statePath;
using zuslid_test::stateRoot;

// The code each refusal of an unsafe state file or directory is expected to carry.
constexpr std::int32_t kUnsafe = static_cast<std::int32_t>(0xBFFA4140);

// Builds the expected orderedData of a refusal: the offending path as a usage entry first, then
// the reason as an elaboration.
std::string refusal(const std::string& path, const char* reason) {
  return "[{\"type\":\"usage\",\"usage\":\"kUsageTypeFilePath\",\"value\":\"" + path +
         "\",\"value_type\":\"string\"},{\"type\":\"elaboration\",\"usage\":\"" + reason + "\"}]";
}

std::string contentsOf(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Permission and special bits of the path, following links, or 0 if stat fails; 07777 keeps the
// sticky bit so that 01777 can be told apart.
mode_t modeOf(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

class StateFiles : public zuslid_test::SessionFixture {
 protected:
  // Each test gets a 0600 file with known contents outside the state directory, for planted links
  // to point at.
  void SetUp() override {
    SessionFixture::SetUp();
    victim = stateRoot() + "/victim";
    std::ofstream(victim) << "precious";
    chmod(victim.c_str(), 0600);
  }
  void TearDown() override {
    unlink(victim.c_str());
    // Undoes any chmod a test made to the state directory, so later tests are not refused.
    chmod(statePath("").c_str(), 0700);
    SessionFixture::TearDown();
  }
  // A lock file and a shared-memory file of a memory named "planted".
  static std::int32_t openPlanted(zuerr::Status& status) {
    // The memory is destroyed on return; only the status code is kept.
    zuslid::FixedSizeSharedMemory memory("planted", 4, status);
    return status.code;
  }
  std::string victim;
};

// A symbolic or hard link to victim, placed where the lock or shm file belongs, is refused with
// the link's path and a reason. victim's contents and mode stay unchanged, so nothing was written
// or chmodded through the link.
TEST_F(StateFiles, LinksPlantedInTheStateDirectoryAreRefusedAndTheirTargetsLeftAlone) {
  struct Case {
    std::string file;
    bool hard;
    const char* reason;
  };
  const Case cases[] = {{statePath("lock") + "/plantedMutex", false, "a link"},
                        {statePath("shm") + "/plantedSharedMemory", false, "a link"},
                        {statePath("lock") + "/plantedMutex", true, "more than one name"},
                        {statePath("shm") + "/plantedSharedMemory", true, "more than one name"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + (c.hard ? " (hard)" : " (symbolic)"));
    zuerr::Status made;
    { zuslid::FixedSizeSharedMemory memory("other", 4, made); }  // makes the directories
    // Removes the real file the previous construction left, so that the link can take its name.
    unlink(c.file.c_str());
    ASSERT_EQ(c.hard ? link(victim.c_str(), c.file.c_str()) : symlink(victim.c_str(), c.file.c_str()), 0);
    zuerr::Status status;
    EXPECT_EQ(openPlanted(status), kUnsafe);
    const zuslid_test::Raised raised = zuslid_test::raisedOf(status);
    EXPECT_EQ(raised.errorConstant, "zuslid::kErrorUnsafeStateFile");
    EXPECT_EQ(raised.orderedData, refusal(c.file, c.reason));
    EXPECT_EQ(contentsOf(victim), "precious");
    EXPECT_EQ(modeOf(victim), 0600u);
    unlink(c.file.c_str());
  }
}

// A file this process creates gets 0666, while an existing file keeps whatever mode it has.
TEST_F(StateFiles, OnlyFilesThisProcessMadeGetTheirModeSet) {
  zuerr::Status status;
  { zuslid::FixedSizeSharedMemory memory("modes", 4, status); }
  ASSERT_EQ(status.code, 0);
  const std::string file = statePath("shm") + "/modesSharedMemory";
  EXPECT_EQ(modeOf(file), 0666u);
  // Somebody narrowed the file: it is used as it is.
  ASSERT_EQ(chmod(file.c_str(), 0600), 0);
  { zuslid::FixedSizeSharedMemory memory("modes", 4, status); }
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(modeOf(file), 0600u);
}

TEST_F(StateFiles, AStateDirectoryOthersCanChangeIsRefusedByName) {
  zuerr::Status made;
  { zuslid::MutexCrossProcess mutex("probe", made); }
  ASSERT_EQ(made.code, 0);
  const std::string directory = statePath("");
  // World-writable without the sticky bit: the refusal names the directory itself.
  ASSERT_EQ(chmod(directory.c_str(), 0777), 0);
  zuerr::Status status;
  zuslid::MutexCrossProcess mutex("probe", status);
  EXPECT_EQ(status.code, kUnsafe);
  EXPECT_EQ(zuslid_test::raisedOf(status).orderedData, refusal(directory, "writable by other users"));
  // With the sticky bit nobody can replace another's files there.
  ASSERT_EQ(chmod(directory.c_str(), 01777), 0);
  zuerr::Status sticky;
  zuslid::MutexCrossProcess accepted("probe", sticky);
  EXPECT_EQ(sticky.code, 0);
}

TEST_F(StateFiles, AStateDirectoryOfAnotherUserIsRefusedByName) {
  // Giving the directory away needs root; it is handed back to root at the end.
  if (geteuid() != 0) GTEST_SKIP() << "needs to give a directory to another user";
  zuerr::Status made;
  { zuslid::MutexCrossProcess mutex("probe", made); }
  const std::string directory = statePath("lock");
  ASSERT_EQ(chown(directory.c_str(), 65534, 65534), 0);
  zuerr::Status status;
  zuslid::MutexCrossProcess mutex("probe", status);
  EXPECT_EQ(status.code, kUnsafe);
  EXPECT_EQ(zuslid_test::raisedOf(status).orderedData, refusal(directory, "owned by another user"));
  ASSERT_EQ(chown(directory.c_str(), 0, 0), 0);
}

}  // namespace
