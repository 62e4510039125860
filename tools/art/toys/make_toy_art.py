#!/usr/bin/env python3
"""Draws the pictures of the toy shelf, the toy repair pop-up and the reward showcase
(plain shapes, no text), the dirt sheet of resource group 5 whose pixels the cleaning
counts, the stitch skeleton, the toy-appearing armature, and writes the four layouts of
those screens. Standard library only; writes under res/. Run once after a change."""
import json
import math
import os
import random
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
RES = os.path.join(ROOT, "res")


class Picture:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def blend(self, x, y, c):
        if not (0 <= x < self.w and 0 <= y < self.h):
            return
        d = self.px[y * self.w + x]
        a = c[3] / 255.0
        out_a = a + d[3] / 255.0 * (1 - a)
        if out_a <= 0:
            return
        for i in range(3):
            d[i] = int((c[i] * a + d[i] * d[3] / 255.0 * (1 - a)) / out_a)
        d[3] = int(round(out_a * 255))

    def shape(self, inside, c, box=None):
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                if inside(x + 0.5, y + 0.5):
                    self.blend(x, y, c)

    def rect(self, x0, y0, x1, y1, c):
        self.shape(lambda x, y: True, c, (int(x0), int(y0), int(x1), int(y1)))

    def circle(self, cx, cy, r, c):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, c,
                   (int(cx - r) - 1, int(cy - r) - 1, int(cx + r) + 2, int(cy + r) + 2))

    def ring(self, cx, cy, r, width, c):
        self.shape(lambda x, y: (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r, c,
                   (int(cx - r) - 1, int(cy - r) - 1, int(cx + r) + 2, int(cy + r) + 2))

    def rounded(self, x0, y0, x1, y1, r, c):
        def inside(x, y):
            qx = max(x0 + r - x, 0, x - (x1 - r))
            qy = max(y0 + r - y, 0, y - (y1 - r))
            return x0 <= x <= x1 and y0 <= y <= y1 and qx * qx + qy * qy <= r * r
        self.shape(inside, c, (int(x0), int(y0), int(x1) + 1, int(y1) + 1))

    def polygon(self, points, c):
        def inside(x, y):
            hit = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.shape(inside, c, (int(min(xs)), int(min(ys)), int(max(xs)) + 1, int(max(ys)) + 1))

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                self.px[(oy + y) * self.w + ox + x] = list(other.px[y * other.w + x])

    def save(self, rel):
        path = os.path.join(RES, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        raw = b"".join(b"\x00" + bytes(v for p in self.px[y * self.w:(y + 1) * self.w] for v in p)
                       for y in range(self.h))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
        png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)) +
               chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
        with open(path, "wb") as f:
            f.write(png)


def write_text(rel, text):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def write_json(rel, data):
    write_text(rel, json.dumps(data, indent=1) + "\n")


TOY_COLOURS = [(200, 140, 90), (220, 60, 60), (120, 130, 150), (240, 150, 190), (250, 220, 60),
               (60, 160, 90)]


def toy_picture(n, broken):
    """The toy n as a face-like blob; the broken one is greyed with a crack."""
    p = Picture(64, 64)
    c = TOY_COLOURS[n - 1]
    if broken:
        c = tuple(int(v * 0.55 + 60) for v in c)
    p.rounded(8, 12, 56, 60, 14, c + (255,))
    p.circle(22, 28, 5, (40, 40, 40, 255))
    p.circle(42, 28, 5, (40, 40, 40, 255))
    p.rect(22, 44, 42, 48, (90, 40, 40, 255))
    if n in (1, 4):
        p.circle(14, 12, 8, c + (255,))
        p.circle(50, 12, 8, c + (255,))
    if broken:
        p.polygon([(30, 12), (36, 24), (28, 34), (34, 46), (30, 46), (24, 34), (32, 24), (26, 12)],
                  (60, 40, 30, 255))
    return p


