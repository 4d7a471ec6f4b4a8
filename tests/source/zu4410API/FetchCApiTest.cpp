// The device API end to end on simulated sessions: commit, initiate, the running state and the
// acquisition status, fetches of every data type with each waveform's information, abort
// keeping the records, and the fetch's refusals with their elaborations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "zu4410API.h"

namespace {

// Mirrors the header's waveform record. The int32_t sample count is followed by 4 bytes of
// padding, so offset lands at 32 and the size comes to 64, as the static_assert requires.
struct Info {
  double absoluteInitialX;
  double relativeInitialX;
  double xIncrement;
  std::int32_t actualSamples;
  double offset;
  double gain;
  double reserved1;
  double reserved2;
};
static_assert(sizeof(Info) == 64, "the device API's waveform record");

// Status codes for a refused value and for a fetch before Initiate, as the calls return them.
constexpr std::int32_t kInvalidValue = static_cast<std::int32_t>(0xBFFA0010u);
constexpr std::int32_t kNotInitiated = static_cast<std::int32_t>(0xBFFA402Au);

// Reads the session's last error and then clears it, so each call sees only the errors since the
// previous one. Longer JSON is cut to fit the 4096-byte buffer.
std::string lastError(std::uint64_t handle) {
  char json[4096] = {0};
  zu4410API_getLastErrorJSON(handle, json, sizeof json);
  zu4410API_clearLastError(handle);
  return json;
}

// Parameterised by model id. Each test gets a fresh session, closed in TearDown.
class SimulatedDevice : public testing::TestWithParam<std::int32_t> {
 protected:
  void SetUp() override {
    // Naming each session after its model keeps the two instantiations' resource names distinct.
    ASSERT_EQ(zu4410API_OpenSimulatedSession("", ("FetchDevice" + std::to_string(GetParam())).c_str(),
                                             GetParam(), &handle, 0, nullptr),
              0);
    // The channel count fixes how many waveforms fetch sizes for.
    ASSERT_EQ(zu4410API_GetAttributeInt32(handle, "", 1050203, &channels, nullptr), 0);
    // Two boolean attributes are set to 1 on every channel, with names "0" through channels-1.
    for (std::int32_t c = 0; c < channels; ++c) {
      const std::string name = std::to_string(c);
      ASSERT_EQ(zu4410API_SetAttributeBoolean(handle, name.c_str(), 1250005, 1, nullptr), 0);
      ASSERT_EQ(zu4410API_SetAttributeBoolean(handle, name.c_str(), 1150501, 1, nullptr), 0);
    }
    ASSERT_EQ(zu4410API_SetAttributeInt64(handle, "", 1250009, 2000, nullptr), 0);
    ASSERT_EQ(zu4410API_SetAttributeInt64(handle, "", 1150001, 2, nullptr), 0);
    ASSERT_EQ(zu4410API_SetAttributeInt64(handle, "", 1150080, 2, nullptr), 0);
    ASSERT_EQ(zu4410API_SetAttributeDouble(handle, "", 1100124, 0.0, nullptr), 0);
  }
  void TearDown() override { zu4410API_CloseSession(handle, nullptr); }

  // Sets the data type and sizes one buffer per waveform from the record length read back. It then
  // passes both pointer arrays to zu4410API_Fetch. The count 2 × channels relies on the two
  // records set in SetUp.
  template <typename T>
  std::int32_t fetch(std::int32_t dataType, std::vector<std::vector<T> >& data, std::vector<Info>& info,
                     double timeout = 5.0) {
    // The return codes of these two calls are ignored; a failure shows in the fetch result or the
    // buffer sizes.
    zu4410API_SetAttributeInt32(handle, "", 1150502, dataType, nullptr);
    std::int64_t length = 0;
    zu4410API_GetAttributeInt64(handle, "", 1250008, &length, nullptr);
    const std::size_t waveforms = 2 * static_cast<std::size_t>(channels);
    // With 8 channels this makes 16 waveforms, each as long as the record length read above.
    data.assign(waveforms, std::vector<T>(static_cast<std::size_t>(length)));
    info.assign(waveforms, Info());
    std::vector<void*> dataPointers, infoPointers;
    for (std::size_t w = 0; w < waveforms; ++w) {
      dataPointers.push_back(data[w].data());
      infoPointers.push_back(&info[w]);
    }
    return zu4410API_Fetch(handle, dataPointers.data(), infoPointers.data(), timeout, nullptr);
  }

