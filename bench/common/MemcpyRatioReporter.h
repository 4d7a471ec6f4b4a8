// A console reporter that keeps the median bytes per second of every benchmark and, after the
// run, prints each measured benchmark beside memcpy of the byte count it names in its
// "memcpy_bytes" counter (a benchmark "memcpyBaseline/bytes:<n>" of the same run) and the ratio.
#ifndef BENCH_COMMON_MEMCPYRATIOREPORTER_H
#define BENCH_COMMON_MEMCPYRATIOREPORTER_H

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include "bench/common/Medians.h"

namespace zubench {

class MemcpyRatioReporter : public benchmark::ConsoleReporter {
 public:
  // label heads the first column, width is that column's width.
  MemcpyRatioReporter(const char* label, int width) : label_(label), width_(width) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!zubench::isMedian(run)) continue;
      const auto bytes = run.counters.find("bytes_per_second");
      if (bytes == run.counters.end()) continue;
      const std::string name = zubench::nameWithoutRepeats(run);
      medians_[name] = bytes->second.value;
      const auto copied = run.counters.find("memcpy_bytes");
      if (copied != run.counters.end()) memcpyBytes_[name] = static_cast<std::int64_t>(copied->second.value);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios() const {
    std::printf("\n%-*s %12s %14s %14s %7s\n", width_, label_, "memcpy bytes", "measured B/s", "memcpy B/s",
                "ratio");
    for (const auto& [name, bytes] : memcpyBytes_) {
      const auto measured = medians_.find(name);
      const auto baseline = medians_.find("memcpyBaseline/bytes:" + std::to_string(bytes));
      if (measured == medians_.end() || baseline == medians_.end() || baseline->second <= 0) continue;
      std::printf("%-*s %12lld %14.4g %14.4g %7.2f\n", width_, name.c_str(), static_cast<long long>(bytes),
                  measured->second, baseline->second, measured->second / baseline->second);
    }
  }

 private:
  const char* label_;
  int width_;
  std::map<std::string, double> medians_;
  std::map<std::string, std::int64_t> memcpyBytes_;
};

}  // namespace zubench

#endif
