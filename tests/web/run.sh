#!/usr/bin/env bash
# Builds the web edition with its probe page and runs the browser tests in headless Chromium.
# usage: tests/web/run.sh BUILD_WEB_DIR E2E_REFERENCE
# Without a source for one of the libraries the web edition is skipped, loudly, not failed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:?usage: tests/web/run.sh BUILD_WEB_DIR E2E_REFERENCE}
reference=${2:?usage: tests/web/run.sh BUILD_WEB_DIR E2E_REFERENCE}

status=0
"$root/editions/web/build.sh" "$build" veldrane_probe || status=$?
if [ "$status" -eq 3 ]; then
    echo "************************************************************************" >&2
    echo "SKIPPED: the web edition and its browser tests (a library source is missing, see above)" >&2
    echo "************************************************************************" >&2
    exit 0
fi
[ "$status" -eq 0 ] || exit "$status"

# puppeteer-core as the lock file pins it; installed again only when the lock file changes.
if ! cmp -s "$here/package-lock.json" "$here/node_modules/.package-lock.json.installed" 2>/dev/null; then
    (cd "$here" && npm ci --silent)
    cp "$here/package-lock.json" "$here/node_modules/.package-lock.json.installed"
fi
node "$here/run.js" "$build" "$reference"
node "$here/text_mode.js" "$build" "$root/docs/pictures"