def dirt_picture(seed, size=240):
    """Blotchy mud covering the whole square: every pixel keeps some alpha, so the cleaning
    has to wipe all of it."""
    rnd = random.Random(seed)
    blobs = [(rnd.uniform(0, size), rnd.uniform(0, size), rnd.uniform(18, 46)) for _ in range(40)]
    p = Picture(size, size)
    for y in range(size):
        for x in range(size):
            k = 0.0
            for bx, by, br in blobs:
                d = math.hypot(x - bx, y - by)
                if d < br:
                    k = max(k, 1 - d / br)
            alpha = int(110 + 120 * k)
            shade = int(20 * math.sin(x * 0.3) * math.cos(y * 0.27))
            p.px[y * size + x] = [110 + shade, 80 + shade, 45, alpha]
    return p


def build_pictures():
    # Toy shelf.
    bg = Picture(96, 64, (250, 230, 200, 255))
    bg.rect(0, 48, 96, 64, (200, 160, 120, 255))
    bg.save("imgs/toy/ui_toy_bg.png")
    cab = Picture(60, 54, (0, 0, 0, 0))
    cab.rounded(0, 0, 59, 53, 4, (150, 95, 55, 255))
    for row in (16, 33, 50):
        cab.rect(2, row, 58, row + 3, (110, 65, 35, 255))
    cab.save("imgs/toy/ui_toy_cabinets.png")
    balloon = Picture(32, 48)
    balloon.circle(16, 16, 14, (240, 80, 110, 255))
    balloon.rect(15, 30, 17, 48, (90, 90, 90, 255))
    balloon.save("imgs/toy/ui_toy_balloon.png")
    dot = Picture(8, 8)
    dot.circle(4, 4, 3.5, (255, 255, 255, 160))
    dot.save("imgs/toy/ui_toy_dot.png")
    for n in range(1, 7):
        toy_picture(n, False).save("imgs/toy/toy_big_%d.png" % n)
        toy_picture(n, True).save("imgs/toy/toy_damage_%d.png" % n)

    # Toy repair.
    tray = Picture(52, 84)
    tray.rounded(0, 0, 51, 83, 8, (120, 190, 220, 255))
    tray.rounded(4, 4, 47, 79, 6, (170, 220, 240, 255))
    tray.save("imgs/toy/ui_repair_tray.png")
    needle = Picture(12, 32)
    needle.polygon([(6, 31), (4, 4), (8, 4)], (200, 200, 210, 255))
    needle.ring(6, 4, 3.5, 1.5, (160, 160, 170, 255))
    needle.save("imgs/toy/ui_repair_needle.png")
    glow = Picture(16, 40)
    glow.rounded(0, 0, 15, 39, 7, (255, 250, 150, 120))
    glow.save("imgs/toy/ui_repair_needle_glow.png")
    rag = Picture(40, 30)
    rag.rounded(0, 0, 39, 29, 6, (250, 240, 120, 255))
    for x in range(4, 40, 8):
        rag.rect(x, 0, x + 2, 30, (230, 200, 90, 255))
    rag.save("imgs/toy/ui_repair_rag.png")
    close = Picture(40, 40)
    close.circle(20, 20, 19, (230, 80, 80, 255))
    close.polygon([(11, 14), (14, 11), (29, 26), (26, 29)], (255, 255, 255, 255))
    close.polygon([(26, 11), (29, 14), (14, 29), (11, 26)], (255, 255, 255, 255))
    close.save("imgs/toy/ui_btn_close.png")
    for n in range(1, 5):
        d = Picture(60, 30)
        # The tear closes a little more with each stitch.
        width = 26 - n * 6
        d.polygon([(4, 15), (30, 15 - width / 2), (56, 15), (30, 15 + width / 2)], (90, 30, 30, 255))
        for k in range(n - 1):
            d.rect(14 + k * 12, 4, 16 + k * 12, 26, (255, 255, 255, 255))
        d.save("imgs/toy/ui_repair_damage_%d.png" % n)
    for n in range(1, 7):
        body = Picture(60, 60)
        c = TOY_COLOURS[n - 1]
        body.rounded(2, 2, 58, 58, 12, c + (255,))
        body.circle(20, 22, 4, (40, 40, 40, 255))
        body.circle(40, 22, 4, (40, 40, 40, 255))
        body.save("imgs/toy/ui_repair_toy_%d.png" % n)
    chip = Picture(24, 24)
    chip.polygon([(12, 1), (23, 12), (12, 23), (1, 12)], (90, 200, 240, 255))
    chip.save("imgs/toy/ui_repair_chip.png")
    mask = Picture(24, 24)
    mask.ring(12, 12, 11, 2, (255, 255, 255, 200))
    mask.save("imgs/toy/ui_repair_chip_mask.png")
    stitch = Picture(16, 16)
    stitch.rect(7, 0, 9, 16, (255, 255, 255, 255))
    stitch.save("skeleton/button/skeleton.png")
    appear = Picture(16, 16)
    appear.circle(8, 8, 7, (255, 240, 150, 200))
    appear.save("animation/ToyAppear/ToyAppear.png")

    # The dirt sheet of group 5: two frames side by side.
    sheet = Picture(480, 240)
    sheet.paste(dirt_picture(2), 0, 0)
    sheet.paste(dirt_picture(5), 240, 0)
    sheet.save("imgs/sheets/toy.png")

    # Reward showcase.
    sbg = Picture(96, 64, (255, 240, 220, 255))
    sbg.rect(0, 0, 96, 6, (240, 200, 160, 255))
    sbg.save("imgs/reward/ui_showcase_bg.png")
    tools = Picture(22, 64, (250, 180, 90, 255))
    tools.save("imgs/reward/ui_showcase_tools.png")
    listbg = Picture(44, 64, (255, 220, 150, 255))
    listbg.save("imgs/reward/ui_showcase_list.png")
    tab = Picture(36, 40)
    tab.rounded(0, 0, 35, 39, 8, (255, 250, 230, 255))
    tab.save("imgs/reward/ui_showcase_tab.png")
    shadow = Picture(8, 64, (0, 0, 0, 60))
    shadow.save("imgs/reward/ui_showcase_shadow.png")
    arrow = Picture(30, 20)
    arrow.polygon([(15, 2), (28, 18), (2, 18)], (240, 120, 40, 255))
    arrow.save("imgs/reward/ui_showcase_arrow.png")
    dish = Picture(64, 24)
    dish.rounded(0, 4, 63, 23, 10, (230, 230, 240, 255))
    dish.save("imgs/reward/ui_showcase_dish.png")
    marker = Picture(40, 40)
    marker.ring(20, 20, 19, 3, (255, 255, 255, 255))
    marker.save("imgs/reward/ui_showcase_marker.png")
    to1 = Picture(20, 24)
    to1.polygon([(10, 23), (19, 10), (13, 10), (13, 0), (7, 0), (7, 10), (1, 10)], (80, 200, 80, 255))
    to1.save("imgs/reward/ui_showcase_to.png")
    entry = Picture(36, 26)
    entry.rounded(0, 0, 35, 25, 6, (255, 255, 255, 255))
    entry.save("imgs/reward/ui_showcase_entry.png")
    lock = Picture(20, 24)
    lock.rounded(2, 10, 18, 23, 3, (120, 120, 120, 255))
    lock.ring(10, 10, 7, 2, (120, 120, 120, 255))
    lock.save("imgs/reward/ui_showcase_lock.png")
    new = Picture(20, 20)
    new.circle(10, 10, 9, (240, 40, 40, 255))
    new.save("imgs/reward/ui_showcase_new.png")
    for n in range(1, 17):
        icon = Picture(50, 50)
        hue = (n * 47) % 255
        icon.rounded(2, 2, 47, 47, 10, (hue, 255 - hue, (hue * 3) % 255, 255))
        icon.circle(25, 25, 10 + n % 5, (255, 255, 255, 200))
        icon.save("imgs/reward/reward_icon_%d.png" % n)


