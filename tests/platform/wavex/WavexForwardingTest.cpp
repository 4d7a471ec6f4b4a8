// The functions auto setup calls reach the driver library's function of the same name in the
// process, with the driver's parameter order; the others answer "function not supported".
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::string forwarded;

}  // namespace

// The driver's function as this process offers it: floating parameters last.
extern "C" __attribute__((visibility("default"))) std::int32_t wavex4410_FetchMeasurement(
    std::uint32_t vi, const char* channel, std::int32_t measurement, double* result, double timeout) {
  forwarded = std::to_string(vi) + " " + channel + " " + std::to_string(measurement) + " " + std::to_string(timeout);
  *result = 1.5;
  return 7;
}

extern "C" __attribute__((visibility("default"))) std::int32_t wavex4410_ConfigureHorizontalTiming(
    std::uint32_t vi, std::int32_t points, std::int32_t records, std::uint16_t enforce, double rate,
    double reference) {
  forwarded = std::to_string(vi) + " " + std::to_string(points) + " " + std::to_string(records) + " " +
              std::to_string(enforce) + " " + std::to_string(rate) + " " + std::to_string(reference);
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
  auto timing = reinterpret_cast<Timing>(dlsym(library, "wavex_ConfigureHorizontalTiming"));
  ASSERT_TRUE(fetch && timing);
  double result = 0.0;
  EXPECT_EQ(fetch(3, "0", 2.0, 1008, &result), 7);
  EXPECT_EQ(forwarded, "3 0 1008 2.000000");
  EXPECT_EQ(result, 1.5);
  EXPECT_EQ(timing(3, 2.5e6, 1000, 50.0, 1, 1), 0);
  EXPECT_EQ(forwarded, "3 1000 1 1 2500000.000000 50.000000");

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
