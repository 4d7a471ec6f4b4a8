#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/zusysq/zusysq.h"
#include "wavex.h"
#include "wavexSDI/DriverSetupValue.h"
#include "wavexSDI/DriverTestSession.h"
#include "wavexSDI/InstalledDriverObject.h"
#include "wavexSDI/SessionHelpers.h"

namespace {

using drivertest::DriverTestSession;

// The code the helpers are expected to return for an option they refuse: the Bitfile entry of
// DriverSetup and an unknown auto-close name.
constexpr ViStatus kBadOptionValue = static_cast<ViStatus>(0xBFFA004Cu);

TEST(DriverSetupValue, EntriesAreFoundWhereTheyStart) {
  struct Row {
    const char* setup;
    const char* tag;
    ViInt32 size;
    const char* value;
  };
  // A tag matches only where an entry starts: "NoiseLevel" gives nothing for "Noise", and
  // "AccModel" nothing for "Model". Spaces around the value are dropped. A size of 3 keeps "12" of
  // "12345" plus the terminator, and '|' comes back as ','. An empty first "Noise:" entry gives
  // way to the later "Noise:7".
  const Row rows[] = {
      {"Noise : 5 ;Model:A", "Noise", 256, "5"},
      {"Noise : 5 ;Model:A", "Model", 256, "A"},
      {"NoiseLevel:3", "Noise", 256, ""},
      {"Priority:12345", "Priority", 3, "12"},
      {"ParentResource:PXI1|PXI2", "ParentResource", 256, "PXI1,PXI2"},
      {"AccModel:4410R;Model:4411", "Model", 256, "4411"},
      {"AccModel:4410R", "Model", 256, ""},
      {"Noise:;Noise:7", "Noise", 256, "7"},
      {"Noise:  8  ", "Noise", 256, "8"},
      {"", "Noise", 256, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.setup) + " / " + row.tag);
    DriverTestSession session((std::string("Simulate=1,DriverSetup=") + row.setup).c_str());
    // The buffer is seeded with "x", so an empty expected value proves the helper wrote an empty
    // string rather than leaving the buffer alone.
    char buffer[256] = "x";
    EXPECT_EQ(wavexsdi::getDriverSetupValue(session.vi(), row.tag, row.size, buffer), 0);
    EXPECT_STREQ(buffer, row.value);
  }
}

// A null tag empties the buffer, a size of 1 leaves room only for the terminator, and a null
// buffer is accepted. Each of these returns 0.
TEST(DriverSetupValue, NothingToDoForMissingArguments) {
  DriverTestSession session("Simulate=1,DriverSetup=Noise:5");
  char buffer[4] = "x";
  EXPECT_EQ(wavexsdi::getDriverSetupValue(session.vi(), nullptr, 4, buffer), 0);
  EXPECT_STREQ(buffer, "");
  buffer[0] = 'x';
  EXPECT_EQ(wavexsdi::getDriverSetupValue(session.vi(), "Noise", 1, buffer), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(wavexsdi::getDriverSetupValue(session.vi(), "Noise", 4, nullptr), 0);
}

// The expected bitfile paths are built under the data root that zusysq reports.
std::string dataRoot() {
  zuerr::Status status;
  zuhtl::String root;
  zusysq_dataRootDir(root, &status);
  return root.c_str();
}

TEST(BitfilePath, ComesFromTheModelAndZUBitfile) {
  struct Row {
    const char* setup;
    ViStatus result;
    std::string path;
  };
  const Row rows[] = {
      {"ZUBitfile:custom.wirobitx", 0, dataRoot() + "/wavex/bitfiles/M/custom.wirobitx"},
      {"", 0, dataRoot() + "/wavex/bitfiles/M/default.wirobitx"},
      {"Model:x", 0, dataRoot() + "/wavex/bitfiles/M/default.wirobitx"},
      {"Bitfile:other.wirobitx", kBadOptionValue, ""},
      {"ZUBitfile:a;Bitfile:b", kBadOptionValue, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.setup);
    DriverTestSession session((std::string("Simulate=1,DriverSetup=") + row.setup).c_str());
    // The strings are read through the driver object.
    std::unique_ptr<wavexcommon::cwavexBase> object(drivertest::createDriverObjectOn(session.vi()));
    ASSERT_EQ(Ivi_SetAttributeViString(session.vi(), "", IVI_ATTR_INSTRUMENT_MODEL, 0, "M"), 0);
    zuhtl::String path;
    // Seeding "stale" shows that a refused setup clears the path instead of leaving the old text.
    path.assign("stale", nullptr);
    EXPECT_EQ(wavexsdi::resolveBitfilePath(session.vi(), path), row.result);
    EXPECT_EQ(std::string(path.c_str()), row.path);
    // The session's recorded error equals the result, so success leaves no error and a refusal is
    // recorded.
    EXPECT_EQ(session.takeError().primary, row.result);
  }
}

TEST(AutoCloseBehavior, NamesAreParsedCaselessly) {
  struct Row {
    const char* text;
    std::int32_t value;
    std::int32_t code;
  };
  // Names match regardless of case: anyprocess is 2, never is 0 and sameprocess is 1. Empty and
  // null give 1 with no error. An unknown name also gives 1, but sets kBadOptionValue.
  const Row rows[] = {{"anyprocess", 2, 0}, {"Never", 0, 0}, {"SAMEPROCESS", 1, 0},
                      {"", 1, 0},           {nullptr, 1, 0}, {"sometimes", 1, kBadOptionValue}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text != nullptr ? row.text : "(null)");
    zuerr::Status status;
    EXPECT_EQ(wavexsdi::parseAutoCloseBehavior(row.text, &status), row.value);
    EXPECT_EQ(status.code, row.code);
  }
  // A status that already holds an error (-3) skips the parse: "Never" yields 1 and the -3 is
  // kept.
  zuerr::Status failed;
  failed.setCode(-3);
  EXPECT_EQ(wavexsdi::parseAutoCloseBehavior("Never", &failed), 1);
  EXPECT_EQ(failed.code, -3);
}

