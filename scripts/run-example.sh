#!/usr/bin/env bash
# Builds the libraries and the example in Release and runs the example.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZU_BUILD_TESTS=OFF -DZU_BUILD_BENCH=OFF
cmake --build build/release -j"$(nproc)" --target zu_example
./build/release/examples/zu_example
