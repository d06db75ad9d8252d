"""Menus, HUD, panels, loading screen, level selection, particles and the font."""
import math
import shutil

import numpy as np

import gfx
from gfx import (GOLD, GOLD_D, GREEN, GREEN_D, NIGHT0, NIGHT1, NIGHT2, RED, RED_D, SNOW, SNOW_SH, WARM,
                 WARM2, WHITE, WOOD, WOOD_D, centred_text, circle, ellipse, lin, rad, rrect, shade,
                 star_path)
import levels
import objects
import scenes

W, H = 1024, 768


# ---------------------------------------------------------------- buttons
def round_button(size, icon, base=RED):
    s, c = gfx.new(size, size)
    r = size / 2 - 2
    cx = cy = size / 2
    circle(c, cx, cy + 2, r)
    c.set_source_rgba(0, 0, 0.1, 0.35)
    c.fill()
    circle(c, cx, cy, r)
    c.set_source(lin(0, 0, 0, size, [(0, shade(GOLD, 1.3)), (1, GOLD_D)]))
    c.fill()
    circle(c, cx, cy, r - 5)
    c.set_source(rad(cx - r * 0.3, cy - r * 0.4, 2, r, [(0, shade(base, 1.5)), (0.6, base), (1, shade(base, 0.6))]))
    c.fill()
    ellipse(c, cx, cy - r * 0.45, r * 0.6, r * 0.28)
    c.set_source_rgba(1, 1, 1, 0.22)
    c.fill()
    c.save()
    c.translate(cx, cy)
    c.scale(r / 40, r / 40)
    icon(c)
    c.restore()
    return s


def _white(c):
    c.set_source_rgb(*WHITE)
    c.fill_preserve()
    c.set_source_rgba(0.3, 0.05, 0.05, 0.6)
    c.set_line_width(2)
    c.stroke()


def icon_play(c):
    c.move_to(-10, -16)
    c.line_to(18, 0)
    c.line_to(-10, 16)
    c.close_path()
    _white(c)


def icon_pause(c):
    rrect(c, -14, -16, 10, 32, 2)
    rrect(c, 4, -16, 10, 32, 2)
    _white(c)


def icon_speaker(c, muted=False):
    c.move_to(-20, -8)
    c.line_to(-10, -8)
    c.line_to(2, -18)
    c.line_to(2, 18)
    c.line_to(-10, 8)
    c.line_to(-20, 8)
    c.close_path()
    _white(c)
    c.set_line_width(4)
    c.set_source_rgb(*WHITE)
    if muted:
        c.move_to(8, -10)
        c.line_to(24, 10)
        c.move_to(24, -10)
        c.line_to(8, 10)
        c.stroke()
    else:
        for r in (10, 18):
            c.new_sub_path()
            c.arc(4, 0, r, -0.8, 0.8)
            c.stroke()


def icon_home(c):
    c.move_to(-20, 0)
    c.line_to(0, -18)
    c.line_to(20, 0)
    c.line_to(14, 0)
    c.line_to(14, 18)
    c.line_to(4, 18)
    c.line_to(4, 6)
    c.line_to(-4, 6)
    c.line_to(-4, 18)
    c.line_to(-14, 18)
    c.line_to(-14, 0)
    c.close_path()
    _white(c)


def icon_retry(c):
    c.set_line_width(7)
    c.set_source_rgb(*WHITE)
    c.new_sub_path()
    c.arc(0, 0, 15, -0.3, 4.6)
    c.stroke()
    c.move_to(10, -24)
    c.line_to(22, -8)
    c.line_to(4, -6)
    c.close_path()
    _white(c)


def icon_arrow(c, flip=False):
    f = -1 if flip else 1
    c.move_to(-16 * f, -8)
    c.line_to(0, -8)
    c.line_to(0, -20)
    c.line_to(20 * f, 0)
    c.line_to(0, 20)
    c.line_to(0, 8)
    c.line_to(-16 * f, 8)
    c.close_path()
    _white(c)


def icon_menu(c):
    for y in (-12, 0, 12):
        rrect(c, -16, y - 3, 32, 6, 3)
    _white(c)


def icon_more(c):
    for x in (-14, 0, 14):
        circle(c, x, 0, 5)
    _white(c)
    star_path(c, 0, -20, 7, 3)
    c.set_source_rgb(*GOLD)
    c.fill()


