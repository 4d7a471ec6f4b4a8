// The driver object's creation and the engine callbacks of the driver's attributes, with a fake
// attribute handler that records what reaches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wavexCommon/cwavexBase.h"
#include "wavexSDI/AttributeCallbacks.h"
#include "wavexSDI/DriverTestSession.h"

namespace {

using drivertest::DriverTestSession;
using wavexcommon::AttributeHandlerInterface;
using wavexcommon::DeliverStringCallback;

// The status that attribute traffic returns when no handler is installed.
constexpr ViStatus kInternal = static_cast<ViStatus>(0xBFFA4001u);
// A positive warning and a negative error, for the handler to return.
constexpr ViStatus kWarning = static_cast<ViStatus>(0x3FFA9401u);
constexpr ViStatus kRefused = static_cast<ViStatus>(0xBFFA0010u);

// Answers every call with the set result and records "operation channel id options".
class RecordingHandler : public AttributeHandlerInterface {
 public:
  ViStatus result = 0;
  // One entry per call, holding operation, channel, id and options. An empty channel leaves two
  // spaces.
  std::vector<std::string> calls;

  // Setters drop the value, and only the channel and id are recorded.
  ViStatus setAttributeViBoolean(ViConstString c, ViAttr id, ViBoolean) override {
    return log("setBoolean", c, id);
  }
  // Each plain getter stores a fixed value (VI_TRUE, 32, 64, 6.4, "text"), so a test can tell the
  // result came from this handler.
  ViStatus getAttributeViBoolean(ViConstString c, ViAttr id, ViBoolean* v) override {
    *v = VI_TRUE;
    return log("getBoolean", c, id);
  }
  ViStatus setAttributeViInt32(ViConstString c, ViAttr id, ViInt32) override {
    return log("setInt32", c, id);
  }
  ViStatus getAttributeViInt32(ViConstString c, ViAttr id, ViInt32* v) override {
    *v = 32;
    return log("getInt32", c, id);
  }
  ViStatus setAttributeViInt64(ViConstString c, ViAttr id, ViInt64) override {
    return log("setInt64", c, id);
  }
  ViStatus getAttributeViInt64(ViConstString c, ViAttr id, ViInt64* v) override {
    *v = 64;
    return log("getInt64", c, id);
  }
  ViStatus setAttributeViReal64(ViConstString c, ViAttr id, ViReal64) override {
    return log("setReal64", c, id);
  }
  ViStatus getAttributeViReal64(ViConstString c, ViAttr id, ViReal64* v) override {
    *v = 6.4;
    return log("getReal64", c, id);
  }
  ViStatus setAttributeViString(ViConstString c, ViAttr id, ViConstString) override {
    return log("setString", c, id);
  }
  ViStatus getAttributeViString(ViConstString c, ViAttr id, DeliverStringCallback deliver) override {
    // The string goes through the delivery callback with vi, which must hold the session before
    // any string read.
    deliver(vi, id, "text");
    return log("getString", c, id);
  }
  // Returns 0 without being recorded.
  ViStatus unusedGetter(ViConstString, ViAttr, ViAddr*) override { return 0; }
  ViStatus resetAttribute(ViConstString c, ViAttr id) override { return log("reset", c, id); }
  // The option getters store ten times the plain getters' numbers (320, 640, 64.0), which tells
  // the two paths apart in a result.
  ViStatus getAttributeWithOptionsViInt32(ViConstString c, ViAttr id, ViInt32 o, ViInt32* v) override {
    *v = 320;
    return log("optionsInt32", c, id, o);
  }
  ViStatus getAttributeWithOptionsViInt64(ViConstString c, ViAttr id, ViInt32 o, ViInt64* v) override {
    *v = 640;
    return log("optionsInt64", c, id, o);
  }
  ViStatus getAttributeWithOptionsViReal64(ViConstString c, ViAttr id, ViInt32 o, ViReal64* v) override {
    *v = 64.0;
    return log("optionsReal64", c, id, o);
  }
  ViStatus getAttributeWithOptionsViString(ViConstString c, ViAttr id, ViInt32 o, ViInt32 size,
                                           ViChar* buffer, DeliverStringCallback) override {
    // Fills the caller's buffer directly, cut by snprintf to size - 1 characters, and skips the
    // buffer when size is zero or less. The delivery callback is not used.
    if (size > 0) snprintf(buffer, static_cast<size_t>(size), "%s", "desired");
    return log("optionsString", c, id, o);
  }
  ViStatus getAttributeWithOptionsViBoolean(ViConstString c, ViAttr id, ViInt32 o, ViBoolean* v) override {
    *v = VI_TRUE;
    return log("optionsBoolean", c, id, o);
  }

