#!/usr/bin/env bash
# `make run`: installs what is missing, configures, builds the library and the
# demos (nothing else) and starts their launcher, vexor-demos. One line per phase; the
# output of apt-get, cmake and the compiler goes to logs in the build folder,
# and a failing phase shows the end of its log.
#   run.sh <build folder> <build type> <jobs>
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build}
build_type=${2:-RelWithDebInfo}
jobs=${3:-$(nproc)}
demo=vexor-demos

mkdir -p "$build_dir"
log_dir=$(cd "$build_dir" && pwd)

# Runs a phase with its output in a log; on failure shows the log's tail.
phase() {
  local title=$1 log=$2
  shift 2
  echo "$title"
  if ! "$@" > "$log" 2>&1; then
    echo "failed: $title" >&2
    tail -n 30 "$log" >&2
    echo "(the whole output is in $log)" >&2
    exit 1
  fi
}

phase "Installing the packages that are missing..." "$log_dir/run-deps.log" \
  bash scripts/install-deps.sh
phase "Configuring $build_dir ($build_type)..." "$log_dir/run-configure.log" \
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type"

# Ninja's "[N/M]" lines become one updating line on a terminal, else a line
# at each quarter of the way.
build_log=$log_dir/run-build.log
progress() {
  local line done total shown=-1 quarter
  while IFS= read -r line; do
    printf '%s\n' "$line" >> "$build_log"
    [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] || continue
    done=${BASH_REMATCH[1]}
    total=${BASH_REMATCH[2]}
    [ "$done" -gt 0 ] || continue
    if [ -t 1 ]; then
      printf '\rBuilding the library and the demos: %d of %d' "$done" "$total"
      shown=$done
    else
      quarter=$((done * 4 / total))
      if [ "$quarter" -ne "$shown" ]; then
        shown=$quarter
        echo "Building the library and the demos: $done of $total"
      fi
    fi
  done
  if [ -t 1 ] && [ "$shown" -ne -1 ]; then
    printf '\n'
  fi
}
: > "$build_log"
if ! cmake --build "$build_dir" --target "$demo" -j "$jobs" 2>&1 | progress; then
  echo "failed: building $demo" >&2
  grep -v '^\[[0-9]*/[0-9]*\]' "$build_log" | tail -n 40 >&2
  echo "(the whole output is in $build_log)" >&2
  exit 1
fi
if ! grep -q '^\[[0-9]*/[0-9]*\]' "$build_log"; then
  echo "Building the library and the demos: up to date"
fi

echo "Starting $build_dir/demos/$demo"
exec "$build_dir/demos/$demo"
