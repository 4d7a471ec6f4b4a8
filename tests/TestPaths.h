#ifndef ZU_TESTS_TESTPATHS_H
#define ZU_TESTS_TESTPATHS_H

#include <cstdlib>
#include <string>

namespace zutest {

// The source and build trees: from ctest's environment, else the trees the test was built
// from, so that a test program run by hand from any directory finds its files.
inline std::string sourceDir() {
  const char* dir = std::getenv("ZU_TEST_SOURCE_DIR");
  return dir != nullptr && dir[0] != '\0' ? dir : ZU_TEST_SOURCE_DIR_DEFAULT;
}

inline std::string binaryDir() {
  const char* dir = std::getenv("ZU_TEST_BINARY_DIR");
  return dir != nullptr && dir[0] != '\0' ? dir : ZU_TEST_BINARY_DIR_DEFAULT;
}

}  // namespace zutest

#endif
