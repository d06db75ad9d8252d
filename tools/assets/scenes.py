"""Level pictures, overlays and hidden objects for the ten levels."""
import math

import cairo
import numpy as np

import gfx
from gfx import (GOLD, GOLD_D, GREEN, GREEN_D, NIGHT0, NIGHT1, NIGHT2, RED, RED_D, SNOW, SNOW_SH, WARM,
                 WARM2, WOOD, WOOD_D, circle, ellipse, lin, mix, rad, rrect, shade, star_path)
import levels
import objects

W, H = 1024, 768


# ---------------------------------------------------------------- building blocks
def sky(c, top=NIGHT0, bottom=NIGHT2, y1=H):
    c.set_source(lin(0, 0, 0, y1, [(0, top), (1, bottom)]))
    c.rectangle(0, 0, W, y1)
    c.fill()


def moon_disc(c, x, y, r):
    gfx.glow(c, x, y, r * 4, (1.0, 0.95, 0.8), 0.25)
    circle(c, x, y, r)
    c.set_source(rad(x - r * 0.3, y - r * 0.3, 1, r, [(0, (1, 1, 0.95)), (1, (0.95, 0.9, 0.75))]))
    c.fill()


def pine(c, x, yb, h, col=GREEN_D, snow=True, trunk=True):
    w = h * 0.55
    if trunk:
        c.rectangle(x - h * 0.04, yb - h * 0.12, h * 0.08, h * 0.12)
        c.set_source_rgb(*WOOD_D)
        c.fill()
    for i in range(4):
        t0 = i / 4
        ytop = yb - h + t0 * h * 0.75
        ybot = yb - h * 0.1 - (3 - i) * h * 0.16
        ww = w * (0.45 + 0.55 * (i + 1) / 4)
        c.move_to(x, ytop)
        c.line_to(x + ww / 2, ybot)
        c.line_to(x - ww / 2, ybot)
        c.close_path()
        c.set_source(lin(x - ww / 2, 0, x + ww / 2, 0, [(0, shade(col, 1.25)), (1, shade(col, 0.7))]))
        c.fill()
        if snow:
            c.move_to(x, ytop)
            c.line_to(x + ww * 0.3, ytop + (ybot - ytop) * 0.55)
            c.curve_to(x + ww * 0.1, ytop + (ybot - ytop) * 0.45, x - ww * 0.1, ytop + (ybot - ytop) * 0.62,
                       x - ww * 0.32, ytop + (ybot - ytop) * 0.5)
            c.close_path()
            c.set_source_rgba(*SNOW, 0.9)
            c.fill()


def hills(c, ybase, amp, col, rng, top_col=None, n=5):
    ph = [rng.random() * 6 for _ in range(3)]
    c.move_to(0, H)
    for x in range(0, W + 9, 8):
        y = ybase - amp * (0.5 * math.sin(x / 170 + ph[0]) + 0.3 * math.sin(x / 70 + ph[1])
                           + 0.2 * math.sin(x / 33 + ph[2]))
        c.line_to(x, y)
    c.line_to(W, H)
    c.close_path()
    c.set_source(lin(0, ybase - amp, 0, H, [(0, top_col or shade(col, 1.08)), (1, shade(col, 0.8))]))
    c.fill()


