"""Every picture of the pack with its size and how it is drawn, the sheets that pack some of
them, and the layouts and figures the game loads beside them.

A picture is (path under res/, width, height, painter, arguments); painters live in draw.py.
Sizes are the ones the game and the layouts rely on; placeholders that a layout stretched
are drawn at the size the layout shows them. Groups let the determinism test redraw a
small part of the pack."""

E = {
    "burger": "\U0001F354", "fries": "\U0001F35F", "cola": "\U0001F964", "icecream": "\U0001F366",
    "chicken": "\U0001F357", "egg": "\U0001F95A", "butter": "\U0001F9C8", "milk": "\U0001F95B",
    "water": "\U0001F4A7", "mango": "\U0001F96D", "wheat": "\U0001F33E", "sugar": "\U0001F36C",
    "salt": "\U0001F9C2", "bread": "\U0001F35E", "coin": "\U0001FA99", "star": "\u2B50",
    "gift": "\U0001F381", "video": "\U0001F3AC", "tv": "\U0001F4FA", "cat": "\U0001F431",
    "mouse": "\U0001F42D", "hammer": "\U0001F528", "fish": "\U0001F41F", "hook": "\U0001FA9D",
    "clock": "\u23F0", "timer": "\u23F1\ufe0f", "house": "\U0001F3E0", "camera": "\U0001F4F7",
    "photo": "\U0001F5BC\ufe0f", "mail": "\u2709\ufe0f", "share": "\U0001F4E4",
    "sound": "\U0001F50A", "mute": "\U0001F507", "cart": "\U0001F6D2", "game": "\U0001F3AE",
    "dice": "\U0001F3B2", "lock": "\U0001F512", "calendar": "\U0001F4C5", "trophy": "\U0001F3C6",
    "medal1": "\U0001F947", "medal2": "\U0001F948", "medal3": "\U0001F949", "heart": "\u2764\ufe0f",
    "crown": "\U0001F451", "sparkle": "\u2728", "party": "\U0001F389", "balloon": "\U0001F388",
    "teddy": "\U0001F9F8", "car": "\U0001F697", "robot": "\U0001F916", "doll": "\U0001F38E",
    "duck": "\U0001F986", "train": "\U0001F682", "cake": "\U0001F382", "cupcake": "\U0001F9C1",
    "pizza": "\U0001F355", "jelly": "\U0001F36E", "spatula": "\U0001F944", "cook": "\U0001F9D1\u200D\U0001F373",
    "mop": "\U0001F9F9", "sponge": "\U0001F9FD", "bucket": "\U0001FAA3", "needle": "\U0001FAA1",
    "thread": "\U0001F9F5", "bolt": "\U0001F529", "gear": "\u2699\ufe0f", "sparkles": "\U0001F31F",
    "hand": "\U0001F446", "point": "\U0001F449", "ok": "\U0001F44D", "smile": "\U0001F60A",
    "cheese": "\U0001F9C0", "tomato": "\U0001F345", "lettuce": "\U0001F96C", "onion": "\U0001F9C5",
    "bacon": "\U0001F953", "cucumber": "\U0001F952", "sesame": "\U0001FAD8", "oil": "\U0001FAD9",
    "bowl": "\U0001F963", "fire": "\U0001F525", "snow": "\u2744\ufe0f", "moon": "\U0001F319",
    "sun": "\u2600\ufe0f", "door": "\U0001F6AA", "broom": "\U0001F9F9", "question": "\u2753",
    "rainbow": "\U0001F308", "bag": "\U0001F6CD\ufe0f", "money": "\U0001F4B5", "receipt": "\U0001F9FE",
    "boat": "\u26F5", "wave": "\U0001F30A", "flower": "\U0001F33C", "tree": "\U0001F333",
    "wand": "\U0001FA84", "lollipop": "\U0001F36D", "tulip": "\U0001F337", "cap": "\U0001F9E2",
    "tophat": "\U0001F3A9", "strawhat": "\U0001F452", "wizard": "\U0001F9D9", "rabbit": "\U0001F430",
    "shirt": "\U0001F455", "dress": "\U0001F457", "coat": "\U0001F9E5", "jeans": "\U0001F456",
    "shorts": "\U0001FA73", "socks": "\U0001F9E6", "lab": "\U0001F97C", "swim": "\U0001FA71",
    "kimono": "\U0001F458", "astronaut": "\U0001F9D1\u200D\U0001F680", "pirate": "\U0001F3F4\u200D\u2620\ufe0f",
    "sailor": "\u2693", "run": "\U0001F3C3", "hoodie": "\U0001F9E5", "sparkle2": "\U0001F4AB",
    "window": "\U0001FA9F", "plant": "\U0001FAB4", "chair": "\U0001FA91", "shell": "\U0001F41A",
    "crab": "\U0001F980", "puffer": "\U0001F421", "tropical": "\U0001F420", "squid": "\U0001F991",
    "octopus": "\U0001F419", "shark": "\U0001F988", "dolphin": "\U0001F42C", "turtle": "\U0001F422",
    "cloud": "\u2601\ufe0f", "grass": "\U0001F33F", "hole": "\U0001F573\ufe0f", "boom": "\U0001F4A5",
    "dizzy": "\U0001F4AB", "box": "\U0001F4E6", "paw": "\U0001F43E", "glass": "\U0001F50D",
    "hourglass": "\u231B", "plus": "\u2795", "minus": "\u2796", "check": "\u2705", "cross": "\u274C",
    "no": "\U0001F6AB", "play": "\u25B6\ufe0f", "thumb": "\U0001F44D", "rate": "\U0001F929",
    "knife": "\U0001F52A", "plate": "\U0001F37D\ufe0f", "fridge": "\U0001F9CA", "pan": "\U0001F373",
    "sleep": "\U0001F634", "night": "\U0001F303", "bell": "\U0001F514", "sweat": "\U0001F4A6",
    "yum": "\U0001F60B", "salad": "\U0001F957", "ticket": "\U0001F39F\ufe0f", "bubble": "\U0001FAE7",
    "stopwatch": "\u23F1\ufe0f", "target": "\U0001F3AF", "round": "\U0001F504", "eye": "\U0001F440",
    "shelf": "\U0001F5C4\ufe0f", "cabinet": "\U0001F5C4\ufe0f", "toy": "\U0001FA80", "kite": "\U0001FA81",
    "bone": "\U0001F9B4", "seedling": "\U0001F331", "cheese_wedge": "\U0001F9C0",
}


def P(path, w, h, painter, group="pack", **args):
    return {"path": path, "w": w, "h": h, "painter": painter, "group": group, "args": args}


def _common():
    out = []
    g = "minigames"
    root = "Minigames/Common/"
    for i, c in ((1, "green"), (2, "orange"), (3, "red")):
        out.append(P(root + "countdown_%02d.png" % i, 120, 160, "word", g, words=str(i), c=c))
    out += [
        P(root + "countdown_go.png", 200, 120, "word", g, words="GO!", c="green"),
        P(root + "mini_bar.png", 96, 12, "bar", g, c="orange"),
        # Plain: the game cards and previews stand in front of it.
        P(root + "mini_bg.png", 1280, 720, "scene", g, kind="party"),
        P(root + "mini_board.png", 520, 380, "panel", g, c="cream", border="purple"),
        P(root + "mini_board_bg.png", 400, 140, "panel", g, c=(255, 250, 230), border="orange"),
        P(root + "mini_bonus.png", 60, 60, "icon", g, char=E["gift"]),
        P(root + "mini_btn_close.png", 80, 80, "button", g, c="red", glyph="x", shape="circle"),
        P(root + "mini_btn_pause.png", 70, 70, "button", g, c="blue", glyph="pause", shape="circle"),
        P(root + "mini_btn_quit.png", 140, 70, "button", g, c="red", label="Quit", symbol=E["house"]),
        P(root + "mini_btn_restart.png", 140, 70, "button", g, c="orange", label="Again",
          symbol=E["round"]),
        P(root + "mini_btn_resume.png", 70, 70, "button", g, c="green", glyph="play", shape="circle"),
        P(root + "mini_btn_retry.png", 140, 70, "button", g, c="orange", label="Again",
          symbol=E["round"]),
        P(root + "mini_btn_start.png", 160, 80, "button", g, c="green", label="Start", symbol=E["play"]),
        P(root + "mini_loading.png", 300, 120, "word", g, words="Loading", c="purple",
          symbol=E["hourglass"]),
        P(root + "mini_loading_dot.png", 20, 20, "dot", g, c="yellow", ring="orange"),
        P(root + "mini_num.png", 264, 32, "digits", g, chars="0123456789:"),
        P(root + "mini_preview_frame.png", 560, 380, "frame", g, c="purple", inner=0.06),
        P(root + "mini_target.png", 60, 60, "icon", g, char=E["target"]),
        P(root + "mini_title_fail.png", 300, 80, "word", g, words="Try again", c="red", symbol=E["sweat"]),
        P(root + "mini_title_pause.png", 260, 70, "word", g, words="Pause", c="blue"),
        P(root + "mini_title_success.png", 300, 80, "word", g, words="You win!", c="green",
          symbol=E["trophy"]),
        P(root + "mini_ui_info_time.png", 48, 48, "icon", g, char=E["timer"]),
        P(root + "ui_minigame_floor_stars.png", 40, 40, "icon", g, char=E["star"]),
    ]
    return out