TEST(RemoteSessionManager, ReachesTheGeneralDriversServerFunctions) {
  DriverTestSession session;
  wavexStandIn_Reset();
  zuerr::Status status;
  wavexsdi::RemoteSessionManager hook(session.vi(), "Dev1", &status);
  ASSERT_EQ(status.code, 0) << status.jsonText();
  // With no requests set, none of the three calls reaches the server functions, which the empty
  // call log shows.
  EXPECT_EQ(hook.allocateServerIfRequested(), 0);
  EXPECT_EQ(hook.freeServerIfAllocated(), 0);
  EXPECT_EQ(hook.revokeControl(), 0);
  EXPECT_STREQ(wavexStandIn_CallLog(), "");
  hook.setRequests(true, true);
  EXPECT_EQ(hook.allocateServerIfRequested(), 0);
  EXPECT_TRUE(hook.serverAllocated());
  EXPECT_EQ(hook.revokeControl(), 0);
  wavexStandIn_SetResult("wavex_FreeServer", -9);
  EXPECT_EQ(hook.freeServerIfAllocated(), -9);
  EXPECT_TRUE(hook.serverAllocated());
  EXPECT_EQ(session.takeError().primary, -9);
  wavexStandIn_SetResult("wavex_FreeServer", 0);
  EXPECT_EQ(hook.freeServerIfAllocated(), 0);
  EXPECT_FALSE(hook.serverAllocated());
  const std::string vi = std::to_string(session.vi());
  EXPECT_EQ(std::string(wavexStandIn_CallLog()), "wavex_AllocateServer Dev1 " + vi +
                                                     "\nwavex_RevokeControl " + vi + " 0\nwavex_FreeServer " +
                                                     vi + "\nwavex_FreeServer " + vi + "\n");
}

TEST(RemoteSessionManager, ControlIsRevokedOnlyFromAnAllocatedServer) {
  DriverTestSession session;
  const ViSession vi = session.vi();
  // Without the hook's attribute the engine's error comes back.
  EXPECT_LT(wavexsdi::revokeRemoteControl(vi), 0);
  Ivi_ClearErrorInfo(vi);
  // Once the hook's attribute exists but holds null, revoking succeeds without any call.
  ASSERT_EQ(Ivi_AddAttributeViAddr(vi, 1100131, "hook", nullptr, 0x18, nullptr, nullptr), 0);
  EXPECT_EQ(wavexsdi::revokeRemoteControl(vi), 0);
  wavexStandIn_Reset();
  zuerr::Status status;
  wavexsdi::RemoteSessionManager hook(vi, "Dev1", &status);
  // With the hook stored but no server allocated, revoking still makes no call. Only after
  // allocation does it reach wavex_RevokeControl, whose -7 comes back.
  ASSERT_EQ(Ivi_SetAttributeViAddr(vi, "", 1100131, 4, &hook), 0);
  EXPECT_EQ(wavexsdi::revokeRemoteControl(vi), 0);
  EXPECT_STREQ(wavexStandIn_CallLog(), "");
  hook.setRequests(true, true);
  ASSERT_EQ(hook.allocateServerIfRequested(), 0);
  wavexStandIn_SetResult("wavex_RevokeControl", -7);
  EXPECT_EQ(wavexsdi::revokeRemoteControl(vi), -7);
  EXPECT_EQ(std::string(wavexStandIn_CallLog()), "wavex_AllocateServer Dev1 " + std::to_string(vi) +
                                                     "\nwavex_RevokeControl " + std::to_string(vi) + " 0\n");
  wavexStandIn_Reset();
}

TEST(RemoteSessionManager, MissingLibraryIsReportedWithItsName) {
  DriverTestSession session;
  zuerr::Status status;
  // A library path that does not load sets -52005 on the status, with the path in its JSON. The
  // manager then reports 0 from allocateServer without allocating a server.
  wavexsdi::RemoteSessionManager hook(session.vi(), "Dev1", &status, "libwavex_absent.so");
  EXPECT_EQ(status.code, -52005);
  EXPECT_NE(std::string(status.jsonText()).find("\"path\":\"libwavex_absent.so\""), std::string::npos)
      << status.jsonText();
  EXPECT_EQ(hook.allocateServer(), 0);
  EXPECT_FALSE(hook.serverAllocated());
}

}  // namespace