def house(c, x, yb, w, h, wall, roof, rng, lit=True):
    c.rectangle(x, yb - h, w, h)
    c.set_source(lin(x, 0, x + w, 0, [(0, shade(wall, 1.1)), (1, shade(wall, 0.75))]))
    c.fill()
    c.move_to(x - w * 0.1, yb - h)
    c.line_to(x + w / 2, yb - h - w * 0.45)
    c.line_to(x + w * 1.1, yb - h)
    c.close_path()
    c.set_source_rgb(*roof)
    c.fill()
    c.move_to(x - w * 0.12, yb - h + 2)
    c.line_to(x + w / 2, yb - h - w * 0.45 - 4)
    c.line_to(x + w * 1.12, yb - h + 2)
    c.line_to(x + w * 1.0, yb - h + 8)
    for i in range(6):
        c.line_to(x + w * (1.0 - (i + 0.5) / 6), yb - h + 8 + (6 if i % 2 else 2))
    c.line_to(x, yb - h + 8)
    c.close_path()
    c.set_source_rgb(*SNOW)
    c.fill()
    nx = max(1, int(w // 40))
    for i in range(nx):
        wx = x + (i + 0.5) * w / nx - 9
        for wy in (yb - h * 0.75, yb - h * 0.4):
            if wy < yb - h + 10:
                continue
            on = lit and rng.random() < 0.75
            c.rectangle(wx, wy, 18, 22)
            if on:
                c.set_source(rad(wx + 9, wy + 11, 1, 16, [(0, (1, 0.93, 0.6)), (1, WARM2)]))
            else:
                c.set_source_rgb(*shade(NIGHT1, 0.8))
            c.fill()
            if on:
                gfx.glow(c, wx + 9, wy + 11, 30, WARM, 0.25)
            c.rectangle(wx + 8, wy, 2, 22)
            c.rectangle(wx, wy + 10, 18, 2)
            c.set_source_rgb(*shade(wall, 0.5))
            c.fill()


def planks(c, x, y, w, h, col, n=8, vertical=False, rng=None):
    c.rectangle(x, y, w, h)
    c.set_source_rgb(*col)
    c.fill()
    for i in range(n):
        f = 0.85 + 0.25 * (rng.random() if rng is not None else (i % 3) / 3)
        if vertical:
            c.rectangle(x + i * w / n, y, w / n - 2, h)
        else:
            c.rectangle(x, y + i * h / n, w, h / n - 2)
        c.set_source_rgb(*shade(col, f))
        c.fill()


def wallpaper(c, col, col2, y1, step=48):
    c.rectangle(0, 0, W, y1)
    c.set_source_rgb(*col)
    c.fill()
    for x in range(0, W, step):
        c.rectangle(x, 0, step / 2, y1)
        c.set_source_rgba(*col2, 0.35)
        c.fill()
        for y in range(step // 2, int(y1), step):
            star_path(c, x + step * 0.75, y, 5, 2)
            c.set_source_rgba(*GOLD, 0.35)
            c.fill()


def window(c, x, y, w, h, rng, frame=WOOD):
    rrect(c, x - 10, y - 10, w + 20, h + 20, 6)
    c.set_source_rgb(*shade(frame, 0.8))
    c.fill()
    c.rectangle(x, y, w, h)
    c.set_source(lin(0, y, 0, y + h, [(0, NIGHT0), (1, NIGHT2)]))
    c.fill()
    c.save()
    c.rectangle(x, y, w, h)
    c.clip()
    gfx.stars(c, W, H, rng, 60)
    for i in range(3):
        pine(c, x + w * (0.2 + 0.3 * i), y + h, h * (0.5 + 0.2 * rng.random()), shade(GREEN_D, 0.6))
    ellipse(c, x + w / 2, y + h + 10, w * 0.8, 30)
    c.set_source_rgb(*SNOW_SH)
    c.fill()
    gfx.falling_snow(c, W, H, rng, 80, alpha=0.7)
    c.restore()
    c.rectangle(x + w / 2 - 4, y, 8, h)
    c.rectangle(x, y + h / 2 - 4, w, 8)
    c.set_source_rgb(*frame)
    c.fill()
    rrect(c, x - 16, y + h + 6, w + 32, 14, 4)
    c.set_source_rgb(*shade(frame, 1.1))
    c.fill()
    c.move_to(x - 14, y + h + 6)
    for i in range(12):
        c.line_to(x - 14 + (i + 0.5) * (w + 28) / 12, y + h + 6 - 6 - 4 * rng.random())
    c.line_to(x + w + 14, y + h + 6)
    c.close_path()
    c.set_source_rgb(*SNOW)
    c.fill()


def garland(c, x0, y0, x1, y1, sag, rng, bulbs=True):
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    for k in range(3):
        c.move_to(x0, y0 + k * 3)
        c.curve_to(x0 + (x1 - x0) / 3, y0 + sag, x0 + 2 * (x1 - x0) / 3, y1 + sag, x1, y1 + k * 3)
        c.set_source_rgb(*shade(GREEN_D, 0.8 + 0.2 * k))
        c.set_line_width(14 - 3 * k)
        c.stroke()
    if bulbs:
        cols = [RED, GOLD, (0.3, 0.6, 1.0), (0.3, 0.9, 0.4)]
        for i in range(1, 12):
            t = i / 12
            x = (1 - t) ** 3 * x0 + 3 * (1 - t) ** 2 * t * (x0 + (x1 - x0) / 3) + 3 * (1 - t) * t * t * (
                x0 + 2 * (x1 - x0) / 3) + t ** 3 * x1
            y = (1 - t) ** 3 * y0 + 3 * (1 - t) ** 2 * t * (y0 + sag) + 3 * (1 - t) * t * t * (y1 + sag) + t ** 3 * y1
            col = cols[i % 4]
            gfx.glow(c, x, y + 6, 16, col, 0.45)
            ellipse(c, x, y + 7, 4, 6)
            c.set_source_rgb(*shade(col, 1.3))
            c.fill()


def xmas_tree(c, x, yb, h, rng):
    pine(c, x, yb, h, (0.08, 0.38, 0.2), snow=False)
    cols = [RED, GOLD, (0.25, 0.5, 1.0), (0.9, 0.9, 1.0)]
    for i in range(40):
        t = 0.15 + 0.8 * rng.random()
        yy = yb - h + t * h * 0.85
        xx = x + (rng.random() - 0.5) * h * 0.5 * t
        col = cols[i % 4]
        if i % 3 == 0:
            gfx.glow(c, xx, yy, 10, WARM, 0.6)
        circle(c, xx, yy, 3 + 2 * rng.random())
        c.set_source(rad(xx - 1, yy - 1, 0.5, 5, [(0, shade(col, 1.6)), (1, col)]))
        c.fill()
    star_path(c, x, yb - h, 18, 8)
    c.set_source_rgb(*GOLD)
    c.fill()
    gfx.glow(c, x, yb - h, 40, WARM, 0.5)


def rug(c, cx, cy, rx, ry, col):
    for i, f in enumerate((1.0, 0.85, 0.7, 0.55)):
        ellipse(c, cx, cy, rx * f, ry * f)
        c.set_source_rgb(*shade(col, 1.0 + (0.25 if i % 2 else 0)))
        c.fill()


def shelf(c, x, y, w, rng, col=WOOD):
    rrect(c, x, y, w, 12, 2)
    c.set_source_rgb(*shade(col, 1.1))
    c.fill()
    c.rectangle(x, y + 12, w, 4)
    c.set_source_rgb(*shade(col, 0.6))
    c.fill()
    for px in (x + 14, x + w - 24):
        c.move_to(px, y + 16)
        c.line_to(px + 10, y + 16)
        c.line_to(px + 10, y + 36)
        c.close_path()
        c.set_source_rgb(*shade(col, 0.7))
        c.fill()


def jars(c, x, y, w, rng, cols):
    xx = x + 6
    while xx < x + w - 30:
        bw = 18 + rng.random() * 22
        bh = 24 + rng.random() * 36
        col = cols[int(rng.random() * len(cols))]
        rrect(c, xx, y - bh, bw, bh, 4)
        c.set_source(lin(xx, 0, xx + bw, 0, [(0, shade(col, 1.3)), (1, shade(col, 0.7))]))
        c.fill()
        xx += bw + 4 + rng.random() * 10


def book_row(c, x, y, w, rng):
    cols = [RED_D, (0.15, 0.25, 0.5), (0.2, 0.4, 0.25), (0.5, 0.35, 0.15), (0.55, 0.5, 0.3)]
    xx = x
    while xx < x + w - 12:
        bw = 8 + rng.random() * 10
        bh = 34 + rng.random() * 22
        col = cols[int(rng.random() * len(cols))]
        c.rectangle(xx, y - bh, bw, bh)
        c.set_source(lin(xx, 0, xx + bw, 0, [(0, shade(col, 1.3)), (1, shade(col, 0.7))]))
        c.fill()
        c.rectangle(xx + 1, y - bh + 6, bw - 2, 3)
        c.set_source_rgba(*GOLD, 0.7)
        c.fill()
        xx += bw + 1


def boxes(c, x, yb, rng, n, cols, maxw=70):
    xx = x
    for _ in range(n):
        bw = 30 + rng.random() * (maxw - 30)
        bh = bw * (0.6 + 0.6 * rng.random())
        col = cols[int(rng.random() * len(cols))]
        rrect(c, xx, yb - bh, bw, bh, 3)
        c.set_source(lin(xx, 0, xx + bw, 0, [(0, shade(col, 1.2)), (1, shade(col, 0.7))]))
        c.fill()
        c.rectangle(xx + bw / 2 - 3, yb - bh, 6, bh)
        c.set_source_rgba(*GOLD, 0.8)
        c.fill()
        xx += bw + 2


def string_lights(c, x0, y0, x1, y1, sag, n, rng):
    c.move_to(x0, y0)
    c.curve_to(x0 + (x1 - x0) / 3, y0 + sag, x0 + 2 * (x1 - x0) / 3, y1 + sag, x1, y1)
    c.set_source_rgb(0.1, 0.1, 0.1)
    c.set_line_width(1.5)
    c.stroke()
    cols = [RED, GOLD, (0.3, 0.6, 1.0), (0.3, 0.9, 0.4), WARM]
    for i in range(1, n):
        t = i / n
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t + sag * 0.75 * 4 * t * (1 - t)
        col = cols[i % len(cols)]
        gfx.glow(c, x, y + 5, 14, col, 0.5)
        ellipse(c, x, y + 5, 3, 5)
        c.set_source_rgb(*shade(col, 1.4))
        c.fill()


def fireplace(c, x, y, w, h, rng):
    rrect(c, x - 20, y - 20, w + 40, 30, 4)
    c.set_source_rgb(*shade(WOOD, 1.1))
    c.fill()
    for row in range(int(h // 22)):
        for col in range(int((w + 20) // 44) + 1):
            bx = x - 10 + col * 44 + (22 if row % 2 else 0)
            if bx > x + w + 10:
                continue
            rrect(c, bx, y + 10 + row * 22, min(42, x + w + 10 - bx), 20, 2)
            c.set_source_rgb(*shade((0.6, 0.25, 0.18), 0.8 + 0.3 * rng.random()))
            c.fill()
    c.move_to(x + w * 0.18, y + h)
    c.line_to(x + w * 0.18, y + h * 0.45)
    c.curve_to(x + w * 0.18, y + h * 0.25, x + w * 0.82, y + h * 0.25, x + w * 0.82, y + h * 0.45)
    c.line_to(x + w * 0.82, y + h)
    c.close_path()
    c.set_source_rgb(0.08, 0.04, 0.03)
    c.fill()
    fx, fy = x + w / 2, y + h - 20
    gfx.glow(c, fx, fy, w * 0.5, WARM2, 0.7)
    for i in range(5):
        dx = (i - 2) * w * 0.08
        c.move_to(fx + dx - 14, fy + 10)
        c.curve_to(fx + dx - 18, fy - 30, fx + dx, fy - 40 - 20 * rng.random(), fx + dx + 2, fy - 60)
        c.curve_to(fx + dx + 10, fy - 30, fx + dx + 18, fy - 20, fx + dx + 14, fy + 10)
        c.close_path()
        c.set_source(lin(0, fy - 60, 0, fy + 10, [(0, (1, 0.9, 0.4, 0.9)), (1, (1, 0.4, 0.1, 0.9))]))
        c.fill()
    for i in range(3):
        rrect(c, fx - 50 + i * 30, fy + 6, 40, 12, 5)
        c.set_source_rgb(*WOOD_D)
        c.fill()


def snow_ground(c, y, rng, col=SNOW):
    c.move_to(0, H)
    c.line_to(0, y)
    for x in range(0, W + 40, 40):
        c.line_to(x, y + 6 * math.sin(x / 60 + rng.random()))
    c.line_to(W, H)
    c.close_path()
    c.set_source(lin(0, y, 0, H, [(0, col), (1, SNOW_SH)]))
    c.fill()


def lamp_post(c, x, yb, h):
    c.rectangle(x - 3, yb - h, 6, h)
    c.set_source_rgb(0.12, 0.12, 0.16)
    c.fill()
    gfx.glow(c, x, yb - h - 10, 70, WARM, 0.45)
    rrect(c, x - 10, yb - h - 24, 20, 26, 3)
    c.set_source_rgb(*(1, 0.9, 0.55))
    c.fill()
    c.move_to(x - 14, yb - h - 24)
    c.line_to(x, yb - h - 36)
    c.line_to(x + 14, yb - h - 24)
    c.close_path()
    c.set_source_rgb(0.12, 0.12, 0.16)
    c.fill()


def ice_block(c, x, y, w, h, a=0.9):
    c.move_to(x, y + h)
    c.line_to(x + w * 0.1, y)
    c.line_to(x + w * 0.9, y + h * 0.05)
    c.line_to(x + w, y + h)
    c.close_path()
    c.set_source(lin(x, y, x + w, y + h, [(0, (0.85, 0.95, 1.0, a)), (1, (0.45, 0.65, 0.9, a))]))
    c.fill()


# ---------------------------------------------------------------- ten scenes
def scene_1(c, rng):  # cosy living room with fireplace
    wallpaper(c, (0.45, 0.1, 0.12), (0.6, 0.16, 0.18), 520)
    planks(c, 0, 520, W, 248, WOOD, 8, rng=rng)
    c.rectangle(0, 505, W, 18)
    c.set_source_rgb(*WOOD_D)
    c.fill()
    window(c, 640, 120, 230, 210, rng)
    fireplace(c, 330, 250, 260, 270, rng)
    garland(c, 310, 235, 610, 235, 40, rng)
    rug(c, 470, 640, 330, 90, (0.55, 0.12, 0.14))
    xmas_tree(c, 160, 560, 380, rng)
    shelf(c, 700, 380, 220, rng)
    book_row(c, 712, 380, 190, rng)
    # armchair
    rrect(c, 760, 430, 200, 150, 30)
    c.set_source(lin(760, 0, 960, 0, [(0, (0.25, 0.35, 0.6)), (1, (0.12, 0.18, 0.35))]))
    c.fill()
    rrect(c, 740, 500, 240, 90, 30)
    c.set_source_rgb(0.18, 0.26, 0.48)
    c.fill()
    boxes(c, 30, 700, rng, 4, [RED, GREEN, GOLD_D, (0.2, 0.4, 0.8)])
    string_lights(c, 0, 20, 1024, 20, 50, 30, rng)


def scene_2(c, rng):  # snowy village street
    sky(c, NIGHT0, NIGHT2, 420)
    gfx.stars(c, W, H, rng, 160, 300)
    moon_disc(c, 820, 90, 36)
    hills(c, 330, 30, (0.75, 0.82, 0.95), rng)
    for i, x in enumerate(range(-20, W, 150)):
        house(c, x, 470 - (i % 2) * 10, 130, 150 + 30 * (i % 3), [(0.55, 0.3, 0.2), (0.3, 0.35, 0.5),
              (0.6, 0.5, 0.35)][i % 3], [RED_D, (0.2, 0.2, 0.3), (0.3, 0.15, 0.1)][i % 3], rng)
    snow_ground(c, 470, rng)
    c.move_to(0, 560)
    c.curve_to(300, 520, 700, 520, W, 560)
    c.line_to(W, 640)
    c.curve_to(700, 600, 300, 600, 0, 640)
    c.close_path()
    c.set_source_rgba(0.7, 0.76, 0.88, 0.7)
    c.fill()
    for x in (90, 400, 700, 960):
        lamp_post(c, x, 520, 120)
    for x in (30, 330, 620, 990):
        pine(c, x, 700, 150, GREEN_D)
    string_lights(c, 0, 300, 1024, 310, 40, 26, rng)
    gfx.falling_snow(c, W, H, rng, 250)


def scene_3(c, rng):  # toy workshop
    planks(c, 0, 0, W, 500, (0.5, 0.32, 0.18), 16, vertical=True, rng=rng)
    planks(c, 0, 500, W, 268, (0.35, 0.2, 0.1), 6, rng=rng)
    window(c, 420, 60, 200, 170, rng)
    for y in (250, 400):
        shelf(c, 20, y, 330, rng)
        boxes(c, 30, y, rng, 5, [RED, GREEN, (0.2, 0.4, 0.8), GOLD_D], 60)
        shelf(c, 680, y, 330, rng)
        jars(c, 690, y, 320, rng, [RED, GOLD, (0.2, 0.5, 0.9), (0.3, 0.7, 0.4)])
    # workbench
    rrect(c, 280, 520, 470, 40, 4)
    c.set_source_rgb(*shade(WOOD, 1.2))
    c.fill()
    for x in (300, 710):
        c.rectangle(x, 560, 24, 200)
        c.set_source_rgb(*WOOD_D)
        c.fill()
    boxes(c, 300, 520, rng, 6, [RED, (0.9, 0.8, 0.3), (0.3, 0.6, 0.9)], 55)
    garland(c, 0, 20, 1024, 20, 60, rng)
    for x in (60, 200, 820, 960):
        c.rectangle(x, 640, 60, 60)
        c.set_source_rgb(*shade(WOOD, 0.8))
        c.fill()


def scene_4(c, rng):  # kitchen with cookies
    c.rectangle(0, 0, W, 480)
    c.set_source_rgb(0.93, 0.88, 0.78)
    c.fill()
    for x in range(0, W, 32):
        for y in range(0, 480, 32):
            if (x // 32 + y // 32) % 2 == 0:
                c.rectangle(x, y, 32, 32)
                c.set_source_rgba(0.75, 0.2, 0.2, 0.18)
                c.fill()
    window(c, 380, 60, 260, 180, rng, frame=(0.9, 0.9, 0.92))
    for y in (120, 270):
        shelf(c, 30, y, 300, rng, (0.7, 0.45, 0.25))
        jars(c, 40, y, 280, rng, [(0.8, 0.6, 0.3), RED, (0.95, 0.95, 0.9), (0.3, 0.5, 0.8)])
        shelf(c, 700, y, 300, rng, (0.7, 0.45, 0.25))
        jars(c, 710, y, 280, rng, [(0.8, 0.6, 0.3), GOLD, (0.95, 0.95, 0.9), RED])
    # counter
    c.rectangle(0, 470, W, 30)
    c.set_source_rgb(0.85, 0.85, 0.88)
    c.fill()
    planks(c, 0, 500, W, 268, (0.55, 0.3, 0.16), 3, vertical=True, rng=rng)
    for x in range(0, W, 256):
        rrect(c, x + 20, 530, 216, 200, 8)
        c.set_source_rgb(0.62, 0.36, 0.2)
        c.fill()
        circle(c, x + 128, 560, 6)
        c.set_source_rgb(*GOLD)
        c.fill()
    # cookie trays
    for tx in (180, 560):
        rrect(c, tx, 440, 280, 36, 6)
        c.set_source_rgb(0.6, 0.62, 0.68)
        c.fill()
    garland(c, 0, 10, 1024, 10, 40, rng)


def scene_5(c, rng):  # frozen lake
    sky(c, NIGHT0, (0.3, 0.42, 0.65), 360)
    gfx.stars(c, W, H, rng, 200, 300)
    # aurora
    for k in range(3):
        c.move_to(0, 150 + k * 20)
        for x in range(0, W + 20, 20):
            c.line_to(x, 140 + k * 25 + 40 * math.sin(x / 140 + k))
        c.line_to(W, 0)
        c.line_to(0, 0)
        c.close_path()
        c.set_source(lin(0, 60, 0, 220, [(0, (0.2, 0.9, 0.6, 0.0)), (1, (0.3, 1.0, 0.7, 0.12))]))
        c.fill()
    hills(c, 320, 40, (0.55, 0.62, 0.8), rng)
    for i in range(16):
        pine(c, i * 70 + 20 * rng.random(), 360, 90 + 50 * rng.random(), shade(GREEN_D, 0.8))
    # ice
    c.rectangle(0, 360, W, 408)
    c.set_source(lin(0, 360, 0, H, [(0, (0.55, 0.72, 0.9)), (1, (0.75, 0.88, 0.98))]))
    c.fill()
    for i in range(40):
        x, y = rng.random() * W, 380 + rng.random() * 380
        c.move_to(x, y)
        c.line_to(x + 40 + 80 * rng.random(), y + (rng.random() - 0.5) * 20)
        c.set_source_rgba(1, 1, 1, 0.4)
        c.set_line_width(1.2)
        c.stroke()
    # snow banks at the sides
    for (x, y, rx, ry) in ((0, 700, 260, 120), (1024, 700, 300, 130), (80, 420, 200, 60), (980, 430, 180, 60)):
        ellipse(c, x, y, rx, ry)
        c.set_source(lin(0, y - ry, 0, y + ry, [(0, SNOW), (1, SNOW_SH)]))
        c.fill()
    for x in (30, 990):
        pine(c, x, 470, 220)
    gfx.falling_snow(c, W, H, rng, 150)


def scene_6(c, rng):  # forest cabin
    sky(c, NIGHT0, NIGHT1, 400)
    gfx.stars(c, W, H, rng, 120, 250)
    for i in range(22):
        pine(c, i * 50, 330 + 20 * rng.random(), 150 + 60 * rng.random(), shade(GREEN_D, 0.6))
    snow_ground(c, 330, rng)
    # log cabin
    x, y, w, h = 380, 170, 380, 260
    for i in range(10):
        rrect(c, x, y + i * h / 10, w, h / 10 - 1, 12)
        c.set_source(lin(0, y + i * h / 10, 0, y + (i + 1) * h / 10, [(0, shade(WOOD, 1.2)), (1, WOOD_D)]))
        c.fill()
    c.move_to(x - 40, y + 10)
    c.line_to(x + w / 2, y - 130)
    c.line_to(x + w + 40, y + 10)
    c.close_path()
    c.set_source_rgb(*SNOW)
    c.fill()
    rrect(c, x + 150, y + 120, 80, 140, 4)
    c.set_source_rgb(*shade(WOOD_D, 0.8))
    c.fill()
    for wx in (x + 40, x + 270):
        rrect(c, wx, y + 90, 70, 60, 4)
        c.set_source(rad(wx + 35, y + 120, 2, 50, [(0, (1, 0.95, 0.6)), (1, WARM2)]))
        c.fill()
        gfx.glow(c, wx + 35, y + 120, 80, WARM, 0.3)
    # woodpile and trees
    for i in range(12):
        circle(c, 820 + (i % 4) * 26, 420 - (i // 4) * 24, 12)
        c.set_source_rgb(0.55, 0.38, 0.2)
        c.fill()
        circle(c, 820 + (i % 4) * 26, 420 - (i // 4) * 24, 6)
        c.set_source_rgb(0.8, 0.62, 0.4)
        c.fill()
    for x in (60, 200, 960):
        pine(c, x, 720, 300)
    garland(c, x, y + 20, x + w, y + 20, 30, rng)
    gfx.falling_snow(c, W, H, rng, 160)


def scene_7(c, rng):  # ice palace
    sky(c, (0.05, 0.1, 0.28), (0.35, 0.55, 0.85), H)
    gfx.stars(c, W, H, rng, 120, 250)
    for (x, w, h) in ((100, 130, 420), (300, 110, 520), (470, 160, 620), (700, 120, 500), (880, 140, 430)):
        c.rectangle(x, H - h, w, h)
        c.set_source(lin(x, 0, x + w, 0, [(0, (0.8, 0.92, 1.0)), (1, (0.4, 0.6, 0.9))]))
        c.fill()
        c.move_to(x - 10, H - h)
        c.line_to(x + w / 2, H - h - 120)
        c.line_to(x + w + 10, H - h)
        c.close_path()
        c.set_source(lin(x, 0, x + w, 0, [(0, (0.9, 0.97, 1.0)), (1, (0.5, 0.7, 0.95))]))
        c.fill()
        for wy in range(H - h + 40, H - 60, 90):
            rrect(c, x + w / 2 - 14, wy, 28, 44, 14)
            c.set_source_rgb(*(0.25, 0.45, 0.85))
            c.fill()
            gfx.glow(c, x + w / 2, wy + 22, 40, (0.7, 0.85, 1.0), 0.3)
    c.rectangle(0, 560, W, 208)
    c.set_source(lin(0, 560, 0, H, [(0, (0.75, 0.88, 1.0)), (1, (0.5, 0.7, 0.95))]))
    c.fill()
    for i in range(30):
        ice_block(c, rng.random() * W, 540 + rng.random() * 200, 40 + 50 * rng.random(), 30 + 40 * rng.random(), 0.6)
    for x in range(0, W, 26):
        ln = 20 + 40 * rng.random()
        c.move_to(x, 0)
        c.line_to(x + 13, 0)
        c.line_to(x + 6, ln)
        c.close_path()
        c.set_source_rgba(0.9, 0.97, 1.0, 0.9)
        c.fill()
    gfx.falling_snow(c, W, H, rng, 120)


def scene_8(c, rng):  # christmas market
    sky(c, NIGHT0, NIGHT2, 400)
    gfx.stars(c, W, H, rng, 120, 200)
    for i, x in enumerate(range(-40, W, 180)):
        house(c, x, 300, 150, 140, [(0.4, 0.3, 0.4), (0.35, 0.3, 0.25)][i % 2], (0.2, 0.15, 0.2), rng)
    snow_ground(c, 300, rng, (0.88, 0.9, 0.96))
    for i, x in enumerate((20, 360, 700)):
        # stall
        c.rectangle(x, 260, 300, 300)
        c.set_source_rgb(*shade(WOOD, 0.9))
        c.fill()
        for j in range(8):
            c.move_to(x - 10 + j * 40, 200)
            c.line_to(x + 30 + j * 40, 200)
            c.line_to(x + 30 + j * 40, 260)
            c.arc(x + 10 + j * 40, 260, 20, 0, math.pi)
            c.close_path()
            c.set_source_rgb(*((RED if j % 2 == 0 else (0.97, 0.95, 0.92)) if i != 1 else
                               ((0.1, 0.45, 0.25) if j % 2 == 0 else (0.97, 0.95, 0.92))))
            c.fill()
        c.move_to(x - 20, 200)
        c.line_to(x + 150, 150)
        c.line_to(x + 320, 200)
        c.close_path()
        c.set_source_rgb(*SNOW)
        c.fill()
        c.rectangle(x + 10, 300, 280, 180)
        c.set_source(rad(x + 150, 380, 10, 200, [(0, (0.5, 0.3, 0.15)), (1, (0.2, 0.1, 0.05))]))
        c.fill()
        boxes(c, x + 20, 470, rng, 4, [RED, GOLD_D, GREEN], 70)
        jars(c, x + 20, 380, 260, rng, [RED, GOLD, (0.3, 0.6, 0.3)])
        rrect(c, x - 5, 470, 310, 30, 4)
        c.set_source_rgb(*shade(WOOD, 1.2))
        c.fill()
        string_lights(c, x, 268, x + 300, 268, 16, 12, rng)
    planks(c, 0, 600, W, 168, (0.6, 0.6, 0.66), 4, rng=rng)
    gfx.falling_snow(c, W, H, rng, 140)


def scene_9(c, rng):  # attic
    planks(c, 0, 0, W, 560, (0.42, 0.3, 0.2), 14, vertical=True, rng=rng)
    for (x0, x1) in ((0, 512), (1024, 512)):
        c.move_to(x0, 420)
        c.line_to(x1, -40)
        c.set_source_rgb(*WOOD_D)
        c.set_line_width(40)
        c.stroke()
    circle(c, 512, 150, 70)
    c.set_source_rgb(*WOOD_D)
    c.fill()
    circle(c, 512, 150, 58)
    c.set_source(lin(0, 90, 0, 210, [(0, NIGHT0), (1, NIGHT2)]))
    c.fill()
    moon_disc(c, 530, 130, 14)
    planks(c, 0, 560, W, 208, (0.5, 0.36, 0.22), 5, rng=rng)
    gfx.glow(c, 512, 330, 360, WARM, 0.25)
    # trunks, crates, a mirror
    for (x, y, w, h, col) in ((40, 470, 200, 110, (0.45, 0.2, 0.12)), (780, 480, 210, 100, (0.2, 0.3, 0.45)),
                              (420, 500, 180, 80, (0.5, 0.35, 0.2))):
        rrect(c, x, y, w, h, 10)
        c.set_source(lin(0, y, 0, y + h, [(0, shade(col, 1.3)), (1, shade(col, 0.7))]))
        c.fill()
        c.rectangle(x, y + 24, w, 8)
        c.set_source_rgb(*GOLD_D)
        c.fill()
    for y in (330, 200):
        shelf(c, 40, y, 280, rng)
        book_row(c, 50, y, 260, rng)
        shelf(c, 700, y, 290, rng)
        jars(c, 710, y, 270, rng, [(0.5, 0.6, 0.5), (0.6, 0.4, 0.3), GOLD_D])
    ellipse(c, 640, 360, 50, 80)
    c.set_source_rgb(*GOLD_D)
    c.fill()
    ellipse(c, 640, 360, 40, 70)
    c.set_source(lin(600, 300, 680, 420, [(0, (0.7, 0.8, 0.9)), (1, (0.3, 0.35, 0.45))]))
    c.fill()
    string_lights(c, 0, 40, 1024, 40, 80, 28, rng)
    for i in range(60):
        circle(c, rng.random() * W, 250 + rng.random() * 300, 1)
        c.set_source_rgba(1, 0.95, 0.8, 0.4)
        c.fill()


def scene_10(c, rng):  # night sky over rooftops
    sky(c, (0.02, 0.04, 0.14), (0.16, 0.24, 0.5), 500)
    gfx.stars(c, W, H, rng, 300, 480)
    moon_disc(c, 620, 220, 60)
    # far roofs
    for i, x in enumerate(range(-30, W, 110)):
        house(c, x, 600, 100, 120 + 60 * ((i * 7) % 3), (0.16, 0.2, 0.35), (0.1, 0.12, 0.22), rng)
    # near roofs with chimneys
    for (x, w, ytop) in ((-40, 420, 560), (360, 360, 620), (700, 380, 540)):
        c.move_to(x, H)
        c.line_to(x, ytop + 40)
        c.line_to(x + w / 2, ytop - 80)
        c.line_to(x + w, ytop + 40)
        c.line_to(x + w, H)
        c.close_path()
        c.set_source(lin(x, 0, x + w, 0, [(0, (0.35, 0.15, 0.12)), (1, (0.2, 0.08, 0.06))]))
        c.fill()
        c.move_to(x - 10, ytop + 44)
        c.line_to(x + w / 2, ytop - 88)
        c.line_to(x + w + 10, ytop + 44)
        c.line_to(x + w - 20, ytop + 50)
        c.line_to(x + w / 2, ytop - 66)
        c.line_to(x + 20, ytop + 50)
        c.close_path()
        c.set_source_rgb(*SNOW)
        c.fill()
        c.rectangle(x + w * 0.7, ytop - 60, 36, 70)
        c.set_source_rgb(0.4, 0.2, 0.15)
        c.fill()
        c.rectangle(x + w * 0.7 - 4, ytop - 66, 44, 10)
        c.set_source_rgb(*SNOW)
        c.fill()
    string_lights(c, 0, 650, 1024, 660, 30, 30, rng)
    gfx.falling_snow(c, W, H, rng, 200)


SCENES = {1: scene_1, 2: scene_2, 3: scene_3, 4: scene_4, 5: scene_5,
          6: scene_6, 7: scene_7, 8: scene_8, 9: scene_9, 10: scene_10}


# ---------------------------------------------------------------- objects and clutter
def object_boxes(n, surfaces):
    out = []
    for (x, y), s in zip(levels.OBJECT_POS[n], surfaces):
        ix, iy = levels.to_image(x, y)
        w, h = s.get_width(), s.get_height()
        out.append((ix - w / 2, iy - h / 2, ix + w / 2, iy + h / 2))
    return out


def _hits(box, boxes, margin):
    x0, y0, x1, y1 = box
    for b in boxes:
        if x0 < b[2] + margin and x1 > b[0] - margin and y0 < b[3] + margin and y1 > b[1] - margin:
            return True
    return False


def decoy_kinds(n):
    used = {k for k, _ in levels.OBJECTS[n]}
    return [k for k in sorted(objects.PAINTERS) if k not in used and k not in ("note",)]


def draw_overlay(n, surfaces, rng):
    """Clutter around each hidden object: shapes of the same colours that never sit under an object."""
    s, c = gfx.new(W, H)
    boxes = object_boxes(n, surfaces)
    pool = decoy_kinds(n)
    placed = []
    for k, ((kind, size), box) in enumerate(zip(levels.OBJECTS[n], boxes)):
        main = objects.PAINTERS[kind][1]
        cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
        want = 4
        tries = 0
        while want > 0 and tries < 60:
            tries += 1
            ang = rng.random() * 2 * math.pi
            dist = size * (0.8 + 0.6 * rng.random())
            dk = pool[int(rng.random() * len(pool))]
            dsz = int(size * (0.65 + 0.35 * rng.random()))
            dm = mix(main, shade(main, 0.7), rng.random() * 0.6)
            ds = objects.render(dk, dsz, main=dm, angle=(rng.random() - 0.5) * 1.2)
            x, y = cx + math.cos(ang) * dist, cy + math.sin(ang) * dist
            w, h = ds.get_width(), ds.get_height()
            db = (x - w / 2, y - h / 2, x + w / 2, y + h / 2)
            if db[0] < -w / 3 or db[2] > W + w / 3 or db[1] < 0 or db[3] > H - 40:
                continue
            if _hits(db, boxes, 3) or _hits(db, placed, -w * 0.25):
                continue
            gfx.blit(c, ds, x, y, 1.0, 0.92)
            placed.append(db)
            want -= 1
    # a sprinkle of loose clutter over the rest of the play band
    for _ in range(40):
        dk = pool[int(rng.random() * len(pool))]
        dsz = int(34 + 26 * rng.random())
        ds = objects.render(dk, dsz, angle=(rng.random() - 0.5) * 1.4)
        x = 30 + rng.random() * (W - 60)
        y = 160 + rng.random() * 480
        w, h = ds.get_width(), ds.get_height()
        db = (x - w / 2, y - h / 2, x + w / 2, y + h / 2)
        if _hits(db, boxes, 3) or _hits(db, placed, 0):
            continue
        gfx.blit(c, ds, x, y, 1.0, 0.85)
        placed.append(db)
    return s


def build_level(n):
    rng = np.random.default_rng(1000 + n)
    surfaces = []
    for k, (kind, size) in enumerate(levels.OBJECTS[n], start=1):
        tilt = (rng.random() - 0.5) * 0.5
        # tall objects stay upright so their height (and reach into the play band) is exact
        o = objects.render(kind, size, angle=tilt if size < 80 else 0.0)
        gfx.save(o, levels.object_path(n, k))
        surfaces.append(o)
    bg, c = gfx.new(W, H)
    SCENES[n](c, rng)
    gfx.vignette(c, W, H, 0.35)
    gfx.add_texture(bg, 50 + n, 0.05, 96)
    gfx.save(bg, levels.bg_path(n))
    ov = draw_overlay(n, surfaces, rng)
    gfx.save(ov, levels.overlay_path(n))
    return bg, ov, surfaces


def composite(n, bg=None, ov=None, surfaces=None):
    bg = bg or gfx.load(levels.bg_path(n))
    ov = ov or gfx.load(levels.overlay_path(n))
    if surfaces is None:
        surfaces = [gfx.load(levels.object_path(n, k)) for k in range(1, 11)]
    s, c = gfx.new(W, H)
    c.set_source_surface(bg, 0, 0)
    c.paint()
    c.set_source_surface(ov, 0, 0)
    c.paint()
    for (x, y), o in zip(levels.OBJECT_POS[n], surfaces):
        gfx.blit(c, o, *levels.to_image(x, y))
    return s
