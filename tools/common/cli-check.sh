#!/bin/sh
# Runs a program with each command line of a table and checks its exit status and a piece
# of what it printed. usage: cli-check.sh PROGRAM TABLE
# A table line is: STATUS;TEXT;ARGUMENTS (TEXT a fixed string that stdout or stderr must
# hold, empty for none; ARGUMENTS split on spaces). # starts a comment.
program="$1"; table="$2"; failed=0
while IFS=';' read -r status text arguments; do
  case "$status" in ''|'#'*) continue ;; esac
  # shellcheck disable=SC2086
  out=$("$program" $arguments 2>&1); got=$?
  if [ "$got" != "$status" ]; then
    echo "FAIL: $arguments: exit $got, expected $status"; echo "$out" | head -5; failed=1
  elif [ -n "$text" ] && ! printf '%s' "$out" | grep -qF -- "$text"; then
    echo "FAIL: $arguments: no '$text' in:"; echo "$out" | head -5; failed=1
  else
    echo "ok: $arguments -> $got"
  fi
done < "$table"
exit $failed