def pill_button(w, h, label):
    s, c = gfx.new(w, h)
    rrect(c, 2, 5, w - 4, h - 6, h / 2 - 3)
    c.set_source_rgba(0, 0, 0.1, 0.35)
    c.fill()
    rrect(c, 2, 2, w - 4, h - 6, h / 2 - 3)
    c.set_source(lin(0, 0, 0, h, [(0, shade(GOLD, 1.3)), (1, GOLD_D)]))
    c.fill()
    rrect(c, 8, 8, w - 16, h - 18, h / 2 - 9)
    c.set_source(lin(0, 8, 0, h - 10, [(0, shade(RED, 1.45)), (0.5, RED), (1, RED_D)]))
    c.fill()
    rrect(c, 16, 11, w - 32, (h - 18) * 0.4, 10)
    c.set_source_rgba(1, 1, 1, 0.2)
    c.fill()
    c.save()
    c.translate(44, h / 2 - 2)
    c.scale(0.8, 0.8)
    icon_play(c)
    c.restore()
    centred_text(c, label, w / 2 + 18, h / 2 - 2, h * 0.42, WHITE, RED_D, 4)
    return s


def hint_button():
    """A magnifying glass whose lens holds the hint count (drawn by the game at the lens)."""
    w, h = 110, 88
    s, c = gfx.new(w, h)
    # lens centre sits at design (168, 77) when the button is at (163, 63)
    lx, ly = w / 2 + 5, h / 2 - 14
    c.set_line_cap(1)
    c.move_to(lx + 18, ly + 18)
    c.line_to(lx + 40, ly + 44)
    c.set_source_rgb(*WOOD_D)
    c.set_line_width(14)
    c.stroke()
    c.move_to(lx + 18, ly + 18)
    c.line_to(lx + 40, ly + 44)
    c.set_source(lin(0, ly, 0, h, [(0, shade(RED, 1.3)), (1, RED_D)]))
    c.set_line_width(9)
    c.stroke()
    circle(c, lx, ly, 27)
    c.set_source(lin(0, ly - 27, 0, ly + 27, [(0, shade(GOLD, 1.3)), (1, GOLD_D)]))
    c.fill()
    circle(c, lx, ly, 21)
    c.set_source(rad(lx - 6, ly - 8, 2, 22, [(0, WHITE), (1, (0.88, 0.94, 1.0))]))
    c.fill()
    star_path(c, 16, 66, 13, 5.5)
    c.set_source(rad(14, 62, 1, 14, [(0, (1, 1, 0.8)), (1, GOLD)]))
    c.fill_preserve()
    c.set_source_rgb(*GOLD_D)
    c.set_line_width(1.5)
    c.stroke()
    for (x, y, r) in ((30, 50, 4), (8, 44, 3)):
        star_path(c, x, y, r, r * 0.4, 4)
        c.set_source_rgb(1, 1, 0.85)
        c.fill()
    return s


# Rows of HUD art that the picture band (115 < y < 620 design units) must not reach: the score
# and time bars stand at y 645, 56 tall, so their last visible row is 50 (design 622); the
# object panel stands at y 73, 110 tall, so its first visible row is 15 (design 113). A margin of
# two units keeps a scaled, smoothed picture out of the band too.
BAR_LAST_ROW = 50
PANEL_FIRST_ROW = 15


def bar(w, h, label, icon):
    s, c = gfx.new(w, h)
    body = BAR_LAST_ROW + 1 - 4  # the shadow hangs 2 rows below the body, the body starts at 2
    rrect(c, 2, 4, w - 4, body, body / 2)
    c.set_source_rgba(0, 0, 0.1, 0.4)
    c.fill()
    rrect(c, 2, 2, w - 4, body, body / 2)
    c.set_source(lin(0, 0, 0, 2 + body, [(0, shade(GOLD, 1.3)), (1, GOLD_D)]))
    c.fill()
    rrect(c, 6, 6, w - 12, body - 8, body / 2 - 4)
    c.set_source(lin(0, 6, 0, body - 2, [(0, shade(NIGHT2, 1.2)), (1, NIGHT0)]))
    c.fill()
    mid = 6 + (body - 8) / 2
    icon(c, h / 2 + 2, mid)
    centred_text(c, label, h + 30, mid, 15, GOLD, None)
    return s


def bar_star(c, x, y):
    star_path(c, x, y, 15, 6.5)
    c.set_source(rad(x - 3, y - 4, 1, 15, [(0, (1, 1, 0.85)), (1, GOLD)]))
    c.fill()


def bar_clock(c, x, y):
    circle(c, x, y, 14)
    c.set_source_rgb(*SNOW)
    c.fill_preserve()
    c.set_source_rgb(*GOLD_D)
    c.set_line_width(3)
    c.stroke()
    c.move_to(x, y)
    c.line_to(x, y - 9)
    c.move_to(x, y)
    c.line_to(x + 7, y + 2)
    c.set_source_rgb(*RED_D)
    c.set_line_width(2.5)
    c.stroke()


