#!/bin/sh
# Runs a content tool into a fresh directory and compares what it wrote with the committed files.
# usage: check_regenerates.sh COMMITTED_DIR "FILE..." TOOL [ARG...]   (the tool gets the directory last)
set -u
committed=$1 files=$2
shift 2
out=$(mktemp -d) || exit 1
trap 'rm -rf "$out"' EXIT
"$@" "$out" || { echo "tool failed: $*"; exit 1; }
status=0
for f in $files; do
    cmp "$out/$f" "$committed/$f" || { echo "$f: the tool no longer makes the committed file"; status=1; }
done
exit $status
