#!/usr/bin/env python3
"""Writes the placeholders for files the tables under res/config name and nobody else
made: today the second reward pictures (Images 331-346, the rewards' Icon2), 50 x 50
like the first ones. Never overwrites a file that is already there. Standard library
only; run after adding a table row, then check with check_pack.py:
    python3 tools/art/content/make_missing_content.py"""
import os
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
RES = os.path.join(ROOT, "res")


def png_bytes(width, height, pixels):
    """An 8-bit RGBA PNG of the given rows of (r, g, b, a) pixels."""
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return (struct.pack(">I", len(data)) + body +
                struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_new(rel, data):
    path = os.path.join(RES, rel)
    if os.path.exists(path):
        return False
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    return True


def second_reward_icon(n):
    # A rounded square in the reward's own colour (as its first picture) with a white
    # star-like diamond instead of the dot, so the two pictures are told apart.
    size = 50
    hue = (n * 47) % 255
    fill = (hue, 255 - hue, (hue * 3) % 255, 255)
    mark = (255, 255, 255, 220)
    clear = (0, 0, 0, 0)
    radius = 10
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            inside = 2 <= x <= 47 and 2 <= y <= 47
            if inside:
                cx = min(max(x, 2 + radius), 47 - radius)
                cy = min(max(y, 2 + radius), 47 - radius)
                inside = (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
            if not inside:
                row.append(clear)
            elif abs(x - 25) + abs(y - 25) <= 10 + n % 5:
                row.append(mark)
            else:
                row.append(fill)
        rows.append(row)
    return png_bytes(size, size, rows)


def main():
    written = []
    for n in range(1, 17):
        rel = "imgs/reward/reward_icon2_%d.png" % n
        if write_new(rel, second_reward_icon(n)):
            written.append(rel)
    for rel in written:
        print("wrote res/" + rel)
    print("%d file(s) written" % len(written))


if __name__ == "__main__":
    main()
