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
# Line tables only (-g1) are what the sanitizers' reports need and cost less to compile than
# full debugging information; lld links the test programs in a fraction of the default
# linker's time.
lld=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld
  -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=lld)
cmake -G Ninja -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DZU_SANITIZE=ON -DZU_BUILD_BENCH=OFF -DZU_WERROR=ON \
  -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 "${lld[@]}"
cmake --build build/asan -j"$jobs"

if [ -n "$(ls fuzz/*/CMakeLists.txt 2>/dev/null)" ]; then
  # -O1 with line tables, the level libFuzzer targets are usually built at: the runs are
  # seconds long, and -O2 made the largest fuzzed unit compile half as long again.
  CC=clang-14 CXX=clang++-14 cmake -G Ninja -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DZU_BUILD_FUZZ=ON -DZU_BUILD_BENCH=OFF -DZU_WERROR=ON "${lld[@]}"
  cmake --build build/fuzz -j"$jobs" --target zu_fuzzers
fi

# The suite runs as on a machine where nothing of the product is installed, whatever this machine
# has: a test that read the product's system-wide files would pass only where the examples once
# installed them. Every test finds this tree's error descriptions through the relocation
# stand-in (cmake/ZuHelpers.cmake); one that names no shared directory of its own is pointed
# at one that does not exist, and the system-wide directories, where this machine has them,
# are hidden behind empty ones in a mount namespace of the run's own (as root).
export ZURELOCATIONS_RELOCATE="zushareddir=$PWD/build/asan/no-shared-directory"
without_system_files() {
  local present=()
  for dir in /etc/korvex /usr/local/korvex; do
    if [ -e "$dir" ]; then present+=("$dir"); fi
  done
  if [ ${#present[@]} -eq 0 ]; then
    "$@"
  elif [ "$(id -u)" -eq 0 ]; then
    ZU_HIDDEN="${present[*]}" unshare --mount --propagation private -- /bin/sh -c \
      'for dir in $ZU_HIDDEN; do mount -t tmpfs -o size=1m,mode=0755 zu-hidden "$dir" || exit 1; done
       exec "$@"' sh "$@"
  else
    echo "note: ${present[*]} stay visible to the tests (hiding them takes root)" >&2
    "$@"
  fi
}
without_system_files ctest --test-dir build/asan --output-on-failure -j"$jobs"
if [ -d build/fuzz ]; then
  without_system_files ctest --test-dir build/fuzz --output-on-failure -j"$jobs"
fi
