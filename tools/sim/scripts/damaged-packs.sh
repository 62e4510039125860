#!/bin/sh
# The content check on damaged copies of the pack: every damage must be listed, the check
# must end with status 1 (not crash), and the copies live in a fresh temporary folder.
# usage: damaged-packs.sh SIM RES
set -u
sim="$1"
res="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/burgerday-damaged-XXXXXX")" || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

# damage NAME PYTHON: a copy of the pack under $work/NAME, changed by the Python lines
# (`res` is the copy's folder, `table(name)` and `save(name, records)` edit a table).
damage() {
  cp -r "$res" "$work/$1"
  python3 - "$work/$1" <<PY || { echo "damaged-packs: cannot make $1"; exit 1; }
import json, os, sys
res = sys.argv[1]
def table(name):
    return json.load(open(os.path.join(res, 'config', name + '.json')))
def save(name, records):
    json.dump(records, open(os.path.join(res, 'config', name + '.json'), 'w'))
def truncate(path):
    path = os.path.join(res, path)
    data = open(path, 'rb').read()
    open(path, 'wb').write(data[:len(data) // 2])
$2
PY
}

# expect NAME FRAGMENT...: the check of pack NAME fails with status 1 and lists each.
expect() {
  name="$1"
  shift
  out="$("$sim" --check-content --res "$work/$name" --allow-look-alike 2>&1)"
  status=$?
  if [ "$status" -ne 1 ]; then
    echo "damaged-packs: $name: status $status, not 1"
    echo "$out" | tail -20
    failures=$((failures + 1))
  fi
  for fragment in "$@"; do
    if ! echo "$out" | grep -qF -- "$fragment"; then
      echo "damaged-packs: $name: no line with: $fragment"
      failures=$((failures + 1))
    fi
  done
}

damage files '
truncate("ui/Node_Toy_Repair.csb")
truncate("config/BurgerModel.json")
truncate("skeleton/role/role0.json")
truncate("imgs/sheets/hall.plist")
truncate("animation/ToyAppear/ToyAppear.json")
truncate("config/schema/Toy.schema.json")
'
expect files \
  "ui/Node_Toy_Repair.csb: the layout does not read" \
  "config/BurgerModel.json: the table is not JSON" \
  "skeleton/role/role0.json: the skeleton does not read" \
  "imgs/sheets/hall.plist: the property list does not read" \
  "animation/ToyAppear/ToyAppear.json: the armature project does not read" \
  "config/schema/Toy.schema.json: the schema is not JSON" \
  "config/Toy.json: no usable schema"

damage records '
items = [r for r in table("Item") if r["ID"] != 6]
save("Item", items)
snacks = table("Snacks")
snacks[0]["Icon"] = 9999
snacks[2]["Icon"] = snacks[1]["Icon"]
save("Snacks", snacks)
toys = table("Toy")
toys[0]["PartCount"] = "three"
toys[2]["PartCount"] = 2147483647
save("Toy", toys)
avatars = table("Avatar")
avatars[0]["UIIcon"] = "imgs/avatar/no_such_suit.png"
save("Avatar", avatars)
days = table("DailyTask")
days[0]["CustomCount"] = -3
del days[1]["RandSnacks"]
save("DailyTask", days)
models = table("BurgerModel")
models[0]["Accessory"] = "1|1,999|1"
save("BurgerModel", models)
sheet = os.path.join(res, "Minigames", "Fishing", "Fishing.plist")
text = open(sheet).read()
text = text.replace("<key>fishing_ani_fiah_02.png</key><dict><key>frame</key><string>{{92,0},{70,40}}",
                    "<key>fishing_ani_fiah_02.png</key><dict><key>frame</key><string>{{0,0},{90,50}}")
open(sheet, "w").write(text)
'
expect records \
  'config/Item.json: no record with ID 6, which makes the oil of the cooking station' \
  'config/Snacks.json: record 0 (ID 1): field "Icon" names Images 9999, which does not exist; record dropped' \
  'config/Toy.json: record 0 (ID 1): field "PartCount" has the wrong type; record dropped' \
  'config/Toy.json: record 2 (ID 3): field "PartCount" is 2147483647, outside its range; clamped to 6' \
  'config/Avatar.json: record 0: field "UIIcon" names imgs/avatar/no_such_suit.png, which is not in the pack' \
  'config/DailyTask.json: record 0 (ID 1): field "CustomCount" is -3, outside its range; clamped to 1' \
  'config/DailyTask.json: record 1 (ID 2): field "RandSnacks" is missing; record dropped' \
  'config/BurgerModel.json: record 0 (ID 1): field "Accessory" names Accessory 999, which does not exist; record dropped' \
  'look-alike snacks: "Cola" and "Ice Cream" show the same picture' \
  'look-alike fish: fish 0 and fish 1 show pictures with equal pixels'

damage no-items 'os.remove(os.path.join(res, "config", "Item.json"))'
expect no-items "config/Item.json: the table is missing"

if [ "$failures" -ne 0 ]; then
  echo "damaged-packs: $failures failures"
  exit 1
fi
echo "damaged-packs: every damage listed"
