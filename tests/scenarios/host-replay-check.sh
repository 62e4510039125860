#!/bin/sh
# Records a scenario under a Java host, replays the recording and compares the final-state
# hashes: the host's answers and the script's host callbacks are part of the recording.
# usage: host-replay-check.sh SIM WORKDIR SCRIPT EXPECTED-LINE [RUNNER OPTIONS...]
set -e
sim="$1"; work="$2"; script="$3"; expected="$4"; shift 4
rm -rf "$work" && mkdir -p "$work/saves"
recorded=$("$sim" --seed 1 --script "$script" --save-dir "$work/saves" --record "$work/run.rec" \
  --hash "$@" | grep '^hash ')
replayed=$("$sim" --replay "$work/run.rec" --hash | grep '^hash ')
echo "recorded: $recorded"
echo "replayed: $replayed"
grep -q "$expected" "$work/run.rec" || { echo "no '$expected' in the recording"; exit 1; }
test -n "$recorded" && test "$recorded" = "$replayed"
rm -rf "$work"