def object_panel():
    w, h = 560, 110
    top = PANEL_FIRST_ROW
    body = 92  # rows top .. top + 91; the shadow hangs 3 rows lower
    rim = 7
    s, c = gfx.new(w, h)
    rrect(c, 3, top + 3, w - 6, body, 20)
    c.set_source_rgba(0, 0, 0.1, 0.45)
    c.fill()
    rrect(c, 3, top, w - 6, body, 20)
    c.set_source(lin(0, top, 0, top + body, [(0, shade(GOLD, 1.3)), (0.5, GOLD), (1, GOLD_D)]))
    c.fill()
    rrect(c, 3 + rim, top + rim, w - 6 - 2 * rim, body - 2 * rim, 14)
    c.set_source(lin(0, top + rim, 0, top + body - rim, [(0, (0.55, 0.07, 0.1)), (1, (0.32, 0.03, 0.06))]))
    c.fill()
    left = 521 - w / 2
    slot_row = 110 - (66 - (73 - 55))  # slot y 66 -> image row
    for sx in (299, 397, 494, 590, 684):
        x = sx - left
        rrect(c, x - 44, slot_row - 38, 88, 75, 12)
        c.set_source(rad(x, slot_row - 8, 4, 56, [(0, (0.96, 0.98, 1.0)), (1, (0.72, 0.8, 0.92))]))
        c.fill_preserve()
        c.set_source_rgb(*GOLD_D)
        c.set_line_width(2)
        c.stroke()
    # holly in the spare room at the right end
    hol = objects.render("holly", 54)
    gfx.blit(c, hol, w - 40, top + body / 2)
    return s


# ---------------------------------------------------------------- titles
def title_art(text, size, pad=24, grad=None):
    s0, c0 = gfx.new(10, 10)
    ext = gfx.text_path(c0, text, size, True, True)
    w = int(ext.x_advance + 2 * pad)
    h = int(size * 1.25 + pad)
    s, c = gfx.new(w, h)
    gfx.text_path(c, text, size, True, True)
    base = h - pad * 0.6 - size * 0.22
    x0 = pad - ext.x_bearing * 0 
    for (dx, dy, col, lw) in ((0, 5, (0.03, 0.03, 0.12, 0.6), 14), (0, 0, (0.35, 0.02, 0.04, 1), 12),
                              (0, 0, GOLD + (1,), 6)):
        c.move_to(x0 + dx, base + dy)
        c.text_path(text)
        c.set_source_rgba(*col)
        c.set_line_width(lw)
        c.set_line_join(1)
        c.stroke()
    c.move_to(x0, base)
    c.text_path(text)
    c.set_source(grad or lin(0, base - size * 0.75, 0, base,
                             [(0, (1.0, 0.45, 0.45)), (0.45, RED), (1, (0.45, 0.02, 0.05))]))
    c.fill()
    # snow caps: the white top part of each glyph, clipped to the letters
    c.save()
    c.move_to(x0, base)
    c.text_path(text)
    c.clip()
    rng = np.random.default_rng(len(text))
    top = base - size * 0.74
    c.move_to(0, 0)
    c.line_to(w, 0)
    for x in range(w, -10, -12):
        c.line_to(x, top + size * 0.06 + size * 0.08 * rng.random())
    c.close_path()
    c.set_source(lin(0, top - size * 0.2, 0, top + size * 0.12, [(0, WHITE), (1, SNOW_SH)]))
    c.fill()
    c.set_source_rgba(1, 1, 1, 0.25)
    c.rectangle(0, base - size * 0.5, w, size * 0.12)
    c.fill()
    c.restore()
    for i in range(int(w / 40)):
        x = pad + rng.random() * (w - 2 * pad)
        y = top - 4 + rng.random() * size * 0.9
        star_path(c, x, y, 4, 1.4, 4)
        c.set_source_rgba(1, 1, 0.9, 0.9)
        c.fill()
    return gfx.crop(s, 2)


def plain_title(text, size):
    return title_art(text, size, 18)