  ViSession vi = 0;

 private:
  // Options below zero mean none, so only the option getters append a number.
  ViStatus log(const char* operation, ViConstString channel, ViAttr id, ViInt32 options = -1) {
    std::string entry = std::string(operation) + " " + channel + " " + std::to_string(id);
    if (options >= 0) entry += " " + std::to_string(options);
    calls.push_back(entry);
    return result;
  }
};

// Attribute ids. Of these, only kReal64 is repeated per channel.
constexpr ViAttr kBool = 1150066;
constexpr ViAttr kInt32 = 1150502;
constexpr ViAttr kInt64 = 1150500;
constexpr ViAttr kReal64 = 1250001;
constexpr ViAttr kString = 1250013;

class AttributeCallbacks : public ::testing::Test {
 protected:
  void SetUp() override {
    handler_.vi = vi();
    // Two channels, "0" and "1", for the repeated real64 attribute.
    ASSERT_EQ(Ivi_BuildChannelTable(vi(), "0,1", VI_FALSE, nullptr), 0);
    // Never caching makes every get and set go through the callbacks instead of the engine's
    // cache.
    const ViInt32 flags = IVI_VAL_NEVER_CACHE;
    ASSERT_EQ(Ivi_AddAttributeViBoolean(vi(), kBool, "bool", VI_FALSE, flags,
                                        wavexsdi::readAttributeViBooleanCallback,
                                        wavexsdi::writeAttributeViBooleanCallback),
              0);
    ASSERT_EQ(Ivi_AddAttributeViInt32(vi(), kInt32, "int32", 0, flags, wavexsdi::readAttributeViInt32Callback,
                                      wavexsdi::writeAttributeViInt32Callback, nullptr),
              0);
    ASSERT_EQ(Ivi_AddAttributeViInt64(vi(), kInt64, "int64", 0, flags, wavexsdi::readAttributeViInt64Callback,
                                      wavexsdi::writeAttributeViInt64Callback, nullptr),
              0);
    ASSERT_EQ(Ivi_AddRepeatedAttributeViReal64(vi(), "Channel", kReal64, "real64", 0.0,
                                               flags | IVI_VAL_MULTI_CHANNEL,
                                               wavexsdi::readAttributeViReal64Callback,
                                               wavexsdi::writeAttributeViReal64Callback, nullptr, 0),
              0);
    ASSERT_EQ(
        Ivi_AddAttributeViString(vi(), kString, "string", "", flags, wavexsdi::readAttributeViStringCallback,
                                 wavexsdi::writeAttributeViStringCallback),
        0);
  }
  ViSession vi() const { return session_.vi(); }
  // Kept apart from SetUp, so a test can send traffic before any handler exists.
  void install() { ASSERT_EQ(wavexsdi::installAttributeHandler(vi(), &handler_), 0); }

