// The driver's attributes as initialisation registers them on a simulated four-channel session.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/zuhtl/AllocationControl.h"
#include "wavex4410.h"
#include "wavexCommon/cwavexBase.h"
#include "wavexSDI/AttributeCallbacks.h"
#include "wavexSDI/AttributeRegistration.h"
#include "wavexSDI/DriverTestSession.h"
#include "wavexSDI/InstalledDriverObject.h"
#include "wavexSDI/tSDIBaseImpl.h"

namespace {

using drivertest::DriverTestSession;

// Statuses for an unsupported attribute, a refused change of the simulation state, and an
// allocation failure while building a range table.
constexpr ViStatus kAttributeNotSupported = static_cast<ViStatus>(0xBFFA0012u);
constexpr ViStatus kSimulationStateRefused = static_cast<ViStatus>(0xBFFA0062u);
constexpr ViStatus kRangeOutOfMemory = static_cast<ViStatus>(0xBFFF003Cu);

// Attributes the registration only wraps: the engine's own and the two the driver object added.
bool wrappedOnly(ViAttr id) { return id / 10000 == 105 || id == 1100103 || id == 1100105; }

class RegisteredDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver object must exist before initialisation, which registers the attributes on it
    // using the bitfile path.
    object_ = drivertest::createDriverObjectOn(vi());
    ASSERT_NE(object_, nullptr);
    ASSERT_EQ(wavexsdi::iviInitWithExtensions("Dev1", VI_FALSE, VI_FALSE, vi(), "/data/bitfile.wirobitx"), 0);
  }
  // Closes only an object that was created. Deleting a null pointer does nothing.
  void TearDown() override {
    if (object_ != nullptr) {
      EXPECT_EQ(object_->iviClose(), 0);
    }
    delete static_cast<wavexcommon::cwavexBase*>(object_);
  }

  ViSession vi() const { return session_.vi(); }
  // The helpers start from -1 or an empty string, so a failed get also shows in the returned
  // value.
  ViReal64 real(ViAttr id, const char* channel = "") {
    ViReal64 value = -1.0;
    EXPECT_EQ(Ivi_GetAttributeViReal64(vi(), channel, id, 0, &value), 0);
    return value;
  }
  std::string text(ViAttr id) {
    char value[256] = {};
    EXPECT_EQ(Ivi_GetAttributeViString(vi(), "", id, 0, sizeof value, value), 0);
    return value;
  }
  ViInt64 int64(ViAttr id) {
    ViInt64 value = -1;
    EXPECT_EQ(Ivi_GetAttributeViInt64(vi(), "", id, 0, &value), 0);
    return value;
  }

  DriverTestSession session_;
  // Null until SetUp creates the driver object. TearDown closes and deletes it.
  wavexsdi::tSDIBaseImpl* object_ = nullptr;
};

