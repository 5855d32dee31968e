#!/usr/bin/env bash
# `cmake --install` puts the program, the desktop entry, the metainfo, the icon, the manual page
# and the Debian documents in their standard places, and CPack makes a Debian package from them
# that lintian, appstreamcli and desktop-file-validate pass without an error or a warning.
. "$(dirname "$0")/lib.sh"
BUILD=$(dirname "$VELDRANE_BIN")
ID=invalid.halcyon_drift.veldrane
DESTDIR="$WORK/root" cmake --install "$BUILD" --prefix /usr >/dev/null
for f in usr/games/veldrane usr/share/applications/$ID.desktop usr/share/metainfo/$ID.metainfo.xml \
         usr/share/icons/hicolor/64x64/apps/veldrane.png usr/share/man/man6/veldrane.6.gz \
         usr/share/doc/veldrane/copyright usr/share/doc/veldrane/changelog.Debian.gz \
         usr/share/doc/veldrane/veldrane23.txt usr/share/doc/veldrane/veldrane23.html; do
    [ -f "$WORK/root/$f" ] || fail "$f was not installed"
done
grep -q '^Exec=veldrane$' "$WORK/root/usr/share/applications/$ID.desktop" || fail "desktop entry"
set +e
env -u DISPLAY SDL_AUDIODRIVER=dummy "$WORK/root/usr/games/veldrane" >/dev/null 2>&1
status=$?
set -e
[ "$status" -eq 255 ] || fail "the installed binary gave status $status without a display"

# The three validators; each message of theirs is shown, and any error or warning fails.
out=$(desktop-file-validate "$WORK/root/usr/share/applications/$ID.desktop" 2>&1) ||
    fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
out=$(appstreamcli validate --no-net --pedantic "$WORK/root/usr/share/metainfo/$ID.metainfo.xml" 2>&1) ||
    fail "appstreamcli validate: $out"
! grep -q '^[EW]:' <<<"$out" || fail "appstreamcli validate: $out"
out=$(man --warnings -l "$WORK/root/usr/share/man/man6/veldrane.6.gz" 2>&1 >/dev/null) || fail "man: $out"
[ -z "$out" ] || fail "the manual page has warnings: $out"

(cd "$BUILD" && cpack -B "$WORK/pkg" >/dev/null 2>&1) || fail "cpack failed"
deb=$(ls "$WORK"/pkg/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libxmp libsidplayfp; do
    grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
contents=$(dpkg-deb -c "$deb")
grep -q './usr/games/veldrane$' <<<"$contents" || fail "the package lacks the program"
# lintian refuses to run as root unless told it may.
out=$(lintian --allow-root --pedantic --fail-on error,warning "$deb" 2>&1) || fail "lintian: $out"
! grep -q '^[EW]:' <<<"$out" || fail "lintian: $out"
echo "PASS: install, package and its validators"
