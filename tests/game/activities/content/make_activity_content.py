#!/usr/bin/env python3
"""Writes the content of the activities (the three match screens, the dressing room and the
photo pop-up): their layouts and placeholder pictures (plain shapes), and the board
pictures of the avatar table. Standard library only; run again after changing a shape or a
position."""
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


def picture(path, w, h, fill, shape="rect"):
    """A filled rectangle or ellipse with a darker border, transparent outside."""
    full = os.path.join(RES, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    border = tuple(max(0, c - 60) for c in fill[:3]) + (fill[3],)
    rows = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            if shape == "ellipse":
                dx = (x + 0.5 - w / 2) / (w / 2)
                dy = (y + 0.5 - h / 2) / (h / 2)
                d = dx * dx + dy * dy
                row += b"\x00\x00\x00\x00" if d > 1 else bytes(border if d > 0.8 else fill)
            else:
                edge = min(x, y, w - 1 - x, h - 1 - y)
                row += bytes(border if edge < 3 else fill)
        rows.append(bytes(row))
    with open(full, "wb") as f:
        f.write(png_bytes(w, h, rows))


def frame_picture(path, w, h, fill, thickness):
    """A border only: the inside stays transparent."""
    full = os.path.join(RES, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    rows = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            edge = min(x, y, w - 1 - x, h - 1 - y)
            row += bytes(fill) if edge < thickness else b"\x00\x00\x00\x00"
        rows.append(bytes(row))
    with open(full, "wb") as f:
        f.write(png_bytes(w, h, rows))


def digits(path, cell_w, cell_h, fill):
    """Ten cells '0'..'9', each drawn as a seven-segment digit."""
    segments = {0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd",
                6: "afgedc", 7: "abc", 8: "abcdefg", 9: "abcdfg"}
    full = os.path.join(RES, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    w, h, t = cell_w * 10, cell_h, 4
    pixels = [[b"\x00\x00\x00\x00"] * w for _ in range(h)]

    def bar(x0, y0, x1, y1):
        for y in range(max(0, y0), min(h, y1)):
            for x in range(max(0, x0), min(w, x1)):
                pixels[y][x] = bytes(fill)

    for d in range(10):
        ox = d * cell_w
        l, r, top, mid, bot = ox + 4, ox + cell_w - 4, 3, h // 2, h - 3
        for s in segments[d]:
            if s == "a":
                bar(l, top, r, top + t)
            elif s == "g":
                bar(l, mid - t // 2, r, mid + t // 2)
            elif s == "d":
                bar(l, bot - t, r, bot)
            elif s == "f":
                bar(l, top, l + t, mid)
            elif s == "b":
                bar(r - t, top, r, mid)
            elif s == "e":
                bar(l, mid, l + t, bot)
            elif s == "c":
                bar(r - t, mid, r, bot)
    with open(full, "wb") as f:
        f.write(png_bytes(w, h, [b"".join(row) for row in pixels]))


# --- Layouts --------------------------------------------------------------------------

def iv(name, image, pos, **extra):
    node = {"kind": "ImageView", "name": name, "image": image, "position": list(pos)}
    node.update(extra)
    return node


def panel(name, pos, size, children=None, **extra):
    node = {"kind": "Panel", "name": name, "position": list(pos), "size": list(size)}
    if children:
        node["children"] = children
    node.update(extra)
    return node


def button(name, image, pos, **extra):
    node = {"kind": "Button", "name": name, "position": list(pos), "normal": image,
            "pressed": image}
    node.update(extra)
    return node


def layout(path, name, children, kind="Node"):
    doc = {"root": {"kind": kind, "name": name, "size": [960, 640], "children": children}}
    full = os.path.join(RES, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


# --- The cooking match ------------------------------------------------------------------

M = "imgs/watchgame/match/"


def match_pictures():
    picture("imgs/watchgame/daweiwang/ui_item_ready.png", 360, 140, (250, 200, 40, 255))
    picture("imgs/watchgame/daweiwang/ui_item_go.png", 260, 160, (90, 200, 70, 255), "ellipse")
    picture(M + "bg.png", 960, 640, (250, 228, 190, 255))
    picture(M + "desk.png", 900, 160, (170, 110, 60, 255))
    picture(M + "go_board.png", 420, 240, (255, 245, 220, 255))
    picture(M + "btn_go.png", 180, 90, (240, 120, 40, 255))
    picture(M + "marker.png", 12, 12, (255, 0, 255, 255))
    picture(M + "cake.png", 100, 12, (240, 170, 200, 255))
    picture(M + "plate.png", 150, 30, (235, 235, 245, 255), "ellipse")
    picture(M + "box.png", 90, 22, (230, 200, 120, 255))
    picture(M + "box_shadow.png", 110, 20, (60, 40, 20, 120), "ellipse")
    picture(M + "star.png", 50, 50, (255, 220, 40, 255), "ellipse")
    picture(M + "time_bar.png", 220, 60, (80, 60, 50, 255))
    picture(M + "colon.png", 6, 20, (255, 255, 255, 255))
    digits(M + "digits.png", 24, 36, (255, 255, 255, 255))
    picture(M + "score_frame.png", 440, 50, (90, 70, 60, 255))
    picture(M + "score_bar.png", 400, 26, (240, 80, 60, 255))
    picture(M + "podium.png", 600, 200, (120, 160, 230, 255))
    picture(M + "floor.png", 960, 120, (150, 200, 120, 255))
    picture(M + "btn_next.png", 140, 90, (90, 200, 90, 255))


def role_markers():
    # The eaters stand on these points of a holder centred horizontally by code.
    return [iv("Img_RolePos%d" % (i + 1), M + "marker.png", (x, 0), visible=False)
            for i, x in enumerate((190, 480, 770))]


def prepare_match():
    layout("ui/UI_Prepare_Match.csb", "UI_Prepare_Match", [
        iv("Img_Bg", M + "bg.png", (480, 320)),
        panel("Panel_Roles", (480, 170), (960, 300), role_markers(), anchor=[0.5, 0]),
        iv("Img_Desk", M + "desk.png", (480, 100)),
        iv("Img_Dialog", M + "go_board.png", (480, 430), children=[
            button("Btn_Go", M + "btn_go.png", (210, 70)),
        ]),
    ])


def plate(name, x):
    cakes = [iv("Img_Cake%d" % i, M + "cake.png", (75, 25 + (10 - i) * 10))
             for i in range(1, 11)]
    return panel(name, (x, 150), (150, 130), [iv("Img_Plate", M + "plate.png", (75, 15))] + cakes,
                 anchor=[0.5, 0])


def box_stack(name, x):
    boxes = [iv("Img_Box%d" % i, M + "box.png", (55, 20 + (i - 1) * 20), visible=False)
             for i in range(1, 11)]
    return panel(name, (x, 170), (110, 240), [iv("Img_Box_Sd", M + "box_shadow.png", (55, 10),
                                                 visible=False)] + boxes, anchor=[0.5, 0])


def watch_game():
    clock = [
        {"kind": "TextAtlas", "name": "AtlasLabel_%d" % (i + 1), "text": "0",
         "charMap": M + "digits.png", "itemWidth": 24, "itemHeight": 36, "startChar": "0",
         "position": [x, 30]}
        for i, x in enumerate((50, 80, 140, 170))
    ]
    layout("ui/UI_Watch_Game.csb", "UI_Watch_Game", [
        iv("Img_Bg", M + "bg.png", (480, 320)),
        panel("Panel_Roles", (480, 170), (960, 300), role_markers(), anchor=[0.5, 0]),
        iv("Img_Desk", M + "desk.png", (480, 100)),
        box_stack("Panel_Box1", 60),
        panel("Panel_Box2", (480, 600), (10, 10)),
        box_stack("Panel_Box3", 900),
        # The tap area covers every window shape; the plates sit on the desk inside it.
        panel("Panel_Game", (-600, 0), (2400, 640), [
            plate("Panel_Cake1", 600 + 190),
            plate("Panel_Cake2", 600 + 480),
            plate("Panel_Cake3", 600 + 770),
        ], touch=True, swallow=True),
        iv("Img_TimeBar", M + "time_bar.png", (480, 595),
           children=clock + [iv("Img_Colon", M + "colon.png", (110, 30))]),
        iv("Img_LoadingBar", M + "score_frame.png", (480, 535), children=[
            {"kind": "LoadingBar", "name": "LoadingBar_1", "image": M + "score_bar.png",
             "percent": 0, "direction": "left", "position": [220, 25]},
            {"kind": "Text", "name": "Text_Score", "text": "0", "font": "fonts/ARLRDBD.TTF",
             "fontSize": 26, "textColor": [255, 255, 255], "position": [220, 25]},
            iv("Img_Star1", M + "star.png", (264, 48), visible=False),
            iv("Img_Star2", M + "star.png", (330, 48), visible=False),
            iv("Img_Star3", M + "star.png", (420, 48), visible=False),
        ]),
    ])


def medal_giving():
    markers = [iv("Img_RolePos1", M + "marker.png", (330, 140), visible=False),
               iv("Img_RolePos2", M + "marker.png", (480, 200), visible=False),
               iv("Img_RolePos3", M + "marker.png", (630, 100), visible=False)]
    layout("ui/UI_Medal_Giving.csb", "UI_Medal_Giving", [
        iv("Img_Bg", M + "bg.png", (480, 320)),
        iv("Img_Sod", M + "floor.png", (480, 60)),
        iv("Img_Bar", M + "podium.png", (480, 140)),
        panel("Panel_Roles", (480, 0), (960, 400), markers, anchor=[0.5, 0]),
        # Full-window, so the button's distance from the right edge is kept in window terms;
        # it sits above the menu's advert corner.
        panel("Panel_Button", (0, 0), (960, 640), [
            button("Btn_Next", M + "btn_next.png", (870, 185)),
        ]),
    ])


# --- The dressing room ------------------------------------------------------------------

D = "imgs/dressup/"
CATEGORY_COLOURS = [(200, 90, 90, 255), (90, 140, 220, 255), (80, 170, 110, 255),
                    (230, 180, 60, 255), (170, 100, 200, 255)]


def avatar_pictures():
    picture(D + "bg.png", 960, 640, (200, 230, 250, 255))
    picture(D + "base.png", 260, 50, (90, 110, 140, 160), "ellipse")
    picture(D + "marker.png", 12, 12, (255, 0, 255, 255))
    picture(D + "btn_home.png", 80, 80, (240, 140, 60, 255), "ellipse")
    picture(D + "btn_capture.png", 80, 80, (80, 160, 230, 255), "ellipse")
    picture(D + "btn_random.png", 80, 80, (120, 200, 90, 255))
    picture(D + "tools_bg.png", 110, 540, (250, 240, 220, 255))
    for k, colour in enumerate(CATEGORY_COLOURS):
        picture(D + "category_%d.png" % k, 84, 84, colour, "ellipse")
    picture(D + "item_board.png", 320, 500, (255, 250, 235, 255))
    picture(D + "slot.png", 120, 120, (235, 225, 205, 255))
    picture(D + "lock.png", 36, 40, (110, 110, 120, 255))
    picture(D + "btn_close.png", 56, 56, (220, 80, 70, 255), "ellipse")
    with open(os.path.join(RES, "config", "Avatar.json")) as f:
        records = json.load(f)
    for record in records:
        colour = CATEGORY_COLOURS[record["ClassID"] % 5]
        shade = 30 * (record["Index"] % 4)
        picture(record["UIIcon"], 110, 110,
                (max(0, colour[0] - shade), max(0, colour[1] - shade), colour[2], 255))


def avatar():
    categories = [iv("Img_Item_%d" % (n + 1), D + "category_%d.png" % n, (55, 470 - n * 100),
                     tag=n, touch=True) for n in range(5)]
    slots = []
    for n in range(6):
        col, row = n % 2, n // 2
        slots.append(iv("Img_Item_%d" % (n + 1), D + "slot.png", (90 + col * 140, 380 - row * 140),
                        tag=n + 1, scale=0.8, touch=True,
                        children=[iv("Img_Lock", D + "lock.png", (100, 20))]))
    layout("ui/UI_Avatar.csb", "UI_Avatar", [
        iv("Img_Avatar_Bg", D + "bg.png", (480, 320)),
        panel("Panel_Content", (0, 0), (960, 640), [
            iv("Img_Base", D + "base.png", (480, 90)),
            iv("Img_Avatar_Center", D + "marker.png", (480, 100), visible=False),
        ]),
        panel("Panel_Tools", (0, 0), (960, 640), [
            # The bar's left edge is its position: the board opens against it.
            iv("Img_Tools_Bg", D + "tools_bg.png", (840, 320), anchor=[0, 0.5],
               children=categories),
            # The board waits far right of any window and slides in when a category opens.
            iv("Img_Item_Bg", D + "item_board.png", (2600, 320), anchor=[1, 0.5],
               touch=True, swallow=True,
               children=slots + [button("Btn_Close", D + "btn_close.png", (300, 480))]),
        ]),
        # Top middle: the menu's back button and coin board hold the top corners.
        button("Btn_Next", D + "btn_home.png", (380, 585)),
        button("Btn_Capture", D + "btn_capture.png", (480, 585)),
        button("Btn_Random", D + "btn_random.png", (580, 585)),
    ], kind="Panel")


# --- The photo pop-up -------------------------------------------------------------------

C = "imgs/capture/"


def capture_pictures():
    picture("imgs/common/ui_game_logo.png", 160, 80, (250, 120, 40, 255), "ellipse")
    picture(C + "frame_board.png", 600, 400, (255, 250, 240, 255))
    frame_picture(C + "frame_border.png", 600, 400, (190, 120, 60, 255), 14)
    picture(C + "btn_close.png", 64, 64, (220, 80, 70, 255), "ellipse")
    picture(C + "btn_share.png", 110, 80, (80, 160, 230, 255))
    picture(C + "btn_email.png", 110, 80, (240, 180, 60, 255))
    picture(C + "btn_photos.png", 110, 80, (110, 200, 100, 255))
    picture(C + "badge.png", 30, 30, (240, 40, 40, 255), "ellipse")


def capture():
    layout("ui/UI_Capture.csb", "UI_Capture", [
        # At the origin, so the frame centred on the window is centred in this panel.
        panel("Panel_Game", (0, 0), (3000, 2000), [
            iv("Img_Capture", C + "frame_board.png", (480, 330), children=[
                iv("ImgFrame", C + "frame_border.png", (300, 200)),
                button("Btn_Close", C + "btn_close.png", (590, 390), zOrder=3),
                button("Btn_Share", C + "btn_share.png", (150, -50), zOrder=3, children=[
                    iv("Ima_Share", C + "badge.png", (100, 70)),
                ]),
                button("Btn_Email", C + "btn_email.png", (300, -50), zOrder=3),
                button("Btn_Photos", C + "btn_photos.png", (450, -50), zOrder=3),
            ]),
        ], bgColor=[0, 0, 0], bgOpacity=150, touch=True, swallow=True),
    ])


if __name__ == "__main__":
    match_pictures()
    prepare_match()
    watch_game()
    medal_giving()
    avatar_pictures()
    avatar()
    capture_pictures()
    capture()
