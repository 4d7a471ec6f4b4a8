/*
 * Tests the cross-process mutex, whose lock file lives in the state directory's lock subdirectory,
 * and the named semaphore wrapper. A Peer process probes the file lock with trylock while this
 * process locks recursively or from a second thread. This shows the file lock is taken at the
 * first lock and released at the last unlock. Other cases check that the lock file is made 0666
 * and emptied on open whatever the umask, that an unopenable path is reported with its errno and
 * refuses later locks, and that new semaphores get group permissions.
 */
#include <gtest/gtest.h>
#include <semaphore.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>

#include "tests/zuslid/SessionTestSupport.h"
#include "tests/zuslid/SlidTestSupport.h"
#include "zuslid/utilities/CrossProcessSemaphore.h"
#include "zuslid/utilities/MutexCrossProcess.h"

namespace {

using zuslid_test::Peer;
using zuslid_test::statePath;

class MutexCrossProcess : public zuslid_test::SessionFixture {};

TEST_F(MutexCrossProcess, RecursionTakesTheFileLockOnce) {
  Peer peer;
  zuerr::Status status;
  zuslid::MutexCrossProcess mutex("recursive", status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(peer.command("trylock recursive"), "free");
  // Three nested locks; the peer stays shut out until the third unlock brings the count back to
  // zero.
  for (int i = 0; i < 3; ++i) mutex.lock(status);
  EXPECT_TRUE(mutex.isLocked());
  EXPECT_EQ(peer.command("trylock recursive"), "busy");
  mutex.unlock();
  mutex.unlock();
  EXPECT_TRUE(mutex.isLocked());
  EXPECT_EQ(peer.command("trylock recursive"), "busy");
  mutex.unlock();
  EXPECT_FALSE(mutex.isLocked());
  EXPECT_EQ(peer.command("trylock recursive"), "free");
  EXPECT_EQ(status.code, 0);
}

TEST_F(MutexCrossProcess, ExcludesAnotherThreadOfTheProcess) {
  zuerr::Status status;
  zuslid::MutexCrossProcess mutex("threads", status);
  mutex.lock(status);
  bool entered = false;
  // The thread captures mutex and entered by reference and blocks in ScopedLock while this thread
  // holds the mutex, so exclusion inside one process is checked as well.
  std::thread other([&] {
    zuerr::Status otherStatus;
    zuslid::ScopedLock lock(mutex, otherStatus);
    entered = true;
  });
  // The other thread cannot enter before the release; after it, join waits for it to pass.
  EXPECT_FALSE(entered);
  mutex.unlock();
  other.join();
  EXPECT_TRUE(entered);
}

TEST_F(MutexCrossProcess, LockFileIsSharedAndTruncatedWhateverTheCreationMask) {
  const std::string path = statePath("lock") + "/masked";
  const mode_t previous = umask(077);
  {
    zuerr::Status status;
    zuslid::MutexCrossProcess mutex("masked", status);
    EXPECT_EQ(status.code, 0);
  }
  // The library leaves the process's mask alone.
  EXPECT_EQ(umask(previous), 077);
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666u);

  // Puts content into the existing file so the reopen can show that it is truncated to zero
  // length.
  std::ofstream(path) << "left over";
  zuerr::Status status;
  zuslid::MutexCrossProcess reopened("masked", status);
  EXPECT_EQ(status.code, 0);
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_size, 0);
}

TEST_F(MutexCrossProcess, AnUnopenableLockFileIsReportedWithItsPath) {
  zuerr::Status status;
  zuslid::MutexCrossProcess mutex("no/such/directory", status);
  const zuslid_test::Raised raised = zuslid_test::raisedOf(status);
  EXPECT_EQ(raised.code, -52006);
  EXPECT_EQ(raised.errorConstant, "zuapalerr_resourceNotFound");
  EXPECT_EQ(raised.orderedData,
            "[{\"type\":\"elaboration\",\"usage\":\"kSidlInvalidFileHandle\"},"
            "{\"type\":\"usage\",\"usage\":\"kUsageTypeFilePath\",\"value\":\"" +
                statePath("lock") +
                "/no/such/directory\",\"value_type\":\"string\"},"
                "{\"type\":\"usage\",\"usage\":\"kSidlUsageTypeErrno\",\"value\":2,"
                "\"value_type\":\"int32_t\"}]");
  zuerr::Status later;
  mutex.lock(later);
  EXPECT_EQ(later.code, -52003) << "a mutex that failed to build is not used";
}

TEST_F(MutexCrossProcess, SemaphoreNameBeyondThePlatformLimitFails) {
  zuerr::Status status;
  // 260 characters exceed the semaphore name limit; timedWait on the failed semaphore returns
  // false with the same code instead of waiting.
  zuslid::CrossProcessSemaphore semaphore(std::string(260, 'n').c_str(), 1, status);
  EXPECT_EQ(status.code, -52005);
  zuerr::Status wait;
  EXPECT_FALSE(semaphore.timedWait(0, wait));
  EXPECT_EQ(wait.code, -52005);
}

TEST_F(MutexCrossProcess, SemaphoresAreMadeForTheGroupWhateverTheCreationMask) {
  const std::string name = "zuslidModeProbe_" + std::to_string(getpid());
  const std::string file = "/dev/shm/sem." + name;
  const mode_t previous = umask(077);
  {
    zuerr::Status status;
    zuslid::CrossProcessSemaphore semaphore(name.c_str(), 1, status);
    EXPECT_EQ(status.code, 0);
  }
  umask(previous);
  struct stat info;
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0660u);
  // A semaphore that exists is opened as it is: its mode is not this process's to set.
  ASSERT_EQ(chmod(file.c_str(), 0600), 0);
  {
    zuerr::Status status;
    zuslid::CrossProcessSemaphore semaphore(name.c_str(), 1, status);
    EXPECT_EQ(status.code, 0);
  }
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  sem_unlink(("/" + name).c_str());
}

}  // namespace
