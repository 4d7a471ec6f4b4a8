// The model experts' constants and wiring as a session sees them, one column per model, and the
// settings that must end in a refusal with its items rather than an internal error.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/zusdo/RecordingHardware.h"
#include "tests/zusdo/builders/RuleTestSupport.h"
#include "tests/zusdo/expert/RecordingRouteControl.h"
#include "zusdo/session/ModelSessions.h"

namespace {

using rules_test::attributeItem;
using rules_test::int32Item;
using rules_test::kInvalidValue;

// Formats with "%.10g": at most ten significant digits and no trailing zeros, so 8.88e-07 becomes
// "8.88e-07", 0.0025 becomes "0.0025" and zero becomes "0", as the expected strings of the rows
// are written.
std::string text(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

// Joins the values with commas, each cast to long so enum or floating elements print as whole
// numbers; {1,2,7} gives "1,2,7" and an empty vector gives "".
template <typename T>
std::string text(const std::vector<T>& values) {
  std::string all;
  for (const T& value : values) all += (all.empty() ? "" : ",") + std::to_string(static_cast<long>(value));
  return all;
}

// The code and the elaboration (short file, no line) of what the call throws; an exception
// that carries no status is an internal error, code -1.
struct WiringOutcome {
  // Stays 0 when the call throws nothing, and text stays empty.
  std::int32_t code = 0;
  std::string text;
};
// Runs the call once: a zuerr::Exception gives its status code and normalised text, any other
// std::exception gives -1 and what(); anything not derived from std::exception passes through to
// the test.
template <typename F>
WiringOutcome outcomeOf(F&& call) {
  WiringOutcome outcome;
  try {
    call();
  } catch (const zuerr::Exception& e) {
    outcome.code = e.status.code;
    outcome.text = midt_test::withShortFileNoLine(e.status.text);
  } catch (const std::exception& e) {
    outcome.code = -1;
    outcome.text = e.what();
  }
  return outcome;
}

// A test parameter: name becomes the instance's test-name suffix, second selects the
// BrontalSession over the ZephralSession, and channels is what the recording board reports.
struct Model {
  const char* name;
  bool second;
  std::uint32_t channels;
};

class ModelWiring : public testing::TestWithParam<Model> {
 public:
  // Called again by the tests to start a row afresh; each call replaces session but keeps the same
  // hardware and route control, so their recorded calls build up across rows. The channel count is
  // stored before the new session is built over that hardware.
  void SetUp() override {
    hardware->channels = GetParam().channels;
    if (GetParam().second) {
      session = std::make_unique<zu4410API::BrontalSession>(hardware, routeControl, "PXI1Slot2", "Dev1", "Dev1",
                                                            7);
    } else {
      session = std::make_unique<zu4410API::ZephralSession>(hardware, routeControl, "PXI1Slot2", "Dev1", "Dev1",
                                                            7);
    }
  }

  template <typename T>
  iattr::PublicAPIAttributeInterface<T>& attribute(std::int32_t id, const char* channel = "") {
    return session->registry.getPublicAPIAttribute<T>(id, channel);
  }
  // The cast holds because SetUp only ever builds one of the two model sessions.
  zusdo::ScopeExpert& expert() { return static_cast<zu4410API::ModelSessionBase&>(*session).expert; }
  zusdo::ExpertIntermediateNodes& nodes() { return expert().getIntermediateNodes(); }
  unsigned int triggerChannel() { return read(expert().getCommitNodes().trigger.analogTriggerChannel); }
  template <typename T>
  static T read(midt::IntermediateNode<T>& node) {
    // Gives the node's coerced value, so it is meaningful only after a verify.
    return node.getCoercedReader()->readCoerced();
  }

  std::shared_ptr<zusdo_test::RecordingHardware> hardware = std::make_shared<zusdo_test::RecordingHardware>();
  std::shared_ptr<zusdo_test::RecordingRouteControl> routeControl =
      std::make_shared<zusdo_test::RecordingRouteControl>();
  std::unique_ptr<zusdo::ScopeSession> session;
};

// Each row changes what it needs, verifies and reads; the session is fresh for every row.
struct WiringRow {
  const char* what;
  // Sets what the row needs on the fresh session, verifies it and returns the value as text,
  // compared with first or second depending on the model.
  std::function<std::string(ModelWiring&)> read;
  const char* first;
  const char* second;
};

TEST_P(ModelWiring, ConstantsReachTheSessionAsTheModelGivesThem) {
  const std::vector<WiringRow> rows = {
      {"holdoff minimum of an edge trigger with the time-to-digital converter",
       [](ModelWiring& t) {
         t.attribute<int>(1250012).set(zusdo::kTriggerTypeEdge);
         t.attribute<std::string>(1250013).set("0");
         t.session->verify();
         // Same edge trigger on source "0" for both models; only the holdoff minimum read back
         // differs, 8.88e-07 against 4.56e-07.
         return text(t.attribute<double>(1250016).get());
       },
       "8.88e-07", "4.56e-07"},
      {"holdoff minimum without the converter",
       [](ModelWiring& t) {
         t.attribute<int>(1250012).set(zusdo::kTriggerTypeEdge);
         t.attribute<std::string>(1250013).set("0");
         // With 1150096 off, the first model's minimum drops to 4.56e-07, the value the second
         // gives in either case.
         t.attribute<bool>(1150096).set(false);
         t.session->verify();
         return text(t.attribute<double>(1250016).get());
       },
       "4.56e-07", "4.56e-07"},
      {"interpolator re-arm cycles",
       [](ModelWiring& t) {
         t.session->verify();
         return std::to_string(read(t.nodes().triggerInterpolatorRearmTime));
       },
       "111", "42"},
      {"default hysteresis as a fraction of the range",
       [](ModelWiring& t) {
         t.session->verify();
         return text(read(t.nodes().defaultTriggerHysteresisPercentage));
       },
       "0.0025", "0.0025"},
      {"last pre-trigger sample to ready for reference, and the dead time, in cycles",
       [](ModelWiring& t) {
         t.session->verify();
         return std::to_string(read(t.nodes().lastPreTrigSampleToReadyForRef)) + " " +
                std::to_string(read(t.nodes().deadTimeBetweenRecords));
       },
       "5 9", "5 9"},
      {"allowed sample clock sources",
       [](ModelWiring& t) {
         t.session->verify();
         // The second model allows one source more, 9.
         return text(read(t.nodes().allowedSampleClockSources));
       },
       "1,2,7,4,6", "1,2,7,4,6,9"},
      {"the backplane star trigger as the sample clock",
       [](ModelWiring& t) {
         t.attribute<std::string>(1150087).set("VAL_PXIE_DSTAR_A");
         t.session->verify();
         // Setting 1150087 to the backplane star trigger reads back on 12238 as false, "external",
         // for both models.
         return std::string(t.attribute<bool>(12238).get() ? "internal" : "external");
       },
       "external", "external"},
      {"allowed reference clock sources and destinations",
       [](ModelWiring& t) {
         t.session->verify();
         return text(read(t.nodes().allowedReferenceClockSources)) + " " +
                text(read(t.nodes().allowedReferenceClockDestinations));
       },
       "1,3,7,4 1,5,8", "1,3,7,4 1,5,8"},
      {"analog delay at 100 MHz, and the connector delay",
       [](ModelWiring& t) {
         // Both attributes are set on channel "0" only; 1e8 is the 100 MHz of the row's label.
         t.attribute<bool>(1250005, "0").set(true);
         t.attribute<double>(1250006, "0").set(1e8);
         t.session->verify();
         return text(read(t.nodes().analogDelayForBandwidth)) + " " +
                text(read(t.nodes().ioConnectorAnalogDelay));
       },
       "4.35e-09 4.5265e-07", "0 5.8606e-07"},
      {"analog delay at the other bandwidth (full on the first, filtered on the second)",
       [](ModelWiring& t) {
         t.attribute<bool>(1250005, "0").set(true);
         // Chooses per model the bandwidth the label names: 2.7e8 on the first, 2e7 on the second;
         // both read a delay of 0.
         t.attribute<double>(1250006, "0").set(t.GetParam().second ? 2e7 : 2.7e8);
         t.session->verify();
         return text(read(t.nodes().analogDelayForBandwidth));
       },
       "0", "0"},
  };
  for (const WiringRow& row : rows) {
    SCOPED_TRACE(row.what);
    // The session made by the fixture before the body is replaced here, so every row starts from
    // defaults.
    SetUp();
    EXPECT_EQ(GetParam().second ? row.second : row.first, row.read(*this));
  }
}

// Each is true when its terminal is a source, whatever the terminal.
TEST_P(ModelWiring, ReferenceClockInUseAndExportedFollowTheirTerminals) {
  session->verify();
  // Before any terminal is set, 12110 and 12111 read false and 12240 reads true.
  EXPECT_FALSE(attribute<bool>(12110).get());
  EXPECT_FALSE(attribute<bool>(12111).get());
  EXPECT_TRUE(attribute<bool>(12240).get());

  // Naming a source on 1150002 turns 12110 on and 12240 off, while 12111 stays off.
  attribute<std::string>(1150002).set("VAL_PXI_CLK");
  session->verify();
  EXPECT_TRUE(attribute<bool>(12110).get());
  EXPECT_FALSE(attribute<bool>(12111).get());
  EXPECT_FALSE(attribute<bool>(12240).get());

  attribute<std::string>(1150003).set("VAL_CLK_OUT");
  session->verify();
  EXPECT_TRUE(attribute<bool>(12110).get());
  EXPECT_TRUE(attribute<bool>(12111).get());

  // Clearing 1150002 turns only 12110 off; 12111 still follows 1150003.
  attribute<std::string>(1150002).set("VAL_NO_SOURCE");
  session->verify();
  EXPECT_FALSE(attribute<bool>(12110).get());
  EXPECT_TRUE(attribute<bool>(12111).get());
}

TEST_P(ModelWiring, AnExternalSampleClockWithDivisorZeroIsRefusedWithTheDivisorsRange) {
  for (const char* source : {"VAL_INTERNAL_TIMEBASE", "VAL_CLK_IN"}) {
    SCOPED_TRACE(source);
    SetUp();
    attribute<std::string>(1150087).set(source);
    attribute<std::int32_t>(1150089).set(0);
    // The second verify gives the same refusal, so a refused verify leaves nothing behind that
    // changes the next outcome.
    for (int attempt = 0; attempt < 2; ++attempt) {
      const WiringOutcome outcome = outcomeOf([&] { session->verify(); });
      EXPECT_EQ(kInvalidValue, outcome.code);
      // The refusal names the divisor attribute, the rejected 0 and the allowed range 1 to 65535.
      EXPECT_EQ(rules_test::refusal("builders/ClockingBuilders.cpp",
                                    attributeItem(1150089) + "," + int32Item("kUsageTypeInvalidValue", 0) + "," +
                                        int32Item("kUsageTypeMinValue", 1) + "," +
                                        int32Item("kUsageTypeMaxValue", 65535)),
                outcome.text);
    }
    attribute<std::int32_t>(1150089).set(2);
    // Divisor 2 then verifies, so the session stays usable after the refusals.
    EXPECT_EQ(0, outcomeOf([&] { session->verify(); }).code);
  }
}

// The analog trigger channel is not used by these types: a number beyond the channels is no
// channel, and the session verifies and stays usable.
TEST_P(ModelWiring, ANumericSourceOfANonAnalogTriggerTypeSelectsNoChannel) {
  // "9" and "8" are beyond both models' channels, "4" only beyond the first model's four (0 to 3),
  // and "-1" is negative; none of these types uses the analog trigger channel.
  const struct {
    zusdo::TriggerType type;
    const char* source;
  } rows[] = {{zusdo::kTriggerTypeImmediate, "9"},
              {zusdo::kTriggerTypeDigital, "4"},
              {zusdo::kTriggerTypeDigital, "8"},
              {zusdo::kTriggerTypeSoftware, "-1"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.source);
    SetUp();
    attribute<int>(1250012).set(row.type);
    attribute<std::string>(1250013).set(row.source);
    // The streamed text is evaluated only when the expectation fails, and then runs a second
    // verify just to show its message.
    EXPECT_EQ(0, outcomeOf([&] { session->verify(); }).code) << outcomeOf([&] { session->verify(); }).text;
    // Whatever the source, the committed channel stays 0.
    EXPECT_EQ(0u, triggerChannel());
    // Later settings still verify.
    attribute<std::string>(1250013).set("VAL_IMMEDIATE");
    attribute<int>(1250012).set(zusdo::kTriggerTypeImmediate);
    EXPECT_EQ(0, outcomeOf([&] { session->verify(); }).code);
  }
  // The last channel of an analog type is still its own.
  attribute<int>(1250012).set(zusdo::kTriggerTypeEdge);
  // The last channel, 3 on the first model and 7 on the second, is accepted for an edge trigger
  // and committed as given.
  const std::string last = std::to_string(GetParam().channels - 1);
  attribute<std::string>(1250013).set(last);
  EXPECT_EQ(0, outcomeOf([&] { session->verify(); }).code);
  EXPECT_EQ(GetParam().channels - 1, triggerChannel());
}

// Two instances, named by the Model's name, e.g.
// Models/ModelWiring.ConstantsReachTheSessionAsTheModelGivesThem/FirstVariant.
INSTANTIATE_TEST_SUITE_P(Models, ModelWiring,
                         testing::Values(Model{"FirstVariant", false, 4}, Model{"SecondVariant", true, 8}),
                         [](const testing::TestParamInfo<Model>& info) { return std::string(info.param.name); });

}  // namespace
