#!/usr/bin/env bash
# Times the 1:1 PDF template of the start-up piece and of a 5000 x 5000
# piece: pages, bytes per page, seconds and peak memory.
# Usage: bench/pdf_template.sh [pertrak-cli]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CLI="${1:-$ROOT/build/cli/pertrak-cli}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

run() {  # name, options
  local name="$1"; shift
  local start end pages bytes
  start=$(date +%s.%N)
  /usr/bin/time -f "%M" -o "$WORK/rss" "$CLI" "$@" --pdf "$WORK/$name.pdf" >/dev/null
  end=$(date +%s.%N)
  pages=$(pdfinfo "$WORK/$name.pdf" | awk '/^Pages:/ {print $2}')
  bytes=$(stat -c %s "$WORK/$name.pdf")
  awk -v n="$name" -v p="$pages" -v b="$bytes" -v s="$start" -v e="$end" -v m="$(tail -n 1 "$WORK/rss")" \
    'BEGIN { printf "%-10s %5d pages %11d bytes %7d bytes/page %7.2f s %7.1f ms/page, peak memory %.0f MiB\n",
             n, p, b, b / p, e - s, (e - s) * 1000 / p, m / 1024 }'
  rm -f "$WORK/$name.pdf"
}

run start-up
# Raise the page limit where the program has one.
if "$CLI" --help | grep -q -- --pdf-max-pages; then
  run 5000x5000 --A1 5000 --B1 5000 --A3 0 --B3 0 --pdf-max-pages 2000
else
  run 5000x5000 --A1 5000 --B1 5000 --A3 0 --B3 0
fi