  std::uint64_t handle = 0;
  std::int32_t channels = 0;
};

// Even channels a sine (many samples between the extremes), odd channels a square.
template <typename T>
void expectSineOrSquare(const std::vector<T>& wave, std::int32_t channel) {
  // Counts the samples within a quarter span of the midpoint. For example, with high 1 and low -1
  // the band is |v| < 0.5. A sine spends much of its time there, a square only on its edges.
  const double high = *std::max_element(wave.begin(), wave.end());
  const double low = *std::min_element(wave.begin(), wave.end());
  ASSERT_GT(high, low) << channel;
  const double middle = 0.5 * (high + low), quarter = 0.25 * (high - low);
  const auto between =
      std::count_if(wave.begin(), wave.end(), [&](T v) { return std::fabs(v - middle) < quarter; });
  // A sine needs more than a fifth of its samples inside the band; a square needs fewer than a
  // twentieth.
  if (channel % 2 == 0)
    EXPECT_GT(between, static_cast<long>(wave.size() / 5)) << channel;
  else
    EXPECT_LT(between, static_cast<long>(wave.size() / 20)) << channel;
}

TEST_P(SimulatedDevice, CommitInitiateAndFetchEveryDataType) {
  std::vector<std::vector<double> > scaled;
  std::vector<Info> info;
  // Fetching before Initiate is refused, and the elaboration carries the error's constant
  // expression.
  EXPECT_EQ(fetch(8, scaled, info), kNotInitiated);
  EXPECT_NE(lastError(handle).find("((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 42L)"), std::string::npos);

  ASSERT_EQ(zu4410API_Commit(handle, nullptr), 0);
  ASSERT_EQ(zu4410API_Initiate(handle, nullptr), 0);
  std::int32_t state = 0;
  ASSERT_EQ(zu4410API_GetSessionState(handle, &state, nullptr), 0);
  EXPECT_EQ(state, 8);
  std::int32_t done = -1;
  // Reads 1 right after Initiate with this session's settings.
  ASSERT_EQ(zu4410API_GetAttributeInt32(handle, "", 1150504, &done, nullptr), 0);
  EXPECT_EQ(done, 1);

  double rate = 0.0;
  // The rate is read so that xIncrement can be checked as its reciprocal.
  zu4410API_GetAttributeDouble(handle, "", 1250010, &rate, nullptr);
  ASSERT_EQ(fetch(8, scaled, info), 0) << lastError(handle);
  for (std::size_t w = 0; w < scaled.size(); ++w) {
    SCOPED_TRACE(w);
    EXPECT_EQ(info[w].actualSamples, static_cast<std::int32_t>(scaled[w].size()));
    EXPECT_DOUBLE_EQ(info[w].xIncrement, 1.0 / rate);
    EXPECT_EQ(info[w].gain, 1.0);
    EXPECT_EQ(info[w].offset, 0.0);
    EXPECT_TRUE(std::any_of(scaled[w].begin(), scaled[w].end(), [](double v) { return v != 0.0; }));
    // The waveforms are taken record after record, with the channels in order within each, so w %
    // channels gives the channel.
    expectSineOrSquare(scaled[w], static_cast<std::int32_t>(w) % channels);
  }
  std::vector<std::vector<std::int16_t> > i16;
  // The integer fetch reports a positive gain, which scales the codes back to volts.
  ASSERT_EQ(fetch(2, i16, info), 0);
  for (std::size_t w = 0; w < i16.size(); ++w) {
    EXPECT_GT(info[w].gain, 0.0) << w;
    expectSineOrSquare(i16[w], static_cast<std::int32_t>(w) % channels);
  }
  std::vector<std::vector<std::int8_t> > i8;
  ASSERT_EQ(fetch(1, i8, info), 0);
  // One waveform per small type: waveform 1 is channel 1, a square, and waveform 0 is channel 0, a
  // sine.
  expectSineOrSquare(i8[1], 1);
  std::vector<std::vector<std::int32_t> > i32;
  ASSERT_EQ(fetch(4, i32, info), 0);
  expectSineOrSquare(i32[0], 0);

  // Abort leaves the acquired records fetchable.
  ASSERT_EQ(zu4410API_Abort(handle, nullptr), 0);
  EXPECT_EQ(fetch(8, scaled, info), 0);
}

TEST_P(SimulatedDevice, TimeoutsBeyondTheLargestAndNaNAreRefused) {
  ASSERT_EQ(zu4410API_Commit(handle, nullptr), 0);
  ASSERT_EQ(zu4410API_Initiate(handle, nullptr), 0);
  std::vector<std::vector<double> > scaled;
  std::vector<Info> info;
  // 2147483.647 s is accepted. One millisecond more, or NaN, is refused with an elaboration naming
  // the timeout.
  EXPECT_EQ(fetch(8, scaled, info, 2147483.647), 0);
  for (const double refused : {2147483.648, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(fetch(8, scaled, info, refused), kInvalidValue) << refused;
    EXPECT_NE(lastError(handle).find("kUsageTypeSpecifiedTimeout"), std::string::npos);
  }
  // NULL pointer arrays return the same code the C test names kInvalidParameter.
  EXPECT_EQ(zu4410API_Fetch(handle, nullptr, nullptr, 1.0, nullptr), static_cast<std::int32_t>(0xBFFA000Fu));
}

// Every test runs once per model id; SetUp adapts to each model's channel count.
INSTANTIATE_TEST_SUITE_P(Variants, SimulatedDevice, testing::Values(0x7790, 0x7795));

}  // namespace