def _games():
    out = []
    g = "minigames"
    fc, fi, hm = "Minigames/FindCat/", "Minigames/Fishing/", "Minigames/HitMouse/"
    out += [
        P(fc + "findcat_bg.png", 1280, 720, "scene", g, kind="room",
          # Nothing stands on the floor where the boxes go.
          props=[(E["window"], -0.8, -0.25, 0.2), (E["window"], 0.8, -0.25, 0.2)]),
        P(fc + "findcat_icon_coin.png", 48, 48, "icon", g, char=E["coin"]),
        P(fc + "findcat_icon_round.png", 48, 48, "icon", g, char=E["round"]),
        P(fc + "findcat_icon_target.png", 48, 48, "icon", g, char=E["cat"]),
        P(fc + "mini_game_findcat.png", 220, 260, "game_card", g, char=E["cat"], extra=E["box"],
          c="orange", words="Find the cat"),
        P(fc + "mini_preview_findcat.png", 480, 300, "game_preview", g, kind="room",
          chars=[E["box"], E["box"], E["box"], E["cat"]]),
        P(fc + "ui_name_findcat.png", 260, 70, "word", g, words="Find the cat", c="orange",
          symbol=E["cat"]),
        P(fi + "fish_boat.png", 200, 90, "boat", g),
        P(fi + "fish_bubble.png", 16, 16, "dot", g, c=(220, 240, 255), ring=(120, 180, 240)),
        P(fi + "fish_dot.png", 8, 8, "dot", g, c="red"),
        P(fi + "fish_icon_coin.png", 48, 48, "icon", g, char=E["coin"]),
        P(fi + "fish_icon_target.png", 48, 48, "icon", g, char=E["fish"]),
        P(fi + "fish_icon_time.png", 48, 48, "icon", g, char=E["timer"]),
        P(fi + "fish_sea.png", 640, 320, "scene", g, kind="sea"),
        P(fi + "fish_sky.png", 640, 140, "sky", g),
        P(fi + "fishrope.png", 8, 2, "solid", g, c=(90, 70, 50)),
        P(fi + "mini_game_fishingt.png", 220, 260, "game_card", g, char=E["fish"], extra=E["hook"],
          c="blue", words="Fishing"),
        P(fi + "mini_preview_fishing.png", 480, 300, "game_preview", g, kind="sea",
          chars=[E["fish"], E["tropical"], E["crab"], E["boat"]]),
        P(fi + "ui_name_fishing.png", 260, 70, "word", g, words="Fishing", c="blue", symbol=E["fish"]),
        P(hm + "effect_dalaoshu_bao.png", 32, 32, "icon", g, char=E["boom"]),
        P(hm + "effect_dalaoshu_star.png", 32, 32, "icon", g, char=E["star"]),
        P(hm + "hm_board.png", 650, 480, "field", g, flowers=True),
        P(hm + "hm_field.png", 650, 640, "field", g),
        P(hm + "hm_house.png", 310, 640, "mouse_house", g),
        P(hm + "hm_icon_coin.png", 48, 48, "icon", g, char=E["coin"]),
        P(hm + "hm_icon_target.png", 48, 48, "icon", g, char=E["mouse"]),
        P(hm + "hm_icon_time.png", 48, 48, "icon", g, char=E["timer"]),
        P(hm + "hm_line.png", 8, 64, "solid", g, c=(120, 80, 40)),
        P(hm + "hm_line_shadow.png", 8, 64, "solid", g, c=(60, 110, 50)),
        P(hm + "mini_game_hitmouse.png", 220, 260, "game_card", g, char=E["mouse"], extra=E["hammer"],
          c="green", words="Hit the mouse"),
        P(hm + "mini_preview_hitmouse.png", 480, 300, "game_preview", g, kind="field",
          chars=[E["mouse"], E["hole"], E["mouse"], E["hammer"]]),
        P(hm + "ui_name_hitmouse.png", 300, 70, "word", g, words="Hit the mouse", c="green",
          symbol=E["mouse"]),
    ]
    return out


def _accessories():
    out = []
    g = "food"
    a = "imgs/accessory/"
    for kind in ("beef", "chicken"):
        for state in ("raw", "cooking1", "cooking2", "done", "burnt"):
            out.append(P(a + "%s_%s.png" % (kind, state), 75, 32, "patty", g, kind=kind, state=state))
        out.append(P(a + "%s_side.png" % kind, 75, 32, "patty", g, kind=kind, state="done", side=True))
        out.append(P(a + "%s_stack.png" % kind, 280, 36, "layer", g, kind=kind))
    for kind in ("lettuce", "tomato", "onion", "cheese", "egg", "bacon"):
        out.append(P(a + kind + ".png", 280, 36, "layer", g, kind=kind))
    return out


AVATAR = {
    "suit": [("chef", "white"), ("sailor", "navy"), ("sports", "red"), ("dress", "pink"),
             ("space", "grey"), ("pirate", "dark")],
    "coat": [("chef", "white"), ("stripes", "blue"), ("hoodie", "green"), ("denim", "navy"),
             ("rain", "yellow"), ("star", "purple")],
    "pants": [("chef", "grey"), ("jeans", "blue"), ("shorts", "orange"), ("check", "red"),
              ("skirt", "pink"), ("track", "green")],
}
HATS = ["chef", "cap", "straw", "crown", "bunny", "wizard"]
ITEMS = [E["spatula"], E["balloon"], E["teddy"], E["wand"], E["lollipop"], E["tulip"]]


def _avatar():
    out = []
    g = "clothes"
    a = "imgs/avatar/"
    out.append(P(a + "ani_Default_Hat.png", 120, 60, "hair", g))
    out.append(P(a + "ani_body.png", 150, 280, "doll_body", g))
    out.append(P(a + "ani_mouth.png", 40, 16, "mouth", g))
    # The coat reaches up over the doll's head (the doll's own picture is hidden once dressed).
    for cls, size in (("suit", (150, 280)), ("coat", (150, 220)), ("pants", (130, 120))):
        for i, (style, c) in enumerate(AVATAR[cls], 1):
            out.append(P(a + "ani_%s_%d.png" % (cls, i), size[0], size[1], "dressed", g, cls=cls,
                         style=style, c=c))
            out.append(P(a + "ui_%s_%d.png" % (cls, i), 110, 110, "garment_card", g, cls=cls,
                         style=style, c=c))
    for i, style in enumerate(HATS, 1):
        out.append(P(a + "ani_hat_%d.png" % i, 120, 70, "hat", g, style=style))
        out.append(P(a + "ui_hat_%d.png" % i, 110, 110, "hat_card", g, style=style))
    for i, ch in enumerate(ITEMS, 1):
        out.append(P(a + "ani_item_%d.png" % i, 60, 80, "icon", g, char=ch, scale=0.95))
        out.append(P(a + "ui_item_%d.png" % i, 110, 110, "icon", g, char=ch, badge="cream", ring=1,
                     scale=0.7))
    return out


def _stations():
    # The stations' walls stay bare: a wall picture of a food, a tool or money the station
    # lets the player pick up would pass for one (and the menu's badges and the cards stand
    # where the walls' corners are).
    out = []
    g = "stations"
    b = "imgs/bake/"
    out += [
        P(b + "ani_item_guogai_anniu_1.png", 45, 45, "button", g, c="red", shape="circle", glyph="play"),
        P(b + "ani_item_guogai_anniu_2.png", 45, 45, "button", g, c="green", shape="circle",
          glyph="check"),
        P(b + "ani_item_kaomianbao_1.png", 130, 75, "bun", g, part="top", seeds=False),
        P(b + "ani_item_kaomianbao_2.png", 130, 75, "bun", g, part="top", seeds=True, toast=0.3),
        P(b + "ui_bar.png", 400, 24, "bar", g, c="orange"),
        P(b + "ui_bar_bg.png", 440, 44, "bar", g, back=True),
        P(b + "ui_bar_tag.png", 10, 22, "needle", g, c="red"),
        P(b + "ui_bg.png", 1280, 720, "scene", g, kind="kitchen",
          props=[]),
        P(b + "ui_btn_start.png", 150, 150, "button", g, c="green", shape="circle", symbol=E["fire"]),
        P(b + "ui_btn_start_off.png", 75, 75, "button", g, c="green", shape="circle", symbol=E["fire"],
          off=True),
        P(b + "ui_dough.png", 120, 60, "dough", g),
        P(b + "ui_lid_closed.png", 330, 220, "oven_lid", g, closed=True),
        P(b + "ui_lid_open.png", 320, 160, "oven_lid", g, closed=False),
        P(b + "ui_pan.png", 200, 110, "pan", g, tray=True),
        P(b + "ui_sesame_bottle.png", 45, 65, "bottle", g, c=(250, 240, 210), label="sesame"),
        P(b + "ui_sesame_seed.png", 12, 18, "seed", g),
        P(b + "ui_shadow.png", 46, 12, "shadow", g),
    ]
    c = "imgs/cut/"
    out += [
        P(c + "ui_bg.png", 1280, 720, "scene", g, kind="kitchen",
          props=[]),
        P(c + "ui_board.png", 260, 130, "board", g),
        P(c + "ui_bread_bottom.png", 150, 50, "bun", g, part="bottom"),
        P(c + "ui_bread_top.png", 150, 55, "bun", g, part="top"),
        P(c + "ui_knife.png", 120, 30, "knife", g),
        P(c + "ui_line.png", 420, 8, "dashes", g),
    ]
    f = "imgs/frying/"
    out += [
        P(f + "ani_item_jindutiao_zhizhen1.png", 10, 24, "needle", g, c="red"),
        P(f + "ani_item_jindutiao_zhizhen2.png", 10, 24, "needle", g, c="green"),
        P(f + "ui_arrow_left.png", 36, 70, "arrow", g, direction="left"),
        P(f + "ui_arrow_right.png", 36, 70, "arrow", g, direction="right"),
        P(f + "ui_bar.png", 400, 24, "heat_bar", g),
        P(f + "ui_bar_bg.png", 420, 40, "bar", g, back=True),
        P(f + "ui_bg.png", 1280, 720, "scene", g, kind="kitchen",
          props=[]),
        P(f + "ui_btn_start.png", 120, 120, "button", g, c="orange", shape="circle", symbol=E["fire"]),
        P(f + "ui_btn_start_off.png", 60, 60, "button", g, c="orange", shape="circle", symbol=E["fire"],
          off=True),
        P(f + "ui_dish.png", 110, 35, "dish", g),
        P(f + "ui_list_bg.png", 280, 56, "panel", g, c="cream", border="wood"),
        P(f + "ui_list_entry.png", 100, 100, "panel", g, c=WHITE_, border="orange"),
        P(f + "ui_oil.png", 120, 70, "pan", g, oil=True),
        P(f + "ui_pan.png", 160, 100, "pan", g, handle=False),
        P(f + "ui_pan_group.png", 2, 2, "clear", g),
        P(f + "ui_pan_handle.png", 70, 18, "handle", g),
        P(f + "ui_pan_shadow.png", 170, 100, "shadow", g),
        P(f + "ui_trash.png", 70, 80, "trash", g),
    ]
    m = "imgs/material/"
    out += [
        P(m + "add/ui_bg.png", 1280, 720, "scene", g, kind="kitchen",
          props=[]),
        P(m + "add/ui_bowl.png", 150, 110, "bowl", g),
        P(m + "add/ui_bowl_inside.png", 4, 4, "clear", g),
        P(m + "add/ui_card.png", 120, 130, "panel", g, c="cream", border="orange"),
        P(m + "add/ui_check.png", 36, 36, "button", g, c="green", shape="circle", glyph="check"),
        P(m + "add/ui_shadow.png", 50, 12, "shadow", g),
        P(m + "add/ui_shelf.png", 225, 40, "desk", g, c="wood"),
    ]
    for i, c2 in enumerate(((250, 245, 230), (255, 220, 120), (255, 250, 240), (250, 210, 90),
                            (200, 230, 255)), 1):
        out.append(P(m + "add/ui_layer_%d.png" % i, 110, 15, "solid_round", g, c=c2))
    base = [("mianfen", "sack", dict(char=E["wheat"], label="flour")),
            ("jidan", "icon", dict(char=E["egg"])),
            ("jiaomu", "jar", dict(char=E["bubble"], label="yeast", fill_c=(235, 215, 170))),
            ("huangyou", "icon", dict(char=E["butter"])),
            ("shui", "bottle", dict(c=(150, 210, 250), char=E["water"])),
            ("milk", "icon", dict(char=E["milk"])),
            ("mangguo", "icon", dict(char=E["mango"])),
            ("tang", "jar", dict(char=E["sugar"], label="sugar", fill_c=WHITE_))]
    for name, painter, args in base:
        out.append(P(m + "base/ui_item_cailiao_%s_1.png" % name, 100, 100, painter, "food", **args))
        out.append(P(m + "base/ui_item_cailiao_%s_nosd.png" % name, 110, 110, painter, "food", **args))
    # What the item widgets carry to the bowl beside the base ingredients.
    out += [
        P(m + "item/oil.png", 120, 120, "bottle", "food", c=(245, 200, 60), drop=(250, 190, 40),
          label="oil"),
        P(m + "item/salt.png", 120, 120, "icon", "food", char=E["salt"]),
        P(m + "item/sesame.png", 120, 120, "bottle", "food", c=(250, 240, 210), char=E["sesame"],
          label="sesame"),
    ]
    out += [
        P(m + "bread/bun_bottom.png", 300, 80, "bun", "food", part="bottom", half=True),
        P(m + "bread/bun_top.png", 300, 80, "bun", "food", part="top", half=True),
        P(m + "bread/ui_item_mianbao_sd.png", 320, 30, "shadow", "food", flat=True),
        P(m + "get/ui_bar.png", 400, 24, "bar", g, c="green"),
        P(m + "get/ui_bar_bg.png", 420, 40, "bar", g, back=True),
        P(m + "get/ui_bg.png", 1280, 720, "scene", g, kind="kitchen",
          props=[]),
        P(m + "get/ui_desk.png", 230, 130, "desk", g),
        P(m + "get/ui_desk_tag.png", 80, 30, "panel", g, c=WHITE_, border="orange"),
        P(m + "get/ui_icebox.png", 180, 260, "fridge", g, part="body"),
        P(m + "get/ui_icebox_door1.png", 180, 260, "fridge", g, part="door"),
        P(m + "get/ui_icebox_door2.png", 50, 260, "fridge", g, part="edge"),
    ]
    s = "imgs/snack/"
    for kind in ("fries", "cola", "icecream", "nuggets"):
        out.append(P(s + kind + ".png", 60, 80, "snack", "food", kind=kind))
    out += [
        P(s + "ui_bg.png", 1280, 720, "scene", g, kind="kitchen",
          props=[]),
        P(s + "ui_entry.png", 100, 100, "panel", g, c=WHITE_, border="orange"),
        P(s + "ui_info.png", 100, 120, "panel", g, c="cream", border="wood"),
        P(s + "ui_list_bg.png", 300, 56, "panel", g, c="cream", border="wood"),
        P(s + "ui_tray.png", 260, 110, "tray", g),
    ]
    p = "imgs/packbox/"
    for i, (c3, shape, ch) in enumerate((((210, 170, 110), "bag", E["burger"]),
                                          ("red", "clam", E["burger"]),
                                          ("blue", "gift", E["star"]),
                                          ("purple", "bucket", E["rainbow"])), 1):
        out.append(P(p + "box_%d.png" % i, 90, 90, "box", "food", c=c3, shape=shape, char=ch))
    out += [
        P(p + "ui_bg.png", 1280, 720, "scene", g, kind="kitchen",
          props=[]),
        P(p + "ui_entry.png", 130, 130, "panel", g, c=WHITE_, border="orange"),
        P(p + "ui_shadow.png", 70, 12, "shadow", g),
    ]
    st = "imgs/station/"
    out += [
        P(st + "ui_accessory_bg.png", 1280, 720, "scene", g, kind="kitchen",
          props=[]),
        P(st + "ui_arrow_down.png", 70, 36, "arrow", g, direction="down"),
        P(st + "ui_arrow_up.png", 70, 36, "arrow", g, direction="up"),
        P(st + "ui_btn_close.png", 56, 56, "button", g, c="red", shape="circle", glyph="x"),
        P(st + "ui_btn_next.png", 150, 100, "button", g, c="green", glyph="right"),
        P(st + "ui_burger_dish.png", 150, 40, "dish", g),
        P(st + "ui_card.png", 260, 180, "panel", g, c="cream", border="wood", title="Order"),
        P(st + "ui_check.png", 24, 24, "button", g, c="green", shape="circle", glyph="check"),
        P(st + "ui_count_bg.png", 36, 30, "dot", g, c="red"),
        P(st + "ui_dot.png", 2, 2, "clear", g),
        P(st + "ui_info.png", 110, 130, "panel", g, c="cream", border="wood"),
        P(st + "ui_items_bg.png", 100, 220, "panel", g, c="cream", border="wood"),
        P(st + "ui_order_entry.png", 60, 60, "panel", g, c=WHITE_, border="orange"),
        # The topping tabs, in the lists' order: patties, vegetables, cheese, egg and bacon.
        P(st + "ui_tab_1.png", 70, 70, "tab", g, c="red", char="\U0001F969"),
        P(st + "ui_tab_2.png", 70, 70, "tab", g, c="green", char=E["lettuce"]),
        P(st + "ui_tab_3.png", 70, 70, "tab", g, c="yellow", char=E["cheese"]),
        P(st + "ui_tab_entry.png", 150, 110, "panel", g, c=WHITE_, border="orange"),
        P(st + "ui_tools_bg.png", 150, 270, "panel", g, c="cream", border="wood"),
    ]
    return out


