#!/usr/bin/env bash
# Installs the Debian packages that Vexor needs, and only those that are
# missing. Safe to run again: it does nothing when all are there.
#   install-deps.sh          what building and running need
#   install-deps.sh --test   that, and what the tests and benchmarks need too
#                            (database servers, a print server, ODBC drivers, LibreOffice,
#                            openpyxl, Xvfb and the X tools, Qt for the
#                            grid-paint comparison)
set -euo pipefail

packages=(
  build-essential
  cmake
  ninja-build
  pkg-config
  ccache
  # the faster linker; the build falls back to the default one without it
  lld
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libcairo2-dev
  libpango1.0-dev
  libfribidi-dev
  libgdk-pixbuf-2.0-dev
  libpng-dev
  nlohmann-json3-dev
  fonts-liberation2
  fonts-dejavu-core
  locales
  libgtk-3-dev
  libxfixes-dev
  libxext-dev
  zlib1g-dev
  libzip-dev
  libpugixml-dev
  libxml2-dev
  libxlsxwriter-dev
  libsqlite3-dev
  libpq-dev
  libfbclient2
  firebird-dev
  unixodbc-dev
  # the printer's queues: libcups, the print server's client library
  libcups2-dev
  # pdftoppm, pdftotext and pdfinfo: the printing tests read the PDFs they print
  poppler-utils
)

test_packages=(
  xvfb
  xauth
  xdotool
  xclip
  x11-apps
  python3-openpyxl
  # independent readers of the grid's exports: html5lib, LibreOffice Writer
  # for RTF, the sqlite3 shell for the CSV export's benchmark
  python3-html5lib
  libreoffice-calc-nogui
  libreoffice-writer-nogui
  # the UNO bridge of the LibreOffice Calc automation server (platform/win/OleAuto.h)
  python3-uno
  sqlite3
  postgresql-15
  # the printing tests' own print server and lpadmin, lpstat, cupsdisable
  cups-daemon
  cups-client
  firebird3.0-server-core
  libsqliteodbc
  odbc-postgresql
  # Qt 5, only for building the grid-paint comparison anchor
  qtbase5-dev
  # pandas, the pivot benchmark's second anchor (pivot_table with margins)
  python3-pandas
  # make lint: the analyzer's check of virtual calls in constructors and destructors
  clang-tidy
)

case "${1:-}" in
  --test) packages+=("${test_packages[@]}") ;;
  "") ;;
  *) echo "usage: install-deps.sh [--test]" >&2; exit 2 ;;
esac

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

# A locale that cannot be made is an error: the tests that read it would
# otherwise skip without anyone noticing.
normalized_locales() {
  locale -a 2>/dev/null | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/'
}
failed=()
have=$(normalized_locales)
for entry in "${test_locales[@]}"; do
  read -r input charmap name <<< "$entry"
  key=$(echo "$name" | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
  if grep -qx "$key" <<< "$have"; then
    continue
  fi
  if ! command -v localedef > /dev/null; then
    echo "install-deps: localedef is missing, so the locale $name cannot be made" >&2
    failed+=("$name")
    continue
  fi
  # localedef -c also writes a locale it has warnings about; it exits with 1
  # then, so whether the locale exists afterwards is what counts.
  if ! output=$($sudo localedef -i "$input" -c -f "$charmap" "$name" 2>&1) &&
     ! grep -qx "$key" <<< "$(normalized_locales)"; then
    echo "install-deps: making the locale $name failed:" >&2
    echo "$output" | sed 's/^/  /' >&2
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "install-deps: missing locales: ${failed[*]}; the formatting tests that read them would skip" >&2
  exit 1
fi
