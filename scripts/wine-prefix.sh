#!/usr/bin/env bash
# Makes the Wine prefix the Windows tests run in (once) and maps its ports: COM1 and LPT1 to links
# in $VORN_WINE_PORTS, COM2..COM8 to a path that does not exist. Wine would otherwise map COM1 to
# /dev/ttyS0, a real serial port of the machine, at every start.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
logs="$VORN_ROOT/build-win64/wine-logs"
mkdir -p "$logs" "$VORN_WINE_PORTS"

if [ ! -f "$WINEPREFIX/vorn-ports-mapped" ]; then
  wineboot -i >"$logs/wineboot.log" 2>&1
  wine reg add 'HKLM\Software\Wine\Ports' /v LPT1 /d "$VORN_WINE_PORTS/lpt1.link" /f \
    >>"$logs/reg.log" 2>&1
  for n in 1 2 3 4 5 6 7 8; do
    target="$VORN_WINE_PORTS/absent"
    [ "$n" = 1 ] && target="$VORN_WINE_PORTS/com1.link"
    wine reg add 'HKLM\Software\Wine\Ports' /v "COM$n" /d "$target" /f >>"$logs/reg.log" 2>&1
  done
  # The mapping is applied when the prefix starts again.
  wineserver -k >>"$logs/wineserver.log" 2>&1 || true
  wineserver -w >>"$logs/wineserver.log" 2>&1 || true
  wine cmd /c exit >>"$logs/restart.log" 2>&1
  touch "$WINEPREFIX/vorn-ports-mapped"
fi

# The programs open COM1..COM8 only; Wine gives the machine's serial ports the numbers after them.
for n in 1 2 3 4 5 6 7 8; do
  link="$(readlink "$WINEPREFIX/dosdevices/com$n" 2>/dev/null || true)"
  case "$link" in
    "$VORN_WINE_PORTS"/*|"") ;;
    *) echo "COM$n of the Wine prefix points at $link: refusing to run" >&2; exit 1 ;;
  esac
done
