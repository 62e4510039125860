#!/bin/sh
# One seeded autoplay of the whole game, the run whose results are committed beside this
# script: writes DIR/hash (the final tree and store) and DIR/notifications (every
# notification posted: game time and name). Used by the golden test and scripts/update-golden.
# usage: run.sh RUNNER DIR
set -eu
SEED=2
SECONDS_OF_PLAY=1800
sim="$1"
dir="$2"
mkdir -p "$dir"
saves="$(mktemp -d "${TMPDIR:-/tmp}/burgerday-golden-XXXXXX")"
trap 'rm -rf "$saves"' EXIT
status=0
"$sim" --autoplay --seconds "$SECONDS_OF_PLAY" --seed "$SEED" --hash --save-dir "$saves" \
  --notifications "$dir/notifications" >"$dir/output" 2>"$dir/errors" || status=$?
if [ "$status" -ne 0 ]; then
  cat "$dir/output" "$dir/errors"
  echo "golden: the autoplay with seed $SEED failed (exit $status)" >&2
  exit 1
fi
sed -n 's/^hash //p' "$dir/output" >"$dir/hash"
test -s "$dir/hash" || { echo "golden: the runner printed no hash" >&2; exit 1; }
