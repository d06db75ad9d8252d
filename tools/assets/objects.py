"""Hidden-object drawings. Each painter draws into a 100 x 100 box (y down).

A painter takes (c, m, a): the context, a main colour and an accent colour, so
the same shape can be recoloured for decoys that blend a target into a scene.
"""
import math

import cairo

from gfx import (BLACK, GOLD, GOLD_D, GREEN, GREEN_D, RED, RED_D, SNOW, WHITE, WOOD, WOOD_D,
                 circle, crop, ellipse, lin, new, rad, rrect, shade, snowflake_path, star_path)

OUT_COL = (0.12, 0.07, 0.05)


def _fs(c, fill, lw=2.2, outline=OUT_COL):
    if isinstance(fill, cairo.Pattern):
        c.set_source(fill)
    else:
        c.set_source_rgb(*fill)
    c.fill_preserve()
    c.set_source_rgb(*outline)
    c.set_line_width(lw)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.stroke()


def _shine(c, x0, y0, x1, y1, col):
    return lin(x0, y0, x1, y1, [(0, shade(col, 1.45)), (0.45, col), (1, shade(col, 0.55))])


def bell(c, m, a):
    c.move_to(50, 12)
    c.curve_to(28, 14, 26, 40, 24, 62)
    c.curve_to(22, 74, 12, 78, 12, 84)
    c.line_to(88, 84)
    c.curve_to(88, 78, 78, 74, 76, 62)
    c.curve_to(74, 40, 72, 14, 50, 12)
    _fs(c, _shine(c, 14, 0, 86, 0, m))
    circle(c, 50, 90, 7)
    _fs(c, shade(m, 0.8))
    circle(c, 50, 9, 5)
    _fs(c, shade(m, 0.8))
    c.move_to(16, 74)
    c.curve_to(40, 68, 60, 68, 84, 74)
    c.set_source_rgb(*a)
    c.set_line_width(5)
    c.stroke()


def mitten(c, m, a):
    c.move_to(30, 80)
    c.curve_to(22, 60, 18, 30, 34, 14)
    c.curve_to(48, 2, 70, 8, 72, 30)
    c.line_to(74, 44)
    c.curve_to(84, 36, 94, 42, 90, 52)
    c.curve_to(86, 62, 78, 68, 72, 80)
    c.close_path()
    _fs(c, _shine(c, 20, 0, 90, 0, m))
    rrect(c, 24, 76, 54, 18, 5)
    _fs(c, a)
    for i in range(3):
        star_path(c, 44 + (i - 1) * 12, 44 + (i % 2) * 10, 5, 2, 5)
        c.set_source_rgb(*a)
        c.fill()


def candy_cane(c, m, a):
    c.save()
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.move_to(62, 96)
    c.line_to(62, 30)
    c.arc_negative(44, 30, 18, 0, math.pi)
    c.line_to(26, 40)
    c.set_source_rgb(*OUT_COL)
    c.set_line_width(17)
    c.stroke_preserve()
    c.set_source_rgb(*a)
    c.set_line_width(13)
    c.stroke_preserve()
    c.set_source_rgb(*m)
    c.set_dash([7, 8])
    c.stroke()
    c.restore()


def star(c, m, a):
    star_path(c, 50, 52, 48, 21, 5)
    _fs(c, rad(44, 40, 2, 50, [(0, shade(m, 1.6)), (0.5, m), (1, shade(m, 0.6))]))
    star_path(c, 50, 52, 22, 10, 5)
    c.set_source_rgba(1, 1, 1, 0.35)
    c.fill()


def ornament(c, m, a):
    circle(c, 50, 56, 40)
    _fs(c, rad(36, 42, 3, 46, [(0, shade(m, 1.7)), (0.4, m), (1, shade(m, 0.45))]))
    c.save()
    circle(c, 50, 56, 40)
    c.clip()
    for dy in (-10, 12):
        c.move_to(8, 56 + dy)
        c.curve_to(30, 64 + dy, 70, 64 + dy, 92, 56 + dy)
    c.set_source_rgb(*a)
    c.set_line_width(6)
    c.stroke()
    c.restore()
    rrect(c, 40, 8, 20, 12, 2)
    _fs(c, GOLD)


def gift(c, m, a):
    rrect(c, 10, 36, 80, 60, 3)
    _fs(c, _shine(c, 10, 0, 90, 0, m))
    rrect(c, 6, 26, 88, 16, 3)
    _fs(c, shade(m, 1.15))
    c.rectangle(44, 26, 12, 70)
    _fs(c, a, 1.5)
    for s in (-1, 1):
        c.move_to(50, 26)
        c.curve_to(50 + s * 30, 2, 50 + s * 36, 24, 50, 26)
        _fs(c, a, 1.8)


def stocking(c, m, a):
    c.move_to(30, 22)
    c.line_to(66, 22)
    c.line_to(66, 62)
    c.curve_to(66, 74, 84, 70, 90, 80)
    c.curve_to(96, 96, 70, 100, 56, 94)
    c.line_to(36, 84)
    c.curve_to(26, 78, 30, 66, 30, 60)
    c.close_path()
    _fs(c, _shine(c, 26, 0, 92, 0, m))
    rrect(c, 24, 6, 48, 20, 5)
    _fs(c, a)
    ellipse(c, 78, 88, 10, 7)
    c.set_source_rgba(*a, 0.9)
    c.fill()