# ---------------------------------------------------------------- main menu figures
def santa(frame):
    w, h = 200, 230
    s, c = gfx.new(w, h)
    t = frame / 12 * 2 * math.pi
    bob = 3 * math.sin(t)
    cx = 100
    c.translate(0, bob)
    ellipse(c, cx, 222 - bob, 70, 8)
    c.set_source_rgba(0, 0, 0.1, 0.3)
    c.fill()
    # boots, body, belt
    for x in (72, 112):
        rrect(c, x, 196, 30, 22, 6)
        c.set_source_rgb(0.1, 0.08, 0.08)
        c.fill()
    c.move_to(cx - 58, 200)
    c.curve_to(cx - 62, 130, cx - 40, 98, cx, 98)
    c.curve_to(cx + 40, 98, cx + 62, 130, cx + 58, 200)
    c.close_path()
    c.set_source(lin(cx - 60, 0, cx + 60, 0, [(0, shade(RED, 1.3)), (1, RED_D)]))
    c.fill()
    rrect(c, cx - 8, 100, 16, 100, 4)
    c.set_source_rgb(*SNOW)
    c.fill()
    rrect(c, cx - 58, 160, 116, 14, 3)
    c.set_source_rgb(0.1, 0.08, 0.08)
    c.fill()
    rrect(c, cx - 10, 158, 20, 18, 3)
    c.set_source_rgb(*GOLD)
    c.fill()
    # sack arm (left) and waving arm (right)
    c.save()
    c.translate(cx + 42, 116)
    c.rotate(-1.0 - 0.6 * math.sin(t * 2))
    rrect(c, -10, -60, 22, 64, 10)
    c.set_source_rgb(*RED)
    c.fill()
    circle(c, 1, -64, 12)
    c.set_source_rgb(*SNOW)
    c.fill()
    circle(c, 1, -74, 10)
    c.set_source_rgb(0.15, 0.1, 0.08)
    c.fill()
    c.restore()
    ellipse(c, cx - 66, 170, 34, 38)
    c.set_source(lin(cx - 100, 0, cx - 32, 0, [(0, (0.7, 0.5, 0.3)), (1, (0.45, 0.3, 0.15))]))
    c.fill()
    gfx.blit(c, objects.render("gift", 34), cx - 70, 128)
    # head
    circle(c, cx, 70, 28)
    c.set_source_rgb(1.0, 0.82, 0.7)
    c.fill()
    c.move_to(cx - 30, 70)
    c.curve_to(cx - 34, 120, cx + 34, 120, cx + 30, 70)
    c.curve_to(cx + 16, 84, cx - 16, 84, cx - 30, 70)
    c.set_source_rgb(*SNOW)
    c.fill()
    ellipse(c, cx, 80, 14, 6)
    c.fill()
    blink = frame == 6
    for x in (cx - 10, cx + 10):
        if blink:
            c.move_to(x - 4, 64)
            c.line_to(x + 4, 64)
            c.set_source_rgb(0.1, 0.1, 0.1)
            c.set_line_width(2)
            c.stroke()
        else:
            circle(c, x, 64, 3.2)
            c.set_source_rgb(0.1, 0.1, 0.1)
            c.fill()
    circle(c, cx, 72, 5)
    c.set_source_rgb(0.95, 0.55, 0.5)
    c.fill()
    c.move_to(cx - 30, 52)
    c.curve_to(cx - 20, 10, cx + 30, 0, cx + 50, 36 + 4 * math.sin(t))
    c.line_to(cx + 30, 50)
    c.close_path()
    c.set_source_rgb(*RED)
    c.fill()
    rrect(c, cx - 34, 44, 68, 14, 7)
    c.set_source_rgb(*SNOW)
    c.fill()
    circle(c, cx + 52, 38 + 4 * math.sin(t), 8)
    c.fill()
    return s


def tree(frame):
    w, h = 240, 400
    s, c = gfx.new(w, h)
    rng = np.random.default_rng(7)
    cx = w / 2
    ellipse(c, cx, 388, 100, 10)
    c.set_source_rgba(0, 0, 0.1, 0.3)
    c.fill()
    rrect(c, cx - 16, 340, 32, 46, 3)
    c.set_source_rgb(*WOOD_D)
    c.fill()
    scenes.pine(c, cx, 350, 320, (0.08, 0.4, 0.2), snow=True, trunk=False)
    cols = [RED, GOLD, (0.3, 0.6, 1.0), (0.4, 1.0, 0.5), (1, 0.6, 0.9)]
    for i in range(34):
        tt = 0.2 + 0.78 * rng.random()
        y = 350 - 320 + tt * 300
        x = cx + (rng.random() - 0.5) * 190 * tt
        col = cols[i % 5]
        on = (i + frame) % 3 != 0
        if on:
            gfx.glow(c, x, y, 13, col, 0.7)
        circle(c, x, y, 4.5)
        c.set_source_rgb(*(gfx.shade(col, 1.5) if on else gfx.shade(col, 0.5)))
        c.fill()
    for i in range(6):
        x = cx - 70 + i * 28
        gfx.blit(c, objects.render(["gift", "gift", "gift"][i % 3], 38,
                                   main=[RED, (0.2, 0.5, 0.9), GOLD][i % 3]), x, 372)
    star_path(c, cx, 32, 24, 10)
    c.set_source(rad(cx, 28, 2, 24, [(0, (1, 1, 0.8)), (1, GOLD)]))
    c.fill()
    gfx.glow(c, cx, 32, 40 + 8 * frame, WARM, 0.5)
    return s


