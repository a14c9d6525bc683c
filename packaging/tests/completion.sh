#!/usr/bin/env bash
# Completes words with the bash completion for vorn and compares the offers with a table.
# Usage: completion.sh COMPLETION-FILE
set -u
completion=$(realpath "$1")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir fonts-stub folder
touch image.bin image.txt other.bin -- -dashed.bin
# A stand-in vorn on PATH: the font names must not depend on the fonts of the machine.
cat > fonts-stub/vorn <<'END'
#!/bin/sh
[ "$1" = fonts ] || exit 2
printf '%s\t%s\t%s\n' "DejaVu Sans (TrueType)" DejaVuSans.ttf "759720 Bytes" \
  "DejaVu Sans Bold (TrueType)" DejaVuSans-Bold.ttf "708920 Bytes" \
  "Liberation Mono (TrueType)" LiberationMono-Regular.ttf "311000 Bytes"
END
chmod +x fonts-stub/vorn
PATH=$work/fonts-stub:$PATH

# shellcheck source=/dev/null
source "$completion" || exit 1
complete -p vorn >/dev/null || { echo "the file registers no completion for vorn"; exit 1; }

failures=0
# check 'EXPECTED OFFERS' WORD...: completing the last WORD after the others offers EXPECTED, in
# any order: words split at spaces, or at "|" when one holds a space. A word is written as bash
# puts it on the command line.
check() {
  local expected=() got
  if [[ $1 == *"|"* ]]; then
    IFS="|" read -ra expected <<<"$1"
  else
    read -ra expected <<<"$1"
  fi
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _vorn 2>/dev/null
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd '|')
  local want
  want=$(printf '%s\n' "${expected[@]}" | sort | paste -sd '|')
  if [[ $got != "$want" ]]; then
    printf 'FAIL: completing'
    printf ' [%s]' "$@"
    printf '\n  expected: %s\n  got:      %s\n' "$want" "$got"
    failures=$((failures + 1))
  fi
}

ports="USB LPT1 COM1 COM2 COM3 COM4 COM5 COM6 COM7 COM8"
sending="-h --help -q --quiet --json --on-stall --port --to --all-usb --record"

# Subcommands and top-level options.
check "ports fonts firmware dl-firmware binary table font command inspect watch" vorn ""
check "firmware fonts font" vorn f
check "-h --help --version" vorn -
# Option values, also after "=" and in any case.
check "$ports" vorn firmware --port ""
check "COM1 COM2 COM3 COM4 COM5 COM6 COM7 COM8" vorn firmware image.bin --port co
check "$ports" vorn binary --port =
check "USB" vorn binary --port = us
check "$(echo T{A..Z})" vorn table --slot ""
check "TC" vorn font --slot tc
check "stop wait" vorn dl-firmware --on-stall ""
check "" vorn firmware --packet-size ""
# Files: for --to and for each subcommand's FILE; after "--" a dashed name is a file too.
check "image.bin image.txt" vorn firmware --to ima
check "image.bin image.txt" vorn firmware --port LPT1 ima
check "folder" vorn binary fol
check "image.bin image.txt" vorn inspect im
check "image.bin image.txt" vorn table --slot TA --to=x.bin ima
check "-dashed.bin" vorn binary --port USB -- -
# Options: each subcommand's own, without those given; --port and --to exclude each other.
check "$sending --packet-size" vorn firmware -
check "-h --help -q --quiet --json --on-stall --record --packet-size" vorn firmware image.bin --port LPT1 -
check "-h --help --json --on-stall --record --slot" vorn table --to out.bin -q -
check "--port --packet-size" vorn firmware --p
check "--port" vorn table --slot TA --p
check "-h --help --json --raw --expect --max-size --wait" vorn inspect -
check "firmware: font:" vorn inspect --expect f
check "image.bin image.txt" vorn inspect --max-size 8M im
check "-h --help --json" vorn ports -
# Once the file is named, what is left to give is options.
check "$sending --wait-restart" vorn dl-firmware image.bin ""
# watch: a sending subcommand, then its options without a port; --record takes a file.
check "firmware dl-firmware binary table font command" vorn watch ""
check "-h --help -q --quiet --json --on-stall --record --packet-size" vorn watch firmware image.bin -
check "image.bin image.txt" vorn watch binary --record out.jsonl ima
check "image.bin image.txt" vorn firmware image.bin --record ima
check "-h --help -q --quiet --json --on-stall --record" vorn binary image.bin --all-usb -
# Command words, the channel numbers, and nothing for the free text of send.
check "init cutter change-mode channel read-start read-stop send" vorn command ""
check "change-mode channel" vorn command --port LPT1 ch
check "0 25 49" vorn command channel ""
check "" vorn command send ""
check "$sending" vorn command init ""
# Font names from `vorn fonts`: escaped in a bare word, as they are after an opening quote.
check 'DejaVu\ Sans\ \(TrueType\)|DejaVu\ Sans\ Bold\ \(TrueType\)' vorn font --slot TA dej
check 'DejaVu\ Sans\ Bold\ \(TrueType\)|' vorn font 'DejaVu\ Sans\ B'
check 'Liberation Mono (TrueType)|' vorn font '"Lib'

if ((failures > 0)); then
  echo "$failures completion cases failed"
  exit 1
fi
echo "all completion cases passed"