def gingerbread(c, m, a):
    c.move_to(0, 0)
    circle(c, 50, 20, 16)
    _fs(c, m)
    c.move_to(38, 32)
    c.curve_to(22, 36, 8, 36, 8, 46)
    c.curve_to(8, 56, 28, 52, 34, 52)
    c.line_to(30, 80)
    c.curve_to(26, 94, 42, 98, 46, 86)
    c.line_to(50, 74)
    c.line_to(54, 86)
    c.curve_to(58, 98, 74, 94, 70, 80)
    c.line_to(66, 52)
    c.curve_to(72, 52, 92, 56, 92, 46)
    c.curve_to(92, 36, 78, 36, 62, 32)
    c.close_path()
    _fs(c, m)
    c.set_source_rgb(*WHITE)
    for x in (44, 56):
        circle(c, x, 17, 2.5)
        c.fill()
    c.arc(50, 22, 7, 0.3, math.pi - 0.3)
    c.set_line_width(2)
    c.stroke()
    for y in (46, 58):
        circle(c, 50, y, 3.5)
        c.set_source_rgb(*a)
        c.fill()
    c.set_source_rgb(*WHITE)
    c.set_line_width(2.5)
    for x in (14, 86):
        c.move_to(x, 41)
        c.line_to(x, 51)
        c.stroke()


def snowflake(c, m, a):
    c.set_source_rgb(*shade(m, 0.55))
    snowflake_path(c, 50, 50, 46, 9)
    c.set_source_rgb(*m)
    snowflake_path(c, 50, 50, 46, 5)
    circle(c, 50, 50, 7)
    c.set_source_rgb(*a)
    c.fill()


def pine_cone(c, m, a):
    ellipse(c, 50, 58, 28, 38)
    _fs(c, shade(m, 0.6))
    for row in range(7):
        y = 28 + row * 10
        wdt = 26 * math.sin(math.pi * (row + 1) / 8)
        n = 3 if row % 2 == 0 else 2
        for i in range(n):
            x = 50 + (i - (n - 1) / 2) * (wdt * 0.75)
            ellipse(c, x, y, 9, 6)
            _fs(c, _shine(c, x - 9, y - 6, x + 9, y + 6, m), 1.4)
    c.move_to(50, 20)
    c.line_to(50, 6)
    c.set_line_width(4)
    c.set_source_rgb(*WOOD_D)
    c.stroke()
    ellipse(c, 62, 8, 12, 5)
    _fs(c, a, 1.4)


def sled(c, m, a):
    c.move_to(6, 78)
    c.line_to(82, 78)
    c.curve_to(98, 78, 98, 58, 86, 58)
    c.set_source_rgb(*OUT_COL)
    c.set_line_width(8)
    c.stroke_preserve()
    c.set_source_rgb(*a)
    c.set_line_width(5)
    c.stroke()
    for x in (22, 66):
        c.rectangle(x, 60, 6, 18)
        _fs(c, shade(m, 0.7), 1.5)
    rrect(c, 8, 46, 80, 16, 4)
    _fs(c, _shine(c, 0, 46, 0, 62, m))
    for x in (28, 48, 68):
        c.move_to(x, 48)
        c.line_to(x, 60)
    c.set_source_rgb(*shade(m, 0.6))
    c.set_line_width(1.5)
    c.stroke()


def skate(c, m, a):
    c.move_to(20, 10)
    c.line_to(50, 10)
    c.line_to(52, 48)
    c.curve_to(70, 50, 90, 54, 90, 66)
    c.line_to(90, 72)
    c.line_to(16, 72)
    c.curve_to(14, 50, 18, 30, 20, 10)
    c.close_path()
    _fs(c, _shine(c, 14, 0, 90, 0, m))
    for i in range(4):
        circle(c, 46, 20 + i * 8, 2)
        c.set_source_rgb(*a)
        c.fill()
    c.move_to(10, 86)
    c.line_to(92, 86)
    c.curve_to(98, 86, 98, 78, 94, 78)
    c.set_source_rgb(*OUT_COL)
    c.set_line_width(6)
    c.stroke_preserve()
    c.set_source_rgb(0.85, 0.9, 0.95)
    c.set_line_width(3.5)
    c.stroke()
    for x in (28, 74):
        c.rectangle(x, 72, 4, 14)
        _fs(c, (0.7, 0.74, 0.8), 1.2)


def lantern(c, m, a):
    c.arc(50, 14, 8, math.pi, 0)
    c.set_line_width(3)
    c.set_source_rgb(*OUT_COL)
    c.stroke()
    c.move_to(30, 28)
    c.line_to(70, 28)
    c.line_to(60, 16)
    c.line_to(40, 16)
    c.close_path()
    _fs(c, m)
    rrect(c, 30, 28, 40, 54, 3)
    _fs(c, rad(50, 56, 2, 30, [(0, (1, 0.97, 0.7)), (0.5, (1, 0.75, 0.3)), (1, (0.8, 0.4, 0.1))]))
    for x in (30, 50, 70):
        c.move_to(x, 28)
        c.line_to(x, 82)
    c.set_source_rgb(*m)
    c.set_line_width(3)
    c.stroke()
    rrect(c, 26, 82, 48, 10, 2)
    _fs(c, m)
    ellipse(c, 50, 60, 4, 8)
    c.set_source_rgb(1, 1, 0.9)
    c.fill()