def santa_face(frame):
    w = h = 92
    s, c = gfx.new(w, h)
    cx, cy = 46, 50
    circle(c, cx, cy, 28)
    c.set_source_rgb(1.0, 0.82, 0.7)
    c.fill()
    c.move_to(cx - 32, cy)
    c.curve_to(cx - 36, cy + 50, cx + 36, cy + 50, cx + 32, cy)
    c.curve_to(cx + 18, cy + 14, cx - 18, cy + 14, cx - 32, cy)
    c.set_source_rgb(*SNOW)
    c.fill()
    for x in (cx - 10, cx + 10):
        if frame == 2:
            c.move_to(x - 5, cy - 4)
            c.curve_to(x - 2, cy - 8, x + 2, cy - 8, x + 5, cy - 4)
            c.set_source_rgb(0.1, 0.1, 0.1)
            c.set_line_width(2.2)
            c.stroke()
        else:
            ry = 3.4 if frame == 1 else 1.6
            ellipse(c, x, cy - 5, 3, ry)
            c.set_source_rgb(0.1, 0.1, 0.1)
            c.fill()
    circle(c, cx, cy + 3, 5)
    c.set_source_rgb(0.95, 0.5, 0.45)
    c.fill()
    for x in (cx - 18, cx + 18):
        circle(c, x, cy + 4, 5)
        c.set_source_rgba(1, 0.4, 0.4, 0.35)
        c.fill()
    c.arc(cx, cy + 12, 8, 0.2, math.pi - 0.2)
    c.set_source_rgb(0.6, 0.15, 0.15)
    c.set_line_width(2.5)
    c.stroke()
    c.move_to(cx - 28, cy - 16)
    c.curve_to(cx - 20, cy - 50, cx + 24, cy - 56, cx + 40, cy - 30)
    c.line_to(cx + 28, cy - 16)
    c.close_path()
    c.set_source_rgb(*RED)
    c.fill()
    rrect(c, cx - 32, cy - 22, 64, 12, 6)
    c.set_source_rgb(*SNOW)
    c.fill()
    circle(c, cx + 40, cy - 30, 7)
    c.fill()
    return s


def light(frame):
    w, h = 80, 120
    s, c = gfx.new(w, h)
    if frame == 1:
        gfx.glow(c, 40, 70, 40, WARM, 0.7)
    c.move_to(40, 0)
    c.line_to(40, 22)
    c.set_source_rgb(0.15, 0.15, 0.2)
    c.set_line_width(2)
    c.stroke()
    c.save()
    c.translate(20, 20)
    c.scale(0.4, 0.9)
    c.restore()
    o = objects.render("lantern", 96)
    if frame == 2:
        a = gfx.to_array(o)
        a[:, :, :3] = (a[:, :, :3].astype(np.float32) * 0.55).astype(np.uint8)
        o.mark_dirty()
    gfx.blit(c, o, 40, 70)
    return s


def snowy_backdrop(rng, title_space=True):
    s, c = gfx.new(W, H)
    scenes.sky(c, (0.02, 0.05, 0.16), (0.2, 0.3, 0.56), H)
    gfx.stars(c, W, H, rng, 260, 520)
    scenes.moon_disc(c, 860, 120, 44)
    scenes.hills(c, 560, 40, (0.62, 0.7, 0.88), rng)
    for i, x in enumerate(range(-20, W, 120)):
        scenes.house(c, x + 20 * rng.random(), 610, 90, 70 + 30 * (i % 3), (0.25, 0.28, 0.45), (0.15, 0.15, 0.25),
                     rng)
    scenes.hills(c, 640, 30, (0.85, 0.9, 1.0), rng, SNOW)
    for i in range(12):
        scenes.pine(c, rng.random() * W, 700 + 60 * rng.random(), 90 + 80 * rng.random(), GREEN_D)
    gfx.falling_snow(c, W, H, rng, 180)
    gfx.vignette(c, W, H, 0.4)
    return s


