// Checks spectra, windows, filters, histograms and array processing against
// reference/array_cases.txt, written by reference/make_reference.py from numpy and scipy.
// Each case is a script run in order on a fresh pair of channels: settings, waveforms
// (the other channel's first), processing steps, and results with their tolerance.
//
// Tolerances, per kernel, are written beside each expectation by the generator:
// spectrum amplitudes 1e-12 of the largest sample, phases 1e-8 rad, decibels 1e-8 dB,
// windows 1e-13 of the largest sample, FIR 1e-12 of sum|h| times the largest sample,
// recursive filters 1e-9 of the largest sample (scipy groups the sections differently),
// histogram bins exact, their statistics 1e-12 of the range (shares 1e-9 %), array
// processing 1e-13 to 1e-10 of the largest sample.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "tests/measurements/MeasTestSupport.h"

namespace {

double nextNumber(std::istream& in) {
  std::string token;
  in >> token;
  return std::strtod(token.c_str(), nullptr);
}

struct ArrayCase {
  std::string name;
  std::vector<std::string> lines;
};

std::vector<ArrayCase> loadArrayCases() {
  const std::string path = zutest::sourceDir() + "/tests/measurements/reference/array_cases.txt";
  std::ifstream file(path);
  std::vector<ArrayCase> cases;
  std::string line;
  while (std::getline(file, line)) {
    if (line.rfind("case ", 0) == 0) {
      cases.push_back({line.substr(5), {}});
    } else if (!cases.empty() && !line.empty() && line[0] != '#' && line != "end") {
      cases.back().lines.push_back(line);
    }
  }
  return cases;
}

void setField(measSettings& s, const std::string& name, std::istream& in) {
  static const std::map<std::string, double measSettings::*> doubles = {
      {"voltageHistogramLowVolts", &measSettings::voltageHistogramLowVolts},
      {"voltageHistogramHighVolts", &measSettings::voltageHistogramHighVolts},
      {"timeHistogramLowTime", &measSettings::timeHistogramLowTime},
      {"timeHistogramHighTime", &measSettings::timeHistogramHighTime},
      {"timeHistogramLowVolts", &measSettings::timeHistogramLowVolts},
      {"timeHistogramHighVolts", &measSettings::timeHistogramHighVolts},
      {"interpolationSamplingFactor", &measSettings::interpolationSamplingFactor},
      {"filterCutoffFreq", &measSettings::filterCutoffFreq},
      {"filterCenterFreq", &measSettings::filterCenterFreq},
      {"filterWidth", &measSettings::filterWidth},
      {"filterRipple", &measSettings::filterRipple},
      {"filterTransientWaveformPercent", &measSettings::filterTransientWaveformPercent},
      {"arrayOffset", &measSettings::arrayOffset},
      {"arrayGain", &measSettings::arrayGain}};
  static const std::map<std::string, uint32_t measSettings::*> counts = {
      {"voltageHistogramSize", &measSettings::voltageHistogramSize},
      {"timeHistogramSize", &measSettings::timeHistogramSize},
      {"polynomialInterpolationOrder", &measSettings::polynomialInterpolationOrder},
      {"filterType", &measSettings::filterType},
      {"filterOrder", &measSettings::filterOrder},
      {"filterTaps", &measSettings::filterTaps},
      {"firFilterWindow", &measSettings::firFilterWindow}};
  if (auto d = doubles.find(name); d != doubles.end()) {
    s.*(d->second) = nextNumber(in);
  } else if (auto c = counts.find(name); c != counts.end()) {
    in >> s.*(c->second);
  } else {
    ADD_FAILURE() << "unknown settings field " << name;
  }
}

std::vector<double> readSamples(std::istream& in, uint32_t n) {
  std::vector<double> v(n);
  for (double& x : v) x = nextNumber(in);
  return v;
}

void expectNear(double actual, double expected, double tolerance) {
  if (tolerance == 0 || std::isinf(expected)) {
    EXPECT_EQ(actual, expected);
  } else {
    EXPECT_NEAR(actual, expected, tolerance);
  }
}

void runCase(const ArrayCase& c) {
  meastest::Channel ch, other;
  ch.engine.currentSettings.otherChannel = &other.engine;
  for (const std::string& line : c.lines) {
    std::istringstream in(line);
    std::string keyword;
    in >> keyword;
    if (keyword == "set") {
      std::string name;
      in >> name;
      setField(ch.engine.currentSettings, name, in);
    } else if (keyword == "wave" || keyword == "other") {
      const double dx = nextNumber(in);
      const double x0 = nextNumber(in);
      uint32_t n = 0;
      in >> n;
      (keyword == "wave" ? ch : other).load(readSamples(in, n), dx, x0);
    } else if (keyword == "step") {
      measFunction id = 0;
      in >> id;
      ASSERT_EQ(ch.engine.addProcessingStep(id), measOk);
    } else if (keyword == "array") {
      measFunction id = 0;
      uint32_t capacity = 0;
      measStatus status = 0;
      in >> id >> capacity >> status;
      SCOPED_TRACE("array " + std::to_string(id));
      const double tolerance = nextNumber(in);
      const double x0 = nextNumber(in);
      const double dx = nextNumber(in);
      uint32_t n = 0;
      in >> n;
      const std::vector<double> expected = readSamples(in, n);
      std::vector<double> out(capacity + 1, -12345.0);
      uint32_t length = 0;
      double outX0 = 0, outDx = 0;
      ASSERT_EQ(ch.engine.arrayResult(id, capacity, out.data(), &length, &outX0, &outDx), status);
      if (status != measOk) continue;
      ASSERT_EQ(length, n);
      EXPECT_NEAR(outX0, x0, 1e-12 * std::max(std::fabs(x0), std::fabs(dx)));
      EXPECT_NEAR(outDx, dx, 1e-12 * std::fabs(dx));
      for (uint32_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        expectNear(out[i], expected[i], tolerance);
      }
      EXPECT_EQ(out[capacity], -12345.0) << "written beyond the capacity";
    } else if (keyword == "scalar") {
      measFunction id = 0;
      measStatus status = 0;
      in >> id >> status;
      SCOPED_TRACE("scalar " + std::to_string(id));
      const double tolerance = nextNumber(in);
      const double expected = nextNumber(in);
      double v = -1;
      ASSERT_EQ(ch.scalar(id, &v), status);
      if (status == measOk) expectNear(v, expected, tolerance);
    }
  }
}

TEST(ArrayReference, SpectraWindowsFiltersHistogramsAndArraysAgreeWithNumpyAndScipy) {
  const std::vector<ArrayCase> cases = loadArrayCases();
  ASSERT_FALSE(cases.empty()) << "array_cases.txt not found or empty";
  for (const ArrayCase& c : cases) {
    SCOPED_TRACE(c.name);
    runCase(c);
  }
}

}  // namespace
