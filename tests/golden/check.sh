#!/bin/sh
# The golden test: plays the committed run (run.sh) and compares its hash and notification
# log with the committed ones, showing the difference.
# usage: check.sh RUNNER WORKDIR
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
work="$2"
rm -rf "$work"
sh "$here/run.sh" "$1" "$work"
same=0
diff -u "$here/autoplay.notifications" "$work/notifications" || same=1
diff -u "$here/autoplay.hash" "$work/hash" || same=1
if [ "$same" -ne 0 ]; then
  echo "golden: the seeded autoplay no longer gives the committed hash and notifications"
  echo "(tests/golden/autoplay.hash, autoplay.notifications; the lines above are the difference)."
  echo "If the game was meant to change, regenerate them with scripts/update-golden, check"
  echo "the difference and commit it with the change that caused it."
  exit 1
fi
rm -rf "$work"
