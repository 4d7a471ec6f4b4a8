// How the expert's rules refuse a value: the item kinds of the elaboration, byte for byte, and
// the shared range, number and valid-value checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "atat/ranges/ActuallyNullRange.h"
#include "dsi/builders/BuilderUtils.h"
#include "midt/AttributeAccessors.h"
#include "midt/DependencyAttribute.h"
#include "midt/GraphTestSupport.h"
#include "support/zuapal/format.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"
#include "support/zuxlator/json1.h"
#include "zusdo/builders/utilities.h"

namespace {

using midt_test::usageItem;

// Pins down the JSON that refusals carry. For every kind of elaboration item, the case writes the
// item into a fresh status and compares the status text byte for byte. The shared checks for
// range, finite, not-zero, not-negative and valid values are then run through attribute accessors.
// Each check either returns or throws a zuerr::Exception, and the fixture's refusal helper catches
// it, checks the code and normalises the site's file and line. A recording vsnprintf hook shows
// that number formatting passes the true buffer size.
const double kElaborationNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The whole elaboration of a status that holds only the translator and the given items.
std::string withItems(const std::string& items) {
  return "{\"translator\":\"mxlator_zu4410API\",\"translator_info\":{\"is_debug\":\"0\",\"version\":1,"
         "\"ordered_data\":[" +
         items + "]}}";
}

TEST(RuleElaboration, EveryItemKindIsWrittenByteForByte) {
  struct Case {
    const char* name;
    std::function<void(zuerr::JsonCursor&)> write;
    std::string item;
  };
  const std::string enumType = "{\"type\":\"enum\",\"id\":1250012,\"value_type\":\"int32_t\"}";
  // 64-bit integers are written as quoted decimal strings, while 32-bit integers and their lists
  // are bare JSON numbers. Floats are quoted text: plain with six decimals from 1 up to below
  // 1000, engineering notation otherwise, and "-2.0", "0.0", "NaN" and "-Infinity" for those
  // values.
  const Case cases[] = {
      {"int64 -1",
       [](zuerr::JsonCursor& c) { zusdo::addElaborationInt64Item(c, "kUsageTypeCoercedValue", -1); },
       usageItem("kUsageTypeCoercedValue", "\"-1\"", "\"int64_t\"")},
      {"int64 min",
       [](zuerr::JsonCursor& c) {
         zusdo::addElaborationInt64Item(c, "kUsageTypeMinValue", std::numeric_limits<std::int64_t>::min());
       },
       usageItem("kUsageTypeMinValue", "\"-9223372036854775808\"", "\"int64_t\"")},
      {"uint64 max",
       [](zuerr::JsonCursor& c) {
         zusdo::addElaborationUInt64Item(c, "kUsageTypeMaxNumRecsGivenRecSize",
                                         std::numeric_limits<std::uint64_t>::max());
       },
       usageItem("kUsageTypeMaxNumRecsGivenRecSize", "\"18446744073709551615\"", "\"uint64_t\"")},
      {"float 2.5", [](zuerr::JsonCursor& c) { zuerr::addElaborationFloatItem(c, "kUsageTypeValue", 2.5); },
       usageItem("kUsageTypeValue", "\"2.500000\"", "\"float\"")},
      {"float 0.5", [](zuerr::JsonCursor& c) { zuerr::addElaborationFloatItem(c, "kUsageTypeValue", 0.5); },
       usageItem("kUsageTypeValue", "\"500.0e-3\"", "\"float\"")},
      {"float 1500",
       [](zuerr::JsonCursor& c) { zuerr::addElaborationFloatItem(c, "kUsageTypeValue", 1500.0); },
       usageItem("kUsageTypeValue", "\"1.500000e3\"", "\"float\"")},
      {"float -2", [](zuerr::JsonCursor& c) { zuerr::addElaborationFloatItem(c, "kUsageTypeValue", -2.0); },
       usageItem("kUsageTypeValue", "\"-2.0\"", "\"float\"")},
      {"float 0", [](zuerr::JsonCursor& c) { zuerr::addElaborationFloatItem(c, "kUsageTypeValue", 0.0); },
       usageItem("kUsageTypeValue", "\"0.0\"", "\"float\"")},
      {"float NaN", [](zuerr::JsonCursor& c) { zuerr::addElaborationFloatItem(c, "kUsageTypeValue", kElaborationNaN); },
       usageItem("kUsageTypeValue", "\"NaN\"", "\"float\"")},
      {"float -inf",
       [](zuerr::JsonCursor& c) { zuerr::addElaborationFloatItem(c, "kUsageTypeValue", -kInf); },
       usageItem("kUsageTypeValue", "\"-Infinity\"", "\"float\"")},
      {"float list",
       [](zuerr::JsonCursor& c) {
         zuerr::addElaborationFloatListItem(c, "kUsageTypeValidValues", {0.5, 1500.0});
       },
       usageItem("kUsageTypeValidValues", "[\"500.0e-3\",\"1.500000e3\"]", "\"float\"")},
      {"uint32",
       [](zuerr::JsonCursor& c) { zuerr::addElaborationUInt32Item(c, "kUsageTypeMaxValue", 4294967295u); },
       usageItem("kUsageTypeMaxValue", "4294967295", "\"uint32_t\"")},
      {"int32 list",
       [](zuerr::JsonCursor& c) {
         zuerr::addElaborationInt32ListItem(c, "kUsageTypeValidValues", {-1, 8});
       },
       usageItem("kUsageTypeValidValues", "[-1,8]", "\"int32_t\"")},
      {"int32",
       [](zuerr::JsonCursor& c) { zuerr::addElaborationInt32Item(c, "kUsageTypeValMustBeGreaterThan", -7); },
       usageItem("kUsageTypeValMustBeGreaterThan", "-7", "\"int32_t\"")},
      {"string",
       [](zuerr::JsonCursor& c) { zuerr::addElaborationStringItem(c, "kUsageTypeInvalidValue", "a\\b"); },
       usageItem("kUsageTypeInvalidValue", "\"a\\\\b\"", "\"string\"")},
      {"bool",
       [](zuerr::JsonCursor& c) { zuerr::addElaborationBoolItem(c, "kUsageTypeInvalidValue", false); },
       usageItem("kUsageTypeInvalidValue", "false", "\"bool\"")},
      {"string list",
       [](zuerr::JsonCursor& c) {
         zusdo::addElaborationStringListItem(c, "kUsageTypeValidValues", {"CH0", "a\"b", "VAL_PFI_0"});
       },
       usageItem("kUsageTypeValidValues", "[\"CH0\",\"a\\\"b\",\"VAL_PFI_0\"]", "\"string\"")},
      {"empty string list",
       [](zuerr::JsonCursor& c) { zusdo::addElaborationStringListItem(c, "kUsageTypeValidValues", {}); },
       usageItem("kUsageTypeValidValues", "[]", "\"string\"")},
      {"enumeration",
       [](zuerr::JsonCursor& c) {
         // An enumeration item is written as its bare number, with a type object naming the
         // attribute id and int32_t.
         zusdo::addElaborationEnumItem(c, "kUsageTypeInvalidValue", 1250012, zusdo::kTriggerTypeWindow);
       },
       usageItem("kUsageTypeInvalidValue", "1003", enumType)},
      {"enumeration list",
       [](zuerr::JsonCursor& c) {
         zusdo::addElaborationEnumListItem(
             c, "kUsageTypeValidValues", 1250012,
             std::vector<zusdo::TriggerType>{zusdo::kTriggerTypeImmediate, zusdo::kTriggerTypeEdge});
       },
       usageItem("kUsageTypeValidValues", "[6,1]", enumType)},
      {"comment",
       [](zuerr::JsonCursor& c) { zusdo::addElaborationComment(c, "Invalid time qualifier condition"); },
       "{\"type\":\"comment\",\"comment\":\"Invalid time qualifier condition\"}"},
      {"separator", [](zuerr::JsonCursor& c) { zusdo::addElaborationSeparator(c); }, "{\"type\":\"empty\"}"},
  };
  // Each case gets a fresh status, so the items from one case never run into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zuerr::Status status;
    zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(&status, "mxlator_zu4410API");
    c.write(cursor);
    ASSERT_NE(cursor.cursor, nullptr);
    // A second item goes after the first, so the cursor must have moved past it.
    zusdo::addElaborationSeparator(cursor);
    EXPECT_EQ(std::string(status.jsonText()), withItems(c.item + ",{\"type\":\"empty\"}"));
  }
}

