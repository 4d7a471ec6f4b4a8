// The device API library's translator, created from outside the library: directly through its
// export, and through the translator manager by a translator session of another library.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "TestPaths.h"

#include <cstdlib>
#include <string>

#include "LuaTestSupport.h"
#include "source/zu4410API/XlatorRegistration.h"
#include "support/zumxl/translateStatus.h"

namespace {

TEST(ExportedXlator, CreatesTheDeviceApiTranslator) {
  zuerr::Status status;
  luatest::XlatorPtr xlator(zuxlator_exported_create("mxlator_zu4410API", luatest::kSettings, &status));
  ASSERT_NE(nullptr, xlator) << status.jsonText();
  EXPECT_EQ(0, status.code);
  EXPECT_EQ(32u, xlator->size);
  zuerr::Status refused;
  EXPECT_EQ("<null>", luatest::take(xlator->getDynamicDesc(xlator.get(), "{}", 0, "json2",
                                                           zuxlator_defaultAlloc, nullptr, &refused)));
  EXPECT_EQ(-52029, refused.code);
}

// Only the exported list is searched, by exact name.
TEST(ExportedXlator, OtherNamesAreRefused) {
  for (const char* name : {"mxlator_wavex", "zuxlator_default", "MXLATOR_ZU4410API"}) {
    SCOPED_TRACE(name);
    zuerr::Status status;
    status.setCode(5);  // a warning does not stop the lookup, and the error replaces it
    EXPECT_EQ(nullptr, zuxlator_exported_create(name, "{}", &status));
    EXPECT_EQ(-52005, status.code);
    EXPECT_EQ("zuapalerr_invalidParameter", luatest::member(status, "error_constant"));
    EXPECT_EQ("zu4410api", luatest::member(status, "component"));
    EXPECT_EQ(std::string(R"({"zuxlator_exported":"could not find xlator","name":")") + name +
                  R"(","registrationInfo":"{}"})",
              luatest::member(status, "zuxlator_debug"));
  }
}

TEST(ExportedXlator, NothingHappensOnAStatusInError) {
  zuerr::Status status;
  status.setCode(-3);
  EXPECT_EQ(nullptr, zuxlator_exported_create("mxlator_zu4410API", luatest::kSettings, &status));
  EXPECT_EQ(-3, status.code);
  EXPECT_STREQ("{}", status.jsonText());
}

struct StandInCounters {
  int sessionsCreated;
  int sessionsDestroyed;
  int xlatorsCreated;
  int xlatorsReleasedByManager;
  int xlatorsDestroyedDirectly;
  int lastReserved;
  int xlatorsForwarded;
};

// A library without a registration of "mxlator_zu4410API" (the driver library, or this test)
// gets the device API's translator from the translator manager, which forwards to the export.
TEST(ExportedXlator, TheManagerForwardsTheDeviceApiTranslator) {
  const std::string path = zutest::binaryDir() + "/platform/zuxlator/libzuxlator.so.1";
  void* manager = dlopen(path.c_str(), RTLD_NOW);
  ASSERT_NE(nullptr, manager) << dlerror();
  auto counters = reinterpret_cast<StandInCounters* (*)()>(dlsym(manager, "zuxlatorstandin_counters"))();
  const StandInCounters before = *counters;

  zuerr::Status status;
  status.setCode(-1074118654);
  status.setJson(
      R"({"translator":"mxlator_zu4410API","translator_info":{"is_debug":"0","version":1,"ordered_data":[)"
      R"({"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1250001,"value_type":"uint32_t"},)"
      R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":2,"value_type":{"type":"enum","id":1250012,"value_type":"int32_t"}}]}})");
  zuhtl::String text;
  zuerr::Status error;
  zumxl_translateStatus(&status, 4, 0x40000002, &text, &error);
  EXPECT_EQ(0, error.code) << error.jsonText();
  EXPECT_STREQ("속성: Vertical Range\n유효하지 않은 값: Width", text.c_str());
  EXPECT_EQ(before.xlatorsForwarded + 1, counters->xlatorsForwarded);
  EXPECT_EQ(before.xlatorsReleasedByManager + 1, counters->xlatorsReleasedByManager);
  dlclose(manager);
}

}  // namespace
