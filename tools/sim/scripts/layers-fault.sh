#!/bin/sh
# The layer check lists a cover and fails: a copy of the content pack with the menu's video
# badge put back over dress-up's trousers category must be reported, naming both.
# usage: layers-fault.sh SIM RES WORKDIR
set -u
sim="$1"; res="$2"; work="$3"
rm -rf "$work" && mkdir -p "$work" && cp -R "$res" "$work/res" || exit 2
sed -i 's|"name": "Img_VideoAd", "position": \[[0-9]*, [0-9]*\]|"name": "Img_VideoAd", "position": [1073, 300]|' \
  "$work/res/ui/UI_NavMenu.csb"
out=$("$sim" --res "$work/res" --check-layers 2>/dev/null); status=$?
rm -rf "$work"
echo "$out" | grep -v '^check-layers: .* 0 problems$'
test $status -eq 1 && echo "$out" | grep -q 'dress-up at 1280x720: Img_Item_3 .* covered at its centre by Img_VideoAd'