# ---------------------------------------------------------------- particles
def particle_texture(size, kind):
    s, c = gfx.new(size, size)
    r = size / 2
    if kind == "snow":
        c.set_source(rad(r, r, 0, r, [(0, (1, 1, 1, 1)), (0.5, (1, 1, 1, 0.8)), (1, (1, 1, 1, 0))]))
        circle(c, r, r, r)
        c.fill()
    else:
        c.set_source(rad(r, r, 0, r, [(0, (1, 1, 0.9, 1)), (0.3, (1, 0.85, 0.4, 0.8)), (1, (1, 0.6, 0.1, 0))]))
        circle(c, r, r, r)
        c.fill()
        star_path(c, r, r, r * 0.95, r * 0.12, 4, 0)
        c.set_source_rgba(1, 1, 0.95, 1)
        c.fill()
    return s


def plist(fields):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
    for k, v in fields:
        out.append("    <key>%s</key>" % k)
        if isinstance(v, bool):
            out.append("    <true/>" if v else "    <false/>")
        elif isinstance(v, int):
            out.append("    <integer>%d</integer>" % v)
        elif isinstance(v, float):
            out.append("    <real>%g</real>" % v)
        elif isinstance(v, str):
            out.append("    <string>%s</string>" % v)
        else:
            out.append("    <array>" + "".join("<real>%g</real>" % x for x in v) + "</array>")
    out += ["</dict>", "</plist>", ""]
    return "\n".join(out)


SNOW_PLIST = [
    ("texture", "main_screen/Partical/snow_flake.png"), ("maxParticles", 180), ("emissionRate", 22.0),
    ("duration", -1.0), ("lifespan", 8.0), ("lifespanVariance", 1.5),
    ("sourceVarianceX", 1100.0), ("sourceVarianceY", 20.0), ("angle", 270.0), ("angleVariance", 12.0),
    ("speed", 150.0), ("speedVariance", 40.0), ("gravityX", 4.0), ("gravityY", -6.0),
    ("startSize", 14.0), ("startSizeVariance", 8.0), ("endSize", 10.0), ("endSizeVariance", 4.0),
    ("startColor", [1.0, 1.0, 1.0, 0.95]), ("startColorVariance", [0.0, 0.0, 0.0, 0.05]),
    ("endColor", [0.9, 0.95, 1.0, 0.6]), ("endColorVariance", [0.0, 0.0, 0.0, 0.0]),
    ("rotatePerSecond", 0.0), ("rotatePerSecondVariance", 30.0), ("blendAdditive", False),
]

SPARKLE_PLIST = [
    ("texture", "Partical/sparkle.png"), ("maxParticles", 90), ("emissionRate", 90.0), ("duration", -1.0),
    ("lifespan", 0.6), ("lifespanVariance", 0.25), ("sourceVarianceX", 10.0), ("sourceVarianceY", 10.0),
    ("angle", 90.0), ("angleVariance", 180.0), ("speed", 60.0), ("speedVariance", 30.0),
    ("gravityX", 0.0), ("gravityY", -40.0), ("startSize", 30.0), ("startSizeVariance", 10.0),
    ("endSize", 6.0), ("endSizeVariance", 2.0), ("startColor", [1.0, 0.85, 0.35, 1.0]),
    ("startColorVariance", [0.0, 0.1, 0.2, 0.0]), ("endColor", [1.0, 0.55, 0.1, 0.0]),
    ("endColorVariance", [0.0, 0.0, 0.0, 0.0]), ("rotatePerSecond", 180.0),
    ("rotatePerSecondVariance", 90.0), ("blendAdditive", True),
]


