"""The drawing module of the art pack: shapes, gradients and outlines through cairo, text and
the colour emoji pictures through Pillow, and the painters the manifest names. Every
painter takes the picture's size and its own arguments and returns a Pillow RGBA image;
nothing here reads the clock or a random source, so the same manifest gives the same bytes."""
import math
import os

import cairo
from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
# The pack's own bold face, so text looks the same on every machine that redraws it.
TEXT_FONT = os.path.join(ROOT, "res", "fonts", "ARLRDBD.TTF")
# The colour emoji font holds its pictures at this one size only.
EMOJI_SIZE = 109

INK = (60, 40, 30)
WHITE = (255, 255, 255)

PALETTE = {
    "red": (232, 76, 61), "orange": (245, 150, 40), "yellow": (250, 210, 60),
    "green": (90, 185, 80), "teal": (40, 180, 170), "blue": (60, 140, 225),
    "purple": (150, 95, 205), "pink": (245, 130, 175), "brown": (150, 95, 55),
    "grey": (150, 155, 160), "cream": (255, 244, 220), "wood": (200, 140, 80),
    "gold": (245, 190, 40), "dark": (70, 70, 90), "sky": (150, 210, 250),
    "mint": (170, 230, 200), "navy": (40, 60, 120),
}


def colour(c):
    if isinstance(c, str):
        return PALETTE[c]
    return c


def shade(c, k):
    """Lighter (k > 0) or darker (k < 0) version of a colour."""
    c = colour(c)
    if k >= 0:
        return tuple(int(v + (255 - v) * k) for v in c[:3])
    return tuple(int(v * (1 + k)) for v in c[:3])


# --- cairo canvas ---------------------------------------------------------------------------


class Canvas:
    """A cairo ARGB surface with the few shape helpers the painters share."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        self.cr = cairo.Context(self.surface)
        self.cr.set_line_join(cairo.LINE_JOIN_ROUND)
        self.cr.set_line_cap(cairo.LINE_CAP_ROUND)

    def rgb(self, c, a=1.0):
        c = colour(c)
        alpha = c[3] / 255.0 if len(c) > 3 else a
        self.cr.set_source_rgba(c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, alpha)

    def rrect(self, x, y, w, h, r):
        cr = self.cr
        r = max(0, min(r, w / 2, h / 2))
        cr.new_sub_path()
        cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
        cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
        cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
        cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
        cr.close_path()

    def ellipse(self, cx, cy, rx, ry):
        cr = self.cr
        if rx <= 0 or ry <= 0:
            return
        cr.save()
        cr.translate(cx, cy)
        cr.scale(rx, ry)
        cr.new_sub_path()
        cr.arc(0, 0, 1, 0, 2 * math.pi)
        cr.restore()

    def poly(self, points, close=True):
        cr = self.cr
        cr.move_to(*points[0])
        for p in points[1:]:
            cr.line_to(*p)
        if close:
            cr.close_path()

    def fill(self, c, keep=False, a=1.0):
        self.rgb(c, a)
        self.cr.fill_preserve() if keep else self.cr.fill()

    def stroke(self, c, width, keep=False, a=1.0):
        self.rgb(c, a)
        self.cr.set_line_width(width)
        self.cr.stroke_preserve() if keep else self.cr.stroke()

    def vgrad(self, top, bottom, y0=0, y1=None, keep=False):
        g = cairo.LinearGradient(0, y0, 0, self.h if y1 is None else y1)
        for at, c in ((0, top), (1, bottom)):
            c = colour(c)
            g.add_color_stop_rgb(at, c[0] / 255.0, c[1] / 255.0, c[2] / 255.0)
        self.cr.set_source(g)
        self.cr.fill_preserve() if keep else self.cr.fill()

    def outlined(self, c, line=None, width=None):
        """Fills the current path and outlines it a shade darker."""
        width = width if width is not None else max(1.5, min(self.w, self.h) / 28)
        self.fill(c, keep=True)
        self.stroke(line if line is not None else shade(c, -0.35), width)

    def image(self):
        return surface_to_image(self.surface)

    def paste(self, img, x=0, y=0):
        """Draws a Pillow picture onto the canvas."""
        src = image_to_surface(img)
        self.cr.set_source_surface(src, x, y)
        self.cr.paint()


def surface_to_image(surface):
    surface.flush()
    w, h = surface.get_width(), surface.get_height()
    data = bytes(surface.get_data())
    # cairo keeps premultiplied BGRA; Pillow's "RGBa" mode is premultiplied RGBA.
    img = Image.frombuffer("RGBA", (w, h), data, "raw", "BGRA", surface.get_stride(), 1)
    return _unpremultiply(img.copy())


def _unpremultiply(img):
    r, g, b, a = img.split()
    pre = Image.merge("RGBa", (r, g, b, a))
    return pre.convert("RGBA")


def image_to_surface(img):
    img = img.convert("RGBA").convert("RGBa")
    r, g, b, a = img.split()
    bgra = Image.merge("RGBA", (b, g, r, a)).tobytes()
    w, h = img.size
    stride = cairo.ImageSurface.format_stride_for_width(cairo.FORMAT_ARGB32, w)
    buf = bytearray(stride * h)
    for row in range(h):
        buf[row * stride:row * stride + w * 4] = bgra[row * w * 4:(row + 1) * w * 4]
    return cairo.ImageSurface.create_for_data(buf, cairo.FORMAT_ARGB32, w, h, stride)


# --- Pillow helpers -------------------------------------------------------------------------

_emoji_font = None
_emoji_cache = {}
_fonts = {}


def emoji(char, size):
    """The emoji picture of `char` fitted into a size x size square (transparent around)."""
    global _emoji_font
    key = (char, size)
    if key in _emoji_cache:
        return _emoji_cache[key].copy()
    if _emoji_font is None:
        _emoji_font = ImageFont.truetype(EMOJI_FONT, EMOJI_SIZE)
    big = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(big).text((10, 10), char, font=_emoji_font, embedded_color=True)
    box = big.getbbox()
    if box is None:
        raise ValueError("the emoji font has no picture for %r" % char)
    big = big.crop(box)
    k = size / max(big.size)
    w, h = max(1, round(big.size[0] * k)), max(1, round(big.size[1] * k))
    small = big.resize((w, h), Image.LANCZOS)
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    out.alpha_composite(small, ((size - w) // 2, (size - h) // 2))
    _emoji_cache[key] = out
    return out.copy()


def emoji_fit(char, w, h):
    """The emoji stretched to cover w x h exactly as its own shape allows (keeps aspect)."""
    return emoji(char, max(1, min(w, h)))


def font(size):
    size = max(6, int(size))
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(TEXT_FONT, size)
    return _fonts[size]


def text(img, words, cx, cy, size, fill=WHITE, outline=INK, max_width=None):
    """Writes centred, outlined text; shrinks it to fit max_width."""
    draw = ImageDraw.Draw(img)
    stroke = max(1, int(size / 9))
    while True:
        f = font(size)
        box = draw.textbbox((0, 0), words, font=f, stroke_width=stroke)
        tw, th = box[2] - box[0], box[3] - box[1]
        if max_width is None or tw <= max_width or size <= 7:
            break
        size = int(size * 0.9)
        stroke = max(1, int(size / 9))
    x = cx - tw / 2 - box[0]
    y = cy - th / 2 - box[1]
    draw.text((round(x), round(y)), words, font=f, fill=colour(fill),
              stroke_width=stroke if outline else 0, stroke_fill=colour(outline) if outline else None)
    return img


def over(base, top, cx, cy):
    """Composites `top` centred on (cx, cy) of `base`, clipping what falls outside."""
    x = round(cx - top.size[0] / 2)
    y = round(cy - top.size[1] / 2)
    layer = Image.new("RGBA", base.size, (0, 0, 0, 0))
    layer.paste(top, (x, y))
    base.alpha_composite(layer)
    return base


def blank(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


def tinted(img, c, amount):
    """Mixes a picture's colours towards c, keeping its alpha (burnt, greyed...)."""
    c = colour(c)
    solid = Image.new("RGBA", img.size, c + (255,))
    mixed = Image.blend(img, solid, amount)
    mixed.putalpha(img.getchannel("A"))
    return mixed


def grey(img, amount=0.8):
    g = img.convert("LA").convert("RGBA")
    mixed = Image.blend(img, g, amount)
    mixed.putalpha(img.getchannel("A"))
    return mixed


# --- Painters: shapes -----------------------------------------------------------------------


def solid(w, h, c="cream"):
    cv = Canvas(w, h)
    cv.cr.rectangle(0, 0, w, h)
    cv.fill(c)
    return cv.image()


def clear(w, h):
    return blank(w, h)


def dot(w, h, c="white", ring=None):
    cv = Canvas(w, h)
    r = min(w, h) / 2
    cv.ellipse(w / 2, h / 2, r * 0.9, r * 0.9)
    cv.fill(c, keep=ring is not None)
    if ring is not None:
        cv.stroke(ring, max(1, r / 4))
    return cv.image()


def shadow(w, h, a=0.35, flat=False):
    cv = Canvas(w, h)
    if flat:
        # One even tone out to a rounded edge (the bun's shadow peeks out beside the bun).
        cv.rrect(0.5, 0.5, w - 1, h - 1, h / 2)
        cv.fill((0, 0, 0), a=a)
        return cv.image()
    g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, w / 2)
    g.add_color_stop_rgba(0, 0, 0, 0, a)
    g.add_color_stop_rgba(1, 0, 0, 0, 0)
    cv.cr.save()
    cv.cr.translate(w / 2, h / 2)
    cv.cr.scale(1, h / float(w))
    cv.cr.translate(-w / 2, -h / 2)
    cv.cr.arc(w / 2, h / 2, w / 2, 0, 2 * math.pi)
    cv.cr.set_source(g)
    cv.cr.fill()
    cv.cr.restore()
    return cv.image()


def panel(w, h, c="cream", border="wood", title=None, title_colour="orange", radius=None,
          icon=None, inner=None, opaque=False):
    """A rounded board with a thick frame; optional title ribbon, inner well and icon."""
    cv = Canvas(w, h)
    m = max(1, min(w, h) / 40)
    r = radius if radius is not None else min(w, h) / 8
    if opaque:
        cv.cr.rectangle(0, 0, w, h)
        cv.fill(border)
    bw = max(2, min(w, h) / 18)
    cv.rrect(m, m, w - 2 * m, h - 2 * m, r)
    cv.fill(border)
    cv.rrect(m + bw, m + bw, w - 2 * (m + bw), h - 2 * (m + bw), r * 0.7)
    cv.vgrad(shade(c, 0.3), c)
    if inner is not None:
        cv.rrect(w * 0.1, h * 0.3, w * 0.8, h * 0.55, r * 0.5)
        cv.fill(inner)
    img = cv.image()
    if title:
        rh = max(14, h * 0.16)
        rib = Canvas(w, h)
        rib.rrect(w * 0.18, m, w * 0.64, rh, rh / 2)
        rib.outlined(title_colour)
        img.alpha_composite(rib.image())
        text(img, title, w / 2, m + rh / 2, rh * 0.62, max_width=w * 0.6)
    if icon:
        s = int(min(w, h) * 0.45)
        over(img, emoji(icon, s), w / 2, h / 2)
    return img


def contest_board(w, h, chars, c="cream", border="orange"):
    """The board that opens a contest: what it is about in pictures along its top (the
    start button sits on its lower half)."""
    img = panel(w, h, c=c, border=border)
    s = int(h * 0.34)
    n = len(chars)
    for i, ch in enumerate(chars):
        over(img, emoji(ch, s), w * (0.5 + (i - (n - 1) / 2) * 0.26), h * 0.3)
    return img


def time_card(w, h, c="red"):
    """The card the cook punches in the clock each day: a header band with a little clock,
    ruled lines, and a box at the bottom where the clock stamps the time."""
    cv = Canvas(w, h)
    cr = cv.cr
    m = max(2, w / 40)
    cv.rrect(m, m, w - 2 * m, h - 2 * m, w * 0.08)
    cv.fill(WHITE, keep=True)
    cv.stroke(shade(c, -0.2), max(3, w / 22))
    cr.save()
    cv.rrect(m, m, w - 2 * m, h - 2 * m, w * 0.08)
    cr.clip()
    cr.rectangle(0, 0, w, h * 0.26)
    cv.fill(c)
    cr.restore()
    for i in range(3):
        y = h * (0.38 + i * 0.11)
        cr.move_to(w * 0.14, y)
        cr.line_to(w * 0.86, y)
        cv.stroke((200, 205, 215), max(1.5, h / 80))
    # The stamp box (the game writes the time in it).
    cr.set_dash([h / 40, h / 50])
    cv.rrect(w * 0.12, h * 0.7, w * 0.76, h * 0.2, h * 0.03)
    cv.stroke((150, 160, 175), max(1.5, h / 90))
    cr.set_dash([])
    img = cv.image()
    over(img, emoji("\u23F0", int(h * 0.18)), w / 2, h * 0.135)
    return img