def teddy(c, m, a):
    for x in (28, 72):
        circle(c, x, 18, 11)
        _fs(c, m)
    circle(c, 50, 32, 24)
    _fs(c, rad(44, 26, 2, 28, [(0, shade(m, 1.3)), (1, m)]))
    ellipse(c, 50, 40, 10, 7)
    _fs(c, shade(m, 1.4), 1.2)
    circle(c, 50, 37, 3)
    c.set_source_rgb(*OUT_COL)
    c.fill()
    for x in (41, 59):
        circle(c, x, 28, 2.8)
        c.fill()
    ellipse(c, 50, 74, 26, 24)
    _fs(c, m)
    for x in (26, 74):
        ellipse(c, x, 92, 11, 7)
        _fs(c, m)
    ellipse(c, 50, 76, 14, 13)
    _fs(c, shade(m, 1.3), 1.2)
    c.move_to(38, 54)
    c.line_to(62, 54)
    c.line_to(54, 60)
    c.line_to(46, 60)
    c.close_path()
    _fs(c, a, 1.4)


def drum(c, m, a):
    c.rectangle(12, 30, 76, 52)
    _fs(c, _shine(c, 12, 0, 88, 0, m))
    c.move_to(12, 30)
    for i in range(6):
        x = 12 + i * 15.2
        c.line_to(x + 7.6, 82)
        c.line_to(x + 15.2, 30)
    c.set_source_rgb(*GOLD)
    c.set_line_width(2.5)
    c.stroke()
    ellipse(c, 50, 30, 38, 10)
    _fs(c, (0.96, 0.93, 0.86))
    for y in (30, 82):
        rrect(c, 10, y - 4, 80, 8, 3)
        _fs(c, a, 1.5)
    c.set_line_width(4)
    c.set_source_rgb(*WOOD)
    c.move_to(30, 4)
    c.line_to(46, 26)
    c.move_to(74, 2)
    c.line_to(56, 26)
    c.stroke()


def candle(c, m, a):
    c.save()
    c.set_source(rad(50, 14, 1, 16, [(0, (1, 0.95, 0.6, 0.9)), (1, (1, 0.7, 0.2, 0))]))
    circle(c, 50, 14, 16)
    c.fill()
    c.restore()
    c.move_to(50, 2)
    c.curve_to(58, 14, 56, 24, 50, 24)
    c.curve_to(44, 24, 42, 14, 50, 2)
    _fs(c, lin(0, 2, 0, 24, [(0, (1, 0.95, 0.5)), (1, (1, 0.55, 0.1))]), 1.2)
    rrect(c, 36, 28, 28, 64, 3)
    _fs(c, _shine(c, 36, 0, 64, 0, m))
    c.move_to(36, 34)
    c.curve_to(42, 44, 46, 36, 50, 46)
    c.curve_to(54, 36, 58, 42, 64, 34)
    c.set_source_rgb(*shade(m, 1.4))
    c.set_line_width(3)
    c.stroke()
    ellipse(c, 50, 94, 24, 5)
    _fs(c, a)


def holly(c, m, a):
    for ang in (-0.5, 0.5, 3.14):
        c.save()
        c.translate(50, 56)
        c.rotate(ang - 1.57)
        c.move_to(0, 0)
        pts = 4
        for i in range(pts + 1):
            t = i / pts
            c.line_to(42 * t, -10 * math.sin(math.pi * t) - (4 if i % 2 else -2))
        for i in range(pts, -1, -1):
            t = i / pts
            c.line_to(42 * t, 10 * math.sin(math.pi * t) + (4 if i % 2 else -2))
        c.close_path()
        _fs(c, _shine(c, 0, -10, 0, 10, m), 1.6)
        c.restore()
    for (x, y) in ((44, 50), (56, 50), (50, 60)):
        circle(c, x, y, 8)
        _fs(c, rad(x - 2, y - 2, 1, 8, [(0, shade(a, 1.6)), (1, a)]), 1.5)


def santa_hat(c, m, a):
    c.move_to(14, 80)
    c.curve_to(20, 40, 50, 10, 80, 22)
    c.curve_to(90, 28, 92, 44, 86, 52)
    c.curve_to(84, 40, 76, 38, 74, 46)
    c.line_to(86, 80)
    c.close_path()
    _fs(c, _shine(c, 14, 0, 86, 0, m))
    rrect(c, 8, 74, 84, 20, 9)
    _fs(c, a)
    circle(c, 86, 56, 10)
    _fs(c, a)


def scarf(c, m, a):
    c.move_to(10, 20)
    c.curve_to(40, 34, 70, 34, 92, 18)
    c.line_to(94, 36)
    c.curve_to(76, 50, 70, 50, 64, 50)
    c.line_to(70, 90)
    c.line_to(50, 92)
    c.line_to(46, 50)
    c.curve_to(30, 48, 16, 44, 8, 38)
    c.close_path()
    _fs(c, _shine(c, 8, 0, 94, 0, m))
    c.set_source_rgb(*a)
    c.set_line_width(4)
    for y in (62, 74):
        c.move_to(48, y)
        c.line_to(68, y - 1)
    c.stroke()
    for x in range(50, 70, 5):
        c.move_to(x, 92)
        c.line_to(x + 1, 99)
    c.set_line_width(2)
    c.stroke()


