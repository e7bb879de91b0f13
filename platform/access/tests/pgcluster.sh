#!/bin/sh
# Starts or stops the PostgreSQL cluster the access tests run on.
#   pgcluster.sh start DIR   removes what an interrupted run left in DIR,
#                            then makes a cluster there and starts it
#   pgcluster.sh stop DIR    stops it and removes DIR
# The server listens only on a socket in DIR (no TCP port). The superuser
# vx_admin is trusted on that private socket; every other role must give its
# password, which each test process generates for the role it creates.
# As root the server runs as the postgres user.
set -eu
action=$1
dir=$2

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  echo "PostgreSQL server binaries not found (install postgresql-15)" >&2
  exit 1
fi

as_server() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop() {
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_server "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
}

case "$action" in
  start)
    stop
    mkdir -p "$dir"
    chmod 700 "$dir"
    if [ "$(id -u)" = 0 ]; then chown postgres "$dir"; fi
    as_server "$bindir/initdb" -D "$dir/data" -U vx_admin -E UTF8 --locale=C --no-sync \
      --auth-local=trust --auth-host=reject >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    printf 'local all vx_admin trust\nlocal all all scram-sha-256\n' >"$dir/hba"
    if [ "$(id -u)" = 0 ]; then chown postgres "$dir/hba"; fi
    as_server cp "$dir/hba" "$dir/data/pg_hba.conf"
    as_server "$bindir/pg_ctl" -D "$dir/data" -w -l "$dir/server.log" \
      -o "-c listen_addresses= -k $dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
      start >/dev/null 2>&1 || { cat "$dir/server.log" >&2; exit 1; }
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
