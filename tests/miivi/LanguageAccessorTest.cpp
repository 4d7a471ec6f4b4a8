// The language of the auxiliary library's reports.
#include "miivi/LanguageAccessor.h"

#include <gtest/gtest.h>

#include <cstring>

#include "miivi/IviWrapper.h"

namespace {

// Name that fakeGetLangStr reports. Each row of HostProbe sets it before probing.
std::string hostLanguage;
// While false, fakeLookup reports GetLangStr as absent. HostProbe uses this to check a probe where
// one of the two functions cannot be found.
bool withGetLangStr = true;
bool withPStrCmp = true;

// Writes a length-prefixed name: byte 0 holds the length and the characters follow with no
// terminator. For example, "French" becomes the byte 6 followed by its six letters. The cast keeps
// only the low byte of the length, so only names up to 255 characters come out whole.
std::int32_t fakeGetLangStr(unsigned char* name) {
  name[0] = static_cast<unsigned char>(hostLanguage.size());
  std::memcpy(name + 1, hostLanguage.data(), hostLanguage.size());
  return 0;
}

// Returns 0 only when both length bytes agree and the bytes after them match, otherwise 1. Since
// the lengths must be equal first, comparing a[0] bytes covers both strings.
std::int32_t fakePStrCmp(const unsigned char* a, const unsigned char* b) {
  return a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0 ? 0 : 1;
}

// Resolves only the two names the probe needs, and each only while its switch is on. Any other
// name gives nullptr.
void* fakeLookup(const char* name) {
  if (withGetLangStr && std::strcmp(name, "GetLangStr") == 0) return reinterpret_cast<void*>(&fakeGetLangStr);
  if (withPStrCmp && std::strcmp(name, "PStrCmp") == 0) return reinterpret_cast<void*>(&fakePStrCmp);
  return nullptr;
}

// Expected results: exact names give 1 to 5. English, the shortened "Frenc", the lengthened
// "Germanx" and the empty name give 0. The fake compare needs equal lengths, so a prefix or a
// longer name never matches.
TEST(LanguageAccessor, HostProbe) {
  const struct {
    const char* name;
    std::int32_t language;
  } rows[] = {{"French", 1}, {"German", 2}, {"Japanese", 3}, {"Korean", 4}, {"ChineseS", 5},
              {"English", 0}, {"Frenc", 0},  {"Germanx", 0},  {"", 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    hostLanguage = row.name;
    withGetLangStr = withPStrCmp = true;
    EXPECT_EQ(miivi::probeHostLanguage(fakeLookup), row.language);
  }
  // With either symbol missing, the probe gives 0 even for a name that would otherwise give 3.
  hostLanguage = "Japanese";
  withGetLangStr = false;
  EXPECT_EQ(miivi::probeHostLanguage(fakeLookup), 0);
  withGetLangStr = true;
  withPStrCmp = false;
  EXPECT_EQ(miivi::probeHostLanguage(fakeLookup), 0);
  // This test program is no graphical environment.
  EXPECT_EQ(miivi::probeHostLanguage(miivi::findGlobalSymbol), 0);
}

// Handle 9 was registered with 3 and gets 3. Handle 10 is not registered and gets the default 2.
// Handle 0 also gets the default, even though a session was registered under 0 with 4.
TEST(LanguageAccessor, SessionsOfItsRegistryGiveTheirLanguageOthersTheDefault) {
  miivi::SessionRegistry<miivi::Session> registry;
  miivi::LanguageAccessor<miivi::Session> accessor(&registry, 2);
  registry.registerSession(9, std::make_shared<miivi::Session>(nullptr, 3, false));
  registry.registerSession(0, std::make_shared<miivi::Session>(nullptr, 4, false));
  miivi::IviWrapper nine(9), other(10), none(0);
  EXPECT_EQ(accessor.getLanguage(nine), 3u);
  EXPECT_EQ(accessor.getLanguage(other), 2u);
  // Handle 0 never looks into the registry.
  EXPECT_EQ(accessor.getLanguage(none), 2u);
  // Changing the default changes the answer for unregistered handles from then on.
  accessor.setDefaultLanguage(7);
  EXPECT_EQ(accessor.getLanguage(other), 7u);
}

TEST(LanguageAccessor, TheProcessAccessorUsesTheDefaultOutsideTheEnvironment) {
  miivi::IviWrapper wrapper(12345);
  auto& accessor = miivi::LanguageAccessor<miivi::Session>::instance();
  // instance() hands back the same object on every call.
  EXPECT_EQ(&accessor, &miivi::LanguageAccessor<miivi::Session>::instance());
  EXPECT_EQ(accessor.getLanguage(wrapper), 0u);
}

}  // namespace
