/*
 * Tests zuxlator sessions, which cache translators by name and destroy them when the session ends.
 * zuxlator_findXlator first tries translators registered in the process, such as the fixtures'
 * FakeXlator. Other names go to a manager library loaded by soname, and the session attempts that
 * load only once. Each cache entry records the destroyer the session will use. Static and dynamic
 * descriptions are looked up through the named translator's function table, only within that
 * table's declared size. FakeXlator counters are reset before each test, and StandInManager
 * counters when it is constructed, so every count starts at zero.
 */
#include "support/zuxlator/Session.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "TestPaths.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "XlatorFixtures.h"
#include "support/zuxlator/Registration.h"

namespace {

using xlatortest::FakeXlator;
using xlatortest::member;

// What the stand-in manager counts (platform/zuxlator).
struct StandInCounters {
  int sessionsCreated;
  int sessionsDestroyed;
  int xlatorsCreated;
  // The manager gives a translator back either through its own release path or by destroying it
  // directly. Tests check which of the two happened.
  int xlatorsReleasedByManager;
  int xlatorsDestroyedDirectly;
  int lastReserved;
};

// Makes the stand-in manager library available under its file name while it lives: a library
// loaded by path is found again when it is loaded by its soname.
class StandInManager {
 public:
  // Loads the library by full path and resolves its counter accessor. Any missing piece leaves
  // loaded() false, so tests can assert on it before touching counters().
  StandInManager() {
    path_ = zutest::binaryDir() + "/platform/zuxlator/libzuxlator.so.1";
    handle_ = dlopen(path_.c_str(), RTLD_NOW);
    if (handle_ == nullptr) return;
    auto counters = reinterpret_cast<StandInCounters* (*)()>(dlsym(handle_, "zuxlatorstandin_counters"));
    counters_ = counters != nullptr ? counters() : nullptr;
    // Value-initialising zeroes every counter, so counts left over from an earlier StandInManager
    // never leak into a test.
    if (counters_ != nullptr) *counters_ = StandInCounters{};
  }
  ~StandInManager() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  // A copy would call dlclose a second time on the same handle.
  StandInManager(const StandInManager&) = delete;
  StandInManager& operator=(const StandInManager&) = delete;

  bool loaded() const { return handle_ != nullptr && counters_ != nullptr; }
  const std::string& path() const { return path_; }
  // Precondition: loaded() is true, otherwise counters_ is null.
  const StandInCounters& counters() const { return *counters_; }

