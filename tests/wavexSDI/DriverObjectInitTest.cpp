// The driver object made on a simulated engine session, initialised and closed.
#include <gtest/gtest.h>

#include <string>

#include "wavexCommon/cwavexBase.h"
#include "wavexSDI/AttributeCallbacks.h"
#include "wavexSDI/DriverTestSession.h"
#include "wavexSDI/InstalledDriverObject.h"
#include "wavexSDI/tSDIBaseImpl.h"
#include "zu4410API.h"

namespace {

using drivertest::DriverTestSession;

// Tests the driver object as session creation installs it. createDriverObject registers it under
// the class-pointer attribute, and iviInitWithExtensions or iviInit then opens the device through
// the object's bridge, builds the channel table and records the bitfile path. The tests check the
// channel count per product code, and that close releases the device handle and the channel
// parser. They also check that a Bitfile entry in DriverSetup is refused, that a warning from the
// model read becomes the init result, and that a null class pointer is refused.
constexpr ViStatus kRefusedBitfileTag = static_cast<ViStatus>(0xBFFA004Cu);

// A session with its driver object, made as session creation makes it.
class SessionWithDriverObject {
 public:
  explicit SessionWithDriverObject(ViInt32 productCode, const char* options = "Simulate=1")
      : session_(options) {
    drivertest::addRemoteSessionHook(vi());
    // The driver object adds the product code itself.
    EXPECT_EQ(Ivi_DeleteAttribute(vi(), drivertest::kProductCode), 0);
    EXPECT_EQ(Ivi_DeleteAttribute(vi(), drivertest::kBitfilePath), 0);
    EXPECT_EQ(wavexsdi::createDriverObject(vi(), productCode, 0), 0);
    ViAddr pointer = nullptr;
    EXPECT_EQ(Ivi_GetAttributeViAddr(vi(), "", wavexsdi::kAttrCppClassPtr, 0, &pointer), 0);
    // The attribute holds a cwavexBase pointer, so it is cast to cwavexBase before being cast down
    // to tSDIBaseImpl.
    object_ = static_cast<wavexsdi::tSDIBaseImpl*>(static_cast<wavexcommon::cwavexBase*>(pointer));
  }
  // The object is deleted through the same cwavexBase type it was stored as. Copying is deleted so
  // this happens once.
  ~SessionWithDriverObject() { delete static_cast<wavexcommon::cwavexBase*>(object_); }
  SessionWithDriverObject(const SessionWithDriverObject&) = delete;
  SessionWithDriverObject& operator=(const SessionWithDriverObject&) = delete;

  ViSession vi() const { return session_.vi(); }
  wavexsdi::tSDIBaseImpl& object() { return *object_; }
  DriverTestSession& session() { return session_; }

