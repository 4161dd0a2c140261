#!/usr/bin/env bash
# Runs 100,000 rectangle-to-circle rows with 24 divisions (sizes, shifts
# and heights from a fixed sequence) through `pertrak-cli --batch` with one
# thread and with two, and prints rows per second and peak memory.
# Usage: bench/general_batch.sh [build]
set -euo pipefail
BUILD="${1:-build}"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
ROWS=${ROWS:-100000}
echo "$(nproc) cores: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2-)"
awk -v rows="$ROWS" 'BEGIN {
  print "bottom,top,A3,B3,H,S"
  for (i = 0; i < rows; i++) {
    a = 400 + (i * 37) % 800; b = 300 + (i * 53) % 700; d = 150 + (i * 29) % 250
    printf "%dx%d,d%d,%d,%d,%d,%.1f\n", a, b, d, (i * 13) % 200 - 100, (i * 17) % 160 - 80,
           300 + (i * 11) % 500, 0.5 + (i % 4) * 0.5
  }
}' > "$TMP/rows.csv"
for jobs in 1 2; do
  start=$(date +%s.%N)
  /usr/bin/time -f "%M" -o "$TMP/rss" "$BUILD/cli/pertrak-cli" --batch "$TMP/rows.csv" --jobs "$jobs" \
    > "$TMP/out.csv" || true
  end=$(date +%s.%N)
  failed=$(awk -F, 'NR > 1 && $NF != "" { n++ } END { print n + 0 }' "$TMP/out.csv")
  awk -v j="$jobs" -v s="$start" -v e="$end" -v r="$ROWS" -v m="$(tail -n 1 "$TMP/rss")" -v f="$failed" \
    'BEGIN { t = e - s; printf "jobs %d  %7.2f s  %7.0f rows/s  peak memory %.1f MiB  %d rows failed\n",
             j, t, r / t, m / 1024, f }'
done