 private:
  std::string path_;
  void* handle_ = nullptr;
  StandInCounters* counters_ = nullptr;
};

// Routes unique_ptr destruction through zuxlator_destroySession, so session.reset() triggers the
// translator destruction the tests count.
struct SessionDeleter {
  void operator()(zuxlator::Session* session) const { zuxlator_destroySession(session); }
};
using SessionPtr = std::unique_ptr<zuxlator::Session, SessionDeleter>;

// A failed creation is recorded as a test failure, but the possibly null pointer is still
// returned.
SessionPtr newSession() {
  zuerr::Status status;
  SessionPtr session(zuxlator_createSession(&status));
  EXPECT_EQ(0, status.code);
  return session;
}

// Returns "<null>" when the translator gives nothing. Otherwise the text is copied and the
// original freed through the same allocator with size 0, which the allocator test shows means
// free.
std::string staticText(zuxlator::Session* session, std::int32_t code, const char* name,
                       zuerr::Status& status) {
  char* text = zuxlator_getStaticDesc(session, code, name, 0, zuxlator_defaultAlloc, nullptr, &status);
  if (text == nullptr) return "<null>";
  std::string copy = text;
  zuxlator_defaultAlloc(text, 0, nullptr, nullptr);
  return copy;
}

class XlatorSession : public ::testing::Test {
 protected:
  // FakeXlator::instance() is shared by all tests, so its counters and texts must start fresh each
  // time.
  void SetUp() override { FakeXlator::reset(); }
};

TEST_F(XlatorSession, RegisteredTranslatorIsCreatedOnceAndDestroyedWithTheSession) {
  SessionPtr session = newSession();
  zuerr::Status status;
  // The second lookup must hit the cache, which the created count of 1 confirms.
  zuxlator_xlator* first = zuxlator_findXlator(session.get(), "test_fake", &status);
  zuxlator_xlator* second = zuxlator_findXlator(session.get(), "test_fake", &status);
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(1, FakeXlator::instance().created);
  ASSERT_EQ(1u, session->cacheCount);
  EXPECT_STREQ("test_fake", session->cache[0].name.c_str());
  // A translator registered in the process is destroyed through the session's local destroyer, not
  // through the manager.
  EXPECT_EQ(&session->localDestroyer, session->cache[0].destroyer);
  session.reset();
  EXPECT_EQ(1, FakeXlator::instance().destroyed);
}

TEST_F(XlatorSession, FirstRegistrationOfANameWins) {
  // A later registration of the same name, with a factory that fails. The lookup still succeeds,
  // so the earlier registration is used.
  zuxlator::LocalXlatorRegistration shadow("test_fake", "{}", xlatortest::failingFactory);
  SessionPtr session = newSession();
  zuerr::Status status;
  EXPECT_NE(nullptr, zuxlator_findXlator(session.get(), "test_fake", &status));
  EXPECT_EQ(0, status.code);
}

TEST_F(XlatorSession, CacheGrowsAndEveryTranslatorIsDestroyedOnce) {
  std::vector<std::string> names;
  std::vector<std::unique_ptr<zuxlator::LocalXlatorRegistration>> registrations;
  // Thirteen distinct names give the cache thirteen entries, one created and one destroyed per
  // name.
  for (int i = 0; i < 13; ++i) names.push_back("grow_" + std::to_string(i));
  for (const std::string& name : names) {
    registrations.push_back(
        std::make_unique<zuxlator::LocalXlatorRegistration>(name.c_str(), "{}", FakeXlator::factory));
  }
  SessionPtr session = newSession();
  zuerr::Status status;
  for (const std::string& name : names)
    EXPECT_NE(nullptr, zuxlator_findXlator(session.get(), name.c_str(), &status));
  // This second pass must be served from the cache, leaving the created and cacheCount values at
  // 13.
  for (const std::string& name : names) zuxlator_findXlator(session.get(), name.c_str(), &status);
  EXPECT_EQ(0, status.code);
  EXPECT_EQ(13u, session->cacheCount);
  EXPECT_EQ(13, FakeXlator::instance().created);
  session.reset();
  EXPECT_EQ(13, FakeXlator::instance().destroyed);
}

TEST_F(XlatorSession, FactoryFailuresCacheNothing) {
  struct Row {
    const char* name;
    std::int32_t code;
    std::string debug;
  };
  // test_failing keeps the factory's own status code, and no zuxlator_debug member is expected for
  // it.
  const Row rows[] = {
      // A factory that gives nothing must not look like success.
      {"test_null", -52006, R"({"debug":"xlator not created","xlatorName":"test_null"})"},
      {"test_failing", -52003, "<absent>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SessionPtr session = newSession();
    // Failures are not cached, so the second attempt goes to the factory again and must fail in
    // the same way.
    for (int attempt = 0; attempt < 2; ++attempt) {
      zuerr::Status status;
      EXPECT_EQ(nullptr, zuxlator_findXlator(session.get(), row.name, &status));
      EXPECT_EQ(row.code, status.code);
      EXPECT_EQ(row.debug, member(status, "zuxlator_debug"));
      EXPECT_EQ(0u, session->cacheCount);
    }
    zuerr::Status status;
    // A static lookup through a failing name surfaces the same creation error.
    EXPECT_EQ("<null>", staticText(session.get(), 1, row.name, status));
    EXPECT_EQ(row.code, status.code);
  }
}

// test_empty has neither description entry. Each call reports the missing function and the
// translator's name.
TEST_F(XlatorSession, MissingDescriptionEntriesAreReported) {
  SessionPtr session = newSession();
  zuerr::Status status;
  EXPECT_EQ("<null>", staticText(session.get(), 1, "test_empty", status));
  EXPECT_EQ(-52006, status.code);
  EXPECT_EQ(R"({"debug":"xlator doesn't support getStaticDesc","xlatorName":"test_empty"})",
            member(status, "zuxlator_debug"));

  zuerr::Status dynamic;
  EXPECT_EQ(nullptr, zuxlator_getDynamicDesc(session.get(), R"({"translator":"test_empty"})", 0, "json1",
                                             zuxlator_defaultAlloc, nullptr, &dynamic));
  EXPECT_EQ(-52006, dynamic.code);
  EXPECT_EQ(R"({"debug":"xlator doesn't support getDynamicDesc","xlatorName":"test_empty"})",
            member(dynamic, "zuxlator_debug"));
}

// Translators whose tables declare fewer bytes than ours: the entries beyond the declared size
// are not there, even where the memory behind them holds a function.
zuxlator_xlator* shortTable(std::uint64_t size) {
  // Both tables have every entry filled, but the tests expect the size field to decide. 16 covers
  // neither description entry. 24 covers getStaticDesc but not getDynamicDesc.
  static zuxlator_xlator tables[2] = {
      {16, [](zuxlator_xlator*) {}, xlatortest::FakeXlator::getStaticDesc, xlatortest::FakeXlator::getDynamicDesc},
      {24, [](zuxlator_xlator*) {}, xlatortest::FakeXlator::getStaticDesc, xlatortest::FakeXlator::getDynamicDesc}};
  // Any size other than 16 gets the 24-byte table.
  return &tables[size == 16 ? 0 : 1];
}
// Registrations at namespace scope stay for the whole program, so every session in any test can
// find these names.
zuxlator::LocalXlatorRegistration short16("test_short16", "{}",
                                          [](const char*, const char*, zuerr::Status*) { return shortTable(16); });
zuxlator::LocalXlatorRegistration short24("test_short24", "{}",
                                          [](const char*, const char*, zuerr::Status*) { return shortTable(24); });

TEST_F(XlatorSession, EntriesBeyondTheDeclaredSizeAreMissing) {
  struct Row {
    const char* name;
    std::int32_t staticCode;
    std::int32_t dynamicCode;
  };
  const Row rows[] = {{"test_short16", -52006, -52006}, {"test_short24", 0, -52006}};
  // Set after SetUp's reset. The 24-byte table reuses FakeXlator's getStaticDesc, so it answers
  // from this text.
  xlatortest::FakeXlator::instance().staticTexts[1] = "code one";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SessionPtr session = newSession();
    zuerr::Status status;
    const std::string text = staticText(session.get(), 1, row.name, status);
    EXPECT_EQ(row.staticCode, status.code);
    EXPECT_EQ(text, row.staticCode == 0 ? "code one" : "<null>");
    zuerr::Status dynamic;
    const std::string elaboration = std::string(R"({"translator":")") + row.name + "\"}";
    char* document = zuxlator_getDynamicDesc(session.get(), elaboration.c_str(), 0, "json1", zuxlator_defaultAlloc,
                                             nullptr, &dynamic);
    EXPECT_EQ(row.dynamicCode, dynamic.code);
    // Only a returned document needs freeing. A failed lookup returns null.
    if (document != nullptr) zuxlator_defaultAlloc(document, 0, nullptr, nullptr);
  }
}

// The elaboration must have a non-empty string "translator". An empty string, a missing key and a
// number all give the same debug member, with the elaboration embedded as an escaped JSON string.
TEST_F(XlatorSession, DynamicDescriptionNeedsATranslatorName) {
  struct Row {
    const char* elaboration;
    const char* escaped;
  };
  const Row rows[] = {
      {R"({"translator":""})", R"("{\"translator\":\"\"}")"},
      {"{}", R"("{}")"},
      {R"({"translator":5})", R"("{\"translator\":5}")"},
  };
  SessionPtr session = newSession();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.elaboration);
    zuerr::Status status;
    EXPECT_EQ(nullptr, zuxlator_getDynamicDesc(session.get(), row.elaboration, 0, "json1",
                                               zuxlator_defaultAlloc, nullptr, &status));
    EXPECT_EQ(-52006, status.code);
    EXPECT_EQ(std::string(R"({"debug":"could not find translator key in json","json":)") + row.escaped + "}",
              member(status, "zuxlator_debug"));
  }
}

TEST_F(XlatorSession, DescriptionsComeFromTheNamedTranslator) {
  FakeXlator::instance().staticTexts[5] = "five";
  SessionPtr session = newSession();
  zuerr::Status status;
  EXPECT_EQ("five", staticText(session.get(), 5, "test_fake", status));
  // The fake returns the JSON under "fake_dynamic" and records each requested format. Static and
  // dynamic lookups share the one translator created for the session.
  char* document =
      zuxlator_getDynamicDesc(session.get(), R"({"translator":"test_fake","fake_dynamic":{"dynamic":[]}})", 0,
                              "json1", zuxlator_defaultAlloc, nullptr, &status);
  ASSERT_NE(nullptr, document);
  EXPECT_STREQ(R"({"dynamic":[]})", document);
  zuxlator_defaultAlloc(document, 0, nullptr, nullptr);
  EXPECT_EQ(std::vector<std::string>{"json1"}, FakeXlator::instance().formats);
  EXPECT_EQ(1, FakeXlator::instance().created);
}

// With the status already in error, session creation returns null and the other calls do nothing.
// newSession uses its own clean status, so a session still exists here. Destroying a null session
// must be accepted.
TEST_F(XlatorSession, StatusInErrorDoesNothing) {
  zuerr::Status status;
  xlatortest::raise(status, -9, "{\"mine\":1}");
  EXPECT_EQ(nullptr, zuxlator_createSession(&status));
  SessionPtr session = newSession();
  EXPECT_EQ(nullptr, zuxlator_findXlator(session.get(), "test_fake", &status));
  EXPECT_EQ("<null>", staticText(session.get(), 1, "test_fake", status));
  EXPECT_EQ(nullptr, zuxlator_getDynamicDesc(session.get(), R"({"translator":"test_fake"})", 0, "json1",
                                             zuxlator_defaultAlloc, nullptr, &status));
  EXPECT_EQ(0, FakeXlator::instance().created);
  EXPECT_EQ(-9, status.code);
  EXPECT_STREQ("{\"mine\":1}", status.jsonText());
  zuxlator_destroySession(nullptr);
}

// A failed manager load is remembered in the session, and later lookups replay the identical
// status. sessionsCreated of 0 proves the session never retried after the library became loadable.
TEST_F(XlatorSession, MissingManagerFailsOnceAndIsNotRetried) {
  SessionPtr session = newSession();
  zuerr::Status first;
  EXPECT_EQ(nullptr, zuxlator_findXlator(session.get(), "mxlator_wavex", &first));
  EXPECT_EQ(-52005, first.code);
  EXPECT_EQ(R"({"debug":"failed to zudynlib_load library","path":"libzuxlator.so.1"})",
            member(first, "zudynlib_debug"));
  EXPECT_EQ(nullptr, session->managerLibrary);

  // Once the library could be found, the session still reports its first failure.
  StandInManager manager;
  ASSERT_TRUE(manager.loaded()) << manager.path();
  zuerr::Status second;
  EXPECT_EQ(nullptr, zuxlator_findXlator(session.get(), "standin_xlator", &second));
  EXPECT_EQ(-52005, second.code);
  EXPECT_EQ(std::string(first.jsonText()), second.jsonText());
  EXPECT_EQ(0, manager.counters().sessionsCreated);

  // A new session loads the manager by soname. It succeeds because StandInManager already loaded
  // the library by path.
  SessionPtr fresh = newSession();
  zuerr::Status status;
  EXPECT_NE(nullptr, zuxlator_findXlator(fresh.get(), "standin_xlator", &status));
  EXPECT_EQ(0, status.code);
}

// cache[0] is the manager's translator because it was found first, and it uses the exported
// destroyer. Leaving the scope must hand it back through the manager once and destroy the
// manager's session once. The local fake translator is destroyed separately.
TEST_F(XlatorSession, ManagerTranslatorsAreCachedAndGivenBack) {
  StandInManager manager;
  ASSERT_TRUE(manager.loaded()) << manager.path();
  {
    SessionPtr session = newSession();
    zuerr::Status status;
    zuxlator_xlator* xlator = zuxlator_findXlator(session.get(), "standin_xlator", &status);
    ASSERT_NE(nullptr, xlator);
    EXPECT_EQ(xlator, zuxlator_findXlator(session.get(), "standin_xlator", &status));
    EXPECT_NE(nullptr, zuxlator_findXlator(session.get(), "test_fake", &status));
    EXPECT_EQ("stand-in description of -5", staticText(session.get(), -5, "standin_xlator", status));
    EXPECT_EQ(0, status.code);
    EXPECT_EQ(1, manager.counters().sessionsCreated);
    EXPECT_EQ(1, manager.counters().xlatorsCreated);
    EXPECT_EQ(0, manager.counters().lastReserved);
    ASSERT_EQ(2u, session->cacheCount);
    EXPECT_EQ(&session->exportedDestroyer, session->cache[0].destroyer);
  }
  EXPECT_EQ(1, manager.counters().xlatorsReleasedByManager);
  EXPECT_EQ(0, manager.counters().xlatorsDestroyedDirectly);
  EXPECT_EQ(1, manager.counters().sessionsDestroyed);
  EXPECT_EQ(1, FakeXlator::instance().destroyed);
}

TEST_F(XlatorSession, ManagerFailuresCacheNothing) {
  StandInManager manager;
  ASSERT_TRUE(manager.loaded()) << manager.path();
  struct Row {
    const char* name;
    std::string debugKey;
    std::string debug;
  };
  // An unknown name keeps the manager's own debug key. A null translator gets the session's
  // "xlator not created" message instead.
  const Row rows[] = {
      {"standin_unknown", "zuxlatorstandin_debug", R"({"debug":"no translator of that name"})"},
      {"standin_null", "zuxlator_debug", R"({"debug":"xlator not created","xlatorName":"standin_null"})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SessionPtr session = newSession();
    zuerr::Status status;
    EXPECT_EQ(nullptr, zuxlator_findXlator(session.get(), row.name, &status));
    EXPECT_EQ(-52006, status.code);
    EXPECT_EQ(row.debug, member(status, row.debugKey.c_str()));
    EXPECT_EQ(0u, session->cacheCount);
    // The manager itself stays usable in the session.
    zuerr::Status next;
    EXPECT_NE(nullptr, zuxlator_findXlator(session.get(), "standin_xlator", &next));
  }
  // A failed creation gives the manager nothing to destroy.
  EXPECT_EQ(0, manager.counters().xlatorsDestroyedDirectly);
}

// Records the registration JSON its caller passed.
std::string& exportedInfo() {
  static std::string info;
  return info;
}
// Records the name and registration JSON, then delegates to FakeXlator so a real translator comes
// back.
zuxlator_xlator* recordingFactory(const char* name, const char* registrationInfo, zuerr::Status* status) {
  exportedInfo() = std::string(name) + " " + registrationInfo;
  return FakeXlator::factory(name, registrationInfo, status);
}

TEST_F(XlatorSession, ExportedTranslatorsAreFoundByExactName) {
  zuxlator::ExportedXlatorRegistration exported("test_exported", recordingFactory);
  const zuerr::ErrorConstantSite site{{"exported", 7, "zu4410api"}, "zuapalerr_invalidParameter"};

  zuerr::Status status;
  EXPECT_NE(nullptr, zuxlator::createExportedXlator("test_exported", "{\"caller\":1}", &status, site));
  EXPECT_EQ("test_exported {\"caller\":1}", exportedInfo());

  // Lookup of exported translators is by exact, case-sensitive name, and the locally registered
  // test_fake is not exported. The positive status 3 is replaced by -52005, with JSON built from
  // the given site and the requested name.
  for (const char* name : {"TEST_EXPORTED", "test_fake"}) {
    SCOPED_TRACE(name);
    zuerr::Status unknown;
    xlatortest::raise(unknown, 3, "{\"warning\":1}");
    EXPECT_EQ(nullptr, zuxlator::createExportedXlator(name, "{}", &unknown, site));
    EXPECT_EQ(-52005, unknown.code);
    EXPECT_EQ(
        std::string(R"({"error_constant":"zuapalerr_invalidParameter","file":"exported","line":7,)") +
            R"("component":"zu4410api","zuxlator_debug":{"zuxlator_exported":"could not find xlator",)" +
            R"("name":")" + name + R"(","registrationInfo":"{}"}})",
        unknown.jsonText());
  }

  // A negative status counts as already failed, so the call returns null and leaves -1 in place.
  zuerr::Status failed;
  xlatortest::raise(failed, -1, "{}");
  EXPECT_EQ(nullptr, zuxlator::createExportedXlator("test_exported", "{}", &failed, site));
  EXPECT_EQ(-1, failed.code);
}

TEST(XlatorAllocator, FreesReallocatesAndRespectsTheStatus) {
  zuerr::Status status;
  void* block = zuxlator_defaultAlloc(nullptr, 16, nullptr, &status);
  ASSERT_NE(nullptr, block);
  // Size 0 frees the block and returns null.
  EXPECT_EQ(nullptr, zuxlator_defaultAlloc(block, 0, nullptr, &status));

  zuerr::Status failed;
  xlatortest::raise(failed, -1, "{}");
  // A failed status blocks allocation, while a null status still allows it.
  EXPECT_EQ(nullptr, zuxlator_defaultAlloc(nullptr, 16, nullptr, &failed));
  void* plain = zuxlator_defaultAlloc(nullptr, 16, nullptr, nullptr);
  EXPECT_NE(nullptr, plain);
  // Freeing still goes through even though the status is in error.
  zuxlator_defaultAlloc(plain, 0, nullptr, &failed);
}

}  // namespace