def write_text(rel, text):
    with open(gfx.path_of(rel), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


# ---------------------------------------------------------------- build
def build_menus():
    rng = np.random.default_rng(11)
    bg = snowy_backdrop(rng)
    gfx.save(bg, "main_screen/MainScreen_bg.png")

    # loading: a framed village scene with its own caption, over the menu backdrop
    s, c = gfx.new(W, H)
    rrect(c, 212, 120, 600, 500, 30)
    c.set_source_rgba(0.02, 0.04, 0.14, 0.72)
    c.fill_preserve()
    c.set_source_rgb(*GOLD)
    c.set_line_width(5)
    c.stroke()
    scenes.string_lights(c, 230, 134, 794, 134, 26, 20, rng)
    t = title_art("Frostmere", 80)
    gfx.blit(c, t, 512, 228)
    c.save()
    gfx.text_path(c, "Loading", 34, True)
    ext = c.text_extents("Loading")
    c.move_to(662 - ext.x_advance, 768 - 440 + 12)
    c.text_path("Loading")
    c.set_source_rgb(*SNOW)
    c.fill()
    c.restore()
    for x in (290, 734):
        scenes.pine(c, x, 590, 130, GREEN)
    gfx.blit(c, objects.render("gift", 50), 330, 575)
    gfx.blit(c, objects.render("snowman", 60), 690, 568)
    gfx.save(s, "loading_landscape.png")

    d, c = gfx.new(14, 14)
    c.set_source(rad(7, 7, 0, 7, [(0, (1, 1, 0.9)), (0.6, GOLD), (1, GOLD + (0,))]))
    circle(c, 7, 7, 7)
    c.fill()
    gfx.save(d, "Loadinddot.png")

    fw, fh = 460, 44
    f, c = gfx.new(fw, fh)
    rrect(c, 1, 1, fw - 2, fh - 2, fh / 2 - 1)
    c.set_source(lin(0, 0, 0, fh, [(0, shade(GOLD, 1.3)), (1, GOLD_D)]))
    c.fill()
    rrect(c, 6, 6, fw - 12, fh - 12, fh / 2 - 6)
    c.set_source_rgb(0.05, 0.07, 0.18)
    c.fill()
    gfx.save(f, "Loadindbar_1.png")
    # fill: visible 438 x 22 plus 10 transparent px on the right, so that drawn at x 518
    # (5 right of the frame) the visible part is centred in the frame's 448 px inside.
    vw, vh = 438, 22
    b, c = gfx.new(vw + 10, vh)
    rrect(c, 0, 0, vw, vh, vh / 2)
    c.set_source(lin(0, 0, 0, vh, [(0, (1.0, 0.55, 0.55)), (0.5, RED), (1, RED_D)]))
    c.fill()
    c.save()
    rrect(c, 0, 0, vw, vh, vh / 2)
    c.clip()
    for x in range(-20, vw + 20, 22):
        c.move_to(x, vh)
        c.line_to(x + 10, vh)
        c.line_to(x + 22, 0)
        c.line_to(x + 12, 0)
        c.close_path()
    c.set_source_rgba(1, 1, 1, 0.35)
    c.fill()
    c.rectangle(0, 3, vw, 5)
    c.set_source_rgba(1, 1, 1, 0.3)
    c.fill()
    c.restore()
    gfx.save(b, "Loadindbar_2.png")

    gfx.save(title_art("Frostmere", 96), "main_screen/name/Frostmere.png")
    gfx.save(title_art("Vesk", 92, grad=lin(0, 0, 0, 100, [(0, (1, 0.95, 0.6)), (0.5, GOLD), (1, GOLD_D)])),
             "main_screen/name/Vesk.png")
    for k in range(1, 13):
        gfx.save(santa(k), "main_screen/santa/Santa_%d.png" % k)
    for k in range(1, 4):
        gfx.save(tree(k), "main_screen/frostmere_tree/frostmeretree_%d.png" % k)
        gfx.save(santa_face(k), "main_screen/santa_face/SantaFace_%d.png" % k)
    for k in (1, 2):
        gfx.save(light(k), "main_screen/light/Light_%d.png" % k)
    gfx.save(objects.render("santa_hat", 100), "main_screen/Santa_Hat.png")
    gfx.save(pill_button(210, 84, "PLAY"), "main_screen/btns/play.png")
    gfx.save(round_button(84, icon_speaker, (0.2, 0.45, 0.85)), "main_screen/btns/sound.png")
    gfx.save(round_button(84, lambda c: icon_speaker(c, True), (0.35, 0.38, 0.48)), "main_screen/btns/mute.png")
    gfx.save(round_button(84, icon_pause, (0.2, 0.45, 0.85)), "main_screen/btns/pause.png")
    gfx.save(round_button(84, icon_more, GREEN), "mmore_btn.png")

    gfx.save(particle_texture(32, "snow"), "main_screen/Partical/snow_flake.png")
    write_text("main_screen/Partical/Snow.plist", plist(SNOW_PLIST))
    gfx.save(particle_texture(32, "spark"), "Partical/sparkle.png")
    write_text("Partical/Object_Found_plist.plist", plist(SPARKLE_PLIST))


def build_hud_and_panels():
    gfx.save(round_button(84, icon_menu, (0.2, 0.45, 0.85)), "level_1/menu.png")
    gfx.save(object_panel(), "level_1/Object Panel.png")
    gfx.save(bar(220, 56, "SCORE", bar_star), "level_1/score.png")
    gfx.save(bar(220, 56, "TIME", bar_clock), "level_1/time.png")
    gfx.save(hint_button(), "level_1/hint.png")

    pw, ph = 520, 440
    s, c = gfx.new(pw, ph)
    rrect(c, 6, 12, pw - 12, ph - 14, 36)
    c.set_source_rgba(0, 0, 0.08, 0.5)
    c.fill()
    rrect(c, 4, 4, pw - 8, ph - 12, 36)
    c.set_source(lin(0, 0, 0, ph, [(0, shade(GOLD, 1.3)), (1, GOLD_D)]))
    c.fill()
    rrect(c, 16, 16, pw - 32, ph - 36, 28)
    c.set_source(lin(0, 16, 0, ph, [(0, (0.14, 0.22, 0.46)), (1, (0.04, 0.06, 0.18))]))
    c.fill()
    rng = np.random.default_rng(5)
    c.save()
    rrect(c, 16, 16, pw - 32, ph - 36, 28)
    c.clip()
    gfx.stars(c, pw, ph, rng, 70)
    gfx.falling_snow(c, pw, ph, rng, 60, alpha=0.5)
    scenes.hills(c, ph - 40, 10, (0.8, 0.86, 0.98), rng, SNOW)
    c.restore()
    for x in (60, pw - 60):
        gfx.blit(c, objects.render("holly", 70), x, 40)
    scenes.garland(c, 40, 22, pw - 40, 22, 30, rng)
    gfx.save(s, "GameOver/GameOver_panel.png")

    gfx.save(plain_title("Time's Up!", 62), "GameOver/txt.png")
    gfx.save(plain_title("Paused", 66), "Pause_screen/Pause_txt.png")
    gfx.save(plain_title("Level Complete!", 54), "Level_Complit/Levelcomplet_txt.png")
    gfx.save(round_button(88, icon_home, (0.2, 0.45, 0.85)), "GameOver/home.png")
    gfx.save(round_button(88, icon_retry, (0.85, 0.45, 0.1)), "GameOver/refresh.png")
    gfx.save(round_button(88, icon_play, GREEN), "Pause_screen/resume.png")
    gfx.save(round_button(88, icon_arrow, GREEN), "Level_Complit/next.png")


def build_level_select(composites):
    rng = np.random.default_rng(21)
    s = snowy_backdrop(rng)
    c = __import__("cairo").Context(s)
    scenes.string_lights(c, 0, 10, 1024, 10, 40, 30, rng)
    t = plain_title("Choose a Level", 54)
    gfx.blit(c, t, 512, 70)
    gfx.save(s, "level_screen/bg.png")
    gfx.save(round_button(84, icon_home, (0.2, 0.45, 0.85)), "level_screen/btns/home.png")
    gfx.save(round_button(88, icon_arrow, GREEN), "level_screen/btns/next.png")
    gfx.save(round_button(88, lambda c: icon_arrow(c, True), GREEN), "level_screen/btns/previous.png")
    for n in range(1, 11):
        fw, fh = 420, 320
        f, c = gfx.new(fw, fh)
        rrect(c, 4, 8, fw - 8, fh - 10, 22)
        c.set_source_rgba(0, 0, 0.08, 0.5)
        c.fill()
        rrect(c, 2, 2, fw - 4, fh - 8, 22)
        c.set_source(lin(0, 0, fw, fh, [(0, shade(GOLD, 1.35)), (0.5, GOLD), (1, GOLD_D)]))
        c.fill()
        rrect(c, 14, 14, fw - 28, fh - 34, 14)
        c.save()
        c.clip()
        thumb = gfx.scaled(composites[n], fw - 28, int((fw - 28) * 0.75))
        c.set_source_surface(thumb, 14, 14 - ((fw - 28) * 0.75 - (fh - 34)) / 2)
        c.paint()
        c.restore()
        rrect(c, fw / 2 - 90, fh - 58, 180, 48, 24)
        c.set_source(lin(0, fh - 58, 0, fh - 10, [(0, shade(RED, 1.4)), (1, RED_D)]))
        c.fill_preserve()
        c.set_source_rgb(*GOLD)
        c.set_line_width(3)
        c.stroke()
        centred_text(c, "Level %d" % n, fw / 2, fh - 35, 30, WHITE, RED_D, 3)
        gfx.blit(c, objects.render("holly", 52), 34, 34)
        gfx.save(f, "level_screen/levels/Level_%d.png" % n)


def build_font():
    shutil.copyfile("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", gfx.path_of("fonts/arial.ttf"))
    shutil.copyfile("/usr/share/doc/fonts-liberation2/copyright", gfx.path_of("fonts/LICENSE"))
