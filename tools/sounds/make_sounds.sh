#!/usr/bin/env bash
# Makes the short placeholder sounds of the sound table with sox: one .ogg per record of
# res/config/Sound.json (music as a small looping tune, effects as a blip whose pitch
# follows the id), so the desktop game is audible. The files are committed; run this
# again only after rows were added to the table.
set -euo pipefail
if [[ "${1:-}" == "--help" ]]; then
  echo "usage: tools/sounds/make_sounds.sh [--force]   write res/<AndroidFile><MusicFile>.ogg"
  exit 0
fi
force=0
[[ "${1:-}" == "--force" ]] && force=1
root="$(cd "$(dirname "$0")/../.." && pwd)"
table="$root/res/config/Sound.json"
command -v sox >/dev/null || { echo "make_sounds: sox is needed (apt-get install sox libsox-fmt-all)" >&2; exit 1; }

# One line per record: id, music flag, relative file ("" for records without a file).
python3 - "$table" <<'PY' | while read -r id music file; do
import json, sys
for r in json.load(open(sys.argv[1])):
    name = r.get("MusicFile", "null")
    if name and name != "null":
        print(r["SoundID"], 1 if r.get("IsMusic") else 0, r["AndroidFile"] + name + ".ogg")
PY
  out="$root/res/$file"
  if [[ -f "$out" && $force -eq 0 ]]; then
    continue
  fi
  mkdir -p "$(dirname "$out")"
  if [[ "$music" == 1 ]]; then
    # A four-note tune a little different per music id, quiet enough to loop.
    base=$((220 + 30 * (id % 7)))
    notes=()
    for step in 0 4 7 4; do
      notes+=("|sox -n -p synth 0.5 triangle $(python3 -c "print(round($base * 2 ** ($step / 12), 1))") fade 0.02 0.5 0.05")
    done
    sox "${notes[@]}" -C 0 -r 22050 -c 1 "$out" gain -9
  else
    # A blip: the pitch walks through two octaves by id, voices (ids >= 1000) a bit longer.
    freq=$((400 + (id * 37) % 800))
    length=0.12
    (( id >= 1000 )) && length=0.3
    sox -n -C 0 -r 22050 -c 1 "$out" synth "$length" sine "$freq" fade 0.01 "$length" 0.04 gain -6
  fi
done
echo "make_sounds: sounds are in $root/res/sounds"
