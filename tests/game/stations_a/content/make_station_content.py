#!/usr/bin/env python3
"""Writes the content of the four bread stations (fridge, mixing bowl, oven, knife): their
layouts, placeholder pictures (plain shapes), particle lists and, when nobody made them
yet, the item animations and ingredient particles they load. Standard library only; run
again after changing a shape or a position."""
import json
import os
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                     "..", ".."))
RES = os.path.join(ROOT, "res")


# --- Pictures -------------------------------------------------------------------------

def png_bytes(w, h, rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def picture(path, w, h, fill, border=None, shape="rect"):
    """A filled rectangle or ellipse with an optional darker border, transparent outside."""
    full = os.path.join(RES, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    border = border or tuple(max(0, c - 60) for c in fill[:3]) + (fill[3],)
    rows = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            if shape == "ellipse":
                dx = (x + 0.5 - w / 2) / (w / 2)
                dy = (y + 0.5 - h / 2) / (h / 2)
                d = dx * dx + dy * dy
                if d > 1:
                    row += b"\x00\x00\x00\x00"
                elif d > 0.8:
                    row += bytes(border)
                else:
                    row += bytes(fill)
            else:
                edge = min(x, y, w - 1 - x, h - 1 - y)
                row += bytes(border if edge < 3 else fill)
        rows.append(bytes(row))
    with open(full, "wb") as f:
        f.write(png_bytes(w, h, rows))


def solid(path, w, h, fill):
    full = os.path.join(RES, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    row = bytes(fill) * w
    with open(full, "wb") as f:
        f.write(png_bytes(w, h, [row] * h))


# --- Particles ------------------------------------------------------------------------

def particle(path, keys, only_if_absent=False):
    full = os.path.join(RES, path)
    if only_if_absent and os.path.exists(full):
        return
    os.makedirs(os.path.dirname(full), exist_ok=True)
    body = ""
    for k, v in keys.items():
        if isinstance(v, int):
            body += "<key>%s</key><integer>%d</integer>" % (k, v)
        else:
            body += "<key>%s</key><real>%s</real>" % (k, repr(float(v)))
    with open(full, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>%s</dict>'
                '</plist>\n' % body)


BURST = {"duration": 0.3, "maxParticles": 24, "emissionRate": 80.0, "particleLifespan": 0.6,
         "angle": 90.0, "angleVariance": 180.0, "speed": 140.0, "speedVariance": 40.0,
         "startParticleSize": 18.0, "finishParticleSize": 4.0, "positionType": 0}


def colored(base, r, g, b):
    keys = dict(base)
    keys.update({"startColorRed": r, "startColorGreen": g, "startColorBlue": b,
                 "startColorAlpha": 1.0, "finishColorRed": r, "finishColorGreen": g,
                 "finishColorBlue": b, "finishColorAlpha": 0.0})
    return keys


# --- Layouts --------------------------------------------------------------------------

def iv(name, image, pos, size, **extra):
    node = {"kind": "ImageView", "name": name, "image": image, "position": list(pos),
            "size": list(size)}
    node.update(extra)
    return node


def panel(name, pos, size, children=None, **extra):
    node = {"kind": "Panel", "name": name, "position": list(pos), "size": list(size)}
    if children:
        node["children"] = children
    node.update(extra)
    return node


def layout(path, name, children, timeline=None):
    doc = {"root": {"kind": "Node", "name": name, "size": [960, 640], "children": children}}
    if timeline:
        doc["timeline"] = timeline
    full = os.path.join(RES, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


BTN_NEXT = "imgs/station/ui_btn_next.png"
DOT = "imgs/station/ui_dot.png"


def button_panel():
    # A full-window holder: the button keeps its distance from the right and bottom edges.
    return panel("Panel_Button", (0, 0), (960, 640), [
        {"kind": "Button", "name": "Btn_Next", "position": [870, 185], "size": [150, 100],
         "normal": BTN_NEXT}])


MATERIALS = ["mianfen", "jidan", "jiaomu", "huangyou", "shui", "milk", "mangguo", "tang"]
MATERIAL_COLORS = [(245, 240, 225, 255), (250, 220, 140, 255), (200, 160, 110, 255),
                   (250, 225, 90, 255), (120, 190, 245, 255), (250, 250, 250, 255),
                   (250, 170, 50, 255), (235, 235, 245, 255)]


def material_picture(n, held=False):
    return "imgs/material/base/ui_item_cailiao_%s_%s.png" % (MATERIALS[n - 1],
                                                            "nosd" if held else "1")


def make_get_material():
    g = "imgs/material/get/"
    shelves = []
    for n in range(1, 9):
        col, row = (n - 1) % 2, (n - 1) // 2
        shelves.append(iv("Img_Item%d" % n, material_picture(n), (80 + 160 * col, 400 - 110 * row),
                          (100, 100)))
    desk_children = []
    for n in range(1, 6):
        x = 52 + 104 * (n - 1)
        desk_children.append(iv("Img_Item_Tag%d" % n, g + "ui_desk_tag.png", (x, 80), (80, 30)))
        desk_children.append(iv("Img_Item%d" % n, material_picture(n), (x, 170), (80, 80), tag=1))
    layout("ui/UI_Get_Material.csb", "UI_Get_Material", [
        iv("Img_Bg", g + "ui_bg.png", (480, 320), (960, 640)),
        panel("Panel_Game", (0, 0), (960, 640), [
            iv("Img_IceBox", g + "ui_icebox.png", (250, 330), (360, 520), children=[
                iv("Img_IceBoxDoor2", g + "ui_icebox_door2.png", (-50, 260), (100, 520),
                   visible=False),
                {"kind": "Particle", "name": "Particle_CoolAir",
                 "file": "animation/effect_lengqi.plist", "position": [180, 40]},
                iv("Img_IceBoxDoor1", g + "ui_icebox_door1.png", (180, 260), (360, 520)),
            ]),
            panel("Panel_Items", (90, 100), (320, 460), shelves, visible=False),
            iv("Img_Desk", g + "ui_desk.png", (700, 200), (520, 260), children=desk_children),
            iv("Img_Percent", g + "ui_bar_bg.png", (480, 600), (420, 40), children=[
                {"kind": "LoadingBar", "name": "Loading_Bar", "image": g + "ui_bar.png",
                 "percent": 0, "direction": "left", "position": [210, 20], "size": [400, 24]},
            ]),
        ]),
        button_panel(),
    ])
    solid(g + "ui_bg.png", 96, 64, (235, 225, 205, 255))
    picture(g + "ui_icebox.png", 90, 130, (210, 235, 245, 255))
    picture(g + "ui_icebox_door1.png", 90, 130, (170, 215, 235, 255))
    picture(g + "ui_icebox_door2.png", 25, 130, (170, 215, 235, 255))
    picture(g + "ui_desk.png", 115, 65, (190, 140, 90, 255))
    picture(g + "ui_desk_tag.png", 80, 30, (255, 250, 220, 255))
    picture(g + "ui_bar_bg.png", 105, 10, (120, 90, 60, 255))
    picture(g + "ui_bar.png", 100, 6, (110, 210, 90, 255))
    for n in range(1, 9):
        picture(material_picture(n), 100, 100, MATERIAL_COLORS[n - 1], shape="ellipse")
        picture(material_picture(n, True), 110, 110, MATERIAL_COLORS[n - 1], shape="ellipse")


BOWL_CENTER = (480, 400)


def make_add_material():
    a = "imgs/material/add/"
    layers = []
    for n in range(1, 6):
        layers.append(iv("Img_Item%d" % n, a + "ui_layer_%d.png" % n, (150, 40 + 26 * n), (220, 30)))
        layers.append(iv("Img_Item%d_0" % n, a + "ui_layer_%d.png" % n, (150, 53 + 26 * n),
                         (200, 20)))
    card_lines = []
    for n in range(1, 6):
        card_lines.append(iv("Img_Item%d" % n, material_picture(n), (50, 230 - 46 * n), (44, 44),
                             children=[
                                 {"kind": "Text", "name": "Text_Count", "text": "x0",
                                  "fontSize": 26, "textColor": [90, 60, 30],
                                  "position": [100, 22]},
                                 iv("Img_Sel", a + "ui_check.png", (170, 22), (36, 36),
                                    visible=False),
                             ]))
    placeholders = []
    for n in range(1, 6):
        x = 90 + 180 * (n - 1)
        for suffix in ("", "_0"):
            placeholders.append(iv("Img_Material_%d%s" % (n, suffix), material_picture(n),
                                   (x, 80), (110, 110),
                                   children=[iv("Img_Sd_%d" % n, a + "ui_shadow.png", (55, 5),
                                                (100, 24))]))
    collisions = []
    for n in range(1, 6):
        for suffix in ("", "_0"):
            collisions.append(panel("Panel_Collision%d%s" % (n, suffix), BOWL_CENTER, (260, 200),
                                    anchor=[0.5, 0.5]))
    layout("ui/UI_Add_Material.csb", "UI_Add_Material", [
        iv("Img_Bg", a + "ui_bg.png", (480, 320), (960, 640)),
        panel("Panel_Game", (0, 0), (960, 640)),
        panel("Panel_Guo", (330, 290), (300, 220), [
            iv("Img_Bowl", a + "ui_bowl.png", (150, 110), (300, 220)),
            iv("Img_Part1", a + "ui_bowl_inside.png", (150, 110), (300, 220), children=layers),
        ]),
        iv("Img_Info", a + "ui_card.png", (830, 500), (240, 260), children=card_lines),
        *collisions,
        iv("Img_Center", a + "ui_shelf.png", (480, 190), (900, 160), children=placeholders),
        button_panel(),
    ], timeline={
        "fps": 60,
        "animations": [{"name": "addWater1", "start": 0, "end": 30},
                       {"name": "addWater2", "start": 31, "end": 60}],
        "tracks": [
            {"node": "Img_Item5", "scale": [{"frame": 0, "value": 0.6},
                                            {"frame": 30, "value": 1}]},
            {"node": "Img_Item5_0", "opacity": [{"frame": 31, "value": 0},
                                                {"frame": 60, "value": 255}]},
        ],
    })
    solid(a + "ui_bg.png", 96, 64, (240, 228, 200, 255))
    picture(a + "ui_bowl.png", 150, 110, (220, 220, 230, 255), shape="ellipse")
    solid(a + "ui_bowl_inside.png", 4, 4, (0, 0, 0, 0))
    for n in range(1, 6):
        picture(a + "ui_layer_%d.png" % n, 110, 15, MATERIAL_COLORS[n - 1])
    picture(a + "ui_card.png", 120, 130, (255, 250, 230, 255))
    picture(a + "ui_check.png", 36, 36, (90, 200, 80, 255), shape="ellipse")
    picture(a + "ui_shadow.png", 50, 12, (0, 0, 0, 90), shape="ellipse")
    picture(a + "ui_shelf.png", 225, 40, (200, 160, 120, 255))


def make_bake_bread():
    b = "imgs/bake/"
    seeds = []
    for i in range(12):
        seeds.append(iv("Img_Sesame%d" % i, b + "ui_sesame_seed.png",
                        (30 + (i % 6) * 40, 40 + (i // 6) * 50), (12, 18)))
    leftovers = []
    for n in range(1, 6):
        leftovers.append(iv("Img_Material_%d" % n, material_picture(n), (100 + 60 * n, 560), (50, 50),
                            children=[iv("Img_Sd_%d" % n, b + "ui_shadow.png", (25, 2), (46, 12))]))
    layout("ui/UI_Make_Bread.csb", "UI_Make_Bread", [
        iv("Img_Bg", b + "ui_bg.png", (480, 320), (960, 640)),
        iv("Img_Center", b + "ui_bg.png", (480, 320), (960, 640), children=leftovers),
        panel("Panel_Guo", (280, 140), (400, 300), [
            iv("Img_Pan", b + "ui_pan.png", (200, 110), (400, 220)),
            iv("Img_Part1", b + "ui_dough.png", (200, 130), (240, 120)),
            iv("Img_Part6", b + "ani_item_kaomianbao_1.png", (200, 140), (260, 150), children=[
                {"kind": "Particle", "name": "Particle_1", "file": "animation/effect_zhengqi.plist",
                 "position": [130, 150]}]),
            panel("Panel_Sesames", (70, 80), (260, 130), seeds),
            iv("Img_Part5", b + "ui_lid_closed.png", (200, 150), (330, 220)),
            iv("Img_Part4", b + "ui_lid_open.png", (200, 330), (320, 160)),
        ]),
        {"kind": "Button", "name": "Btn_Start", "position": [830, 300], "size": [150, 150],
         "normal": b + "ui_btn_start.png", "disabled": b + "ui_btn_start_off.png",
         "children": [iv("Img_Tip", b + "ani_item_guogai_anniu_2.png", (75, 75), (90, 90))]},
        iv("Img_Bar", b + "ui_bar_bg.png", (480, 128), (440, 44), children=[
            {"kind": "LoadingBar", "name": "Loading_Bar", "image": b + "ui_bar.png",
             "percent": 0, "direction": "left", "position": [220, 22], "size": [400, 24],
             "children": [iv("Img_Tag", b + "ui_bar_tag.png", (0, 12), (20, 44))]},
        ]),
        panel("Panel_Collision", (480, 280), (300, 200), anchor=[0.5, 0.5]),
        iv("Img_Pos", DOT, (760, 470), (8, 8)),
        iv("Img_Pos1", DOT, (1160, 470), (8, 8)),
        iv("Img_Pos2", DOT, (760, 470), (8, 8)),
        iv("Img_SesameBottle", b + "ui_sesame_bottle.png", (760, 470), (90, 130)),
        button_panel(),
    ])
    solid(b + "ui_bg.png", 96, 64, (230, 215, 195, 255))
    picture(b + "ui_pan.png", 200, 110, (90, 90, 100, 255), shape="ellipse")
    picture(b + "ui_dough.png", 120, 60, (250, 240, 215, 255), shape="ellipse")
    picture(b + "ani_item_kaomianbao_1.png", 130, 75, (240, 200, 130, 255), shape="ellipse")
    picture(b + "ani_item_kaomianbao_2.png", 130, 75, (205, 140, 60, 255), shape="ellipse")
    picture(b + "ui_lid_closed.png", 165, 110, (150, 160, 175, 200), shape="ellipse")
    picture(b + "ui_lid_open.png", 160, 80, (150, 160, 175, 255))
    picture(b + "ui_sesame_seed.png", 12, 18, (250, 245, 220, 255), shape="ellipse")
    picture(b + "ui_shadow.png", 46, 12, (0, 0, 0, 90), shape="ellipse")
    picture(b + "ui_btn_start.png", 75, 75, (240, 90, 70, 255), shape="ellipse")
    picture(b + "ui_btn_start_off.png", 75, 75, (160, 150, 150, 255), shape="ellipse")
    picture(b + "ani_item_guogai_anniu_1.png", 45, 45, (250, 230, 90, 255))
    picture(b + "ani_item_guogai_anniu_2.png", 45, 45, (255, 255, 255, 255), shape="ellipse")
    picture(b + "ui_bar_bg.png", 110, 11, (120, 90, 60, 255))
    picture(b + "ui_bar.png", 100, 6, (250, 150, 60, 255))
    picture(b + "ui_bar_tag.png", 10, 22, (200, 40, 40, 255))
    picture(b + "ui_sesame_bottle.png", 45, 65, (240, 235, 215, 255))


def make_cut_bread():
    c = "imgs/cut/"
    layout("ui/UI_Cut_Bread.csb", "UI_Cut_Bread", [
        iv("Img_Bg", c + "ui_bg.png", (480, 320), (960, 640)),
        iv("Img_Center", c + "ui_board.png", (480, 320), (960, 640), children=[
            iv("Img_Board", c + "ui_board.png", (480, 260), (520, 260)),
            iv("Img_BreadBottom", c + "ui_bread_bottom.png", (480, 250), (300, 100)),
            iv("Img_BreadTop", c + "ui_bread_top.png", (480, 330), (300, 110)),
            iv("Img_PosTop", DOT, (480, 500), (8, 8)),
            iv("Img_Line", c + "ui_line.png", (480, 300), (420, 8), visible=False),
            iv("Img_Pos", DOT, (830, 320), (8, 8)),
            iv("Img_Pos1", DOT, (720, 300), (8, 8)),
            iv("Img_Pos2", DOT, (380, 300), (8, 8)),
            iv("Img_Knife", c + "ui_knife.png", (830, 320), (240, 60), touch=True),
        ]),
        button_panel(),
    ])
    solid(c + "ui_bg.png", 96, 64, (225, 235, 225, 255))
    picture(c + "ui_board.png", 130, 65, (200, 160, 110, 255))
    picture(c + "ui_bread_bottom.png", 150, 50, (225, 160, 80, 255), shape="ellipse")
    picture(c + "ui_bread_top.png", 150, 55, (205, 140, 60, 255), shape="ellipse")
    picture(c + "ui_line.png", 105, 2, (90, 90, 90, 255))
    picture(c + "ui_knife.png", 120, 30, (200, 205, 215, 255))


# --- Item animations (records 601..605 and 608) ---------------------------------------

ITEM_ANIMATIONS = [
    ("ui/item/Ani_Flour.csb", 1, False),
    ("ui/item/Ani_Egg.csb", 2, False),
    ("ui/item/Ani_Yeast.csb", 3, True),
    ("ui/item/Ani_Butter.csb", 4, False),
    ("ui/item/Ani_Water.csb", 5, True),
    ("ui/item/Ani_Sesame.csb", 0, True),
]


def make_item_animation(path, material, dots):
    if os.path.exists(os.path.join(RES, path)):
        return
    image = material_picture(material, True) if material else "imgs/bake/ui_sesame_bottle.png"
    children = [iv("Img_Item", image, (0, 0), (100, 100))]
    if dots:
        children.append({"kind": "Node", "name": "Img_Dot_1", "position": [-30, -20]})
        children.append({"kind": "Node", "name": "Img_Dot_2", "position": [-30, -90]})
    doc = {"root": {"kind": "Node", "name": "Ani_Item", "children": children},
           "timeline": {
               "fps": 60,
               "animations": [
                   {"name": "aniStand", "start": 0, "end": 29},
                   {"name": "aniTouch", "start": 30, "end": 39},
                   {"name": "aniRelease", "start": 40, "end": 49},
                   {"name": "aniTrigger", "start": 50, "end": 59},
                   {"name": "aniHit", "start": 60, "end": 89},
                   {"name": "aniTriggerStand", "start": 90, "end": 99},
                   {"name": "aniDraging", "start": 100, "end": 109}],
               "tracks": [{"node": "Img_Item", "rotation": [
                   {"frame": 0, "value": 0}, {"frame": 60, "value": 0},
                   {"frame": 70, "value": -60}, {"frame": 85, "value": -60},
                   {"frame": 89, "value": 0}]}],
               "events": [{"frame": 75, "name": "OnHit"}]}}
    full = os.path.join(RES, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def make_particles():
    particle("animation/effect_jindu.plist", colored(BURST, 1.0, 0.9, 0.3), True)
    particle("animation/effect_quanbuwancheng.plist",
             colored(dict(BURST, maxParticles=60, speed=260.0, duration=0.6), 1.0, 0.8, 0.2), True)
    particle("animation/effect_wancheng_quanbu.plist",
             colored(dict(BURST, maxParticles=80, speed=300.0, duration=0.8), 1.0, 0.6, 0.9), True)
    particle("animation/effect_xuehua.plist",
             colored(dict(BURST, speed=80.0, gravityy=-60.0, duration=0.8), 0.9, 0.95, 1.0), True)
    # The layouts' own particle nodes run for ever.
    particle("animation/effect_lengqi.plist",
             colored({"duration": -1.0, "maxParticles": 20, "particleLifespan": 1.2, "angle": 270.0,
                      "angleVariance": 20.0, "speed": 40.0, "startParticleSize": 30.0,
                      "finishParticleSize": 60.0, "sourcePositionVariancex": 120.0,
                      "positionType": 1}, 0.85, 0.95, 1.0))
    particle("animation/effect_zhengqi.plist",
             colored({"duration": -1.0, "maxParticles": 16, "particleLifespan": 1.4, "angle": 90.0,
                      "angleVariance": 15.0, "speed": 50.0, "startParticleSize": 24.0,
                      "finishParticleSize": 50.0, "sourcePositionVariancex": 80.0,
                      "positionType": 1}, 1.0, 1.0, 1.0))
    # The ingredient effects of the bowl and the shaker.
    stream = {"duration": -1.0, "maxParticles": 30, "particleLifespan": 0.5, "angle": 270.0,
              "angleVariance": 10.0, "speed": 120.0, "startParticleSize": 10.0,
              "finishParticleSize": 6.0, "positionType": 0}
    # The finger trail of the items' touch managers.
    particle("animation/TouchEffect.plist",
             colored(dict(BURST, duration=-1.0, speed=20.0, startParticleSize=14.0), 1.0, 1.0, 0.8),
             True)
    particle("animation/effect/effect_shui.plist", colored(stream, 0.4, 0.7, 1.0), True)
    particle("particle/effect_jiaomufen.plist", colored(stream, 0.8, 0.65, 0.45), True)
    particle("particle/effect_zhima.plist",
             colored(dict(BURST, angle=270.0, angleVariance=40.0, startParticleSize=6.0), 1.0, 0.97,
                     0.85), True)


def main():
    picture(BTN_NEXT, 75, 50, (90, 200, 90, 255))
    solid(DOT, 2, 2, (0, 0, 0, 0))
    make_get_material()
    make_add_material()
    make_bake_bread()
    make_cut_bread()
    for path, material, dots in ITEM_ANIMATIONS:
        make_item_animation(path, material, dots)
    make_particles()


if __name__ == "__main__":
    main()