WHITE_ = (255, 255, 255)


def _checkout_and_cake():
    out = []
    g = "till"
    c = "imgs/checkout/"
    out += [
        P(c + "ui_bg.png", 1280, 720, "scene", g, kind="hall",
          props=[]),
        P(c + "ui_box_sd.png", 110, 30, "shadow", g),
        P(c + "ui_checker.png", 220, 180, "till", g),
        # The till's four drawers, each showing faintly the money it takes.
        P(c + "ui_compartment_1.png", 120, 150, "compartment", g, money=(120, 200, 120)),
        P(c + "ui_compartment_2.png", 120, 150, "compartment", g, money=(120, 180, 240)),
        P(c + "ui_compartment_3.png", 120, 150, "compartment", g, money="gold", char=E["coin"]),
        P(c + "ui_compartment_4.png", 120, 150, "compartment", g, money="silver", char=E["coin"]),
        P(c + "ui_desk.png", 960, 200, "desk", g, c="wood"),
        P(c + "ui_dish.png", 220, 120, "tray", g),
        P(c + "ui_dot.png", 8, 8, "dot", g, c="yellow"),
        P(c + "ui_price_digits.png", 240, 28, "digits", g, chars="./0123456789", c=(120, 255, 140),
          outline=(20, 60, 20)),
        P(c + "ui_ticket.png", 100, 50, "ticket", g),
        P("imgs/casher/ani_casher_cash1.png", 100, 50, "banknote", g),
        P("imgs/casher/ani_casher_cash2.png", 100, 50, "banknote", g, c=(120, 180, 240)),
        P("imgs/casher/ani_casher_coin1.png", 44, 44, "icon", g, char=E["coin"]),
        P("imgs/casher/ani_casher_coin2.png", 44, 44, "silver_coin", g, char=E["coin"]),
    ]
    e = "imgs/enjoycake/"
    for i in range(10):
        out.append(P(e + "shijianbiao%d.png" % i, 60, 70, "word", g, words=str(i), c="blue"))
    out += [
        P(e + "ui_bg.png", 1280, 720, "scene", g, kind="party",
          props=[(E["balloon"], -0.25, -0.2, 0.1), (E["party"], 0.25, -0.2, 0.1)]),
        P(e + "ui_btn_eat.png", 200, 120, "button", g, c="orange", label="Eat", symbol=E["yum"]),
        P(e + "ui_btn_next.png", 140, 90, "button", g, c="green", glyph="right"),
        P(e + "ui_btn_play.png", 200, 120, "button", g, c="green", label="Play", symbol=E["play"]),
        P(e + "ui_cake.png", 400, 160, "cake", g),
        P(e + "ui_candle.png", 24, 120, "candle", g),
        P(e + "ui_clock.png", 170, 110, "panel", g, c=WHITE_, border="blue", icon=None),
        P(e + "ui_desk.png", 960, 260, "desk", g, c=(230, 150, 180)),
        P(e + "ui_hand.png", 12, 60, "hand", g),
        P(e + "ui_percent.png", 300, 40, "bar", g, back=True),
        P(e + "ui_percent_bar.png", 280, 24, "bar", g, c="pink"),
        P(e + "ui_saucer.png", 440, 80, "dish", g),
        P(e + "ui_time_bar.png", 140, 16, "bar", g, c="green"),
        P(e + "ui_tips.png", 300, 80, "bubble", g, tail=False),
    ]
    return out


