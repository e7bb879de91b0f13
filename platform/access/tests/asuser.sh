#!/bin/sh
# Runs a few access tests as an unprivileged user when the test run is root:
# the program then starts its own PostgreSQL cluster with pgcluster.sh and
# creates and drops its own embedded Firebird database as that user, and
# must leave nothing in its temporary folder. A run that is not root is
# already the normal-user case.
#   asuser.sh PROGRAM USER FILTER COUNT
# FILTER selects the tests, COUNT is how many must pass.
set -eu
program=$1
user=$2
filter=$3
count=$4

if [ "$(id -u)" != 0 ]; then
  echo "Not root: the ordinary run is the normal-user case."
  exit 0
fi
id -u "$user" >/dev/null 2>&1 || { echo "No user $user to run the tests as" >&2; exit 1; }

tmp=$(mktemp -d /tmp/vxaccess-user-XXXXXX)
chown "$user" "$tmp"
log=$(mktemp /tmp/vxaccess-user-log-XXXXXX)
status=0
runuser -u "$user" -- env -u VX_PG_CLUSTER TMPDIR="$tmp" HOME="$tmp" \
  "$program" --gtest_filter="$filter" >"$log" 2>&1 || status=$?
left=$(find "$tmp" -mindepth 1 2>/dev/null || true)
passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\.$/\1/p' "$log")
if [ "$status" != 0 ] || [ "$passed" != "$count" ]; then
  cat "$log" >&2
  echo "As $user: exit status $status, ${passed:-no} tests passed of $count" >&2
  status=1
fi
rm -rf "$tmp" "$log"
if [ -n "$left" ]; then
  echo "As $user the tests left temporary files behind:" >&2
  echo "$left" >&2
  exit 1
fi
[ "$status" = 0 ] && echo "As $user: $passed tests passed, nothing left behind."
exit "$status"
