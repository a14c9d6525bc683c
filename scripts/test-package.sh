#!/usr/bin/env bash
# Builds the Debian package as a packager would (Release, no tests, warnings not errors) into
# build-package, has lintian check it (an error fails), installs it, runs both installed programs,
# and removes it again, checking that none of its files stay behind.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

dir=build-package
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVORN_WARNINGS_AS_ERRORS=OFF \
  >/dev/null
cmake --build "$dir" -j"$(nproc)"
rm -f "$dir"/packages/*.deb
cpack --config "$dir/CPackConfig.cmake" -G DEB -B "$PWD/$dir/packages" >/dev/null
debs=("$dir"/packages/*.deb)
deb="$PWD/${debs[0]}"
package="$(dpkg-deb -f "$deb" Package)"
version="$(dpkg-deb -f "$deb" Version)"
echo "Package: $deb"
dpkg-deb -f "$deb" Depends

lintian --fail-on error --tag-display-limit 0 "$deb"

work="$(mktemp -d)"
cleanup() {
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    $sudo apt-get remove -y -q "$package" >/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

$sudo apt-get install -y -q "$deb" >/dev/null
# What it owns: every file, and its documentation folder.
dpkg -L "$package" | while read -r path; do [ -d "$path" ] || echo "$path"; done >"$work/owned"
echo "/usr/share/doc/$package" >>"$work/owned"

# The installed programs, from where the package put them.
[ "$(/usr/bin/vorn --version)" = "vorn $version" ]
[ "$(/usr/bin/vorn-download --version)" = "vorn-download $version" ]
/usr/bin/vorn-download --help | grep -q '^Usage: vorn-download'
head -c 3000 /dev/urandom >"$work/image.bin"
: >"$work/vorn.capture"
/usr/bin/vorn firmware "$work/image.bin" --to "$work/vorn.capture" --quiet
/usr/bin/vorn inspect "$work/vorn.capture" >/dev/null

# xvfb-run may start the program before its server takes connections: each command waits for the
# display to answer first.
cat >"$work/on-display.sh" <<'END'
for _ in $(seq 100); do
  xprop -root >/dev/null 2>&1 && exec "$@"
  sleep 0.1
done
echo "the virtual display never answered" >&2
exit 1
END
on_display() { timeout 60 xvfb-run -a sh "$work/on-display.sh" "$@"; }

# The window on one virtual X server for both checks (two servers one after the other could take
# the same display number while the first is still going away):
# - unattended, it sends the same stream and ends with 0 (a failure would leave it open for an
#   operator: the time limit ends that);
# - left open, the window carries the stable class desktop entries are matched by.
: >"$work/window.capture"
cat >"$work/window.sh" <<'END'
VORN_LPT1="$1/window.capture" /usr/bin/vorn-download "$1/image.bin" LPT1 || exit 1
/usr/bin/vorn-download & program=$!
for _ in $(seq 50); do
  xprop -name "$2" WM_CLASS 2>/dev/null >"$1/wm-class" && break
  sleep 0.2
done
kill "$program"
END
on_display sh "$work/window.sh" "$work" "VORN Razeveri Vura  1.7.0.0z"
cmp "$work/vorn.capture" "$work/window.capture"
wm_class="$(cat "$work/wm-class")"
echo "$wm_class"
[ "$wm_class" = 'WM_CLASS(STRING) = "vorn-download", "vorn-download"' ]

# Removed, the package leaves none of its files, nor its documentation folder. (Folders it shares
# with other packages, /usr/bin among them, stay.)
$sudo apt-get remove -y -q "$package" >/dev/null
left="$(while read -r path; do [ -e "$path" ] && echo "$path"; done <"$work/owned" || true)"
if [ -n "$left" ]; then
  echo "Left after removal:" >&2
  echo "$left" >&2
  exit 1
fi
echo "Package check passed: $package $version"
