#!/bin/sh
# Records an autoplay run, replays the recording and compares the two final-state hashes.
# usage: replay-check.sh SIM SECONDS SEED WORKDIR
set -e
sim="$1"; seconds="$2"; seed="$3"; work="$4"
mkdir -p "$work"
recorded=$("$sim" --autoplay --seconds "$seconds" --seed "$seed" --record "$work/run.rec" --hash \
  | grep '^hash ')
replayed=$("$sim" --replay "$work/run.rec" --hash | grep '^hash ')
echo "recorded: $recorded"
echo "replayed: $replayed"
test -n "$recorded" && test "$recorded" = "$replayed"
