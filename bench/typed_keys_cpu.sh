#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU time per key typed into the real program from outside, at a typist's pace (8 keys a second), with the
# caret at the start and at the end of a 1 MiB document. The document is pasted through the program's
# own Paste; keys are a letter and Backspace in turn, so the text keeps its size. The CPU time of all the
# program's threads comes from /proc/<pid>/task/*/schedstat (nanoseconds); the idle rate, measured over
# the same span without keys, is taken off.
# Needs: Xvfb openbox xdotool xclip (and ImageMagick's import for SHOT=file.png, a picture at the end).
# Run: bench/typed_keys_cpu.sh [build/pelodek] [keys]
set -eu
program=$(realpath "${1:-build/pelodek}")
keys=${2:-120}
work=$(mktemp -d)
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 2>/dev/null &
xvfb=$!
while [ ! -s "$work/display" ]; do sleep 0.1; done
DISPLAY=:$(head -n1 "$work/display")
export DISPLAY
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1

mkdir -p "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
  "$program" >/dev/null 2>&1 &
app=$!
xdotool search --sync --all --onlyvisible --pid "$app" >/dev/null
sleep 1

# 1 MiB of UTF-16 text: page lines with Japanese, as the benchmarks use.
line='<P>ここは本文の段落で、<B>強調する語</B>と<I>斜体の語</I>があります。続きは明日書く予定です。<BR>'
# 59 UTF-16 units and CR LF a line: 8,595 lines make 1 MiB.
awk -v l="$line" 'BEGIN { for (n = 0; n < 8595; ++n) print l "\r" }' >"$work/text"
xclip -selection clipboard -i "$work/text"
xdotool key ctrl+n
sleep 1
xdotool key ctrl+a ctrl+v  # in place of the new document's template
sleep 3

cpu() {
  total=0
  for f in /proc/"$app"/task/*/schedstat; do
    total=$((total + $(cut -d' ' -f1 "$f")))
  done
  echo "$total"
}

span=$(awk -v k="$keys" 'BEGIN { print k * 0.125 }')
measure() {  # $1: the key that puts the caret in place
  xdotool key "$1"
  sleep 1
  before=$(cpu)
  sleep "$span"
  idle=$(($(cpu) - before))
  before=$(cpu)
  i=0
  while [ "$i" -lt "$keys" ]; do
    xdotool key --delay 0 a
    sleep 0.0625
    xdotool key --delay 0 BackSpace
    sleep 0.0625
    i=$((i + 2))
  done
  sleep 0.5
  busy=$(($(cpu) - before))
  awk -v b="$busy" -v i="$idle" -v k="$keys" -v where="$2" \
    'BEGIN { printf "%s: %.3f ms CPU per key (%.3f ms with the idle rate)\n", where, (b - i) / k / 1e6, b / k / 1e6 }'
}
measure ctrl+Home "caret at the start"
measure ctrl+End "caret at the end"

# The figures count only if the keys reached the document: after a marker typed at its end, it holds the
# pasted text and the marker (line ends aside), copied out through the program's own Copy.
xdotool key ctrl+End z ctrl+a ctrl+c
expected=$({ tr -d '\r' <"$work/text" && printf z; } | md5sum)
tries=0
until [ "$(xclip -selection clipboard -o 2>/dev/null | tr -d '\r' | md5sum)" = "$expected" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 50 ]; then
    echo "typed_keys_cpu: the document does not hold the pasted text and the typed keys" >&2
    exit 1
  fi
  sleep 0.1
done
if [ -n "${SHOT:-}" ]; then import -window root "$SHOT"; fi
