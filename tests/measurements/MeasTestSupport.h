#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "measurements/measArray.h"
#include "measurements/measLib.h"

namespace meastest {

// One channel as the driver object keeps it: an input array and the engine over it.
struct Channel {
  measArray input;
  measLib engine{&input};

  // Fetches a waveform the way the driver does: reserve, fill, describe, mark new data.
  void load(const std::vector<double>& samples, double dx, double x0 = 0.0) {
    input.reserve(static_cast<uint32_t>(samples.size()));
    std::copy(samples.begin(), samples.end(), input.data);
    input.count = static_cast<uint32_t>(samples.size());
    input.xIncrement = dx;
    input.initialX = x0;
    engine.markNewData();
  }

  const measGraph& graph() const { return engine.graphForInspection(); }

  measStatus scalar(measFunction id, double* out) { return engine.scalarResult(id, out); }

  double scalarOrNan(measFunction id) {
    double v = 0;
    return engine.scalarResult(id, &v) == measOk ? v : -1e300;
  }

  uint32_t statsCount(measFunction id) {
    double v, mean, sd, lo, hi;
    uint32_t count = 0;
    engine.scalarResultWithStats(id, &v, &mean, &sd, &lo, &hi, &count);
    return count;
  }

  // The processed waveform, at most `capacity` samples.
  std::vector<double> processed(uint32_t capacity = 1000) {
    std::vector<double> out(capacity);
    uint32_t length = 0;
    double x0 = 0, dx = 0;
    if (engine.arrayResult(4000, capacity, out.data(), &length, &x0, &dx) != measOk) return {};
    out.resize(length);
    return out;
  }
};

// A square wave of `n` samples between `low` and `high`, `period` samples per cycle,
// starting low.
inline std::vector<double> square(uint32_t n, uint32_t period, double low, double high) {
  std::vector<double> v(n);
  for (uint32_t i = 0; i < n; ++i) v[i] = (i % period) < period / 2 ? low : high;
  return v;
}

// The result of an array measurement, read into a buffer one element longer than the capacity
// given, whose last element must stay untouched.
struct ArrayOut {
  measStatus status = 0;
  std::vector<double> values;
  double x0 = 0;
  double dx = 0;
};

inline ArrayOut readArray(Channel& ch, measFunction id, uint32_t capacity) {
  ArrayOut r;
  r.values.assign(capacity + 1, -777.0);
  uint32_t length = 0;
  r.status = ch.engine.arrayResult(id, capacity, r.values.data(), &length, &r.x0, &r.dx);
  EXPECT_EQ(r.values[capacity], -777.0) << "written beyond the capacity";
  r.values.resize(length);
  return r;
}

}  // namespace meastest
