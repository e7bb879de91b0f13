#!/bin/sh
# The temporary files of an access test run.
#   leftovers.sh prepare RUNDIR        removes what an interrupted run left in
#                                      RUNDIR and makes it afresh (the test
#                                      processes' TMPDIR)
#   leftovers.sh check RUNDIR PGDIR    after the run: fails, naming them, when
#                                      files are left in RUNDIR or the cluster
#                                      folder PGDIR is still there; removes both
set -eu
action=$1
rundir=$2

case "$action" in
  prepare)
    rm -rf "$rundir"
    mkdir -p "$rundir"
    ;;
  check)
    pgdir=$3
    left=$(find "$rundir" "$pgdir" -mindepth 0 2>/dev/null | grep -vx "$rundir" || true)
    rm -rf "$rundir" "$pgdir"
    if [ -n "$left" ]; then
      echo "The access tests left temporary files behind:" >&2
      echo "$left" >&2
      exit 1
    fi
    ;;
  *)
    echo "usage: $0 prepare RUNDIR | check RUNDIR PGDIR" >&2
    exit 2
    ;;
esac
