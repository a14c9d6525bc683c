#!/usr/bin/env bash
# Installs what building and running the window needs, builds the two programs, and starts the
# window. Arguments go to the program; a relative file name is taken from where this was started.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" window
if [ -f "$root/build/CMakeCache.txt" ]; then
  # The folder as it was configured (scripts/test.sh builds the tests in it too): the programs only.
  cmake --build "$root/build" -j"$(nproc)" --target vorn-download vorn
else
  # Without the tests: they need GoogleTest, which running the window does not.
  "$root/scripts/build.sh" build -DBUILD_TESTING=OFF
fi
exec "$root/build/app/vorn-download" "$@"