// A vsnprintf that records the size it was given.
std::size_t recordedSize = 0;
// Stands in for vsnprintf through the hook, keeping the size it was passed so the caller can check
// it.
int recordingVsnprintf(char* buffer, std::size_t size, const char* format, va_list arguments) {
  recordedSize = size;
  return std::vsnprintf(buffer, size, format, arguments);
}

TEST(RuleElaboration, NumberTextHonoursTheBufferSize) {
  struct Guarded {
    // The guard directly after the 16-byte buffer must stay all 'G'. If formatting ignored the
    // size, it would spill into the guard.
    char buffer[16];
    char guard[16];
  } area;
  std::memset(area.guard, 'G', sizeof area.guard);
  const auto previous = wavex4410::nZUAPAL000::vsnprintfHook;
  // The hook is swapped only around the one call and restored before the checks, so later code
  // uses the real vsnprintf.
  wavex4410::nZUAPAL000::vsnprintfHook = recordingVsnprintf;
  const int written = zusdo::formatNumberText(area.buffer, sizeof area.buffer, "%lu",
                                              std::numeric_limits<unsigned long>::max());
  wavex4410::nZUAPAL000::vsnprintfHook = previous;
  EXPECT_EQ(recordedSize, 16u);
  // The return value is the full length of 18446744073709551615, 20 characters, though only 15
  // characters and the terminator fit.
  EXPECT_EQ(written, 20);
  EXPECT_EQ(std::string(area.buffer), "184467440737095");
  EXPECT_EQ(std::string(area.guard, sizeof area.guard), std::string(16, 'G'));
}