def key(c, m, a):
    circle(c, 26, 50, 20)
    c.new_sub_path()
    c.arc_negative(26, 50, 9, 2 * math.pi, 0)
    _fs(c, _shine(c, 6, 30, 46, 70, m))
    c.move_to(44, 45)
    c.line_to(94, 45)
    c.line_to(94, 55)
    c.line_to(88, 55)
    c.line_to(88, 66)
    c.line_to(80, 66)
    c.line_to(80, 55)
    c.line_to(74, 55)
    c.line_to(74, 63)
    c.line_to(66, 63)
    c.line_to(66, 55)
    c.line_to(44, 55)
    c.close_path()
    _fs(c, _shine(c, 0, 45, 0, 66, m))


def cookie(c, m, a):
    circle(c, 50, 50, 44)
    _fs(c, rad(44, 44, 2, 46, [(0, shade(m, 1.25)), (1, shade(m, 0.85))]))
    c.new_sub_path()
    for i in range(24):
        ang = i * math.pi / 12
        r = 34 + (4 if i % 2 else 0)
        c.line_to(50 + r * math.cos(ang), 50 + r * math.sin(ang))
    c.close_path()
    c.set_source_rgb(*WHITE)
    c.fill()
    for i, (x, y) in enumerate(((40, 38), (62, 42), (50, 60), (34, 58), (64, 62))):
        circle(c, x, y, 4)
        c.set_source_rgb(*(a if i % 2 else RED))
        c.fill()


def mug(c, m, a):
    c.new_sub_path()
    c.arc(76, 52, 14, -math.pi / 2, math.pi / 2)
    c.set_source_rgb(*OUT_COL)
    c.set_line_width(11)
    c.stroke()
    c.new_sub_path()
    c.arc(76, 52, 14, -math.pi / 2, math.pi / 2)
    c.set_source_rgb(*m)
    c.set_line_width(7)
    c.stroke()
    c.move_to(14, 28)
    c.line_to(74, 28)
    c.line_to(70, 88)
    c.curve_to(60, 94, 28, 94, 18, 88)
    c.close_path()
    _fs(c, _shine(c, 14, 0, 74, 0, m))
    ellipse(c, 44, 28, 30, 6)
    _fs(c, (0.45, 0.25, 0.12), 1.6)
    ellipse(c, 44, 56, 12, 10)
    c.set_source_rgb(*a)
    c.fill()
    for x in (36, 50):
        c.move_to(x, 20)
        c.curve_to(x - 6, 12, x + 6, 8, x, 0)
    c.set_source_rgba(1, 1, 1, 0.7)
    c.set_line_width(2.5)
    c.stroke()


def snowman(c, m, a):
    circle(c, 50, 70, 26)
    _fs(c, rad(44, 62, 2, 28, [(0, WHITE), (1, m)]))
    circle(c, 50, 32, 18)
    _fs(c, rad(45, 26, 2, 20, [(0, WHITE), (1, m)]))
    rrect(c, 36, 2, 28, 18, 2)
    _fs(c, (0.15, 0.15, 0.2))
    rrect(c, 30, 16, 40, 5, 2)
    _fs(c, (0.15, 0.15, 0.2))
    c.move_to(50, 34)
    c.line_to(64, 37)
    c.line_to(50, 38)
    c.close_path()
    c.set_source_rgb(1, 0.5, 0.1)
    c.fill()
    c.set_source_rgb(*OUT_COL)
    for x in (44, 56):
        circle(c, x, 29, 2.2)
        c.fill()
    for y in (60, 72, 84):
        circle(c, 50, y, 2.5)
        c.fill()
    rrect(c, 30, 46, 40, 8, 4)
    _fs(c, a, 1.5)


def bow(c, m, a):
    for s in (-1, 1):
        c.move_to(50, 44)
        c.curve_to(50 + s * 20, 10, 50 + s * 50, 16, 50 + s * 44, 44)
        c.curve_to(50 + s * 40, 60, 50 + s * 20, 56, 50, 44)
        _fs(c, _shine(c, 0, 10, 0, 60, m))
        c.move_to(50 + s * 4, 48)
        c.line_to(50 + s * 30, 92)
        c.line_to(50 + s * 18, 88)
        c.line_to(50 + s * 12, 96)
        c.line_to(50 - s * 4, 50)
        c.close_path()
        _fs(c, shade(m, 0.85))
    ellipse(c, 50, 45, 9, 10)
    _fs(c, a)


def acorn(c, m, a):
    ellipse(c, 50, 62, 26, 32)
    _fs(c, _shine(c, 24, 0, 76, 0, m))
    c.move_to(20, 44)
    c.curve_to(20, 14, 80, 14, 80, 44)
    c.curve_to(66, 50, 34, 50, 20, 44)
    _fs(c, a)
    c.move_to(50, 20)
    c.line_to(54, 6)
    c.set_line_width(4)
    c.set_source_rgb(*WOOD_D)
    c.stroke()


def soldier(c, m, a):
    rrect(c, 38, 2, 24, 26, 4)
    _fs(c, (0.12, 0.1, 0.14))
    circle(c, 50, 36, 10)
    _fs(c, (1.0, 0.82, 0.68))
    rrect(c, 36, 44, 28, 28, 3)
    _fs(c, _shine(c, 36, 0, 64, 0, m))
    c.move_to(36, 48)
    c.line_to(64, 68)
    c.move_to(64, 48)
    c.line_to(36, 68)
    c.set_source_rgb(*WHITE)
    c.set_line_width(2.5)
    c.stroke()
    for x in (38, 52):
        rrect(c, x, 72, 10, 24, 2)
        _fs(c, a)
    c.rectangle(68, 20, 4, 60)
    _fs(c, (0.6, 0.6, 0.65), 1.2)