def _ui():
    out = []
    g = "ui"
    cap = "imgs/capture/"
    out += [
        P(cap + "badge.png", 30, 30, "icon", g, char=E["star"]),
        P(cap + "btn_close.png", 64, 64, "button", g, c="red", glyph="x", shape="circle"),
        P(cap + "btn_email.png", 110, 80, "button", g, c="blue", symbol=E["mail"]),
        P(cap + "btn_photos.png", 110, 80, "button", g, c="green", symbol=E["photo"]),
        P(cap + "btn_share.png", 110, 80, "button", g, c="orange", symbol=E["share"]),
        P(cap + "frame_board.png", 600, 400, "panel", g, c="cream", border="wood"),
        P(cap + "frame_border.png", 600, 400, "frame", g, c="gold", inner=0.06, decor=E["star"]),
    ]
    cm = "imgs/common/"
    out += [
        P(cm + "ani_common_light.png", 400, 400, "light", g),
        P(cm + "ui_coin_icon.png", 40, 40, "icon", g, char=E["coin"]),
        P(cm + "ui_game_logo.png", 160, 80, "logo", g),
        P(cm + "ui_reward_0.png", 160, 160, "icon", g, char=E["coin"], badge="yellow", scale=0.7),
        P(cm + "ui_reward_1.png", 120, 120, "icon", g, char=E["gift"]),
        P(cm + "ui_reward_2.png", 160, 160, "icon", g, char=E["star"]),
        P(cm + "ui_videoIcon.png", 40, 40, "icon", g, char=E["video"], badge="orange", scale=0.7),
    ]
    d = "imgs/dialog/"
    out += [
        P(d + "num_count.png", 300, 40, "digits", g, chars="0123456789"),
        P(d + "ui_btn_again.png", 150, 70, "button", g, c="orange", label="Again", symbol=E["round"]),
        P(d + "ui_btn_close.png", 64, 64, "button", g, c="red", glyph="x", shape="circle"),
        P(d + "ui_btn_continue.png", 150, 70, "button", g, c="green", label="Next", glyph=None,
          symbol=E["play"]),
        P(d + "ui_btn_no.png", 150, 70, "button", g, c="red", label="No", symbol=E["cross"]),
        P(d + "ui_btn_ok.png", 150, 70, "button", g, c="green", label="OK", symbol=E["check"]),
        P(d + "ui_btn_rate.png", 190, 80, "button", g, c="yellow", label="Rate", symbol=E["star"]),
        P(d + "ui_btn_video.png", 190, 80, "button", g, c="orange", label="Video", symbol=E["video"]),
        P(d + "ui_btn_yes.png", 150, 70, "button", g, c="green", label="Yes", symbol=E["check"]),
        P(d + "ui_dialog_board.png", 560, 360, "panel", g, c="cream", border="orange"),
        P(d + "ui_gold.png", 48, 48, "icon", g, char=E["coin"]),
        P(d + "ui_star.png", 80, 80, "icon", g, char=E["star"]),
    ]
    dr = "imgs/dressup/"
    out += [
        P(dr + "base.png", 260, 50, "shadow", g, a=0.45),
        P(dr + "bg.png", 1280, 720, "scene", g, kind="shop",
          props=[]),
        P(dr + "btn_capture.png", 80, 80, "button", g, c="blue", symbol=E["camera"], shape="circle"),
        P(dr + "btn_close.png", 56, 56, "button", g, c="red", glyph="x", shape="circle"),
        P(dr + "btn_home.png", 80, 80, "button", g, c="green", glyph="right", shape="circle"),
        P(dr + "btn_random.png", 80, 80, "button", g, c="purple", symbol=E["dice"], shape="circle"),
        P(dr + "category_0.png", 84, 84, "icon", g, char=E["dress"], badge="pink", scale=0.65),
        P(dr + "category_1.png", 84, 84, "icon", g, char=E["shirt"], badge="blue", scale=0.65),
        P(dr + "category_2.png", 84, 84, "icon", g, char=E["jeans"], badge="green", scale=0.65),
        P(dr + "category_3.png", 84, 84, "icon", g, char=E["tophat"], badge="orange", scale=0.65),
        P(dr + "category_4.png", 84, 84, "icon", g, char=E["balloon"], badge="purple", scale=0.65),
        P(dr + "item_board.png", 320, 500, "panel", g, c="cream", border="pink"),
        P(dr + "lock.png", 36, 40, "icon", g, char=E["lock"]),
        P(dr + "marker.png", 12, 12, "dot", g, c="red"),
        P(dr + "slot.png", 120, 120, "panel", g, c=WHITE_, border="pink"),
        P(dr + "tools_bg.png", 110, 540, "panel", g, c="cream", border="pink"),
    ]
    gd = "imgs/guide/"
    out += [
        P(gd + "ui_guide_hand.png", 90, 110, "icon", g, char=E["hand"]),
        P(gd + "ui_guide_indicator.png", 120, 120, "ring", g),
    ]
    n = "imgs/navmenu/"
    out += [
        P(n + "ad_pos.png", 16, 16, "clear", g),
        P(n + "btn_back.png", 80, 80, "button", g, c="blue", glyph="left", shape="circle"),
        P(n + "btn_capture.png", 80, 80, "button", g, c="blue", symbol=E["camera"], shape="circle"),
        P(n + "btn_close.png", 80, 80, "button", g, c="red", glyph="x", shape="circle"),
        P(n + "btn_home.png", 80, 80, "button", g, c="green", symbol=E["house"], shape="circle"),
        P(n + "btn_more.png", 80, 80, "button", g, c="purple", symbol=E["game"], shape="circle"),
        P(n + "btn_open.png", 80, 80, "button", g, c="orange", glyph="down", shape="circle"),
        P(n + "btn_shop.png", 80, 80, "button", g, c="pink", symbol=E["cart"], shape="circle"),
        P(n + "btn_sound_off.png", 80, 80, "button", g, c="grey", symbol=E["mute"], shape="circle"),
        P(n + "btn_sound_on.png", 80, 80, "button", g, c="teal", symbol=E["sound"], shape="circle"),
        P(n + "calendar.png", 110, 60, "day_plate", g, c="red"),
        P(n + "coin_bg.png", 170, 54, "coin_plate", g),
        P(n + "giftbox.png", 80, 80, "icon", g, char=E["gift"]),
        P(n + "mini_game.png", 80, 80, "button", g, c="green", symbol=E["game"], shape="circle"),
        P(n + "more_game.png", 72, 72, "button", g, c="purple", symbol=E["dice"], shape="circle"),
        P(n + "rate.png", 96, 96, "button", g, c="yellow", symbol=E["star"], shape="circle"),
        P(n + "rate_close.png", 32, 32, "button", g, c="red", glyph="x", shape="circle"),
        P(n + "red_dot.png", 20, 20, "dot", g, c="red", ring=WHITE_),
        P(n + "video_ad.png", 84, 84, "button", g, c="orange", symbol=E["video"], shape="circle"),
        P(n + "video_reward.png", 84, 84, "icons", g, chars=[E["video"], E["coin"]], badge="orange"),
    ]
    pp = "imgs/popup/"
    out += [
        P(pp + "btn_close.png", 64, 64, "button", g, c="red", glyph="x", shape="circle"),
        P(pp + "btn_rate.png", 200, 80, "button", g, c="green", label="Rate", symbol=E["star"]),
        P(pp + "stars.png", 240, 80, "icons", g, chars=[E["star"], E["star"], E["star"]]),
        P(pp + "btn_video.png", 200, 80, "button", g, c="orange", label="Video", symbol=E["video"]),
        P(pp + "dialog_bg.png", 520, 360, "panel", g, c="cream", border="orange"),
        P(pp + "gift.png", 140, 140, "icon", g, char=E["gift"]),
    ]
    rf = "imgs/rewardform/"
    out += [
        P(rf + "ui_board.png", 560, 380, "panel", g, c="cream", border="orange", title="Reward"),
        P(rf + "ui_btn_close.png", 60, 60, "button", g, c="red", glyph="x", shape="circle"),
        P(rf + "ui_btn_minigame.png", 200, 160, "button", g, c="green", label="Play", symbol=E["game"]),
        P(rf + "ui_btn_video.png", 200, 160, "button", g, c="orange", label="Video", symbol=E["video"]),
    ]
    r = "imgs/role/"
    out += [
        P(r + "ui_role_dialog.png", 250, 210, "bubble", g),
        P(r + "ui_role_dialog_item.png", 220, 160, "clear", g),
        P(r + "ui_role_tips.png", 60, 60, "icon", g, char=E["heart"]),
    ]
    sh = "imgs/shop/"
    out += [
        P(sh + "free_item1.png", 220, 220, "icon", g, char=E["video"], badge="orange", ring=1,
          scale=0.55, label="+ coins"),
        P(sh + "free_item2.png", 220, 220, "icon", g, char=E["gift"], badge="green", ring=1,
          scale=0.55, label="free"),
        P(sh + "image_pay.png", 90, 40, "word", g, words="Buy", c="green"),
        P(sh + "image_time.png", 140, 40, "word", g, words="Wait", c="blue", symbol=E["hourglass"]),
        P(sh + "shop_bg.png", 1280, 720, "scene", g, kind="shop",
          props=[]),
        P(sh + "shop_center.png", 640, 400, "panel", g, c="cream", border="pink", title="Shop",
          title_colour="pink"),
    ]
    w = "imgs/welldone/"
    out += [
        P(w + "ui_board.png", 520, 400, "panel", g, c="cream", border="gold"),
        P(w + "ui_btn_close.png", 160, 70, "button", g, c="green", label="OK", symbol=E["check"]),
        P(w + "ui_title.png", 400, 110, "word", g, words="Well done!", c="orange", symbol=E["star"]),
    ]
    out += [
        P("imgs/home/home_bg.png", 1280, 720, "scene", g, kind="hall",
          props=[(E["burger"], -0.75, -0.2, 0.22), (E["fries"], 0.75, -0.2, 0.2)]),
        P("imgs/loading/loading_bg.png", 1280, 720, "scene", g, kind="party",
          props=[(E["burger"], 0, -0.1, 0.3)]),
        P("imgs/xinzeng/ShapImage.png", 240, 180, "icon", g, char=E["burger"], scale=0.8),
    ]
    return out


def _hall():
    out = []
    g = "hall"
    h = "imgs/hall/"
    out += [
        P(h + "board_bg.png", 520, 420, "panel", g, c="cream", border="orange"),
        # The door sign swings in the middle of this ribbon.
        P(h + "board_title.png", 320, 120, "word", g, words="", c="orange"),
        P(h + "btn_close.png", 160, 64, "button", g, c="green", label="OK", symbol=E["check"]),
        P(h + "btn_cook.png", 170, 70, "button", g, c="green", label="Cook", symbol=E["pan"]),
        P(h + "btn_exit.png", 170, 70, "button", g, c="red", label="Later", symbol=E["cross"]),
        P(h + "btn_x.png", 56, 56, "button", g, c="red", glyph="x", shape="circle"),
        P(h + "checkin_card.png", 420, 440, "panel", g, c="cream", border="blue"),
        P(h + "checkin_clock.png", 8, 8, "clear", g),
        P(h + "checkin_digits.png", 176, 24, "digits", g, chars="/0123456789", c="blue", outline=WHITE_),
        P(h + "checkin_page.png", 160, 200, "time_card", g, c="red"),
        P(h + "cook_burger.png", 180, 140, "icon", g, char=E["burger"]),
        P(h + "cook_card.png", 540, 440, "panel", g, c="cream", border="orange", title="Today's burger"),
        P(h + "cook_dialog.png", 200, 140, "bubble", g),
        # The customer of the day stands here; the picture itself stays clear.
        P(h + "cook_hero.png", 8, 8, "clear", g),
        P(h + "cook_slot.png", 80, 80, "panel", g, c=WHITE_, border="orange"),
        # The hall's strips reach past both sides of the widest (20:9) frame.
        P(h + "hall_air.png", 830, 100, "awning", g),
        P(h + "hall_bar.png", 260, 140, "desk", g, c=(230, 120, 80)),
        P(h + "hall_bg1.png", 1662, 480, "scene", g, kind="hall",
          props=[(E["window"], -0.9, -0.05, 0.3), (E["window"], 0.9, -0.05, 0.3),
                 (E["plant"], -1.3, 0.3, 0.2), (E["plant"], 1.3, 0.3, 0.2)]),
        P(h + "hall_bg2.png", 830, 100, "floor", g),
        P(h + "hall_cabinet.png", 120, 240, "cabinet", g),
        P(h + "hall_cake.png", 130, 90, "icon", g, char=E["cake"]),
        P(h + "hall_cleaner.png", 90, 140, "icon", g, char=E["sponge"]),
        P(h + "hall_desk.png", 200, 90, "table", g),
        P(h + "hall_dialog.png", 110, 80, "bubble", g),
        P(h + "hall_dirt.png", 60, 40, "dirt", g),
        P(h + "hall_door.png", 120, 200, "door", g),
        P(h + "hall_dot.png", 8, 8, "clear", g),
        P(h + "hall_joys.png", 100, 160, "icons", g, chars=[E["teddy"], E["duck"]], badge=None),
        P(h + "hall_mop.png", 90, 140, "icon", g, char=E["mop"]),
        # The sign over the table where the pancake race starts.
        P(h + "hall_sales.png", 180, 60, "word", g, words="Race", c="red", symbol=E["trophy"]),
        P(h + "hall_shadow.png", 110, 15, "shadow", g),
        P(h + "hall_waiter.png", 100, 160, "icon", g, char=E["cook"]),
        P(h + "hall_want.png", 60, 50, "icon", g, char=E["burger"]),
        P(h + "hall_water.png", 80, 40, "water", g),
        P(h + "night_center.png", 300, 200, "panel", g, c=(60, 60, 130), border="navy", icon=E["moon"]),
    ]
    return out


