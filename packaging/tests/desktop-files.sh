#!/bin/sh
# Installs the desktop component into a scratch prefix and validates what lands there: the desktop
# entry with desktop-file-validate, the metainfo (and its launchable and icon, found in the same
# tree) with appstreamcli. Warnings fail the check as errors do.
# Usage: desktop-files.sh BUILD-DIR SCRATCH-DIR
set -u
build=$1 root=$2
have_validate=$(command -v desktop-file-validate)
have_appstream=$(command -v appstreamcli)
if [ -z "$have_validate" ] && [ -z "$have_appstream" ]; then
  echo "neither desktop-file-validate nor appstreamcli is installed: skipped"
  exit 77
fi
rm -rf "$root"
cmake --install "$build" --component desktop --prefix "$root/usr" >/dev/null || exit 1
share=$root/usr/share
status=0

if [ -n "$have_validate" ]; then
  # It prints errors, warnings and hints; hints are advice only.
  messages=$(desktop-file-validate "$share/applications/vorn-download.desktop" 2>&1 |
    grep -v ': hint: ')
  if [ -n "$messages" ]; then
    echo "$messages"
    status=1
  fi
else
  echo "desktop-file-validate is not installed: the desktop entry is not checked"
fi

if [ -n "$have_appstream" ]; then
  appstreamcli validate --no-net --no-color "$share/metainfo/org.vorn.download.metainfo.xml" ||
    status=1
  appstreamcli validate-tree --no-net --no-color "$root" || status=1
else
  echo "appstreamcli is not installed: the metainfo is not checked"
fi

for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256 scalable; do
  ls "$share/icons/hicolor/$size/apps/vorn-download."* >/dev/null 2>&1 ||
    { echo "no $size icon installed"; status=1; }
done
exit $status
