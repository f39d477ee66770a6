#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12, only where something is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format ccache pkg-config git
  qt6-base-dev qt6-svg-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-liberation2 xvfb xauth poppler-utils
  g++-mingw-w64-x86-64-posix wine64 googletest 7zip p7zip-full dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