def build_data():
    write_text("imgs/sheets/toy.plist", """<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>toy_dirt_2.png</key><dict>
      <key>frame</key><string>{{0,0},{240,240}}</string>
      <key>rotated</key><false/>
    </dict>
    <key>toy_dirt_5.png</key><dict>
      <key>frame</key><string>{{240,0},{240,240}}</string>
      <key>rotated</key><false/>
    </dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>toy.png</string></dict>
</dict></plist>
""")
    # The stitch: one pass of 1 s, played once per stitch.
    write_json("skeleton/button/skeleton.json", {
        "skeleton": {"x": -30, "y": -30, "width": 60, "height": 60},
        "bones": [{"name": "root"}],
        "skins": [{"name": "default"}],
        "animations": [{"name": "animation", "duration": 1.0}],
    })
    write_text("skeleton/button/skeleton.atlas", "\nskeleton.png\nsize: 16,16\nformat: RGBA8888\n")
    # A broken toy appearing on the shelf: once, 0.6 s.
    write_json("animation/ToyAppear/ToyAppear.json", {
        "armatures": [{"name": "ToyAppear", "bounds": [-40, -40, 80, 80],
                       "movements": [{"name": "appear", "duration": 0.6, "loop": False}]}],
    })


def iv(name, image, pos, size, **extra):
    node = {"kind": "ImageView", "name": name, "position": list(pos), "size": list(size)}
    if image:
        node["image"] = image
    node.update(extra)
    return node