TEST_F(RegisteredDriver, EveryAttributeIsWrappedInOrderAndMostAreAddedWithTheirFlags) {
  std::vector<ViAttr> ids;
  // Collects the ids in the order the attribute map holds them.
  for (const wavexcommon::APIAttributeMap::Entry& entry : object_->attributeMap()) ids.push_back(entry.attributeId);
  // Initialisation wraps the bitfile path before it registers the rest.
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids[0], wavexsdi::kAttrFpgaBitfilePath);
  ids.erase(ids.begin());
  // There are 257 entries after the bitfile path: 219 from the table (0 to 218), 32 measurement
  // ones (219 to 250) and 6 additional ones (251 to 256).
  ASSERT_EQ(ids.size(), 257u);
  // The table, then the measurement attributes, then the additional ones.
  EXPECT_EQ(ids[0], 1050203);
  EXPECT_EQ(ids[218], WAVEX_ATTR_FREEZE_ADC_INTERLEAVING_ENGINE);
  EXPECT_EQ(ids[219], WAVEX_ATTR_MEAS_CHAN_LOW_REF_LEVEL);
  EXPECT_EQ(ids[250], WAVEX_ATTR_MEAS_ARRAY_OFFSET);
  EXPECT_EQ(ids[251], WAVEX_ATTR_TRIG_HIGH_DAC);
  EXPECT_EQ(ids[256], WAVEX_ATTR_SIMULATION_ONBOARD_MEMORY_SIZE);

  int added = 0;
  for (const wavexcommon::APIAttributeMap::Entry& entry : object_->attributeMap()) {
    SCOPED_TRACE(entry.attributeId);
    ASSERT_TRUE(Ivi_AttributeIsAvailable(vi(), entry.attributeId));
    // Wrapped-only attributes and the bitfile path were not added by registration, so their flags
    // are not checked.
    if (wrappedOnly(entry.attributeId) || entry.attributeId == wavexsdi::kAttrFpgaBitfilePath) continue;
    ++added;
    ViInt32 flags = 0;
    ASSERT_EQ(Ivi_GetAttributeFlags(vi(), entry.attributeId, &flags), 0);
    // Every added attribute has bits 0x4020 set, has bit 0x400 exactly when it repeats over
    // "Channel", and has no bit outside 0x4436.
    EXPECT_EQ(flags & 0x4020, 0x4020);
    const char* repCap = entry.wrapper->repCapName();
    EXPECT_EQ((flags & 0x400) != 0, repCap != nullptr && std::strcmp(repCap, "Channel") == 0);
    EXPECT_EQ(flags & ~0x4436, 0);
  }
  // Of the 257 attributes, 232 are added here and the other 25 are only wrapped.
  EXPECT_EQ(added, 232);

  struct Row {
    ViAttr id;
    ViInt32 flags;
  };
  // Exact flags for a sample that mixes session-wide and per-channel attributes.
  const Row rows[] = {
      {WAVEX_ATTR_CONNECTOR_ALIGNMENT_DELAY, 0x4030},
      {WAVEX_ATTR_DEVICE_TEMPERATURE, 0x4024},
      {WAVEX_ATTR_SAMP_CLK_RELATIVE_DELAY, 0x4022},
      {WAVEX_ATTR_VERTICAL_RANGE, 0x4420},
      {WAVEX_ATTR_P2P_ENABLED, 0x4020},
      {WAVEX_ATTR_SIGNAL_COND_GAIN, 0x4430},
      {WAVEX_ATTR_SERIAL_NUMBER, 0x4030},
      {WAVEX_ATTR_MAX_DIGITAL_GAIN, 0x4430},
      {WAVEX_ATTR_MEAS_LOW_REF, 0x4020},
      {WAVEX_ATTR_MEAS_OTHER_CHANNEL, 0x4420},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ViInt32 flags = 0;
    ASSERT_EQ(Ivi_GetAttributeFlags(vi(), row.id, &flags), 0);
    EXPECT_EQ(flags, row.flags);
  }
}

// Read back without a write, each attribute gives the default it was registered with, per channel
// where it is repeated.
TEST_F(RegisteredDriver, AttributesWithoutReadCallbackStartAtTheirDefaults) {
  ViInt32 value = -1;
  EXPECT_EQ(Ivi_GetAttributeViInt32(vi(), "", WAVEX_ATTR_POLL_INTERVAL, 0, &value), 0);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(int64(WAVEX_ATTR_FETCH_MEAS_NUM_SAMPLES), -1);
  EXPECT_EQ(text(WAVEX_ATTR_TRIGGER_SOURCE), "VAL_IMMEDIATE");
  EXPECT_EQ(text(WAVEX_ATTR_SERIAL_NUMBER), "0");
  EXPECT_EQ(real(WAVEX_ATTR_MEAS_CHAN_MID_REF_LEVEL, "3"), 50.0);
  EXPECT_EQ(real(WAVEX_ATTR_MEAS_TIME_HISTOGRAM_LOW_TIME, "0"), -5e-4);
  EXPECT_EQ(Ivi_GetAttributeViInt32(vi(), "2", WAVEX_ATTR_MEAS_FIR_FILTER_WINDOW, 0, &value), 0);
  EXPECT_EQ(value, WAVEX_VAL_MEAS_NONE);
  ViBoolean flag = VI_FALSE;
  EXPECT_EQ(Ivi_GetAttributeViBoolean(vi(), "", WAVEX_ATTR_USE_SPEC_INITIAL_X, 0, &flag), 0);
  EXPECT_EQ(flag, VI_TRUE);
}

