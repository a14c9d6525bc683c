#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when any is missing.
set -euo pipefail

# fonts-liberation2: the window's captions are measured in Liberation Sans, which has the widths of
# the font the form was laid out with. libfontconfig-dev: the Linux backend lists the installed
# fonts through fontconfig; its tests copy fonts-dejavu-core's fonts into a font folder of their own.
# libcli11-dev, nlohmann-json3-dev: the terminal front end's command line and JSON events.
# googletest: its sources, built for Windows too. g++-mingw-w64-*-posix: the Windows cross
# compilers (the -posix ones have std::thread). wine64, wine: run the Windows tests and vorn.exe.
# desktop-file-utils, appstream: validate the desktop entry and the metainfo. groff-base, man-db:
# check the manual pages. librsvg2-bin, icoutils: render the icon's PNGs and ICO (packaging/icons).
# openbox: a window manager under Xvfb, to see the window's title bar and icon.
packages=(g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev xvfb xauth
  imagemagick fonts-liberation2 libfontconfig-dev fonts-dejavu-core libcli11-dev nlohmann-json3-dev
  googletest g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine64 wine
  desktop-file-utils appstream groff-base man-db librsvg2-bin icoutils openbox)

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
