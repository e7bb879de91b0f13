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
  libcairo2-dev
  libpango1.0-dev
  libgdk-pixbuf-2.0-dev
  libpng-dev
  nlohmann-json3-dev
  fonts-liberation2
  fonts-dejavu-core
  locales
  libgtk-3-dev
  xvfb
  xauth
  xdotool
  xclip
  x11-apps
  libxfixes-dev
  libxext-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Locales that the formatting tests read (they skip a locale that is absent).
test_locales=(
  "de_DE UTF-8 de_DE.UTF-8"
  "de_DE@euro ISO-8859-15 de_DE@euro"
  "en_US UTF-8 en_US.UTF-8"
)

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if command -v localedef > /dev/null; then
  have=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
  for entry in "${test_locales[@]}"; do
    read -r input charmap name <<< "$entry"
    key=$(echo "$name" | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
    if ! grep -qx "$key" <<< "$have"; then
      $sudo localedef -i "$input" -c -f "$charmap" "$name" > /dev/null 2>&1 || true
    fi
  done
fi
