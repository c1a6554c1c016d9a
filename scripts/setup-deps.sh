#!/usr/bin/env bash
# Installs every Debian package Skidora needs to build, test and play.
# Safe to run again: it only calls apt when a package is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libgtest-dev googletest libbenchmark-dev
  libbullet-dev
  libsdl2-dev xvfb xauth libgl1-mesa-dri libegl-dev libgles-dev
  libstb-dev zlib1g-dev
  libsqlite3-dev sqlite3
  libenet-dev libcurl4-openssl-dev libcpp-httplib-dev nlohmann-json3-dev
  fonts-dejavu-core
  python3
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "setup-deps: installing ${missing[*]}"
if ! command -v apt-get >/dev/null 2>&1; then
  echo "setup-deps: apt-get not found; install these packages by hand: ${missing[*]}" >&2
  exit 1
fi

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
  else
    echo "setup-deps: not root and sudo is missing; install as root: ${missing[*]}" >&2
    exit 1
  fi
fi

export DEBIAN_FRONTEND=noninteractive
if ! "${SUDO[@]}" apt-get update -q; then
  echo "setup-deps: apt-get update failed; check the network or the apt sources" >&2
  exit 1
fi
if ! "${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  echo "setup-deps: could not install: ${missing[*]}" >&2
  exit 1
fi
echo "setup-deps: done"
