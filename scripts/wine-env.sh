# Sourced by the test scripts: where the Windows build and its Wine prefix live.
# shellcheck shell=bash
VORN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="$VORN_ROOT/build-win64/wine-prefix"
export WINEDEBUG=-all
# COM1 and LPT1 of the prefix are symbolic links in this folder, which tests point at their own
# pseudo-terminals and FIFOs; no COM port of the prefix reaches a serial port of the machine.
export VORN_WINE_PORTS="$WINEPREFIX/vorn-ports"
export VORN_WINDOWS_EXE="$VORN_ROOT/build-win64/cli/vorn.exe"
# The window; built only when a Qt for Windows is given (scripts/qt-windows.sh).
export VORN_WINDOWS_WINDOW_EXE="$VORN_ROOT/build-win64/app/vorn-download.exe"

# One Wine server for a whole test run, started before the first program: two programs that find
# no server start one each, and the loser fails with "wine client error". It stays until
# stop_wine_server (a trap in the test scripts), however long the builds between the runs take.
start_wine_server() {
  mkdir -p "$VORN_ROOT/build-win64/wine-logs"
  wineserver -p >>"$VORN_ROOT/build-win64/wine-logs/wineserver.log" 2>&1 || true
  # The first program of a server also starts Wine's own services; done before any test.
  wine cmd /c exit >>"$VORN_ROOT/build-win64/wine-logs/warm-up.log" 2>&1
}

stop_wine_server() {
  wineserver -k >>"$VORN_ROOT/build-win64/wine-logs/wineserver.log" 2>&1 || true
}