def button(w, h, c="green", label=None, symbol=None, shape="round", off=False, glyph=None):
    """A glossy button with a short word, an emoji symbol, a drawn glyph or both."""
    cv = Canvas(w, h)
    m = max(1.0, min(w, h) * 0.05)
    r = (min(w, h) - 2 * m) / 2 if shape in ("round", "circle") else min(w, h) * 0.22
    base = "grey" if off else c
    if shape == "circle":
        cv.ellipse(w / 2, h / 2 + m * 0.5, w / 2 - m, h / 2 - m)
        cv.fill(shade(base, -0.4))
        cv.ellipse(w / 2, h / 2 - m * 0.3, w / 2 - m, h / 2 - m * 1.3)
    else:
        cv.rrect(m, m * 1.6, w - 2 * m, h - 2.2 * m, r)
        cv.fill(shade(base, -0.4))
        cv.rrect(m, m, w - 2 * m, h - 2.6 * m, r)
    cv.vgrad(shade(base, 0.35), base, m, h - m)
    # Gloss along the top.
    if shape == "circle":
        cv.ellipse(w / 2, h * 0.3, w * 0.3, h * 0.12)
    else:
        cv.rrect(m + r * 0.5, m * 1.8, w - 2 * m - r, (h - 2 * m) * 0.28, r * 0.5)
    cv.fill(WHITE, a=0.35)
    if glyph:
        draw_glyph(cv, glyph, w / 2, h / 2 - m * 0.6, min(w, h) * 0.34)
    img = cv.image()
    if symbol and label:
        s = int(min(h * 0.6, w * 0.35))
        over(img, emoji(symbol, s), m * 2 + s / 2 + w * 0.04, h / 2 - m * 0.6)
        text(img, label, (w + s) / 2 + m, h / 2 - m * 0.6, h * 0.34, max_width=w - s - 5 * m)
    elif symbol:
        s = int(min(w, h) * 0.62)
        over(img, emoji(symbol, s), w / 2, h / 2 - m * 0.6)
    elif label:
        text(img, label, w / 2, h / 2 - m * 0.6, min(h * 0.42, w * 0.3), max_width=w - 4 * m)
    if off:
        img = grey(img, 0.5)
    return img


def draw_glyph(cv, glyph, cx, cy, s):
    """Plain drawn symbols a child knows from other games: close, play, pause, arrows..."""
    cr = cv.cr
    lw = s * 0.32
    if glyph == "x":
        cr.move_to(cx - s * 0.6, cy - s * 0.6)
        cr.line_to(cx + s * 0.6, cy + s * 0.6)
        cr.move_to(cx + s * 0.6, cy - s * 0.6)
        cr.line_to(cx - s * 0.6, cy + s * 0.6)
        cv.stroke(INK, lw * 1.5, keep=True)
        cv.stroke(WHITE, lw)
    elif glyph == "play":
        cv.poly([(cx - s * 0.5, cy - s * 0.7), (cx + s * 0.75, cy), (cx - s * 0.5, cy + s * 0.7)])
        cv.fill(WHITE, keep=True)
        cv.stroke(INK, lw * 0.3)
    elif glyph == "pause":
        for dx in (-0.35, 0.35):
            cv.rrect(cx + dx * s - s * 0.17, cy - s * 0.65, s * 0.34, s * 1.3, s * 0.08)
            cv.fill(WHITE, keep=True)
            cv.stroke(INK, lw * 0.25)
    elif glyph in ("left", "right", "up", "down"):
        pts = [(-0.5, -0.7), (0.55, 0), (-0.5, 0.7)]
        rot = {"right": 0, "down": math.pi / 2, "left": math.pi, "up": -math.pi / 2}[glyph]
        pp = [(cx + s * (x * math.cos(rot) - y * math.sin(rot)),
               cy + s * (x * math.sin(rot) + y * math.cos(rot))) for x, y in pts]
        cv.poly(pp)
        cv.fill(WHITE, keep=True)
        cv.stroke(INK, lw * 0.3)
    elif glyph == "check":
        cr.move_to(cx - s * 0.6, cy)
        cr.line_to(cx - s * 0.15, cy + s * 0.5)
        cr.line_to(cx + s * 0.65, cy - s * 0.55)
        cv.stroke(INK, lw * 1.5, keep=True)
        cv.stroke(WHITE, lw)
    elif glyph == "retry":
        cr.new_sub_path()
        cr.arc(cx, cy, s * 0.55, -math.pi * 0.3, math.pi * 1.4)
        cv.stroke(INK, lw * 1.4, keep=True)
        cv.stroke(WHITE, lw)
        ax, ay = cx + s * 0.55 * math.cos(-math.pi * 0.3), cy + s * 0.55 * math.sin(-math.pi * 0.3)
        cv.poly([(ax - s * 0.35, ay - s * 0.1), (ax + s * 0.3, ay - s * 0.25), (ax + s * 0.1, ay + s * 0.4)])
        cv.fill(WHITE, keep=True)
        cv.stroke(INK, lw * 0.3)


def arrow(w, h, direction="right", c="orange"):
    cv = Canvas(w, h)
    s = min(w, h) * 0.42
    cv.rrect(1, 1, w - 2, h - 2, min(w, h) * 0.3)
    cv.outlined(c)
    draw_glyph(cv, direction, w / 2, h / 2, s)
    return cv.image()


def bar(w, h, c="green", back=False):
    """A progress bar fill (or its darker trough)."""
    cv = Canvas(w, h)
    r = h / 2
    cv.rrect(0.5, 0.5, w - 1, h - 1, r)
    if back:
        cv.fill(shade("brown", -0.3), keep=True)
        cv.stroke("cream", max(1, h / 5))
    else:
        cv.vgrad(shade(c, 0.4), shade(c, -0.1))
        if h >= 6:
            cv.rrect(r, h * 0.18, w - 2 * r, h * 0.22, h * 0.1)
            cv.fill(WHITE, a=0.45)
    return cv.image()


def marker(w, h, c="red"):
    cv = Canvas(w, h)
    cv.poly([(w / 2, h - 1), (1, 1), (w - 1, 1)])
    cv.outlined(c)
    return cv.image()


def needle(w, h, c="red"):
    """The moving tag of a timing bar: a pointer with a knob."""
    cv = Canvas(w, h)
    cv.poly([(w * 0.5, h - 0.5), (0.5, h * 0.55), (0.5, 0.5), (w - 0.5, 0.5), (w - 0.5, h * 0.55)])
    cv.outlined(c, width=max(1, w / 8))
    return cv.image()


def digits(w, h, chars, c="yellow", outline=INK):
    """A strip of equal cells for an atlas label: one character per cell, in order."""
    img = blank(w, h)
    cell = w / len(chars)
    for i, ch in enumerate(chars):
        text(img, ch, cell * i + cell / 2, h / 2, h * 0.85, fill=c, outline=outline,
             max_width=cell * 0.95)
    return img


def word(w, h, words, c="orange", fill=WHITE, plate=True, symbol=None):
    """A title plate: a rounded ribbon with a word (and an emoji) on it."""
    img = blank(w, h)
    if plate:
        cv = Canvas(w, h)
        cv.rrect(2, 2, w - 4, h - 4, h * 0.4)
        cv.outlined(c, width=max(2, h / 14))
        img = cv.image()
    if symbol:
        s = int(h * 0.75)
        over(img, emoji(symbol, s), h * 0.55, h / 2)
        text(img, words, (w + h) / 2, h / 2, h * 0.5, fill=fill, max_width=w - h * 1.3)
    else:
        text(img, words, w / 2, h / 2, h * 0.55, fill=fill, max_width=w * 0.9)
    return img


def day_plate(w, h, c="red"):
    """The day counter: a plate with "Day" and a blank calendar page the game writes the
    day's number on (a page with a printed date would show the wrong day)."""
    cv = Canvas(w, h)
    cv.rrect(2, 2, w - 4, h - 4, h * 0.4)
    cv.outlined(c, width=max(2, h / 14))
    # The page: white sheet, a darker header band with two binder rings.
    x0, x1, y0, y1 = w * 0.5, w - h * 0.12, h * 0.16, h * 0.86
    cv.rrect(x0, y0, x1 - x0, y1 - y0, h * 0.08)
    cv.fill(WHITE, keep=True)
    cv.stroke(shade(c, -0.4), max(1.5, h / 30))
    band = (y1 - y0) * 0.26
    cv.cr.save()
    cv.rrect(x0, y0, x1 - x0, y1 - y0, h * 0.08)
    cv.cr.clip()
    cv.cr.rectangle(x0, y0, x1 - x0, band)
    cv.fill(shade(c, -0.2))
    cv.cr.restore()
    for rx in (x0 + (x1 - x0) * 0.3, x0 + (x1 - x0) * 0.7):
        cv.rrect(rx - h * 0.03, y0 - h * 0.07, h * 0.06, h * 0.16, h * 0.03)
        cv.fill((200, 200, 210), keep=True)
        cv.stroke(INK, max(1, h / 60))
    img = cv.image()
    text(img, "Day", w * 0.26, h / 2, h * 0.36, max_width=w * 0.42)
    return img


def icon(w, h, char, badge=None, scale=0.9, tint=None, tint_amount=0.0, ring=None, dy=0.0,
         label=None, label_colour=WHITE):
    """An emoji picture, optionally on a round or rounded badge and with a small caption."""
    cv = Canvas(w, h)
    if badge:
        m = max(1, min(w, h) * 0.04)
        cv.rrect(m, m, w - 2 * m, h - 2 * m, min(w, h) * (0.5 if ring is None else 0.2))
        cv.vgrad(shade(badge, 0.35), badge, keep=True)
        cv.stroke(shade(badge, -0.35), max(1.5, min(w, h) / 22))
    img = cv.image()
    s = int(min(w, h) * scale)
    pic = emoji(char, s)
    if tint is not None:
        pic = tinted(pic, tint, tint_amount)
    cy = h / 2 + dy * h - (h * 0.08 if label else 0)
    over(img, pic, w / 2, cy)
    if label:
        text(img, label, w / 2, h * 0.84, h * 0.2, fill=label_colour, max_width=w * 0.9)
    return img


def icons(w, h, chars, badge=None, scale=0.55):
    """Two or three emoji side by side on one badge (a set, a pair of tools)."""
    img = icon(w, h, chars[0], badge=badge, scale=0.01)
    n = len(chars)
    s = int(min(w / n * 1.1, h) * scale / 0.55 * 0.55)
    for i, ch in enumerate(chars):
        over(img, emoji(ch, s), w * (i + 0.5) / n, h / 2 + (i % 2) * h * 0.06)
    return img


def scene(w, h, kind, props=()):
    """A full-screen background: wall and floor (or sky, sea, grass) with emoji props.

    props are (char, x, y, size) with x, y, size as shares of the picture's height
    around its centre column, so one list fits every width the screens show."""
    cv = Canvas(w, h)
    cr = cv.cr
    horizon = {"kitchen": 0.62, "hall": 0.6, "shop": 0.65, "sea": 0.32, "garden": 0.55,
               "stage": 0.7, "night": 0.7, "party": 0.62, "plain": 1.0, "room": 0.62,
               "field": 0.0}.get(kind, 0.6)
    walls = {
        "kitchen": ((215, 245, 230), (170, 230, 200)), "hall": ((255, 226, 180), (250, 205, 150)),
        "shop": ((250, 200, 230), (230, 160, 210)), "sea": ("sky", (200, 235, 255)),
        "garden": ("sky", (210, 240, 255)), "stage": ((120, 80, 170), (180, 110, 200)),
        "night": ((20, 30, 80), (60, 60, 130)), "party": ((255, 215, 120), (255, 190, 110)),
        "plain": ((255, 240, 210), (255, 220, 170)), "room": ((200, 225, 255), (170, 205, 250)),
        "field": ((120, 200, 90), (90, 170, 70)),
    }[kind]
    cr.rectangle(0, 0, w, h * horizon)
    cv.vgrad(walls[0], walls[1], 0, h * horizon)
    if kind in ("kitchen", "hall", "party", "shop", "room", "plain"):
        # Wallpaper stripes and a skirting board.
        step = h / 10
        x = (w / 2) % step - step
        while x < w:
            cr.rectangle(x, 0, step * 0.45, h * horizon)
            cv.fill(WHITE, a=0.18)
            x += step
    if kind == "kitchen":
        # Tiles above the worktop.
        t = h / 16
        y = h * horizon - t * 4
        while y < h * horizon - 1:
            x = (w / 2) % t - t
            while x < w:
                cv.rrect(x + 1, y + 1, t - 2, t - 2, 2)
                cv.fill(WHITE, a=0.45)
                x += t
            y += t
    if kind in ("night",):
        for i in range(40):
            sx = (i * 97.0 % 1.0 + i * 0.37) % 1.0 * w
            sy = (i * 53 % 37) / 37.0 * h * horizon * 0.9
            cv.ellipse(sx, sy, 1.5 + i % 3, 1.5 + i % 3)
            cv.fill((255, 250, 200))
    floors = {
        "kitchen": ((220, 170, 120), (190, 135, 90)), "hall": ((205, 150, 100), (170, 115, 75)),
        "shop": ((240, 220, 240), (220, 190, 220)), "sea": ((60, 150, 220), (20, 80, 170)),
        "garden": ((120, 200, 90), (80, 160, 60)), "stage": ((200, 140, 90), (160, 100, 60)),
        "night": ((40, 50, 90), (20, 25, 60)), "party": ((200, 150, 100), (170, 120, 80)),
        "plain": ((240, 200, 150), (220, 180, 130)), "room": ((230, 200, 160), (200, 170, 130)),
        "field": ((120, 200, 90), (90, 170, 70)),
    }[kind]
    if horizon < 1.0:
        cr.rectangle(0, h * horizon, w, h * (1 - horizon))
        cv.vgrad(floors[0], floors[1], h * horizon, h)
        if kind in ("kitchen", "hall", "party", "stage", "room"):
            cr.rectangle(0, h * horizon - h * 0.015, w, h * 0.03)
            cv.fill(shade(floors[0], -0.3))
            # Floor planks.
            step = h / 8
            x = (w / 2) % step
            while x < w:
                cr.move_to(x, h * horizon)
                cr.line_to(x + (x - w / 2) * 0.3, h)
                cv.stroke(shade(floors[1], -0.15), 2)
                x += step
        if kind == "sea":
            for i in range(6):
                y = h * horizon + (h - h * horizon) * (i + 0.5) / 6
                cr.move_to(0, y)
                x = 0
                while x < w:
                    cr.curve_to(x + 20, y - 8, x + 40, y - 8, x + 60, y)
                    x += 60
                cv.stroke(WHITE, 2, a=0.35)
    img = cv.image()
    # On a full-screen (16:9) picture the props stay within its middle 4:3, so the narrowest
    # frame shows them; wider strips (the hall's wall) place them as written.
    full_screen = abs(w / float(h) - 16 / 9.0) < 0.05
    reach = 2 / 3.0
    for char, x, y, s in props:
        size = int(s * h)
        if full_screen:
            x = max(-reach + s / 2, min(reach - s / 2, x * 0.72))
        over(img, emoji(char, size), w / 2 + x * h, h / 2 + y * h)
    return img


