"""Small drawing toolkit shared by every asset painter (cairo + numpy)."""
import math
import os

import cairo
import numpy as np

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets")

# Palette: night blues, snow, warm lights, red and gold accents.
NIGHT0 = (0.04, 0.07, 0.18)
NIGHT1 = (0.10, 0.17, 0.36)
NIGHT2 = (0.20, 0.30, 0.52)
SNOW = (0.95, 0.97, 1.0)
SNOW_SH = (0.72, 0.80, 0.92)
WARM = (1.0, 0.80, 0.42)
WARM2 = (1.0, 0.62, 0.25)
RED = (0.80, 0.10, 0.14)
RED_D = (0.50, 0.05, 0.08)
GOLD = (0.98, 0.78, 0.25)
GOLD_D = (0.70, 0.48, 0.10)
GREEN = (0.10, 0.45, 0.25)
GREEN_D = (0.04, 0.26, 0.14)
WOOD = (0.45, 0.27, 0.14)
WOOD_D = (0.28, 0.16, 0.08)
WHITE = (1, 1, 1)
BLACK = (0, 0, 0)

FONT = "Liberation Sans"


def path_of(rel):
    p = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    return p


def new(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    c = cairo.Context(s)
    return s, c


def save(surface, rel):
    surface.flush()
    surface.write_to_png(path_of(rel))
    return surface


def rgba(c, col, a=1.0):
    if len(col) == 4:
        c.set_source_rgba(*col)
    else:
        c.set_source_rgba(col[0], col[1], col[2], a)


def mix(a, b, t):
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(3))


def shade(col, f):
    if f >= 1:
        return mix(col, WHITE, min(1.0, f - 1))
    return tuple(x * f for x in col)