def horn(c, m, a):
    c.move_to(6, 46)
    c.line_to(60, 42)
    c.curve_to(76, 30, 86, 20, 94, 14)
    c.line_to(94, 80)
    c.curve_to(86, 74, 76, 64, 60, 56)
    c.line_to(6, 54)
    c.close_path()
    _fs(c, _shine(c, 0, 14, 0, 80, m))
    for x in (24, 36, 48):
        rrect(c, x, 36, 6, 10, 2)
        _fs(c, shade(m, 0.8), 1.2)
    c.move_to(40, 56)
    c.curve_to(44, 80, 30, 92, 20, 88)
    c.set_source_rgb(*a)
    c.set_line_width(4)
    c.stroke()


def watch(c, m, a):
    circle(c, 50, 12, 7)
    c.set_line_width(4)
    c.set_source_rgb(*m)
    c.stroke()
    circle(c, 50, 56, 38)
    _fs(c, _shine(c, 12, 18, 88, 94, m))
    circle(c, 50, 56, 30)
    _fs(c, (0.98, 0.96, 0.9), 1.5)
    c.set_source_rgb(*OUT_COL)
    for i in range(12):
        ang = i * math.pi / 6
        c.move_to(50 + 25 * math.cos(ang), 56 + 25 * math.sin(ang))
        c.line_to(50 + 28 * math.cos(ang), 56 + 28 * math.sin(ang))
    c.set_line_width(2)
    c.stroke()
    c.move_to(50, 56)
    c.line_to(50, 36)
    c.move_to(50, 56)
    c.line_to(64, 62)
    c.set_source_rgb(*a)
    c.set_line_width(3)
    c.stroke()


def teapot(c, m, a):
    c.move_to(20, 50)
    c.curve_to(6, 46, 4, 30, 12, 30)
    c.set_line_width(6)
    c.set_source_rgb(*OUT_COL)
    c.stroke()
    c.move_to(76, 60)
    c.line_to(96, 34)
    c.line_to(92, 30)
    c.line_to(72, 48)
    c.close_path()
    _fs(c, m)
    ellipse(c, 48, 62, 34, 28)
    _fs(c, _shine(c, 14, 0, 82, 0, m))
    ellipse(c, 48, 36, 18, 6)
    _fs(c, shade(m, 0.85))
    circle(c, 48, 26, 5)
    _fs(c, a)
    c.move_to(18, 64)
    c.curve_to(40, 72, 58, 72, 80, 64)
    c.set_source_rgb(*a)
    c.set_line_width(4)
    c.stroke()


def envelope(c, m, a):
    rrect(c, 4, 20, 92, 62, 3)
    _fs(c, _shine(c, 0, 20, 0, 82, m))
    c.move_to(6, 22)
    c.line_to(50, 56)
    c.line_to(94, 22)
    c.set_source_rgb(*shade(m, 0.6))
    c.set_line_width(2.5)
    c.stroke()
    circle(c, 50, 54, 9)
    _fs(c, a, 1.5)


def wreath(c, m, a):
    for i in range(18):
        ang = i * math.pi / 9
        x, y = 50 + 34 * math.cos(ang), 50 + 34 * math.sin(ang)
        ellipse(c, x, y, 13, 10)
        _fs(c, _shine(c, x - 10, y - 10, x + 10, y + 10, m), 1.3)
    for i in range(6):
        ang = i * math.pi / 3 + 0.3
        circle(c, 50 + 34 * math.cos(ang), 50 + 34 * math.sin(ang), 4.5)
        _fs(c, RED, 1.2)
    c.move_to(50, 84)
    c.line_to(38, 98)
    c.move_to(50, 84)
    c.line_to(62, 98)
    c.set_source_rgb(*a)
    c.set_line_width(5)
    c.stroke()
    ellipse(c, 50, 84, 9, 6)
    _fs(c, a, 1.3)


def boot(c, m, a):
    c.move_to(30, 6)
    c.line_to(64, 6)
    c.line_to(64, 56)
    c.curve_to(80, 58, 96, 66, 96, 80)
    c.line_to(96, 92)
    c.line_to(26, 92)
    c.curve_to(26, 70, 30, 40, 30, 6)
    c.close_path()
    _fs(c, _shine(c, 26, 0, 96, 0, m))
    rrect(c, 24, 2, 46, 14, 6)
    _fs(c, a)
    c.rectangle(26, 86, 70, 8)
    _fs(c, shade(m, 0.5), 1.4)


def heart(c, m, a):
    c.move_to(50, 92)
    c.curve_to(10, 64, 2, 40, 14, 24)
    c.curve_to(26, 8, 46, 14, 50, 30)
    c.curve_to(54, 14, 74, 8, 86, 24)
    c.curve_to(98, 40, 90, 64, 50, 92)
    c.close_path()
    _fs(c, rad(36, 34, 2, 56, [(0, shade(m, 1.6)), (0.5, m), (1, shade(m, 0.5))]))
    c.move_to(50, 30)
    c.line_to(50, 4)
    c.set_source_rgb(*a)
    c.set_line_width(3)
    c.stroke()


