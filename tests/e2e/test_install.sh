#!/usr/bin/env bash
# `cmake --install` puts the binary, the desktop entry and the icon in their standard places,
# and CPack makes a Debian package that declares what the binary needs at run time.
. "$(dirname "$0")/lib.sh"
BUILD=$(dirname "$VELDRANE_BIN")
DESTDIR="$WORK/root" cmake --install "$BUILD" --prefix /usr >/dev/null
for f in usr/bin/veldrane usr/share/applications/veldrane.desktop \
         usr/share/icons/hicolor/64x64/apps/veldrane.png; do
    [ -f "$WORK/root/$f" ] || fail "$f was not installed"
done
grep -q '^Exec=veldrane$' "$WORK/root/usr/share/applications/veldrane.desktop" || fail "desktop entry"
set +e
env -u DISPLAY SDL_AUDIODRIVER=dummy "$WORK/root/usr/bin/veldrane" >/dev/null 2>&1
status=$?
set -e
[ "$status" -eq 255 ] || fail "the installed binary gave status $status without a display"

(cd "$BUILD" && cpack -B "$WORK/pkg" >/dev/null) || fail "cpack failed"
deb=$(ls "$WORK"/pkg/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libxmp libsidplayfp; do
    grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
contents=$(dpkg-deb -c "$deb")
grep -q './usr/bin/veldrane$' <<<"$contents" || fail "the package lacks the binary"
echo "PASS: install and package"
