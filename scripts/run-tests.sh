#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test,
# then builds the fuzz targets with clang and runs each for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Ninja: the build costs less processor time than with recursive makefiles. A build folder that
# another generator made is configured afresh.
for dir in build/asan build/fuzz; do
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
done

# Warnings are errors here: a new warning fails the run on the machine that brought it.
cmake -G Ninja -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DZU_SANITIZE=ON -DZU_BUILD_BENCH=OFF -DZU_WERROR=ON
cmake --build build/asan -j"$jobs"

if [ -n "$(ls fuzz/*/CMakeLists.txt 2>/dev/null)" ]; then
  CC=clang-14 CXX=clang++-14 cmake -G Ninja -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZU_BUILD_FUZZ=ON -DZU_BUILD_BENCH=OFF -DZU_WERROR=ON
  cmake --build build/fuzz -j"$jobs" --target zu_fuzzers
fi

ctest --test-dir build/asan --output-on-failure -j"$jobs"
if [ -d build/fuzz ]; then
  ctest --test-dir build/fuzz --output-on-failure -j"$jobs"
fi
