#!/usr/bin/env bash
# Installs the Debian packages that building and testing Vexor needs, and only
# those that are missing. Safe to run again: it does nothing when all are there.
set -euo pipefail

packages=(
  build-essential
  cmake
  ninja-build
  pkg-config
  ccache
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
