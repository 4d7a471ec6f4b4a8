#!/usr/bin/env bash
# Compiler and linker launcher that records the CPU time (user + system, seconds) of each
# command with the file it writes, one line per command, into $ZU_TIME_LOG.
#   cmake ... -DCMAKE_CXX_COMPILER_LAUNCHER=$PWD/scripts/time-command.sh \
#             -DCMAKE_CXX_LINKER_LAUNCHER=$PWD/scripts/time-command.sh
# Summarise with: sort -rn "$ZU_TIME_LOG" | head -20
set -uo pipefail
log=${ZU_TIME_LOG:-/tmp/zu-time.log}
out=?
prev=
for a in "$@"; do
  [ "$prev" = "-o" ] && out=$a
  prev=$a
done
tmp=$(mktemp)
/usr/bin/time -o "$tmp" -f "%U %S" "$@"
rc=$?
# A failing command puts a status line before the times.
tail -n1 "$tmp" | awk -v out="$out" '{ printf "%.2f %s\n", $1 + $2, out }' >>"$log"
rm -f "$tmp"
exit $rc
