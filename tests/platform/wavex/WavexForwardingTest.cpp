// The functions auto setup calls reach the driver library's function of the same name in the
// process, with the driver's parameter order; the others answer "function not supported".
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::string forwarded;

}  // namespace

// The driver's functions as this process offers them: the same order as the general driver's,
// and the edge trigger's floating group after the others.
extern "C" __attribute__((visibility("default"))) std::int32_t wavex4410_FetchMeasurement(
    std::uint32_t vi, const char* channel, double timeout, std::int32_t measurement, double* result) {
  forwarded = std::to_string(vi) + " " + channel + " " + std::to_string(timeout) + " " + std::to_string(measurement);
  *result = 1.5;
  return 7;
}

extern "C" __attribute__((visibility("default"))) std::int32_t wavex4410_ConfigureHorizontalTiming(
    std::uint32_t vi, double rate, std::int32_t points, double reference, std::int32_t records,
    std::uint16_t enforce) {
  forwarded = std::to_string(vi) + " " + std::to_string(rate) + " " + std::to_string(points) + " " +
              std::to_string(reference) + " " + std::to_string(records) + " " + std::to_string(enforce);
  return 0;
}

extern "C" __attribute__((visibility("default"))) std::int32_t wavex4410_ConfigureTriggerEdge(
    std::uint32_t vi, const char* source, std::int32_t slope, std::int32_t coupling, double level, double holdoff,
    double delay) {
  forwarded = std::to_string(vi) + " " + source + " " + std::to_string(slope) + " " + std::to_string(coupling) + " " +
              std::to_string(level) + " " + std::to_string(holdoff) + " " + std::to_string(delay);
  return 0;
}

namespace {

constexpr std::int32_t kNotSupported = static_cast<std::int32_t>(0xBFFA0011u);

TEST(WavexForwarding, CallsReachTheDriverInItsParameterOrder) {
  void* library = dlopen(WAVEX_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
  ASSERT_NE(library, nullptr) << dlerror();
  using Fetch = std::int32_t (*)(std::uint32_t, const char*, double, std::int32_t, double*);
  using Timing = std::int32_t (*)(std::uint32_t, double, std::int32_t, double, std::int32_t, std::uint16_t);
  auto fetch = reinterpret_cast<Fetch>(dlsym(library, "wavex_FetchMeasurement"));
  using Edge = std::int32_t (*)(std::uint32_t, const char*, double, std::int32_t, std::int32_t, double, double);
  auto timing = reinterpret_cast<Timing>(dlsym(library, "wavex_ConfigureHorizontalTiming"));
  auto edge = reinterpret_cast<Edge>(dlsym(library, "wavex_ConfigureTriggerEdge"));
  ASSERT_TRUE(fetch && timing && edge);
  double result = 0.0;
  EXPECT_EQ(fetch(3, "0", 2.0, 1008, &result), 7);
  EXPECT_EQ(forwarded, "3 0 2.000000 1008");
  EXPECT_EQ(result, 1.5);
  EXPECT_EQ(timing(3, 2.5e6, 1000, 50.0, 1, 1), 0);
  EXPECT_EQ(forwarded, "3 2500000.000000 1000 50.000000 1 1");
  EXPECT_EQ(edge(3, "0", 0.25, 1, 2, 0.5, 0.75), 0);
  EXPECT_EQ(forwarded, "3 0 1 2 0.250000 0.500000 0.750000");

  // No driver function of that name in the process, or a function auto setup never calls.
  using Abort = std::int32_t (*)(std::uint32_t);
  for (const char* name : {"wavex_Abort", "wavex_ConfigureTriggerGlitch", "InitializeSessionForServer"}) {
    auto function = reinterpret_cast<Abort>(dlsym(library, name));
    ASSERT_NE(function, nullptr) << name;
    EXPECT_EQ(function(3), kNotSupported) << name;
  }
  dlclose(library);
}

}  // namespace
