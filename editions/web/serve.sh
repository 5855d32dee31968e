#!/usr/bin/env bash
# Builds the web edition and serves it on this machine; prints the address to open.
# usage: editions/web/serve.sh [PORT]   (default 8023; Ctrl+C stops the server)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
port=${1:-8023}
echo "Building the web edition (the first build makes its libraries: some minutes)..." >&2
"$here/build.sh" "$root/build-web" >/dev/null
echo "VELDRANE 23 for the web: open http://localhost:$port/veldrane.html"
echo "(files to upload to any static host: build-web/veldrane.html, veldrane.js, veldrane.wasm)"
cd "$root/build-web"
exec python3 -m http.server "$port" --bind 127.0.0.1 >/dev/null 2>&1
