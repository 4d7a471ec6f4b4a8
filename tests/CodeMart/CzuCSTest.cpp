/*
 * Tests CodeMart::CzuCS as a recursive lock: the owner's nested locks raise its depth, unlocks
 * from other threads are ignored, and an unlock of a free section leaves the depth at 0. Other
 * tests point the real-time flag file at temporary files to check when sections use priority
 * inheritance, and that concurrent callers read the file only once.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "CodeMart/CzuCS.h"

namespace {

// Creates a unique temporary file with mkstemp, closes the descriptor, writes the content through
// the path and returns the path; the caller unlinks it.
std::string flagFile(const char* content) {
  char pattern[] = "/tmp/zu_realtime_XXXXXX";
  const int fd = mkstemp(pattern);
  close(fd);
  std::ofstream(pattern) << content;
  return pattern;
}

TEST(CzuCS, NestedLocksOfTheOwnerAndStrayUnlocks) {
  CodeMart::CzuCS section;
  EXPECT_EQ(section.creationResult(), 0);
  EXPECT_TRUE(section.lock(0xFFFFFFFF));
  EXPECT_TRUE(section.lock(0xFFFFFFFF));
  EXPECT_EQ(section.depth(), 2);
  // Another thread's unlock is ignored.
  std::thread([&section] { section.unlock(); }).join();
  EXPECT_EQ(section.depth(), 2);
  EXPECT_TRUE(section.isHeldByCurrentThread());
  section.unlock();
  section.unlock();
  EXPECT_FALSE(section.isHeldByCurrentThread());
  // The section is already free here, and this extra unlock leaves the depth at 0.
  section.unlock();
  EXPECT_EQ(section.depth(), 0);
  // Free again: another thread takes it.
  bool taken = false;
  std::thread([&] {
    taken = section.lock(0xFFFFFFFF);
    section.unlock();
  }).join();
  EXPECT_TRUE(taken);
}

// Stray unlocks while the owner locks and unlocks: the stray thread must not even read the
// owner's lock depth (a data race that ThreadSanitizer reports), and the section stays consistent.
TEST(CzuCS, StrayUnlocksDuringTheOwnersUseLeaveItAlone) {
  CodeMart::CzuCS section;
  std::atomic<bool> done{false};
  std::thread stray([&] {
    while (!done.load()) section.unlock();
  });
  for (int i = 0; i < 2000; ++i) {
    section.lock(0xFFFFFFFF);
    section.lock(0xFFFFFFFF);
    EXPECT_EQ(section.depth(), 2);
    section.unlock();
    section.unlock();
  }
  done = true;
  stray.join();
  EXPECT_FALSE(section.isHeldByCurrentThread());
  EXPECT_EQ(section.depth(), 0);
}

// Going by the table, a missing, empty or "0" file means no real-time kernel, and "1" or "11"
// means one. Each path change yields a fresh answer, and a section created afterwards uses
// priority inheritance only when the answer is true.
TEST(CzuCS, PriorityInheritanceOnlyOnARealTimeKernel) {
  struct Case {
    const char* content;  // null: no flag file
    bool realTime;
  };
  const Case cases[] = {{nullptr, false}, {"0\n", false}, {"1\n", true}, {"", false}, {"11", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "(none)");
    const std::string path = c.content ? flagFile(c.content) : std::string("/nonexistent/realtime");
    CodeMart::internal::setRealTimeFlagFileForTesting(path.c_str());
    EXPECT_EQ(CodeMart::isRealTimeKernel(), c.realTime);
    CodeMart::CzuCS section;
    EXPECT_EQ(section.usesPriorityInheritance(), c.realTime);
    if (c.content) unlink(path.c_str());
  }
  // Resets the flag path with null once the last case's file is gone.
  CodeMart::internal::setRealTimeFlagFileForTesting(nullptr);
}

TEST(CzuCS, TheFlagFileIsReadOnceHoweverManyThreadsAsk) {
  const std::string path = flagFile("1");
  CodeMart::internal::setRealTimeFlagFileForTesting(path.c_str());
  std::atomic<int> realTime{0};
  std::thread threads[4];
  for (std::thread& thread : threads)
    thread = std::thread([&realTime] { realTime += CodeMart::isRealTimeKernel() ? 1 : 0; });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(realTime.load(), 4);
  // All four concurrent callers saw true, from a single read of the file set at the start of this
  // test.
  EXPECT_EQ(CodeMart::internal::realTimeProbeCountForTesting(), 1);
  unlink(path.c_str());
  CodeMart::internal::setRealTimeFlagFileForTesting(nullptr);
}

}  // namespace
