// Checking and laying out acquisition requests, and the polling wait.
#include <gtest/gtest.h>

#include <string>

#include "wavexFPGA_cpp/ScopeFpga.h"
#include "zumrecacq/EngineErrors.h"
#include "zumrecacq/SettingsCalculator.h"

namespace {

using zumrecacq::AcquisitionSettings;
using zumrecacq::SettingsCalculator;
using zumrecacq::SettingsRequest;

// A digitizer with 4 samples per clock, 16-bit channel samples, 64-bit sample times, 512-bit
// memory words and 2^31 bytes of memory by default. Tests pass smaller memory sizes to make
// records stop fitting.
zumrecacq::HardwareTraits digitizerTraits(std::uint64_t memoryBytes = std::uint64_t{1} << 31) {
  zumrecacq::HardwareTraits t;
  t.samplesPerClock = 4;
  t.bitsPerChannelSample = 16;
  t.datapathChannels = 4;
  t.bitsPerSampleTime = 64;
  t.memoryWordBits = 512;
  t.memoryBytes = memoryBytes;
  t.datapathWordBits = 256;
  t.variableSizedRecordsSupported = 1;
  t.immediateStartTriggerSupported = 1;
  t.immediateAdvanceTriggerSupported = 1;
  t.immediateReferenceTriggerSupported = 1;
  return t;
}

// Builds a request with finite records and samples and grant times of 100, well within the 65535
// limit checked in GrantTimes.
SettingsRequest finite(std::uint64_t records, std::uint64_t samples, std::uint64_t pretrigger) {
  SettingsRequest r;
  r.numberOfRecords = records;
  r.numberOfSamples = samples;
  r.pretriggerSamples = pretrigger;
  r.finiteRecords = 1;
  r.finiteSamples = 1;
  r.memoryReadGrantTime = 100;
  r.memoryWriteGrantTime = 100;
  return r;
}

struct Outcome {
  std::int32_t code = 0;
  std::string json;
  SettingsRequest calculated;
  AcquisitionSettings settings;
};

// Calls calculate, or calculateForCommit when forCommit is set, with validation switched on. It
// keeps the resulting code, the JSON text and both outputs for the test to inspect.
Outcome run(const zumrecacq::HardwareTraits& traits, const SettingsRequest& request, bool forCommit = false) {
  Outcome o;
  SettingsCalculator calculator(traits);
  o.code = zutest::codeOf(
      [&] {
        if (forCommit)
          calculator.calculateForCommit(request, true, o.calculated, o.settings);
        else
          calculator.calculate(request, true, o.calculated, o.settings);
      },
      &o.json);
  return o;
}

TEST(SettingsCalculator, SampleCountsAlignToTheClockWhileTheSettingsKeepTheRequest) {
  const Outcome o = run(digitizerTraits(), finite(3, 1000, 10));
  ASSERT_EQ(0, o.code);
  // Counts are rounded up to the 4-sample clock grid. Pretrigger 10 becomes 12 and posttrigger 990
  // becomes 992, giving 1004, while the settings keep the requested 10 and 990. The 990
  // posttrigger samples leave 2 beyond a whole clock, stored as 2 × 64 bits.
  EXPECT_EQ(12u, o.calculated.pretriggerSamples);
  EXPECT_EQ(1004u, o.calculated.numberOfSamples);
  EXPECT_EQ(10u, o.settings.pretriggerSamples);
  EXPECT_EQ(990u, o.settings.posttriggerSamples);
  EXPECT_EQ(2u * 64u, o.settings.posttriggerRemainderBits);
  EXPECT_EQ(3u, o.settings.recordSlots);
  // The memory, 2^31 × 8 / 512 = 33554432 words, is shared evenly among the three record slots.
  EXPECT_EQ((std::uint64_t{1} << 31) * 8 / 512 / 3, o.settings.wordsPerSlot);
  EXPECT_EQ(3u, o.settings.numberOfRecords);
}

TEST(SettingsCalculator, RecordAndSampleRules) {
  using namespace zumrecacq_errors;
  auto infiniteRecords = [](std::uint64_t records, std::uint64_t samples, std::uint64_t pre, bool finiteSamples) {
    SettingsRequest r = finite(records, samples, pre);
    r.finiteRecords = 0;
    r.finiteSamples = finiteSamples;
    return r;
  };
  auto infiniteSamples = [](std::uint64_t records, std::uint64_t pre) {
    SettingsRequest r = finite(records, 0, pre);
    r.finiteSamples = 0;
    return r;
  };
  // Case order matters. 2^32 samples with zero records reports the sample limit, not the zero
  // records, so the sample count is checked first. 2^32−1 samples is the largest accepted count.
  struct Case {
    const char* what;
    SettingsRequest request;
    std::int32_t code;
    const char* message;
  } cases[] = {
      {"too many samples first", finite(0, 4294967296u, 0), kErrorTooManyRecordSamples,
       "configured # of samples too large"},
      // One record larger than the memory still gets the whole memory as its slot.
      {"largest sample count", finite(1, 4294967295u, 0), 0, ""},
      {"pretrigger beyond 32 bits", finite(1, 10, 4294967296u), kErrorTooManyPretriggerSamples,
       "pretriggerSamples must be less than numberOfSamples"},
      {"no records", finite(0, 10, 0), kErrorTooFewRecords, "numberOfRecords must be >0 for finite acqisition"},
      {"no samples", finite(1, 0, 0), kErrorInvalidSamplesInFiniteAcquisition,
       "numberOfSamples must be >0 for finite acquisition"},
      {"pretrigger equals samples", finite(1, 10, 10), kErrorTooManyPretriggerSamples,
       "numberOfSamples must be >= pretriggerSamples"},
      {"pretrigger one below", finite(1, 10, 9), 0, ""},
      {"infinite samples, one record", infiniteSamples(1, 0), 0, ""},
      {"infinite samples, two records", infiniteSamples(2, 0), kErrorRecordsInInfiniteRecordAcquisition,
       "numberOfRecords must be set to 1 for infinite acquisition"},
      {"infinite samples with pretrigger", infiniteSamples(1, 5), kErrorPretriggerSamplesInContinuousAcquisition,
       "pretriggerSamples must be set to 0 for infinite samples"},
      {"both infinite, two records", infiniteRecords(2, 0, 0, false), kErrorRecordsInInfiniteRecordAcquisition,
       "numberOfRecords must be set to 1 for infinite acquisition"},
      {"both infinite", infiniteRecords(1, 0, 0, false), kErrorBothSamplesAndRecordsAreUnbounded,
       "one of numberOfSamples or numberOfRecords must be finite"},
      {"infinite records, no samples", infiniteRecords(1, 0, 0, true), kErrorTooFewSamplesInInfiniteRecordAcquisition,
       "numberOfSamples must be >0 when acquiring infinite records"},
      {"infinite records, pretrigger equals samples", infiniteRecords(1, 8, 8, true), kErrorTooManyPretriggerSamples,
       "pretriggerSamples must be < numberOfSamples"},
      {"infinite records", infiniteRecords(1, 8, 7, true), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = run(digitizerTraits(), c.request);
    EXPECT_EQ(c.code, o.code);
    if (c.code == 0) continue;
    // Each failure's JSON carries its message under zumrecacq_debug, the component name, and an
    // error constant starting with zumrecacq_errors::kError.
    EXPECT_EQ(c.message, zutest::member(o.json.c_str(), "zumrecacq_debug"));
    EXPECT_EQ("zu4410api", zutest::member(o.json.c_str(), "component"));
    EXPECT_EQ(0u, zutest::member(o.json.c_str(), "error_constant").find("zumrecacq_errors::kError"));
  }
}

TEST(SettingsCalculator, InfiniteRecordsRotateThroughTheSlotsThatFit) {
  SettingsRequest r = finite(1, 1000, 0);
  r.finiteRecords = 0;
  // 64 × 1000 bytes gives 1000 memory words of 512 bits. Infinite records rotate through as many
  // slots as fit, and numberOfRecords is reported as 0.
  const Outcome o = run(digitizerTraits(64 * 1000), r);
  ASSERT_EQ(0, o.code);
  // 1000 memory words; 1000 + 4 samples at 8 per word need 126 words plus 3.
  EXPECT_EQ(7u, o.settings.recordSlots);
  // The memory is then shared evenly: 1000 / 7 rounds down to 142 words per slot.
  EXPECT_EQ(142u, o.settings.wordsPerSlot);
  EXPECT_EQ(0u, o.settings.numberOfRecords);
  EXPECT_EQ(7u, o.calculated.recordsThatFit);
}

TEST(SettingsCalculator, FiniteRecordsThatDoNotAllFit) {
  const auto traits = digitizerTraits(64 * 1000);
  const Outcome seven = run(traits, finite(7, 1000, 0));
  EXPECT_EQ(7u, seven.settings.recordSlots);
  EXPECT_EQ(142u, seven.settings.wordsPerSlot);
  const Outcome eight = run(traits, finite(8, 1000, 0));
  ASSERT_EQ(0, eight.code);
  EXPECT_EQ(7u, eight.settings.recordSlots);  // a ring: later records overwrite earlier ones
  EXPECT_EQ(8u, eight.settings.numberOfRecords);
  SettingsRequest all = finite(8, 1000, 0);
  // requireAllRecordsInMemory turns the ring overflow into an error; 7 records, the count that
  // fits, is accepted.
  all.requireAllRecordsInMemory = 1;
  EXPECT_EQ(zumrecacq_errors::kErrorRequestedSamplesAndRecordsTooLarge, run(traits, all).code);
  all.numberOfRecords = 7;
  EXPECT_EQ(0, run(traits, all).code);
}

TEST(SettingsCalculator, OneRecordLargerThanMemory) {
  // 100 memory words cannot hold one 1000-sample record, but a single record still gets all of
  // memory as one slot. Two such records are refused when validated.
  const auto traits = digitizerTraits(64 * 100);
  const Outcome one = run(traits, finite(1, 1000, 0));
  ASSERT_EQ(0, one.code);
  EXPECT_EQ(1u, one.settings.recordSlots);
  EXPECT_EQ(100u, one.settings.wordsPerSlot);
  EXPECT_EQ(zumrecacq_errors::kErrorRequestedAllocationTooLarge, run(traits, finite(2, 1000, 0)).code);
  SettingsCalculator calculator(traits);
  SettingsRequest calculated;
  AcquisitionSettings settings;
  // Without validation the same two oversized records are laid out in two slots and no error is
  // raised.
  calculator.calculate(finite(2, 1000, 0), false, calculated, settings);
  EXPECT_EQ(2u, settings.recordSlots);
  // Unvalidated, a finite count of 0 does not divide by zero.
  calculator.calculate(finite(0, 1000, 0), false, calculated, settings);
}

TEST(SettingsCalculator, FeaturesAndImmediateTriggers) {
  auto traits = digitizerTraits();
  traits.variableSizedRecordsSupported = 0;
  traits.immediateAdvanceTriggerSupported = 0;
  // Variable sized records are refused when the traits disable them, and the message names that
  // capability.
  SettingsRequest variable = finite(1, 100, 0);
  variable.variableSizedRecords = 1;
  Outcome o = run(traits, variable);
  EXPECT_EQ(zumrecacq_errors::kErrorFeatureDisabledOnFpga, o.code);
  EXPECT_EQ("Variable sized records capability is disabled", zutest::member(o.json.c_str(), "zumrecacq_debug"));
  SettingsRequest advance = finite(1, 100, 0);
  advance.immediateAdvanceTrigger = 1;
  o = run(traits, advance);
  EXPECT_EQ("Specified immediate trigger(s) are disabled", zutest::member(o.json.c_str(), "zumrecacq_debug"));
  // Unvalidated, an unsupported feature is dropped from the outcome.
  SettingsCalculator calculator(traits);
  SettingsRequest calculated;
  AcquisitionSettings settings;
  calculator.calculate(advance, false, calculated, settings);
  EXPECT_EQ(0, calculated.immediateAdvanceTrigger);
  EXPECT_EQ(0, settings.immediateAdvanceTrigger);

  // An immediate reference trigger allows no pretrigger samples at all, not even one.
  SettingsRequest reference = finite(1, 100, 1);
  reference.immediateReferenceTrigger = 1;
  EXPECT_EQ(zumrecacq_errors::kErrorNoPretriggerSamplesAllowed, run(digitizerTraits(), reference).code);
  SettingsRequest quick = finite(1, 13, 10);  // three posttrigger samples, four per clock
  quick.immediateAdvanceTrigger = 1;
  // With an immediate advance trigger, 3 posttrigger samples are too few; one full clock of 4 (14
  // samples in total) passes.
  EXPECT_EQ(zumrecacq_errors::kErrorTooFewPosttriggerSamples, run(digitizerTraits(), quick).code);
  quick.numberOfSamples = 14;
  EXPECT_EQ(0, run(digitizerTraits(), quick).code);
}

TEST(SettingsCalculator, GrantTimes) {
  SettingsRequest r = finite(1, 100, 0);
  // 65535 is the largest grant time accepted. 65536 fails with an invalid-attribute error whose
  // ordered_data lists the parameter name and the limit.
  r.memoryReadGrantTime = 65535;
  r.memoryWriteGrantTime = 65535;
  EXPECT_EQ(0, run(digitizerTraits(), r).code);
  r.memoryWriteGrantTime = 65536;
  Outcome o = run(digitizerTraits(), r);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA9126u), o.code);
  EXPECT_EQ("zumxl::kErrorInvalidAttributeValue", zutest::member(o.json.c_str(), "error_constant"));
  const std::string items = o.json.substr(o.json.find("\"ordered_data\""));
  EXPECT_EQ(
      "\"ordered_data\":[{\"type\":\"usage\",\"usage\":\"kUsageTypeParameterName\",\"value\":\"Memory Write Grant Time "
      "(Clocks)\",\"value_type\":\"string\"},{\"type\":\"usage\",\"usage\":\"kUsageTypeValMustBeLessThanOrEqualTo\","
      "\"value\":65535,\"value_type\":\"uint64_t\"}]}}",
      items);
  // The read grant time is checked as well, and its name appears in the error once it exceeds the
  // limit.
  r.memoryReadGrantTime = 70000;
  o = run(digitizerTraits(), r);
  EXPECT_NE(std::string::npos, o.json.find("Memory Read Grant Time (Clocks)"));

