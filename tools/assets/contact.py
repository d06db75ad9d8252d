"""docs/assets.png: every image of the tree as a labelled thumbnail."""
import os

import cairo

import gfx

CELL_W, CELL_H, COLS = 150, 140, 12


def build():
    files = []
    for d, _, fs in os.walk(gfx.OUT):
        for f in fs:
            if f.endswith(".png"):
                files.append(os.path.relpath(os.path.join(d, f), gfx.OUT))
    files.sort()
    rows = (len(files) + COLS - 1) // COLS
    s, c = gfx.new(COLS * CELL_W, rows * CELL_H)
    c.set_source_rgb(0.22, 0.25, 0.32)
    c.paint()
    for i, rel in enumerate(files):
        x, y = (i % COLS) * CELL_W, (i // COLS) * CELL_H
        for cx in range(0, CELL_W - 8, 10):
            for cy in range(0, CELL_H - 30, 10):
                if (cx // 10 + cy // 10) % 2 == 0:
                    c.rectangle(x + 4 + cx, y + 4 + cy, 10, 10)
        c.set_source_rgb(0.28, 0.31, 0.38)
        c.fill()
        img = cairo.ImageSurface.create_from_png(os.path.join(gfx.OUT, rel))
        w, h = img.get_width(), img.get_height()
        k = min((CELL_W - 10) / w, (CELL_H - 36) / h, 1.0)
        gfx.blit(c, img, x + CELL_W / 2, y + 4 + (CELL_H - 34) / 2, k)
        c.select_font_face(gfx.FONT)
        c.set_font_size(9)
        c.set_source_rgb(1, 1, 1)
        label = rel if len(rel) < 30 else "..." + rel[-27:]
        c.move_to(x + 4, y + CELL_H - 18)
        c.show_text(label)
        c.move_to(x + 4, y + CELL_H - 6)
        c.set_source_rgb(0.75, 0.85, 1)
        c.show_text("%d x %d" % (w, h))
    out = os.path.join(gfx.ROOT, "docs", "assets.png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    s.write_to_png(out)
