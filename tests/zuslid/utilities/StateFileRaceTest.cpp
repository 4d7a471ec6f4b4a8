// A state file that its last user removes between another process's open and that process's look
// at it. The program's own fstat plays the other process: armed, it removes the file it was asked
// about just after the open, so the look finds a file without a name.

#include <gtest/gtest.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/zuslid/SessionTestSupport.h"
#include "tests/zuslid/SlidTestSupport.h"
#include "zuslid/utilities/StateFile.h"

namespace {

// The name the next look at a regular file removes first; empty: fstat does only its own work.
std::string removedAtNextLook;

int realFstat(int descriptor, struct stat* info) {
  using Fstat = int (*)(int, struct stat*);
  static const Fstat next = reinterpret_cast<Fstat>(dlsym(RTLD_NEXT, "fstat"));
  return next(descriptor, info);
}

}  // namespace

extern "C" int fstat(int descriptor, struct stat* info) {
  int result = realFstat(descriptor, info);
  if (result == 0 && S_ISREG(info->st_mode) && !removedAtNextLook.empty()) {
    unlink(removedAtNextLook.c_str());
    removedAtNextLook.clear();
    result = realFstat(descriptor, info);
  }
  return result;
}

namespace {

using zuslid_test::statePath;

ino_t inodeOf(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class VanishingStateFiles : public zuslid_test::SessionFixture {
 protected:
  void TearDown() override {
    removedAtNextLook.clear();
    SessionFixture::TearDown();
  }
};

TEST_F(VanishingStateFiles, AFileRemovedAfterItsOpenIsOpenedAgainByItsName) {
  struct Case {
    zuslid::StateFileMode mode;
    bool existsAfter;
  };
  const Case cases[] = {{zuslid::StateFileMode::openOrCreate, true},
                        {zuslid::StateFileMode::openExisting, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode == zuslid::StateFileMode::openOrCreate ? "open or create" : "open existing");
    zuerr::Status made;
    zuhtl::String path;
    const zuslid::StateFile first =
        zuslid::openStateFile("lock", "vanishing", zuslid::StateFileMode::openOrCreate, true, path, made);
    ASSERT_EQ(made.code, 0);
    ASSERT_GE(first.descriptor, 0);
    close(first.descriptor);
    const std::string file = statePath("lock") + "/vanishing";
    ASSERT_EQ(std::string(path.c_str()), file);

    removedAtNextLook = file;
    zuerr::Status status;
    const zuslid::StateFile opened = zuslid::openStateFile("lock", "vanishing", c.mode, true, path, status);
    EXPECT_TRUE(removedAtNextLook.empty()) << "the file was never looked at";
    EXPECT_EQ(status.code, 0) << zuslid_test::raisedOf(status).orderedData;
    if (c.existsAfter) {
      // A new file under the name, and the descriptor is that file's.
      ASSERT_GE(opened.descriptor, 0);
      EXPECT_TRUE(opened.created);
      struct stat info;
      ASSERT_EQ(realFstat(opened.descriptor, &info), 0);
      EXPECT_EQ(info.st_nlink, 1u);
      EXPECT_EQ(info.st_ino, inodeOf(file));
      close(opened.descriptor);
    } else {
      EXPECT_EQ(opened.descriptor, -1);
      EXPECT_TRUE(opened.missing);
      EXPECT_EQ(inodeOf(file), 0u);
    }
    unlink(file.c_str());
  }
}

}  // namespace
