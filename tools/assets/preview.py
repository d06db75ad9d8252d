"""Composite a level (picture + overlay + objects, and the HUD) into /tmp for review.

Usage: preview.py [level ...]   (default: all ten) -> /tmp/frostmere_level_N.png
With --boxes the objects' hit boxes are outlined.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import gfx  # noqa: E402
import levels  # noqa: E402
import scenes  # noqa: E402


def hud(c):
    for rel, x, y in (("level_1/menu.png", 880, 60), ("level_1/Object Panel.png", 521, 73),
                      ("level_1/score.png", 112, 645), ("level_1/time.png", 915, 645),
                      ("level_1/hint.png", 163, 63), ("main_screen/btns/sound.png", 978, 65),
                      ("main_screen/btns/pause.png", 49, 65)):
        gfx.blit(c, gfx.load(rel), *levels.to_image(x, y))


def main(args):
    boxes = "--boxes" in args
    nums = [int(a) for a in args if a.isdigit()] or list(range(1, 11))
    for n in nums:
        s = scenes.composite(n)
        c = __import__("cairo").Context(s)
        hud(c)
        for k in range(5):
            o = gfx.load(levels.object_path(n, k + 1))
            x = (299, 397, 494, 590, 684)[k]
            gfx.blit(c, o, *levels.to_image(x, 66), levels.ICON_START_SCALE[n][k])
        if boxes:
            for k, (x, y) in enumerate(levels.OBJECT_POS[n], start=1):
                o = gfx.load(levels.object_path(n, k))
                ix, iy = levels.to_image(x, y)
                c.rectangle(ix - o.get_width() / 2, iy - o.get_height() / 2, o.get_width(), o.get_height())
                c.set_source_rgb(1, 0, 1)
                c.set_line_width(1.5)
                c.stroke()
            c.rectangle(0, 768 - 620, 1024, 505)
            c.set_source_rgb(0, 1, 0)
            c.stroke()
        out = "/tmp/frostmere_level_%d.png" % n
        s.write_to_png(out)
        print(out)


if __name__ == "__main__":
    main(sys.argv[1:])