// Attributes of a session and the accessors a builder would bind to them.
class RuleChecks : public ::testing::Test {
 protected:
  // The recording builder has no parent dependency. Its enabled dependency is what the accessors
  // bind to.
  std::vector<std::string> log;
  midt_test::RecordingBuilder builder{nullptr, "B", log};
  atat::AttributeRegistry registry = midt_test::makeRegistry();
  // Ranges that take NaN and the infinities, so that the checks see them.
  midt::DependencyAttribute<double> level{1250017, nullptr, registry, 0.0, &zusdo::actuallyNullRange<double>,
                                          nullptr, nullptr};
  // This attribute has channel "0", so its refusals also carry a channel name item. The level
  // attribute has no channel.
  midt::DependencyAttribute<double> range{1250001, "0",    registry, 1.0, &zusdo::actuallyNullRange<double>,
                                          nullptr, nullptr};
  midt::AttributeDesiredReaderAccessor<double> levelReader{builder.getDependencyEnabled(), level};
  midt::AttributeCoercedWriterAccessor<double> rangeWriter{builder.getDependencyEnabled(), range};

  // The elaboration of the refusal, with the site's file shortened and its line set to 0.
  static std::string refusal(const std::function<void()>& check, std::int32_t expectedCode) {
    try {
      check();
    } catch (const zuerr::Exception& e) {
      EXPECT_EQ(e.status.code, expectedCode);
      return midt_test::withShortFileNoLine(e.status.text);
    }
    ADD_FAILURE() << "accepted";
    return "";
  }
};

const std::string kLevelItem = usageItem("kUsageTypeAttributeIdentifier", "1250017", "\"uint32_t\"");
const std::string kRangeItems = usageItem("kUsageTypeAttributeIdentifier", "1250001", "\"uint32_t\"") + "," +
                                usageItem("kUsageTypeChannelName", "\"0\"", "\"string\"");

