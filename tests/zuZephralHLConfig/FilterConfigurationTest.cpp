/*
 * Tests how FilterConfiguration maps a requested bandwidth and sample rate to a filter row, a
 * snapped rate and a status, and how designFirFilterCoefficients turns a usable configuration into
 * taps. The table cases give the statuses: 1 usable, 2 no row for the bandwidth, 3 rate above the
 * maximum, 4 rate below the minimum, and 5 cutoff not below half the snapped rate. The design
 * tests check refusals, a hand-written tap table and a reference file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "atat/AttributeTestSupport.h"
#include "tests/TestPaths.h"
#include "zuZephralHLConfig/FilterConfiguration.h"

namespace {

using zuZephralHLConfig::FilterConfiguration;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Expected results for one lookup. When no row is found, the found bandwidth, the rate, the cutoff
// and the window width are all expected to be zero. When only the rate fails, the row's values are
// still reported but the rate reads zero.
struct LookupCase {
  double bandwidth;
  double sampleRate;
  std::int32_t status;
  double foundBandwidth;
  double snappedRate;
  double cutoff;
  double windowWidth;
};

TEST(FilterConfiguration, LooksUpTheRowAndSnapsTheRate) {
  // A relative rate error of 5e-13 still lands on a grid point, but 2e-12 does not. For example,
  // 80e6 at 170.9e6 snaps down to 170e6, whose half is 85e6; that equals the 89e6-row-free cutoff
  // of 85e6, so it is not below and the status is 5. At 171e6 the half is 85.5e6, so the status is
  // 1.
  const LookupCase cases[] = {
      // 80 MHz has a row of its own at 250 MS/s and falls back to the any-rate row elsewhere.
      {80e6, 250e6, 1, 80e6, 250e6, 89e6, 0.3},
      {80e6, 250e6 * (1 + 5e-13), 1, 80e6, 250e6, 89e6, 0.3},
      {80e6, 200e6, 1, 80e6, 200e6, 85e6, 0.3},
      {40e6 * (1 + 5e-13), 200e6, 1, 40e6, 200e6, 46e6, 0.28},
      {100e6, 250e6, 2, 0, 0, 0, 0},
      {40e6 * (1 + 2e-12), 200e6, 2, 0, 0, 0, 0},
      {kNaN, 200e6, 2, 0, 0, 0, 0},
      // The rate window: 250 MS/s within the tolerance, and not a hair more.
      {20e6, 2.5e8, 1, 20e6, 2.5e8, 27e6, 0.275},
      {20e6, 2.5e8 * (1 + 5e-13), 1, 20e6, 2.5e8, 27e6, 0.275},
      {20e6, 250.0000001e6, 3, 20e6, 0, 27e6, 0.275},
      {20e6, kInf, 3, 20e6, 0, 27e6, 0.275},
      {20e6, kNaN, 3, 20e6, 0, 27e6, 0.275},
      {20e6, 1.5e8 * (1 - 5e-13), 1, 20e6, 1.5e8, 27e6, 0.275},
      {20e6, 149.9999999e6, 4, 20e6, 0, 27e6, 0.275},
      {20e6, -kInf, 4, 20e6, 0, 27e6, 0.275},
      // Off the grid the rate goes down to the grid, on it (tolerantly) to the nearest point.
      {20e6, 150.4e6, 1, 20e6, 150e6, 27e6, 0.275},
      {20e6, 150.6e6, 1, 20e6, 150e6, 27e6, 0.275},
      {20e6, 151e6 * (1 - 5e-13), 1, 20e6, 151e6, 27e6, 0.275},
      {20e6, 151e6 * (1 - 2e-12), 1, 20e6, 150e6, 27e6, 0.275},
      // The cutoff must lie below half the snapped rate.
      {80e6, 150e6, 5, 80e6, 150e6, 85e6, 0.3},
      {80e6, 170e6, 5, 80e6, 170e6, 85e6, 0.3},
      {80e6, 170.9e6, 5, 80e6, 170e6, 85e6, 0.3},
      {80e6, 171e6, 1, 80e6, 171e6, 85e6, 0.3},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bandwidth << " Hz at " << c.sampleRate << " S/s");
    const FilterConfiguration configuration(c.bandwidth, c.sampleRate);
    EXPECT_EQ(c.status, configuration.getStatus());
    EXPECT_EQ(c.foundBandwidth, configuration.getBandwidth());
    EXPECT_EQ(c.snappedRate, configuration.getSampleRate());
    EXPECT_EQ(c.windowWidth, configuration.getWindowWidth());
    // The cutoff is skipped for status 2 because asking for it throws, as the next tests show. The
    // window width is still compared and is expected to be zero.
    if (c.status != 2) {
      EXPECT_EQ(c.cutoff, configuration.getCutoffFrequency());
    }
  }
}

TEST(FilterConfiguration, TellsItsLimitsAndBandwidths) {
  EXPECT_EQ(2.5e8, FilterConfiguration::getMaxSampleRate());
  EXPECT_EQ(1.5e8, FilterConfiguration::getMinSampleRate());
  EXPECT_EQ((std::vector<double>{20e6, 40e6, 80e6}), FilterConfiguration::getSupportedBandwidths());
}

void expectInvalidValue(const zuerr::Exception& e) {
  EXPECT_EQ(zuZephralHLConfig::kErrorInvalidValue, e.status.code);
  // Pins both the named constant and its literal value, so the code cannot change without this
  // test noticing.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8306u), e.status.code);
  EXPECT_EQ(atat_test::expectedElaboration("hsaiConfigErrors::kErrorInvalidValue", ""),
            atat_test::withoutSite(e));
  // The status text carries the raising source file as a quoted JSON field.
  EXPECT_NE(nullptr, std::strstr(e.status.text, "\"file\":\"zuZephralHLConfig/FilterConfiguration.cpp\""));
}

TEST(FilterConfiguration, CutoffOfAnUnknownBandwidthIsRefused) {
  try {
    FilterConfiguration(100e6, 250e6).getCutoffFrequency();
    FAIL() << "a cutoff was answered for a bandwidth without a row";
  } catch (const zuerr::Exception& e) {
    expectInvalidValue(e);
  }
}

TEST(FirFilterDesign, EveryStatusButUsableIsRefused) {
  // One input per refused status, in order: 2 (no row), 3 (rate too high), 4 (rate too low) and 5
  // (cutoff not below half the rate).
  const std::pair<double, double> unusable[] = {{100e6, 250e6}, {20e6, 260e6}, {20e6, 140e6}, {80e6, 150e6}};
  for (const auto& pair : unusable) {
    const FilterConfiguration configuration(pair.first, pair.second);
    SCOPED_TRACE(configuration.getStatus());
    try {
      zuZephralHLConfig::designFirFilterCoefficients(configuration);
      ADD_FAILURE() << "coefficients were designed";
    } catch (const zuerr::Exception& e) {
      expectInvalidValue(e);
    }
  }
}

TEST(FirFilterDesign, TwentyMegahertzAtTheFullRate) {
  const std::vector<double> taps =
      zuZephralHLConfig::designFirFilterCoefficients(FilterConfiguration(20e6, 250e6));
  ASSERT_EQ(15u, taps.size());
  const double firstHalf[] = {-0.010748, -0.014741, -0.007583, 0.020578,
                              0.072708,  0.138122,  0.193788,  0.215751};
  // The 15 taps mirror around index 7. Checking the first eight against the table and each pair
  // for symmetry therefore covers every tap.
  for (int m = 0; m <= 7; ++m) {
    EXPECT_NEAR(firstHalf[m], taps[m], 5e-7) << m;
    EXPECT_NEAR(taps[7 - m], taps[7 + m], 1e-14) << m;
  }
  // Taps summing to 1 within 1e-15 means the filter has unity gain at DC.
  EXPECT_NEAR(1.0, std::accumulate(taps.begin(), taps.end(), 0.0), 1e-15);
}

// Parses each whitespace-separated word with strtod, where a word it cannot parse becomes 0. A
// missing file yields no rows, which the size check in the test then rejects.
std::vector<std::vector<double>> readReference() {
  std::ifstream file(zutest::sourceDir() + "/tests/zuZephralHLConfig/reference/fir_cases.txt");
  std::vector<std::vector<double>> rows;
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream words(line);
    std::vector<double> row;
    std::string word;
    while (words >> word) row.push_back(std::strtod(word.c_str(), nullptr));
    rows.push_back(row);
  }
  return rows;
}

TEST(FirFilterDesign, MatchesTheIndependentReference) {
  const std::vector<std::vector<double>> rows = readReference();
  ASSERT_GE(rows.size(), 30u);
  for (const std::vector<double>& row : rows) {
    // Each row holds the bandwidth, the sample rate and the 15 expected taps. Every reference case
    // must also be usable.
    ASSERT_EQ(17u, row.size());
    SCOPED_TRACE(testing::Message() << row[0] << " Hz at " << row[1] << " S/s");
    const FilterConfiguration configuration(row[0], row[1]);
    ASSERT_EQ(1, configuration.getStatus());
    const std::vector<double> taps = zuZephralHLConfig::designFirFilterCoefficients(configuration);
    // The tolerance is far tighter than the 5e-7 used for the hand-written table above.
    for (std::size_t t = 0; t < 15; ++t) EXPECT_NEAR(row[2 + t], taps[t], 1e-13) << t;
  }
}

}  // namespace
