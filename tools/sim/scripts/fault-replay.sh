#!/bin/sh
# Injected faults found by the monkey on a screen replay to the same failure: an invariant
# broken at a frame (the same frame and message again), a crash (the recording written so
# far ends at the frame that died, and the replay dies there too), and a passing screen
# run replays to the same final state.
# usage: fault-replay.sh SIM WORKDIR
set -u
sim="$1"; work="$2"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 2
fail() { echo "FAIL: $*"; exit 1; }

# An invariant: the coins go negative 600 frames into the till.
BURGERDAY_SIM_FAULT=coins:checkout:600 "$sim" --screen checkout --monkey 3000 --seed 7 \
  --record coins.rec >coins.out 2>&1
status=$?
found=$(grep 'monkey failed with seed 7: ' coins.out | sed 's/.*failed with seed 7: //')
echo "run: status $status, $found"
test "$status" -eq 1 || fail "the monkey did not fail with status 1"
echo "$found" | grep -q '^frame [0-9]*: coins are negative (-1)$' || fail "no frame and seed"
grep -q '^[0-9]* reach checkout [0-9]*$' coins.rec || fail "the opening of the screen is not recorded"
BURGERDAY_SIM_FAULT=coins:checkout:600 "$sim" --replay coins.rec >replay.out 2>&1
status=$?
again=$(grep 'replay failed with seed 7: ' replay.out | sed 's/.*failed with seed 7: //')
echo "replay: status $status, $again"
test "$status" -eq 1 && test "$again" = "$found" || fail "the replay did not fail the same way"
# Cut short (as a killed run leaves it), it still replays to the same failure.
grep -v '^end ' coins.rec >cut.rec
BURGERDAY_SIM_FAULT=coins:checkout:600 "$sim" --replay cut.rec >cut.out 2>&1
status=$?
cut=$(grep 'replay failed with seed 7: ' cut.out | sed 's/.*failed with seed 7: //')
echo "cut short: status $status, $cut"
grep -q 'has no end line' cut.out && test "$status" -eq 1 && test "$cut" = "$found" ||
  fail "the recording cut short did not replay the same way"
# Without the fault the same recording plays through.
"$sim" --replay coins.rec >clean.out 2>&1 || fail "the recording fails without the fault"

# The autoplay checks the same invariants and names the frame and seed.
BURGERDAY_SIM_FAULT=coins:home:120 "$sim" --autoplay --seconds 60 --seed 5 >autoplay.out 2>&1
status=$?
echo "autoplay: status $status, $(grep 'autoplay failed' autoplay.out)"
test "$status" -eq 1 && grep -q 'autoplay failed with seed 5: frame [0-9]*: coins are negative (-1)$' autoplay.out ||
  fail "the autoplay did not fail on the broken invariant"

# A crash: the recording the run leaves (no --record) replays to the same crash.
BURGERDAY_SIM_FAULT=crash:toy-repair:300 "$sim" --screen toy-repair --monkey 3000 --seed 7 \
  >crash.out 2>&1
status=$?
crashed=$(grep 'injected crash' crash.out)
echo "run: status $status, $crashed"
test "$status" -gt 128 || fail "the run did not die of a signal"
test -f burgerday-monkey-7.rec || fail "the crash left no recording"
frame=$(echo "$crashed" | sed 's/.* at frame //')
grep -q "^end $frame\$" burgerday-monkey-7.rec || fail "the recording does not end at the frame that died"
BURGERDAY_SIM_FAULT=crash:toy-repair:300 "$sim" --replay burgerday-monkey-7.rec >crash-replay.out 2>&1
status=$?
echo "replay: status $status, $(grep 'injected crash' crash-replay.out)"
test "$status" -gt 128 && grep -qF "$crashed" crash-replay.out || fail "the replay did not crash the same way"

# A passing screen run replays to the same state.
recorded=$("$sim" --screen cooking-meat --monkey 1500 --seed 9 --record pass.rec --hash | grep '^hash ')
replayed=$("$sim" --replay pass.rec --hash | grep '^hash ')
echo "screen run $recorded, replay $replayed"
test -n "$recorded" && test "$recorded" = "$replayed" || fail "the screen run did not replay"
echo "every injected failure replayed"
