#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Pertrak need,
# when any of them is missing. Sourced by ./run and ./test.
set -euo pipefail

PERTRAK_PACKAGES=(
  cmake make g++ pkg-config dpkg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
  libdxflib-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-apps xclip poppler-utils python3-ezdxf time
  fonts-dejavu-core fonts-liberation
  emscripten nodejs chromium python3-fonttools
)

pertrak_missing_packages() {
  local missing=() pkg
  for pkg in "${PERTRAK_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  # npm comes with some builds of nodejs; Debian's own is a package of its own.
  command -v npm >/dev/null 2>&1 || missing+=(npm)
  echo "${missing[@]:-}"
}

pertrak_ensure_packages() {
  local missing
  missing="$(pertrak_missing_packages)"
  [ -z "$missing" ] && return 0
  echo "Installing missing packages: $missing"
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      apt=(sudo env DEBIAN_FRONTEND=noninteractive apt-get)
    else
      echo "Please run as root: apt-get update && apt-get install -y $missing" >&2
      exit 1
    fi
  fi
  "${apt[@]}" update -qq
  # shellcheck disable=SC2086
  "${apt[@]}" install -y -qq $missing
}