def moon(c, m, a):
    c.save()
    circle(c, 50, 50, 48)
    c.clip()
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    circle(c, 50, 50, 46)
    circle(c, 66, 40, 36)
    _fs(c, rad(30, 50, 2, 50, [(0, shade(m, 1.5)), (1, m)]))
    c.restore()
    c.new_path()
    circle(c, 24, 60, 4)
    c.set_source_rgba(*shade(m, 0.8), 0.8)
    c.fill()


def book(c, m, a):
    c.move_to(8, 20)
    c.line_to(84, 12)
    c.line_to(92, 76)
    c.line_to(16, 86)
    c.close_path()
    _fs(c, _shine(c, 8, 0, 92, 0, m))
    c.move_to(16, 86)
    c.line_to(18, 94)
    c.line_to(94, 84)
    c.line_to(92, 76)
    _fs(c, (0.96, 0.93, 0.82), 1.6)
    rrect(c, 34, 34, 34, 18, 2)
    _fs(c, a, 1.4)


def horseshoe(c, m, a):
    c.save()
    c.set_line_cap(cairo.LINE_CAP_BUTT)
    c.new_sub_path()
    c.arc(50, 50, 34, math.pi * 0.72, math.pi * 2.28)
    c.set_source_rgb(*OUT_COL)
    c.set_line_width(22)
    c.stroke_preserve()
    c.set_source(_shine(c, 0, 10, 0, 90, m))
    c.set_line_width(17)
    c.stroke()
    c.restore()
    for i in range(6):
        t = math.pi * (0.85 + i * 0.26)
        circle(c, 50 + 34 * math.cos(t), 50 + 34 * math.sin(t), 2.5)
        c.set_source_rgb(*a)
        c.fill()


def lollipop(c, m, a):
    rrect(c, 46, 50, 8, 48, 3)
    _fs(c, (0.97, 0.95, 0.9), 1.5)
    circle(c, 50, 36, 32)
    _fs(c, m)
    c.save()
    circle(c, 50, 36, 30)
    c.clip()
    c.set_source_rgb(*a)
    c.set_line_width(6)
    for i in range(40):
        t = i / 40 * 4 * math.pi
        r = 30 * i / 40
        c.line_to(50 + r * math.cos(t), 36 + r * math.sin(t))
    c.stroke()
    c.restore()


def cupcake(c, m, a):
    c.move_to(22, 54)
    c.line_to(78, 54)
    c.line_to(70, 94)
    c.line_to(30, 94)
    c.close_path()
    _fs(c, _shine(c, 22, 0, 78, 0, a))
    for x in range(30, 76, 8):
        c.move_to(x, 56)
        c.line_to(x + (50 - x) * 0.15, 92)
    c.set_source_rgb(*shade(a, 0.7))
    c.set_line_width(1.5)
    c.stroke()
    c.move_to(16, 56)
    c.curve_to(10, 36, 30, 36, 30, 30)
    c.curve_to(30, 12, 70, 12, 70, 30)
    c.curve_to(70, 36, 90, 36, 84, 56)
    c.close_path()
    _fs(c, rad(40, 30, 2, 40, [(0, WHITE), (1, m)]))
    circle(c, 50, 14, 8)
    _fs(c, RED, 1.5)


def crown(c, m, a):
    c.move_to(8, 84)
    c.line_to(6, 28)
    c.line_to(28, 52)
    c.line_to(50, 14)
    c.line_to(72, 52)
    c.line_to(94, 28)
    c.line_to(92, 84)
    c.close_path()
    _fs(c, _shine(c, 6, 0, 94, 0, m))
    rrect(c, 8, 74, 84, 14, 3)
    _fs(c, shade(m, 0.8))
    for x, col in ((30, a), (50, RED), (70, a)):
        circle(c, x, 81, 4.5)
        _fs(c, col, 1.2)
    for x, y in ((6, 26), (50, 12), (94, 26)):
        circle(c, x, y, 5)
        _fs(c, m, 1.4)


def snow_globe(c, m, a):
    rrect(c, 18, 76, 64, 20, 4)
    _fs(c, _shine(c, 18, 0, 82, 0, a))
    circle(c, 50, 44, 38)
    _fs(c, rad(38, 30, 2, 42, [(0, (0.9, 0.96, 1.0)), (1, m)]))
    c.save()
    circle(c, 50, 44, 37)
    c.clip()
    ellipse(c, 50, 80, 40, 14)
    c.set_source_rgb(*WHITE)
    c.fill()
    c.move_to(50, 30)
    c.line_to(64, 66)
    c.line_to(36, 66)
    c.close_path()
    c.set_source_rgb(*GREEN)
    c.fill()
    c.set_source_rgb(*WHITE)
    for (x, y) in ((30, 30), (66, 24), (40, 50), (70, 44), (56, 16), (26, 50)):
        circle(c, x, y, 2)
        c.fill()
    c.restore()
    circle(c, 36, 28, 8)
    c.set_source_rgba(1, 1, 1, 0.45)
    c.fill()


def mushroom(c, m, a):
    c.move_to(40, 50)
    c.line_to(36, 92)
    c.line_to(64, 92)
    c.line_to(60, 50)
    _fs(c, (0.96, 0.92, 0.82))
    c.move_to(6, 56)
    c.curve_to(6, 10, 94, 10, 94, 56)
    c.close_path()
    _fs(c, _shine(c, 6, 0, 94, 0, m))
    for (x, y, r) in ((30, 36, 6), (54, 26, 7), (74, 42, 5), (46, 46, 4)):
        circle(c, x, y, r)
        c.set_source_rgb(*a)
        c.fill()


