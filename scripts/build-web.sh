#!/usr/bin/env bash
# Builds the web page into build-web/site (or $PERTRAK_WEB_BUILD/site): the core and its module in
# WebAssembly (Debian's emscripten), the page's script bundled by esbuild
# from the npm packages under web/package-lock.json, and the static files.
# With --tests, also the core's tests in WebAssembly.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${PERTRAK_WEB_BUILD:-$ROOT/build-web}"
SITE="$BUILD/site"
# Debian's emscripten finds its node modules (acorn) here.
export NODE_PATH=/usr/share/nodejs
targets=(pertrak_web)
[ "${1:-}" = "--tests" ] && targets+=(pertrak_core_tests_wasm)

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  emcmake cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DPERTRAK_WITH_QT=OFF \
    -DPERTRAK_WITH_BENCH=OFF >/dev/null
fi
cmake --build "$BUILD" -j"$(nproc)" --target "${targets[@]}" >/dev/null

# The npm packages, exactly as the lock file has them.
if [ ! -d "$ROOT/web/node_modules" ] || [ "$ROOT/web/package-lock.json" -nt "$ROOT/web/node_modules" ]; then
  (cd "$ROOT/web" && npm ci --no-audit --no-fund >/dev/null)
  touch "$ROOT/web/node_modules"
fi
(cd "$ROOT/web" && npx tsc --noEmit -p .)

mkdir -p "$SITE"
cp "$ROOT/web/index.html" "$ROOT/web/style.css" "$ROOT/resources/perexod-named.svg" \
   "$ROOT/resources/pertrak-icon.svg" "$BUILD/web/pertrak.js" "$BUILD/web/pertrak.wasm" "$SITE/"
cp "$ROOT/web/manifest.webmanifest" "$SITE/"
# The PDF template's letters: Debian's DejaVu Sans (free to redistribute),
# kept to the Latin and Cyrillic letters and the signs the reports use.
/usr/bin/python3 -m fontTools.subset /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
  --unicodes="U+0020-007E,U+00A0-00FF,U+0400-045F,U+2010-2027,U+2116,U+2190-2193,U+2212" \
  --output-file="$SITE/DejaVuSans.ttf" 2>/dev/null
# The PDF writer is a chunk of its own, loaded when a template is saved.
rm -f "$SITE"/*.js
(cd "$ROOT/web" && npx esbuild src/main.ts --bundle --minify --target=es2020 --log-level=warning \
   --format=esm --splitting --chunk-names='[name]-[hash]' --outdir="$SITE" --entry-names=app)
cp "$BUILD/web/pertrak.js" "$SITE/"
# The service worker's cache is named after the files it keeps.
FILES="$(cd "$SITE" && ls | grep -v '^sw.js$')"
VERSION="$(cd "$SITE" && cat $FILES | sha256sum | cut -c1-16)"
LIST="$(printf "'%s', " $FILES)"
sed -e "s/@VERSION@/$VERSION/" -e "s|'@FILES@'|${LIST%, }|" "$ROOT/web/sw.js" > "$SITE/sw.js"
echo "$SITE"
