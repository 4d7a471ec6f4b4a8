#!/usr/bin/env bash
# Builds the libraries and the example in Release and runs the example.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZU_BUILD_TESTS=OFF -DZU_BUILD_BENCH=OFF
cmake --build build/release -j"$(nproc)" --target zu_example zu_device_example zu_fetch_example zu_real_board_example zu_driver_example
# The messages' static descriptions come from the error-description files in the shared
# errors directory: install them where the libraries look by default,
# /usr/local/korvex/share/errors, as an install with the prefix /usr/local does (root only).
if [ "$(id -u)" -eq 0 ]; then
  cmake --install build/release --component errors --prefix /usr/local
fi
./build/release/examples/zu_example
# A simulated 8-channel digitizer opened through the device API, with its main attributes.
./build/release/examples/zu_device_example
# Multi-record waveforms acquired from a simulated 8-channel digitizer and fetched as volts:
# a summary per record, the waveforms as CSV and, drawn by gnuplot, as a PNG.
mkdir -p build/release/examples/output
./build/release/examples/zu_fetch_example build/release/examples/output/waveforms.csv
gnuplot -e "csv='build/release/examples/output/waveforms.csv'; png='build/release/examples/output/waveforms.png'" \
  examples/fetch_waveforms/plot.gp
echo "Plot written to build/release/examples/output/waveforms.png"
# A 4-channel board on the simulated FPGA, opened twice: its identification, two records fetched,
# and per open the clock-chip bytes written (none at the second, which finds the clock running).
./build/release/examples/zu_real_board_example
# The simulated 8-channel digitizer through the IVI-C driver: range, timing, records and an edge
# trigger configured, the records fetched as volts, the frequency of each waveform, and
# a summary per record.
./build/release/examples/zu_driver_example
