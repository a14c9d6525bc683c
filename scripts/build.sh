#!/usr/bin/env bash
# Configures and builds into the folder given (default: build), with extra CMake options after it.
# Warnings are errors here, in the project's own builds; an option after the folder may turn that off.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
shift || true
cmake -S . -B "$dir" -DVORN_WARNINGS_AS_ERRORS=ON "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
