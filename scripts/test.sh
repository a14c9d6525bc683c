#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Windows build under Wine first
# (scripts/test-windows.sh), then the Linux build, whose tests also run that vorn.exe against the
# Linux `vorn`; then once more with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

scripts/test-windows.sh
source scripts/wine-env.sh

scripts/build.sh build
ctest --test-dir build --output-on-failure -j"$(nproc)"

# The Wine tests ran above; the sanitizer build skips them.
unset VORN_WINDOWS_EXE
scripts/build.sh build-asan -DVORN_SANITIZE=ON -DVORN_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
