// 4 channels x 100 records x 10 000 samples fetched as doubles through the driver
// (wavex4410_Fetch on a simulated 8-channel session) beside zu4410API_Fetch of the same records
// from the same device session, which the driver holds. After the run the program prints the
// medians of the repetitions and the driver's time as a ratio of the device API's (the driver adds
// its frame, the channel checks and the record pointers), then the number of allocations of one
// driver fetch at 1 000 and at 100 000 samples per record, which must not depend on the length.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/common/AlternatingRepetitions.h"
#include "wavex4410.h"
#include "wavexSDI/tSDIBaseImpl.h"
#include "zu4410API.h"
#include "bench/common/Medians.h"

// Every allocation of the process is counted: the C++ allocations of the libraries end here too.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* pointer, std::size_t size);

namespace {
std::atomic<long> allocations{0};
}

extern "C" void* malloc(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* pointer, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(pointer, size);
}

namespace {

constexpr int kRepetitions = 5;
constexpr ViInt32 kChannels = 4;
constexpr ViInt32 kRecords = 100;
constexpr ViInt32 kSamples = 10000;
const char* const kList = "0,1,2,3";

[[noreturn]] void stop(const char* what, ViSession vi, ViStatus status) {
  char text[1024] = "";
  wavex4410_GetError(vi, nullptr, sizeof text, text);
  std::fprintf(stderr, "%s failed (%d): %s\n", what, status, text);
  std::exit(1);
}

void check(const char* what, ViSession vi, ViStatus status) {
  if (status < 0) stop(what, vi, status);
}

wavexcommon::cwavexBase& driverObject(ViSession vi) {
  ViAddr pointer = nullptr;
  check("the driver object", vi, Ivi_GetAttributeViAddr(vi, "", 1100111, 0, &pointer));
  return *static_cast<wavexcommon::cwavexBase*>(pointer);
}

// Records of the given length on every channel, committed and started.
void acquire(ViSession vi, ViInt32 samples, ViInt32 records) {
  check("channels", vi, wavex4410_SetAttributeViBoolean(vi, kList, WAVEX_ATTR_CHANNEL_ENABLED, VI_TRUE));
  check("record length", vi, wavex4410_SetAttributeViInt64(vi, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, samples));
  check("records", vi, wavex4410_SetAttributeViInt64(vi, "", WAVEX_ATTR_HORZ_NUM_RECORDS, records));
  wavexcommon::cwavexBase& object = driverObject(vi);
  check("commit", vi, object.commit(vi));
  check("initiate", vi, object.initiateAcquisition(vi));
}

ViSession driverSession() {
  static const ViSession vi = [] {
    ViSession opened = 0;
    check("the driver's simulated open", 0,
          wavex4410_InitWithOptions(const_cast<char*>("BenchSim"), VI_FALSE, VI_FALSE,
                                    "Simulate=1,DriverSetup=Model:4410R (8CH)", &opened));
    acquire(opened, kSamples, kRecords);
    return opened;
  }();
  return vi;
}

// The device session inside the driver's.
std::uint64_t deviceHandle(ViSession vi) {
  return static_cast<wavexsdi::tSDIBaseImpl&>(driverObject(vi)).bridge()->handle();
}

struct Buffers {
  std::vector<double> samples = std::vector<double>(static_cast<std::size_t>(kChannels) * kRecords * kSamples);
  std::vector<wavex4410_WaveformInfo> info = std::vector<wavex4410_WaveformInfo>(kChannels * kRecords);
};

void driverFetch(benchmark::State& state) {
  const ViSession vi = driverSession();
  Buffers buffers;
  for (auto _ : state) {
    if (wavex4410_Fetch(vi, kList, 5.0, kSamples, buffers.samples.data(), buffers.info.data()) < 0)
      state.SkipWithError("wavex4410_Fetch failed");
    benchmark::DoNotOptimize(buffers.samples.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buffers.samples.size() * sizeof(double)));
}

void deviceFetch(benchmark::State& state) {
  const ViSession vi = driverSession();
  // The driver's last fetch left the session selecting the four channels, the record length and
  // the data type of doubles: the device API fetches the same records with the same settings.
  Buffers buffers;
  check("the driver's fetch", vi,
        wavex4410_Fetch(vi, kList, 5.0, kSamples, buffers.samples.data(), buffers.info.data()));
  const std::uint64_t handle = deviceHandle(vi);
  std::vector<void*> records;
  std::vector<void*> infos;
  // The device delivers record by record, the channels of a record in channel order.
  for (std::size_t w = 0; w < buffers.info.size(); ++w) {
    records.push_back(buffers.samples.data() + w * kSamples);
    infos.push_back(&buffers.info[w]);
  }
  for (auto _ : state) {
    if (zu4410API_Fetch(handle, records.data(), infos.data(), 5.0, nullptr) != 0)
      state.SkipWithError("zu4410API_Fetch failed");
    benchmark::DoNotOptimize(buffers.samples.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buffers.samples.size() * sizeof(double)));
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (zubench::isMedian(run)) {
        std::string name = run.run_name.str();
        name.erase(name.find('/'));
        medians_[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void printRatio() const {
    const auto driver = medians_.find("driverFetch");
    const auto device = medians_.find("deviceFetch");
    if (driver == medians_.end() || device == medians_.end() || device->second <= 0) return;
    std::printf("\nmedian per fetch of %d x %d x %d doubles: driver %.3f ms, device API %.3f ms, ratio %.3f\n",
                kChannels, kRecords, kSamples, driver->second, device->second, driver->second / device->second);
  }

 private:
  std::map<std::string, double> medians_;
};

// Allocations of one driver fetch of two records of the given length per channel (after one
// fetch to warm up).
long allocationsPerFetch(ViSession vi, ViInt32 samples) {
  constexpr ViInt32 kCountedRecords = 2;
  acquire(vi, samples, kCountedRecords);
  std::vector<double> data(static_cast<std::size_t>(kChannels) * kCountedRecords * samples);
  std::vector<wavex4410_WaveformInfo> info(kChannels * kCountedRecords);
  check("fetch", vi, wavex4410_Fetch(vi, kList, 5.0, samples, data.data(), info.data()));
  const long before = allocations.load();
  check("fetch", vi, wavex4410_Fetch(vi, kList, 5.0, samples, data.data(), info.data()));
  return allocations.load() - before;
}

}  // namespace

BENCHMARK(driverFetch)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
BENCHMARK(deviceFetch)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->DisplayAggregatesOnly();

int main(int argc, char** argv) {
  if (!zubench::initializeWithAlternatingRepetitions(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio();
  const ViSession vi = driverSession();
  const long shortRecords = allocationsPerFetch(vi, 1000);
  const long longRecords = allocationsPerFetch(vi, 100000);
  std::printf("allocations per driver fetch: %ld at 1 000 samples, %ld at 100 000 samples (%s)\n", shortRecords,
              longRecords, shortRecords == longRecords ? "equal" : "differ");
  benchmark::Shutdown();
  return shortRecords == longRecords ? 0 : 1;
}
