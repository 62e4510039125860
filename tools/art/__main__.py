"""Redraws the art pack under res/ (or another folder) from the manifest:
    /usr/bin/python3 -m tools.art                 every picture, sheet and figure
    /usr/bin/python3 -m tools.art --group food    one group only
    /usr/bin/python3 -m tools.art --out DIR       write under DIR instead of res/
    /usr/bin/python3 -m tools.art --list          print the groups and their files
Needs python3-cairo, python3-pil and fonts-noto-color-emoji (scripts/setup installs them).
Pictures are written without time stamps or other metadata, so a redraw gives the same bytes."""
import argparse
import os
import sys

import json

from . import draw, manifest


def save(img, root, rel):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # No metadata chunks and a fixed compression: the same picture is the same file.
    img.save(path, format="PNG", optimize=True)
    return path


def paint(entry):
    painter = getattr(draw, entry["painter"])
    img = painter(entry["w"], entry["h"], **entry["args"])
    if img.size != (entry["w"], entry["h"]):
        raise ValueError("%s drew %s, not %dx%d" % (entry["path"], img.size, entry["w"], entry["h"]))
    return img


def paint_sheet(sheet):
    page = draw.blank(sheet["w"], sheet["h"])
    for name, x, y, w, h, painter, args in sheet["frames"]:
        img = getattr(draw, painter)(w, h, **args)
        page.alpha_composite(img, (x, y))
    return page


def write_sheet_list(root, sheet):
    """The property list naming where each frame lies on the page."""
    page = os.path.basename(sheet["page"])
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0"><dict>',
             '  <key>frames</key><dict>']
    for name, x, y, w, h, _, _ in sheet["frames"]:
        lines.append('    <key>%s</key><dict><key>frame</key><string>{{%d,%d},{%d,%d}}</string>'
                     '<key>offset</key><string>{0,0}</string><key>rotated</key><false/>'
                     '<key>sourceSize</key><string>{%d,%d}</string></dict>' % (name, x, y, w, h, w, h))
    lines += ['  </dict>', '  <key>metadata</key><dict><key>textureFileName</key><string>%s</string>'
              '</dict>' % page, '</dict></plist>', '']
    path = os.path.join(root, sheet.get("list", sheet["page"][:-4] + ".plist"))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    return path


def pack(parts, gap=2):
    """Places the parts' pictures in rows on one page: (name, x, y, w, h) and the page size."""
    width = max(256, max(p[1] for p in parts) + gap)
    x = y = row = 0
    placed = []
    for name, w, h, _, _ in parts:
        if x + w > width:
            x, y, row = 0, y + row + gap, 0
        placed.append((name, x, y, w, h))
        x += w + gap
        row = max(row, h)
    return placed, width, y + row


def dump(root, rel, data):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
    return path


def write_skeleton(root, fig):
    """A skeleton's atlas page, its text atlas and its posed figure file."""
    placed, w, h = pack(fig["parts"])
    page = draw.blank(w, h)
    for (name, x, y, pw, ph), (_, _, _, painter, args) in zip(placed, fig["parts"]):
        page.alpha_composite(getattr(draw, painter)(pw, ph, **args), (x, y))
    base = fig["name"]
    page_name = os.path.basename(base) + ".png"
    written = [save(page, root, os.path.join(os.path.dirname(base), page_name))]
    lines = [page_name, "size: %d, %d" % (w, h), "format: RGBA8888", "filter: Linear, Linear",
             "repeat: none"]
    for name, x, y, pw, ph in placed:
        lines += [name, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (pw, ph),
                  "  orig: %d, %d" % (pw, ph), "  offset: 0, 0", "  index: -1"]
    path = os.path.join(root, base + ".atlas")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    written.append(path)
    sizes = {p[0]: (p[1], p[2]) for p in fig["parts"]}
    attachments = {}
    slots = []
    for slot, bone, att, args in fig["slots"]:
        args = dict(args)
        entry = {"name": slot, "bone": bone, "attachment": att}
        # A slot's own setup colour (a figure that starts hidden) rides along in the args.
        if "slot_color" in args:
            entry["color"] = args.pop("slot_color")
        slots.append(entry)
        a = dict(region=att, width=sizes[att][0], height=sizes[att][1], **args)
        attachments.setdefault(slot, {})[att] = a
    for att, (slot, args) in fig["extra"].items():
        attachments.setdefault(slot, {})[att] = dict(region=att, width=sizes[att][0],
                                                     height=sizes[att][1], **args)
    skin = {"name": "default", "attachments": attachments}
    if fig["skin_color"]:
        skin["color"] = fig["skin_color"]
    data = {"skeleton": fig["box"], "bones": fig["bones"],
            "slots": slots,
            "skins": [skin], "animations": fig["animations"]}
    written.append(dump(root, base + ".json", data))
    return written


def write_armature(root, arm):
    sheet = arm["sheet"]
    written = [save(paint_sheet(sheet), root, sheet["page"]), write_sheet_list(root, sheet)]
    movements = []
    for name, duration, loop, bones in arm["movements"]:
        movements.append({"name": name, "duration": duration, "loop": loop, "bones": bones})
    data = {"sheets": [os.path.basename(sheet.get("list", sheet["page"][:-4] + ".plist"))],
            "armatures": [{"name": arm["name"], "bounds": arm["bounds"], "bones": arm["bones"],
                           "movements": movements}]}
    written.append(dump(root, arm["path"], data))
    return written


def pictures_planned():
    """The picture files (paths under res/) a full redraw writes, without drawing them."""
    out = [e["path"] for e in manifest.pictures()] + [s["page"] for s in manifest.sheets()]
    out += [os.path.join(os.path.dirname(f["name"]), os.path.basename(f["name"]) + ".png")
            for f in manifest.figures()]
    out += [a["sheet"]["page"] for a in manifest.armatures()]
    return out


def build(root, group=None):
    written = []
    for entry in manifest.pictures():
        if group is None or entry["group"] == group:
            written.append(save(paint(entry), root, entry["path"]))
    for sheet in manifest.sheets():
        if group is None or sheet["group"] == group:
            written.append(save(paint_sheet(sheet), root, sheet["page"]))
            written.append(write_sheet_list(root, sheet))
    for fig in manifest.figures():
        if group is None or fig["group"] == group:
            written += write_skeleton(root, fig)
    for arm in manifest.armatures():
        if group is None or arm["group"] == group:
            written += write_armature(root, arm)
    return written


def main(argv):
    parser = argparse.ArgumentParser(prog="tools.art", description=__doc__.splitlines()[0])
    parser.add_argument("--group", help="redraw one group of the manifest only")
    parser.add_argument("--out", default=os.path.join(draw.ROOT, "res"), help="folder to write")
    parser.add_argument("--list", action="store_true", help="list the groups and their files")
    args = parser.parse_args(argv)
    if args.list:
        groups = {}
        for e in manifest.pictures():
            groups.setdefault(e["group"], []).append(e["path"])
        for s in manifest.sheets():
            groups.setdefault(s["group"], []).append(s["page"])
        for f in manifest.figures():
            groups.setdefault(f["group"], []).append(f["name"] + ".json")
        for a in manifest.armatures():
            groups.setdefault(a["group"], []).append(a["path"])
        groups["layouts (kept by hand, not drawn)"] = manifest.LAYOUTS
        for g in sorted(groups):
            print("%s: %d" % (g, len(groups[g])))
            for p in groups[g]:
                print("    " + p)
        return 0
    written = build(args.out, args.group)
    print("tools.art: %d files written under %s" % (len(written), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
