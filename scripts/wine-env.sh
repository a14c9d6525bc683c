# Sourced by the test scripts: where the Windows build and its Wine prefix live.
# shellcheck shell=bash
VORN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="$VORN_ROOT/build-win64/wine-prefix"
export WINEDEBUG=-all
# COM1 and LPT1 of the prefix are symbolic links in this folder, which tests point at their own
# pseudo-terminals and FIFOs; no COM port of the prefix reaches a serial port of the machine.
export VORN_WINE_PORTS="$WINEPREFIX/vorn-ports"
export VORN_WINDOWS_EXE="$VORN_ROOT/build-win64/cli/vorn.exe"
