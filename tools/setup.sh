# Installs the Debian 12 packages that are missing; sourced by run.sh and test.sh.
# usage: . tools/setup.sh run|test|windows|web
veldrane_packages_run="build-essential cmake ninja-build pkg-config python3 libsdl2-dev libxmp-dev libsidplayfp-dev libx11-dev"
veldrane_packages_windows="make cmake ninja-build pkg-config python3 g++-mingw-w64-x86-64-posix autoconf automake libtool xa65 dpkg-dev libgtest-dev"
# The web edition: its compiler and what its libraries' builds need (its tests add chromium).
veldrane_packages_web="emscripten nodejs dpkg-dev autoconf automake libtool xa65"
veldrane_packages_test="$veldrane_packages_run $veldrane_packages_windows $veldrane_packages_web chromium wine wine64 libgmock-dev libbenchmark-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra acme xvfb xdotool imagemagick x11-utils openmpt123 sidplayfp sox libebur128-dev libfftw3-dev tidy python3-pil file lintian appstream desktop-file-utils libgl1-mesa-dri"
# The browser tests drive Firefox ESR and (a smoke run) WebKitGTK as well as chromium.
veldrane_packages_test="$veldrane_packages_test firefox-esr webkit2gtk-driver"

veldrane_setup() {
    local wanted missing=() pkg
    case $1 in
        test) wanted=$veldrane_packages_test ;;
        windows) wanted=$veldrane_packages_windows ;;
        web) wanted="cmake ninja-build pkg-config python3 $veldrane_packages_web" ;;
        *) wanted=$veldrane_packages_run ;;
    esac
    # Debian's npm only where Node.js came without its own.
    if [ "$1" = test ] && ! command -v npm >/dev/null; then wanted="$wanted npm"; fi
    for pkg in $wanted; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Missing Debian packages: ${missing[*]}" >&2
            echo "Install them as root, then run this again:" >&2
            echo "    apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
            return 1
        fi
        sudo=sudo
    fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends "${missing[@]}"
}
veldrane_setup "${1:-run}"
