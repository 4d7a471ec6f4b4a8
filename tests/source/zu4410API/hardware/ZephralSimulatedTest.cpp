// The simulated board: the model's answers by product id and the data it synthesises on fetch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "source/zu4410API/hardware/ZephralSimulated.h"
#include "support/zuerr/Exception.h"
#include "zusdo/fetch/FetchParameters.h"
#include "zusdo/fetch/FetchRecord.h"
#include "zusdo/fetch/FetchStateVector.h"
#include "zusdo/fetch/WaveformInfo.h"

namespace {

using zu4410API::ZephralSimulated;

// Amplitude the fetch tests measure codes against. Divided by 65536 it is the 16-bit sine crest,
// and 0.96 of its half is the square wave's level in 32-bit codes.
constexpr double kAmplitude = 1825361099.95;

// One row of the product-id table: what a board built for that id must report for channels, memory
// bytes and fixed bandwidth.
struct ModelCase {
  std::int32_t productId;
  std::uint32_t channels;
  std::uint64_t memory;
  bool fixedBandwidth;
};

// Each board is made through the factory and queried through the shared HardwareInterface; the
// last five checks expect the same answers for every id.
TEST(ZephralSimulated, ModelAnswersFollowTheProductId) {
  const ModelCase cases[] = {
      {0x7790, 4, 0x30000000u, true},  {0x7791, 8, 0x60000000u, true},  {0x7792, 8, 0x60000000u, false},
      {0x7793, 8, 0x60000000u, false}, {0x7794, 4, 0x30000000u, true},  {0x7795, 8, 0x60000000u, true},
      {0x7851, 8, 0x60000000u, true},  {0x7789, 8, 0x60000000u, false},
  };
  for (const ModelCase& c : cases) {
    // SCOPED_TRACE tags each failure with the product id, since all rows run inside one test.
    SCOPED_TRACE(c.productId);
    std::shared_ptr<zusdo::HardwareInterface> board = zu4410API::makeZephralSimulated(c.productId);
    EXPECT_EQ(c.channels, board->getNumberOfChannels());
    EXPECT_EQ(c.memory, board->getMemorySize());
    EXPECT_EQ(c.fixedBandwidth, board->hasFixedBandwidth());
    EXPECT_TRUE(board->isSimulated());
    EXPECT_TRUE(board->isClockingStatusOk());
    EXPECT_TRUE(board->isAcquisitionDone());
    EXPECT_EQ(25.0, board->readTemperature());
  }
}

TEST(ZephralSimulated, ReportsNoDeviceInformationAndAnIdleStatus) {
  ZephralSimulated board(0x7793);
  EXPECT_EQ("Not Available", board.getDeviceInformation());
  zusdo::HardwareStatus status;
  // These fields are set first so that the byte comparison below shows readHardwareStatus
  // overwrites the whole structure.
  status.statusBit9 = 1;
  status.overloadedChannels = 0x81;
  board.readHardwareStatus(status);
  const zusdo::HardwareStatus clear{};
  EXPECT_EQ(0, std::memcmp(&clear, &status, sizeof status));
  // The vector starts with 99 to show that the supported types are appended after what the caller
  // passes, not written over it.
  std::vector<std::int32_t> types{99};
  board.getSupportedTriggerTypes(types);
  EXPECT_EQ((std::vector<std::int32_t>{99, 6, 1, 1002, 1001, 1004, 1003}), types);
  bool valid = true;
  // The flag starts true, so the false afterwards shows the board clears it.
  EXPECT_EQ(0.0, board.getStartTimestampInfo(0, 1000, &valid));
  EXPECT_FALSE(valid);
}

TEST(ZephralSimulated, CableSenseSignalIsNotSupported) {
  ZephralSimulated board(0x7793);
  try {
    board.writeSkeilonSignalEnable(0, 1);
    FAIL() << "no exception";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA0011u), e.status.code);
    const std::string text = e.status.jsonText();
    // The line number depends on where the throw sits in the source, so the expected text splices
    // in the message's own "line" field, up to its comma, and checks everything else exactly.
    const std::string line = text.substr(text.find("\"line\":"));
    EXPECT_EQ(
        "{\"error_constant\":\"(((-2147483647L-1) + 0x3FFA0000L) + 0x11)\","
        "\"file\":\"source/zu4410API/hardware/ZephralSimulated.cpp\"," +
            line.substr(0, line.find(',')) +
            ",\"component\":\"zu4410api\",\"translator\":\"mxlator_zu4410API\","
            "\"translator_info\":{\"is_debug\":\"0\",\"version\":1,\"ordered_data\":[]}}",
        text);
  }
}