def lin(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, col in stops:
        if len(col) == 4:
            g.add_color_stop_rgba(off, *col)
        else:
            g.add_color_stop_rgb(off, *col)
    return g


def rad(cx, cy, r0, r1, stops, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r1)
    for off, col in stops:
        if len(col) == 4:
            g.add_color_stop_rgba(off, *col)
        else:
            g.add_color_stop_rgb(off, *col)
    return g


def rrect(c, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    c.close_path()


def ellipse(c, cx, cy, rx, ry):
    c.save()
    c.translate(cx, cy)
    c.scale(max(rx, 1e-3), max(ry, 1e-3))
    c.new_sub_path()
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()


def circle(c, cx, cy, r):
    c.new_sub_path()
    c.arc(cx, cy, r, 0, 2 * math.pi)


def star_path(c, cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    c.new_sub_path()
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        if i == 0:
            c.move_to(cx + r * math.cos(a), cy + r * math.sin(a))
        else:
            c.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    c.close_path()


def glow(c, cx, cy, r, col, a=0.6):
    c.save()
    c.set_source(rad(cx, cy, 0, r, [(0, col + (a,)), (1, col + (0,))]))
    circle(c, cx, cy, r)
    c.fill()
    c.restore()


def fill_stroke(c, fill, stroke=None, lw=2.0):
    if isinstance(fill, cairo.Pattern):
        c.set_source(fill)
    else:
        rgba(c, fill)
    if stroke is None:
        c.fill()
        return
    c.fill_preserve()
    rgba(c, stroke)
    c.set_line_width(lw)
    c.stroke()


def text_path(c, txt, size, bold=True, serif=False):
    c.select_font_face("Liberation Serif" if serif else FONT, cairo.FONT_SLANT_NORMAL,
                       cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    c.set_font_size(size)
    return c.text_extents(txt)


def centred_text(c, txt, cx, cy, size, fill=WHITE, stroke=None, lw=3, bold=True, serif=False):
    ext = text_path(c, txt, size, bold, serif)
    c.move_to(cx - ext.x_advance / 2 - ext.x_bearing * 0, cy - (ext.y_bearing + ext.height / 2))
    c.text_path(txt)
    if stroke is not None:
        rgba(c, stroke)
        c.set_line_width(lw)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.stroke_preserve()
    if isinstance(fill, cairo.Pattern):
        c.set_source(fill)
    else:
        rgba(c, fill)
    c.fill()


def to_array(s):
    s.flush()
    a = np.ndarray((s.get_height(), s.get_stride() // 4, 4), np.uint8, s.get_data())
    return a[:, : s.get_width(), :]


def from_array(arr):
    h, w = arr.shape[:2]
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    to_array(s)[:] = arr
    s.mark_dirty()
    return s


def crop(s, pad=1):
    a = to_array(s)[:, :, 3]
    ys, xs = np.nonzero(a > 8)
    if len(xs) == 0:
        return s
    x0, x1 = max(0, xs.min() - pad), min(s.get_width(), xs.max() + 1 + pad)
    y0, y1 = max(0, ys.min() - pad), min(s.get_height(), ys.max() + 1 + pad)
    out, c = new(x1 - x0, y1 - y0)
    c.set_source_surface(s, -x0, -y0)
    c.paint()
    return out


def load(rel):
    return cairo.ImageSurface.create_from_png(path_of(rel))


def scaled(s, w, h):
    out, c = new(w, h)
    c.scale(w / s.get_width(), h / s.get_height())
    c.set_source_surface(s, 0, 0)
    c.get_source().set_filter(cairo.FILTER_BEST)
    c.paint()
    return out


def blit(c, s, cx, cy, scale=1.0, alpha=1.0):
    """Draw surface s centred at (cx, cy) in image coordinates."""
    c.save()
    c.translate(cx, cy)
    c.scale(scale, scale)
    c.set_source_surface(s, -s.get_width() / 2, -s.get_height() / 2)
    c.get_source().set_filter(cairo.FILTER_GOOD)
    c.paint_with_alpha(alpha)
    c.restore()


def value_noise(w, h, cell, rng, octaves=3):
    """Smooth deterministic noise in 0..1, shape (h, w)."""
    out = np.zeros((h, w))
    amp, total = 1.0, 0.0
    for o in range(octaves):
        cs = max(2, cell // (2 ** o))
        gw, gh = w // cs + 3, h // cs + 3
        g = rng.random((gh, gw))
        ys = np.arange(h) / cs
        xs = np.arange(w) / cs
        y0 = ys.astype(int)
        x0 = xs.astype(int)
        fy = ys - y0
        fx = xs - x0
        fy = fy * fy * (3 - 2 * fy)
        fx = fx * fx * (3 - 2 * fx)
        a = g[y0][:, x0]
        b = g[y0][:, x0 + 1]
        cc = g[y0 + 1][:, x0]
        d = g[y0 + 1][:, x0 + 1]
        top = a + (b - a) * fx[None, :]
        bot = cc + (d - cc) * fx[None, :]
        out += amp * (top + (bot - top) * fy[:, None])
        total += amp
        amp *= 0.5
    return out / total


def add_texture(s, seed, strength=0.06, cell=64):
    """Modulate an opaque picture by soft noise so flat fills look painted."""
    rng = np.random.default_rng(seed)
    a = to_array(s)
    n = value_noise(s.get_width(), s.get_height(), cell, rng)
    f = 1.0 + (n - 0.5) * 2 * strength
    rgb = a[:, :, :3].astype(np.float32) * f[:, :, None]
    a[:, :, :3] = np.clip(rgb, 0, a[:, :, 3:4]).astype(np.uint8)
    s.mark_dirty()
    return s


def vignette(c, w, h, a=0.45):
    c.save()
    c.set_source(rad(w / 2, h / 2, min(w, h) * 0.35, max(w, h) * 0.75,
                     [(0, (0, 0, 0, 0)), (1, (0, 0, 0.05, a))]))
    c.paint()
    c.restore()


def snowflake_path(c, cx, cy, r, lw):
    c.save()
    c.set_line_width(lw)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    for i in range(6):
        a = i * math.pi / 3
        dx, dy = math.cos(a), math.sin(a)
        c.move_to(cx, cy)
        c.line_to(cx + dx * r, cy + dy * r)
        for t in (0.5, 0.75):
            bx, by = cx + dx * r * t, cy + dy * r * t
            for s in (-1, 1):
                b = a + s * math.pi / 4
                c.move_to(bx, by)
                c.line_to(bx + math.cos(b) * r * 0.28, by + math.sin(b) * r * 0.28)
    c.stroke()
    c.restore()


def falling_snow(c, w, h, rng, n, rmin=0.8, rmax=2.6, alpha=0.8):
    for _ in range(n):
        x, y = rng.random() * w, rng.random() * h
        r = rmin + (rmax - rmin) * rng.random() ** 2
        c.set_source_rgba(1, 1, 1, alpha * (0.4 + 0.6 * rng.random()))
        circle(c, x, y, r)
        c.fill()


def stars(c, w, h, rng, n, ymax=None):
    ymax = h if ymax is None else ymax
    for _ in range(n):
        x, y = rng.random() * w, rng.random() * ymax
        r = 0.5 + 1.3 * rng.random() ** 3
        c.set_source_rgba(1, 1, 0.9, 0.4 + 0.6 * rng.random())
        circle(c, x, y, r)
        c.fill()
