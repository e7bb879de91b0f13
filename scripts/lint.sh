#!/usr/bin/env bash
# Finds virtual calls made while an object is being constructed or destroyed:
# in C++ they never reach a descendant's override. Runs clang-tidy's
# analyzer over the library's sources (not tests, benchmarks or programs)
# from the build's compile_commands.json, in parallel, and fails on every call
# that scripts/lint-accepted-calls.txt does not list as harmless.
#   lint.sh [build-dir]      LINT_JOBS sets the parallel runs (default 6)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
accepted=$root/scripts/lint-accepted-calls.txt
jobs=${LINT_JOBS:-6}
db=$build/compile_commands.json
[ -f "$db" ] || { echo "lint: $db is missing; configure the build first" >&2; exit 2; }
command -v clang-tidy >/dev/null || { echo "lint: clang-tidy is not installed (make test-deps)" >&2; exit 2; }

out=$build/lint
rm -rf "$out"; mkdir -p "$out"

# A unity batch compiles several sources at once; clang-tidy gets each of
# them with its batch's command, in a database of its own.
python3 - "$db" "$out/compile_commands.json" <<'PY'
import json, re, sys
entries = json.load(open(sys.argv[1]))
result = []
for e in entries:
    if "/unity/" not in e["file"]:
        result.append(e)
        continue
    with open(e["file"]) as batch:
        for src in re.findall(r'^#include "(.*)"$', batch.read(), re.M):
            one = dict(e, file=src)
            one["command"] = e["command"].replace(e["file"], src)
            result.append(one)
json.dump(result, open(sys.argv[2], "w"), indent=1)
PY
db=$out/compile_commands.json

# The library's own sources: every folder but tests, benchmarks, programs and
# generated files.
grep -o '"file": "[^"]*"' "$db" | sed 's/^"file": "//; s/"$//' | sort -u |
  grep -v -e '/tests/' -e "^$build/" -e "^$root/\(bench\|tools\|demos\|examples\|fuzz\)/" > "$out/sources"

# gcc's precompiled header is of no use to clang: it reads the header itself.
tidy_one() {
  local f=$1 out=$2 root=$3 build=$4
  local log
  log=$out/$(echo "${f#"$root"/}" | tr / _).log
  clang-tidy -p "$out" --quiet --checks='-*,clang-analyzer-optin.cplusplus.VirtualCall' \
    --extra-arg=-Wno-unknown-warning-option "$f" > "$log" 2>&1 || true
}
export -f tidy_one
xargs -a "$out/sources" -P "$jobs" -I{} bash -c 'tidy_one "$@"' _ {} "$out" "$root" "$build"

# One line per call: file, construction or destruction, the method called.
cat "$out"/*.log |
  sed -n "s|^$root/\([^:]*\):[0-9]*:[0-9]*: warning: Call to virtual method '\([^']*\)' during \([a-z]*\) bypasses virtual dispatch.*|\1 \3 \2|p" |
  sort -u > "$out/found"
if grep -q 'error:' "$out"/*.log; then
  echo "lint: clang-tidy could not read some sources:" >&2
  grep -l 'error:' "$out"/*.log >&2
  exit 2
fi

sed 's/[[:space:]]*#.*//; /^[[:space:]]*$/d' "$accepted" | awk '{print $1, $2, $3}' | sort -u > "$out/accepted"
comm -23 "$out/found" "$out/accepted" > "$out/new"
comm -13 "$out/found" "$out/accepted" > "$out/gone"
if [ -s "$out/gone" ]; then
  echo "lint: accepted calls no longer found (take them off $accepted):"
  sed 's/^/  /' "$out/gone"
fi
if [ -s "$out/new" ]; then
  echo "lint: virtual calls during construction or destruction that are not accepted:"
  sed 's/^/  /' "$out/new"
  echo "Mend each (the override never runs there) or list it in $accepted with the reason it is harmless."
  exit 1
fi
echo "lint: $(wc -l < "$out/found") virtual calls during construction or destruction, all accepted"
