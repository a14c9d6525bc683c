#!/bin/sh
# Renders each manual page with groff, every warning on (-ww); any message fails the check. lexgrog
# (man-db) must find the NAME line that apropos and whatis index.
# Usage: man-pages.sh PAGE...
command -v groff >/dev/null || { echo "groff is not installed: skipped"; exit 77; }
status=0
for page in "$@"; do
  messages=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)
  if [ -n "$messages" ]; then
    printf '%s:\n%s\n' "$page" "$messages"
    status=1
  fi
  if command -v lexgrog >/dev/null && ! lexgrog "$page"; then
    echo "$page: lexgrog finds no NAME section"
    status=1
  fi
done
exit $status
