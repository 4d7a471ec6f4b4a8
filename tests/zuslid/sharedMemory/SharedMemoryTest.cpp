#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/zuslid/SessionTestSupport.h"
#include "tests/zuslid/SlidTestSupport.h"
#include "zuslid/sharedMemory/FixedSizeSharedMemory.h"
#include "zuslid/sharedMemory/GrowableSharedMemory.h"

namespace {

using zuslid_test::Peer;
using zuslid_test::statePath;

class SharedMemory : public zuslid_test::SessionFixture {};

std::uint32_t sizeWord(const std::string& name) {
  std::uint32_t size = 0;
  FILE* file = std::fopen((statePath("shm") + "/" + name + "GrowableSharedMemorySize").c_str(), "rb");
  if (file != nullptr) {
    if (std::fread(&size, sizeof size, 1, file) != 1) size = 0;
    std::fclose(file);
  }
  return size;
}

void writeSizeWord(const std::string& name, std::uint32_t size) {
  FILE* file = std::fopen((statePath("shm") + "/" + name + "GrowableSharedMemorySize").c_str(), "r+b");
  ASSERT_NE(file, nullptr);
  std::fwrite(&size, sizeof size, 1, file);
  std::fclose(file);
}

TEST_F(SharedMemory, GrowableStartsZeroedAndIsSharedWithoutClearing) {
  Peer peer;
  zuerr::Status status;
  zuslid::GrowableSharedMemory memory("grow", status);
  ASSERT_EQ(status.code, 0);
  {
    zuslid::ScopedLock lock(memory, status);
    EXPECT_EQ(memory.getSize(), 4096u);
    EXPECT_EQ(sizeWord("grow"), 4096u);
    bool zero = true;
    for (std::uint64_t i = 0; i < memory.getSize(); ++i) zero = zero && memory.getData()[i] == 0;
    EXPECT_TRUE(zero);
    memory.getData()[0] = 42;
  }
  EXPECT_EQ(peer.command("growable grow"), "size=4096 byte0=42");

  // Growth: a new contents file, the old bytes copied, the old file left on disk; another
  // process follows when it takes the lock.
  {
    zuslid::ScopedLock lock(memory, status);
    memory.ensureSize(5000, status);
    EXPECT_EQ(memory.getSize(), 8192u);
    EXPECT_EQ(memory.getData()[0], 42);
  }
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(sizeWord("grow"), 8192u);
  EXPECT_EQ(peer.command("growable grow"), "size=8192 byte0=42");
  const std::vector<std::string> files = zuslid_test::filesIn(statePath("shm"));
  EXPECT_EQ(files, (std::vector<std::string>{"growGrowableSharedMemoryContents4096",
                                             "growGrowableSharedMemoryContents8192",
                                             "growGrowableSharedMemorySize"}));
}

TEST_F(SharedMemory, ContentsLiveAsLongAsSomeProcessMapsThem) {
  {
    zuerr::Status status;
    zuslid::GrowableSharedMemory memory("lifetime", status);
    zuslid::ScopedLock lock(memory, status);
    memory.ensureSize(10000, status);
    memory.getData()[0] = 7;
  }
  // Nobody maps the files any more: the next user starts afresh.
  Peer peer;
  EXPECT_EQ(peer.command("growable lifetime"), "size=4096 byte0=0");
}

TEST_F(SharedMemory, SizeRounding) {
  struct Case {
    std::uint64_t request;
    std::uint64_t rounded;
    std::int32_t code;
  };
  const Case cases[] = {{0, 4096, 0},
                        {4096, 4096, 0},
                        {4097, 8192, 0},
                        {8192, 8192, 0},
                        {8193, 16384, 0},
                        {0x80000000u, 0x80000000u, 0},
                        {0x80000001u, 0xFFFFFFFFu, 0},
                        {0xFFFFFFFFu, 0xFFFFFFFFu, 0},
                        {0x100000000u, 0, static_cast<std::int32_t>(0xBFFA0056)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    zuerr::Status status;
    EXPECT_EQ(zuslid::GrowableSharedMemory::roundSize(c.request, status), c.rounded);
    EXPECT_EQ(status.code, c.code);
  }
}

TEST_F(SharedMemory, FixedSizeRefusesToGrow) {
  zuerr::Status status;
  zuslid::FixedSizeSharedMemory memory("fixed", 4, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(memory.getSize(), 4u);
  memory.ensureSize(4, status);
  EXPECT_EQ(status.code, 0);
  memory.ensureSize(5, status);
  EXPECT_EQ(zuslid_test::raisedOf(status).errorConstant, "zuapalerr_featureUnsupported");
  EXPECT_EQ(status.code, -52002);
}

TEST_F(SharedMemory, CorruptSizeWordsAndShortFilesAreRefused) {
  const std::uint32_t corrupt[] = {0, 7, 4095, 5000, 0x80000001u};
  for (std::uint32_t word : corrupt) {
    SCOPED_TRACE(word);
    zuerr::Status status;
    zuslid::GrowableSharedMemory owner("corrupt", status);
    ASSERT_EQ(status.code, 0);
    writeSizeWord("corrupt", word);
    zuerr::Status locking;
    owner.lock(locking);
    EXPECT_EQ(locking.code, static_cast<std::int32_t>(0xBFFA0013));
    // The failed lock holds nothing.
    EXPECT_FALSE(owner.isLocked());
    zuerr::Status second;
    zuslid::GrowableSharedMemory other("corrupt", second);
    EXPECT_EQ(second.code, static_cast<std::int32_t>(0xBFFA0013));
    writeSizeWord("corrupt", 4096);
  }
  // A contents file cut short by someone while it is mapped would fault on first touch.
  zuerr::Status status;
  zuslid::GrowableSharedMemory owner("short", status);
  ASSERT_EQ(truncate((statePath("shm") + "/shortGrowableSharedMemoryContents4096").c_str(), 100), 0);
  zuerr::Status second;
  zuslid::GrowableSharedMemory other("short", second);
  const zuslid_test::Raised raised = zuslid_test::raisedOf(second);
  EXPECT_EQ(raised.code, static_cast<std::int32_t>(0xBFFA0013));
  EXPECT_EQ(raised.orderedData, "[{\"type\":\"elaboration\",\"usage\":\"Invalid shared memory size\"}]");
}

TEST_F(SharedMemory, AMemoryThatFailedToBuildRefusesItsLock) {
  for (const bool growable : {false, true}) {
    SCOPED_TRACE(growable);
    zuerr::Status status;
    std::unique_ptr<zuslid::SharedMemoryInterface> memory;
    if (growable)
      memory.reset(new zuslid::GrowableSharedMemory("no/such/directory", status));
    else
      memory.reset(new zuslid::FixedSizeSharedMemory("no/such/directory", 4, status));
    EXPECT_EQ(status.code, -52006);
    EXPECT_EQ(memory->getData(), nullptr);
    zuerr::Status later;
    zuslid::ScopedLock lock(*memory, later);
    EXPECT_EQ(later.code, -52003);
    EXPECT_FALSE(memory->isLocked());
  }
}

TEST_F(SharedMemory, FilesAreWritableByEverybody) {
  const mode_t previous = umask(077);
  zuerr::Status status;
  zuslid::FixedSizeSharedMemory memory("modes", 4, status);
  umask(previous);
  struct stat info;
  ASSERT_EQ(stat((statePath("shm") + "/modesSharedMemory").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666u);
}

}  // namespace