def fish(c, m, a):
    c.move_to(8, 50)
    c.curve_to(30, 18, 62, 20, 76, 50)
    c.curve_to(62, 80, 30, 82, 8, 50)
    c.close_path()
    _fs(c, _shine(c, 0, 24, 0, 80, m))
    c.move_to(72, 50)
    c.line_to(96, 30)
    c.line_to(92, 50)
    c.line_to(96, 70)
    c.close_path()
    _fs(c, a)
    circle(c, 24, 44, 4)
    _fs(c, WHITE, 1.5)
    for x in (40, 50, 60):
        c.arc(x, 50, 8, -0.9, 0.9)
        c.set_source_rgb(*shade(m, 0.7))
        c.set_line_width(1.6)
        c.stroke()


def glasses(c, m, a):
    for x in (26, 74):
        circle(c, x, 54, 20)
        c.set_source_rgba(0.85, 0.93, 1.0, 0.6)
        c.fill_preserve()
        c.set_source_rgb(*OUT_COL)
        c.set_line_width(8)
        c.stroke_preserve()
        c.set_source_rgb(*m)
        c.set_line_width(5)
        c.stroke()
    c.move_to(46, 50)
    c.curve_to(48, 44, 52, 44, 54, 50)
    c.set_line_width(4)
    c.stroke()
    c.move_to(6, 50)
    c.line_to(2, 40)
    c.move_to(94, 50)
    c.line_to(98, 40)
    c.stroke()


def umbrella(c, m, a):
    c.move_to(50, 14)
    c.line_to(50, 84)
    c.curve_to(50, 96, 66, 96, 66, 84)
    c.set_line_width(4)
    c.set_source_rgb(*OUT_COL)
    c.stroke()
    c.move_to(4, 52)
    c.curve_to(6, 20, 94, 20, 96, 52)
    for i in range(4):
        x0 = 96 - i * 23
        c.curve_to(x0 - 6, 44, x0 - 17, 44, x0 - 23, 52)
    c.close_path()
    _fs(c, _shine(c, 4, 0, 96, 0, m))
    for x in (27, 50, 73):
        c.move_to(50, 22)
        c.line_to(x, 50)
    c.set_source_rgb(*a)
    c.set_line_width(2)
    c.stroke()


def apple(c, m, a):
    c.move_to(50, 28)
    c.curve_to(30, 14, 6, 26, 10, 54)
    c.curve_to(14, 82, 34, 96, 50, 88)
    c.curve_to(66, 96, 86, 82, 90, 54)
    c.curve_to(94, 26, 70, 14, 50, 28)
    c.close_path()
    _fs(c, rad(36, 40, 2, 50, [(0, shade(m, 1.6)), (0.5, m), (1, shade(m, 0.55))]))
    c.move_to(50, 28)
    c.curve_to(50, 18, 52, 10, 56, 4)
    c.set_line_width(4)
    c.set_source_rgb(*WOOD_D)
    c.stroke()
    ellipse(c, 66, 14, 12, 6)
    _fs(c, a, 1.4)


def feather(c, m, a):
    c.save()
    c.translate(50, 50)
    c.rotate(0.6)
    c.move_to(0, -48)
    c.curve_to(22, -30, 18, 20, 0, 36)
    c.curve_to(-18, 20, -22, -30, 0, -48)
    _fs(c, _shine(c, -20, 0, 20, 0, m))
    c.move_to(0, -44)
    c.line_to(0, 48)
    c.set_line_width(2.5)
    c.set_source_rgb(*a)
    c.stroke()
    for i in range(7):
        y = -34 + i * 9
        for s in (-1, 1):
            c.move_to(0, y)
            c.line_to(s * 12, y - 8)
    c.set_line_width(1.2)
    c.stroke()
    c.restore()


def axe(c, m, a):
    c.save()
    c.translate(50, 50)
    c.rotate(-0.5)
    rrect(c, -4, -44, 8, 92, 3)
    _fs(c, lin(-4, 0, 4, 0, [(0, shade(WOOD, 1.3)), (1, WOOD_D)]))
    c.move_to(2, -40)
    c.line_to(30, -48)
    c.curve_to(38, -34, 38, -18, 30, -6)
    c.line_to(2, -16)
    c.close_path()
    _fs(c, _shine(c, 2, -48, 36, -6, m))
    c.restore()


def trumpet_note(c, m, a):
    c.move_to(30, 80)
    c.line_to(30, 14)
    c.line_to(82, 6)
    c.line_to(82, 70)
    c.set_line_width(7)
    c.set_source_rgb(*m)
    c.stroke()
    for (x, y) in ((22, 80), (74, 72)):
        ellipse(c, x, y, 14, 10)
        _fs(c, m)
    c.move_to(30, 26)
    c.line_to(82, 18)
    c.set_line_width(9)
    c.stroke()


def pretzel(c, m, a):
    c.save()
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.move_to(20, 86)
    c.curve_to(50, 50, 90, 20, 74, 12)
    c.curve_to(60, 4, 50, 30, 50, 44)
    c.curve_to(50, 30, 40, 4, 26, 12)
    c.curve_to(10, 20, 50, 50, 80, 86)
    c.set_source_rgb(*OUT_COL)
    c.set_line_width(15)
    c.stroke_preserve()
    c.set_source_rgb(*m)
    c.set_line_width(11)
    c.stroke()
    c.restore()
    c.set_source_rgb(*WHITE)
    for (x, y) in ((30, 70), (68, 70), (50, 50), (74, 24), (26, 24)):
        c.rectangle(x, y, 3, 2)
        c.fill()


