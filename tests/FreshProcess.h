// A scenario whose premise is the state of a whole process (a library not loaded yet) runs in a
// fresh process of the test program for every run of its test, repeated or not: the death
// test's re-executing style starts the program again for the one test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

namespace zutest {

// Passes when the scenario's expectations hold in the fresh process.
inline void expectToPassInAFreshProcess(void (*scenario)()) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        scenario();
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace zutest