 private:
  DriverTestSession session_;
  wavexsdi::tSDIBaseImpl* object_ = nullptr;
};

bool deviceSessionIsOpen(std::uint64_t handle) {
  zu4410API_Status status = {0, 0, nullptr, nullptr};
  std::int32_t state = 0;
  return zu4410API_GetSessionState(handle, &state, &status) == 0;
}

TEST(DriverObjectInit, InitialisationOpensTheDeviceAndBuildsTheChannelTable) {
  struct Row {
    ViInt32 product;
    ViInt32 channels;
  };
  // Product code 0x7790 gives four channels and 0x7791 gives eight.
  for (const Row& row : {Row{0x7790, 4}, Row{0x7791, 8}}) {
    SCOPED_TRACE(row.channels);
    SessionWithDriverObject s(row.product);
    EXPECT_EQ(wavexsdi::iviInitWithExtensions("Dev1", VI_FALSE, VI_FALSE, s.vi(), "/data/bitfile.wirobitx"), 0);
    const std::uint64_t handle = s.object().bridge()->handle();
    EXPECT_TRUE(deviceSessionIsOpen(handle));
    ViConstString name = nullptr;
    EXPECT_EQ(Ivi_GetNthChannelString(s.vi(), row.channels, &name), 0);
    // The last channel is named by its zero-based index: for eight channels, the eighth name is
    // "7".
    EXPECT_EQ(std::string(name != nullptr ? name : ""), std::to_string(row.channels - 1));
    // No channel after the last.
    EXPECT_EQ(Ivi_GetNthChannelString(s.vi(), row.channels + 1, &name), 0);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(s.object().channelCount(), row.channels);
    char path[64] = {};
    EXPECT_EQ(Ivi_GetAttributeViString(s.vi(), "", wavexsdi::kAttrFpgaBitfilePath, 0, sizeof path, path), 0);
    EXPECT_STREQ(path, "/data/bitfile.wirobitx");
    ViInt32 flags = 0;
    EXPECT_EQ(Ivi_GetAttributeFlags(s.vi(), wavexsdi::kAttrFpgaBitfilePath, &flags), 0);
    EXPECT_EQ(flags, 0x4030);
    EXPECT_EQ(s.object().iviClose(), 0);
    // After iviClose the old handle no longer answers, and the object gives no channel parser.
    EXPECT_FALSE(deviceSessionIsOpen(handle));
    ViStatus status = 0;
    EXPECT_EQ(s.object().getChannelParser(&status), nullptr);
  }
}

TEST(DriverObjectInit, ABitfileEntryIsRefusedBeforeAnythingOpens) {
  // The Bitfile entry makes iviInit fail before the device opens, so the bridge keeps no handle
  // and the session error carries the same status.
  SessionWithDriverObject s(0x7790, "Simulate=1,DriverSetup=Bitfile:x.wirobitx");
  EXPECT_EQ(s.object().iviInit("Dev1", VI_FALSE, VI_FALSE, s.vi()), kRefusedBitfileTag);
  EXPECT_EQ(s.object().bridge()->handle(), 0u);
  EXPECT_EQ(s.session().takeError().primary, kRefusedBitfileTag);
}

// The model's name, read on the way to the bitfile path, delivered with a warning (at every read:
// the test keeps the engine from caching it).
constexpr ViStatus kModelWarning = static_cast<ViStatus>(0x3FFA0042u);
ViStatus readModelWithWarning(ViSession vi, ViSession, ViConstString, ViAttr id, const ViConstString) {
  Ivi_SetValInStringCallback(vi, id, "ZU PXIe-4410R (4CH)");
  return kModelWarning;
}

TEST(DriverObjectInit, AWarningOfTheBitfilePathsReadIsTheInitialisationsResult) {
  SessionWithDriverObject s(0x7790);
  ASSERT_EQ(Ivi_SetAttrReadCallbackViString(s.vi(), 1050512, readModelWithWarning), 0);
  ViInt32 flags = 0;
  ASSERT_EQ(Ivi_GetAttributeFlags(s.vi(), 1050512, &flags), 0);
  ASSERT_EQ(Ivi_SetAttributeFlags(s.vi(), 1050512, flags | IVI_VAL_NEVER_CACHE), 0);
  // iviInit returns the warning rather than 0, yet the device is open and the path is built under
  // the directory named after the model.
  EXPECT_EQ(s.object().iviInit("Dev1", VI_FALSE, VI_FALSE, s.vi()), kModelWarning);
  EXPECT_NE(s.object().bridge()->handle(), 0u);
  char path[512] = {};
  EXPECT_EQ(Ivi_GetAttributeViString(s.vi(), "", wavexsdi::kAttrFpgaBitfilePath, 0, sizeof path, path), 0);
  const std::string bitfile = path;
  EXPECT_NE(bitfile.find("/wavex/bitfiles/ZU PXIe-4410R (4CH)/default.wirobitx"), std::string::npos)
      << bitfile;
  EXPECT_EQ(s.object().iviClose(), 0);
}

TEST(DriverObjectInit, ASessionWithoutDriverObjectIsRefused) {
  DriverTestSession session;
  ASSERT_EQ(Ivi_AddAttributeViAddr(session.vi(), wavexsdi::kAttrCppClassPtr, "object", nullptr, 0x18, nullptr,
                                   nullptr),
            0);
  // A null class pointer is refused with the status BridgeTest calls kInvalidSession.
  EXPECT_EQ(wavexsdi::iviInitWithExtensions("Dev1", VI_FALSE, VI_FALSE, session.vi(), ""), 0xBFFA1190);
}

}  // namespace