TEST(ZephralSimulated, ChannelCommitsAreRefusedBeyondTheBoard) {
  ZephralSimulated four(0x7790);
  // Channel 3 is the last on the four-channel 0x7790, so 4 is the first index refused, and all
  // three commit paths refuse it.
  EXPECT_NO_THROW(four.commitChannel(3, zusdo::kVerticalCouplingDc, true, 50.0, 2.0, 0.1, 0.0, 0.0));
  EXPECT_THROW(four.commitChannel(4, zusdo::kVerticalCouplingDc, true, 50.0, 2.0, 0.1, 0.0, 0.0),
               std::out_of_range);
  EXPECT_THROW(four.commitChannelSettings(4, zusdo::kVerticalCouplingDc, true, 50.0, 2.0, 0.1, 0.0, 0.0, 1e9),
               std::out_of_range);
  EXPECT_THROW(four.commitFirFilter(4, true, {}), std::out_of_range);
  // The channel keeps its actual range, the one getActualRange reports, centred at 0.
  EXPECT_EQ(2.0, four.generator().channelScaling(3).range);
  EXPECT_EQ(0.0, four.generator().channelScaling(3).offset);
  // The FIR filter has no range or offset to give: the channel keeps what it had.
  four.commitFirFilter(3, true, std::vector<double>(15, 0.0));
  EXPECT_EQ(2.0, four.generator().channelScaling(3).range);
  ZephralSimulated eight(0x7795);
  EXPECT_NO_THROW(
      eight.commitChannelSettings(7, zusdo::kVerticalCouplingAc, false, 1e6, 5.0, -1.0, 0.0, 0.0, 1e9));
  // Range 5.0 committed without scaling is stored as 5.0 × 1.25 = 6.25, and the −1.0 offset is
  // still dropped for 0.
  EXPECT_EQ(6.25, eight.generator().channelScaling(7).range);
  EXPECT_EQ(0.0, eight.generator().channelScaling(7).offset);
}

TEST(ZephralSimulated, ActualRangeIsHalfTheRangeAndLargerWithoutScaling) {
  ZephralSimulated board(0x7793);
  double gain = 0.0;
  double offset = 9.0;
  // gain starts at 0 and offset at 9 so that both are seen to be written: range 4.0 with scaling
  // gives 4.0 / 2 = 2.0 and offset 0.
  board.getActualRange(0, zusdo::kVerticalCouplingDc, 1.0, true, 50.0, 4.0, 0.5, 0.0, 0.0, gain, offset);
  EXPECT_EQ(2.0, gain);
  EXPECT_EQ(0.0, offset);
  // Without scaling the same range 4.0 gives 4.0 × 1.25 / 2 = 2.5.
  board.getActualChannelRange(0, zusdo::kVerticalCouplingDc, 1.0, false, gain, 50.0, 4.0, 0.5, 0.0, 0.0, 1e9,
                              offset);
  EXPECT_EQ(2.5, gain);
}