TOYS = [E["teddy"], E["car"], E["robot"], E["doll"], E["duck"], E["train"]]
FRAMES = [("wood", None), ("gold", E["star"]), ("green", E["flower"]), ("pink", E["lollipop"]),
          ("blue", E["sparkles"])]
ORNAMENTS = [E["spatula"], E["burger"], E["fries"], E["cupcake"], E["jelly"], E["pizza"]]
TITLES = [("Little Cook", "green"), ("Burger Hero", "red"), ("Kitchen Star", "blue"),
          ("Super Chef", "purple"), ("Burger King of Town", "gold")]


def _rewards_and_toys():
    out = []
    g = "toys"
    t = "imgs/toy/"
    for i, ch in enumerate(TOYS, 1):
        out.append(P(t + "toy_big_%d.png" % i, 64, 64, "icon", g, char=ch))
        out.append(P(t + "toy_damage_%d.png" % i, 64, 64, "broken_toy", g, char=ch))
        out.append(P(t + "ui_repair_toy_%d.png" % i, 240, 240, "broken_toy", g, char=ch, light=True))
    out += [
        P(t + "ui_btn_close.png", 80, 80, "button", g, c="red", glyph="x", shape="circle"),
        P(t + "ui_repair_chip.png", 70, 70, "icon", g, char=E["bolt"], scale=0.8),
        P(t + "ui_repair_chip_mask.png", 240, 240, "ring", g, c="green"),
        P(t + "ui_repair_needle.png", 36, 96, "sewing_needle", g),
        P(t + "ui_repair_needle_glow.png", 48, 120, "glow", g),
        P(t + "ui_repair_rag.png", 120, 90, "icon", g, char=E["sponge"]),
        P(t + "ui_repair_tray.png", 260, 420, "panel", g, c="cream", border="wood"),
        P(t + "ui_toy_balloon.png", 32, 48, "icon", g, char=E["balloon"]),
        P(t + "ui_toy_bg.png", 1280, 720, "scene", g, kind="room",
          props=[]),
        P(t + "ui_toy_cabinets.png", 300, 270, "cabinet", g, shelves=3),
        P(t + "ui_toy_dot.png", 8, 8, "dot", g, c="yellow"),
    ]
    for i in range(1, 5):
        out.append(P(t + "ui_repair_damage_%d.png" % i, 150, 70, "crack", g, n=i))
    rw = "imgs/reward/"
    for i, (c, decor) in enumerate(FRAMES, 1):
        out.append(P(rw + "box_%d.png" % i, 300, 240, "frame", "rewards", c=c, inner=0.12,
                     decor=decor, hole=False))
    for i, ch in enumerate(ORNAMENTS, 11):
        out.append(P(rw + "ornament_%d.png" % i, 90, 90, "icon", "rewards", char=ch))
    for i, (words, c) in enumerate(TITLES, 6):
        out.append(P(rw + "title_%d.png" % i, 240, 50, "word", "rewards", words=words, c=c))
    # First icons: the reward itself; second icons: the same on the shelf's badge.
    rewards = [("frame", c, d) for c, d in FRAMES] + [("title", c, w) for w, c in TITLES] + \
        [("ornament", None, ch) for ch in ORNAMENTS]
    for i, (kind, c, x) in enumerate(rewards, 1):
        for name, badge in (("reward_icon_%d.png", None), ("reward_icon2_%d.png", "cream")):
            out.append(P(rw + name % i, 80, 80, "reward_icon", "rewards", kind=kind, c=c, x=x,
                         badge=badge))
    out += [
        P(rw + "ui_rewardshow_base.png", 300, 240, "panel", "rewards", c="cream", border="gold"),
        P(rw + "ui_showcase_arrow.png", 60, 40, "arrow", "rewards", direction="down", c="orange"),
        # Bare: the board and the lists cover where wall pictures would go.
        P(rw + "ui_showcase_bg.png", 1280, 720, "scene", "rewards", kind="room", props=[]),
        P(rw + "ui_showcase_dish.png", 64, 24, "dish", "rewards"),
        P(rw + "ui_showcase_entry.png", 170, 120, "panel", "rewards", c=WHITE_, border="orange"),
        P(rw + "ui_showcase_list.png", 220, 560, "panel", "rewards", c="cream", border="wood"),
        P(rw + "ui_showcase_lock.png", 20, 24, "icon", "rewards", char=E["lock"]),
        P(rw + "ui_showcase_marker.png", 40, 40, "ring", "rewards", c="yellow"),
        P(rw + "ui_showcase_new.png", 20, 20, "dot", "rewards", c="red", ring=WHITE_),
        P(rw + "ui_showcase_shadow.png", 8, 64, "solid", "rewards", c=(0, 0, 0, 60)),
        # One tab a kind of reward, in the lists' order: ornaments, toys, titles, frames.
        P(rw + "ui_showcase_tab_1.png", 90, 100, "tab", "rewards", c="orange", char=E["star"]),
        P(rw + "ui_showcase_tab_2.png", 90, 100, "tab", "rewards", c="green", char=E["teddy"]),
        P(rw + "ui_showcase_tab_3.png", 90, 100, "tab", "rewards", c="purple", char=E["crown"]),
        P(rw + "ui_showcase_tab_4.png", 90, 100, "tab", "rewards", c="blue", char=E["photo"]),
        P(rw + "ui_showcase_to.png", 20, 24, "arrow", "rewards", direction="right", c="green"),
        P(rw + "ui_showcase_tools.png", 110, 560, "panel", "rewards", c="cream", border="wood"),
    ]
    return out


def _match():
    out = []
    g = "match"
    w = "imgs/watchgame/"
    for i, ch in ((1, E["medal1"]), (2, E["medal2"]), (3, E["medal3"])):
        out.append(P(w + "%d.png" % i, 140, 180, "icon", g, char=ch))
    out += [
        P(w + "jinbi.png", 120, 120, "icon", g, char=E["coin"]),
        P(w + "daweiwang/ui_item_go.png", 260, 160, "word", g, words="GO!", c="green"),
        P(w + "daweiwang/ui_item_ready.png", 360, 140, "word", g, words="Ready?", c="orange"),
    ]
    m = w + "match/"
    out += [
        P(m + "bg.png", 1280, 720, "scene", g, kind="stage",
          props=[(E["trophy"], 0, -0.3, 0.18), (E["party"], -0.8, -0.3, 0.14),
                 (E["party"], 0.8, -0.3, 0.14)]),
        P(m + "box.png", 90, 22, "tray", g, c="wood"),
        P(m + "box_shadow.png", 110, 20, "shadow", g),
        P(m + "btn_go.png", 180, 90, "button", g, c="green", label="GO!"),
        P(m + "btn_next.png", 140, 90, "button", g, c="green", glyph="right"),
        P(m + "cake.png", 100, 12, "layer", g, kind="pancake"),
        P(m + "colon.png", 6, 20, "colon", g),
        P(m + "desk.png", 900, 160, "desk", g, c=(230, 120, 80)),
        P(m + "digits.png", 240, 36, "digits", g, chars="0123456789"),
        P(m + "floor.png", 960, 120, "floor", g),
        # A pancake-eating race against the clock, for the cup.
        P(m + "go_board.png", 420, 240, "contest_board", g,
          chars=["\U0001F95E", E["trophy"], E["timer"]]),
        P(m + "marker.png", 12, 12, "dot", g, c="red"),
        P(m + "plate.png", 150, 30, "dish", g),
        P(m + "podium.png", 600, 200, "podium", g),
        P(m + "score_bar.png", 400, 26, "bar", g, c="green"),
        P(m + "score_frame.png", 440, 50, "bar", g, back=True),
        P(m + "star.png", 50, 50, "icon", g, char=E["star"]),
        # The contest clock's digits sit across the whole plate.
        P(m + "time_bar.png", 220, 60, "word", g, words="", c="blue"),
    ]
    return out


def _effects():
    g = "effects"
    return [
        P("animation/effect_hall_prop.png", 16, 16, "icon", g, char=E["sparkle"]),
        P("animation/effect_star.png", 16, 16, "icon", g, char=E["star"]),
    ]


def pictures():
    """Every single picture file of the pack, in a fixed order."""
    out = []
    for part in (_common, _games, _accessories, _avatar, _stations, _checkout_and_cake, _ui,
                 _hall, _rewards_and_toys, _match, _effects):
        out += part()
    return out


