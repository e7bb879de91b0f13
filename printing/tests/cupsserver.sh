#!/bin/sh
# Starts or stops the print server (CUPS) the printing tests run on.
#   cupsserver.sh start DIR   removes what an interrupted run left in DIR,
#                             then configures a server there and starts it
#   cupsserver.sh stop DIR    stops it, checks that no print job left a file
#                             in DIR/tmp (the tests' temporary folder) and
#                             removes DIR
# The server listens only on DIR/cups.sock (no TCP port) and has two queues
# with file: devices writing into DIR/out: vx_first (the default, with a
# driver of two paper sizes) and vx_stopped (disabled and refusing jobs).
# Without cupsd the start only makes DIR/tmp, and the tests that need the
# server skip themselves.
set -eu
action=$1
dir=$2
here=$(cd "$(dirname "$0")" && pwd)
tool() { command -v "$1" || ls "/usr/sbin/$1" 2>/dev/null || true; }
cupsd=$(tool cupsd)
lpadmin=$(tool lpadmin)
cupsdisable=$(tool cupsdisable)
cupsreject=$(tool cupsreject)

stop() {
  if [ -f "$dir/cupsd.pid" ]; then
    pid=$(cat "$dir/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    i=0
    while kill -0 "$pid" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}

case "$action" in
  start)
    stop
    mkdir -p "$dir/tmp"
    if [ -z "$cupsd" ] || [ -z "$lpadmin" ] || [ -z "$cupsdisable" ] || [ -z "$cupsreject" ]; then
      echo "cupsd or lpadmin not found (install cups-daemon and cups-client): the print server tests skip"
      exit 0
    fi
    mkdir -p "$dir/conf/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/out"
    chmod 755 "$dir" "$dir/conf" "$dir/out"
    # The filter hands the PDF on unchanged.
    printf '#!/bin/sh\nif [ -n "${6:-}" ]; then exec cat "$6"; else exec cat; fi\n' >"$dir/conf/pdf-passthrough"
    chmod 755 "$dir/conf/pdf-passthrough"
    sed "s|@FILTER@|$dir/conf/pdf-passthrough|" "$here/cups/vexor-test.ppd" >"$dir/conf/vexor-test.ppd"
    cat >"$dir/conf/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
WebInterface No
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
PreserveJobHistory Yes
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    {
      echo "FileDevice Yes"
      echo "ServerRoot $dir/conf"
      echo "RequestRoot $dir/spool"
      echo "TempDir $dir/spool/tmp"
      echo "CacheDir $dir/cache"
      echo "StateDir $dir/state"
      echo "ErrorLog $dir/log/error_log"
      echo "AccessLog $dir/log/access_log"
      echo "PageLog $dir/log/page_log"
      echo "Sandboxing Relaxed"
      if [ "$(id -u)" = 0 ]; then
        echo "SystemGroup root"
      else
        # As another user the server runs as that user.
        echo "User $(id -un)"
        echo "Group $(id -gn)"
        echo "SystemGroup $(id -gn)"
      fi
    } >"$dir/conf/cups-files.conf"
    setsid "$cupsd" -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    i=0
    while [ ! -S "$dir/cups.sock" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
    if [ ! -S "$dir/cups.sock" ]; then
      echo "cupsd did not start:" >&2
      cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
      exit 1
    fi
    export CUPS_SERVER="$dir/cups.sock"
    {
      "$lpadmin" -p vx_first -v "file:$dir/out/vx_first.pdf" -P "$dir/conf/vexor-test.ppd" -E
      "$lpadmin" -p vx_stopped -v "file:$dir/out/vx_stopped.pdf" -E
      "$lpadmin" -d vx_first
      "$cupsdisable" vx_stopped
      "$cupsreject" -r "Stopped for the tests" vx_stopped
    } 2>"$dir/log/lpadmin.out" || { cat "$dir/log/lpadmin.out" >&2; exit 1; }
    ;;
  stop)
    left=$(find "$dir/tmp" -mindepth 1 -maxdepth 1 -name 'vexor-job-*' 2>/dev/null | head -n 5)
    stop
    if [ -n "$left" ]; then
      echo "left in the tests' temporary folder: $left" >&2
      exit 1
    fi
    ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