  // With the engine option the grant times are the engine's business, except on commit.
  r.engineOption = 1;
  EXPECT_EQ(0, run(digitizerTraits(), r).code);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA9126u), run(digitizerTraits(), r, true).code);
  // With grant times in range, the commit passes the engine option through to both the calculated
  // request and the settings.
  r.memoryReadGrantTime = r.memoryWriteGrantTime = 10;
  const Outcome commit = run(digitizerTraits(), r, true);
  EXPECT_EQ(1, commit.settings.engineOption);
  EXPECT_EQ(1, commit.calculated.engineOption);
}

TEST(WaitStrategy, Modes) {
  zumrecacq::WaitStrategy strategy(1);
  // Mode 3 is refused as not implemented, while 4 and −1 are refused as unsupported. Each refusal
  // leaves the mode at 1, the value given to the constructor.
  struct Case {
    std::int32_t mode;
    std::int32_t code;
    const char* message;
  } cases[] = {{3, -52002, "wait strategy not implemented"},
               {4, -52005, "unsupported wait strategy"},
               {-1, -52005, "unsupported wait strategy"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    std::string json;
    EXPECT_EQ(c.code, zutest::codeOf([&] { strategy.setMode(c.mode); }, &json));
    EXPECT_EQ(c.message, zutest::member(json.c_str(), "zumrecacq_debug"));
    EXPECT_EQ(1u, strategy.mode());
  }
  // Modes 0, 1 and 2 are accepted and stored as given, and wait returns in each of them.
  for (std::int32_t mode : {0, 1, 2}) {
    strategy.setMode(mode);
    EXPECT_EQ(static_cast<std::uint32_t>(mode), strategy.mode());
    strategy.wait();
  }
}

}  // namespace