TEST(ZephralSimulated, SettingsDivideTheMemoryAmongChannelsAndRecords) {
  ZephralSimulated board(0x7790);
  std::uint64_t maxSamples = 0, maxRecords = 0, length = 0, pretrigger = 0;
  // 0x30000000 bytes of 2-byte samples, less 160, over the board's 4 channels.
  board.calculateSettings(10, 5, 1000, 0, 24, 16, maxSamples, maxRecords, length, pretrigger);
  EXPECT_EQ(10066325u, maxSamples);
  // Each record takes its length plus the 24 extra samples: (402653184 − 160) / 4 / 1024 =
  // 98303.96, truncated to 98303. maxSamples is 402653024 / 4 / 10 = 10066325.
  EXPECT_EQ(98303u, maxRecords);
  EXPECT_EQ(1000u, length);
  EXPECT_EQ(5u, pretrigger);
  board.calculateSettings(1, 0, 1000, 1, 0, 8, maxSamples, maxRecords, length, pretrigger);
  // With 8 bits and the fourth argument 1, the result is 805306368 − 160 = 805306208, divided by
  // neither channels nor records.
  EXPECT_EQ(805306208u, maxSamples);

  struct ZeroCase {
    std::uint64_t records, samples, extra;
    std::int32_t bits;
  };
  // Zero records, zero samples and a 7-bit resolution are each refused with −52005.
  for (const ZeroCase& c : {ZeroCase{0, 1000, 0, 16}, ZeroCase{1, 0, 0, 16}, ZeroCase{1, 1000, 0, 7}}) {
    // It is preset to 7 so that the check after the catch shows a refused call leaves the outputs
    // as they were.
    maxSamples = 7;
    try {
      board.calculateSettings(c.records, 0, c.samples, 0, c.extra, c.bits, maxSamples, maxRecords, length,
                              pretrigger);
      ADD_FAILURE() << "no exception";
    } catch (const zuerr::Exception& e) {
      EXPECT_EQ(-52005, e.status.code);
    }
    EXPECT_EQ(7u, maxSamples);
  }
}

// One fetch of one record of the channels of the mask into fresh buffers of the type.
template <typename T>
struct Fetch {
  zusdo::FetchParameters params;
  std::vector<std::vector<T>> data;
  std::vector<WaveformInfo> infos;

  // The parameters live in the object because the FetchRecord built in run points at them.
  Fetch(std::uint64_t mask, std::uint64_t samples, std::int32_t dataType, std::int32_t relativeTo = 477,
        std::int64_t offset = 0) {
    params.numberOfSamples = samples;
    params.channelMask = mask;
    params.dataType = dataType;
    params.relativeTo = relativeTo;
    params.offset = offset;
    params.decimatedSampleRate = 1e9;
  }

  void run(ZephralSimulated& board, zusdo::FetchStateVector& states, std::uint64_t record = 0) {
    std::vector<void*> destinations;
    std::vector<WaveformInfo*> infoPointers;
    // There is one destination and one WaveformInfo per set bit of the mask, in bit order: with
    // mask 0x3, data[1] is channel 1, and with mask 0x2, data[0] is channel 1.
    const int channels = __builtin_popcountll(params.channelMask);
    // Buffers are rebuilt on each run, so a second run never shows values left over from the
    // first.
    data.assign(channels, std::vector<T>(params.numberOfSamples, T{}));
    infos.assign(channels, WaveformInfo{});
    for (int i = 0; i < channels; ++i) {
      destinations.push_back(data[i].data());
      infoPointers.push_back(&infos[i]);
    }
    // The job holds raw pointers into data, infos, params and states, so none of them may be
    // resized or freed while fetchRecords runs.
    zusdo::FetchRecord job(record, destinations, infoPointers, nullptr, nullptr, params.channelMask, &params,
                           &states);
    board.fetchRecords(job, 1000);
  }
};

// A board configured for records of the length, 32 significant bits and no noise.
void configure(ZephralSimulated& board, std::uint64_t recordLength, std::uint32_t bits = 32,
               double noise = 0.0) {
  board.configureSimulation(bits, 0x1000, noise);
  board.configureRecords(1, recordLength, 0, true, 0xFF, 0);
  // startAcquisition comes last because it draws the phase that the following fetches share until
  // the next start.
  board.startAcquisition();
}

