#!/usr/bin/env bash
# Private PostgreSQL 15 cluster inside the checkout, reached through a unix socket only.
#
#   scripts/pg-cluster.sh NAME start|stop|status|dir
#
# NAME picks the cluster (demo, test, bench). `start` creates it on first use, recovers from a
# stale lock left by a crash, and is a no-op when the server already runs. `start` prints the
# libpq connection string of the cluster's database and keeps it in .var/NAME.url for the tools.
set -euo pipefail

name=${1:?usage: pg-cluster.sh NAME start|stop|status|dir}
action=${2:?usage: pg-cluster.sh NAME start|stop|status|dir}
case "$name" in *[!a-z0-9_-]*|"") echo "pg-cluster: bad cluster name '$name'" >&2; exit 2 ;; esac

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
pgbin=$(ls -d /usr/lib/postgresql/15/bin 2>/dev/null || true)
if [ -z "$pgbin" ]; then
    echo "pg-cluster: PostgreSQL 15 is not installed (run scripts/install-packages.sh)" >&2
    exit 1
fi

as_root=0
[ "$(id -u)" -eq 0 ] && as_root=1

# Runs a server-side command as the cluster's owner: the postgres user when we are root,
# since the server refuses to run as root.
run_as_owner() {
    if [ $as_root -eq 1 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

base="$top/.var/pg"
if [ $as_root -eq 1 ]; then
    mkdir -p "$base"
    chmod 755 "$top/.var" "$base"
    # The postgres user must be able to walk down to the folder; where a parent shuts it out,
    # the cluster lives in a private temporary folder instead, made with an unpredictable name
    # and remembered in the checkout. A remembered folder is reused only while it is still a
    # real folder of root's, so nobody else can have planted it.
    if ! runuser -u postgres -- test -x "$base"; then
        remembered="$top/.var/pg-folder"
        base=""
        if [ -f "$remembered" ]; then
            base=$(cat "$remembered")
            if [ -L "$base" ] || [ ! -d "$base" ] || [ "$(stat -c %u "$base")" != 0 ]; then
                base=""
            fi
        fi
        if [ -z "$base" ]; then
            base=$(mktemp -d "${TMPDIR:-/tmp}/norva-pg-XXXXXXXX")
            printf '%s\n' "$base" >"$remembered"
        fi
        chmod 755 "$base"
    fi
else
    mkdir -p "$base"
fi

dir="$base/$name"
data="$dir/data"
sock="$dir"
log="$dir/server.log"

# The cluster's own database is named after it: norva_demo, norva_test, norva_bench.
url() { printf "host='%s' port=5432 user=norva dbname=norva_%s\n" "$sock" "$name"; }

running() { run_as_owner "$pgbin/pg_ctl" -D "$data" status >/dev/null 2>&1; }

create() {
    mkdir -p "$dir"
    # Never through a link someone put at that name.
    [ $as_root -eq 1 ] && chown -h postgres:postgres "$dir"
    run_as_owner "$pgbin/initdb" -D "$data" -U norva -A trust -E UTF8 --locale=C.UTF-8 \
        >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; rm -rf "$data"; exit 1; }
    cat >>"$data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$sock'
unix_socket_permissions = 0700
port = 5432
fsync = off
synchronous_commit = off
full_page_writes = off
wal_level = minimal
max_wal_senders = 0
max_wal_size = 2GB
shared_buffers = 256MB
work_mem = 64MB
maintenance_work_mem = 256MB
max_connections = 50
datestyle = 'ISO, DMY'
CONF
}

start() {
    [ -f "$data/PG_VERSION" ] || create
    if ! running; then
        # A crash leaves the lock files behind; with no server alive they are stale.
        rm -f "$data/postmaster.pid" "$sock/.s.PGSQL.5432" "$sock/.s.PGSQL.5432.lock"
        if ! run_as_owner "$pgbin/pg_ctl" -D "$data" -l "$log" -w -t 60 start >/dev/null 2>&1; then
            echo "pg-cluster: the server of cluster '$name' did not start; last lines of $log:" >&2
            tail -n 20 "$log" >&2 || true
            exit 1
        fi
    fi
    local db="norva_$name"
    if [ -z "$(psql -h "$sock" -U norva -d postgres -XAtqc "select 1 from pg_database where datname = '$db'")" ]; then
        psql -h "$sock" -U norva -d postgres -Xqc "create database $db" >/dev/null
    fi
    url | tee "$top/.var/$name.url"
}

case "$action" in
    start) start ;;
    stop)
        if [ -f "$data/PG_VERSION" ] && running; then
            run_as_owner "$pgbin/pg_ctl" -D "$data" -m fast -w stop >/dev/null
        fi ;;
    status) if [ -f "$data/PG_VERSION" ] && running; then echo running; else echo stopped; exit 3; fi ;;
    dir) echo "$dir" ;;
    *) echo "pg-cluster: unknown action '$action' (start, stop, status, dir)" >&2; exit 2 ;;
esac