TEST_F(RegisteredDriver, RangeTablesRefuseValuesOutsideThem) {
  struct Row {
    ViAttr id;
    const char* channel;
    ViInt32 value;
    bool accepted;
  };
  // Poll interval accepts 0 to 32767, and the per-channel reference level units accept only 0 and
  // 1.
  const Row rows[] = {
      {WAVEX_ATTR_POLL_INTERVAL, "", 0, true},           {WAVEX_ATTR_POLL_INTERVAL, "", -1, false},
      {WAVEX_ATTR_POLL_INTERVAL, "", 32767, true},       {WAVEX_ATTR_POLL_INTERVAL, "", 32768, false},
      {WAVEX_ATTR_POLL_INTERVAL, "", 40000, false},      {WAVEX_ATTR_MEAS_REF_LEVEL_UNITS, "0", 0, true},
      {WAVEX_ATTR_MEAS_REF_LEVEL_UNITS, "1", 1, true},   {WAVEX_ATTR_MEAS_REF_LEVEL_UNITS, "1", 2, false},
      {WAVEX_ATTR_MEAS_REF_LEVEL_UNITS, "1", -1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.id) + " " + std::to_string(row.value));
    const ViStatus status = Ivi_SetAttributeViInt32(vi(), row.channel, row.id, 0, row.value);
    if (row.accepted) {
      EXPECT_EQ(status, 0);
    } else {
      EXPECT_LT(status, 0);
    }
    // Each refused set leaves error information, which is cleared so the next row starts without
    // it.
    Ivi_ClearErrorInfo(vi());
  }
}

TEST_F(RegisteredDriver, TheTriggerDelaysAreNotSupported) {
  // Walks every id between the two bounds, so each one in that span must answer with
  // kAttributeNotSupported.
  for (ViAttr id = WAVEX_ATTR_TRIGGER_TO_STAR_DELAY; id <= WAVEX_ATTR_TRIGGER_FROM_PFI_DELAY; ++id) {
    SCOPED_TRACE(id);
    ViReal64 value = 0.0;
    EXPECT_EQ(Ivi_GetAttributeViReal64(vi(), "", id, 0, &value), kAttributeNotSupported);
    Ivi_ClearErrorInfo(vi());
  }
}

TEST_F(RegisteredDriver, TheSimulationStateCannotBeChanged) {
  // Turning the simulation off is refused, while setting it on again is accepted.
  EXPECT_EQ(Ivi_SetAttributeViBoolean(vi(), "", 1050005, 0, VI_FALSE), kSimulationStateRefused);
  Ivi_ClearErrorInfo(vi());
  EXPECT_EQ(Ivi_SetAttributeViBoolean(vi(), "", 1050005, 0, VI_TRUE), 0);
}

TEST_F(RegisteredDriver, InvalidatingDependentAttributesRestoresDefaultsAndSparesProtectedOnes) {
  ASSERT_EQ(Ivi_SetAttributeViInt64(vi(), "", WAVEX_ATTR_HORZ_NUM_RECORDS, 0, 10), 0);
  ASSERT_EQ(int64(WAVEX_ATTR_HORZ_NUM_RECORDS), 10);
  ASSERT_EQ(Ivi_SetAttributeViString(vi(), "", WAVEX_ATTR_SERIAL_NUMBER, 0, "4711"), 0);
  // Invalidating returns the record count, set to 10, to its default of 1 and clears its
  // set-by-user mark. The serial number keeps the user's "4711".
  EXPECT_EQ(object_->invalidateDependentAttributes(vi()), 0);
  EXPECT_EQ(int64(WAVEX_ATTR_HORZ_NUM_RECORDS), 1);
  EXPECT_FALSE(Ivi_AttributeWasSetByUser(vi(), "", WAVEX_ATTR_HORZ_NUM_RECORDS));
  EXPECT_EQ(text(WAVEX_ATTR_SERIAL_NUMBER), "4711");
}

TEST_F(RegisteredDriver, MinimumSampleRateAndTimePerRecordResetEachOther) {
  struct Row {
    ViAttr first;
    ViReal64 firstValue;
    ViAttr second;
    ViReal64 secondValue;
  };
  // Both orders.
  const Row rows[] = {
      {WAVEX_ATTR_HORZ_TIME_PER_RECORD, 1e-3, WAVEX_ATTR_MIN_SAMPLE_RATE, 1e6},
      {WAVEX_ATTR_MIN_SAMPLE_RATE, 1e6, WAVEX_ATTR_HORZ_TIME_PER_RECORD, 1e-3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.first);
    ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "", row.first, 0, row.firstValue), 0);
    EXPECT_TRUE(Ivi_AttributeWasSetByUser(vi(), "", row.first));
    // Writing the second attribute clears the set-by-user mark of the first.
    ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "", row.second, 0, row.secondValue), 0);
    EXPECT_FALSE(Ivi_AttributeWasSetByUser(vi(), "", row.first));
    EXPECT_TRUE(Ivi_AttributeWasSetByUser(vi(), "", row.second));
    // The other one untouched by the user: writing leaves it alone.
    ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "", row.second, 0, row.secondValue), 0);
    // The second keeps its mark, because the first is no longer set by the user.
    EXPECT_TRUE(Ivi_AttributeWasSetByUser(vi(), "", row.second));
  }
}

