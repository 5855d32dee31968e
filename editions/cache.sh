# The editions' libraries live outside the clone, under VELDRANE_CACHE (default
# ~/.cache/veldrane), one folder per set of stamps: a second clone on the same machine finds them
# built. A set is built in a folder of its own and renamed into place whole, under a lock, so a
# run beside another one waits for it rather than reading half a set.
# Sourced by editions/web/deps.sh and editions/windows/deps.sh.
VELDRANE_CACHE=${VELDRANE_CACHE:-$HOME/.cache/veldrane}
mkdir -p "$VELDRANE_CACHE"
VELDRANE_CACHE=$(cd "$VELDRANE_CACHE" && pwd)

# Where the libraries' sources are fetched to, how many jobs build them, and which they are.
sources=${VELDRANE_SOURCES:-$VELDRANE_CACHE/sources}
jobs=${VELDRANE_JOBS:-8}
libraries="sdl2 libxmp libsidplayfp"

# find_set KIND: the sources fetched (exiting as editions/sources.sh does, having said why, when
# one cannot be had), then $stamps, each library's by the caller's stamp_of LIB, and $prefix,
# KIND's cached set for them.
find_set() {
    local status=0
    "$(dirname "${BASH_SOURCE[0]}")/sources.sh" "$sources" || status=$?
    [ "$status" -eq 0 ] || exit "$status"
    local lib
    stamps=$(for lib in $libraries; do stamp_of "$lib"; done)
    prefix=$(cache_entry "$1" "$stamps")
}

# cache_entry KIND STAMPS: the folder that holds KIND's libraries built as STAMPS say.
cache_entry() {
    echo "$VELDRANE_CACHE/$1-$(printf '%s\n' "$2" | sha256sum | cut -c1-16)"
}

# version_of LIB: the release of LIB's source in $sources, as its stamp names it (Debian's
# changelog, or the upstream tree's own AC_INIT where the archive served no source package).
version_of() { head -1 "$sources/$1/debian/changelog" 2>/dev/null || grep -m1 AC_INIT "$sources/$1/configure.ac"; }

# cache_lock FILE: holds FILE's lock until the calling shell ends (a second run waits here).
cache_lock() {
    local fd
    exec {fd}>"$1"
    flock "$fd"
}

# link_prefix ENTRY LINK: LINK (BUILD_DIR/deps/prefix) names the cached set, whatever was there.
link_prefix() {
    mkdir -p "$(dirname "$2")"
    [ -L "$2" ] || rm -rf "$2"
    ln -sfn "$1" "$2.new.$$"
    mv -T "$2.new.$$" "$2"
}

# timed LOG WHO NAME STEP COMMAND...: runs COMMAND with its output in LOG, then says how long it
# took; on failure the log's end goes to stderr.
timed() {
    local log=$1 who=$2 name=$3 step=$4 start=$SECONDS
    shift 4
    if ! "$@" >>"$log" 2>&1; then
        tail -40 "$log" >&2
        echo "$who: $name: $step failed after $((SECONDS - start)) s (log: $log)" >&2
        return 1
    fi
    echo "$who: $name: $step: $((SECONDS - start)) s"
}

# install_set: every library of $libraries built by its build_LIB beside the others, in $stage;
# once all are done the set is renamed into $prefix whole, and a failed one keeps $stage to look at.
install_set() {
    local pids=() failed=0 pid lib
    for lib in $libraries; do
        (build_$lib) & pids+=($!)
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || failed=1
    done
    if [ "$failed" -ne 0 ]; then
        echo "$who: the build is kept in $stage" >&2
        exit 1
    fi
    echo "$stamps" >"$stage/root$prefix/stamps"
    mv -T "$stage/root$prefix" "$prefix"
    rm -rf "$stage"
}

# use_set BUILD: the set at $prefix, built by BUILD under its lock unless it is there already,
# linked as BUILD_DIR/deps/prefix.
use_set() {
    if [ ! -f "$prefix/stamps" ]; then
        cache_lock "$prefix.lock"
        [ -f "$prefix/stamps" ] || "$1"
    fi
    link_prefix "$prefix" "$build/deps/prefix"
}
