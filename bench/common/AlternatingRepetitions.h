// Initialises Google Benchmark so that the repetitions of the benchmarks alternate (a change of
// the machine's load between two benchmarks then does not enter a ratio of their times); the flag
// given on the command line, coming later, still wins.
#ifndef BENCH_COMMON_ALTERNATINGREPETITIONS_H
#define BENCH_COMMON_ALTERNATINGREPETITIONS_H

#include <benchmark/benchmark.h>

#include <vector>

namespace zubench {

// False when the command line holds an argument that the library does not know.
inline bool initializeWithAlternatingRepetitions(int argc, char** argv) {
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  static std::vector<char*> args;
  args.assign(argv, argv + argc);
  args.insert(args.begin() + 1, interleave);
  args.push_back(nullptr);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

}  // namespace zubench

#endif