# --- Painters: food ------------------------------------------------------------------------

PATTY = {
    # state: (top colour, grill-mark colour, side colour)
    "beef": {"raw": ((235, 110, 120), (215, 85, 95)), "cooking1": ((200, 110, 90), (170, 80, 70)),
             "cooking2": ((165, 95, 60), (130, 70, 45)), "done": ((125, 70, 40), (80, 45, 25)),
             "burnt": ((45, 35, 30), (15, 10, 10))},
    "chicken": {"raw": ((250, 200, 190), (235, 170, 160)),
                "cooking1": ((245, 210, 150), (225, 180, 120)),
                "cooking2": ((235, 180, 90), (210, 150, 70)), "done": ((215, 145, 50), (175, 105, 30)),
                "burnt": ((60, 45, 30), (20, 15, 10))},
}


def patty(w, h, kind="beef", state="done", side=False):
    """A patty seen from above at an angle; each cooking state its own colour, burnt ones
    black with smoke, done ones with grill marks, raw ones pink and marbled."""
    top, mark = PATTY[kind][state]
    cv = Canvas(w, h)
    cr = cv.cr
    rx, ry = w * 0.46, h * 0.36
    cx, cy = w / 2, h * 0.45
    thick = h * 0.16
    if kind == "chicken":
        # Breaded chicken is a lumpy oval, beef a smooth disc.
        pts = []
        for i in range(18):
            a = 2 * math.pi * i / 18
            k = 1 + 0.05 * math.sin(5 * a)
            pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
        cv.poly([(x, y + thick) for x, y in pts])
        cv.fill(shade(top, -0.35))
        cv.poly(pts)
    else:
        cv.ellipse(cx, cy + thick, rx, ry)
        cv.fill(shade(top, -0.35))
        cv.ellipse(cx, cy, rx, ry)
    cv.fill(top, keep=True)
    cv.stroke(shade(top, -0.5), max(1, h / 18))
    if state == "raw":
        for i in range(7):
            a = i * 0.9
            cv.ellipse(cx + rx * 0.55 * math.cos(a), cy + ry * 0.5 * math.sin(a), rx * 0.09, ry * 0.12)
            cv.fill((255, 235, 235))
    elif state in ("done", "cooking2"):
        for i in range(-2, 3):
            cr.move_to(cx + i * rx * 0.32 - rx * 0.18, cy - ry * 0.55)
            cr.line_to(cx + i * rx * 0.32 + rx * 0.18, cy + ry * 0.55)
        cv.stroke(mark, max(1.5, h / 10))
    elif state == "cooking1":
        cv.ellipse(cx, cy, rx * 0.5, ry * 0.45)
        cv.fill(PATTY[kind]["raw"][0])
    elif state == "burnt":
        for i in range(3):
            x = cx + (i - 1) * rx * 0.5
            cr.move_to(x, cy - ry * 0.4)
            cr.curve_to(x - w * 0.05, cy - ry * 0.9, x + w * 0.05, cy - ry * 1.2, x, h * 0.02)
        cv.stroke((120, 120, 120), max(1.5, h / 12), a=0.8)
    if side:
        # Seen from the side while it is turned: a thick slab instead of a disc.
        cv = Canvas(w, h)
        cv.rrect(w * 0.04, h * 0.3, w * 0.92, h * 0.42, h * 0.2)
        cv.outlined(top, shade(top, -0.5), max(1, h / 18))
        cv.rrect(w * 0.1, h * 0.34, w * 0.8, h * 0.1, h * 0.05)
        cv.fill(mark)
    return cv.image()


LAYER = {
    "lettuce": (110, 200, 70), "tomato": (230, 60, 50), "onion": (245, 235, 250),
    "cheese": (255, 200, 40), "egg": (255, 255, 245), "bacon": (200, 80, 70),
    "beef": (120, 65, 35), "chicken": (220, 150, 60), "pancake": (240, 190, 110),
}


def layer(w, h, kind):
    """One filling as it lies in the burger stack, seen from the side: its own colour and
    its own outline, so the layers of a small burger still tell apart."""
    c = LAYER[kind]
    cv = Canvas(w, h)
    cr = cv.cr
    m = h * 0.08
    if kind == "lettuce":
        pts = [(2, h * 0.45)]
        n = 10
        for i in range(n + 1):
            x = 2 + (w - 4) * i / n
            pts.append((x, h * (0.1 if i % 2 == 0 else 0.35)))
        for i in range(n, -1, -1):
            x = 2 + (w - 4) * i / n
            pts.append((x, h * (0.95 if i % 2 else 0.7)))
        cv.poly(pts)
        cv.outlined(c, (50, 130, 40), max(1, h / 10))
    elif kind == "tomato":
        n = 4
        for i in range(n):
            x0 = w * 0.04 + (w * 0.92) * i / n
            cv.rrect(x0, m, w * 0.92 / n + 2, h - 2 * m, h * 0.45)
            cv.outlined(c, (160, 30, 25), max(1, h / 10))
            cv.ellipse(x0 + w * 0.23 / 2 * 0.5 + 6, h / 2, 3, h * 0.15)
            cv.fill((255, 200, 120))
    elif kind == "onion":
        n = 5
        for i in range(n):
            x0 = w * 0.06 + (w * 0.88) * (i + 0.5) / n
            cv.ellipse(x0, h / 2, w * 0.1, h * 0.36)
            cv.stroke((190, 120, 200), max(2, h / 6))
    elif kind == "cheese":
        cv.poly([(0, m), (w, m), (w * 0.92, h * 0.55), (w * 0.8, h * 0.5), (w * 0.7, h - m),
                 (w * 0.6, h * 0.5), (w * 0.3, h * 0.55), (w * 0.22, h - m), (w * 0.14, h * 0.5),
                 (w * 0.06, h * 0.55)])
        cv.outlined(c, (210, 150, 20), max(1, h / 10))
        for i in range(4):
            cv.ellipse(w * (0.2 + i * 0.2), h * 0.3, h * 0.1, h * 0.08)
            cv.fill((235, 170, 30))
    elif kind == "egg":
        cv.ellipse(w / 2, h / 2, w * 0.46, h * 0.4)
        cv.outlined(c, (200, 200, 190), max(1, h / 10))
        cv.ellipse(w / 2, h * 0.45, w * 0.12, h * 0.32)
        cv.outlined((255, 180, 20))
    elif kind == "bacon":
        for i in range(2):
            y = h * (0.28 + 0.44 * i)
            cr.move_to(w * 0.04, y)
            x = w * 0.04
            while x < w * 0.94:
                cr.curve_to(x + w * 0.04, y - h * 0.18, x + w * 0.08, y + h * 0.18, x + w * 0.12, y)
                x += w * 0.12
            cv.stroke((140, 40, 40), h * 0.36, keep=True)
            cv.stroke((235, 140, 130), h * 0.2)
    elif kind == "pancake":
        # A pancake of the eating contest: golden with a drop of syrup on top.
        cv.rrect(w * 0.03, m, w * 0.94, h - 2 * m, h * 0.45)
        cv.outlined(c, shade(c, -0.4), max(1, h / 10))
        cv.rrect(w * 0.3, m, w * 0.4, h * 0.35, h * 0.15)
        cv.fill((170, 90, 30))
    elif kind in ("beef", "chicken"):
        cv.rrect(w * 0.03, m, w * 0.94, h - 2 * m, h * 0.45)
        cv.outlined(c, shade(c, -0.45), max(1, h / 10))
        for i in range(8):
            cv.ellipse(w * (0.1 + i * 0.11), h * 0.45, h * 0.12, h * 0.08)
            cv.fill(shade(c, -0.25 if kind == "beef" else 0.25))
    return cv.image()