TEST_F(RegisteredDriver, ATriggerSourceThatIsNoChannelLeavesNoErrorInformation) {
  EXPECT_EQ(Ivi_SetAttributeViString(vi(), "", WAVEX_ATTR_TRIGGER_SOURCE, 0, "VAL_IMMEDIATE"), 0);
  // A primary of 0 means no error information was left, both for an engine value and for a channel
  // name.
  EXPECT_EQ(session_.takeError().primary, 0);
  EXPECT_EQ(Ivi_SetAttributeViString(vi(), "", WAVEX_ATTR_TRIGGER_SOURCE, 0, "1"), 0);
  EXPECT_EQ(session_.takeError().primary, 0);
}

TEST_F(RegisteredDriver, ASessionWideReferenceLevelSetsEveryChannel) {
  struct Row {
    ViAttr sessionWide;
    ViAttr perChannel;
  };
  for (const Row& row : {Row{WAVEX_ATTR_MEAS_LOW_REF, WAVEX_ATTR_MEAS_CHAN_LOW_REF_LEVEL},
                         Row{WAVEX_ATTR_MEAS_MID_REF, WAVEX_ATTR_MEAS_CHAN_MID_REF_LEVEL},
                         Row{WAVEX_ATTR_MEAS_HIGH_REF, WAVEX_ATTR_MEAS_CHAN_HIGH_REF_LEVEL}}) {
    SCOPED_TRACE(row.sessionWide);
    // A value of 20.0 set session-wide must show on each of the four channels.
    ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "", row.sessionWide, 0, 20.0), 0);
    for (const char* channel : {"0", "1", "2", "3"}) EXPECT_EQ(real(row.perChannel, channel), 20.0);
  }
}

TEST(IviRangeTableBuilder, TablesEndWithTheMarkerAndAreCoerced) {
  // Every table built below must end with this entry.
  const zuivi::ViString endMarker = zuivi::rangeTableLastEntry();
  {
    wavexsdi::IviRangeTableHolder holder;
    zuhtl::Vector<wavexsdi::IviRangeTriple> empty;
    // An empty source still gives a coerced table with both a minimum and a maximum, holding only
    // the end marker.
    EXPECT_EQ(wavexsdi::buildIviRangeTable(holder, empty), 0);
    const zuivi::IviRangeTable* table = holder.table();
    EXPECT_EQ(table->type, zuivi::kValCoerced);
    EXPECT_EQ(table->hasMin, zuivi::kViTrue);
    EXPECT_EQ(table->hasMax, zuivi::kViTrue);
    EXPECT_EQ(table->rangeValues[0].cmdString, endMarker);
  }
  wavexsdi::IviRangeTableHolder holder;
  zuhtl::Vector<wavexsdi::IviRangeTriple> source;
  zuerr::Status status;
  // Each triple is a minimum, a maximum and a coerced value, copied into the entries in order.
  const wavexsdi::IviRangeTriple triples[] = {{1.0, 2.0, 1.5}, {2.0, 4.0, 3.0}};
  source.insertRange(0, std::begin(triples), std::end(triples), &status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(wavexsdi::buildIviRangeTable(holder, source), 0);
  const zuivi::IviRangeTableEntry* entries = holder.table()->rangeValues;
  EXPECT_EQ(entries[1].discreteOrMinValue, 2.0);
  EXPECT_EQ(entries[1].maxValue, 4.0);
  EXPECT_EQ(entries[1].coercedValue, 3.0);
  // The second data entry has no command string, and the end marker follows it at index 2.
  EXPECT_EQ(entries[1].cmdString, nullptr);
  EXPECT_EQ(entries[2].cmdString, endMarker);
  // Without memory the table still ends: it holds the marker alone.
  {
    // Allocations fail inside this scope, and the build reports kRangeOutOfMemory.
    zuhtl_test::FailingAllocations failing;
    EXPECT_EQ(wavexsdi::buildIviRangeTable(holder, source), kRangeOutOfMemory);
  }
  // The holder's table now holds only the marker at index 0, replacing the two entries built
  // before.
  EXPECT_EQ(holder.table()->rangeValues[0].cmdString, endMarker);
}

}  // namespace