  DriverTestSession session_;
  RecordingHandler handler_;
};

TEST_F(AttributeCallbacks, ReadsAndWritesOfEveryTypeReachTheHandler) {
  install();
  ViBoolean b = VI_FALSE;
  ViInt32 i32 = 0;
  ViInt64 i64 = 0;
  ViReal64 r64 = 0.0;
  char text[16] = {};
  // Session-wide attributes pass an empty channel, which shows as the double space in the records.
  EXPECT_EQ(Ivi_SetAttributeViBoolean(vi(), "", kBool, 0, VI_TRUE), 0);
  EXPECT_EQ(Ivi_GetAttributeViBoolean(vi(), "", kBool, 0, &b), 0);
  EXPECT_EQ(Ivi_SetAttributeViInt32(vi(), "", kInt32, 0, 2), 0);
  EXPECT_EQ(Ivi_GetAttributeViInt32(vi(), "", kInt32, 0, &i32), 0);
  EXPECT_EQ(Ivi_SetAttributeViInt64(vi(), "", kInt64, 0, 5), 0);
  EXPECT_EQ(Ivi_GetAttributeViInt64(vi(), "", kInt64, 0, &i64), 0);
  EXPECT_EQ(Ivi_SetAttributeViReal64(vi(), "1", kReal64, 0, 2.0), 0);
  EXPECT_EQ(Ivi_GetAttributeViReal64(vi(), "1", kReal64, 0, &r64), 0);
  EXPECT_EQ(Ivi_SetAttributeViString(vi(), "", kString, 0, "VAL_IMMEDIATE"), 0);
  EXPECT_EQ(Ivi_GetAttributeViString(vi(), "", kString, 0, sizeof text, text), 0);
  // The reset callback is called directly and hands channel "0" to the handler.
  EXPECT_EQ(wavexsdi::resetAttributeCallback(vi(), "0", kReal64), 0);
  EXPECT_EQ(b, VI_TRUE);
  EXPECT_EQ(i32, 32);
  EXPECT_EQ(i64, 64);
  EXPECT_EQ(r64, 6.4);
  EXPECT_STREQ(text, "text");
  const std::vector<std::string> expected = {
      "setBoolean  1150066", "getBoolean  1150066", "setInt32  1150502",   "getInt32  1150502",
      "setInt64  1150500",   "getInt64  1150500",   "setReal64 1 1250001", "getReal64 1 1250001",
      "setString  1250013",  "getString  1250013",  "reset 0 1250001"};
  // There is one record per call, in call order, so each read and write reached the handler
  // exactly once.
  EXPECT_EQ(handler_.calls, expected);
}

TEST_F(AttributeCallbacks, HandlerWarningsAreDroppedAndErrorsPassOn) {
  install();
  handler_.result = kWarning;
  // A positive handler status comes back as 0 from both a set and a reset.
  EXPECT_EQ(Ivi_SetAttributeViInt32(vi(), "", kInt32, 0, 2), 0);
  EXPECT_EQ(wavexsdi::resetAttributeCallback(vi(), "", kInt32), 0);
  handler_.result = kRefused;
  // A negative status passes through unchanged, for sets and gets alike.
  EXPECT_EQ(Ivi_SetAttributeViInt32(vi(), "", kInt32, 0, 3), kRefused);
  ViReal64 value = 0.0;
  EXPECT_EQ(Ivi_GetAttributeViReal64(vi(), "0", kReal64, 0, &value), kRefused);
}

TEST_F(AttributeCallbacks, WithoutAHandlerTrafficFailsWithErrorInformation) {
  ViInt32 value = 0;
  // Before the handler is installed, and after it was cleared.
  EXPECT_EQ(Ivi_GetAttributeViInt32(vi(), "", kInt32, 0, &value), kInternal);
  EXPECT_EQ(session_.takeError().primary, kInternal);
  // Cleared, so the second failure is not judged by the first one's information.
  Ivi_ClearErrorInfo(vi());
  install();
  // Storing null in the handler attribute takes the handler away again.
  ASSERT_EQ(Ivi_SetAttributeViAddr(vi(), "", wavexsdi::kAttrAttributeHandlerPtr, 4, nullptr), 0);
  EXPECT_EQ(Ivi_SetAttributeViInt32(vi(), "", kInt32, 0, 1), kInternal);
  EXPECT_EQ(session_.takeError().primary, kInternal);
  // Neither failure reached the handler.
  EXPECT_TRUE(handler_.calls.empty());
}

TEST_F(AttributeCallbacks, TheHandlerIsInstalledOnce) {
  install();
  // A second install on the same session fails with a negative status.
  EXPECT_LT(wavexsdi::installAttributeHandler(vi(), &handler_), 0);
}

TEST_F(AttributeCallbacks, OptionWordZeroReadsTheEnginesValueAndAnyOtherTheDevicesValue) {
  install();
  ViInt32 i32 = 0;
  ViInt64 i64 = 0;
  ViReal64 r64 = 0.0;
  ViBoolean b = VI_FALSE;
  char text[16] = {};
  // Option 0 goes to the plain getter, which is logged as getInt32 with no option and gives 32.
  EXPECT_EQ(wavexsdi::getAttributeWithOptionsViInt32(vi(), "", kInt32, 0, &i32), 0);
  EXPECT_EQ(i32, 32);
  // Any other option goes to the option getter and is passed on as given, here 1 or 2.
  EXPECT_EQ(wavexsdi::getAttributeWithOptionsViInt32(vi(), "", kInt32, 1, &i32), 0);
  EXPECT_EQ(i32, 320);
  EXPECT_EQ(wavexsdi::getAttributeWithOptionsViInt64(vi(), "", kInt64, 2, &i64), 0);
  EXPECT_EQ(i64, 640);
  EXPECT_EQ(wavexsdi::getAttributeWithOptionsViReal64(vi(), "0", kReal64, 1, &r64), 0);
  EXPECT_EQ(r64, 64.0);
  EXPECT_EQ(wavexsdi::getAttributeWithOptionsViBoolean(vi(), "", kBool, 1, &b), 0);
  // The string read with options comes back through the buffer, not the delivery callback.
  EXPECT_EQ(wavexsdi::getAttributeWithOptionsViString(vi(), "", kString, 1, sizeof text, text), 0);
  EXPECT_STREQ(text, "desired");
  const std::vector<std::string> expected = {"getInt32  1150502",         "optionsInt32  1150502 1",
                                             "optionsInt64  1150500 2",   "optionsReal64 0 1250001 1",
                                             "optionsBoolean  1150066 1", "optionsString  1250013 1"};
  EXPECT_EQ(handler_.calls, expected);
}

TEST(DriverObjectCreation, TheSessionHoldsTheObjectAndItsPrivateAttributes) {
  // A session opened with the option string "Simulate=1".
  DriverTestSession session("Simulate=1", 0);
  const ViSession vi = session.vi();
  // The test session already has the product-code attribute; the driver adds its own.
  ASSERT_EQ(Ivi_DeleteAttribute(vi, drivertest::kProductCode), 0);
  // Creating the object adds the product-code attribute with 0x7790 and stores the object's
  // pointer under kAttrCppClassPtr.
  ASSERT_EQ(wavexsdi::createDriverObject(vi, 0x7790, 0), 0);
  ViAddr object = nullptr;
  ASSERT_EQ(Ivi_GetAttributeViAddr(vi, "", wavexsdi::kAttrCppClassPtr, 0, &object), 0);
  ASSERT_NE(object, nullptr);
  ViInt32 product = 0;
  EXPECT_EQ(Ivi_GetAttributeViInt32(vi, "", drivertest::kProductCode, 0, &product), 0);
  EXPECT_EQ(product, 0x7790);
  struct Row {
    ViAttr id;
    ViInt32 flags;
  };
  // The exact flags of three attributes present after creation.
  for (const Row& row : {Row{1100103, 0x18}, Row{1100105, 0x4}, Row{1100111, 0x18}}) {
    SCOPED_TRACE(row.id);
    ViInt32 flags = 0;
    EXPECT_EQ(Ivi_GetAttributeFlags(vi, row.id, &flags), 0);
    EXPECT_EQ(flags, row.flags);
  }
  // Users neither read nor write the object.
  EXPECT_LT(Ivi_SetAttributeViAddr(vi, "", wavexsdi::kAttrCppClassPtr, IVI_VAL_DIRECT_USER_CALL, nullptr), 0);
  // The test frees the object itself, through its base class.
  delete static_cast<wavexcommon::cwavexBase*>(object);
}

TEST(DriverObjectCreation, AFailingAttributeDeletesTheObject) {
  DriverTestSession session;
  // The product-code attribute exists already: adding it again fails, and nothing is stored.
  EXPECT_LT(wavexsdi::createDriverObject(session.vi(), 0x7790, 0), 0);
  ViAddr object = nullptr;
  // After the failed creation, reading the pointer attribute fails with 0xBFFA000C.
  EXPECT_EQ(Ivi_GetAttributeViAddr(session.vi(), "", wavexsdi::kAttrCppClassPtr, 0, &object), 0xBFFA000C);
}

}  // namespace