TEST_F(RuleChecks, RangeCheckAcceptsTheBoundsWithinTheToleranceAndRefusesTheRest) {
  struct Case {
    double value;
    double min;
    double max;
    bool accepted;
  };
  // The upper bound is met within a relative tolerance: 0.99 × (1 + 5e-13) passes and 0.99 × (1 +
  // 5e-12) does not. A zero bound is met within an absolute tolerance, so −1e-13 passes and −1e-11
  // fails. NaN and the infinities are always refused, even when the bound is −infinity. A NaN
  // maximum means no upper bound.
  const Case cases[] = {
      {0.99, 0.0, 0.99, true},
      {0.99 * (1 + 5e-13), 0.0, 0.99, true},
      {0.99 * (1 + 5e-12), 0.0, 0.99, false},
      {1.0, 0.0, 0.99, false},
      {0.0, 0.0, 0.99, true},
      {-1e-13, 0.0, 0.99, true},  // equal to 0 within the absolute tolerance
      {-1e-11, 0.0, 0.99, false},
      {kElaborationNaN, 0.0, 0.99, false},
      {kInf, 0.0, 0.99, false},
      {-kInf, -kInf, 0.99, false},
      {5e300, 0.0, kElaborationNaN, true},  // no upper bound
      {kInf, 0.0, kElaborationNaN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " in [" << c.min << ", " << c.max << "]");
    // Both attributes take the same value, so the reader and writer accessors are held to the same
    // result.
    level.getAttribute().setValue(c.value);
    range.getAttribute().setValue(c.value);
    if (c.accepted) {
      EXPECT_NO_THROW(zusdo::checkDesiredInRange(levelReader, c.min, c.max));
      EXPECT_NO_THROW(zusdo::checkDesiredInRange(rangeWriter, c.min, c.max));
    } else {
      EXPECT_THROW(zusdo::checkDesiredInRange(levelReader, c.min, c.max), zuerr::Exception);
      EXPECT_THROW(zusdo::checkDesiredInRange(rangeWriter, c.min, c.max), zuerr::Exception);
    }
  }
}

TEST_F(RuleChecks, RangeRefusalNamesAttributeValueAndBounds) {
  level.getAttribute().setValue(1500.0);
  range.getAttribute().setValue(-2.0);
  // The head is the error code spelled out as an expression, as the range check in utilities
  // writes it.
  const std::string head = "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)";
  EXPECT_EQ(refusal([&] { zusdo::checkDesiredInRange(levelReader, 0.5, 2.5); }, zusdo::kErrorInvalidValue),
            midt_test::raised(head, "builders/utilities.cpp", 0,
                              kLevelItem + "," +
                                  usageItem("kUsageTypeInvalidValue", "\"1.500000e3\"", "\"float\"") + "," +
                                  usageItem("kUsageTypeMinValue", "\"500.0e-3\"", "\"float\"") + "," +
                                  usageItem("kUsageTypeMaxValue", "\"2.500000\"", "\"float\"")));
  // A NaN maximum is printed as "NaN" in the refusal, even though it places no bound.
  EXPECT_EQ(
      refusal([&] { zusdo::checkDesiredInRange(rangeWriter, 0.5, kElaborationNaN); }, zusdo::kErrorInvalidValue),
      midt_test::raised(head, "builders/utilities.cpp", 0,
                        kRangeItems + "," + usageItem("kUsageTypeInvalidValue", "\"-2.0\"", "\"float\"") +
                            "," + usageItem("kUsageTypeMinValue", "\"500.0e-3\"", "\"float\"") + "," +
                            usageItem("kUsageTypeMaxValue", "\"NaN\"", "\"float\"")));
}

