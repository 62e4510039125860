#!/usr/bin/env python3
"""Draws the placeholder pictures of the home screen and the reward pop-up (plain shapes,
no text) and packs the home icons into the sprite sheet of resource group 3. Standard
library only; writes under res/. Run again after changing a shape."""
import math
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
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
        d[3] = int(out_a * 255)

    def shape(self, inside, c, box=None):
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                if inside(x + 0.5, y + 0.5):
                    self.blend(x, y, c)

    def circle(self, cx, cy, r, c):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, c,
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
                p = other.px[y * other.w + x]
                if p[3]:
                    self.blend(ox + x, oy + y, p)

    def save(self, path):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                raw.extend(bytes(max(0, min(255, v)) for v in self.px[y * self.w + x]))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
            f.write(chunk(b"IEND", b""))


def star(cx, cy, outer, inner, n=5, turn=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def background():
    p = Picture(960, 640)
    for y in range(640):
        t = y / 639.0
        row = (int(120 + 100 * t), int(200 + 40 * t), 255, 255)
        for x in range(960):
            p.px[y * 960 + x] = list(row)
    p.circle(160, 600, 260, (120, 210, 110, 255))
    p.circle(800, 640, 320, (100, 190, 95, 255))
    p.rounded(0, 560, 960, 640, 0, (90, 170, 80, 255))
    for cx, cy, r in ((180, 110, 40), (230, 100, 55), (280, 115, 38), (700, 160, 35), (745, 150, 48)):
        p.circle(cx, cy, r, (255, 255, 255, 230))
    return p


def icons():
    out = {}
    p = Picture(90, 90)
    p.circle(45, 45, 42, (60, 180, 75, 255))
    p.rounded(24, 34, 40, 56, 3, (255, 255, 255, 255))
    p.polygon([(38, 34), (58, 20), (58, 70), (38, 56)], (255, 255, 255, 255))
    out["home_sound_on.png"] = p
    p = Picture(90, 90)
    p.circle(45, 45, 42, (150, 150, 160, 255))
    p.rounded(24, 34, 40, 56, 3, (255, 255, 255, 255))
    p.polygon([(38, 34), (58, 20), (58, 70), (38, 56)], (255, 255, 255, 255))
    p.polygon([(18, 24), (24, 18), (72, 66), (66, 72)], (220, 40, 40, 255))
    out["home_sound_off.png"] = p
    p = Picture(120, 120)
    p.rounded(4, 4, 116, 116, 24, (255, 150, 40, 255))
    p.rounded(22, 56, 98, 92, 16, (255, 255, 255, 255))
    p.circle(42, 74, 8, (255, 150, 40, 255))
    p.circle(80, 68, 6, (230, 60, 60, 255))
    p.circle(90, 80, 6, (60, 120, 230, 255))
    p.rounded(56, 26, 64, 58, 4, (255, 255, 255, 255))
    out["home_minigame.png"] = p
    p = Picture(110, 110)
    p.circle(55, 55, 52, (150, 80, 220, 255))
    p.polygon(star(55, 57, 34, 15), (255, 220, 60, 255))
    out["home_moregame.png"] = p
    p = Picture(60, 72)
    p.rounded(16, 4, 32, 48, 8, (255, 215, 170, 255))
    p.rounded(10, 30, 52, 68, 14, (255, 215, 170, 255))
    p.rounded(18, 8, 30, 20, 5, (255, 240, 225, 255))
    out["home_hand.png"] = p
    p = Picture(28, 28)
    p.circle(14, 14, 13, (235, 40, 40, 255))
    out["home_reddot.png"] = p
    p = Picture(80, 80)
    p.circle(40, 40, 38, (60, 140, 230, 255))
    p.circle(40, 40, 16, (255, 255, 255, 255))
    out["home_btn_small.png"] = p
    p = Picture(90, 90)
    p.rounded(10, 36, 80, 84, 6, (230, 60, 90, 255))
    p.rounded(4, 24, 86, 40, 4, (250, 90, 120, 255))
    p.rounded(38, 24, 52, 84, 0, (255, 220, 60, 255))
    out["home_giftbox.png"] = p
    p = Picture(200, 100)
    p.rounded(0, 0, 200, 100, 12, (255, 255, 255, 120))
    out["home_slot.png"] = p
    return out


def sheet(pictures, name):
    """Packs the pictures in one row and writes name.png and name.plist."""
    gap = 2
    width = sum(p.w + gap for p in pictures.values())
    height = max(p.h for p in pictures.values())
    page = Picture(width, height)
    frames = []
    x = 0
    for key in sorted(pictures):
        p = pictures[key]
        page.paste(p, x, 0)
        frames.append((key, x, p.w, p.h))
        x += p.w + gap
    base = os.path.join(RES, name)
    page.save(base + ".png")
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<plist version="1.0"><dict>', '  <key>frames</key><dict>']
    for key, fx, w, h in frames:
        lines += ['    <key>%s</key><dict>' % key,
                  '      <key>frame</key><string>{{%d,0},{%d,%d}}</string>' % (fx, w, h),
                  '      <key>offset</key><string>{0,0}</string>',
                  '      <key>rotated</key><false/>',
                  '      <key>sourceSize</key><string>{%d,%d}</string>' % (w, h),
                  '    </dict>']
    lines += ['  </dict>', '  <key>metadata</key><dict><key>textureFileName</key>'
              '<string>%s.png</string></dict>' % os.path.basename(name), '</dict></plist>', '']
    with open(base + ".plist", "w") as f:
        f.write("\n".join(lines))


def light():
    p = Picture(400, 400)
    for i in range(12):
        a0 = i * math.pi / 6
        a1 = a0 + math.pi / 14
        p.polygon([(200, 200), (200 + 200 * math.cos(a0), 200 + 200 * math.sin(a0)),
                   (200 + 200 * math.cos(a1), 200 + 200 * math.sin(a1))], (255, 240, 150, 110))
    p.circle(200, 200, 70, (255, 250, 200, 120))
    return p


def coins():
    p = Picture(160, 160)
    for cx, cy in ((60, 100), (100, 100), (80, 70)):
        p.circle(cx, cy, 38, (200, 140, 20, 255))
        p.circle(cx, cy, 32, (255, 205, 50, 255))
        p.rounded(cx - 6, cy - 18, cx + 6, cy + 18, 4, (220, 160, 30, 255))
    return p


def skeleton_page(path, color):
    p = Picture(16, 16, color)
    p.save(path)


def main():
    background().save(os.path.join(RES, "imgs/home/home_bg.png"))
    sheet(icons(), "imgs/sheets/home")
    light().save(os.path.join(RES, "imgs/common/ani_common_light.png"))
    coins().save(os.path.join(RES, "imgs/common/ui_reward_2.png"))
    skeleton_page(os.path.join(RES, "skeleton/home/logo/logo.png"), (255, 200, 60, 255))
    skeleton_page(os.path.join(RES, "skeleton/home/start/start.png"), (240, 90, 60, 255))
    print("make_home_art: pictures written under", RES)
    return 0


if __name__ == "__main__":
    sys.exit(main())
