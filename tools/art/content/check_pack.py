#!/usr/bin/env python3
"""Lists what the content pack res/ still lacks: files the tables under res/config name,
files those files name in turn (layout pictures, atlas pages, sheet and particle
textures, nested layouts) and the animation names the tables ask of them. Standard
library only; prints one line per problem and exits 1 when there is any:
    python3 tools/art/content/check_pack.py"""
import json
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
RES = os.path.join(ROOT, "res")

problems = []


def problem(text):
    if text not in problems:
        problems.append(text)


def exists(rel):
    return os.path.isfile(os.path.join(RES, rel))


def table(name):
    with open(os.path.join(RES, "config", name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def named(value):
    return isinstance(value, str) and value not in ("", "null")


def plist_keys(path, section):
    """Top-level keys of the given dictionary section of a property list (frame names)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start = text.find("<key>%s</key>" % section)
    if start < 0:
        return []
    body = text[start:]
    depth = 0
    names = []
    for match in re.finditer(r"<dict>|</dict>|<key>([^<]*)</key>", body):
        if match.group(0) == "<dict>":
            depth += 1
        elif match.group(0) == "</dict>":
            depth -= 1
            if depth == 0:
                break
        elif depth == 1:
            names.append(match.group(1))
    return names


def plist_string(path, key):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    match = re.search(r"<key>%s</key>\s*<string>([^<]*)</string>" % re.escape(key), text)
    return match.group(1) if match else None


# Every frame name of every sprite sheet in the pack: pictures may name a frame instead.
FRAMES = set()
for folder, _, files in os.walk(RES):
    for name in files:
        if name.endswith(".plist"):
            full = os.path.join(folder, name)
            FRAMES.update(plist_keys(full, "frames"))


def need_picture(rel, who):
    if not named(rel):
        return
    if rel in FRAMES or exists(rel):
        return
    problem("missing picture %s (%s)" % (rel, who))


LAYOUT_PICTURE_FIELDS = ("image", "normal", "pressed", "disabled", "bgImage", "charMap")
checked_layouts = {}


def layout(rel, who):
    """Checks a layout and what it names; gives its timeline animation names or None."""
    if rel in checked_layouts:
        return checked_layouts[rel]
    checked_layouts[rel] = None
    if not exists(rel):
        problem("missing layout %s (%s)" % (rel, who))
        return None
    try:
        with open(os.path.join(RES, rel), encoding="utf-8") as f:
            data = json.load(f)
    except ValueError as error:
        problem("damaged layout %s: %s" % (rel, error))
        return None

    def walk(node):
        for field in LAYOUT_PICTURE_FIELDS:
            need_picture(node.get(field), rel)
        kind = node.get("kind", "Node")
        file = node.get("file")
        if kind == "Particle" and named(file):
            particle(file, rel)
        elif kind == "Skeleton" and named(file):
            skeleton(file, node.get("atlas"), rel)
        elif kind == "ProjectNode" and named(file):
            layout(file, rel)
        for field in ("font", "titleFont", "fnt"):
            if named(node.get(field)) and not exists(node[field]):
                problem("missing font %s (%s)" % (node[field], rel))
        for child in node.get("children", []):
            walk(child)

    walk(data.get("root", {}))
    timeline = data.get("timeline", {})
    for track in timeline.get("tracks", []):
        for key in track.get("image", []):
            need_picture(key.get("value"), rel + " timeline")
    names = [a.get("name") for a in timeline.get("animations", [])]
    checked_layouts[rel] = names
    return names


def particle(rel, who):
    if not exists(rel):
        problem("missing particle %s (%s)" % (rel, who))
        return
    texture = plist_string(os.path.join(RES, rel), "textureFileName")
    if named(texture):
        need_picture(os.path.join(os.path.dirname(rel), texture), rel)


def sheet(rel, who):
    if not exists(rel):
        problem("missing sheet %s (%s)" % (rel, who))
        return
    texture = plist_string(os.path.join(RES, rel), "textureFileName") or (
        os.path.basename(rel)[:-len(".plist")] + ".png")
    if not exists(os.path.join(os.path.dirname(rel), texture)):
        problem("missing sheet picture %s (%s)" % (texture, rel))


def skeleton(rel, atlas, who):
    """Checks a skeleton pair; gives its animation names or None."""
    if not exists(rel):
        problem("missing skeleton %s (%s)" % (rel, who))
        return None
    if named(atlas):
        if not exists(atlas):
            problem("missing atlas %s (%s)" % (atlas, who))
        else:
            with open(os.path.join(RES, atlas), encoding="utf-8") as f:
                for line in f:
                    page = line.strip()
                    if page.endswith((".png", ".jpg")) and not exists(
                            os.path.join(os.path.dirname(atlas), page)):
                        problem("missing atlas page %s (%s)" % (page, atlas))
    with open(os.path.join(RES, rel), encoding="utf-8") as f:
        data = json.load(f)
    return [a.get("name") for a in data.get("animations", [])]


def armature(rel, who):
    """Checks an armature project; gives {armature name: [movement names]} or None."""
    if not exists(rel):
        problem("missing armature %s (%s)" % (rel, who))
        return None
    with open(os.path.join(RES, rel), encoding="utf-8") as f:
        data = json.load(f)
    for name in data.get("sheets", []):
        sheet(os.path.join(os.path.dirname(rel), name), rel)
    return {a.get("name"): [m.get("name") for m in a.get("movements", [])]
            for a in data.get("armatures", [])}


def braces(text):
    return [int(v) for v in str(text).strip("{}").split(",") if v.strip()]


# --- The tables ------------------------------------------------------------------------

for image in table("Images"):
    need_picture(image["Path"], "Images %d" % image["ID"])
for avatar in table("Avatar"):
    need_picture(avatar["UIIcon"], "Avatar %d" % avatar["AvatarID"])
    need_picture(avatar["AniIcon"], "Avatar %d" % avatar["AvatarID"])
for toy in table("Toy"):
    need_picture(toy["BigIcon"], "Toy %d" % toy["ID"])
    need_picture(toy["DamageIcon"], "Toy %d" % toy["ID"])
    need_picture(toy["RepiareMask"], "Toy %d mask" % toy["ID"])
for module in table("Module"):
    need_picture(module["Icon"], "Module %d" % module["ID"])
    need_picture(module.get("Preview"), "Module %d" % module["ID"])
for item in table("Item"):
    need_picture(item.get("Image"), "Item %d" % item["ID"])
for reward in table("Rewards"):
    who = "Rewards %d" % reward["ID"]
    if reward["Type"] <= 2:
        names = layout("ui/" + reward["AniFileName"], who)
        if names is not None and "touch" not in names:
            problem("layout ui/%s lacks the timeline \"touch\" (%s)" % (reward["AniFileName"], who))
    else:
        need_picture(reward["AniFileName"], who)

for ani in table("Ani"):
    who = "Ani %d" % ani["ID"]
    path = ani["FilePath"]
    if path.endswith(".csb"):
        names = layout(path, who)
        if names is not None and named(ani["AniName"]) and ani["AniName"] not in names:
            problem("layout %s lacks the timeline \"%s\" (%s)" % (path, ani["AniName"], who))
    else:
        armatures = armature(path, who)
        if armatures is not None:
            if ani["FileName"] not in armatures:
                problem("armature %s lacks \"%s\" (%s)" % (path, ani["FileName"], who))
            elif named(ani["AniName"]) and ani["AniName"] not in armatures[ani["FileName"]]:
                problem("armature %s lacks the movement \"%s\" (%s)" % (path, ani["AniName"], who))

# The station items play these timelines of their Ani layout (see ItemWidget.h).
ITEM_TIMELINES = ("aniStand", "aniTouch", "aniDraging", "aniRelease", "aniTrigger",
                  "aniTriggerStand", "aniHit")
anis = {ani["ID"]: ani for ani in table("Ani")}
for item in table("Item"):
    ani = anis.get(item["ArmatureID"])
    if item["AniType"] == 0 or ani is None or not ani["FilePath"].endswith(".csb"):
        continue
    names = layout(ani["FilePath"], "Item %d" % item["ID"])
    for name in ITEM_TIMELINES:
        if names is not None and name not in names:
            problem("layout %s lacks the timeline \"%s\" (Item %d)" % (ani["FilePath"], name,
                                                                     item["ID"]))

role_actions = {}
for action in table("RoleAction"):
    role_actions.setdefault(action["ID"], []).append(action["ActionName"])
for role in table("Role"):
    who = "Role %d" % role["ID"]
    names = skeleton(role["Json"], role["Atals"], who)
    for action in role_actions.get(role["ID"], []):
        if names is not None and action not in names:
            problem("skeleton %s lacks \"%s\" (%s)" % (role["Json"], action, who))

for sound in table("Sound"):
    if named(sound["MusicFile"]):
        rel = sound["AndroidFile"] + sound["MusicFile"] + ".ogg"
        if not exists(rel):
            problem("missing sound %s (Sound %d)" % (rel, sound["SoundID"]))

for group in table("Gather"):
    sheet(group["Dir"] + group["File"] + ".plist", "Gather %d" % group["ID"])

# --- Every other layout of the pack, for the pictures and files it names ------------------

def is_layout(rel):
    if rel.endswith(".csb"):
        return True
    if not (rel.startswith("Minigames/") and rel.endswith(".json")):
        return False
    # Mini-game folders also hold armature projects; a layout has a root node.
    with open(os.path.join(RES, rel), encoding="utf-8") as f:
        try:
            return "root" in json.load(f)
        except ValueError:
            return True


for folder in ("ui", "imgs/xinzeng", "Minigames"):
    for base, _, files in os.walk(os.path.join(RES, folder)):
        for name in sorted(files):
            rel = os.path.relpath(os.path.join(base, name), RES)
            if is_layout(rel):
                layout(rel, "pack")

for line in problems:
    print(line)
print("%d problem(s); %d layouts checked" % (len(problems), len(checked_layouts)))
sys.exit(1 if problems else 0)