# Sprite sheets: the page, the frames in place (name, x, y, w, h) and how each is drawn.
def sheets():
    return [
        {"page": "imgs/sheets/home.png", "w": 886, "h": 120, "group": "sheets", "frames": [
            ("home_btn_small.png", 0, 0, 80, 80, "button", dict(c="orange", symbol=E["star"], shape="circle")),
            ("home_giftbox.png", 82, 0, 90, 90, "icon", dict(char=E["gift"])),
            ("home_hand.png", 174, 0, 60, 72, "icon", dict(char=E["hand"])),
            ("home_minigame.png", 236, 0, 120, 120, "button", dict(c="green", symbol=E["game"], shape="circle")),
            ("home_moregame.png", 358, 0, 110, 110, "button", dict(c="purple", symbol=E["dice"], shape="circle")),
            ("home_reddot.png", 470, 0, 28, 28, "dot", dict(c="red", ring=WHITE_)),
            ("home_slot.png", 500, 0, 200, 100, "panel", dict(c="cream", border="orange")),
            ("home_sound_off.png", 702, 0, 90, 90, "button", dict(c="grey", symbol=E["mute"], shape="circle")),
            ("home_sound_on.png", 794, 0, 90, 90, "button", dict(c="teal", symbol=E["sound"], shape="circle")),
        ]},
        {"page": "imgs/sheets/hall.png", "w": 16, "h": 16, "group": "sheets", "frames": [
            ("hall_sheet_marker.png", 0, 0, 16, 16, "dot", dict(c="orange"))]},
        {"page": "imgs/sheets/hall_common.png", "w": 16, "h": 16, "group": "sheets", "frames": [
            ("hall_common_marker.png", 0, 0, 16, 16, "dot", dict(c="blue"))]},
        {"page": "imgs/sheets/loading.png", "w": 64, "h": 32, "group": "sheets", "frames": [
            ("loading_dot_1.png", 0, 0, 32, 32, "icon", dict(char=E["burger"])),
            ("loading_dot_2.png", 32, 0, 32, 32, "icon", dict(char=E["fries"]))]},
        {"page": "imgs/sheets/toy.png", "w": 480, "h": 240, "group": "sheets", "frames": [
            ("toy_dirt_2.png", 0, 0, 240, 240, "dirt", dict(seed=2)),
            ("toy_dirt_5.png", 240, 0, 240, 240, "dirt", dict(seed=5))]},
        {"page": "Minigames/Fishing/Fishing.png", "w": 512, "h": 248, "group": "minigames", "frames": [
            ("fishing_ani_fiah_01.png", 0, 0, 90, 50, "fish_sprite", dict(char=E["fish"])),
            ("fishing_ani_fiah_02.png", 92, 0, 70, 40, "fish_sprite", dict(char=E["tropical"])),
            ("fishing_ani_fiah_03.png", 164, 0, 60, 80, "fish_sprite", dict(char=E["squid"])),
            ("fishing_ani_fiah_04.png", 226, 0, 80, 50, "fish_sprite", dict(char=E["puffer"], badge="-")),
            ("fishing_ani_fiah_05.png", 308, 0, 70, 60, "fish_sprite", dict(char=E["crab"], badge="-")),
            ("fishing_ani_fiah_06.png", 380, 0, 80, 50, "fish_sprite", dict(char=E["dolphin"], badge="+")),
            ("fishing_ani_fiah_07.png", 0, 82, 70, 60, "fish_sprite", dict(char=E["turtle"], badge="+")),
            ("fishing_ani_fiah_08.png", 72, 82, 60, 90, "fish_sprite", dict(char=E["octopus"])),
            ("fishing_ani_fiah_09.png", 134, 82, 160, 100, "fish_sprite", dict(char=E["shark"])),
            ("fishing_ani_hook.png", 296, 82, 24, 36, "icon", dict(char=E["hook"], scale=1.0)),
            ("fish_ani_zengyi_01.png", 322, 82, 40, 40, "sign_badge", dict(sign="+", c="green", k=0.6)),
            ("fish_ani_jianyi_01.png", 364, 82, 40, 40, "sign_badge", dict(sign="-", c="red", k=0.6)),
            ("fish_ani_zengyi_02.png", 406, 82, 40, 40, "sign_badge", dict(sign="+", c="green", k=0.8)),
            ("fish_ani_jianyi_02.png", 448, 82, 40, 40, "sign_badge", dict(sign="-", c="red", k=0.8)),
            ("fish_ani_zengyi_03.png", 0, 184, 40, 40, "sign_badge", dict(sign="+", c="green", k=1.0)),
            ("fish_ani_jianyi_03.png", 42, 184, 40, 40, "sign_badge", dict(sign="-", c="red", k=1.0)),
            ("fish_attack_effect.png", 84, 184, 64, 64, "icon", dict(char=E["boom"])),
            ("fish_sub_5s.png", 150, 184, 64, 32, "word", dict(words="-5s", c="red", plate=False)),
            ("fish_sub_10s.png", 216, 184, 80, 32, "word", dict(words="-10s", c="red", plate=False)),
            ("fish_add_5s.png", 298, 184, 64, 32, "word", dict(words="+5s", c="green", plate=False,
                                                               fill=(140, 255, 140))),
            ("fish_add_10s.png", 364, 184, 80, 32, "word", dict(words="+10s", c="green", plate=False,
                                                                fill=(140, 255, 140))),
        ]},
    ]


# --- Figures ---------------------------------------------------------------------------------
# Each figure keeps the animation names, durations and events the game and its tests rely
# on; the bone keys only move the parts.

def _keys(dur, values, field):
    n = len(values) - 1
    return [dict({"time": round(dur * i / n, 4)}, **{field: v}) for i, v in enumerate(values)]


def swing(dur, amp, phase=1):
    return {"rotate": [{"time": round(dur * i / 4, 4), "angle": a * phase}
                       for i, a in enumerate((0, amp, 0, -amp, 0))]}


def bob(dur, dy, n=1):
    keys = []
    for i in range(2 * n + 1):
        keys.append({"time": round(dur * i / (2 * n), 4), "x": 0, "y": dy if i % 2 else 0})
    return {"translate": keys}


def pulse(dur, k):
    return {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": round(dur / 2, 4), "x": k, "y": k},
                      {"time": dur, "x": 1, "y": 1}]}


def appear(dur):
    return {"scale": [{"time": 0, "x": 0.1, "y": 0.1}, {"time": round(dur * 0.7, 4), "x": 1.15, "y": 1.15},
                      {"time": dur, "x": 1, "y": 1}]}


def spin(dur):
    return {"rotate": [{"time": 0, "angle": 0}, {"time": dur, "angle": -360}]}


def both(*tracks):
    out = {}
    for t in tracks:
        out.update(t)
    return out


ROLES = [  # name, shirt, pattern, trousers, hair colour, hair style
    ("Tommy", (240, 120, 120), "stripes", (70, 90, 160), (110, 70, 40), "spiky"),
    ("Lily", (120, 170, 240), "dots", (240, 150, 190), (240, 190, 80), "pigtails"),
    ("Max", (130, 210, 130), None, (120, 90, 70), (40, 40, 50), "cap"),
    ("Rosie", (240, 190, 90), "star", (150, 100, 200), (200, 80, 50), "long"),
    ("Sam", (190, 130, 230), None, (60, 60, 80), (90, 60, 40), "short"),
    ("Mia", (120, 210, 210), "stripes", (230, 120, 90), (30, 30, 40), "bun"),
]

ROLE_TIMES = [("cheer", 1.2), ("eat", 1.0), ("happy", 1.0), ("idle", 2.0), ("impatient", 1.5),
              ("pay", 1.0), ("sad", 1.0), ("talk", 1.2), ("wait", 1.5), ("walk", 0.8),
              ("walk_sad", 1.0)]


def _role_motion(name, d):
    arm_l, arm_r = "arm_l", "arm_r"
    if name in ("walk", "walk_sad"):
        # Seen from the front: each foot lifts in turn, the arms swing and the body sways.
        lift = 10 if name == "walk" else 5
        step = lambda first: {"translate": [{"time": round(d * i / 4, 4), "x": 0,
                                              "y": lift if i == (1 if first else 3) else 0}
                                             for i in range(5)]}
        amp = 18 if name == "walk" else 8
        m = {"leg_l": step(True), "leg_r": step(False), arm_l: swing(d, amp, -1),
             arm_r: swing(d, amp), "body": both(bob(d, 3, 2), swing(d, 3))}
        if name == "walk_sad":
            m["head"] = {"rotate": [{"time": 0, "angle": -12}]}
        return m
    if name in ("happy", "cheer"):
        up = 155 if name == "cheer" else 135
        return {arm_l: {"rotate": _keys(d, [0, -up, -up + 20, -up, 0], "angle")},
                arm_r: {"rotate": _keys(d, [0, up, up - 20, up, 0], "angle")},
                "body": bob(d, 18, 1 if name == "happy" else 2)}
    if name == "sad":
        return {"head": {"rotate": _keys(d, [0, -15, -15, 0], "angle")}, arm_l: swing(d, 4),
                arm_r: swing(d, 4, -1)}
    if name == "impatient":
        return {"head": swing(d, 10), arm_r: {"rotate": _keys(d, [30, 60, 30, 60, 30], "angle")},
                "leg_r": {"rotate": _keys(d, [0, 12, 0, 12, 0, 12, 0], "angle")}}
    if name == "eat":
        # The hand goes to the mouth and back.
        return {arm_r: {"rotate": _keys(d, [0, -150, -130, -150, 0], "angle")}, "head": swing(d, 6)}
    if name == "pay":
        return {arm_r: {"rotate": _keys(d, [0, 80, 80, 0], "angle")}}
    if name == "talk":
        return {"head": swing(d, 6), arm_l: {"rotate": _keys(d, [0, -45, -20, -45, 0], "angle")}}
    if name == "wait":
        return {"head": swing(d, 4), "body": bob(d, 2)}
    return {"body": bob(d, 3), "head": swing(d, 3)}  # idle


def _role_figure(i):
    name, shirt, pattern, trousers, hair_c, style = ROLES[i]
    base = "skeleton/role/role%d" % i
    parts = [
        ("head", 110, 110, "head", dict(hair=hair_c, style=style, mood="happy")),
        ("head_sad", 110, 110, "head", dict(hair=hair_c, style=style, mood="sad")),
        ("body", 80, 100, "torso", dict(c=shirt, pattern=pattern)),
        ("arm", 26, 80, "limb", dict(c=shirt)),
        ("leg", 30, 90, "limb", dict(c=trousers, shoe=True)),
    ]
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "y": 140},
             {"name": "head", "parent": "body", "y": 50},
             {"name": "arm_l", "parent": "body", "x": -40, "y": 40},
             {"name": "arm_r", "parent": "body", "x": 40, "y": 40},
             {"name": "leg_l", "parent": "body", "x": -18, "y": -40},
             {"name": "leg_r", "parent": "body", "x": 18, "y": -40}]
    # Arms are drawn last, so a hand raised to the mouth stays in front of the face.
    slots = [("leg_l", "leg_l", "leg", dict(y=-45)), ("leg_r", "leg_r", "leg", dict(y=-45)),
             ("body", "body", "body", dict()), ("head", "head", "head", dict(y=50)),
             ("arm_l", "arm_l", "arm", dict(y=-35)), ("arm_r", "arm_r", "arm", dict(y=-35))]
    skins = {"head_sad": ("head", dict(y=50))}
    anims = []
    for a, d in ROLE_TIMES:
        anim = {"name": a, "duration": d, "bones": _role_motion(a, d)}
        if a in ("sad", "walk_sad", "impatient"):
            anim["slots"] = {"head": {"attachment": [{"time": 0, "name": "head_sad"}]}}
        else:
            anim["slots"] = {"head": {"attachment": [{"time": 0, "name": "head"}]}}
        anims.append(anim)
    return {"kind": "skeleton", "name": base, "group": "figures" if i else "role0",
            "box": {"x": -70, "y": 0, "width": 140, "height": 300}, "skin_color": list(shirt),
            "parts": parts, "bones": bones, "slots": slots, "extra": skins, "animations": anims}


def _prop(name, box, skin, parts, bones, slots, anims, group="figures"):
    return {"kind": "skeleton", "name": name, "group": group, "box": box, "skin_color": skin,
            "parts": parts, "bones": bones, "slots": slots, "extra": {}, "animations": anims}


