#!/usr/bin/env bash
# Cross-builds the Qt the Windows window and its tests need (Core, Gui, Widgets, Test and the
# windows platform plugin, as DLLs) for x86_64 mingw-w64 from Debian's own qt6-base source, and
# installs it into a cache folder named after the Qt version and the compiler. Prints that folder.
#
# VORN_QT_WINDOWS: the folder to use instead of ~/.cache/vorn/qt-<version>-mingw-w64-x86_64-gcc<n>.
# A folder whose stamp (written last) matches this build's settings is used as it is; any other
# (partial, or built with other settings) is built again. Cold: about 15 minutes on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

target=x86_64-w64-mingw32
host_source_version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
qt_version="${host_source_version%%+*}"
gcc_major="$("$target-g++-posix" -dumpversion)"
gcc_major="${gcc_major%%[.-]*}"
prefix="${VORN_QT_WINDOWS:-$HOME/.cache/vorn/qt-$qt_version-mingw-w64-x86_64-gcc$gcc_major}"

# Everything the window and its tests do not use is off. Tablet events: the platform plugin needs
# <wintab.h>, which neither Debian's tarball nor mingw-w64 has. DirectWrite 3 goes with Direct2D:
# without Direct2D it leaves qwindows.dll with an undefined symbol (text uses GDI fonts instead).
configure_options=(-xplatform win32-g++ -qt-host-path /usr -release -shared
  -nomake examples -nomake tests -nomake benchmarks -no-opengl -no-dbus
  -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-concurrent
  -no-feature-xml -no-feature-vulkan -no-feature-direct2d -no-feature-directwrite3
  -no-feature-tabletevent -no-feature-androiddeployqt -no-feature-jpeg -no-feature-gif
  -qt-zlib -qt-pcre -qt-libpng -qt-freetype -qt-harfbuzz -no-libjpeg)
stamp_text="qt6-base $host_source_version, $target-g++-posix $("$target-g++-posix" -dumpfullversion), ${configure_options[*]}"
stamp="$prefix/vorn-qt-complete"

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$stamp_text" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$(dirname "$prefix")"
# Two runs at once (two worktrees, two CI jobs) build it once.
exec 9>"$prefix.lock"
flock 9
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$stamp_text" ]; then
  echo "$prefix"
  exit 0
fi

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# apt-get source needs a deb-src entry; Debian's images carry only the deb one.
if ! apt-get source --print-uris "qt6-base=$host_source_version" >/dev/null 2>&1; then
  debian_sources=/etc/apt/sources.list.d/debian.sources
  if [ -f "$debian_sources" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$debian_sources" |
      as_root tee /etc/apt/sources.list.d/vorn-deb-src.sources >/dev/null
  else
    echo "deb-src http://deb.debian.org/debian bookworm main" |
      as_root tee /etc/apt/sources.list.d/vorn-deb-src.list >/dev/null
  fi
  as_root apt-get update -q >/dev/null
fi

work="$prefix.work"
log="$prefix.log"
# Only a folder this script made (marked before anything goes in, stamped when done) is removed.
if [ -d "$prefix" ] && [ -n "$(ls -A "$prefix")" ] && [ ! -f "$prefix/vorn-qt-partial" ] &&
  [ ! -f "$stamp" ]; then
  echo "$prefix holds something else; set VORN_QT_WINDOWS to another folder" >&2
  exit 1
fi
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work/build"
touch "$prefix/vorn-qt-partial"
echo "Building Qt $qt_version for Windows into $prefix (log: $log)" >&2
started=$(date +%s)
(
  cd "$work"
  apt-get source -q "qt6-base=$host_source_version"
  cat >toolchain.cmake <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $target-gcc-posix)
set(CMAKE_CXX_COMPILER $target-g++-posix)
set(CMAKE_RC_COMPILER $target-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$target)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
  source_dir="$(find "$work" -maxdepth 1 -type d -name "qt6-base-$qt_version*" | head -n1)"
  cd build
  "$source_dir/configure" -prefix "$prefix" "${configure_options[@]}" -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  cmake --build . -j"$(nproc)"
  cmake --install .
) >"$log" 2>&1 || { echo "Qt build failed; see $log" >&2; exit 1; }

echo "$stamp_text" >"$stamp"
rm -f "$prefix/vorn-qt-partial"
rm -rf "$work"
echo "Qt for Windows built in $(($(date +%s) - started)) s" >&2
echo "$prefix"
