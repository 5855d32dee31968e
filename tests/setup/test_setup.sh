#!/usr/bin/env bash
# tools/setup.sh as a user without root and without sudo: with a package missing it names the
# package and the one command to run as root, and stops; with nothing missing it goes on quietly.
# usage: test_setup.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
# A copy the unprivileged user can read wherever the tree is.
cp "$source_dir/tools/setup.sh" "$work/setup.sh"
chmod 644 "$work/setup.sh"

# A PATH with only what the set-up needs, so no sudo can be found, and a dpkg-query that
# reports the packages named in $work/missing as not installed.
mkdir "$work/bin"
for tool in grep id; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
cat >"$work/bin/dpkg-query" <<EOS
#!$(command -v bash)
pkg=\${@: -1}
grep -qx "\$pkg" "$work/missing" 2>/dev/null && exit 1
printf 'install ok installed'
EOS
chmod 755 "$work/bin/dpkg-query"

as_user() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
    else
        "$@"
    fi
}

run_setup() {
    set +e
    as_user env -i PATH="$work/bin" HOME=/ "$(command -v bash)" -c ". '$work/setup.sh' $1" \
        >"$work/out" 2>"$work/err"
    status=$?
    set -e
}

fail() { echo "FAIL: $*" >&2; echo "--- stdout"; cat "$work/out"; echo "--- stderr"; cat "$work/err"; exit 1; }

printf 'libxmp-dev\nxdotool\n' >"$work/missing"
chmod 644 "$work/missing"
run_setup test
[ "$status" -ne 0 ] || fail "went on with packages missing"
grep -q 'Missing Debian packages: libxmp-dev xdotool' "$work/err" || fail "the missing packages are not named"
grep -qx '    apt-get update && apt-get install --no-install-recommends libxmp-dev xdotool' "$work/err" ||
    fail "no command to run as root"
! grep -qi 'sudo' "$work/out" "$work/err" || fail "it mentions sudo"

: >"$work/missing"
run_setup run
[ "$status" -eq 0 ] || fail "stopped with nothing missing (status $status)"
[ ! -s "$work/out" ] && [ ! -s "$work/err" ] || fail "printed something with nothing missing"
echo "PASS: set-up without root and sudo"