def _props():
    B = lambda x, y, w, h: {"x": x, "y": y, "width": w, "height": h}
    root = [{"name": "root"}]
    one = lambda part: [("main", "main", part, {})]
    main = [{"name": "main", "parent": "root"}]
    out = []
    # The stitch the needle sews on a torn toy.
    out.append(_prop("skeleton/button/skeleton", B(-30, -30, 60, 60), None,
                     [("stitch", 60, 60, "icon", dict(char=E["thread"]))], root + main,
                     one("stitch"), [{"name": "animation", "duration": 1.0, "bones": {"main": pulse(1.0, 1.2)}}]))
    # The check-in clock hangs from the bottom-left corner of its 200 x 120 holder picture,
    # which stays clear: the clock is drawn in the holder's middle.
    out.append(_prop("skeleton/checkin/dakaji", B(-60, -60, 120, 120), [90, 90, 110],
                     [("clock", 120, 120, "icon", dict(char=E["clock"]))],
                     root + [{"name": "main", "parent": "root", "x": 100, "y": 60}], one("clock"),
                     [{"name": "daiji", "duration": 1.0, "bones": {"main": swing(1.0, 4)}},
                      {"name": "animation", "duration": 0.8, "bones": {"main": both(pulse(0.8, 1.2), swing(0.8, 12))}}]))
    # The till hangs from the bottom-left corner of its clear 220 x 180 holder.
    till_bones = root + [{"name": "main", "parent": "root", "x": 110, "y": 90}, {"name": "drawer", "parent": "main", "y": -60},
                         {"name": "ticket", "parent": "main", "y": 70}]
    out.append(_prop("skeleton/checkout/shouyinji", B(-110, -90, 220, 180), [110, 110, 130],
                     [("till", 220, 180, "till", {}), ("drawer", 180, 30, "desk", dict(c=(90, 160, 220))),
                      ("ticket", 70, 40, "ticket", {})],
                     till_bones, [("ticket", "ticket", "ticket", {}), ("drawer", "drawer", "drawer", {}),
                                  ("main", "main", "till", {})],
                     [{"name": "animation_daiji", "duration": 1.0, "bones": {"main": bob(1.0, 2)}},
                      {"name": "animation_shouyinji_open", "duration": 0.5,
                       "bones": {"drawer": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": -35}]}}},
                      {"name": "animation_shouyinji_close", "duration": 0.4,
                       "bones": {"drawer": {"translate": [{"time": 0, "x": 0, "y": -35}, {"time": 0.4, "x": 0, "y": 0}]}}},
                      {"name": "animation_shouyinji_dapiao", "duration": 0.8,
                       "bones": {"ticket": {"translate": [{"time": 0, "x": 0, "y": -20}, {"time": 0.8, "x": 0, "y": 30}]}}}]))
    # The home screen's restaurant, and the night that falls over it between two days:
    # "animation" shows the restaurant alone; the night fades in (to black) or away (to
    # white, the morning sky behind it).
    alpha = lambda d, a0, a1: [{"time": 0, "color": "ffffff%02x" % a0}, {"time": d, "color": "ffffff%02x" % a1}]
    cover_bones = root + [
        {"name": "sky", "parent": "root", "x": 480, "y": 320, "scaleX": 2, "scaleY": 2},
        {"name": "shop", "parent": "root", "x": 480, "y": 300},
        {"name": "night", "parent": "root", "x": 480, "y": 320, "scaleX": 2, "scaleY": 2}]
    out.append(_prop("skeleton/home/fengmian/fengmian", B(0, 0, 960, 640), [250, 196, 120],
                     [("sky", 480, 320, "day_sky", {}), ("shop", 560, 360, "shop_front", {}),
                      ("night", 480, 320, "night_sky", {})],
                     cover_bones, [("sky", "sky", "sky", dict(slot_color="ffffff00")), ("shop", "shop", "shop", {}),
                                   ("night", "night", "night", dict(slot_color="ffffff00"))],
                     [{"name": "animation", "duration": 3.0,
                       "bones": {"shop": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1.5, "x": 1.01, "y": 1.02},
                                                    {"time": 3.0, "x": 1, "y": 1}]}},
                       "slots": {"sky": {"color": alpha(3.0, 0, 0)}, "night": {"color": alpha(3.0, 0, 0)}}},
                      {"name": "heizhuanbai", "duration": 1.5,
                       "slots": {"sky": {"color": alpha(1.5, 255, 255)}, "night": {"color": alpha(1.5, 255, 0)}}},
                      {"name": "baizhuanhei", "duration": 1.5,
                       "slots": {"sky": {"color": alpha(1.5, 255, 255)}, "night": {"color": alpha(1.5, 0, 255)}}}]))
    out.append(_prop("skeleton/home/logo/logo", B(-220, -90, 440, 180), [255, 200, 60],
                     [("logo", 440, 180, "logo", {})], root + [{"name": "logo", "parent": "root"}],
                     [("logo", "logo", "logo", {})],
                     [{"name": "chuxian", "duration": 0.5, "bones": {"logo": appear(0.5)}},
                      {"name": "xunhuan", "duration": 2.0, "bones": {"logo": both(pulse(2.0, 1.05), swing(2.0, 2))}}]))
    out.append(_prop("skeleton/home/start/start", B(-120, -55, 240, 110), [240, 90, 60],
                     [("button", 240, 110, "button", dict(c="green", label="Play", symbol=E["play"]))],
                     root + [{"name": "button", "parent": "root"}], [("button", "button", "button", {})],
                     [{"name": "chuxian", "duration": 1.0, "bones": {"button": appear(1.0)}},
                      {"name": "xunhuan", "duration": 1.2, "bones": {"button": pulse(1.2, 1.08)}},
                      {"name": "dianji", "duration": 0.4, "bones": {"button": pulse(0.4, 0.85)}}]))
    out.append(_prop("skeleton/loading/loading", B(-60, -60, 120, 120), [255, 170, 60],
                     [("burger", 64, 64, "icon", dict(char=E["burger"]))],
                     root + [{"name": "burger", "parent": "root", "scaleX": 1.8, "scaleY": 1.8}],
                     [("burger", "burger", "burger", {})],
                     [{"name": "animation", "duration": 3.5, "bones": {"burger": both(
                         {"translate": bob(3.5, 20, 5)["translate"]}, swing(3.5, 10))}}]))
    # Drawn twice the size it is shown: the hall shows the sign at half scale on the
    # new-day board's title.
    sign_bones = root + [{"name": "sign", "parent": "root", "y": 120}]
    flip = lambda d, a, b: {"sign": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": round(d / 2, 4), "x": 0.05, "y": 1},
                                               {"time": d, "x": 1, "y": 1}]}}
    att = lambda d, first, second: {"sign": {"attachment": [{"time": 0, "name": first},
                                                            {"time": round(d / 2, 4), "name": second}]}}
    out.append(_prop("skeleton/menpai/menpai", B(-120, -60, 240, 120), [220, 80, 60],
                     [("open", 480, 240, "sign", dict(words="OPEN", c="green")),
                      ("closed", 480, 240, "sign", dict(words="CLOSED", c="red"))],
                     sign_bones, [("sign", "sign", "open", dict(y=-120))],
                     [{"name": "animation_open", "duration": 0.8, "bones": flip(0.8, 0, 0), "slots": att(0.8, "closed", "open")},
                      {"name": "animation_open2", "duration": 1.2, "bones": flip(1.2, 0, 0), "slots": att(1.2, "closed", "open")},
                      {"name": "animation_close", "duration": 0.8, "bones": flip(0.8, 0, 0), "slots": att(0.8, "open", "closed")},
                      {"name": "animation_close2", "duration": 1.2, "bones": flip(1.2, 0, 0), "slots": att(1.2, "open", "closed")}],
                     ))
    out[-1]["extra"] = {"closed": ("sign", dict(y=-120))}
    # The girl of the cake station.
    girl_parts = [("head", 120, 120, "girl_head", dict(mood="happy")),
                  ("head_sad", 120, 120, "girl_head", dict(mood="sad")),
                  ("body", 90, 100, "torso", dict(c="pink", pattern="dots")),
                  ("arm", 28, 80, "limb", dict(c="pink"))]
    girl_bones = root + [{"name": "body", "parent": "root", "y": 60},
                         {"name": "head", "parent": "body", "y": 60},
                         {"name": "arm_l", "parent": "body", "x": -44, "y": 40},
                         {"name": "arm_r", "parent": "body", "x": 44, "y": 40}]
    girl_slots = [("body", "body", "body", {}), ("head", "head", "head", dict(y=35)),
                  ("arm_l", "arm_l", "arm", dict(y=-35)), ("arm_r", "arm_r", "arm", dict(y=-35))]
    sad = {"head": {"attachment": [{"time": 0, "name": "head_sad"}]}}
    glad = {"head": {"attachment": [{"time": 0, "name": "head"}]}}
    out.append(_prop("skeleton/skgirl/ani_nvhai", B(-90, 0, 180, 260), [250, 160, 180], girl_parts,
                     girl_bones, girl_slots,
                     [{"name": "chidangao", "duration": 0.6, "events": [{"name": "sound", "time": 0.1}],
                       "bones": {"arm_r": {"rotate": _keys(0.6, [0, -150, 0], "angle")}, "head": swing(0.6, 5)},
                       "slots": glad},
                      {"name": "gaoxing", "duration": 1.0, "bones": _role_motion("happy", 1.0), "slots": glad},
                      {"name": "kelian", "duration": 1.0, "bones": _role_motion("sad", 1.0), "slots": sad},
                      {"name": "haqi", "duration": 0.8, "events": [{"name": "chuimie", "time": 0.4}],
                       "bones": {"head": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.4, "x": 6, "y": -6},
                                                      {"time": 0.8, "x": 0, "y": 0}]}},
                       "slots": glad},
                      {"name": "liukoushui", "duration": 1.0, "bones": {"head": swing(1.0, 8)}, "slots": glad},
                      {"name": "liukoushui2", "duration": 1.0, "bones": {"head": swing(1.0, 12), "body": bob(1.0, 4)},
                       "slots": glad}]))
    out[-1]["extra"] = {"head_sad": ("head", dict(y=35))}
    out.append(_prop("skeleton/tips/tishikuang", B(-60, -60, 120, 120), [255, 230, 80],
                     [("tip", 120, 120, "icon", dict(char="\U0001F447"))],
                     root + [{"name": "main", "parent": "root", "y": 60}], one("tip"),
                     [{"name": "animation", "duration": 1.0, "bones": {"main": both(pulse(1.0, 1.15), bob(1.0, 8))}}]))
    out.append(_prop("skeleton/ui/ui", B(-40, -40, 80, 80), [240, 100, 100],
                     [("gift", 80, 80, "icon", dict(char=E["gift"]))], root + main, one("gift"),
                     [{"name": "liwuhe_chuxian", "duration": 0.8, "events": [{"name": "event", "time": 0.5}],
                       "bones": {"main": appear(0.8)}},
                      {"name": "liwuhe_stand", "duration": 1.0, "bones": {"main": swing(1.0, 6)}}]))
    out.append(_prop("skeleton/welldone/welldone", B(-150, -50, 300, 100), [255, 200, 60],
                     # Stars burst out around the title picture the screen shows under them.
                     [("star", 80, 80, "icon", dict(char=E["star"]))],
                     root + [{"name": "s%d" % i, "parent": "root", "x": x, "y": y}
                             for i, (x, y) in enumerate(((-190, 30), (0, 75), (190, 30)))],
                     [("s%d" % i, "s%d" % i, "star", {}) for i in range(3)],
                     [{"name": "animation", "duration": 1.2,
                       "bones": {"s0": appear(0.8), "s1": appear(1.0), "s2": appear(1.2)}}]))
    return out


def figures():
    return [_role_figure(i) for i in range(len(ROLES))] + _props()


