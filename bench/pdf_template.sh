#!/usr/bin/env bash
# Times the 1:1 PDF template against the SVG of the same piece: the
# start-up piece, the 5 m start-up template (652 pages), a small general
# piece with 360 divisions (43 pages) and a large one in four pieces with
# strips (433 pages). For each: pages, bytes per page, the median of
# RUNS runs (default 5) of wall and CPU time (user + system) for the PDF
# and for the SVG, their ratio, and the PDF's peak memory.
# Usage: bench/pdf_template.sh [pertrak-cli]     (RUNS=9 bench/pdf_template.sh)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CLI="${1:-$ROOT/build/cli/pertrak-cli}"
RUNS="${RUNS:-5}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# Median wall seconds, median CPU seconds and the largest peak memory (KiB)
# of RUNS runs of the command, as "wall cpu kib".
measure() {
  local i
  : >"$WORK/runs"
  for ((i = 0; i < RUNS; ++i)); do
    /usr/bin/time -f "%e %U %S %M" -o "$WORK/time" "$@" >/dev/null
    tail -n 1 "$WORK/time" >>"$WORK/runs"
  done
  local m=$(((RUNS + 1) / 2))
  echo "$(awk '{ print $1 }' "$WORK/runs" | sort -g | sed -n "${m}p")" \
       "$(awk '{ print $2 + $3 }' "$WORK/runs" | sort -g | sed -n "${m}p")" \
       "$(awk '{ print $4 }' "$WORK/runs" | sort -g | tail -n 1)"
}

run() {  # name, options
  local name="$1"; shift
  local pdf svg pages bytes
  pdf=$(measure "$CLI" "$@" --pdf "$WORK/$name.pdf")
  svg=$(measure "$CLI" "$@" --svg "$WORK/$name.svg")
  pages=$(pdfinfo "$WORK/$name.pdf" | awk '/^Pages:/ {print $2}')
  bytes=$(stat -c %s "$WORK/$name.pdf")
  awk -v n="$name" -v p="$pages" -v b="$bytes" -v pdf="$pdf" -v svg="$svg" 'BEGIN {
    split(pdf, d, " "); split(svg, s, " ");
    printf "%-16s %4d pages %9d bytes/page  PDF %6.2f s (CPU %6.2f s)  SVG %5.2f s (CPU %5.2f s)  PDF/SVG %4.1f x wall, %4.1f x CPU  peak %3.0f MiB\n",
           n, p, b / p, d[1], d[2], s[1], s[2], d[1] / s[1], (s[2] > 0 ? d[2] / s[2] : 0), d[3] / 1024 }'
  rm -f "$WORK/$name.pdf" "$WORK/$name.svg"
}

echo "median of $RUNS runs, $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
run start-up
run 5000x5000 --A1 5000 --B1 5000 --A3 0 --B3 0 --pdf-max-pages 2000
run general-360 --bottom 600x500r50 --top o400x200 --A3 60 --B3 -40 --H 400 --S 1 --divisions 360
run general-433 --bottom 2800x2300r250 --top d1400 --A3 300 --B3 -200 --H 1900 --S 2 --pieces 4 \
  --divisions 360 --seam-allowance 10,5 --bottom-allowance 8 --top-allowance 8