def panel(name, pos, size, children=None, **extra):
    node = {"kind": "Panel", "name": name, "position": list(pos), "size": list(size)}
    if children:
        node["children"] = children
    node.update(extra)
    return node


def build_toy_layout():
    # Shelf places: toys 2r+1 and 2r+2 share shelf r; each toy has three places.
    locations = []
    configs = []
    for k in range(6):
        row, side = divmod(k, 2)
        locations.append(panel("Panel_%d" % (k + 1), (40 + side * 270, 380 - row * 170), (230, 110)))
        items = [iv("Item_%d" % (i + 1), None, (40 + i * 75, 55), (70, 90),
                    children=[iv("Img_Item_Tip", "imgs/toy/ui_toy_dot.png", (35, 45), (8, 8))])
                 for i in range(3)]
        configs.append({"kind": "Node", "name": "Config_%d" % (k + 1), "children": items})
    balloon = lambda name, x: {"kind": "Node", "name": name, "position": [x, 520], "zOrder": -1,
                               "children": [iv("Img_Balloon", "imgs/toy/ui_toy_balloon.png", (0, 0), (64, 96))]}
    root = {"kind": "Node", "name": "UI_Toy", "size": [960, 640], "children": [
        iv("Img_Bg", "imgs/toy/ui_toy_bg.png", (480, 320), (960, 640)),
        iv("Img_Cabinets", "imgs/toy/ui_toy_cabinets.png", (640, 300), (600, 540), children=[
            balloon("Node_Balloon_Left", 20), balloon("Node_Balloon_Right", 580),
            panel("Panel_Location", (0, 0), (600, 540), locations)]),
        panel("Panel_Hero", (0, 0), (960, 640), [
            iv("Img_Hero_Dot", "imgs/toy/ui_toy_dot.png", (170, 110), (8, 8), opacity=0)]),
        panel("Panel_Sell", (0, 0), (960, 640)),
        panel("Panel_Config", (0, 0), (960, 640), configs),
    ]}
    tracks = []
    for name, x, dy in (("Node_Balloon_Left", 20, 16), ("Node_Balloon_Right", 580, -16)):
        tracks.append({"node": name, "position": [
            {"frame": 0, "value": [x, 520], "ease": "sineInOut"},
            {"frame": 60, "value": [x, 520 + dy], "ease": "sineInOut"},
            {"frame": 120, "value": [x, 520]}]})
    write_json("ui/UI_Toy.csb", {"root": root, "timeline": {"fps": 60, "animations": [], "tracks": tracks}})


