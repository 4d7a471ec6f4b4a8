// The median aggregate of a benchmark's repetitions, and the benchmark's name without the
// "/repeats:<n>" that the library appends, for reporters that keep medians by name.
#ifndef BENCH_COMMON_MEDIANS_H
#define BENCH_COMMON_MEDIANS_H

#include <benchmark/benchmark.h>

#include <string>

namespace zubench {

inline bool isMedian(const benchmark::BenchmarkReporter::Run& run) {
  return run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate && run.aggregate_name == "median";
}

inline std::string nameWithoutRepeats(const benchmark::BenchmarkReporter::Run& run) {
  std::string name = run.run_name.str();
  const std::size_t repeats = name.find("/repeats:");
  if (repeats != std::string::npos) name.erase(repeats);
  return name;
}

}  // namespace zubench

#endif