TEST(ZephralSimulated, EvenChannelsCarryASineOfTenPeriodsPerRecord) {
  // The acquisition draws its phase from the process's random sequence; at 100 samples a period
  // the sample nearest the crest may lie up to 14 codes below it, so the test fixes the sequence
  // rather than take whatever earlier tests left of it.
  std::srand(1);
  ZephralSimulated board(0x7793);
  configure(board, 1000, 16);
  zusdo::FetchStateVector states(8);
  Fetch<std::int16_t> fetch(0x1, 1000, zusdo::kFetchDataTypeInt16);
  fetch.run(board, states);
  const std::vector<std::int16_t>& s = fetch.data[0];
  const auto peak = static_cast<std::int16_t>(kAmplitude / 65536);  // 27852
  // With the sequence fixed by srand(1), the highest sample lies up to 10 codes below the crest.
  EXPECT_GE(*std::max_element(s.begin(), s.end()), peak - 10);
  EXPECT_LE(*std::max_element(s.begin(), s.end()), peak);
  // The trough may go one code past the negated crest, down to −27853.
  EXPECT_GE(*std::min_element(s.begin(), s.end()), -peak - 1);
  int crossings = 0;
  // Each sign change counts once. Ten periods in 1000 samples give 20, and the phase may add or
  // lose one at the record's ends.
  for (std::size_t n = 1; n < s.size(); ++n) crossings += (s[n - 1] < 0) != (s[n] < 0);
  EXPECT_NEAR(20, crossings, 1);
  EXPECT_EQ(1000, fetch.infos[0].actualSamples);
}

TEST(ZephralSimulated, OddChannelsCarryASquareWaveOfHalfTheAmplitude) {
  ZephralSimulated board(0x7793);
  configure(board, 1000);
  zusdo::FetchStateVector states(8);
  Fetch<std::int32_t> fetch(0x3, 1000, zusdo::kFetchDataTypeInt32);
  fetch.run(board, states);
  // This is 0.96 × kAmplitude / 2 truncated to int32. The sorted, de-duplicated codes of channel 1
  // must be exactly this value and its negative, with no other level.
  const auto high = static_cast<std::int32_t>(0.96 * kAmplitude / 2);
  std::vector<std::int32_t> levels(fetch.data[1]);
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  EXPECT_EQ((std::vector<std::int32_t>{-high, high}), levels);
}

TEST(ZephralSimulated, CodesKeepOnlyTheSignificantBitsOfTheResolution) {
  for (std::uint32_t bits : {12u, 13u}) {
    SCOPED_TRACE(bits);
    ZephralSimulated board(0x7793);
    configure(board, 1000, bits, 0.1);
    zusdo::FetchStateVector states(8);
    Fetch<std::int32_t> fetch(0x1, 1000, zusdo::kFetchDataTypeInt32);
    fetch.run(board, states);
    std::uint32_t used = 0;
    // OR-ing every code collects each bit ever used. With noise 0.1 the test expects every
    // significant bit to appear and none of the low 32 − bits bits: for 12 bits that is
    // 0xFFF00000.
    for (std::int32_t code : fetch.data[0]) used |= static_cast<std::uint32_t>(code);
    EXPECT_EQ(0xFFFFFFFFu << (32 - bits), used);
  }
}

TEST(ZephralSimulated, NoiseLiesAboveTheSignal) {
  ZephralSimulated noisy(0x7793);
  configure(noisy, 1000, 32, 0.25);
  zusdo::FetchStateVector states(8);
  Fetch<std::int32_t> fetch(0x2, 1000, zusdo::kFetchDataTypeInt32);
  fetch.run(noisy, states);
  // Channel 1: a square of ±0.96 of half the full scale; the noise spans half its amplitude
  // upwards, so the sign still tells the level.
  const double amplitude = kAmplitude / 2;
  double sum = 0;
  for (std::int32_t code : fetch.data[0]) {
    // The lift is the code minus the noiseless level of its sign. It must lie within [−1,
    // amplitude / 2 + 1], and the one-code margins allow for rounding.
    const double lift = static_cast<double>(code) - (code > 0 ? 0.96 : -0.96) * amplitude;
    EXPECT_GE(lift, -1.0);
    EXPECT_LE(lift, amplitude / 2 + 1.0);
    sum += lift;
  }
  // The mean lift must be a quarter of the amplitude, the centre of the upward half-amplitude
  // span, within a twentieth of it.
  EXPECT_NEAR(amplitude / 4, sum / 1000, amplitude / 20);
}