def build_repair_layouts():
    tray_children = [
        iv("Img_Neelde", "imgs/toy/ui_repair_needle.png", (130, 300), (36, 96), children=[
            iv("Img_Neelde_Animation", "imgs/toy/ui_repair_needle_glow.png", (18, 48), (48, 120),
               visible=False),
            iv("Img_Neelde_Block", "imgs/toy/ui_toy_dot.png", (18, 6), (16, 16), opacity=0)]),
        iv("Img_Rag", "imgs/toy/ui_repair_rag.png", (130, 170), (120, 90), children=[
            iv("Img_Rag_Dot", "imgs/toy/ui_toy_dot.png", (60, 45), (8, 8), opacity=0)]),
    ] + [iv("Img_Chips_Dot%d" % k, "imgs/toy/ui_toy_dot.png", (130, 360 - k * 90), (8, 8))
         for k in (1, 2, 3)]
    root = {"kind": "Node", "name": "UI_Module_StudyRoom_Toy", "size": [960, 640], "children": [
        # Modal: the dimmed panel takes every touch below the tools.
        panel("Panel_Game", (-600, -400), (3000, 2000), touch=True, bgColor=[0, 0, 0], bgOpacity=140),
        panel("Panel_Item", (0, 0), (960, 640)),
        panel("Panel_Tools", (0, 0), (960, 640), [
            iv("Img_Tray", "imgs/toy/ui_repair_tray.png", (1250, 320), (260, 420), children=tray_children),
            iv("Img_Tray_Dot1", "imgs/toy/ui_toy_dot.png", (830, 320), (8, 8), opacity=0),
            iv("Img_Tray_Dot2", "imgs/toy/ui_toy_dot.png", (1250, 320), (8, 8), opacity=0)]),
        {"kind": "Button", "name": "Btn_Close", "position": [700, 575], "size": [80, 80],
         "normal": "imgs/toy/ui_btn_close.png", "zOrder": 100},
    ]}
    write_json("ui/UI_Module_StudyRoom_Toy.csb", {"root": root})

    toys = []
    types = {1: 0, 2: 1, 3: 2, 4: 0, 5: 1, 6: 2}
    for n in range(1, 7):
        children = [iv("Img_Toy", "imgs/toy/ui_repair_toy_%d.png" % n, (120, 120), (240, 240))]
        if types[n] == 0:
            children += [iv("Img_Repair_Damage%d" % d, "imgs/toy/ui_repair_damage_%d.png" % d,
                            (120, 130), (150, 70), visible=(d == 1)) for d in range(1, 5)]
            children += [iv("Img_Repair_Dot%d" % d, "imgs/toy/ui_toy_dot.png", (60 + d * 25, 130),
                            (8, 8), opacity=0) for d in range(1, 5)]
        elif types[n] == 1:
            children.append(iv("Img_Repair_Mask", "imgs/toy/ui_repair_chip_mask.png", (120, 120),
                               (240, 240)))
        else:
            places = [(60, 180), (180, 180), (60, 60), (180, 60)]
            for c, (x, y) in enumerate(places[:3], start=1):
                children.append(iv("Img_Repair_Chip%d" % c, "imgs/toy/ui_repair_chip.png", (x, y),
                                   (70, 70), tag=1))
                children.append(iv("Img_Repair_Chip%d_Mask" % c, "imgs/toy/ui_repair_chip_mask.png",
                                   (x, y), (80, 80), visible=False))
        toys.append(panel("Node_Toy_%d" % n, (-120, -120), (240, 240), children, visible=False))
    write_json("ui/Node_Toy_Repair.csb", {"root": {"kind": "Node", "name": "Node_Toy_Repair",
                                                   "children": toys}})


