/*
 * Tests memory segments kept as files in the state directory's shm subdirectory, checked against a
 * Peer process that answers text commands. A growable memory keeps a size word in its ...Size file
 * and its bytes in a ...Contents<size> file. Taking the lock makes a process follow the current
 * size word, and ensureSize under the lock writes a new, larger contents file. The helpers
 * sizeWord and writeSizeWord read and overwrite that word directly, so tests can observe it or
 * corrupt it. Other cases cover size rounding, the fixed-size variant, refused corrupt or
 * truncated files, failed construction and file modes.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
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

// Takes all of its setup and teardown from zuslid_test::SessionFixture.
class SharedMemory : public zuslid_test::SessionFixture {};

// Unlinks each entry that filesIn lists in the directory and ignores failures, so the next loop
// case starts with an empty shm directory.
void removeFilesIn(const std::string& directory) {
  for (const std::string& name : zuslid_test::filesIn(directory)) unlink((directory + "/" + name).c_str());
}

// Reads the first four bytes of the named memory's size file in host byte order; a missing file
// and a short read both give 0, which cannot be told apart from a stored zero.
std::uint32_t sizeWord(const std::string& name) {
  std::uint32_t size = 0;
  FILE* file = std::fopen((statePath("shm") + "/" + name + "GrowableSharedMemorySize").c_str(), "rb");
  if (file != nullptr) {
    if (std::fread(&size, sizeof size, 1, file) != 1) size = 0;
    std::fclose(file);
  }
  return size;
}

// Overwrites the word in place without truncating, so the file must already exist for r+b;
// ASSERT_NE returns only from this helper, so the calling test carries on after a failure here.
void writeSizeWord(const std::string& name, std::uint32_t size) {
  FILE* file = std::fopen((statePath("shm") + "/" + name + "GrowableSharedMemorySize").c_str(), "r+b");
  ASSERT_NE(file, nullptr);
  std::fwrite(&size, sizeof size, 1, file);
  std::fclose(file);
}

// A fresh growable memory is one zeroed 4096-byte page, and a byte written under the lock is seen
// by the peer, which maps the existing contents rather than clearing them.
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
    // Folds every byte into one flag, so a failure is reported once rather than once per byte.
    for (std::uint64_t i = 0; i < memory.getSize(); ++i) zero = zero && memory.getData()[i] == 0;
    EXPECT_TRUE(zero);
    memory.getData()[0] = 42;
  }
  // The lock scope has closed, so the peer can take the lock and read the byte.
  EXPECT_EQ(peer.command("growable grow"), "size=4096 byte0=42");

  // Growth: a new contents file, the old bytes copied, the old file left on disk; another
  // process follows when it takes the lock.
  {
    zuslid::ScopedLock lock(memory, status);
    // 5000 rounds up to the next power of two, 8192, as SizeRounding checks; getData is read again
    // afterwards because growth maps a new file.
    memory.ensureSize(5000, status);
    EXPECT_EQ(memory.getSize(), 8192u);
    EXPECT_EQ(memory.getData()[0], 42);
  }
  // Checked after the scope, so a failure in either the lock or ensureSize shows up here.
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(sizeWord("grow"), 8192u);
  EXPECT_EQ(peer.command("growable grow"), "size=8192 byte0=42");
  const std::vector<std::string> files = zuslid_test::filesIn(statePath("shm"));
  EXPECT_EQ(files, (std::vector<std::string>{"growGrowableSharedMemoryContents4096",
                                             "growGrowableSharedMemoryContents8192",
                                             "growGrowableSharedMemorySize"}));
}

// After this process's memory is destroyed, nothing maps the 16384-byte contents that 10000
// rounded to, so a new peer gets the initial 4096 zeroed bytes.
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

// roundSize rounds up to a power of two with 4096 as the floor; above 0x80000000 it stops at
// 0xFFFFFFFF, the largest 32-bit word, and 2^32 or more gives 0 with an error. For example, 4097
// gives 8192 and 0x80000001 gives 0xFFFFFFFF.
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
    // Labels each failure with the request that caused it.
    SCOPED_TRACE(c.request);
    zuerr::Status status;
    EXPECT_EQ(zuslid::GrowableSharedMemory::roundSize(c.request, status), c.rounded);
    EXPECT_EQ(status.code, c.code);
  }
}

// A fixed-size memory is exactly the 4 bytes asked for, with no page rounding; ensureSize accepts
// up to that size and reports an unsupported feature beyond it.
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
  // None of these is a size roundSize can produce: too small, not a power of two, or just past
  // 0x80000000.
  const std::uint32_t corrupt[] = {0, 7, 4095, 5000, 0x80000001u};
  for (std::uint32_t word : corrupt) {
    SCOPED_TRACE(word);
    zuerr::Status status;
    zuslid::GrowableSharedMemory owner("corrupt", status);
    ASSERT_EQ(status.code, 0);
    writeSizeWord("corrupt", word);
    zuerr::Status locking;
    // owner was built with a valid word, so this lock rereads the tampered word on disk and must
    // refuse it.
    owner.lock(locking);
    EXPECT_EQ(locking.code, static_cast<std::int32_t>(0xBFFA0013));
    // The failed lock holds nothing.
    EXPECT_FALSE(owner.isLocked());
    zuerr::Status second;
    zuslid::GrowableSharedMemory other("corrupt", second);
    EXPECT_EQ(second.code, static_cast<std::int32_t>(0xBFFA0013));
    // Puts a valid word back before the next case opens the same name.
    writeSizeWord("corrupt", 4096);
  }
  // A contents file cut short by someone while it is mapped would fault on first touch.
  zuerr::Status status;
  zuslid::GrowableSharedMemory owner("short", status);
  // Cuts the 4096-byte contents to 100 bytes while owner still maps it.
  ASSERT_EQ(truncate((statePath("shm") + "/shortGrowableSharedMemoryContents4096").c_str(), 100), 0);
  zuerr::Status second;
  // A new opener compares the contents file's length with the size word and refuses, rather than
  // mapping past the end.
  zuslid::GrowableSharedMemory other("short", second);
  const zuslid_test::Raised raised = zuslid_test::raisedOf(second);
  EXPECT_EQ(raised.code, static_cast<std::int32_t>(0xBFFA0013));
  EXPECT_EQ(raised.orderedData, "[{\"type\":\"elaboration\",\"usage\":\"Invalid shared memory size\"}]");
}

// Construction fails when the name includes a directory that does not exist; the memory then has
// no data, and its lock reports a different code instead of touching any file.
TEST_F(SharedMemory, AMemoryThatFailedToBuildRefusesItsLock) {
  for (const bool growable : {false, true}) {
    SCOPED_TRACE(growable);
    zuerr::Status status;
    // Both kinds are driven through SharedMemoryInterface, so the same checks cover each of them.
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

// Even under umask 077 the file comes out 0666; the mask is restored straight after construction
// so the rest of the test process is unaffected.
TEST_F(SharedMemory, FilesAreWritableByEverybody) {
  const mode_t previous = umask(077);
  zuerr::Status status;
  zuslid::FixedSizeSharedMemory memory("modes", 4, status);
  umask(previous);
  struct stat info;
  ASSERT_EQ(stat((statePath("shm") + "/modesSharedMemory").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666u);
}

// Whoever can write the directory can cut a mapped file short; touching the mapping past the
// file's end would kill the process with SIGBUS at its next lock.
TEST_F(SharedMemory, AFileCutShortWhileMappedIsRefusedAtTheNextLock) {
  struct Case {
    const char* file;
    bool growable;
  };
  // Cutting either growable file, or the fixed file, to zero while it is mapped must make the next
  // lock fail.
  const Case cases[] = {{"cutGrowableSharedMemoryContents4096", true},
                        {"cutGrowableSharedMemorySize", true},
                        {"cutSharedMemory", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    zuerr::Status status;
    std::unique_ptr<zuslid::SharedMemoryInterface> memory;
    if (c.growable)
      memory.reset(new zuslid::GrowableSharedMemory("cut", status));
    else
      memory.reset(new zuslid::FixedSizeSharedMemory("cut", 4, status));
    ASSERT_EQ(status.code, 0);
    ASSERT_EQ(truncate((statePath("shm") + "/" + c.file).c_str(), 0), 0);
    zuerr::Status locking;
    memory->lock(locking);
    const zuslid_test::Raised raised = zuslid_test::raisedOf(locking);
    EXPECT_EQ(raised.code, static_cast<std::int32_t>(0xBFFA0013));
    EXPECT_EQ(raised.orderedData, "[{\"type\":\"elaboration\",\"usage\":\"Invalid shared memory size\"}]");
    EXPECT_FALSE(memory->isLocked());
    // Destroys the memory before removing its files, so the next case with the same name creates
    // everything afresh.
    memory.reset();
    removeFilesIn(statePath("shm"));
  }
}

// The size word names the contents every process maps. A word without its file, or naming a
// size beyond the largest contents, is refused: following it with a create would hand this
// process an empty table (and a device another process holds), or make a huge file.
TEST_F(SharedMemory, ASizeWordIsFollowedOnlyToAnExistingFileOfThatSize) {
  zuerr::Status status;
  zuslid::GrowableSharedMemory owner("follow", status);
  ASSERT_EQ(status.code, 0);
  struct Case {
    std::uint32_t word;
    std::uint64_t fileSize;  // 0: no file
  };
  // A word with no file, a file too short, a file one byte too long, and two words beyond the 16
  // MiB maximum with no file; each must be refused without creating a contents file.
  const Case cases[] = {{8192, 0}, {8192, 4096}, {8192, 8193}, {0x10000000u, 0}, {0x2000000u, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const std::string contents = statePath("shm") + "/followGrowableSharedMemoryContents" + std::to_string(c.word);
    if (c.fileSize != 0) {
      const int fd = open(contents.c_str(), O_RDWR | O_CREAT, 0666);
      ASSERT_EQ(ftruncate(fd, static_cast<off_t>(c.fileSize)), 0);
      close(fd);
    }
    writeSizeWord("follow", c.word);
    zuerr::Status second;
    zuslid::GrowableSharedMemory other("follow", second);
    EXPECT_EQ(second.code, static_cast<std::int32_t>(0xBFFA0013));
    // Afterwards a file exists only where the case itself made one.
    EXPECT_EQ(access(contents.c_str(), F_OK) == 0, c.fileSize != 0) << "nothing was made";
    unlink(contents.c_str());
    writeSizeWord("follow", 4096);
  }
  // The largest contents is 16 MiB; growth beyond it is refused, up to it allowed.
  zuslid::ScopedLock lock(owner, status);
  // One byte past the maximum fails and keeps the 4096 mapping; the maximum itself succeeds.
  owner.ensureSize(zuslid::GrowableSharedMemory::kMaximumContents + 1, status);
  EXPECT_EQ(status.code, static_cast<std::int32_t>(0xBFFA0013));
  EXPECT_EQ(owner.getSize(), 4096u);
  zuerr::Status largest;
  owner.ensureSize(zuslid::GrowableSharedMemory::kMaximumContents, largest);
  EXPECT_EQ(largest.code, 0);
  EXPECT_EQ(owner.getSize(), zuslid::GrowableSharedMemory::kMaximumContents);
}

// A peer that mapped before the growth, and still holds that mapping, sees the new size and byte
// on its next read.
TEST_F(SharedMemory, APeerThatKeepsItsMappingFollowsAGrowth) {
  Peer peer;
  zuerr::Status status;
  zuslid::GrowableSharedMemory memory("kept", status);
  ASSERT_EQ(peer.command("map kept"), "ok");
  EXPECT_EQ(peer.command("mapped"), "size=4096 byte0=0");
  {
    zuslid::ScopedLock lock(memory, status);
    memory.ensureSize(4097, status);
    memory.getData()[0] = 9;
  }
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(peer.command("mapped"), "size=8192 byte0=9");
}

}  // namespace
