#!/usr/bin/env bash
# Installs the Debian packages a task needs, when any is missing: `setup.sh window` what building
# and running the two programs needs (scripts/start.sh), `setup.sh test` (the default) that and
# everything the tests, the Windows build and the package check need (scripts/test.sh).
set -euo pipefail
task="${1:-test}"

# fonts-liberation2: the window's captions are measured in Liberation Sans, which has the widths of
# the font the form was laid out with. libfontconfig-dev: the Linux backend lists the installed
# fonts through fontconfig; its tests copy fonts-dejavu-core's fonts into a font folder of their own.
# libcli11-dev, nlohmann-json3-dev: the terminal front end's command line and JSON events.
# xvfb, xauth: the window without a display of its own (xvfb-run). libudev-dev, pkg-config: `vorn
# watch` learns of printers plugged in from libudev's monitor (the package then depends on libudev1).
window=(g++ cmake make pkg-config qt6-base-dev libfontconfig-dev libudev-dev fonts-liberation2
  fonts-dejavu-core libcli11-dev nlohmann-json3-dev xvfb xauth)
# googletest: its sources, built for Windows too. g++-mingw-w64-*-posix: the Windows cross
# compilers (the -posix ones have std::thread). wine64, wine: run the Windows tests and vorn.exe.
# imagemagick: screenshots of the window. dpkg-dev (dpkg-shlibdeps), lintian, file: the Debian
# package and its check; x11-utils (xprop): the installed window's WM_CLASS.
# desktop-file-utils, appstream: validate the desktop entry and the metainfo. groff-base, man-db:
# check the manual pages. librsvg2-bin, icoutils: render the icon's PNGs and ICO (packaging/icons).
# openbox: a window manager under Xvfb, to see the window's title bar and icon. xdotool: clicks
# through the X server, as an operator clicks, for the window tests without a window manager.
# ninja-build: Qt's own build for Windows (scripts/qt-windows.sh; dpkg-dev fetches its source).
test=(libgtest-dev libgmock-dev libbenchmark-dev googletest imagemagick g++-mingw-w64-x86-64-posix
  g++-mingw-w64-i686-posix wine64 wine dpkg-dev lintian file x11-utils
  desktop-file-utils appstream groff-base man-db librsvg2-bin icoutils openbox xdotool ninja-build)

case "$task" in
  window) packages=("${window[@]}") ;;
  test) packages=("${window[@]}" "${test[@]}") ;;
  *) echo "usage: $0 [window|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}" ||
  { $sudo apt-get update -q && $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"; }
