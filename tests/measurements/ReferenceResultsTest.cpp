// Checks the engine against reference/reference_cases.txt, written by
// reference/make_reference.py from numpy, scipy and independent Python ports.

#include <gtest/gtest.h>

#include "TestPaths.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/measurements/MeasTestSupport.h"

namespace {

struct Expectation {
  measFunction id;
  measStatus status;
  double value;
  double tolerance;
};

struct Wave {
  double dx = 0;
  std::vector<double> samples;
};

struct ReferenceCase {
  std::string name;
  measSettings settings;
  Wave wave;
  bool hasOther = false;
  Wave other;
  std::vector<Expectation> expectations;
};

// Hexadecimal floats, "nan" and "inf" included.
double number(std::istream& in) {
  std::string token;
  in >> token;
  // strtod reads hexadecimal floats, "nan" and "inf", so values keep exact bits; an empty token
  // parses as 0.
  return std::strtod(token.c_str(), nullptr);
}

Wave readWave(std::istream& in) {
  Wave w;
  w.dx = number(in);
  uint32_t n = 0;
  in >> n;
  for (uint32_t i = 0; i < n; ++i) w.samples.push_back(number(in));
  return w;
}

std::vector<ReferenceCase> loadCases() {
  const std::string path = zutest::sourceDir() + "/tests/measurements/reference/reference_cases.txt";
  std::ifstream file(path);
  std::vector<ReferenceCase> cases;
  std::string line;
  // One record per line, keyed by its first word. Each record fills the case most recently opened
  // by "case", and lines with other keywords are skipped.
  while (std::getline(file, line)) {
    std::istringstream in(line);
    std::string keyword;
    in >> keyword;
    if (keyword == "case") {
      cases.emplace_back();
      in >> cases.back().name;
    } else if (keyword == "settings") {
      measSettings& s = cases.back().settings;
      in >> s.refLevelUnits >> s.percentageMethod;
      s.lowRef = number(in);
      s.midRef = number(in);
      s.highRef = number(in);
      s.hysteresis = number(in);
      in >> s.lastAcqHistogramSize;
    } else if (keyword == "wave") {
      cases.back().wave = readWave(in);
    } else if (keyword == "other") {
      cases.back().hasOther = true;
      cases.back().other = readWave(in);
    } else if (keyword == "expect") {
      Expectation e{};
      in >> e.id >> e.status;
      e.value = number(in);
      e.tolerance = number(in);
      cases.back().expectations.push_back(e);
    }
  }
  return cases;
}

// Copies only the fields the reference file sets and leaves the channel's other defaults in place.
void configure(meastest::Channel& ch, const measSettings& s) {
  ch.engine.currentSettings.refLevelUnits = s.refLevelUnits;
  ch.engine.currentSettings.percentageMethod = s.percentageMethod;
  ch.engine.currentSettings.lowRef = s.lowRef;
  ch.engine.currentSettings.midRef = s.midRef;
  ch.engine.currentSettings.highRef = s.highRef;
  ch.engine.currentSettings.hysteresis = s.hysteresis;
  ch.engine.currentSettings.lastAcqHistogramSize = s.lastAcqHistogramSize;
}

// Reads every expectation of a case on a fresh pair of channels, in the given order.
void checkCase(const ReferenceCase& c, bool reversed) {
  meastest::Channel ch, other;
  configure(ch, c.settings);
  // The other channel gets the same levels, since it computes its own crossings from them.
  configure(other, c.settings);
  if (c.hasOther) {
    ch.engine.currentSettings.otherChannel = &other.engine;
    other.load(c.other.samples, c.other.dx);
  }
  ch.load(c.wave.samples, c.wave.dx);
  std::vector<Expectation> order = c.expectations;
  if (reversed) std::reverse(order.begin(), order.end());
  for (const Expectation& e : order) {
    SCOPED_TRACE(e.id);
    // Starting at -1 lets the failure branch prove the engine wrote 0.
    double v = -1;
    const measStatus status = ch.scalar(e.id, &v);
    ASSERT_EQ(status, e.status);
    if (status != measOk) {
      EXPECT_EQ(v, 0);
    } else if (e.tolerance == 0 || std::isinf(e.value)) {
      EXPECT_EQ(v, e.value);
    } else {
      EXPECT_NEAR(v, e.value, e.tolerance);
    }
  }
}

TEST(ReferenceResults, SyntheticWaveformsAgreeWithTheReference) {
  const std::vector<ReferenceCase> cases = loadCases();
  ASSERT_FALSE(cases.empty()) << "reference_cases.txt not found or empty";
  for (const ReferenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    checkCase(c, false);
  }
}

// Nodes hand values to each other (maximum and minimum, the levels to base and top, the
// widths to each other): asking in the opposite order takes the other paths.
TEST(ReferenceResults, ResultsDoNotDependOnTheOrderOfRequests) {
  const std::vector<ReferenceCase> cases = loadCases();
  ASSERT_FALSE(cases.empty()) << "reference_cases.txt not found or empty";
  for (const ReferenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Reversed order makes the engine reach shared values through the nodes it skipped in the
    // forward pass.
    checkCase(c, true);
  }
}

}  // namespace