// Doubles are the codes through the actual range, as the raw codes times the record's gain
// (from getActualRange) are: 1.25 times the committed range without scaling.
TEST(ZephralSimulated, DoublesFollowTheActualRange) {
  ZephralSimulated board(0x7793);
  configure(board, 1000);
  zusdo::FetchStateVector states(8);
  Fetch<double> before(0x2, 100, zusdo::kFetchDataTypeDouble);
  before.run(board, states);
  // Before any channel commit, the conversion to doubles gives 0.0 for every sample.
  EXPECT_EQ(std::vector<double>(100, 0.0), before.data[0]);

  for (const bool scaling : {true, false}) {
    SCOPED_TRACE(scaling);
    board.commitChannelSettings(1, zusdo::kVerticalCouplingDc, scaling, 50.0, 2.0, 0.5, 0.0, 0.0, 1e9);
    Fetch<double> after(0x2, 100, zusdo::kFetchDataTypeDouble);
    after.run(board, states);
    const double range = scaling ? 2.0 : 2.5;
    // This is the int32 level times range / 4294967295. The range is 2.0 with scaling and 2.0 ×
    // 1.25 = 2.5 without.
    const double high = static_cast<std::int32_t>(0.96 * kAmplitude / 2) * (range / 4294967295.0);
    for (double v : after.data[0]) EXPECT_TRUE(v == high || v == -high) << v;
  }
}

TEST(ZephralSimulated, ReadPointerFetchesContinueTheWaveform) {
  ZephralSimulated board(0x7793);
  configure(board, 1000);
  zusdo::FetchStateVector states(8);
  std::vector<Fetch<std::int32_t>> parts;
  for (int i = 0; i < 4; ++i)
    parts.emplace_back(0x1, 100, zusdo::kFetchDataTypeInt32, zusdo::kFetchRelativeToReadPointer);
  Fetch<std::int32_t> whole(0x1, 400, zusdo::kFetchDataTypeInt32, zusdo::kFetchRelativeToStart);
  std::vector<std::int32_t> joined;
  // Each read-pointer part starts where the last one ended, so joined must equal one 400-sample
  // fetch from the start.
  for (auto& part : parts) {
    part.run(board, states);
    joined.insert(joined.end(), part.data[0].begin(), part.data[0].end());
  }
  whole.run(board, states);
  EXPECT_EQ(whole.data[0], joined);
  for (std::size_t i = 1; i < parts.size(); ++i) {
    // At the decimated rate of 1e9 set by Fetch, each 100-sample part starts 100 ns after the one
    // before it.
    EXPECT_NEAR(parts[0].infos[0].relativeInitialX + 100e-9 * static_cast<double>(i),
                parts[i].infos[0].relativeInitialX, 1e-15)
        << i;
  }
  // After four parts of 100, the read position reported by the state vector is 400.
  EXPECT_EQ(400u, states.getReadPosition(0, 0, true));
}

// Relative to the trigger, the read pointer goes on after the pre-trigger samples and the offset.
TEST(ZephralSimulated, AFetchRelativeToTheTriggerLeavesTheReadPointerAfterItsSamples) {
  constexpr std::uint64_t kPretrigger = 250;
  ZephralSimulated board(0x7793);
  board.configureSimulation(32, 0x1000, 0.0);
  board.configureRecords(1, 1000, kPretrigger, true, 0xFF, 0);
  board.startAcquisition();
  zusdo::FetchStateVector states(8);
  Fetch<std::int32_t> fetch(0x1, 100, zusdo::kFetchDataTypeInt32, zusdo::kFetchRelativeToTrigger, 20);
  fetch.run(board, states);
  // The read position is 250 pre-trigger samples plus offset 20 plus 100 fetched samples, which
  // gives 370.
  EXPECT_EQ(kPretrigger + 20 + 100, states.getReadPosition(0, 0, true));
}

