#!/usr/bin/env bash
# Builds the web page into build-web/site: the core and its module in
# WebAssembly (Debian's emscripten), the page's script bundled by esbuild
# from the npm packages under web/package-lock.json, and the static files.
# With --tests, also the core's tests in WebAssembly.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build-web"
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
cp "$ROOT/web/index.html" "$ROOT/web/style.css" "$ROOT/resources/perexod.svg" \
   "$ROOT/resources/pertrak-icon.svg" "$BUILD/web/pertrak.js" "$BUILD/web/pertrak.wasm" "$SITE/"
cp "$ROOT/web/manifest.webmanifest" "$SITE/"
# The PDF template's letters: Debian's DejaVu Sans (free to redistribute).
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$SITE/"
(cd "$ROOT/web" && npx esbuild src/main.ts --bundle --minify --target=es2020 --log-level=warning \
   --outfile="$SITE/app.js")
# The service worker's cache is named after the files it keeps.
VERSION="$(cd "$SITE" && cat index.html style.css app.js pertrak.js pertrak.wasm perexod.svg pertrak-icon.svg \
  manifest.webmanifest DejaVuSans.ttf | sha256sum | cut -c1-16)"
sed "s/@VERSION@/$VERSION/" "$ROOT/web/sw.js" > "$SITE/sw.js"
echo "$SITE"