TEST_F(RuleChecks, NumberChecksRefuseWhatTheirNameSays) {
  using Check = std::function<void()>;
  const Check finiteReader = [&] {
    dsi::checkDesiredFinite(levelReader, zusdo::kErrorInvalidAttributeValue);
  };
  const Check finiteWriter = [&] {
    dsi::checkDesiredFinite(rangeWriter, zusdo::kErrorInvalidAttributeValue);
  };
  const Check notZero = [&] { dsi::checkDesiredNotZero(rangeWriter, zusdo::kErrorInvalidAttributeValue); };
  const Check notNegative = [&] {
    dsi::checkDesiredNotNegative(rangeWriter, zusdo::kErrorInvalidAttributeValue);
  };
  struct Case {
    const char* name;
    const Check* check;
    double value;
    bool accepted;
  };
  // Not-zero refuses −0.0 as well as 0.0, but passes NaN. Not-negative passes −0.0 and NaN but
  // refuses −1e-300, the smallest size of negative here.
  const Case cases[] = {
      {"finite", &finiteReader, 1.0, true},       {"finite", &finiteReader, kElaborationNaN, false},
      {"finite", &finiteReader, -kInf, false},    {"finite", &finiteWriter, kInf, false},
      {"finite", &finiteWriter, -1e308, true},    {"not zero", &notZero, 0.0, false},
      {"not zero", &notZero, -0.0, false},        {"not zero", &notZero, kElaborationNaN, true},
      {"not zero", &notZero, 1e-300, true},       {"not negative", &notNegative, -0.0, true},
      {"not negative", &notNegative, kElaborationNaN, true}, {"not negative", &notNegative, -1e-300, false},
      {"not negative", &notNegative, 0.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.value);
    level.getAttribute().setValue(c.value);
    range.getAttribute().setValue(c.value);
    if (c.accepted) {
      EXPECT_NO_THROW((*c.check)());
    } else {
      EXPECT_THROW((*c.check)(), zuerr::Exception);
    }
  }

  range.getAttribute().setValue(-2.0);
  // The not-negative refusal gives its bound as a 32-bit integer 0, not a float. These checks
  // report the head "error" from BuilderUtils.
  EXPECT_EQ(
      refusal(notNegative, zusdo::kErrorInvalidAttributeValue),
      midt_test::raised("error", "builders/BuilderUtils.cpp", 0,
                        kRangeItems + "," + usageItem("kUsageTypeInvalidValue", "\"-2.0\"", "\"float\"") +
                            "," + usageItem("kUsageTypeMinValue", "0", "\"int32_t\"")));
  level.getAttribute().setValue(kElaborationNaN);
  // A finite refusal carries only the attribute and the value, with no bound item.
  EXPECT_EQ(
      refusal(finiteReader, zusdo::kErrorInvalidAttributeValue),
      midt_test::raised("error", "builders/BuilderUtils.cpp", 0,
                        kLevelItem + "," + usageItem("kUsageTypeInvalidValue", "\"NaN\"", "\"float\"")));
}

TEST_F(RuleChecks, EnumerationValidValuesNameTheListInItsOrder) {
  midt::DependencyAttribute<zusdo::TriggerWindowMode> mode{
      1150012, nullptr, registry, zusdo::kTriggerWindowModeEntering, nullptr, nullptr};
  midt::AttributeDesiredReaderAccessor<zusdo::TriggerWindowMode> reader{builder.getDependencyEnabled(), mode};
  mode.getAttribute().setValue(static_cast<zusdo::TriggerWindowMode>(7));
  // An empty list of valid values accepts anything, even a value that is not one of the named
  // modes.
  EXPECT_NO_THROW(zusdo::checkValidValues(reader, std::vector<zusdo::TriggerWindowMode>{}));
  mode.getAttribute().setValue(zusdo::kTriggerWindowModeLeaving);
  const std::vector<zusdo::TriggerWindowMode> both[] = {
      {zusdo::kTriggerWindowModeEntering, zusdo::kTriggerWindowModeLeaving},
      {zusdo::kTriggerWindowModeLeaving, zusdo::kTriggerWindowModeEntering}};
  for (const auto& valid : both) EXPECT_NO_THROW(zusdo::checkValidValues(reader, valid));

  const std::string enumType = "{\"type\":\"enum\",\"id\":1150012,\"value_type\":\"int32_t\"}";
  mode.getAttribute().setValue(static_cast<zusdo::TriggerWindowMode>(7));
  // The refusal lists the valid values in the order they were given, not sorted.
  const std::pair<std::vector<zusdo::TriggerWindowMode>, const char*> orders[] = {
      {{zusdo::kTriggerWindowModeLeaving, zusdo::kTriggerWindowModeEntering}, "[1,0]"},
      {{zusdo::kTriggerWindowModeEntering, zusdo::kTriggerWindowModeLeaving}, "[0,1]"}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.second);
    EXPECT_EQ(
        refusal([&] { zusdo::checkValidValues(reader, order.first); }, zusdo::kErrorInvalidAttributeValue),
        midt_test::raised("zumxl::kErrorInvalidAttributeValue", "builders/utilities.cpp", 0,
                          usageItem("kUsageTypeAttributeIdentifier", "1150012", "\"uint32_t\"") + "," +
                              usageItem("kUsageTypeInvalidValue", "7", enumType) + "," +
                              usageItem("kUsageTypeValidValues", order.second, enumType)));
  }
}

}  // namespace
