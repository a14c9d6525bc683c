#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Windows build under Wine first
# (scripts/test-windows.sh, with the packager's Windows build and its zip), then the Linux build,
# whose tests also run that vorn.exe against the Linux `vorn`; then once more with
# AddressSanitizer and UndefinedBehaviorSanitizer; last the Debian package, built as a packager
# would, installed, run and removed (scripts/test-package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

source scripts/wine-env.sh
# One Wine server for the Windows tests and the Linux tests that run vorn.exe, kept alive from the
# first to the last of them.
export VORN_WINE_SERVER_KEPT=1
trap stop_wine_server EXIT
scripts/wine-prefix.sh
start_wine_server
scripts/test-windows.sh

scripts/build.sh build -DBUILD_TESTING=ON -DVORN_BUILD_BENCH=ON
ctest --test-dir build --output-on-failure -j"$(nproc)"
stop_wine_server

# The Wine tests ran above; the sanitizer build skips them.
unset VORN_WINDOWS_EXE VORN_WINDOWS_WINDOW_EXE
scripts/build.sh build-asan -DVORN_SANITIZE=ON -DVORN_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)"

scripts/test-package.sh
