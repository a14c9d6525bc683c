#!/usr/bin/env bash
# Cross-builds vorn.exe, the window vorn-download.exe and the tests for Windows with mingw-w64,
# 64-bit (build-win64, against the Qt that scripts/qt-windows.sh builds once and keeps) and 32-bit
# (build-win32, vorn.exe only), and runs the 64-bit tests under Wine. Each test passes on its own
# "PASSED" line: under Wine a program that cannot start exits 0 without a word. The 32-bit build is
# not run here, since that needs Wine's 32-bit half (wine32:i386) on the machine. Then builds
# what is handed out as a packager would (build-win64-release: Release, no tests, warnings not
# errors), zips it, and starts the window from the unpacked zip in a Wine prefix of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
source scripts/wine-env.sh

qt="$(scripts/qt-windows.sh)"
scripts/build.sh build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DVORN_QT_WINDOWS="$qt"
scripts/build.sh build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo

release=build-win64-release
cmake -S . -B "$release" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DVORN_QT_WINDOWS="$qt" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVORN_WARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build "$release" -j"$(nproc)"
rm -rf "$release/packages"
cpack --config "$release/CPackConfig.cmake" -B "$PWD/$release/packages" >/dev/null
zips=("$release"/packages/*.zip)
unzipped="$release/packages/unzipped"
mkdir -p "$unzipped"
(cd "$unzipped" && cmake -E tar xf "../$(basename "${zips[0]}")")
exe="$(find "$unzipped" -name vorn.exe)"
window_exe="$(find "$unzipped" -name vorn-download.exe)"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$release/CMakeCache.txt")"
# Everything the window needs on a machine with nothing installed, beside it.
top="$(dirname "$window_exe")"
for file in vorn.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
  styles/qwindowsvistastyle.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
  README.txt LICENSE.txt; do
  [ -f "$top/$file" ] || { echo "the zip lacks $file" >&2; exit 1; }
done
# Stripped (no debug sections), the programs with the version resource Explorer shows.
for binary in "$top"/*.exe "$top"/*.dll "$top"/*/*.dll; do
  if x86_64-w64-mingw32-objdump -h "$binary" | grep '\.debug_' >/dev/null; then
    echo "$binary carries debug information" >&2
    exit 1
  fi
done
# (grep reads to the end: with pipefail, a grep -q that stops early fails the writer.)
for binary in "$exe" "$window_exe"; do
  strings -el "$binary" | grep -x 'VORN Download Tool' >/dev/null
  strings -el "$binary" | grep -x "$version" >/dev/null
done
# A GUI program: a double click opens no console beside the window.
x86_64-w64-mingw32-objdump -p "$window_exe" | grep '^Subsystem.*(Windows GUI)' >/dev/null
echo "Windows package: ${zips[0]} ($(du -sb "$top" | cut -f1) bytes unpacked)"
scripts/test-windows-zip.sh "$top" "$version"

scripts/wine-prefix.sh
# A caller that keeps one server for its whole run (scripts/test.sh) has started it already.
if [ -z "${VORN_WINE_SERVER_KEPT:-}" ]; then
  trap stop_wine_server EXIT
  start_wine_server
fi
[ "$(wine "$exe" --version | tr -d '\r')" = "vorn $version" ]
# Wine now and then fails to start a program at all (exit 1, not a word of output), which ctest
# reports as a failed test or, worse, a failed test discovery that ends the whole run. So a test
# that fails is run once more (--repeat), and a run that still fails is made once more under a
# fresh Wine server; what fails again is real.
windows_tests() {
  ctest --test-dir build-win64 --no-tests=error --output-on-failure --repeat until-pass:2 \
    -j"$(nproc)"
}
if ! windows_tests; then
  echo "Windows tests: once more, under a fresh Wine server" >&2
  wineserver -k || true
  wineserver -w || true
  start_wine_server
  windows_tests
fi
