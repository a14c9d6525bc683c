#!/usr/bin/env bash
# Starts the window from the unpacked Windows zip (the folder given) as an operator would after
# unzipping it: copied into an empty folder, in a fresh Wine prefix with nothing installed, on a
# private Xvfb. It must answer --version and show its main window.
set -euo pipefail
unpacked="$1"
version="$2"
work="$(mktemp -d)"
export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
unset WINEPATH DISPLAY
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/folder"
cp -r "$unpacked"/. "$work/folder"
wineboot -i >"$work/wineboot.log" 2>&1
# No port of this prefix reaches a serial port of the machine (Wine maps COM1 to /dev/ttyS0).
for port in LPT1 COM1 COM2 COM3 COM4 COM5 COM6 COM7 COM8; do
  wine reg add 'HKLM\Software\Wine\Ports' /v "$port" /d "$work/absent" /f >>"$work/reg.log" 2>&1
done
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true

cd "$work/folder"
[ "$(wine vorn-download.exe --version 2>>"$work/wine.log" | tr -d '\r')" = "vorn-download $version" ]

# The window on its own X server; the X window's name is the caption. Wine's desktop process
# shows windows on the display it started with, so the server that ran --version without one
# goes first.
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
cat >"$work/show.sh" <<'END'
wine vorn-download.exe >>"$1/window.log" 2>&1 &
timeout 60 xdotool search --sync --onlyvisible --name '^VORN Razeveri' >"$1/found"
END
if ! timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" sh "$work/show.sh" "$work"; then
  echo "vorn-download.exe from the zip showed no window:" >&2
  cat "$work/window.log" >&2
  exit 1
fi
echo "The window starts from the unpacked zip in a fresh Wine prefix"