def armatures():
    """Armature projects: the sheet of their display frames and their bones and movements."""
    cat = {
        "path": "Minigames/FindCat/FindCatAni.json", "group": "figures",
        "sheet": {"page": "Minigames/FindCat/FindCatAni.png", "w": 512, "h": 140, "frames": [
            # Every box looks the same: the cat must not show which one it is in.
            ("findcat_box.png", 0, 0, 160, 140, "crate", {}),
            ("findcat_cat.png", 162, 0, 100, 90, "icon", dict(char=E["cat"])),
            ("findcat_lid.png", 264, 0, 160, 40, "crate", dict(part="lid")),
            ("findcat_wrong.png", 426, 0, 60, 60, "icon", dict(char=E["cross"]))]},
        "name": "FindCatAni", "bounds": [-80, -70, 160, 140],
        "bones": [{"name": "cat", "y": 20, "z": 0, "frame": -1, "displays": ["findcat_cat.png"]},
                  {"name": "box", "z": 1, "displays": ["findcat_box.png"]},
                  {"name": "lid", "y": 50, "z": 2, "displays": ["findcat_lid.png"]},
                  {"name": "wrong", "y": 0, "z": 3, "frame": -1, "displays": ["findcat_wrong.png"]}],
        "movements": [
            ("box_idle_cat", 1.0, True, {"cat": [{"time": 0, "frame": 0, "y": 60}], "lid": [{"time": 0, "frame": -1}]}),
            ("box_idle_empty", 1.0, True, {"box": [{"time": 0, "rotation": 0}, {"time": 0.5, "rotation": 2},
                                                   {"time": 1.0, "rotation": 0}]}),
            ("box_shake", 0.5, False, {"box": [{"time": 0, "rotation": 0}, {"time": 0.125, "rotation": 8},
                                               {"time": 0.375, "rotation": -8}, {"time": 0.5, "rotation": 0}]}),
            ("box_close", 0.5, False, {"cat": [{"time": 0, "frame": 0, "y": 60}, {"time": 0.3, "y": 0},
                                               {"time": 0.31, "frame": -1}],
                                       "lid": [{"time": 0, "y": 110, "frame": 0}, {"time": 0.5, "y": 50}]}),
            ("box_open_cat", 0.6, False, {"lid": [{"time": 0, "y": 50, "rotation": 0}, {"time": 0.3, "y": 110, "rotation": 20}],
                                          "cat": [{"time": 0, "frame": -1, "y": 0}, {"time": 0.2, "frame": 0},
                                                  {"time": 0.6, "y": 60}]}),
            ("box_open_empty", 0.6, False, {"lid": [{"time": 0, "y": 50, "rotation": 0}, {"time": 0.3, "y": 110, "rotation": 20}]}),
            ("box_open_wrong", 0.6, False, {"lid": [{"time": 0, "y": 50, "rotation": 0}, {"time": 0.3, "y": 110, "rotation": 20}],
                                            "wrong": [{"time": 0, "frame": -1}, {"time": 0.3, "frame": 0}]}),
        ]}
    mice = [((150, 150, 160), "grey"), ((200, 140, 90), "brown"), ((250, 250, 250), "white")]
    hm_frames = [("ani_suzi_2s.png", 0, 0, 96, 40, "word", dict(words="+2s", plate=False, fill=(140, 255, 140))),
                 ("ani_suzi_5s.png", 96, 0, 96, 40, "word", dict(words="+5s", plate=False, fill=(140, 255, 140))),
                 ("ani_suzi_10s.png", 192, 0, 96, 40, "word", dict(words="+10s", plate=False, fill=(140, 255, 140))),
                 ("hm_hammer.png", 0, 42, 100, 100, "icon", dict(char=E["hammer"]))]
    for i, (c, _) in enumerate(mice):
        hm_frames.append(("hm_mouse%d.png" % i, 102 + i * 62, 42, 60, 60, "mouse_face", dict(c=c)))
    hm_frames.append(("hm_dizzy.png", 102, 104, 40, 40, "icon", dict(char=E["dizzy"])))
    mouse_moves = []
    for i, dur in ((1, 0.4), (2, 0.3), (0, 0.5)):
        mouse_moves.append(("mouse%d_run" % i, dur, True,
                            {"hammer": [{"time": 0, "frame": -1}], "dizzy": [{"time": 0, "frame": -1}],
                             "mouse": [{"time": 0, "frame": i, "y": 0, "scaleY": 1},
                                       {"time": round(dur / 2, 4), "y": 8, "scaleY": 1.05},
                                       {"time": dur, "y": 0, "scaleY": 1}]}))
        mouse_moves.append(("mouse%d_die" % i, 0.5, False,
                            {"hammer": [{"time": 0, "frame": -1}],
                             "mouse": [{"time": 0, "frame": i, "scaleY": 1}, {"time": 0.2, "scaleY": 0.6}],
                             "dizzy": [{"time": 0, "frame": -1}, {"time": 0.2, "frame": 0}]}))
    order = ["hammer_strike", "hammer_idle", "mouse1_run", "mouse1_die", "mouse2_run", "mouse2_die",
             "mouse0_run", "mouse0_die"]
    moves = {m[0]: m for m in mouse_moves}
    moves["hammer_strike"] = ("hammer_strike", 0.25, False,
                              {"mouse": [{"time": 0, "frame": -1}], "dizzy": [{"time": 0, "frame": -1}],
                               "hammer": [{"time": 0, "frame": 0, "rotation": -30}, {"time": 0.1, "rotation": 60},
                                          {"time": 0.25, "rotation": 0}]})
    moves["hammer_idle"] = ("hammer_idle", 1.0, True,
                            {"mouse": [{"time": 0, "frame": -1}], "dizzy": [{"time": 0, "frame": -1}],
                             "hammer": [{"time": 0, "frame": 0, "rotation": 0}, {"time": 0.5, "rotation": -10},
                                        {"time": 1.0, "rotation": 0}]})
    hit = {
        "path": "Minigames/HitMouse/HitMouseAni.json", "group": "figures",
        "sheet": {"page": "Minigames/HitMouse/hitmouse.png", "w": 288, "h": 146, "frames": hm_frames},
        "name": "HitMouseAni", "bounds": [-80, -50, 160, 100],
        "bones": [{"name": "mouse", "frame": -1, "displays": ["hm_mouse0.png", "hm_mouse1.png", "hm_mouse2.png"]},
                  {"name": "dizzy", "y": 35, "z": 1, "frame": -1, "displays": ["hm_dizzy.png"]},
                  {"name": "hammer", "z": 2, "frame": -1, "displays": [{"name": "hm_hammer.png", "x": 0, "y": 0}]}],
        "movements": [moves[n] for n in order]}
    toy = {
        "path": "animation/ToyAppear/ToyAppear.json", "group": "figures",
        "sheet": {"page": "animation/ToyAppear/ToyAppear.png", "w": 80, "h": 80,
                  "list": "animation/ToyAppear/ToyAppear.plist", "frames": [
                      ("toy_appear_sparkle.png", 0, 0, 80, 80, "icon", dict(char=E["sparkles"]))]},
        "name": "ToyAppear", "bounds": [-40, -40, 80, 80],
        "bones": [{"name": "sparkle", "displays": ["toy_appear_sparkle.png"]}],
        "movements": [("appear", 0.6, False, {"sparkle": [{"time": 0, "scaleX": 0.2, "scaleY": 0.2, "rotation": 0},
                                                          {"time": 0.4, "scaleX": 1.3, "scaleY": 1.3, "rotation": -90},
                                                          {"time": 0.6, "scaleX": 1, "scaleY": 1, "rotation": -120}]})]}
    return [cat, hit, toy]


# The layouts the game loads beside these pictures. They are written and kept by hand (their
# widget names, sizes and positions are what the code relies on); the generator only draws
# the pictures they name, and never rewrites them.
LAYOUTS = [
    "Minigames/Mini_Game_FindCat.json",
    "Minigames/Mini_Game_Fishing.json",
    "Minigames/Mini_Game_GameOver.json",
    "Minigames/Mini_Game_HitMouse.json",
    "Minigames/Mini_Game_Pause.json",
    "Minigames/Mini_UI_List.json",
    "Minigames/Mini_UI_Loading.json",
    "Minigames/Mini_UI_Select.json",
    "imgs/xinzeng/Rate.csb",
    "imgs/xinzeng/Reward_Messagebox.csb",
    "ui/Ani_Guide_Click.csb",
    "ui/Ani_Guide_Indicator.csb",
    "ui/Ani_Guide_Slide.csb",
    "ui/Effect_CircleParticle.csb",
    "ui/Node_Avatar.csb",
    "ui/Node_AvatarAnimation.csb",
    "ui/Node_RewardShow.csb",
    "ui/Node_Toy_Repair.csb",
    "ui/Reward_Ornament11.csb",
    "ui/Reward_Ornament12.csb",
    "ui/Reward_Ornament13.csb",
    "ui/Reward_Ornament14.csb",
    "ui/Reward_Ornament15.csb",
    "ui/Reward_Ornament16.csb",
    "ui/UI_Add_Accessory.csb",
    "ui/UI_Add_Material.csb",
    "ui/UI_Avatar.csb",
    "ui/UI_Capture.csb",
    "ui/UI_CheckIn.csb",
    "ui/UI_Checkout.csb",
    "ui/UI_CookList.csb",
    "ui/UI_Cooking_Meat.csb",
    "ui/UI_Cut_Bread.csb",
    "ui/UI_Enjoy_Cake.csb",
    "ui/UI_Get_Material.csb",
    "ui/UI_Guide.csb",
    "ui/UI_Hall.csb",
    "ui/UI_Hall_NewDay.csb",
    "ui/UI_Hall_Path.csb",
    "ui/UI_Home.csb",
    "ui/UI_Loading.csb",
    "ui/UI_Make_Bread.csb",
    "ui/UI_Medal_Giving.csb",
    "ui/UI_MessageBox.csb",
    "ui/UI_Module_StudyRoom_Toy.csb",
    "ui/UI_NavMenu.csb",
    "ui/UI_Night.csb",
    "ui/UI_Prepare_Match.csb",
    "ui/UI_Reward.csb",
    "ui/UI_Reward_Show.csb",
    "ui/UI_Reward_Video.csb",
    "ui/UI_Role_Dialog.csb",
    "ui/UI_Select_Box.csb",
    "ui/UI_Select_Snack.csb",
    "ui/UI_Shop.csb",
    "ui/UI_Simple_Dialog.csb",
    "ui/UI_Toy.csb",
    "ui/UI_Watch_Game.csb",
    "ui/UI_WellDone.csb",
    "ui/item/Ani_Butter.csb",
    "ui/item/Ani_Egg.csb",
    "ui/item/Ani_Flour.csb",
    "ui/item/Ani_Oil.csb",
    "ui/item/Ani_Patty_Beef.csb",
    "ui/item/Ani_Patty_Chicken.csb",
    "ui/item/Ani_Salt.csb",
    "ui/item/Ani_Sesame.csb",
    "ui/item/Ani_Water.csb",
    "ui/item/Ani_Yeast.csb",
]
