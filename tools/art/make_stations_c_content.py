#!/usr/bin/env python3
"""Writes the content of the till, the praise board, the coin-offer pop-up and the cake
station: their layouts, pictures (simple shapes with transparent surroundings, so that
pixel counts mean something), skeletons, particle lists, and the shared ingredient and
touch particles the item widgets load. Standard library only; run once after a change:
    python3 tools/art/make_stations_c_content.py
Files that belong to other screens (snack and box pictures, shared particles) are only
written when nobody made them yet."""
import json
import os
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RES = os.path.join(ROOT, "res")


# --- Pictures -------------------------------------------------------------------------

def png_bytes(w, h, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write(path, data, only_if_absent=False):
    full = os.path.join(RES, path)
    if only_if_absent and os.path.exists(full):
        return
    os.makedirs(os.path.dirname(full), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(full, mode) as f:
        f.write(data)


def darker(c, by=60):
    return tuple(max(0, v - by) for v in c[:3]) + (c[3],)


def picture(path, w, h, fill, shape="rect", border=None, only_if_absent=False, paint=None):
    """A filled rectangle, rounded rectangle or ellipse with a darker border, transparent
    outside; `paint(x, y)` may override single pixels (return None to keep)."""
    border = border or darker(fill)
    rows = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            px = (0, 0, 0, 0)
            if shape == "ellipse":
                dx = (x + 0.5 - w / 2) / (w / 2)
                dy = (y + 0.5 - h / 2) / (h / 2)
                d = dx * dx + dy * dy
                if d <= 1:
                    px = border if d > 0.8 else fill
            elif shape == "dome":
                # Upper half ellipse over a flat bottom band (a bun top).
                dx = (x + 0.5 - w / 2) / (w / 2)
                dy = (y + 0.5 - h) / h
                d = dx * dx + dy * dy
                if d <= 1:
                    px = border if d > 0.85 else fill
            else:
                r = min(w, h) // 5 if shape == "round" else 0
                cx = min(max(x, r), w - 1 - r)
                cy = min(max(y, r), h - 1 - r)
                inside = (x - cx) ** 2 + (y - cy) ** 2 <= r * r if r else True
                if inside:
                    edge = min(x, y, w - 1 - x, h - 1 - y)
                    px = border if edge < 3 else fill
            if paint:
                over = paint(x, y)
                if over is not None and px[3] != 0:
                    px = over
            row += bytes(px)
        rows.append(row)
    write(path, png_bytes(w, h, rows), only_if_absent)


# A 3 x 5 pixel font for the digits, the dot and the slash (cells of the price label).
GLYPHS = {
    "0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"], "3": ["111", "001", "111", "001", "111"],
    "4": ["101", "101", "111", "001", "001"], "5": ["111", "100", "111", "001", "111"],
    "6": ["111", "100", "111", "101", "111"], "7": ["111", "001", "010", "010", "010"],
    "8": ["111", "101", "111", "101", "111"], "9": ["111", "101", "111", "001", "111"],
    ".": ["000", "000", "000", "000", "010"], "/": ["001", "001", "010", "100", "100"],
}


def glyph_at(ch, x, y, w, h):
    """Whether pixel (x, y) of a w x h cell lies on the glyph's stroke."""
    g = GLYPHS[ch]
    gx = int((x - w * 0.2) / (w * 0.6) * 3)
    gy = int((y - h * 0.15) / (h * 0.7) * 5)
    return 0 <= gx < 3 and 0 <= gy < 5 and g[gy][gx] == "1"


def digit_picture(path, ch, w, h, fill, ink):
    picture(path, w, h, fill, shape="round",
            paint=lambda x, y: ink if glyph_at(ch, x, y, w, h) else None)


def char_map(path, chars, cw, ch, ink):
    rows = []
    for y in range(ch):
        row = bytearray()
        for c in chars:
            for x in range(cw):
                row += bytes(ink if glyph_at(c, x, y, cw, ch) else (0, 0, 0, 0))
        rows.append(row)
    write(path, png_bytes(cw * len(chars), ch, rows))


# --- Particles and skeletons ----------------------------------------------------------

def particle(path, keys, only_if_absent=False):
    body = ""
    for key, value in keys.items():
        if isinstance(value, bool):
            body += "<key>%s</key><%s/>" % (key, "true" if value else "false")
        elif isinstance(value, int):
            body += "<key>%s</key><integer>%d</integer>" % (key, value)
        elif isinstance(value, float):
            body += "<key>%s</key><real>%s</real>" % (key, repr(value))
        else:
            body += "<key>%s</key><string>%s</string>" % (key, value)
    write(path, '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>%s</dict></plist>\n'
          % body, only_if_absent)


def skeleton(folder, name, box, color, animations):
    """A skeleton json + atlas + page picture under skeleton/<folder>/."""
    base = "skeleton/%s/%s" % (folder, name)
    data = {
        "skeleton": {"x": box[0], "y": box[1], "width": box[2], "height": box[3]},
        "bones": [{"name": "root"}],
        "skins": [{"name": "default", "color": list(color)}],
        "animations": animations,
    }
    write(base + ".json", json.dumps(data, indent=1) + "\n")
    write(base + ".atlas", "%s.png\nsize: 16,16\nformat: RGBA8888\nfilter: Linear,Linear\n"
          "repeat: none\nbody\n  rotate: false\n  xy: 0, 0\n  size: 16, 16\n  orig: 16, 16\n"
          "  offset: 0, 0\n  index: -1\n" % name)
    picture(base + ".png", 16, 16, tuple(color) + (255,))


# --- Layout nodes ---------------------------------------------------------------------

def node(kind, name, pos=None, size=None, children=None, **extra):
    n = {"kind": kind, "name": name}
    if pos is not None:
        n["position"] = list(pos)
    if size is not None:
        n["size"] = list(size)
    n.update(extra)
    if children:
        n["children"] = children
    return n


def iv(name, image, pos, size=None, children=None, **extra):
    return node("ImageView", name, pos, size, children, image=image, **extra)


def panel(name, pos, size, children=None, **extra):
    return node("Panel", name, pos, size, children, **extra)


def button(name, image, pos, children=None, **extra):
    return node("Button", name, pos, None, children, normal=image, pressed=image, **extra)


def layout(path, name, children):
    root = {"kind": "Node", "name": name, "size": [960, 640], "children": children}
    write(path, json.dumps({"root": root}, indent=1) + "\n")


# --- The till -------------------------------------------------------------------------

CASH = ["imgs/casher/ani_casher_cash1.png", "imgs/casher/ani_casher_cash2.png",
        "imgs/casher/ani_casher_coin1.png", "imgs/casher/ani_casher_coin2.png"]


def make_checkout():
    picture(CASH[0], 100, 50, (90, 190, 90, 255))
    picture(CASH[1], 100, 50, (90, 140, 220, 255))
    picture(CASH[2], 44, 44, (240, 200, 60, 255), shape="ellipse")
    picture(CASH[3], 44, 44, (200, 200, 210, 255), shape="ellipse")
    picture("imgs/checkout/ui_bg.png", 960, 640, (250, 226, 190, 255), border=(250, 226, 190, 255))
    picture("imgs/checkout/ui_desk.png", 960, 200, (180, 120, 70, 255))
    picture("imgs/checkout/ui_checker.png", 220, 180, (120, 120, 140, 255), shape="round")
    picture("imgs/checkout/ui_ticket.png", 100, 50, (255, 255, 255, 255))
    picture("imgs/checkout/ui_dot.png", 8, 8, (80, 80, 80, 255), shape="ellipse")
    picture("imgs/checkout/ui_dish.png", 220, 120, (230, 90, 80, 255), shape="round")
    picture("imgs/checkout/ui_box_sd.png", 110, 30, (0, 0, 0, 90), shape="ellipse")
    picture("imgs/checkout/ui_compartment.png", 120, 150, (90, 70, 60, 255))
    char_map("imgs/checkout/ui_price_digits.png", "./0123456789", 20, 28, (20, 30, 40, 255))

    # The drawer: four compartments above the counter strip where the money lies. The
    # bills' and coins' panels share the drawer's origin and size.
    def compartment(n):
        cash = CASH[n - 1]
        size = (80, 40) if n <= 2 else (36, 36)
        slots = [iv("Img_Dot%d" % k, cash, (60, 35 + 38 * (k - 1)), size, visible=False,
                    rotation=(-8, 0, 8)[k - 1], scale=0.9) for k in (1, 2, 3)]
        return panel("Panel_Box_%d" % n, (130 * (n - 1), 170), (120, 150), slots,
                     bgImage="imgs/checkout/ui_compartment.png")

    bills = [iv("Img_Dot%d" % k, CASH[0], (70 + 120 * (k - 1), 110), (100, 50)) for k in (1, 2, 3, 4)]
    coins = [iv("Img_Dot%d" % k, CASH[2], (70 + 120 * (k - 1), 40), (44, 44)) for k in (1, 2, 3, 4)]
    drawer = panel("Panel_Box", (420, 20), (520, 330),
                   [compartment(n) for n in (1, 2, 3, 4)] +
                   [panel("Panel_Paper", (0, 0), (520, 160), bills),
                    panel("Panel_Coin", (0, 0), (520, 160), coins)])
    hero = panel("Panel_Hero", (0, 0), (420, 640), [
        iv("Img_Dot_2", "imgs/checkout/ui_dot.png", (200, 40), (8, 8)),
        panel("Panel_Hero_Target", (110, 100), (200, 320)),
        panel("Panel_Hero_Target2", (110, 100), (200, 320)),
    ])
    till = iv("Img_Checker", "imgs/checkout/ui_checker.png", (800, 500), (220, 180), [
        node("TextAtlas", "Label_Price", (110, 150), text="00.00",
             charMap="imgs/checkout/ui_price_digits.png", itemWidth=20, itemHeight=28,
             startChar="."),
    ])
    dish = iv("Img_Dish", "imgs/checkout/ui_dish.png", (540, 470), (220, 120), [
        iv("Img_TableBox_Sd", "imgs/checkout/ui_box_sd.png", (60, 25), (110, 30)),
        iv("Img_TableBox", "imgs/checkout/ui_dish.png", (60, 65), (90, 90)),
        iv("Img_TableSnack", "imgs/checkout/ui_dish.png", (175, 60), (60, 80)),
        iv("Img_TableBurger", "imgs/checkout/ui_dot.png", (110, 60), (120, 100)),
    ])
    container = panel("Panel_Container", (300, 0), (960, 640), [
        hero, drawer, till,
        iv("Img_Ticket", "imgs/checkout/ui_ticket.png", (800, 380), (100, 50)),
        dish,
    ])
    layout("ui/UI_Checkout.csb", "UI_Checkout", [
        iv("Img_Bg", "imgs/checkout/ui_bg.png", (480, 320), (960, 640)),
        iv("Img_Desk", "imgs/checkout/ui_desk.png", (480, 100), (960, 200)),
        iv("Img_Desk2", "imgs/checkout/ui_desk.png", (480, 100), (960, 200)),
        iv("Img_Desk3", "imgs/checkout/ui_desk.png", (480, 100), (960, 200)),
        container,
    ])
    skeleton("checkout", "shouyinji", (-110, -90, 220, 180), (110, 110, 130), [
        {"name": "animation_daiji", "duration": 1.0},
        {"name": "animation_shouyinji_open", "duration": 0.5},
        {"name": "animation_shouyinji_close", "duration": 0.4},
        {"name": "animation_shouyinji_dapiao", "duration": 0.8},
    ])


# --- The praise board and the coin offer ----------------------------------------------

def make_welldone():
    picture("imgs/welldone/ui_board.png", 520, 400, (255, 240, 200, 255), shape="round")
    picture("imgs/welldone/ui_title.png", 400, 110, (250, 170, 40, 255), shape="round")
    picture("imgs/welldone/ui_btn_close.png", 160, 70, (90, 200, 90, 255), shape="round")
    layout("ui/UI_WellDone.csb", "UI_WellDone", [
        iv("Img_Center", "imgs/welldone/ui_board.png", (480, 320), (520, 400), [
            panel("Panel_Board", (20, 20), (480, 200)),
            panel("Panel_Board_Up", (20, 20), (480, 360), [
                iv("Img_Title_Light", "imgs/common/ani_common_light.png", (240, 250), (320, 320)),
                iv("Img_Title", "imgs/welldone/ui_title.png", (240, 250), (400, 110)),
            ]),
            panel("Panel_Board_Down", (20, 20), (480, 100), [
                button("Btn_Close", "imgs/welldone/ui_btn_close.png", (240, 50)),
            ]),
        ]),
    ])
    skeleton("welldone", "welldone", (-150, -50, 300, 100), (255, 200, 60), [
        {"name": "animation", "duration": 1.2},
    ])


def make_reward():
    picture("imgs/rewardform/ui_board.png", 560, 380, (255, 240, 210, 255), shape="round")
    picture("imgs/rewardform/ui_btn_minigame.png", 200, 160, (120, 180, 250, 255), shape="round")
    picture("imgs/rewardform/ui_btn_video.png", 200, 160, (250, 150, 120, 255), shape="round")
    picture("imgs/rewardform/ui_btn_close.png", 60, 60, (220, 80, 80, 255), shape="ellipse")
    picture("imgs/common/ui_reward_1.png", 120, 120, (250, 200, 50, 255), shape="ellipse",
            only_if_absent=True)

    def gold():
        return node("Text", "Txt_Gold", (100, 30), text="0", font="fonts/ARLRDBD.TTF",
                    fontSize=28, textColor=[120, 60, 0])

    layout("ui/UI_Reward.csb", "UI_Reward", [
        panel("Panel_Game", (0, 0), (960, 640), [
            iv("Img_Center", "imgs/rewardform/ui_board.png", (480, 320), (560, 380), [
                button("Btn_Minigame", "imgs/rewardform/ui_btn_minigame.png", (150, 170), [gold()]),
                button("Btn_Video", "imgs/rewardform/ui_btn_video.png", (410, 170), [gold()]),
                button("Btn_Close", "imgs/rewardform/ui_btn_close.png", (530, 350)),
            ]),
        ], bgColor=[0, 0, 0], bgOpacity=150, touch=True),
    ])


# --- The cake station -----------------------------------------------------------------

def make_enjoy_cake():
    folder = "imgs/enjoycake/"
    for n in range(10):
        digit_picture(folder + "shijianbiao%d.png" % n, str(n), 60, 70, (255, 255, 255, 255),
                      (200, 40, 40, 255))
    picture(folder + "ui_bg.png", 960, 640, (255, 220, 230, 255), border=(255, 220, 230, 255))
    picture(folder + "ui_desk.png", 960, 260, (200, 140, 90, 255))
    picture(folder + "ui_saucer.png", 440, 80, (245, 245, 250, 255), shape="ellipse")
    picture(folder + "ui_clock.png", 170, 110, (255, 250, 230, 255), shape="round")
    picture(folder + "ui_hand.png", 12, 60, (40, 40, 40, 255))
    picture(folder + "ui_time_bar.png", 140, 16, (250, 120, 80, 255))
    picture(folder + "ui_tips.png", 300, 80, (255, 255, 180, 255), shape="round")
    picture(folder + "ui_btn_eat.png", 200, 120, (250, 170, 80, 255), shape="round")
    picture(folder + "ui_btn_play.png", 200, 120, (130, 200, 250, 255), shape="round")
    picture(folder + "ui_btn_next.png", 140, 90, (90, 200, 90, 255), shape="round")
    picture(folder + "ui_percent.png", 300, 40, (255, 255, 255, 255), shape="round")
    picture(folder + "ui_percent_bar.png", 280, 24, (250, 90, 140, 255))
    # The cake of the candle game: a round layered cake, transparent around its edge.
    picture(folder + "ui_cake.png", 400, 160, (250, 200, 220, 255), shape="ellipse",
            paint=lambda x, y: (255, 250, 250, 255) if (y // 20) % 3 == 0 else None)
    picture(folder + "ui_candle.png", 24, 120, (255, 240, 120, 255),
            paint=lambda x, y: (240, 90, 90, 255) if ((x + y) // 8) % 2 == 0 else None)
    particle("animation/effect_candle_fire.plist", {
        "duration": -1.0, "maxParticles": 12, "emissionRate": 20.0, "particleLifespan": 0.6,
        "angle": 90.0, "angleVariance": 10.0, "speed": 30.0, "startParticleSize": 14.0,
        "finishParticleSize": 4.0, "startColorRed": 1.0, "startColorGreen": 0.6,
        "startColorBlue": 0.1, "startColorAlpha": 1.0, "finishColorAlpha": 0.0,
        "positionType": 2,
    })

    def candle(n):
        return iv("Img_Candle%d" % n, folder + "ui_candle.png", (60 + 70 * (n - 1), 0), (24, 120), [
            node("Particle", "Particle_Fire%d" % n, (12, 128), file="animation/effect_candle_fire.plist"),
            panel("Panel_Fire%d" % n, (-28, 50), (80, 100)),
        ], anchor=[0.5, 0])

    layout("ui/UI_Enjoy_Cake.csb", "UI_Enjoy_Cake", [
        iv("Img_Bg", folder + "ui_bg.png", (480, 320), (960, 640)),
        iv("Img_Desk", folder + "ui_desk.png", (480, 130), (960, 260)),
        iv("Img_Saucer", folder + "ui_saucer.png", (480, 150), (440, 80)),
        panel("Panel_Role", (480, 250), (300, 300), anchor=[0.5, 0]),
        panel("Panel_Eat", (480, 0), (960, 640), [
            iv("Img_Cake", folder + "ui_saucer.png", (480, 230), (300, 200)),
            iv("Img_Dot1", "imgs/checkout/ui_dot.png", (480, 230), (8, 8)),
        ], anchor=[0.5, 0]),
        panel("Panel_Cake", (480, 150), (420, 240), [
            iv("Img_CakeBody", folder + "ui_cake.png", (210, 40), (400, 160)),
        ] + [candle(n) for n in range(1, 6)], anchor=[0.5, 0], clip=True),
        iv("Img_Percent", folder + "ui_percent.png", (480, 600), (300, 40), [
            node("LoadingBar", "Loading_Bar", (150, 20), (280, 24), image=folder + "ui_percent_bar.png",
                 percent=0, direction="left"),
        ], visible=False),
        iv("Img_Number_Back", folder + "ui_clock.png", (860, 560), (170, 110), [
            iv("Img_Number", folder + "shijianbiao9.png", (45, 60), (60, 70)),
            iv("Img_Rotate", folder + "ui_hand.png", (125, 60), (12, 60)),
            node("LoadingBar", "LoadingBar", (85, 12), (140, 16), image=folder + "ui_time_bar.png",
                 percent=100, direction="left"),
        ], visible=False),
        iv("Img_Tips", folder + "ui_tips.png", (480, 500), (300, 80), visible=False),
        button("Btn_Eat", folder + "ui_btn_eat.png", (180, 420)),
        button("Btn_Play", folder + "ui_btn_play.png", (780, 420)),
        panel("Panel_Button", (760, 0), (200, 120), [
            button("Btn_Next", folder + "ui_btn_next.png", (100, 60)),
        ], visible=False),
    ])
    skeleton("skgirl", "ani_nvhai", (-90, 0, 180, 260), (250, 160, 180), [
        {"name": "chidangao", "duration": 0.6, "events": [{"name": "sound", "time": 0.1}]},
        {"name": "gaoxing", "duration": 1.0},
        {"name": "kelian", "duration": 1.0},
        {"name": "haqi", "duration": 0.8, "events": [{"name": "chuimie", "time": 0.4}]},
        {"name": "liukoushui", "duration": 1.0},
        {"name": "liukoushui2", "duration": 1.0},
    ])


# --- Particles the item widgets and stations share ------------------------------------

def make_shared_particles():
    burst = {"duration": 0.3, "maxParticles": 20, "emissionRate": 60.0, "particleLifespan": 0.5,
             "angle": 90.0, "angleVariance": 180.0, "speed": 80.0, "speedVariance": 30.0,
             "startParticleSize": 14.0, "finishParticleSize": 2.0, "positionType": 0}
    particle("animation/TouchEffect.plist", dict(burst, startColorRed=1.0, startColorGreen=1.0,
                                                   startColorBlue=0.6), only_if_absent=True)
    # Oil drips and salt grains falling on the patties.
    particle("particle/effect_you.plist", dict(burst, angle=270.0, angleVariance=20.0,
                                               gravityy=-300.0, startColorRed=0.95,
                                               startColorGreen=0.8, startColorBlue=0.2,
                                               startColorAlpha=0.8), only_if_absent=True)
    particle("particle/effect_shatang.plist", dict(burst, angle=270.0, angleVariance=30.0,
                                                   gravityy=-400.0, startParticleSize=6.0,
                                                   finishParticleSize=4.0), only_if_absent=True)


# --- Pictures of the chosen box and snack, when their stations did not make them yet ---

def make_tray_pictures():
    images = json.load(open(os.path.join(RES, "config", "Images.json")))
    for record in images:
        if 201 <= record["ID"] <= 204:
            picture(record["Path"], 60, 80, (250, 200, 60, 255), shape="round", only_if_absent=True)
        if 211 <= record["ID"] <= 214:
            picture(record["Path"], 90, 90, (200, 150, 100, 255), shape="round", only_if_absent=True)


def main():
    make_checkout()
    make_welldone()
    make_reward()
    make_enjoy_cake()
    make_shared_particles()
    make_tray_pictures()


if __name__ == "__main__":
    main()
