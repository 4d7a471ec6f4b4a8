// The engine exports every function that its callers resolve by name, and nothing else.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ivi.h"

namespace {

std::vector<std::string> resolvedNames() {
  std::ifstream file(IVI_ENGINE_NAMES_FILE);
  EXPECT_TRUE(file.good()) << IVI_ENGINE_NAMES_FILE;
  std::vector<std::string> names;
  for (std::string line; std::getline(file, line);)
    if (!line.empty() && line[0] != '#') names.push_back(line);
  return names;
}

// The functions that a shared library defines and exports, from its dynamic symbol table.
std::set<std::string> exportedFunctions(const char* path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  std::vector<char> image(static_cast<size_t>(std::max<std::streamoff>(file.tellg(), 0)));
  file.seekg(0);
  file.read(image.data(), static_cast<std::streamsize>(image.size()));
  std::set<std::string> names;
  if (image.size() < sizeof(Elf64_Ehdr)) return names;
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.data());
  // The section headers are read with the 64-bit ELF layout, at offset e_shoff.
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.data() + header->e_shoff);
  for (int i = 0; i < header->e_shnum; ++i) {
    if (sections[i].sh_type != SHT_DYNSYM) continue;
    // The sh_link field of the dynamic symbol section gives the index of its string table section.
    const char* strings = image.data() + sections[sections[i].sh_link].sh_offset;
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image.data() + sections[i].sh_offset);
    const size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
    for (size_t k = 0; k < count; ++k) {
      const unsigned char bind = ELF64_ST_BIND(symbols[k].st_info);
      // Undefined symbols are imports, and local ones are not visible to other objects. Only
      // defined global or weak symbols are kept.
      if (symbols[k].st_shndx != SHN_UNDEF && (bind == STB_GLOBAL || bind == STB_WEAK))
        names.insert(strings + symbols[k].st_name);
    }
  }
  return names;
}

TEST(ExportedNames, EveryResolvedNameIsExported) {
  const std::vector<std::string> wanted = resolvedNames();
  // The fixed count catches a names file that was cut short or grew without the test being
  // updated.
  ASSERT_EQ(wanted.size(), 234u);
  const std::set<std::string> exported = exportedFunctions(IVI_ENGINE_LIBRARY);
  std::vector<std::string> missing;
  for (const std::string& name : wanted)
    if (exported.count(name) == 0) missing.push_back(name);
  EXPECT_EQ(missing, std::vector<std::string>());
}

TEST(ExportedNames, OnlyEngineFunctionsAreExported) {
  // regex_match must match the whole name: "Ivi", optional letters, an underscore, then more
  // characters. "Ivi_LockSession" matches; "malloc" does not.
  const std::regex engineName("Ivi[A-Za-z]*_[A-Za-z0-9_]+");
  std::vector<std::string> foreign;
  for (const std::string& name : exportedFunctions(IVI_ENGINE_LIBRARY))
    if (!std::regex_match(name, engineName)) foreign.push_back(name);
  EXPECT_EQ(foreign, std::vector<std::string>());
}

TEST(ExportedNames, EveryNameResolvesAtRunTime) {
  // RTLD_NOW resolves every symbol at load time, so a missing dependency fails here rather than at
  // a later call.
  void* library = dlopen(IVI_ENGINE_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
  ASSERT_NE(library, nullptr) << dlerror();
  std::vector<std::string> unresolved;
  for (const std::string& name : resolvedNames())
    if (dlsym(library, name.c_str()) == nullptr) unresolved.push_back(name);
  EXPECT_EQ(unresolved, std::vector<std::string>());
  dlclose(library);
}

// Callers that load "libivi.so" by name must reach the engine that the driver links, not a
// second copy without its sessions.
TEST(ExportedNames, LoadingByNameFindsTheLinkedEngine) {
  void* library = dlopen("libivi.so", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_EQ(dlsym(library, "Ivi_LockSession"), reinterpret_cast<void*>(&Ivi_LockSession));
  dlclose(library);
}

}  // namespace