def sock_toy_car(c, m, a):
    rrect(c, 6, 44, 88, 30, 8)
    _fs(c, _shine(c, 0, 44, 0, 74, m))
    c.move_to(24, 46)
    c.line_to(34, 22)
    c.line_to(66, 22)
    c.line_to(78, 46)
    c.close_path()
    _fs(c, shade(m, 1.1))
    for x0, x1 in ((36, 48), (52, 64)):
        c.move_to(x0, 42)
        c.line_to(x0 + 2, 27)
        c.line_to(x1, 27)
        c.line_to(x1 + 2, 42)
        c.close_path()
        _fs(c, (0.75, 0.88, 1.0), 1.4)
    for x in (26, 74):
        circle(c, x, 76, 11)
        _fs(c, (0.15, 0.15, 0.18))
        circle(c, x, 76, 4)
        c.set_source_rgb(*a)
        c.fill()


PAINTERS = {
    "bell": (bell, GOLD, RED), "mitten": (mitten, RED, SNOW), "candy_cane": (candy_cane, RED, WHITE),
    "star": (star, GOLD, WHITE), "ornament": (ornament, (0.15, 0.35, 0.85), GOLD),
    "gift": (gift, (0.15, 0.55, 0.3), RED), "stocking": (stocking, RED, SNOW),
    "gingerbread": (gingerbread, (0.72, 0.42, 0.18), RED), "snowflake": (snowflake, (0.78, 0.9, 1.0), WHITE),
    "pine_cone": (pine_cone, (0.55, 0.35, 0.18), GREEN), "sled": (sled, RED, (0.8, 0.6, 0.2)),
    "skate": (skate, (0.95, 0.94, 0.9), RED), "lantern": (lantern, (0.25, 0.25, 0.3), GOLD),
    "teddy": (teddy, (0.62, 0.4, 0.22), RED), "drum": (drum, RED, GOLD),
    "candle": (candle, (0.85, 0.15, 0.2), GOLD), "holly": (holly, GREEN, RED),
    "santa_hat": (santa_hat, RED, SNOW), "scarf": (scarf, (0.2, 0.45, 0.8), WHITE),
    "key": (key, GOLD, GOLD), "cookie": (cookie, (0.8, 0.55, 0.28), GREEN),
    "mug": (mug, RED, WHITE), "snowman": (snowman, (0.85, 0.9, 1.0), RED),
    "bow": (bow, RED, GOLD), "acorn": (acorn, (0.7, 0.45, 0.2), (0.42, 0.28, 0.14)),
    "soldier": (soldier, RED, (0.1, 0.12, 0.3)), "horn": (horn, GOLD, RED),
    "watch": (watch, GOLD, RED), "teapot": (teapot, (0.9, 0.9, 0.95), (0.2, 0.4, 0.8)),
    "envelope": (envelope, (0.96, 0.92, 0.8), RED), "wreath": (wreath, GREEN, RED),
    "boot": (boot, (0.35, 0.2, 0.1), SNOW), "heart": (heart, RED, GOLD),
    "moon": (moon, (1.0, 0.9, 0.55), GOLD), "book": (book, (0.2, 0.35, 0.7), GOLD),
    "horseshoe": (horseshoe, (0.6, 0.62, 0.68), BLACK), "lollipop": (lollipop, (0.95, 0.4, 0.7), WHITE),
    "cupcake": (cupcake, (0.98, 0.75, 0.85), (0.3, 0.6, 0.9)), "crown": (crown, GOLD, (0.2, 0.5, 0.95)),
    "snow_globe": (snow_globe, (0.55, 0.75, 0.95), WOOD), "mushroom": (mushroom, RED, WHITE),
    "fish": (fish, (0.95, 0.55, 0.2), (0.9, 0.35, 0.1)), "glasses": (glasses, GOLD_D, GOLD),
    "umbrella": (umbrella, (0.4, 0.2, 0.6), GOLD), "apple": (apple, RED, GREEN),
    "feather": (feather, (0.9, 0.85, 0.7), WOOD_D), "axe": (axe, (0.75, 0.78, 0.82), WOOD),
    "note": (trumpet_note, (0.12, 0.1, 0.18), BLACK), "pretzel": (pretzel, (0.6, 0.35, 0.12), WHITE),
    "toy_car": (sock_toy_car, (0.2, 0.5, 0.9), GOLD),
}


def render(kind, long_side, main=None, accent=None, angle=0.0):
    """Render one object tightly cropped so that its longer side is about long_side px."""
    fn, m0, a0 = PAINTERS[kind]
    m = main or m0
    a = accent or a0
    big = 4 * long_side
    s, c = new(big, big)
    c.translate(big / 2, big / 2)
    c.rotate(angle)
    k = long_side / 100.0
    c.scale(k, k)
    c.translate(-50, -50)
    fn(c, m, a)
    s = crop(s, pad=0)
    w, h = s.get_width(), s.get_height()
    f = long_side / max(w, h)
    if abs(f - 1) > 0.04:
        s2, c = new(big, big)
        c.translate(big / 2, big / 2)
        c.rotate(angle)
        c.scale(k * f, k * f)
        c.translate(-50, -50)
        fn(c, m, a)
        s = crop(s2, pad=0)
    return s
