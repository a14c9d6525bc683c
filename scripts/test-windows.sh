#!/usr/bin/env bash
# Cross-builds vorn.exe and the tests for Windows with mingw-w64, 64-bit (build-win64) and 32-bit
# (build-win32), and runs the 64-bit tests under Wine. Each test passes on its own "PASSED" line:
# under Wine a program that cannot start exits 0 without a word. The 32-bit build is not run here,
# since that needs Wine's 32-bit half (wine32:i386) on the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
source scripts/wine-env.sh

scripts/build.sh build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake
scripts/build.sh build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake

scripts/wine-prefix.sh
# A caller that keeps one server for its whole run (scripts/test.sh) has started it already.
if [ -z "${VORN_WINE_SERVER_KEPT:-}" ]; then
  trap stop_wine_server EXIT
  start_wine_server
fi
ctest --test-dir build-win64 --no-tests=error --output-on-failure -j"$(nproc)"
