#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the example need; only what is missing.
set -euo pipefail
packages=(build-essential cmake ninja-build ccache pkg-config
  libboost-dev libboost-thread-dev libboost-system-dev libboost-chrono-dev
  libboost-date-time-dev libboost-timer-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  liblua5.1-0-dev lua5.1 lua-cjson-dev lua-filesystem-dev rapidjson-dev
  unicode-data locales python3-numpy python3-scipy clang-14 libclang-rt-14-dev lld
  gnuplot-nox)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
