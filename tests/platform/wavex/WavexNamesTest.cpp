// The stand-in offers every name of the general driver's interface; the variant lacks one.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Reads WAVEX_NAMES_FILE one name per line, skipping empty lines and lines starting with '#'.
// EXPECT rather than ASSERT is used inside this helper, so a missing file yields an empty list
// that the size check then rejects.
std::vector<std::string> generalDriverNames() {
  std::ifstream file(WAVEX_NAMES_FILE);
  EXPECT_TRUE(file.good()) << WAVEX_NAMES_FILE;
  std::vector<std::string> names;
  for (std::string line; std::getline(file, line);)
    if (!line.empty() && line[0] != '#') names.push_back(line);
  return names;
}

TEST(WavexNames, LibraryResolvesExactlyTheNamesItShould) {
  const std::vector<std::string> names = generalDriverNames();
  // Guards the list itself: exactly 187 names must be read.
  ASSERT_EQ(names.size(), 187u);
  void* library = dlopen(WAVEX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  std::vector<std::string> unresolved;
  for (const std::string& name : names)
    if (dlsym(library, name.c_str()) == nullptr) unresolved.push_back(name);
  // The unresolved names must equal WAVEX_MISSING_NAMES in file order; an extra or missing
  // resolution fails.
  EXPECT_EQ(unresolved, std::vector<std::string>(WAVEX_MISSING_NAMES));
  dlclose(library);
}

}  // namespace