def bun(w, h, part="top", seeds=True, toast=0.0, half=False):
    """A bun half: a golden dome with sesame seeds, or the flat bottom. With `half` the bun
    fills only the upper (top bun) or lower (bottom bun) half and the rest stays clear, so
    the fillings of a stacked burger show between them."""
    if half:
        img = blank(w, h)
        part_img = bun(w, h // 2, part, seeds, toast)
        img.alpha_composite(part_img, (0, 0 if part == "top" else h - h // 2))
        return img
    cv = Canvas(w, h)
    cr = cv.cr
    c = shade((235, 165, 70), -0.35 * toast)
    if part == "top":
        cr.move_to(w * 0.04, h * 0.9)
        cr.curve_to(w * 0.04, -h * 0.15, w * 0.96, -h * 0.15, w * 0.96, h * 0.9)
        cr.close_path()
        cv.outlined(c, shade(c, -0.4), max(1.5, h / 22))
        cr.move_to(w * 0.2, h * 0.3)
        cr.curve_to(w * 0.35, h * 0.12, w * 0.5, h * 0.12, w * 0.6, h * 0.14)
        cv.stroke(WHITE, max(2, h / 14), a=0.35)
        if seeds:
            for i in range(9):
                sx = w * (0.2 + 0.075 * i)
                sy = h * (0.32 + 0.16 * ((i * 3) % 4) / 3) + abs(i - 4) * h * 0.035
                cv.ellipse(sx, sy, w * 0.018, h * 0.045)
                cv.fill((255, 248, 225), keep=True)
                cv.stroke((200, 160, 100), 1)
    else:
        cv.rrect(w * 0.05, h * 0.2, w * 0.9, h * 0.65, h * 0.3)
        cv.outlined(c, shade(c, -0.4), max(1.5, h / 22))
        cv.rrect(w * 0.08, h * 0.2, w * 0.84, h * 0.18, h * 0.09)
        cv.fill((255, 225, 160))
    return cv.image()


def snack(w, h, kind):
    """The four snacks are four different shapes on a tray-friendly transparent ground."""
    char = {"fries": "\U0001F35F", "cola": "\U0001F964", "icecream": "\U0001F366",
            "nuggets": "\U0001F357"}[kind]
    img = blank(w, h)
    cv = Canvas(w, h)
    cv.ellipse(w / 2, h * 0.9, w * 0.4, h * 0.07)
    cv.fill((0, 0, 0), a=0.2)
    img = cv.image()
    over(img, emoji(char, int(min(w, h * 0.86))), w / 2, h * 0.46)
    return img


def box(w, h, c, shape, char=None, big=False):
    """A take-away box; the four differ in colour, in shape and in the picture on them."""
    cv = Canvas(w, h)
    cr = cv.cr
    col = colour(c)
    lw = max(1.5, min(w, h) / 30)
    if shape == "clam":
        cv.rrect(w * 0.1, h * 0.45, w * 0.8, h * 0.42, h * 0.1)
        cv.outlined(col, width=lw)
        cr.move_to(w * 0.1, h * 0.5)
        cr.curve_to(w * 0.1, h * 0.1, w * 0.9, h * 0.1, w * 0.9, h * 0.5)
        cr.close_path()
        cv.outlined(shade(col, 0.25), width=lw)
    elif shape == "bag":
        cv.poly([(w * 0.18, h * 0.3), (w * 0.82, h * 0.3), (w * 0.88, h * 0.9), (w * 0.12, h * 0.9)])
        cv.outlined(col, width=lw)
        cr.new_sub_path()
        cr.arc(w * 0.5, h * 0.3, w * 0.17, math.pi, 2 * math.pi)
        cv.stroke(shade(col, -0.4), lw * 2)
    elif shape == "bucket":
        cv.poly([(w * 0.12, h * 0.22), (w * 0.88, h * 0.22), (w * 0.76, h * 0.92), (w * 0.24, h * 0.92)])
        cv.outlined(col, width=lw)
        for i in range(3):
            x = w * (0.3 + 0.2 * i)
            cr.move_to(x, h * 0.24)
            cr.line_to(x - (x - w / 2) * 0.25, h * 0.9)
        cv.stroke(WHITE, lw * 3, a=0.8)
        cv.ellipse(w / 2, h * 0.22, w * 0.38, h * 0.06)
        cv.outlined(shade(col, 0.3), width=lw)
    else:  # "gift": a square box with a ribbon and a bow
        cv.rrect(w * 0.12, h * 0.35, w * 0.76, h * 0.55, h * 0.05)
        cv.outlined(col, width=lw)
        cv.rrect(w * 0.06, h * 0.25, w * 0.88, h * 0.14, h * 0.04)
        cv.outlined(shade(col, 0.2), width=lw)
        cr.rectangle(w * 0.44, h * 0.25, w * 0.12, h * 0.65)
        cv.fill("yellow")
        cv.ellipse(w * 0.38, h * 0.2, w * 0.12, h * 0.07)
        cv.ellipse(w * 0.62, h * 0.2, w * 0.12, h * 0.07)
        cv.outlined("yellow", width=lw)
    img = cv.image()
    if char:
        s = int(min(w, h) * 0.32)
        over(img, emoji(char, s), w / 2, h * 0.64)
    return img


# --- Painters: things of the kitchen --------------------------------------------------------


def fridge(w, h, part="body"):
    """The fridge of the bread station: a white cabinet with a freezer line, or one of its
    doors (the wide one opens, the narrow one is its edge while it swings)."""
    cv = Canvas(w, h)
    cr = cv.cr
    lw = max(2, w / 30)
    if part == "body":
        cv.rrect(lw, lw, w - 2 * lw, h - 2 * lw, w * 0.08)
        cv.outlined((235, 245, 255), (90, 120, 160), lw)
        cv.rrect(w * 0.1, h * 0.08, w * 0.8, h * 0.86, w * 0.05)
        cv.fill((200, 225, 245))
        for i in range(1, 3):
            cr.rectangle(w * 0.1, h * (0.08 + 0.86 * i / 3) - lw / 2, w * 0.8, lw)
            cv.fill((150, 180, 210))
        img = cv.image()
        s = int(w * 0.3)
        over(img, emoji("\u2744\ufe0f", s), w / 2, h * 0.2)
        return img
    if part == "door":
        cv.rrect(lw, lw, w - 2 * lw, h - 2 * lw, w * 0.08)
        cv.outlined((240, 248, 255), (90, 120, 160), lw)
        cr.rectangle(lw, h * 0.3, w - 2 * lw, lw)
        cv.fill((150, 180, 210))
        cv.rrect(w * 0.78, h * 0.38, w * 0.08, h * 0.2, w * 0.04)
        cv.fill((150, 160, 180))
        img = cv.image()
        over(img, emoji("\U0001F9CA", int(w * 0.3)), w * 0.45, h * 0.15)
        over(img, emoji("\U0001F95B", int(w * 0.35)), w * 0.45, h * 0.65)
        return img
    cv.rrect(lw / 2, lw, w - lw, h - 2 * lw, w * 0.2)
    cv.outlined((225, 235, 250), (90, 120, 160), lw)
    return cv.image()


def bowl(w, h, inside=False, c="blue"):
    cv = Canvas(w, h)
    cr = cv.cr
    lw = max(2, w / 40)
    if inside:
        cv.ellipse(w / 2, h * 0.3, w * 0.44, h * 0.2)
        cv.fill((240, 230, 200))
        return cv.image()
    cr.move_to(w * 0.04, h * 0.3)
    cr.curve_to(w * 0.04, h * 1.05, w * 0.96, h * 1.05, w * 0.96, h * 0.3)
    cr.close_path()
    cv.outlined(c, width=lw)
    cv.ellipse(w / 2, h * 0.3, w * 0.46, h * 0.14)
    cv.outlined(shade(c, 0.5), width=lw)
    cv.ellipse(w / 2, h * 0.31, w * 0.4, h * 0.09)
    cv.fill(shade(c, 0.75))
    return cv.image()


def pan(w, h, handle=True, oil=False, tray=False):
    """A frying pan seen from above, or a baking tray."""
    cv = Canvas(w, h)
    cr = cv.cr
    lw = max(2, w / 40)
    if tray:
        cv.rrect(w * 0.03, h * 0.15, w * 0.94, h * 0.7, h * 0.12)
        cv.outlined((170, 175, 185), (90, 95, 105), lw)
        cv.rrect(w * 0.09, h * 0.25, w * 0.82, h * 0.5, h * 0.08)
        cv.fill((120, 125, 135))
        return cv.image()
    if oil:
        cv.ellipse(w / 2, h / 2, w * 0.46, h * 0.42)
        g = cairo.RadialGradient(w * 0.4, h * 0.4, 0, w / 2, h / 2, w / 2)
        g.add_color_stop_rgba(0, 1, 0.95, 0.5, 0.9)
        g.add_color_stop_rgba(1, 0.95, 0.75, 0.2, 0.6)
        cr.set_source(g)
        cr.fill()
        return cv.image()
    rx = w * (0.36 if handle else 0.46)
    cx = w * (0.38 if handle else 0.5)
    if handle:
        cv.rrect(cx + rx * 0.8, h * 0.44, w - cx - rx * 0.8 - lw, h * 0.12, h * 0.06)
        cv.outlined((70, 50, 40), width=lw)
    cv.ellipse(cx, h / 2, rx, h * 0.44)
    cv.outlined((80, 85, 95), (40, 40, 50), lw)
    cv.ellipse(cx, h / 2, rx * 0.82, h * 0.36)
    cv.fill((50, 52, 60))
    cv.ellipse(cx - rx * 0.3, h * 0.35, rx * 0.25, h * 0.06)
    cv.fill(WHITE, a=0.15)
    return cv.image()


def handle(w, h):
    cv = Canvas(w, h)
    cv.rrect(1, h * 0.2, w - 2, h * 0.6, h * 0.3)
    cv.outlined((70, 50, 40))
    return cv.image()


def knife(w, h):
    cv = Canvas(w, h)
    cr = cv.cr
    cv.rrect(w * 0.02, h * 0.25, w * 0.3, h * 0.5, h * 0.2)
    cv.outlined((150, 90, 50))
    for i in range(3):
        cv.ellipse(w * (0.08 + i * 0.09), h / 2, h * 0.07, h * 0.07)
        cv.fill((230, 230, 230))
    cr.move_to(w * 0.32, h * 0.2)
    cr.line_to(w * 0.9, h * 0.2)
    cr.curve_to(w * 0.98, h * 0.25, w * 0.98, h * 0.6, w * 0.9, h * 0.85)
    cr.line_to(w * 0.32, h * 0.85)
    cr.close_path()
    cv.outlined((215, 222, 230), (110, 120, 130), max(1, h / 15))
    return cv.image()


def board(w, h, c="wood"):
    cv = Canvas(w, h)
    cr = cv.cr
    lw = max(2, min(w, h) / 20)
    cv.rrect(lw, lw, w * 0.86, h - 2 * lw, h * 0.2)
    cv.outlined(c, width=lw)
    cv.rrect(w * 0.86, h * 0.35, w * 0.13, h * 0.3, h * 0.12)
    cv.outlined(c, width=lw)
    cv.ellipse(w * 0.93, h / 2, h * 0.05, h * 0.05)
    cv.fill(shade(c, -0.4))
    for i in range(4):
        cr.move_to(w * 0.08, h * (0.25 + i * 0.16))
        cr.line_to(w * 0.78, h * (0.25 + i * 0.16))
    cv.stroke(shade(c, -0.15), lw * 0.5)
    return cv.image()


def dish(w, h, c=(250, 250, 255), rim=(120, 170, 220)):
    """A plate seen from the side (a flat ellipse with a rim)."""
    cv = Canvas(w, h)
    lw = max(1.5, h / 14)
    cv.ellipse(w / 2, h * 0.55, w * 0.48, h * 0.4)
    cv.outlined(c, rim, lw)
    cv.ellipse(w / 2, h * 0.5, w * 0.34, h * 0.24)
    cv.fill(shade(c, -0.05))
    return cv.image()


def desk(w, h, c="wood", top=None):
    """A counter or table front: a thick top edge and panels below."""
    cv = Canvas(w, h)
    cr = cv.cr
    lw = max(2, h / 40)
    cr.rectangle(0, h * 0.16, w, h * 0.84)
    cv.vgrad(shade(c, -0.05), shade(c, -0.3), h * 0.16, h)
    n = max(1, int(w / max(60, h * 0.9)))
    for i in range(n):
        x = w * i / n
        cv.rrect(x + w / n * 0.08, h * 0.3, w / n * 0.84, h * 0.6, h * 0.05)
        cv.stroke(shade(c, -0.45), lw)
    cv.rrect(0, 0, w, h * 0.2, h * 0.05)
    cv.outlined(top if top is not None else shade(c, 0.25), width=lw)
    return cv.image()


def trash(w, h):
    cv = Canvas(w, h)
    cr = cv.cr
    lw = max(2, w / 25)
    cv.poly([(w * 0.14, h * 0.22), (w * 0.86, h * 0.22), (w * 0.76, h * 0.96), (w * 0.24, h * 0.96)])
    cv.outlined((120, 170, 120), width=lw)
    for i in range(3):
        x = w * (0.36 + 0.14 * i)
        cr.move_to(x, h * 0.32)
        cr.line_to(x, h * 0.86)
    cv.stroke((70, 120, 70), lw)
    cv.rrect(w * 0.06, h * 0.1, w * 0.88, h * 0.12, h * 0.04)
    cv.outlined((100, 150, 100), width=lw)
    cv.rrect(w * 0.4, h * 0.02, w * 0.2, h * 0.09, h * 0.03)
    cv.outlined((100, 150, 100), width=lw)
    return cv.image()


def bottle(w, h, c="brown", char=None, label=None, drop=None):
    """A bottle with a label window showing its contents: an emoji, a word, or a drawn
    drop of the given colour above a smaller word (oil, which has no picture of its own)."""
    cv = Canvas(w, h)
    lw = max(1.5, w / 20)
    cv.rrect(w * 0.32, h * 0.02, w * 0.36, h * 0.2, w * 0.08)
    cv.outlined("red", width=lw)
    cv.rrect(w * 0.1, h * 0.18, w * 0.8, h * 0.8, w * 0.25)
    cv.outlined(c, width=lw)
    cv.rrect(w * 0.16, h * 0.45, w * 0.68, h * 0.35, w * 0.08)
    cv.fill("cream")
    if drop is not None:
        cr = cv.cr
        cx, top, r = w / 2, h * 0.46, w * 0.075
        cr.move_to(cx, top)
        cr.curve_to(cx + r * 0.4, top + r * 0.8, cx + r * 1.2, top + r * 1.4, cx + r, top + r * 2)
        cr.arc(cx, top + r * 2, r, 0, math.pi)
        cr.curve_to(cx - r * 1.2, top + r * 1.4, cx - r * 0.4, top + r * 0.8, cx, top)
        cr.close_path()
        cv.outlined(drop, width=max(1, w / 40))
    img = cv.image()
    if char:
        over(img, emoji(char, int(w * 0.5)), w / 2, h * 0.625)
    if label and drop is not None:
        text(img, label, w / 2, h * 0.74, h * 0.1, max_width=w * 0.62)
    elif label:
        text(img, label, w / 2, h * 0.625, h * 0.14, max_width=w * 0.62)
    return img


def candle(w, h):
    cv = Canvas(w, h)
    cr = cv.cr
    cv.rrect(w * 0.2, h * 0.25, w * 0.6, h * 0.74, w * 0.15)
    cv.outlined((250, 200, 230))
    for i in range(4):
        cr.move_to(w * 0.2, h * (0.35 + i * 0.16))
        cr.line_to(w * 0.8, h * (0.28 + i * 0.16))
    cv.stroke((240, 90, 140), max(2, w / 6))
    cr.move_to(w / 2, h * 0.25)
    cr.line_to(w / 2, h * 0.18)
    cv.stroke(INK, max(1, w / 12))
    return cv.image()


def cake(w, h):
    """A round layered birthday cake seen from the side."""
    cv = Canvas(w, h)
    cr = cv.cr
    lw = max(2, h / 40)
    cv.rrect(w * 0.04, h * 0.3, w * 0.92, h * 0.66, h * 0.1)
    cv.outlined((250, 220, 180), width=lw)
    cr.rectangle(w * 0.04, h * 0.55, w * 0.92, h * 0.08)
    cv.fill((230, 80, 120))
    cv.ellipse(w / 2, h * 0.3, w * 0.46, h * 0.16)
    cv.outlined((255, 240, 245), width=lw)
    for i in range(9):
        x = w * (0.08 + i * 0.105)
        cv.ellipse(x, h * 0.42, w * 0.03, h * 0.08)
        cv.fill((255, 240, 245))
    img = cv.image()
    for i, ch in enumerate(("\U0001F353", "\U0001F353", "\U0001F353")):
        over(img, emoji(ch, int(h * 0.22)), w * (0.3 + 0.2 * i), h * 0.27)
    return img


def clock(w, h, c="orange", hands=True):
    cv = Canvas(w, h)
    cr = cv.cr
    r = min(w, h) * 0.44
    cv.ellipse(w / 2, h / 2, w * 0.46, h * 0.44)
    cv.outlined(c)
    cv.ellipse(w / 2, h / 2, w * 0.38, h * 0.36)
    cv.fill(WHITE)
    if hands:
        cr.move_to(w / 2, h / 2)
        cr.line_to(w / 2, h / 2 - r * 0.6)
        cr.move_to(w / 2, h / 2)
        cr.line_to(w / 2 + r * 0.45, h / 2)
        cv.stroke(INK, max(2, r / 10))
    return cv.image()


def hand(w, h, c=INK):
    """A clock hand: a thin bar with a round end."""
    cv = Canvas(w, h)
    cv.rrect(w * 0.25, 1, w * 0.5, h - 2, w * 0.25)
    cv.fill(c)
    return cv.image()


def sack(w, h, char=None, c=(235, 220, 190), label=None):
    """A filled sack (flour, sugar): a soft bag tied at the top, with its contents' picture."""
    cv = Canvas(w, h)
    cr = cv.cr
    lw = max(2, w / 30)
    cr.move_to(w * 0.3, h * 0.22)
    cr.curve_to(w * 0.0, h * 0.45, w * 0.05, h * 0.95, w * 0.5, h * 0.95)
    cr.curve_to(w * 0.95, h * 0.95, w * 1.0, h * 0.45, w * 0.7, h * 0.22)
    cr.close_path()
    cv.outlined(c, width=lw)
    cv.poly([(w * 0.3, h * 0.22), (w * 0.22, h * 0.06), (w * 0.5, h * 0.14), (w * 0.78, h * 0.06),
             (w * 0.7, h * 0.22)])
    cv.outlined(c, width=lw)
    cr.rectangle(w * 0.3, h * 0.2, w * 0.4, h * 0.05)
    cv.fill("red")
    img = cv.image()
    if char:
        over(img, emoji(char, int(w * 0.42)), w / 2, h * (0.5 if label else 0.6))
    if label:
        text(img, label, w / 2, h * 0.78, h * 0.15, fill="brown", outline=WHITE, max_width=w * 0.7)
    return img


def jar(w, h, char=None, c=(200, 230, 250), fill_c=(240, 220, 150), label=None):
    cv = Canvas(w, h)
    lw = max(2, w / 30)
    cv.rrect(w * 0.16, h * 0.22, w * 0.68, h * 0.72, w * 0.14)
    cv.outlined(c, width=lw)
    cv.rrect(w * 0.2, h * 0.45, w * 0.6, h * 0.46, w * 0.1)
    cv.fill(fill_c)
    cv.rrect(w * 0.12, h * 0.1, w * 0.76, h * 0.14, w * 0.05)
    cv.outlined("red", width=lw)
    img = cv.image()
    if char:
        over(img, emoji(char, int(w * 0.36)), w / 2, h * 0.62)
    if label:
        text(img, label, w / 2, h * 0.34, h * 0.13, fill="brown", outline=WHITE, max_width=w * 0.6)
    return img


def dirt(w, h, seed=1, c=(120, 80, 40)):
    """Mud splashes with clear ground between them: the cleaning counts these pixels."""
    cv = Canvas(w, h)
    blobs = [(0.3, 0.35, 0.16), (0.62, 0.3, 0.12), (0.5, 0.62, 0.2), (0.25, 0.7, 0.1),
             (0.75, 0.66, 0.12), (0.42, 0.2, 0.07), (0.8, 0.45, 0.07)]
    for i, (x, y, r) in enumerate(blobs[:5 + seed % 3]):
        for k in range(6):
            a = 2 * math.pi * (k + seed * 0.3) / 6
            cv.ellipse(w * (x + r * 0.6 * math.cos(a)), h * (y + r * 0.6 * math.sin(a)), w * r * 0.5, h * r * 0.5)
            cv.fill(c)
        cv.ellipse(w * x, h * y, w * r, h * r * 0.9)
        cv.fill(shade(c, 0.1 * (i % 2)))
    return cv.image()


def water(w, h):
    cv = Canvas(w, h)
    cr = cv.cr
    cr.move_to(w * 0.1, h * 0.55)
    cr.curve_to(w * 0.05, h * 0.1, w * 0.45, h * 0.05, w * 0.55, h * 0.25)
    cr.curve_to(w * 0.75, h * 0.05, w * 1.0, h * 0.3, w * 0.9, h * 0.6)
    cr.curve_to(w * 0.95, h * 0.95, w * 0.4, h * 1.0, w * 0.3, h * 0.85)
    cr.curve_to(w * 0.1, h * 0.95, w * 0.0, h * 0.8, w * 0.1, h * 0.55)
    cv.fill((120, 190, 250), a=0.85, keep=True)
    cv.stroke((60, 130, 220), max(1.5, h / 16))
    cv.ellipse(w * 0.35, h * 0.4, w * 0.08, h * 0.08)
    cv.fill(WHITE, a=0.7)
    return cv.image()


def frame(w, h, c="wood", inner=0.12, decor=None, hole=True):
    """A picture frame: a border with a clear (or pale) middle."""
    cv = Canvas(w, h)
    b = min(w, h) * inner
    cv.rrect(1, 1, w - 2, h - 2, b * 0.6)
    cv.outlined(c, width=max(2, b / 5))
    cv.rrect(b, b, w - 2 * b, h - 2 * b, b * 0.3)
    cv.cr.set_operator(cairo.OPERATOR_CLEAR if hole else cairo.OPERATOR_OVER)
    if hole:
        cv.cr.fill()
    else:
        cv.fill((250, 245, 235))
    cv.cr.set_operator(cairo.OPERATOR_OVER)
    img = cv.image()
    if decor:
        s = int(b * 1.3)
        for x, y in ((b / 2, b / 2), (w - b / 2, b / 2), (b / 2, h - b / 2), (w - b / 2, h - b / 2)):
            over(img, emoji(decor, s), x, y)
    return img


def light(w, h, c=(255, 230, 120)):
    """Rays of light behind a prize (transparent between the rays)."""
    cv = Canvas(w, h)
    cr = cv.cr
    n = 12
    for i in range(n):
        a0 = 2 * math.pi * i / n
        cr.move_to(w / 2, h / 2)
        cr.line_to(w / 2 + w * 0.5 * math.cos(a0), h / 2 + h * 0.5 * math.sin(a0))
        cr.line_to(w / 2 + w * 0.5 * math.cos(a0 + 0.25), h / 2 + h * 0.5 * math.sin(a0 + 0.25))
        cr.close_path()
    g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, w / 2)
    c = colour(c)
    g.add_color_stop_rgba(0, c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, 0.95)
    g.add_color_stop_rgba(1, c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, 0)
    cr.set_source(g)
    cr.fill()
    return cv.image()


def bubble(w, h, c=WHITE, tail=True, line=(120, 120, 140)):
    """A speech bubble with its tail at the bottom."""
    cv = Canvas(w, h)
    cr = cv.cr
    lw = max(2, min(w, h) / 25)
    bottom = h * (0.8 if tail else 0.97)
    cv.rrect(lw, lw, w - 2 * lw, bottom - lw, min(w, h) * 0.25)
    if tail:
        cr.move_to(w * 0.4, bottom - lw)
        cr.line_to(w * 0.5, h - lw)
        cr.line_to(w * 0.6, bottom - lw)
        cr.close_path()
    cv.fill(c, keep=True)
    cv.stroke(line, lw)
    # Cover the seam between the tail and the body.
    if tail:
        cr.rectangle(w * 0.4 + lw, bottom - lw * 2.5, w * 0.2 - 2 * lw, lw * 3)
        cv.fill(c)
    return cv.image()


def fish_sprite(w, h, char, badge=None, flip=False):
    """A sea creature for the fishing game; time fish wear a clock badge (+ green, - red)."""
    pic = emoji(char, int(min(w, h) * 0.98))
    if flip:
        pic = pic.transpose(Image.FLIP_LEFT_RIGHT)
    img = blank(w, h)
    over(img, pic, w / 2, h / 2)
    if badge:
        s = int(min(w, h) * 0.5)
        b = icon(s, s, "\u23F1\ufe0f", badge="green" if badge == "+" else "red", scale=0.7)
        img.alpha_composite(b, (w - s, 0))
    return img


# --- Painters: screens, games and clothes ---------------------------------------------------


def solid_round(w, h, c="cream"):
    cv = Canvas(w, h)
    cv.rrect(0.5, 0.5, w - 1, h - 1, h / 2)
    cv.outlined(c)
    return cv.image()


def seed(w, h):
    cv = Canvas(w, h)
    cv.ellipse(w / 2, h / 2, w * 0.4, h * 0.45)
    cv.outlined((255, 245, 215), (190, 150, 90), 1)
    return cv.image()


def dough(w, h):
    cv = Canvas(w, h)
    cr = cv.cr
    cr.move_to(w * 0.05, h * 0.9)
    cr.curve_to(w * 0.0, h * 0.1, w * 1.0, h * 0.1, w * 0.95, h * 0.9)
    cr.close_path()
    cv.outlined((250, 235, 200), (210, 180, 130))
    cv.ellipse(w * 0.35, h * 0.4, w * 0.1, h * 0.06)
    cv.fill(WHITE, a=0.6)
    return cv.image()


def oven_lid(w, h, closed=True):
    """The oven's lid: a dome with a window and a knob, shut, or lifted and tipped back (the
    same dome, so the player sees it is the lid)."""
    cv = Canvas(w, h)
    cr = cv.cr
    lw = max(2, w / 40)
    if not closed:
        # Tipped back around its centre, a little smaller than the frame so the corners fit.
        cr.translate(w / 2, h / 2)
        cr.rotate(-0.14)
        cr.scale(0.72, 0.72)
        cr.translate(-w / 2, -h / 2)
    cr.move_to(w * 0.04, h * 0.95)
    cr.curve_to(w * 0.04, h * 0.05, w * 0.96, h * 0.05, w * 0.96, h * 0.95)
    cr.close_path()
    cv.outlined((220, 90, 70), width=lw)
    cv.ellipse(w / 2, h * 0.6, w * 0.24, h * 0.2)
    if closed:
        cv.outlined((255, 200, 100), (120, 60, 40), lw)
    else:
        cv.outlined((200, 225, 240), (120, 60, 40), lw)
    cv.rrect(w * 0.42, h * 0.1, w * 0.16, h * 0.12, h * 0.05)
    cv.outlined((90, 90, 100), width=lw)
    return cv.image()


def dashes(w, h, c=WHITE):
    cv = Canvas(w, h)
    cr = cv.cr
    cr.set_dash([6, 4])
    cr.move_to(0, h / 2)
    cr.line_to(w, h / 2)
    cv.stroke(c, h)
    return cv.image()


def heat_bar(w, h):
    """The frying timer: green while cooking, yellow when done, red when it burns."""
    cv = Canvas(w, h)
    g = cairo.LinearGradient(0, 0, w, 0)
    for at, c in ((0, (120, 200, 90)), (0.55, (250, 210, 60)), (0.8, (245, 150, 40)), (1, (220, 50, 40))):
        g.add_color_stop_rgb(at, c[0] / 255.0, c[1] / 255.0, c[2] / 255.0)
    cv.rrect(0, 0, w, h, h / 2)
    cv.cr.set_source(g)
    cv.cr.fill()
    return cv.image()


def tray(w, h, c=(230, 90, 70)):
    cv = Canvas(w, h)
    lw = max(2, h / 20)
    cv.poly([(w * 0.02, h * 0.2), (w * 0.98, h * 0.2), (w * 0.9, h * 0.9), (w * 0.1, h * 0.9)])
    cv.outlined(c, width=lw)
    cv.poly([(w * 0.08, h * 0.28), (w * 0.92, h * 0.28), (w * 0.86, h * 0.8), (w * 0.14, h * 0.8)])
    cv.fill(shade(c, 0.25))
    return cv.image()


def tab(w, h, c="orange", char=None):
    cv = Canvas(w, h)
    cv.rrect(1, 1, w - 2, h + 10, min(w, h) * 0.3)
    cv.outlined(c)
    img = cv.image()
    if char:
        over(img, emoji(char, int(min(w, h) * 0.7)), w / 2, h / 2)
    return img


def till(w, h):
    """The till: a box with a green price window, keys and a drawer."""
    cv = Canvas(w, h)
    lw = max(2, w / 50)
    cv.rrect(w * 0.05, h * 0.45, w * 0.9, h * 0.5, h * 0.06)
    cv.outlined((90, 160, 220), width=lw)
    cv.rrect(w * 0.1, h * 0.78, w * 0.8, h * 0.1, h * 0.03)
    cv.outlined((60, 120, 180), width=lw)
    cv.rrect(w * 0.15, h * 0.05, w * 0.7, h * 0.38, h * 0.06)
    cv.outlined((70, 80, 100), width=lw)
    cv.rrect(w * 0.2, h * 0.1, w * 0.6, h * 0.28, h * 0.04)
    cv.fill((20, 60, 30))
    for r in range(2):
        for c in range(5):
            cv.rrect(w * (0.12 + c * 0.155), h * (0.5 + r * 0.13), w * 0.12, h * 0.1, h * 0.02)
            cv.outlined(WHITE, width=1)
    return cv.image()


def ticket(w, h):
    cv = Canvas(w, h)
    cr = cv.cr
    cv.rrect(1, 1, w - 2, h - 2, 3)
    cv.outlined(WHITE, (180, 180, 190), 1.5)
    for i in range(3):
        cr.move_to(w * 0.15, h * (0.3 + 0.2 * i))
        cr.line_to(w * (0.85 - 0.2 * (i == 2)), h * (0.3 + 0.2 * i))
    cv.stroke((150, 150, 160), max(1, h / 20))
    return cv.image()


def banknote(w, h, c=(120, 200, 120)):
    cv = Canvas(w, h)
    cv.rrect(1, 1, w - 2, h - 2, h * 0.12)
    cv.outlined(c)
    cv.rrect(w * 0.08, h * 0.15, w * 0.84, h * 0.7, h * 0.08)
    cv.stroke(shade(c, -0.3), max(1, h / 25))
    cv.ellipse(w / 2, h / 2, h * 0.28, h * 0.28)
    cv.fill(shade(c, 0.4))
    img = cv.image()
    text(img, "$", w / 2, h / 2, h * 0.45, fill=shade(c, -0.4), outline=None)
    return img


def silver_coin(w, h, char, scale=0.75):
    """The smaller coin of the till, in silver so it never passes for the gold one."""
    img = blank(w, h)
    pic = grey(emoji(char, int(min(w, h) * scale)), 1.0)
    pic = tinted(pic, (225, 230, 240), 0.35)
    over(img, pic, w / 2, h / 2)
    return img


def compartment(w, h, money, char=None):
    """A till drawer with a faded picture of the money it takes, so each drawer says what
    goes in it: `money` is a banknote colour or "gold" / "silver" for the coins."""
    img = panel(w, h, c=(230, 235, 240), border="grey")
    if money == "gold":
        pic = emoji(char, int(w * 0.55))
    elif money == "silver":
        pic = silver_coin(int(w * 0.55), int(w * 0.55), char, scale=1.0)
    else:
        pic = banknote(int(w * 0.8), int(w * 0.4), c=money)
    alpha = pic.getchannel("A").point(lambda a: a * 55 // 100)
    pic.putalpha(alpha)
    over(img, pic, w / 2, h * 0.62)
    return img


def logo(w, h):
    """The game's name on a bun-coloured plate with a burger."""
    img = word(w, h, "", c=(235, 150, 50))
    s = int(h * 0.62)
    over(img, emoji("\U0001F354", s), h * 0.5, h / 2)
    # The name on two lines, as large as the plate allows.
    text(img, "Burger", (w + h * 0.75) / 2, h * 0.33, h * 0.34, max_width=w - h * 1.05)
    text(img, "Day", (w + h * 0.75) / 2, h * 0.7, h * 0.34, fill=(255, 240, 120),
         max_width=w - h * 1.05)
    return img


def ring(w, h, c="yellow"):
    cv = Canvas(w, h)
    r = min(w, h) / 2
    cv.ellipse(w / 2, h / 2, r * 0.8, r * 0.8)
    cv.stroke(c, r * 0.16, a=0.9)
    cv.ellipse(w / 2, h / 2, r * 0.55, r * 0.55)
    cv.stroke(c, r * 0.08, a=0.6)
    return cv.image()


def glow(w, h, c=(255, 240, 150)):
    cv = Canvas(w, h)
    g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, max(w, h) / 2)
    c = colour(c)
    g.add_color_stop_rgba(0, c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, 0.95)
    g.add_color_stop_rgba(1, c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, 0.05)
    cv.cr.rectangle(0, 0, w, h)
    cv.cr.set_source(g)
    cv.cr.fill()
    return cv.image()


def coin_plate(w, h):
    cv = Canvas(w, h)
    cv.rrect(h * 0.3, h * 0.12, w - h * 0.35, h * 0.76, h * 0.38)
    cv.outlined((90, 60, 40))
    img = cv.image()
    over(img, emoji("\U0001FA99", int(h * 0.95)), h / 2, h / 2)
    return img


def awning(w, h):
    """The striped sun awning over the restaurant's front."""
    cv = Canvas(w, h)
    cr = cv.cr
    n = 14
    for i in range(n):
        x = w * i / n
        cr.rectangle(x, 0, w / n + 0.5, h * 0.7)
        cv.fill("red" if i % 2 == 0 else WHITE)
        cr.new_sub_path()
        cr.arc(x + w / n / 2, h * 0.7, w / n / 2, 0, math.pi)
        cv.fill("red" if i % 2 == 0 else WHITE)
    return cv.image()


def floor(w, h, c=(205, 150, 100)):
    cv = Canvas(w, h)
    cr = cv.cr
    cr.rectangle(0, 0, w, h)
    cv.vgrad(c, shade(c, -0.2))
    t = h / 2
    for j in range(2):
        x = (j * t / 2) % t
        while x < w:
            cr.rectangle(x, j * t, t / 2, t)
            cv.fill(WHITE, a=0.12)
            x += t
    return cv.image()


def cabinet(w, h, shelves=4, c="wood"):
    cv = Canvas(w, h)
    lw = max(2, w / 40)
    cv.rrect(lw, lw, w - 2 * lw, h - 2 * lw, w * 0.05)
    cv.outlined(c, width=lw)
    for i in range(shelves):
        y = lw + (h - 2 * lw) * (i + 1) / (shelves + 0.3)
        cv.cr.rectangle(w * 0.05, y, w * 0.9, max(3, h / 40))
        cv.fill(shade(c, -0.35))
    cv.rrect(w * 0.08, lw * 3, w * 0.84, (h - 2 * lw) / (shelves + 0.3) - lw * 3, w * 0.03)
    cv.fill(shade(c, 0.35))
    return cv.image()


def table(w, h, c=(230, 130, 90)):
    cv = Canvas(w, h)
    lw = max(2, h / 30)
    for x in (0.15, 0.8):
        cv.rrect(w * x, h * 0.3, w * 0.05, h * 0.68, w * 0.02)
        cv.outlined(shade(c, -0.3), width=lw)
    cv.rrect(w * 0.02, h * 0.15, w * 0.96, h * 0.2, h * 0.06)
    cv.outlined(c, width=lw)
    cv.rrect(w * 0.02, h * 0.03, w * 0.96, h * 0.17, h * 0.08)
    cv.outlined(WHITE, (200, 80, 80), lw)
    return cv.image()


def door(w, h):
    cv = Canvas(w, h)
    lw = max(2, w / 30)
    cv.rrect(lw, lw, w - 2 * lw, h - lw, w * 0.12)
    cv.outlined("wood", width=lw)
    cv.rrect(w * 0.18, h * 0.1, w * 0.64, h * 0.36, w * 0.08)
    cv.outlined((200, 230, 255), width=lw)
    cv.ellipse(w * 0.78, h * 0.58, w * 0.05, w * 0.05)
    cv.fill("gold")
    return cv.image()


def broken_toy(w, h, char, light=False):
    """A toy that needs mending: greyed, with cracks and a plaster."""
    pic = emoji(char, int(min(w, h) * 0.92))
    pic = grey(pic, 0.45 if light else 0.7)
    img = blank(w, h)
    over(img, pic, w / 2, h / 2)
    cv = Canvas(w, h)
    cr = cv.cr
    cr.move_to(w * 0.3, h * 0.2)
    cr.line_to(w * 0.42, h * 0.38)
    cr.line_to(w * 0.34, h * 0.5)
    cr.line_to(w * 0.48, h * 0.7)
    cv.stroke(INK, max(1.5, w / 24))
    cv.cr.save()
    cv.cr.translate(w * 0.68, h * 0.3)
    cv.cr.rotate(-0.6)
    cv.rrect(-w * 0.16, -h * 0.06, w * 0.32, h * 0.12, h * 0.04)
    cv.outlined((250, 210, 170), (200, 150, 110), 1)
    cv.cr.restore()
    img.alpha_composite(cv.image())
    return img


def sewing_needle(w, h, thread="red"):
    """An upright needle, eye at the top and point at the bottom (where the stitch goes),
    with a loop of thread through its eye."""
    cv = Canvas(w, h)
    cr = cv.cr
    cx = w / 2
    half = max(2.0, w * 0.13)
    top, point = h * 0.06, h * 0.97
    # The shaft: round at the eye end, narrowing to the point.
    cr.move_to(cx - half, top + half)
    cr.arc(cx, top + half, half, math.pi, 0)
    cr.line_to(cx + half, h * 0.78)
    cr.line_to(cx, point)
    cr.line_to(cx - half, h * 0.78)
    cr.close_path()
    g = cairo.LinearGradient(cx - half, 0, cx + half, 0)
    for at, c in ((0, (150, 155, 170)), (0.45, (245, 245, 250)), (1, (120, 125, 140))):
        g.add_color_stop_rgb(at, c[0] / 255.0, c[1] / 255.0, c[2] / 255.0)
    cr.set_source(g)
    cr.fill_preserve()
    cv.stroke((80, 85, 100), max(1.0, w / 30))
    # The eye and the thread through it.
    cv.ellipse(cx, top + half * 1.6, half * 0.35, half * 1.0)
    cv.fill((80, 85, 100))
    cr.move_to(cx, top + half * 1.6)
    cr.curve_to(cx + w * 0.45, top + h * 0.05, cx + w * 0.42, h * 0.35, cx + w * 0.12, h * 0.42)
    cr.curve_to(cx - w * 0.25, h * 0.48, cx - w * 0.42, h * 0.3, cx - w * 0.3, h * 0.2)
    cv.stroke(thread, max(1.5, w / 9))
    return cv.image()


def crack(w, h, n=1):
    """Tears of growing size on the toy's cloth (clear everywhere else)."""
    cv = Canvas(w, h)
    cr = cv.cr
    cr.move_to(w * 0.1, h * 0.5)
    k = 0.15 + 0.2 * n
    x = 0.1
    i = 0
    while x < 0.9:
        x += 0.1
        cr.line_to(w * x, h * (0.5 + (k if i % 2 else -k) * 0.8))
        i += 1
    cv.stroke((90, 50, 30), max(2, h / 10))
    return cv.image()


def reward_icon(w, h, kind, c=None, x=None, badge=None):
    if kind == "frame":
        img = frame(w, h, c=c, inner=0.2, decor=None, hole=False)
        if x:
            over(img, emoji(x, int(w * 0.5)), w / 2, h / 2)
    elif kind == "title":
        # Each title its own ribbon colour around the medal, so the five tell apart.
        img = icon(w, h, "\U0001F3C5", badge=c, scale=0.75)
    else:
        img = icon(w, h, x, scale=0.9)
    if badge:
        base = icon(w, h, x if kind == "ornament" else "\u2B50", badge=badge, scale=0.01)
        small = img.resize((int(w * 0.8), int(h * 0.8)), Image.LANCZOS)
        over(base, small, w / 2, h / 2)
        img = base
    return img


def colon(w, h, c=WHITE):
    cv = Canvas(w, h)
    for y in (0.3, 0.7):
        cv.ellipse(w / 2, h * y, w * 0.4, w * 0.4)
        cv.outlined(c, INK, 1)
    return cv.image()


def podium(w, h):
    cv = Canvas(w, h)
    steps = [(0.35, 0.0, "gold", "1"), (0.02, 0.3, (200, 200, 210), "2"), (0.68, 0.45, (215, 140, 80), "3")]
    for x, y, c, _ in steps:
        cv.rrect(w * x, h * (0.05 + y), w * 0.3, h * (0.95 - y), h * 0.04)
        cv.outlined(c)
    img = cv.image()
    for x, y, _, n in steps:
        text(img, n, w * (x + 0.15), h * (0.3 + y), h * 0.25)
    return img


def sky(w, h):
    cv = Canvas(w, h)
    cv.cr.rectangle(0, 0, w, h)
    cv.vgrad((120, 190, 250), (190, 230, 255))
    img = cv.image()
    for x, s in ((0.15, 0.5), (0.5, 0.4), (0.82, 0.55)):
        over(img, emoji("\u2601\ufe0f", int(h * s)), w * x, h * 0.45)
    over(img, emoji("\u2600\ufe0f", int(h * 0.55)), w * 0.93, h * 0.35)
    return img


def boat(w, h):
    cv = Canvas(w, h)
    cr = cv.cr
    lw = max(2, h / 25)
    cv.poly([(w * 0.02, h * 0.55), (w * 0.98, h * 0.55), (w * 0.82, h * 0.95), (w * 0.18, h * 0.95)])
    cv.outlined((200, 80, 60), width=lw)
    cr.rectangle(w * 0.02, h * 0.55, w * 0.96, h * 0.1)
    cv.fill(WHITE)
    cr.rectangle(w * 0.48, h * 0.05, w * 0.03, h * 0.5)
    cv.fill((120, 80, 50))
    cv.poly([(w * 0.52, h * 0.08), (w * 0.8, h * 0.48), (w * 0.52, h * 0.48)])
    cv.outlined(WHITE, (150, 150, 170), lw)
    return cv.image()


def field(w, h, holes=False, flowers=False):
    """The lawn the mice run across to the cheese house (the board adds a few flowers)."""
    cv = Canvas(w, h)
    cr = cv.cr
    cr.rectangle(0, 0, w, h)
    cv.vgrad((140, 210, 100), (100, 180, 70))
    for i in range(60):
        x = (i * 0.618 % 1.0) * w
        y = ((i * 0.382 + i * i * 0.01) % 1.0) * h
        cr.move_to(x, y)
        cr.line_to(x - 3, y - 8)
        cr.move_to(x, y)
        cr.line_to(x + 3, y - 8)
    cv.stroke((70, 150, 50), 2)
    if flowers:
        img = cv.image()
        for i in range(7):
            over(img, emoji("\U0001F33C", int(h * 0.07)), w * ((i * 0.37 + 0.1) % 0.9 + 0.05),
                 h * ((i * 0.53 + 0.2) % 0.85 + 0.08))
        return img
    if holes:
        for r in range(3):
            for c in range(3):
                cv.ellipse(w * (0.2 + 0.3 * c), h * (0.25 + 0.28 * r), w * 0.11, h * 0.06)
                cv.fill((110, 70, 40), keep=True)
                cv.stroke((80, 50, 30), 3)
    return cv.image()


def mouse_house(w, h):
    cv = Canvas(w, h)
    cr = cv.cr
    cr.rectangle(0, 0, w, h)
    cv.vgrad((250, 220, 170), (230, 190, 140))
    cv.rrect(w * 0.1, h * 0.3, w * 0.8, h * 0.35, w * 0.1)
    cv.outlined((200, 120, 80))
    cv.poly([(w * 0.02, h * 0.32), (w * 0.5, h * 0.12), (w * 0.98, h * 0.32)])
    cv.outlined((180, 60, 60))
    cr.new_sub_path()
    cr.arc(w * 0.5, h * 0.62, w * 0.18, math.pi, 2 * math.pi)
    cr.close_path()
    cv.fill((60, 40, 30))
    img = cv.image()
    over(img, emoji("\U0001F9C0", int(w * 0.4)), w * 0.5, h * 0.8)
    return img


def game_card(w, h, char, extra, c, words):
    img = panel(w, h, c=shade(c, 0.6), border=c)
    over(img, emoji(char, int(w * 0.55)), w * 0.45, h * 0.42)
    over(img, emoji(extra, int(w * 0.3)), w * 0.72, h * 0.58)
    text(img, words, w / 2, h * 0.84, h * 0.09, max_width=w * 0.8)
    return img


def game_preview(w, h, kind, chars):
    img = scene(w, h, kind)
    n = len(chars)
    for i, ch in enumerate(chars):
        over(img, emoji(ch, int(h * 0.3)), w * (i + 0.5) / n, h * (0.62 if i % 2 == 0 else 0.5))
    return img


# Clothes: one drawn shape per class, a style adds its pattern.


def _pattern(cv, style, x, y, w, h, c):
    cr = cv.cr
    if style in ("stripes", "sailor"):
        for i in range(5):
            cr.rectangle(x, y + h * (0.15 + 0.17 * i), w, h * 0.07)
        cv.fill(WHITE if style == "stripes" else (60, 90, 180), a=0.9)
    elif style == "check":
        for i in range(6):
            cr.rectangle(x + w * i / 6, y, w / 12, h)
            cr.rectangle(x, y + h * i / 6, w, h / 12)
        cv.fill(shade(c, -0.35), a=0.6)
    elif style in ("star", "space"):
        for i in range(5):
            cv.ellipse(x + w * (0.2 + (i * 0.37) % 0.7), y + h * (0.2 + (i * 0.23) % 0.6), w * 0.05, w * 0.05)
        cv.fill("yellow")
    elif style == "chef":
        for i in range(2):
            for j in range(2):
                cv.ellipse(x + w * (0.4 + 0.2 * j), y + h * (0.3 + 0.25 * i), w * 0.035, w * 0.035)
        cv.fill((120, 120, 130))
    elif style in ("sports", "track"):
        cr.rectangle(x + w * 0.12, y, w * 0.08, h)
        cr.rectangle(x + w * 0.8, y, w * 0.08, h)
        cv.fill(WHITE)
    elif style == "pirate":
        cr.rectangle(x, y + h * 0.45, w, h * 0.12)
        cv.fill((200, 40, 40))
    elif style == "denim":
        cr.move_to(x + w * 0.5, y)
        cr.line_to(x + w * 0.5, y + h)
        cv.stroke((230, 200, 90), 2)
    elif style == "rain":
        for i in range(3):
            cv.ellipse(x + w * 0.5, y + h * (0.25 + 0.25 * i), w * 0.04, w * 0.04)
        cv.fill((90, 70, 40))


def garment(w, h, cls, style, c):
    """A garment as it sits on the dress-up doll (transparent around it)."""
    cv = Canvas(w, h)
    col = colour(c) if c != "white" else (250, 250, 250)
    lw = max(2, w / 45)
    if cls == "coat" or (cls == "suit" and style != "dress"):
        # Neck and hem where the dress-up doll has them (coat and suit hang at their own
        # heights in the avatar layout).
        top = h * (0.28 if cls == "coat" else 0.28)
        bottom = h * (0.93 if cls == "coat" else 0.62)
        cv.poly([(w * 0.3, top), (w * 0.7, top), (w * 0.98, top + (bottom - top) * 0.35),
                 (w * 0.88, top + (bottom - top) * 0.5), (w * 0.78, top + (bottom - top) * 0.4),
                 (w * 0.76, bottom), (w * 0.24, bottom), (w * 0.22, top + (bottom - top) * 0.4),
                 (w * 0.12, top + (bottom - top) * 0.5), (w * 0.02, top + (bottom - top) * 0.35)])
        cv.outlined(col, width=lw)
        _pattern(cv, style, w * 0.24, top, w * 0.52, bottom - top, col)
        if cls == "suit":
            cv.poly([(w * 0.25, bottom), (w * 0.75, bottom), (w * 0.8, h * 0.98), (w * 0.55, h * 0.98),
                     (w * 0.5, h * 0.72), (w * 0.45, h * 0.98), (w * 0.2, h * 0.98)])
            cv.outlined(shade(col, -0.15), width=lw)
    elif cls == "suit":  # a dress
        cv.poly([(w * 0.32, h * 0.25), (w * 0.68, h * 0.25), (w * 0.72, h * 0.45), (w * 0.95, h * 0.8),
                 (w * 0.05, h * 0.8), (w * 0.28, h * 0.45)])
        cv.outlined(col, width=lw)
        for i in range(6):
            cv.ellipse(w * (0.15 + 0.14 * i), h * 0.78, w * 0.05, w * 0.05)
        cv.fill(WHITE)
    else:  # pants
        if style == "skirt":
            cv.poly([(w * 0.25, h * 0.02), (w * 0.75, h * 0.02), (w * 0.95, h * 0.7), (w * 0.05, h * 0.7)])
            cv.outlined(col, width=lw)
            for i in range(4):
                cv.cr.move_to(w * (0.35 + 0.1 * i), h * 0.05)
                cv.cr.line_to(w * (0.2 + 0.2 * i), h * 0.68)
            cv.stroke(shade(col, -0.25), lw)
        else:
            leg = 0.98 if style != "shorts" else 0.5
            cv.poly([(w * 0.2, h * 0.02), (w * 0.8, h * 0.02), (w * 0.86, h * leg), (w * 0.54, h * leg),
                     (w * 0.5, h * 0.3), (w * 0.46, h * leg), (w * 0.14, h * leg)])
            cv.outlined(col, width=lw)
            _pattern(cv, style, w * 0.2, h * 0.02, w * 0.6, h * (leg - 0.02), col)
    return cv.image()


def garment_card(w, h, cls, style, c):
    size = {"suit": (150, 280), "coat": (150, 150), "pants": (130, 120)}[cls]
    return on_card(w, h, garment(size[0], size[1], cls, style, c), 0.75)


def on_card(w, h, pic, share):
    """A picture trimmed to what it shows and fitted on a cream shop card."""
    pic = pic.crop(pic.getbbox() or (0, 0) + pic.size)
    k = min(w * share / pic.size[0], h * share / pic.size[1])
    pic = pic.resize((max(1, int(pic.size[0] * k)), max(1, int(pic.size[1] * k))), Image.LANCZOS)
    img = icon(w, h, "\u2B50", badge="cream", ring=1, scale=0.01)
    return over(img, pic, w / 2, h / 2)


HAT_EMOJI = {"cap": "\U0001F9E2", "straw": "\U0001F452", "crown": "\U0001F451", "wizard": "\U0001F9D9"}


def hat(w, h, style):
    cv = Canvas(w, h)
    lw = max(2, w / 40)
    if style == "chef":
        for x in (0.3, 0.5, 0.7):
            cv.ellipse(w * x, h * 0.35, w * 0.18, h * 0.3)
        cv.outlined(WHITE, (180, 180, 190), lw)
        cv.rrect(w * 0.2, h * 0.5, w * 0.6, h * 0.45, h * 0.05)
        cv.outlined(WHITE, (180, 180, 190), lw)
        return cv.image()
    if style == "bunny":
        for x in (0.35, 0.65):
            cv.ellipse(w * x, h * 0.45, w * 0.1, h * 0.45)
            cv.outlined(WHITE, (200, 180, 190), lw)
            cv.ellipse(w * x, h * 0.5, w * 0.05, h * 0.32)
            cv.fill("pink")
        cv.rrect(w * 0.15, h * 0.82, w * 0.7, h * 0.14, h * 0.07)
        cv.outlined("pink", width=lw)
        return cv.image()
    if style == "wizard":
        cv.poly([(w * 0.5, h * 0.02), (w * 0.78, h * 0.85), (w * 0.22, h * 0.85)])
        cv.outlined("purple", width=lw)
        cv.ellipse(w / 2, h * 0.86, w * 0.45, h * 0.1)
        cv.outlined("purple", width=lw)
        img = cv.image()
        over(img, emoji("\u2B50", int(h * 0.3)), w / 2, h * 0.5)
        return img
    img = blank(w, h)
    pic = emoji(HAT_EMOJI[style], int(min(w, h * 1.3)))
    over(img, pic, w / 2, h / 2 + h * 0.08)
    return img


def hat_card(w, h, style):
    return on_card(w, h, hat(120, 70, style), 0.72)


def hair(w, h, c=(120, 70, 40)):
    """The dress-up doll's own hair, shown when no hat is worn: it sits on the top of the
    head, with a fringe over the forehead."""
    cv = Canvas(w, h)
    cv.cr.move_to(w * 0.18, h * 0.98)
    cv.cr.curve_to(w * 0.1, h * -0.1, w * 0.9, h * -0.1, w * 0.82, h * 0.98)
    cv.cr.curve_to(w * 0.7, h * 0.8, w * 0.55, h * 0.72, w * 0.5, h * 0.85)
    cv.cr.curve_to(w * 0.42, h * 0.72, w * 0.3, h * 0.8, w * 0.18, h * 0.98)
    cv.outlined(c)
    return cv.image()


SKIN = (250, 215, 180)


def doll_body(w, h, parts=("legs", "arms", "torso", "head")):
    """The dress-up doll: head, body, arms and legs in one picture under the clothes."""
    cv = Canvas(w, h)
    cr = cv.cr
    lw = max(2, w / 50)
    line = (200, 150, 120)
    for x in (0.38, 0.62) if "legs" in parts else ():
        cv.rrect(w * x - w * 0.07, h * 0.58, w * 0.14, h * 0.38, w * 0.06)
        cv.outlined(SKIN, line, lw)
    for x, a in ((0.2, 0.3), (0.8, -0.3)) if "arms" in parts else ():
        cr.save()
        cr.translate(w * x, h * 0.32)
        cr.rotate(a)
        cv.rrect(-w * 0.05, 0, w * 0.1, h * 0.26, w * 0.05)
        cv.outlined(SKIN, line, lw)
        cr.restore()
    if "torso" in parts:
        cv.rrect(w * 0.27, h * 0.28, w * 0.46, h * 0.34, w * 0.12)
        cv.outlined(SKIN, line, lw)
    if "head" not in parts:
        return cv.image()
    cv.ellipse(w / 2, h * 0.15, w * 0.24, h * 0.13)
    cv.outlined(SKIN, line, lw)
    # Eyes above the mouth the avatar animates over the face (at 0.16 of the height).
    for x in (0.42, 0.58):
        cv.ellipse(w * x, h * 0.11, w * 0.025, h * 0.018)
        cv.fill(INK)
    for x in (0.34, 0.66):
        cv.ellipse(w * x, h * 0.155, w * 0.04, h * 0.015)
        cv.fill((250, 160, 160))
    return cv.image()


# The avatar layout hangs each garment at its own height over the doll's 150 x 280 frame:
# (picture box in the frame, doll parts drawn under it, garment box in the frame). Once
# dressed the doll's own picture is hidden, so each garment carries the doll parts it covers.
DRESSED = {
    "suit": ((0, 0, 150, 280), ("legs", "arms", "torso", "head"), (0, 0, 150, 280)),
    "coat": ((0, 0, 150, 220), ("arms", "torso", "head"), (0, 35, 150, 150)),
    "pants": ((10, 160, 130, 120), ("legs",), (10, 160, 130, 120)),
}


def dressed(w, h, cls, style, c):
    """A garment as the avatar shows it: on the doll's parts it covers."""
    box, parts, cloth = DRESSED[cls]
    frame_img = doll_body(150, 280, parts)
    frame_img.alpha_composite(garment(cloth[2], cloth[3], cls, style, c), (cloth[0], cloth[1]))
    return frame_img.crop((box[0], box[1], box[0] + box[2], box[1] + box[3]))


def mouth(w, h):
    cv = Canvas(w, h)
    cv.cr.move_to(w * 0.15, h * 0.25)
    cv.cr.curve_to(w * 0.3, h * 1.0, w * 0.7, h * 1.0, w * 0.85, h * 0.25)
    cv.cr.close_path()
    cv.outlined((200, 60, 70), (120, 30, 40), 1.5)
    return cv.image()


# --- Painters: figure parts -----------------------------------------------------------------


def head(w, h, hair=(120, 70, 40), style="short", mood="happy", skin=SKIN):
    """A customer's head: face, hair of its own style and colour, and a mood."""
    cv = Canvas(w, h)
    cr = cv.cr
    lw = max(2, w / 40)
    line = (190, 140, 110)
    cx, cy, r = w / 2, h * 0.55, w * 0.36
    if style in ("long", "pigtails"):
        cv.rrect(cx - r * 1.12, cy - r * 0.9, r * 2.24, r * 2.0, r * 0.6)
        cv.outlined(hair, width=lw)
    if style == "pigtails":
        for sx in (-1, 1):
            cv.ellipse(cx + sx * r * 1.25, cy + r * 0.2, r * 0.35, r * 0.55)
            cv.outlined(hair, width=lw)
    cv.ellipse(cx, cy, r, r * 1.02)
    cv.outlined(skin, line, lw)
    # Hair on top.
    cr.move_to(cx - r * 1.05, cy - r * 0.05)
    cr.curve_to(cx - r * 1.1, cy - r * 1.5, cx + r * 1.1, cy - r * 1.5, cx + r * 1.05, cy - r * 0.05)
    if style == "spiky":
        for i in range(5):
            cr.line_to(cx + r * (0.8 - 0.4 * i), cy - r * (0.45 if i % 2 else 0.75))
    else:
        cr.curve_to(cx + r * 0.6, cy - r * 0.55, cx - r * 0.3, cy - r * 0.75, cx - r * 1.05, cy - r * 0.05)
    cr.close_path()
    cv.outlined(hair, width=lw)
    if style == "bun":
        cv.ellipse(cx, cy - r * 1.25, r * 0.38, r * 0.32)
        cv.outlined(hair, width=lw)
    if style == "cap":
        cv.ellipse(cx, cy - r * 0.6, r * 1.05, r * 0.55)
        cv.outlined((230, 60, 60), width=lw)
        cv.rrect(cx - r * 0.2, cy - r * 0.55, r * 1.4, r * 0.22, r * 0.1)
        cv.outlined((200, 40, 40), width=lw)
    # Eyes, cheeks and mouth.
    ey = cy + r * 0.05
    for sx in (-1, 1):
        if mood == "sad":
            cr.move_to(cx + sx * r * 0.55, ey - r * 0.22)
            cr.line_to(cx + sx * r * 0.2, ey - r * 0.3)
            cv.stroke(INK, lw)
        cv.ellipse(cx + sx * r * 0.38, ey, r * 0.11, r * 0.15)
        cv.fill(INK)
        cv.ellipse(cx + sx * r * 0.34, ey - r * 0.05, r * 0.04, r * 0.05)
        cv.fill(WHITE)
        cv.ellipse(cx + sx * r * 0.62, cy + r * 0.35, r * 0.14, r * 0.09)
        cv.fill((250, 150, 150), a=0.7)
    my = cy + r * 0.5
    if mood == "sad":
        cr.move_to(cx - r * 0.25, my + r * 0.1)
        cr.curve_to(cx - r * 0.1, my - r * 0.12, cx + r * 0.1, my - r * 0.12, cx + r * 0.25, my + r * 0.1)
        cv.stroke((150, 50, 50), lw * 1.2)
    else:
        cr.move_to(cx - r * 0.3, my - r * 0.05)
        cr.curve_to(cx - r * 0.15, my + r * 0.3, cx + r * 0.15, my + r * 0.3, cx + r * 0.3, my - r * 0.05)
        cr.close_path()
        cv.outlined((210, 70, 80), (140, 40, 50), lw * 0.8)
    return cv.image()


def torso(w, h, c="red", pattern=None):
    cv = Canvas(w, h)
    lw = max(2, w / 30)
    cv.rrect(lw, lw, w - 2 * lw, h - 2 * lw, w * 0.3)
    cv.outlined(c, width=lw)
    if pattern == "stripes":
        for i in range(3):
            cv.cr.rectangle(w * 0.1, h * (0.25 + i * 0.22), w * 0.8, h * 0.08)
        cv.fill(WHITE, a=0.8)
    elif pattern == "apron":
        cv.rrect(w * 0.22, h * 0.3, w * 0.56, h * 0.62, w * 0.1)
        cv.fill(WHITE)
    elif pattern == "dots":
        for i in range(5):
            cv.ellipse(w * (0.25 + (i * 0.3) % 0.6), h * (0.25 + i * 0.14), w * 0.06, w * 0.06)
        cv.fill(WHITE)
    elif pattern == "star":
        pass
    cv.ellipse(w / 2, h * 0.08, w * 0.2, h * 0.06)
    cv.fill(SKIN)
    img = cv.image()
    if pattern == "star":
        over(img, emoji("\u2B50", int(w * 0.4)), w / 2, h * 0.45)
    return img


def limb(w, h, c="red", end=SKIN, shoe=False):
    """An arm (sleeve and hand) or a leg (trouser and shoe), hanging from its top."""
    cv = Canvas(w, h)
    lw = max(1.5, w / 12)
    cv.rrect(lw, lw, w - 2 * lw, h * 0.78, w * 0.45)
    cv.outlined(c, width=lw)
    if shoe:
        cv.rrect(lw * 0.5, h * 0.76, w * 1.0 - lw, h * 0.22, w * 0.3)
        cv.outlined((60, 50, 50), width=lw)
    else:
        cv.ellipse(w / 2, h * 0.86, w * 0.42, h * 0.12)
        cv.outlined(end, (190, 140, 110), lw)
    return cv.image()


def sign(w, h, words="OPEN", c="green"):
    """The door sign on its string."""
    cv = Canvas(w, h)
    cr = cv.cr
    cr.move_to(w * 0.2, h * 0.3)
    cr.line_to(w * 0.5, h * 0.04)
    cr.line_to(w * 0.8, h * 0.3)
    cv.stroke((120, 80, 50), max(2, h / 30))
    cv.ellipse(w / 2, h * 0.05, h * 0.04, h * 0.04)
    cv.fill("gold")
    cv.rrect(w * 0.04, h * 0.28, w * 0.92, h * 0.68, h * 0.12)
    cv.outlined(c, width=max(2, h / 25))
    img = cv.image()
    text(img, words, w / 2, h * 0.62, h * 0.3, max_width=w * 0.8)
    return img


def girl_head(w, h, mood="happy"):
    return head(w, h, hair=(240, 170, 60), style="pigtails", mood=mood)


def mouse_face(w, h, c=(150, 150, 160)):
    """A mouse of the hit-the-mouse game: three fur colours for its three kinds."""
    cv = Canvas(w, h)
    line = shade(c, -0.45)
    for sx in (-1, 1):
        cv.ellipse(w / 2 + sx * w * 0.28, h * 0.28, w * 0.18, h * 0.18)
        cv.outlined(c, line)
        cv.ellipse(w / 2 + sx * w * 0.28, h * 0.28, w * 0.1, h * 0.1)
        cv.fill((250, 170, 180))
    cv.ellipse(w / 2, h * 0.6, w * 0.36, h * 0.34)
    cv.outlined(c, line)
    for sx in (-1, 1):
        cv.ellipse(w / 2 + sx * w * 0.13, h * 0.52, w * 0.05, h * 0.07)
        cv.fill(INK)
    cv.ellipse(w / 2, h * 0.7, w * 0.06, h * 0.05)
    cv.fill((240, 110, 130))
    for sx in (-1, 1):
        for dy in (-0.03, 0.04):
            cv.cr.move_to(w / 2 + sx * w * 0.1, h * 0.72)
            cv.cr.line_to(w / 2 + sx * w * 0.42, h * (0.7 + dy))
    cv.stroke(INK, 1)
    return cv.image()


def shop_front(w, h):
    """The restaurant seen from the street: striped awning, a big window and the door (the
    roof stays bare: the home screen's name plate stands there)."""
    cv = Canvas(w, h)
    cr = cv.cr
    lw = max(2, w / 120)
    cv.rrect(w * 0.06, h * 0.3, w * 0.88, h * 0.68, h * 0.03)
    cv.outlined((250, 230, 200), (170, 120, 80), lw)
    cv.rrect(w * 0.1, h * 0.45, w * 0.42, h * 0.35, h * 0.03)
    cv.outlined((190, 225, 250), (120, 90, 70), lw)
    cr.move_to(w * 0.31, h * 0.45)
    cr.line_to(w * 0.31, h * 0.8)
    cv.stroke((120, 90, 70), lw)
    cv.rrect(w * 0.62, h * 0.5, w * 0.24, h * 0.48, h * 0.03)
    cv.outlined((200, 120, 70), (120, 70, 40), lw)
    cv.ellipse(w * 0.82, h * 0.75, w * 0.012, w * 0.012)
    cv.fill("gold")
    n = 10
    for i in range(n):
        x = w * (0.04 + 0.92 * i / n)
        cv.poly([(x, h * 0.22), (x + w * 0.092, h * 0.22), (x + w * 0.092, h * 0.34), (x, h * 0.34)])
        cv.fill("red" if i % 2 == 0 else WHITE)
        cr.new_sub_path()
        cr.arc(x + w * 0.046, h * 0.34, w * 0.046, 0, math.pi)
        cv.fill("red" if i % 2 == 0 else WHITE)
    img = cv.image()
    over(img, emoji("\U0001F35F", int(h * 0.14)), w * 0.2, h * 0.62)
    over(img, emoji("\U0001F964", int(h * 0.14)), w * 0.41, h * 0.62)
    return img


def night_sky(w, h):
    """Night over the town: deep blue, the moon and stars (drawn half size, shown doubled)."""
    cv = Canvas(w, h)
    cv.cr.rectangle(0, 0, w, h)
    cv.vgrad((15, 20, 60), (50, 50, 110))
    for i in range(30):
        x = ((i * 0.618) % 1.0) * w
        y = ((i * 0.377 + 0.1) % 0.8) * h
        cv.ellipse(x, y, 1 + i % 3, 1 + i % 3)
        cv.fill((255, 250, 210))
    img = cv.image()
    over(img, emoji("\U0001F319", int(h * 0.25)), w * 0.8, h * 0.2)
    return img


def day_sky(w, h):
    cv = Canvas(w, h)
    cv.cr.rectangle(0, 0, w, h)
    cv.vgrad((255, 200, 140), (150, 210, 250))
    img = cv.image()
    over(img, emoji("\u2600\ufe0f", int(h * 0.25)), w * 0.2, h * 0.2)
    for x, y in ((0.5, 0.15), (0.75, 0.3)):
        over(img, emoji("\u2601\ufe0f", int(h * 0.18)), w * x, h * y)
    return img


def crate(w, h, c=(210, 160, 100), part="body"):
    """A cardboard box of the find-the-cat game (all alike on purpose), or its lid."""
    cv = Canvas(w, h)
    lw = max(2, w / 50)
    if part == "lid":
        cv.rrect(lw, lw, w - 2 * lw, h - 2 * lw, h * 0.2)
        cv.outlined(shade(c, 0.15), width=lw)
        cv.cr.rectangle(w * 0.44, lw, w * 0.12, h - 2 * lw)
        cv.fill((190, 150, 100))
        return cv.image()
    cv.rrect(w * 0.05, h * 0.2, w * 0.9, h * 0.78, h * 0.04)
    cv.outlined(c, width=lw)
    cv.cr.rectangle(w * 0.44, h * 0.2, w * 0.12, h * 0.78)
    cv.fill((190, 150, 100))
    img = cv.image()
    over(img, emoji("\u2753", int(h * 0.3)), w * 0.5, h * 0.6)
    return img


def sign_badge(w, h, sign="+", c="green", k=1.0):
    """A round badge with a plus or a minus (time gained or lost), drawn at k of the frame."""
    s = max(4, int(min(w, h) * k))
    img = blank(w, h)
    return over(img, button(s, s, c, label=sign, shape="circle"), w / 2, h / 2)