def build_showcase_layout():
    slots = []
    markers = []
    for n in range(1, 10):
        row, col = divmod(n - 1, 3)
        x, y = col * 165, 230 - row * 115
        slots.append(panel("Panel_Item%d" % n, (x, y), (150, 100)))
        markers.append(iv("Img_Node%d" % n, "imgs/reward/ui_showcase_marker.png", (x + 75, y + 50),
                          (60, 60), visible=False, children=[
                              iv("Img_To1", "imgs/reward/ui_showcase_to.png", (30, 70), (30, 36))]))
    tabs = [iv("Img_ItemBg_%d" % n, "imgs/reward/ui_showcase_tab.png", (55, 580 - n * 110), (90, 100),
               touch=True, children=([iv("Img_New_%d" % n, "imgs/reward/ui_showcase_new.png", (80, 90),
                                         (24, 24), visible=False)] if n <= 2 else []))
            for n in range(1, 5)]
    lists = [{"kind": "ListView", "name": "ListView_%d" % n, "direction": "vertical",
              "position": [20, 60], "size": [180, 520], "gap": 10, "bounce": True,
              "gravity": "centerHorizontal", "visible": n == 1} for n in range(1, 5)]
    template = iv("Img_ItemBg", "imgs/reward/ui_showcase_entry.png", (-2000, -2000), (170, 120),
                  cascadeOpacity=False, children=[
                      iv("Img_Icon", None, (85, 60), (100, 100)),
                      iv("Img_Lock", "imgs/reward/ui_showcase_lock.png", (140, 30), (30, 36), visible=False),
                      iv("Img_New", "imgs/reward/ui_showcase_new.png", (150, 100), (24, 24), visible=False)])
    root = {"kind": "Node", "name": "UI_Reward_Show", "size": [960, 640], "children": [
        iv("Img_Bg", "imgs/reward/ui_showcase_bg.png", (480, 320), (960, 640)),
        iv("Img_Box", "imgs/reward/box_1.png", (320, 320), (560, 480)),
        panel("Panel_Reward", (80, 125), (480, 330), slots + markers),
        iv("Img_Title", "imgs/reward/title_6.png", (320, 575), (360, 70)),
        iv("Img_Shadow", "imgs/reward/ui_showcase_shadow.png", (940, 320), (40, 640)),
        panel("Panel_Dish", (700, -60), (160, 60), [
            iv("Img_Dish", "imgs/reward/ui_showcase_dish.png", (80, 30), (160, 60))],
              anchor=[0.5, 0.5], visible=False),
        iv("Img_DishPot1", None, (700, -60), (8, 8)),
        iv("Img_DishPot2", None, (700, 60), (8, 8)),
        iv("Img_ToyPot", None, (700, 130), (8, 8)),
        iv("Img_Item_Bg", "imgs/reward/ui_showcase_list.png", (860, 320), (220, 640), anchor=[1, 0.5],
           children=lists + [
               {"kind": "Button", "name": "Btn_1", "position": [110, 610], "size": [60, 40],
                "normal": "imgs/reward/ui_showcase_arrow.png"},
               {"kind": "Button", "name": "Btn_2", "position": [110, 30], "size": [60, 40],
                "normal": "imgs/reward/ui_showcase_arrow.png", "rotation": 180},
               template]),
        iv("Img_Tools_Bg", "imgs/reward/ui_showcase_tools.png", (960, 320), (110, 640), anchor=[1, 0.5],
           children=tabs),
    ]}
    write_json("ui/UI_Reward_Show.csb", {"root": root})


if __name__ == "__main__":
    build_pictures()
    build_data()
    build_toy_layout()
    build_repair_layouts()
    build_showcase_layout()
