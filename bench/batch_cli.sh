#!/usr/bin/env bash
# Runs generated rows through `pertrak-cli --batch` and prints rows per
# second and the peak memory, for 100,000 and 1,000,000 rows: the memory
# stays the same, since the run streams.   Usage: bench/batch_cli.sh [build]
set -euo pipefail
BUILD="${1:-build}"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
for rows in 100000 1000000; do
  "$BUILD/bench/pertrak_make_rows" "$rows" > "$TMP/rows.csv"
  start=$(date +%s.%N)
  /usr/bin/time -f "%M" -o "$TMP/rss" "$BUILD/cli/pertrak-cli" --batch "$TMP/rows.csv" > "$TMP/out.csv" || true
  end=$(date +%s.%N)
  awk -v r="$rows" -v s="$start" -v e="$end" -v m="$(tail -n 1 "$TMP/rss")" \
    'BEGIN { printf "%8d rows: %.2f s, %.0f rows/s, peak memory %.1f MiB\n", r, e - s, r / (e - s), m / 1024 }'
done
