#!/usr/bin/env bash
# The content server under load, against a stock web server serving its export: 200 concurrent
# clients (CLIENTS) each ask for the map list and the ad identifiers LISTS times and then download
# DOWNLOADS packages, checked against the list's size and SHA-256. Everything runs on 127.0.0.1 and
# stops by itself (each run is bounded by LOAD_SECONDS). Prints one line:
#   BENCH content_load ours_rps= static_rps= ours_p50_ms= static_p50_ms= ours_p99_ms= static_p99_ms=
#         ours_download_mb_s= static_download_mb_s= ours_idle_p99_ms= static_idle_p99_ms= failed=
# (the idle figures: the same clients with half a second between rounds, their connections open)
# The static figures read "skipped" where nginx is not installed (scripts/setup installs it).
set -euo pipefail
BUILD=${BUILD:-build}
CLIENTS=${CLIENTS:-200}
LISTS=${LISTS:-20}
DOWNLOADS=${DOWNLOADS:-1}
SECONDS_EACH=${LOAD_SECONDS:-120}
here=$(cd "$(dirname "$0")/.." && pwd)
root=$BUILD/content-root
work=$(mktemp -d /tmp/velorand-load-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
ulimit -n 8192 2>/dev/null || true

"$BUILD/velorand-content-server" --root "$root" --host 127.0.0.1 --port 0 >"$work/ours.log" 2>&1 &
pids+=($!)
ours=""
for _ in $(seq 100); do
  ours=$(sed -n 's/.*listening on \(http:[^ ]*\).*/\1/p' "$work/ours.log")
  [ -n "$ours" ] && break
  sleep 0.05
done
[ -n "$ours" ] || { echo "content_load: our server did not start" >&2; exit 1; }
ours_line=$("$BUILD/velorand-content-load" --base "$ours" --clients "$CLIENTS" --lists "$LISTS" \
  --downloads "$DOWNLOADS" --seconds "$SECONDS_EACH" --name ours) || true
# Games between two requests keep their connections open and idle: half a second between rounds.
ours_idle=$("$BUILD/velorand-content-load" --base "$ours" --clients "$CLIENTS" --lists 10 --downloads 0 \
  --idle-ms 500 --seconds "$SECONDS_EACH" --name ours) || true

static_idle="static_p99_ms=skipped static_failed=0"
static_line="static_rps=skipped static_p50_ms=skipped static_p99_ms=skipped static_download_mb_s=skipped static_failed=0"
if command -v nginx >/dev/null; then
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  base="http://127.0.0.1:$port/"
  "$BUILD/velorand-content-server" export --root "$root" --out "$work/export" --base "$base" >/dev/null
  mkdir -p "$work/nginx"
  chmod -R a+rX "$work"
  sed -e "s|@ROOT@|$work/export|; s|@LISTEN@|127.0.0.1:$port|; s|@STATE@|$work/nginx|g" \
    "$here/tools/content-server/nginx-export.conf" >"$work/nginx/nginx.conf"
  nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" -e "$work/nginx/error.log" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do curl -s -o /dev/null "$base" && break; sleep 0.05; done
  static_line=$("$BUILD/velorand-content-load" --base "$base" --clients "$CLIENTS" --lists "$LISTS" \
    --downloads "$DOWNLOADS" --seconds "$SECONDS_EACH" --name static) || true
  static_idle=$("$BUILD/velorand-content-load" --base "$base" --clients "$CLIENTS" --lists 10 --downloads 0 \
    --idle-ms 500 --seconds "$SECONDS_EACH" --name static) || true
fi

value() { sed -n "s/.*$1=\([^ ]*\).*/\1/p" <<<"$2"; }
failed=$(( $(value ours_failed "$ours_line") + $(value static_failed "$static_line") +
  $(value ours_failed "$ours_idle") + $(value static_failed "$static_idle") ))
echo "BENCH content_load clients=$CLIENTS ours_rps=$(value ours_rps "$ours_line") static_rps=$(value static_rps "$static_line")" \
  "ours_p50_ms=$(value ours_p50_ms "$ours_line") static_p50_ms=$(value static_p50_ms "$static_line")" \
  "ours_p99_ms=$(value ours_p99_ms "$ours_line") static_p99_ms=$(value static_p99_ms "$static_line")" \
  "ours_download_mb_s=$(value ours_download_mb_s "$ours_line") static_download_mb_s=$(value static_download_mb_s "$static_line")" \
  "ours_idle_p99_ms=$(value ours_p99_ms "$ours_idle") static_idle_p99_ms=$(value static_p99_ms "$static_idle")" \
  "failed=$failed"
