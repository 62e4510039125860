#!/usr/bin/env python3
"""Writes the content of the frying, topping, box and snack stations: their layouts,
placeholder pictures (plain shapes) and the pictures and particles they load that the
pack lacks. Reuses the shape and layout writers of the bread stations' generator.
Standard library only; run again after changing a shape or a position."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "stations_a", "content"))
from make_station_content import (BTN_NEXT, BURST, DOT, RES, button_panel, colored, iv,  # noqa: E402
                                  layout, panel, particle, picture, solid)


def absent(path):
    return not os.path.exists(os.path.join(RES, path))


def picture_if_absent(path, w, h, fill, shape="rect"):
    if absent(path):
        picture(path, w, h, fill, shape=shape)


def button(name, pos, size, image, **extra):
    node = {"kind": "Button", "name": name, "position": list(pos), "size": list(size),
            "normal": image}
    node.update(extra)
    return node


def listview(name, pos, size, direction, children=None, **extra):
    node = {"kind": "ListView", "name": name, "position": list(pos), "size": list(size),
            "direction": direction, "gap": 10}
    if children:
        node["children"] = children
    node.update(extra)
    return node


S = "imgs/station/"
F = "imgs/frying/"
A = "imgs/accessory/"
OFF = (-1000, -1000)  # templates are cloned, never shown where they stand


def order_entry_template():
    return iv("Img_Item1", S + "ui_order_entry.png", OFF, (60, 60), children=[
        iv("Img_Icon", S + "ui_order_entry.png", (30, 30), (50, 50)),
        iv("Img_Sel", S + "ui_check.png", (48, 12), (24, 24), visible=False),
    ])


def order_card():
    # The card grows at the window centre; its shadow darkens the screen behind it.
    return iv("Img_ShowList", S + "ui_card.png", (480, 320), (520, 360), children=[
        panel("Panel_Shadow", (-1240, -1140), (3000, 2640), bgColor=[0, 0, 0], bgOpacity=120,
              visible=False),
        panel("Panel_ShowIcon", (30, 90), (170, 200)),
        listview("ListView_Show", (215, 90), (280, 200), "horizontal"),
        button("Btn_Close", (495, 335), (56, 56), S + "ui_btn_close.png"),
    ])


def order_panel():
    return iv("Img_Info", S + "ui_info.png", (0, 100), (220, 260), children=[
        panel("Panel_BurgerIcon", (35, 130), (150, 110)),
        listview("ListView_Items", (10, 10), (200, 110), "horizontal"),
    ])


def make_cooking_meat():
    bar_stops = [iv("Img_BarPos%d" % n, DOT, (10 + 80 * n, 20), (8, 8)) for n in range(6)]
    layout("ui/UI_Cooking_Meat.csb", "UI_Cooking_Meat", [
        iv("Img_Bg", F + "ui_bg.png", (480, 320), (960, 640)),
        # Its origin is put at the window centre: the order panel keeps to the right edge.
        iv("Img_Center", DOT, (480, 320), (0, 0), anchor=[0, 0], children=[
            iv("Img_Pos10", DOT, (-420, -190), (8, 8)),
            iv("Img_Trash", F + "ui_trash.png", (-900, -190), (140, 160), children=[
                iv("Img_Pos11", DOT, (70, 230), (8, 8)),
                iv("Img_Pos12", DOT, (70, 90), (8, 8)),
                iv("Img_Meat", A + "beef_burnt.png", (70, 230), (120, 50), visible=False),
            ]),
            order_panel(),
        ]),
        iv("Img_Part1", F + "ui_pan_group.png", (430, 250), (360, 240), children=[
            iv("Img_Pot0", F + "ui_pan_shadow.png", (180, 105), (340, 200)),
            iv("Img_Pot1", F + "ui_pan.png", (180, 120), (320, 200)),
            iv("Img_Pot2", F + "ui_oil.png", (180, 120), (240, 140), visible=False),
            iv("Img_Pot3", A + "beef_raw.png", (180, 125), (150, 64), visible=False),
            iv("Img_Pot4", F + "ui_pan_handle.png", (380, 120), (140, 36)),
            {"kind": "Particle", "name": "Particle_1", "file": "animation/effect_zhengqi.plist",
             "position": [180, 170]},
        ]),
        panel("Panel_OilCollision", (430, 250), (260, 160), anchor=[0.5, 0.5]),
        panel("Panel_SaltCollision", (430, 270), (260, 160), anchor=[0.5, 0.5]),
        panel("Panel_Collision", (430, 250), (10, 10), anchor=[0.5, 0.5]),
        iv("Img_Bar", F + "ui_bar_bg.png", (430, 440), (420, 40), visible=False, children=[
            iv("Img_LoadBar", F + "ui_bar.png", (210, 20), (400, 24)),
            *bar_stops,
            iv("Img_Tag", "imgs/frying/ani_item_jindutiao_zhizhen1.png", (10, 20), (20, 48)),
        ]),
        iv("Img_Item_Bg", F + "ui_list_bg.png", (480, 572), (560, 110), children=[
            listview("ListView_List", (40, 5), (480, 100), "horizontal"),
            button("Btn_1", (20, 55), (36, 70), F + "ui_arrow_left.png"),
            button("Btn_2", (540, 55), (36, 70), F + "ui_arrow_right.png"),
        ]),
        iv("Img_Item2", F + "ui_list_entry.png", OFF, (100, 100), children=[
            iv("Img_Icon", A + "beef_raw.png", (50, 50), (90, 40)),
        ]),
        order_entry_template(),
        iv("Img_Pos1", DOT, (-120, 300), (8, 8)),
        iv("Img_Pos2", DOT, (120, 300), (8, 8)),
        iv("Img_OilBottle", DOT, (120, 300), (90, 130), visible=False),
        iv("Img_SaltBottle", DOT, (120, 300), (90, 130), visible=False),
        iv("Img_MeatDish", F + "ui_dish.png", (760, 110), (220, 70), children=[
            panel("Panel_Meats", (110, 25), (160, 50), anchor=[0.5, 0]),
        ]),
        button("Btn_Start", (640, 240), (120, 120), F + "ui_btn_start.png",
               disabled=F + "ui_btn_start_off.png"),
        order_card(),
        button_panel(),
    ])
    solid(F + "ui_bg.png", 96, 64, (238, 226, 210, 255))
    picture(F + "ui_trash.png", 70, 80, (120, 150, 120, 255))
    solid(F + "ui_pan_group.png", 2, 2, (0, 0, 0, 0))
    picture(F + "ui_pan_shadow.png", 170, 100, (0, 0, 0, 70), shape="ellipse")
    picture(F + "ui_pan.png", 160, 100, (70, 70, 80, 255), shape="ellipse")
    picture(F + "ui_oil.png", 120, 70, (250, 220, 90, 160), shape="ellipse")
    picture(F + "ui_pan_handle.png", 70, 18, (40, 40, 40, 255))
    picture(F + "ui_bar_bg.png", 105, 10, (120, 90, 60, 255))
    picture(F + "ui_bar.png", 100, 6, (240, 120, 60, 255))
    picture("imgs/frying/ani_item_jindutiao_zhizhen1.png", 10, 24, (60, 60, 200, 255))
    picture("imgs/frying/ani_item_jindutiao_zhizhen2.png", 10, 24, (60, 200, 60, 255))
    picture(F + "ui_list_bg.png", 140, 28, (250, 240, 220, 255))
    picture(F + "ui_list_entry.png", 50, 50, (255, 250, 235, 255))
    picture(F + "ui_arrow_left.png", 18, 35, (200, 120, 60, 255))
    picture(F + "ui_arrow_right.png", 18, 35, (200, 120, 60, 255))
    picture(F + "ui_dish.png", 110, 35, (235, 235, 245, 255), shape="ellipse")
    picture(F + "ui_btn_start.png", 60, 60, (240, 90, 70, 255), shape="ellipse")
    picture(F + "ui_btn_start_off.png", 60, 60, (160, 150, 150, 255), shape="ellipse")


def make_add_accessory():
    lists, tabs = [], []
    for n in range(1, 4):
        lists.append(listview("ListView_%d" % n, (10, 50), (180, 340), "vertical"))
        # A strip right of the lists, clear of the menu's buttons at the right edge.
        tabs.append(iv("Img_ItemBg_%d" % n, S + "ui_tab_%d.png" % n,
                       (255, [460, 370, 120][n - 1]), (70, 70), tag=n - 1))
    layout("ui/UI_Add_Accessory.csb", "UI_Add_Accessory", [
        iv("Img_Bg", S + "ui_accessory_bg.png", (480, 320), (960, 640)),
        # Its origin is put at the window centre: the order panel keeps to the left edge.
        iv("Img_Center", DOT, (480, 320), (0, 0), anchor=[0, 0], children=[order_panel()]),
        iv("Img_BurgerDish", S + "ui_burger_dish.png", (430, 120), (300, 80), children=[
            iv("Img_Pos", DOT, (150, 40), (8, 8)),
        ]),
        panel("Panel_Collision", (430, 250), (280, 240), anchor=[0.5, 0.5], tag=1),
        iv("Img_Bread1", "imgs/material/bread/bun_top.png", (430, 560), (200, 80)),
        panel("Panel_Tools", (0, 0), (960, 640), children=[
            iv("Img_Tools_Bg", S + "ui_tools_bg.png", (960, 320), (300, 540), anchor=[1, 0.5],
               children=tabs),
            iv("Img_Item_Bg", S + "ui_items_bg.png", (670, 360), (200, 440), anchor=[0, 0.5],
               children=lists + [
                   button("Btn_1", (100, 415), (70, 36), S + "ui_arrow_up.png"),
                   button("Btn_2", (100, 25), (70, 36), S + "ui_arrow_down.png"),
               ]),
        ]),
        order_entry_template(),
        iv("Img_Item2", S + "ui_tab_entry.png", OFF, (150, 110), children=[
            iv("Img_Icon", A + "lettuce.png", (75, 60), (120, 50)),
            iv("Img_CountBg", S + "ui_count_bg.png", (130, 20), (36, 30), children=[
                {"kind": "Text", "name": "Label_Count", "text": "0", "fontSize": 22,
                 "textColor": [255, 255, 255], "position": [18, 15]},
            ]),
        ]),
        order_card(),
        button_panel(),
    ])
    solid(S + "ui_accessory_bg.png", 96, 64, (232, 224, 214, 255))
    picture(S + "ui_burger_dish.png", 150, 40, (235, 235, 245, 255), shape="ellipse")
    picture(S + "ui_tools_bg.png", 75, 130, (210, 170, 120, 255))
    picture(S + "ui_items_bg.png", 50, 125, (250, 240, 220, 255))
    for n, color in enumerate([(200, 100, 80, 255), (110, 190, 90, 255), (240, 200, 80, 255)], 1):
        picture(S + "ui_tab_%d.png" % n, 40, 45, color)
    picture(S + "ui_tab_entry.png", 75, 55, (255, 250, 235, 255))
    picture(S + "ui_count_bg.png", 18, 15, (220, 60, 60, 255), shape="ellipse")
    picture(S + "ui_arrow_up.png", 35, 18, (200, 120, 60, 255))
    picture(S + "ui_arrow_down.png", 35, 18, (200, 120, 60, 255))


def make_select_box():
    b = "imgs/packbox/"
    layout("ui/UI_Select_Box.csb", "UI_Select_Box", [
        iv("Img_Bg", b + "ui_bg.png", (480, 320), (960, 640)),
        listview("ListView_Boxes", (80, 470), (800, 150), "horizontal"),
        iv("Img_BoxItem", b + "ui_entry.png", OFF, (130, 130), children=[
            iv("Img_Icon", b + "box_1.png", (65, 65), (120, 120)),
            iv("Img_Lock", "imgs/common/ui_videoIcon.png", (105, 25), (40, 40)),
        ]),
        iv("Img_Sd", b + "ui_shadow.png", (480, 150), (280, 50), zOrder=-1),
        iv("Img_Box", b + "box_1.png", (480, 230), (220, 200)),
        button("Btn_Next", (870, 185), (150, 100), BTN_NEXT),
    ])
    solid(b + "ui_bg.png", 96, 64, (236, 228, 214, 255))
    picture(b + "ui_entry.png", 65, 65, (255, 250, 235, 255))
    picture(b + "ui_shadow.png", 70, 12, (0, 0, 0, 80), shape="ellipse")


def make_select_snack():
    n = "imgs/snack/"
    layout("ui/UI_Select_Snack.csb", "UI_Select_Snack", [
        iv("Img_Bg", n + "ui_bg.png", (480, 320), (960, 640)),
        iv("Img_Item_Bg", n + "ui_list_bg.png", (420, 572), (600, 110), children=[
            listview("ListView_1", (40, 5), (520, 100), "horizontal"),
            button("Btn_1", (20, 55), (36, 70), F + "ui_arrow_left.png"),
            button("Btn_2", (580, 55), (36, 70), F + "ui_arrow_right.png"),
        ]),
        iv("Img_Item2", n + "ui_entry.png", OFF, (100, 100), children=[
            iv("Img_Icon", n + "fries.png", (50, 50), (80, 80)),
            iv("Img_Lock", "imgs/common/ui_videoIcon.png", (80, 20), (32, 32)),
        ]),
        iv("Img_Info", n + "ui_info.png", (840, 400), (200, 240), children=[
            panel("Panel_BurgerIcon", (40, 120), (120, 100)),
            iv("Img_TargetSnack", n + "fries.png", (100, 60), (80, 80)),
            iv("Img_SelRight", S + "ui_check.png", (170, 30), (36, 36)),
        ]),
        iv("Img_Dish", n + "ui_tray.png", (480, 190), (520, 220), children=[
            iv("Img_TableBox", "imgs/packbox/box_1.png", (170, 120), (200, 180), children=[
                iv("Img_TableBoxSd", "imgs/packbox/ui_shadow.png", (100, 90), (240, 50)),
            ]),
            iv("Img_TableBurger", DOT, (170, 90), (200, 120)),
            iv("Img_TableSnack", n + "fries.png", (390, 110), (120, 120)),
        ]),
        button_panel(),
    ])
    solid(n + "ui_bg.png", 96, 64, (240, 232, 218, 255))
    picture(n + "ui_list_bg.png", 150, 28, (250, 240, 220, 255))
    picture(n + "ui_entry.png", 50, 50, (255, 250, 235, 255))
    picture(n + "ui_info.png", 50, 60, (255, 250, 230, 255))
    picture(n + "ui_tray.png", 130, 55, (200, 150, 100, 255))


def make_shared_pictures():
    picture(S + "ui_order_entry.png", 30, 30, (255, 250, 235, 255))
    picture(S + "ui_check.png", 24, 24, (90, 200, 80, 255), shape="ellipse")
    picture(S + "ui_card.png", 130, 90, (255, 250, 230, 255))
    picture(S + "ui_info.png", 55, 65, (255, 250, 230, 255))
    picture(S + "ui_btn_close.png", 28, 28, (220, 80, 70, 255), shape="ellipse")
    picture_if_absent("imgs/common/ui_videoIcon.png", 40, 40, (240, 80, 80, 255))
    # The patty pictures of the picture table: raw, one side, two stages, done, burnt.
    for name, color in [("beef", (200, 90, 90, 255)), ("chicken", (240, 190, 140, 255))]:
        shades = {"raw": color, "side": tuple(max(0, c - 40) for c in color[:3]) + (255,),
                  "cooking1": tuple(max(0, c - 60) for c in color[:3]) + (255,),
                  "cooking2": tuple(max(0, c - 80) for c in color[:3]) + (255,),
                  "done": (150, 90, 50, 255), "burnt": (50, 40, 35, 255)}
        for stage, fill in shades.items():
            picture_if_absent(A + "%s_%s.png" % (name, stage), 75, 32, fill, shape="ellipse")
    for file, color in [("fries", (250, 200, 60, 255)), ("cola", (170, 40, 40, 255)),
                        ("icecream", (250, 220, 230, 255)), ("nuggets", (220, 160, 80, 255))]:
        picture_if_absent("imgs/snack/%s.png" % file, 60, 60, color, shape="ellipse")
    for n, color in enumerate([(200, 160, 110, 255), (220, 70, 60, 255), (90, 120, 220, 255),
                               (160, 90, 200, 255)], 1):
        picture_if_absent("imgs/packbox/box_%d.png" % n, 110, 100, color)


def make_particles():
    stream = {"duration": -1.0, "maxParticles": 30, "particleLifespan": 0.5, "angle": 270.0,
              "angleVariance": 10.0, "speed": 120.0, "startParticleSize": 10.0,
              "finishParticleSize": 6.0, "positionType": 0}
    particle("particle/effect_you.plist", colored(stream, 1.0, 0.85, 0.3), True)
    particle("particle/effect_shatang.plist",
             colored(dict(BURST, angle=270.0, angleVariance=40.0, startParticleSize=5.0), 1.0, 1.0,
                     1.0), True)


def main():
    make_shared_pictures()
    make_cooking_meat()
    make_add_accessory()
    make_select_box()
    make_select_snack()
    make_particles()


if __name__ == "__main__":
    main()
