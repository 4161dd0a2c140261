#!/usr/bin/env bash
# Runs 1,000,000 generated rows (fixed seed) through `pertrak-cli --batch`
# file to file with one thread and with two, checks the output against the
# checksum of the output the program has always given for them, and prints
# rows per second, peak memory and the time a plain copy of the same bytes
# takes; then times 1,000 rows with a PDF template each.
# Usage: bench/batch_cli.sh [build]
set -euo pipefail
BUILD="${1:-build}"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
# md5 of the output for `pertrak_make_rows 1000000`.
EXPECTED=978ca18db2261ff2fa22f99b1cd82050
ROWS=1000000
echo "$(nproc) cores: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2-)"
"$BUILD/bench/pertrak_make_rows" "$ROWS" > "$TMP/rows.csv"

seconds() {  # command...: the best wall time of three runs, output to $TMP/out.csv
  local best="" start end t
  for _ in 1 2 3; do
    start=$(date +%s.%N)
    /usr/bin/time -f "%M" -o "$TMP/rss" "$@" > "$TMP/out.csv" || true
    end=$(date +%s.%N)
    t=$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }')
    best=$(awk -v a="${best:-$t}" -v b="$t" 'BEGIN { print (b < a ? b : a) }')
  done
  echo "$best"
}

copy=$(seconds cat "$TMP/rows.csv")
printf '%-8s %6.3f s\n' "copy" "$copy"
for jobs in 1 2; do
  t=$(seconds "$BUILD/cli/pertrak-cli" --batch "$TMP/rows.csv" --jobs "$jobs")
  sum=$(md5sum < "$TMP/out.csv" | cut -d' ' -f1)
  [ "$sum" = "$EXPECTED" ] && same="output unchanged" || same="OUTPUT CHANGED ($sum)"
  awk -v j="$jobs" -v t="$t" -v r="$ROWS" -v c="$copy" -v m="$(tail -n 1 "$TMP/rss")" -v same="$same" \
    'BEGIN { printf "jobs %d  %6.3f s  %9.0f rows/s  %5.0f x the copy  peak memory %.1f MiB  %s\n",
             j, t, r / t, t / c, m / 1024, same }'
done
for jobs in 8 64; do
  /usr/bin/time -f "%M" -o "$TMP/rss" "$BUILD/cli/pertrak-cli" --batch "$TMP/rows.csv" \
    --jobs "$jobs" > /dev/null || true
  awk -v j="$jobs" -v m="$(tail -n 1 "$TMP/rss")" 'BEGIN { printf "jobs %d  peak memory %.1f MiB\n", j, m / 1024 }'
done

"$BUILD/bench/pertrak_make_rows" 1000 > "$TMP/pdf-rows.csv"
for jobs in 1 2; do
  mkdir -p "$TMP/pdf$jobs"
  start=$(date +%s.%N)
  "$BUILD/cli/pertrak-cli" --batch "$TMP/pdf-rows.csv" --pdf "$TMP/pdf$jobs" --jobs "$jobs" > /dev/null || true
  end=$(date +%s.%N)
  files=$(ls "$TMP/pdf$jobs" | wc -l)
  awk -v j="$jobs" -v s="$start" -v e="$end" -v f="$files" \
    'BEGIN { printf "1,000 rows with a PDF each, jobs %d: %.1f s, %d files, %.1f ms a file\n", j, e - s, f, (e - s) * 1000 / f }'
done
