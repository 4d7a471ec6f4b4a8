/*
 * Tests single attribute wrappers in an EngineSession. They check the registration flags each
 * wrapper declares and registers, flag changes, resets with and without a wrapper-held default,
 * resetIfSetByUser, and the export, capture and import cycle, which saves instance values by
 * position and writes them back. Further tests cover string capture through a fixed buffer,
 * out-of-memory paths under FailingAllocations, and the AuthFlag and Composite variants, which
 * change what is saved and how it is restored. resetCalls collects what recordReset received, so
 * tests can check which instances a reset reached and in what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/zuhtl/AllocationControl.h"
#include "wavexCommon/attributes/AttributeFixture.h"
#include "wavexCommon/attributes/iAPIAttributeGeneric.h"
#include "wavexCommon/attributes/tAPIAttributeAuthFlag.h"
#include "wavexCommon/attributes/tAPIAttributeComposite.h"
#include "wavexCommon/attributes/tAPIAttributeString.h"

namespace {

using attributetest::EngineSession;
using wavexcommon::tAPIAttributeAddr;
using wavexcommon::tAPIAttributeI32;
using wavexcommon::tAPIAttributeR64;
using wavexcommon::tAPIAttributeString;

// Loops step upward from kId, so each row registers its own attribute in the one session.
constexpr ViAttr kId = 1150900;
constexpr ViStatus kNotWritable = static_cast<ViStatus>(0xBFFA000Du);
constexpr ViStatus kOutOfMemory = static_cast<ViStatus>(0xBFFF003Cu);

// What the reset callback was called with.
struct ResetCall {
  ViSession vi;
  std::string channel;
  ViAttr id;
};
// A function-local static that persists across tests, so each test clears it after registration
// and before the calls it checks.
std::vector<ResetCall>& resetCalls() {
  static std::vector<ResetCall> calls;
  return calls;
}
// Returns 0 so the reset it reports on goes ahead.
ViStatus recordReset(ViSession vi, ViConstString channel, ViAttr id) {
  resetCalls().push_back({vi, channel != nullptr ? channel : "(null)", id});
  return 0;
}

using AttributeWrapper = EngineSession;

TEST_F(AttributeWrapper, RegistrationFlagsAddChannelOnlyForChannelAndHideAddresses) {
  struct Row {
    const char* repCap;
    bool address;
    ViInt32 flags;
  };
  // From the rows: only the exact name "Channel" adds 0x400 (0x4020 becomes 0x4420), while
  // lowercase "channel" and "P2PStreams" add nothing. An address wrapper adds 0x18 (0x4020 becomes
  // 0x4038) whatever its capability.
  const Row rows[] = {
      {nullptr, false, 0x4020},      {"Channel", false, 0x4420}, {"channel", false, 0x4020},
      {"P2PStreams", false, 0x4020}, {nullptr, true, 0x4038},    {"Channel", true, 0x4438},
      {"P2PStreams", true, 0x4038},
  };
  ViAttr id = kId;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.repCap != nullptr ? row.repCap : "(none)") +
                 (row.address ? " address" : ""));
    // The id is incremented before use, so the rows use kId+1 onward and never collide.
    ++id;
    ViStatus added = 0;
    ViInt32 declared = 0;
    if (row.address) {
      // The wrapper is destroyed at the end of the branch, yet its registration stays in the
      // engine and is read back below.
      tAPIAttributeAddr wrapper(vi_, id, row.repCap);
      declared = wrapper.getRegistrationFlags();
      added = wrapper.addReadOnlyToSession("address", nullptr);
    } else {
      tAPIAttributeI32 wrapper(vi_, id, row.repCap);
      declared = wrapper.getRegistrationFlags();
      added = wrapper.addReadOnlyToSession("number", nullptr, nullptr);
    }
    ASSERT_EQ(added, 0);
    // The flags the wrapper declares must match what the engine stored.
    EXPECT_EQ(declared, row.flags);
    ViInt32 flags = 0;
    ASSERT_EQ(Ivi_GetAttributeFlags(vi_, id, &flags), 0);
    EXPECT_EQ(flags, row.flags);
    // A wrapper with a repeated capability always adds a repeated attribute.
    ViConstString repCap = nullptr;
    // The engine keeps the capability name as given, so "channel" comes back lowercase even though
    // it did not get the extra flag.
    ASSERT_EQ(Ivi_GetAttributeRepCapName(vi_, id, &repCap), 0);
    EXPECT_EQ(std::string(repCap != nullptr ? repCap : "(none)"),
              std::string(row.repCap != nullptr ? row.repCap : "(none)"));
  }
}

TEST_F(AttributeWrapper, AddFlagsAndRemoveFlagsChangeOnlyTheMask) {
  tAPIAttributeI32 wrapper(vi_, kId, nullptr);
  ASSERT_EQ(wrapper.addToSession("number", nullptr, nullptr, nullptr, nullptr), 0);
  ViInt32 flags = 0;
  // Starting from 0x4020, adding 0x04 gives 0x4024 and removing 0x4000 gives 0x0024; no other bit
  // moves.
  EXPECT_EQ(wrapper.addFlags(0x04), 0);
  ASSERT_EQ(Ivi_GetAttributeFlags(vi_, kId, &flags), 0);
  EXPECT_EQ(flags, 0x4024);
  EXPECT_EQ(wrapper.removeFlags(0x4000), 0);
  ASSERT_EQ(Ivi_GetAttributeFlags(vi_, kId, &flags), 0);
  EXPECT_EQ(flags, 0x0024);
}

TEST_F(AttributeWrapper, ACapabilityWithoutInstancesEndsEveryIterationAtOnce) {
  // "Empty" was built with no instances, so each per-instance walk below succeeds without visiting
  // anything.
  tAPIAttributeI32 wrapper(vi_, kId, "Empty");
  ASSERT_EQ(wrapper.addToSession("number", nullptr, nullptr, &recordReset, nullptr), 0);
  resetCalls().clear();
  ViBoolean any = VI_TRUE;
  EXPECT_EQ(wrapper.wasSetByUserOnAnyInstance(&any), 0);
  EXPECT_EQ(any, VI_FALSE);
  EXPECT_EQ(wrapper.captureValues(1), 0);
  EXPECT_TRUE(wrapper.hasNoCapturedValues());
  EXPECT_EQ(wrapper.resetAllInstances(1), 0);
  EXPECT_TRUE(resetCalls().empty());
  EXPECT_EQ(wrapper.exportValues(1), 0);
  // An export that captured nothing still marks the wrapper exported.
  EXPECT_TRUE(wrapper.isExported());
}

TEST_F(AttributeWrapper, ResetWritesTheDefaultWithoutMarkingItAsTheUsers) {
  tAPIAttributeI32 wrapper(vi_, kId, "Channel");
  ASSERT_EQ(wrapper.addToSession("number", nullptr, nullptr, &recordReset, nullptr), 0);
  // The default is set after registration, and reset uses this wrapper-held 42.
  wrapper.setDefaultValue(42);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "1", kId, 0, 7), 0);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "0", kId, 0, 5), 0);
  resetCalls().clear();

  // Only instance "1" is reset; instance "0" keeps 5 and its set-by-user mark.
  EXPECT_EQ(wrapper.reset("1", 1), 0);
  EXPECT_EQ(readI32(kId, "1"), 42);  // the engine's reset alone would give 0
  EXPECT_FALSE(setByUser(kId, "1"));
  EXPECT_EQ(readI32(kId, "0"), 5);
  EXPECT_TRUE(setByUser(kId, "0"));
  ASSERT_EQ(resetCalls().size(), 1u);
  EXPECT_EQ(resetCalls()[0].vi, vi_);
  EXPECT_EQ(resetCalls()[0].channel, "1");
  EXPECT_EQ(resetCalls()[0].id, kId);

  resetCalls().clear();
  // The callback runs once per instance, in the channel table order "0", "1".
  EXPECT_EQ(wrapper.resetAllInstances(1), 0);
  EXPECT_EQ(readI32(kId, "0"), 42);
  EXPECT_FALSE(setByUser(kId, "0"));
  ASSERT_EQ(resetCalls().size(), 2u);
  EXPECT_EQ(resetCalls()[0].channel, "0");
  EXPECT_EQ(resetCalls()[1].channel, "1");
}

TEST_F(AttributeWrapper, ResetWithoutDefaultLeavesTheEnginesDefault) {
  tAPIAttributeI32 wrapper(vi_, kId, nullptr);
  // This wrapper holds default 3; plain, below, holds none.
  ASSERT_EQ(wrapper.addToSessionWithDefault("number", 3, nullptr, nullptr, nullptr), 0);
  tAPIAttributeI32 plain(vi_, kId + 1, nullptr);
  ASSERT_EQ(plain.addToSession("plain", nullptr, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "", kId, 0, 9), 0);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "", kId + 1, 0, 9), 0);
  EXPECT_EQ(wrapper.reset(nullptr, 0), 0);
  EXPECT_EQ(plain.reset(nullptr, 0), 0);
  EXPECT_EQ(readI32(kId), 3);
  // Without a wrapper default, reset leaves the engine's own value 0 and clears the user mark.
  EXPECT_EQ(readI32(kId + 1), 0);
  EXPECT_FALSE(setByUser(kId + 1));
}

TEST_F(AttributeWrapper, NotWritableAttributesAreRefusedByResetAndSkippedByResetIfSetByUser) {
  struct Row {
    ViInt32 extraFlags;
    bool writable;
  };
  // 0x08 (not user-readable) does not stand in the way; 0x04 and 0x10 do.
  const Row rows[] = {{0x04, false}, {0x10, false}, {0x08, true}};
  ViAttr id = kId;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.extraFlags);
    ++id;
    tAPIAttributeI32 wrapper(vi_, id, nullptr);
    ASSERT_EQ(wrapper.addToSessionWithDefault("number", 3, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "", id, 0, 9), 0);
    ASSERT_EQ(wrapper.addFlags(row.extraFlags), 0);
    // Clearing first means takeError sees only what the call under test records.
    Ivi_ClearErrorInfo(vi_);

    // resetIfSetByUser skips a non-writable attribute silently: success, no recorded error, value
    // still 9.
    EXPECT_EQ(wrapper.resetIfSetByUser(VI_FALSE), 0);
    EXPECT_EQ(takeError(), 0);
    ASSERT_EQ(wrapper.removeFlags(row.extraFlags), 0);
    EXPECT_EQ(readI32(id), row.writable ? 3 : 9);

    ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "", id, 0, 9), 0);
    ASSERT_EQ(wrapper.addFlags(row.extraFlags), 0);
    // reset refuses a non-writable attribute outright and records kNotWritable.
    EXPECT_EQ(wrapper.reset(nullptr, 0), row.writable ? 0 : kNotWritable);
    EXPECT_EQ(takeError(), row.writable ? 0 : kNotWritable);
    ASSERT_EQ(wrapper.removeFlags(row.extraFlags), 0);
    EXPECT_EQ(readI32(id), row.writable ? 3 : 9);
    Ivi_ClearErrorInfo(vi_);
  }
}

TEST_F(AttributeWrapper, ResetIfSetByUserResetsUserValuesAndDefaultsOnRequest) {
  tAPIAttributeI32 wrapper(vi_, kId, "Channel");
  ASSERT_EQ(wrapper.addToSessionWithDefault("number", 3, nullptr, nullptr, nullptr), 0);
  // A value the user did not set stays, unless defaults are included.
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "1", kId, IVI_VAL_DONT_MARK_AS_SET_BY_USER, 8), 0);
  EXPECT_EQ(wrapper.resetIfSetByUser(VI_FALSE), 0);
  EXPECT_EQ(readI32(kId, "1"), 8);
  EXPECT_EQ(wrapper.resetIfSetByUser(VI_TRUE), 0);
  EXPECT_EQ(readI32(kId, "1"), 3);
  // One instance set by the user resets every instance.
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "0", kId, IVI_VAL_DONT_MARK_AS_SET_BY_USER, 8), 0);
  // Only "1" carries the user mark, yet both instances go back to 3: the check is made across
  // instances, not per instance.
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "1", kId, 0, 9), 0);
  EXPECT_EQ(wrapper.resetIfSetByUser(VI_FALSE), 0);
  EXPECT_EQ(readI32(kId, "0"), 3);
  EXPECT_EQ(readI32(kId, "1"), 3);
}

TEST_F(AttributeWrapper, ExportAndImportRestoreEveryInstanceByPosition) {
  tAPIAttributeI32 wrapper(vi_, kId, "Channel");
  ASSERT_EQ(wrapper.addToSession("number", nullptr, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "0", kId, 0, 3), 0);
  // Instance "1" has no user mark but is still captured, giving one value per channel.
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "1", kId, IVI_VAL_DONT_MARK_AS_SET_BY_USER, 4), 0);
  ASSERT_EQ(wrapper.exportValues(1), 0);
  EXPECT_TRUE(wrapper.isExported());
  ASSERT_EQ(wrapper.capturedValues().size(), 2u);

  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "0", kId, 0, 10), 0);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "1", kId, 0, 11), 0);
  // Captured values go back by position: the first to "0", the second to "1".
  EXPECT_EQ(wrapper.importValues(1, VI_TRUE), 0);
  EXPECT_EQ(readI32(kId, "0"), 3);
  EXPECT_EQ(readI32(kId, "1"), 4);
  // The captured values stay: a second import writes them again.
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "1", kId, 0, 12), 0);
  // The capture survives an import, so writing 12 and importing again restores 4.
  EXPECT_EQ(wrapper.importValues(1, VI_TRUE), 0);
  EXPECT_EQ(readI32(kId, "1"), 4);
}

TEST_F(AttributeWrapper, AnExportOfNothingSetResetsOnImportOnlyWhatTheUserSetSince) {
  tAPIAttributeI32 wrapper(vi_, kId, "Channel");
  ASSERT_EQ(wrapper.addToSession("number", nullptr, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(wrapper.exportValues(1), 0);
  EXPECT_TRUE(wrapper.isExported());
  // With nothing set by the user, the export keeps no values yet still counts as exported.
  EXPECT_TRUE(wrapper.hasNoCapturedValues());

  // Not set by the user since: left alone.
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "0", kId, IVI_VAL_DONT_MARK_AS_SET_BY_USER, 7), 0);
  // Since export, no instance has been marked by the user, so 7 is left alone.
  EXPECT_EQ(wrapper.importValues(1, VI_TRUE), 0);
  EXPECT_EQ(readI32(kId, "0"), 7);
  // Set by the user on one instance: every instance is reset, unless the caller declines.
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "1", kId, 0, 9), 0);
  // VI_FALSE declines the reset, so the user's 9 stays.
  EXPECT_EQ(wrapper.importValues(1, VI_FALSE), 0);
  EXPECT_EQ(readI32(kId, "1"), 9);
  EXPECT_EQ(wrapper.importValues(1, VI_TRUE), 0);
  // Both instances are reset to the engine's 0, including "0", which the user never set.
  EXPECT_EQ(readI32(kId, "0"), 0);
  EXPECT_EQ(readI32(kId, "1"), 0);
  EXPECT_FALSE(setByUser(kId, "1"));
}

TEST_F(AttributeWrapper, ImportWithoutExportWritesNothing) {
  tAPIAttributeI32 wrapper(vi_, kId, nullptr);
  ASSERT_EQ(wrapper.addToSession("number", nullptr, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "", kId, 0, 5), 0);
  // captureValues alone does not mark the wrapper exported, so the import below writes nothing and
  // the user's 6 and its mark remain.
  ASSERT_EQ(wrapper.captureValues(1), 0);  // captured, but not exported
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "", kId, 0, 6), 0);
  EXPECT_EQ(wrapper.importValues(1, VI_TRUE), 0);
  EXPECT_EQ(readI32(kId), 6);
  EXPECT_TRUE(setByUser(kId));
}

TEST_F(AttributeWrapper, ACaptureWithoutMemoryKeepsNothingAndIsRecorded) {
  tAPIAttributeI32 wrapper(vi_, kId, "Channel");
  ASSERT_EQ(wrapper.addToSession("number", nullptr, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "0", kId, 0, 5), 0);
  {
    // The capture's allocation fails: the export returns kOutOfMemory and records it in the
    // session.
    zuhtl_test::FailingAllocations failing;
    EXPECT_EQ(wrapper.exportValues(1), kOutOfMemory);
  }
  EXPECT_EQ(takeError(), kOutOfMemory);
  // No partial capture is kept and the export flag stays clear.
  EXPECT_TRUE(wrapper.hasNoCapturedValues());
  EXPECT_FALSE(wrapper.isExported());
  // The next export works.
  EXPECT_EQ(wrapper.exportValues(1), 0);
  // Once instance "0" was set by the user, both instances are captured, which gives 2.
  EXPECT_EQ(wrapper.capturedValues().size(), 2u);
}

TEST_F(AttributeWrapper, AFailingInstanceEndsTheRestoreAndKeepsWhatWasWritten) {
  tAPIAttributeI32 wrapper(vi_, kId, "Channel");
  ASSERT_EQ(wrapper.addToSession("number", nullptr, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "0", kId, 0, 3), 0);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "1", kId, 0, 4), 0);
  ASSERT_EQ(wrapper.exportValues(1), 0);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "0", kId, 0, 10), 0);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "1", kId, 0, 11), 0);
  // Restricting the attribute to "0" makes the write to instance "1" fail.
  ASSERT_EQ(Ivi_RestrictAttrToChannels(vi_, kId, "0"), 0);
  EXPECT_LT(wrapper.importValues(1, VI_TRUE), 0);
  // Instance "0" is written first and keeps 3 even though the import as a whole fails.
  EXPECT_EQ(readI32(kId, "0"), 3);
}

TEST_F(AttributeWrapper, StringValuesAreCapturedThroughA256ByteBuffer) {
  tAPIAttributeString wrapper(vi_, kId, nullptr);
  ASSERT_EQ(wrapper.addToSession("text", nullptr, nullptr, nullptr), 0);
  const std::string longValue(300, 'x');
  ASSERT_EQ(Ivi_SetAttributeViString(vi_, "", kId, 0, longValue.c_str()), 0);
  EXPECT_EQ(wrapper.exportValues(1), 0);
  ASSERT_EQ(wrapper.capturedValues().size(), 1u);
  // The 300-character value comes back as 255 characters: a 256-byte buffer keeps 255 plus the
  // terminator.
  EXPECT_EQ(std::string(wrapper.capturedValues()[0].c_str()), std::string(255, 'x'));

  ASSERT_EQ(Ivi_SetAttributeViString(vi_, "", kId, 0, "other"), 0);
  EXPECT_EQ(wrapper.importValues(1, VI_TRUE), 0);
  char text[512] = {};
  ASSERT_EQ(Ivi_GetAttributeViString(vi_, "", kId, 0, sizeof text, text), 0);
  // The import writes back the shortened capture, not the original 300 characters.
  EXPECT_EQ(std::string(text), std::string(255, 'x'));
}

TEST_F(AttributeWrapper, StringDefaultsAreCopiesAndResetWritesThem) {
  tAPIAttributeString wrapper(vi_, kId, "Channel");
  std::string text = "VAL_IMMEDIATE";
  ASSERT_EQ(wrapper.addToSessionWithDefault("text", text.c_str(), nullptr, nullptr), 0);
  // Changing the caller's string after registration does not change the default, so the wrapper
  // holds its own copy.
  text.assign("changed");
  ASSERT_EQ(Ivi_SetAttributeViString(vi_, "0", kId, 0, "other"), 0);
  EXPECT_EQ(wrapper.reset("0", 0), 0);
  char value[64] = {};
  ASSERT_EQ(Ivi_GetAttributeViString(vi_, "0", kId, 0, sizeof value, value), 0);
  EXPECT_EQ(std::string(value), "VAL_IMMEDIATE");
  EXPECT_FALSE(setByUser(kId, "0"));

  // A null default is the empty string.
  EXPECT_EQ(wrapper.setDefaultValue(nullptr), 0);
  EXPECT_TRUE(wrapper.hasDefault());
  EXPECT_EQ(wrapper.reset("1", 0), 0);
  ASSERT_EQ(Ivi_GetAttributeViString(vi_, "1", kId, 0, sizeof value, value), 0);
  EXPECT_EQ(std::string(value), "");
}

TEST_F(AttributeWrapper, AStringDefaultWithoutMemoryAddsNothing) {
  tAPIAttributeString wrapper(vi_, kId, nullptr);
  {
    zuhtl_test::FailingAllocations failing;
    // Copying the default fails: the call returns kOutOfMemory, keeps no default, records the
    // error and registers nothing in the engine.
    EXPECT_EQ(wrapper.addToSessionWithDefault("text", "default", nullptr, nullptr), kOutOfMemory);
  }
  EXPECT_FALSE(wrapper.hasDefault());
  EXPECT_EQ(takeError(), kOutOfMemory);
  EXPECT_FALSE(Ivi_AttributeIsAvailable(vi_, kId));
}

using AuthFlagI32 = wavexcommon::tAPIAttributeAuthFlag<tAPIAttributeI32>;

TEST_F(AttributeWrapper, AnAuthFlagAttributeTheUserDidNotSetIsSavedByValue) {
  AuthFlagI32 wrapper(vi_, kId, nullptr);
  ASSERT_EQ(wrapper.addToSession("number", nullptr, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "", kId, IVI_VAL_DONT_MARK_AS_SET_BY_USER, 6), 0);
  // With no user mark, the value is captured but the wrapper is not marked exported, and the
  // import will write it without the user mark.
  EXPECT_EQ(wrapper.exportValues(1), 0);
  EXPECT_FALSE(wrapper.isExported());
  EXPECT_EQ(wrapper.restoreOptions(), IVI_VAL_DONT_MARK_AS_SET_BY_USER);
  ASSERT_EQ(wrapper.capturedValues().size(), 1u);

  // Changed by the device meanwhile: restored, and still not the user's.
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "", kId, IVI_VAL_DONT_MARK_AS_SET_BY_USER, 2), 0);
  // Unlike a plain wrapper, which writes nothing unless exported, this wrapper restores 6 and
  // leaves the attribute unmarked.
  EXPECT_EQ(wrapper.importValues(1, VI_TRUE), 0);
  EXPECT_EQ(readI32(kId), 6);
  EXPECT_FALSE(setByUser(kId));

  // Set by the user since: kept unless the import resets.
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "", kId, 0, 9), 0);
  // After the user set 9, VI_FALSE keeps it and VI_TRUE writes the captured 6 back.
  EXPECT_EQ(wrapper.importValues(1, VI_FALSE), 0);
  EXPECT_EQ(readI32(kId), 9);
  EXPECT_EQ(wrapper.importValues(1, VI_TRUE), 0);
  EXPECT_EQ(readI32(kId), 6);
}

TEST_F(AttributeWrapper, AnAuthFlagAttributeTheUserSetIsExportedAsAnyOther) {
  AuthFlagI32 wrapper(vi_, kId, nullptr);
  ASSERT_EQ(wrapper.addToSession("number", nullptr, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "", kId, IVI_VAL_DONT_MARK_AS_SET_BY_USER, 6), 0);
  ASSERT_EQ(wrapper.exportValues(1), 0);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "", kId, 0, 5), 0);
  // Once the user has set the value, a second export behaves like a plain wrapper's: exported,
  // restore options 0, and the import marks 5 as the user's.
  EXPECT_EQ(wrapper.exportValues(1), 0);
  EXPECT_TRUE(wrapper.isExported());
  EXPECT_EQ(wrapper.restoreOptions(), 0);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "", kId, 0, 1), 0);
  EXPECT_EQ(wrapper.importValues(1, VI_TRUE), 0);
  EXPECT_EQ(readI32(kId), 5);
  EXPECT_TRUE(setByUser(kId));
  // Discarding the capture clears both the values and the export flag.
  wrapper.discardCapturedValues();
  EXPECT_FALSE(wrapper.isExported());
  EXPECT_TRUE(wrapper.hasNoCapturedValues());
}

using CompositeR64 = wavexcommon::tAPIAttributeComposite<tAPIAttributeR64>;

TEST_F(AttributeWrapper, ACompositeAttributeIsAlwaysResetAndNeverSaved) {
  CompositeR64 wrapper(vi_, kId, nullptr);
  // Default 1.5; the value is then written without the user mark and the attribute is made not
  // user-writable.
  ASSERT_EQ(wrapper.addToSessionWithDefault("value", 1.5, nullptr, nullptr, nullptr, 0), 0);
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi_, "", kId, IVI_VAL_DONT_MARK_AS_SET_BY_USER, 4.0), 0);
  ASSERT_EQ(wrapper.addFlags(IVI_VAL_NOT_USER_WRITABLE), 0);
  // A composite resets even without the user mark and even when not user-writable.
  EXPECT_EQ(wrapper.resetIfSetByUser(VI_FALSE), 0);
  ViReal64 value = 0;
  ASSERT_EQ(Ivi_GetAttributeViReal64(vi_, "", kId, 0, &value), 0);
  EXPECT_EQ(value, 1.5);

  ASSERT_EQ(Ivi_SetAttributeViReal64(vi_, "", kId, 0, 4.0), 0);
  // Its export keeps nothing and is not marked, so the import leaves 8.0.
  EXPECT_EQ(wrapper.exportValues(1), 0);
  EXPECT_FALSE(wrapper.isExported());
  EXPECT_TRUE(wrapper.hasNoCapturedValues());
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi_, "", kId, 0, 8.0), 0);
  EXPECT_EQ(wrapper.importValues(1, VI_TRUE), 0);
  ASSERT_EQ(Ivi_GetAttributeViReal64(vi_, "", kId, 0, &value), 0);
  EXPECT_EQ(value, 8.0);
}

TEST_F(AttributeWrapper, SetValueOnAllInstancesWritesEveryInstance) {
  tAPIAttributeI32 wrapper(vi_, kId, "P2PStreams");
  ASSERT_EQ(wrapper.addToSession("number", nullptr, nullptr, nullptr, nullptr), 0);
  // Writes 4 to S0 and S1 alike; getValue then reads back one instance by name.
  EXPECT_EQ(wrapper.setValueOnAllInstances(4, 0), 0);
  EXPECT_EQ(readI32(kId, "S0"), 4);
  EXPECT_EQ(readI32(kId, "S1"), 4);
  ViInt32 value = 0;
  EXPECT_EQ(wrapper.getValue("S1", &value, 0), 0);
  EXPECT_EQ(value, 4);
}

}  // namespace
