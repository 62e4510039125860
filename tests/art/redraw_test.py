#!/usr/bin/env python3
"""Redraws one group of the art manifest into a fresh folder and compares every file with
the committed one under res/, byte for byte: the generator must be deterministic and the
pack must be what the generator draws. With --covers it checks instead that every picture
under res/ is one the manifest draws (none made by hand or left over), each drawn once,
and that every layout the manifest lists is there. Exits 77 (skipped) when the drawing
libraries are missing, 1 on any difference."""
import filecmp
import os
import shutil
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, ROOT)


def main(group):
    try:
        import cairo  # noqa: F401
        import PIL  # noqa: F401
    except ImportError as missing:
        print("skipped: the art generator needs python3-cairo and python3-pil (%s)" % missing)
        return 77
    from tools.art import __main__ as art
    from tools.art import draw
    if not os.path.isfile(draw.EMOJI_FONT):
        print("skipped: the art generator needs fonts-noto-color-emoji (%s)" % draw.EMOJI_FONT)
        return 77
    if group == "--covers":
        return covers(art)
    out = tempfile.mkdtemp(prefix="art_redraw_")
    try:
        written = art.build(out, group)
        if not written:
            print("group %r drew nothing" % group)
            return 1
        bad = []
        for path in written:
            rel = os.path.relpath(path, out)
            committed = os.path.join(ROOT, "res", rel)
            if not os.path.isfile(committed) or not filecmp.cmp(path, committed, shallow=False):
                bad.append(rel)
        for rel in bad:
            print("differs from the committed file: res/%s" % rel)
        print("%d of %d files of group %r match" % (len(written) - len(bad), len(written), group))
        return 1 if bad else 0
    finally:
        shutil.rmtree(out, ignore_errors=True)


def covers(art):
    from tools.art import manifest
    planned = art.pictures_planned()
    problems = ["drawn twice: res/%s" % p for p in sorted(set(planned)) if planned.count(p) > 1]
    res = os.path.join(ROOT, "res")
    present = set()
    for folder, _, files in os.walk(res):
        for name in files:
            if name.endswith(".png"):
                present.add(os.path.relpath(os.path.join(folder, name), res))
    problems += ["not drawn by the generator: res/%s" % p for p in sorted(present - set(planned))]
    problems += ["drawn but not in the pack: res/%s" % p for p in sorted(set(planned) - present)]
    problems += ["listed layout missing: res/%s" % p for p in manifest.LAYOUTS
                 if not os.path.isfile(os.path.join(res, p))]
    for line in problems:
        print(line)
    print("%d pictures drawn, %d in res/, %d problems" % (len(planned), len(present), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "food"))