TEST(ZephralSimulated, ANewAcquisitionDrawsANewPhase) {
  ZephralSimulated board(0x7793);
  configure(board, 1000);
  zusdo::FetchStateVector states(8);
  Fetch<std::int32_t> a(0x1, 50, zusdo::kFetchDataTypeInt32);
  Fetch<std::int32_t> again(0x1, 50, zusdo::kFetchDataTypeInt32);
  Fetch<std::int32_t> restarted(0x1, 50, zusdo::kFetchDataTypeInt32);
  a.run(board, states);
  again.run(board, states);
  // Without a restart, the same record is synthesised again identically.
  EXPECT_EQ(a.data[0], again.data[0]);
  EXPECT_EQ(a.infos[0].relativeInitialX, again.infos[0].relativeInitialX);
  board.startAcquisition();
  restarted.run(board, states);
  // A new startAcquisition draws a new phase, which shows up as a different relativeInitialX.
  EXPECT_NE(a.infos[0].relativeInitialX, restarted.infos[0].relativeInitialX);
}

TEST(ZephralSimulated, AnUndefinedWaveformGivesCodeZero) {
  // A record length of 0 makes the frequency infinite and every sample value not a number.
  ZephralSimulated board(0x7793);
  configure(board, 0);
  zusdo::FetchStateVector states(8);
  Fetch<std::int32_t> fetch(0x1, 16, zusdo::kFetchDataTypeInt32);
  fetch.run(board, states);
  // Each undefined sample comes out as code 0.
  EXPECT_EQ(std::vector<std::int32_t>(16, 0), fetch.data[0]);
}

TEST(ZephralSimulated, AMissingDestinationIsRefusedBeforeAnythingIsWritten) {
  ZephralSimulated board(0x7793);
  configure(board, 100);
  zusdo::FetchStateVector states(8);
  zusdo::FetchParameters params;
  params.numberOfSamples = 10;
  params.channelMask = 0x3;
  params.dataType = zusdo::kFetchDataTypeInt32;
  params.decimatedSampleRate = 1e9;
  std::vector<std::int32_t> first(10, 7);
  // The second destination is null and no info pointers are given. first is filled with 7s to
  // catch any write.
  zusdo::FetchRecord job(0, {first.data(), nullptr}, {}, nullptr, nullptr, 0x3, &params, &states);
  try {
    board.fetchRecords(job, 0);
    FAIL() << "no exception";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8604u), e.status.code);
  }
  // The first buffer still holds its 7s, so the null destination was detected before channel 0 was
  // written.
  EXPECT_EQ(std::vector<std::int32_t>(10, 7), first);
}

TEST(ZephralSimulated, ProgressQueriesAnswerFromTheLastRecordConfiguration) {
  ZephralSimulated board(0x7791);
  board.configureRecords(12, 345, 6, true, 0xFF, 0);
  // The count comes straight from configureRecords; no acquisition was started.
  EXPECT_EQ(12u, board.getAcquiredRecordCount());
  bool reached = false;
  // Record 3 at trigger offset 9 resolves to 345, the configured record length, and reports the
  // position as reached.
  EXPECT_EQ(345u, board.resolveFetchPosition(3, zusdo::kFetchRelativeToTrigger, 9, &reached));
  EXPECT_TRUE(reached);
  EXPECT_EQ(345u, board.generator().recordLength());
  EXPECT_EQ(6u, board.generator().pretriggerSamples());
  // Only the trigger type differs between these two calls: immediate sets the generator's
  // immediateTrigger and edge clears it.
  board.configureTrigger(0, zusdo::kTriggerTypeImmediate, 0, 0, false, 1, 0, 0, 0, zusdo::TriggerCoupling{});
  EXPECT_TRUE(board.generator().immediateTrigger());
  board.configureTrigger(0, zusdo::kTriggerTypeEdge, 0, 0, false, 1, 0, 0, 0, zusdo::TriggerCoupling{});
  EXPECT_FALSE(board.generator().immediateTrigger());
  // The arguments go, in order, to the resolution bits, the memory size setting and the noise.
  board.configureSimulation(14, 4096, 0.25);
  EXPECT_EQ(14, board.generator().resolutionBits());
  EXPECT_EQ(0.25, board.generator().noise());
  EXPECT_EQ(4096u, board.memorySizeSetting());
}

}  // namespace
