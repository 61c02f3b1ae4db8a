"""Hair layers: one outline that frames the face (never covering it below the fringe),
fills the space beside the neck and falls in front of the shoulders. Styles are shape
templates; rank (0..9) adds sheen, ombre, strand detail and hair jewellery."""
import math
import random

from .svg import (Svg, smooth, sym, mirror_pts, darken, lighten, mix, f, gem, pearl, flower,
                  sparkle, rose, GOLD, GOLD_DARK, heart_d, bez_pts)
from .figure import W, H, CX

# inner face edge from the jaw up to the temple (R), slightly over the face edge
FACE_IN = [(318, 205), (331, 197), (345, 181), (352, 160), (354, 134), (352, 108)]
HAIRLINE_MID = [(344, 88), (326, 76), (300, 72)]


def _wobble(pts, amp, period, seed, y0=200):
    rnd = random.Random(seed)
    out = []
    for i, p in enumerate(pts):
        if p[1] > y0 and len(p) == 2:
            out.append((p[0] + amp * math.sin(i * period + rnd.uniform(-0.4, 0.4)), p[1]))
        else:
            out.append(p)
    return out


def _long_right(L, Wd, wavy=0, seed=0, tips=True, top=34):
    outer = [(300, top), (338, top + 3), (368, top + 22), (384, 88), (390, 128), (392, 170),
             (Wd - 2, 230), (Wd, 300)]
    y = 300
    while y < L - 70:
        y += 40
        outer.append((Wd + (4 if wavy else 0) * math.sin(y / 30.0), y))
    outer += [(Wd - 3, L - 20)]
    if tips:
        outer += [(Wd - 10, L), (Wd - 18, L - 10), (Wd - 24, L + 4), (Wd - 32, L - 6, 'c')]
    else:
        outer += [(Wd - 14, L), (Wd - 32, L - 6, 'c')]
    inner = [(Wd - 40, L - 60), (Wd - 44, (L + 300) / 2.0), (346, 300), (340, 268),
             (330, 250, 'c'), (316, 242, 'c'), (315, 220)]
    if wavy:
        outer = _wobble(outer, wavy, 1.3, seed)
        inner = _wobble(inner, wavy * 0.7, 1.1, seed + 1, y0=280)
    return outer + inner + FACE_IN + HAIRLINE_MID


def _bob_right(L=218, Wd=392, top=36):
    outer = [(300, top), (338, top + 3), (368, top + 22), (384, 88), (390, 128), (Wd, 170),
             (Wd - 2, L - 20), (Wd - 8, L), (Wd - 20, L + 4), (Wd - 34, L - 4, 'c')]
    inner = [(334, L - 8), (316, L - 10, 'c')]
    return outer + inner + FACE_IN + HAIRLINE_MID


def _pixie_right(top=38):
    outer = [(300, top), (340, top + 3), (368, top + 20), (382, 88), (385, 118), (378, 140),
             (364, 150, 'c')]
    inner = [(356, 134), (354, 112)]
    return outer + inner + HAIRLINE_MID


def _cap_right(top=48, side=380, down=150):
    """Sleek hair pulled back: a tight cap ending above the ear."""
    side = min(side, 376)
    down = min(down, 134)
    outer = [(300, top), (336, top + 3), (362, top + 18), (374, 84), (side, 112),
             (side - 4, down), (364, down + 6, 'c')]
    inner = [(356, 124), (353, 106)]
    return outer + inner + HAIRLINE_MID


def _curly_right(L=330, Wd=414):
    outer = [(300, 18), (330, 16), (356, 24), (380, 40), (398, 64), (410, 96), (416, 130),
             (420, 170), (Wd + 4, 210), (Wd + 6, 250), (Wd, 290), (Wd - 6, L - 10), (Wd - 20, L),
             (Wd - 36, L - 8), (Wd - 48, L + 2), (Wd - 60, L - 12, 'c')]
    inner = [(356, 300), (346, 270), (330, 250, 'c'), (316, 242, 'c'), (315, 220)]
    return outer + inner + FACE_IN + [(344, 86), (326, 72), (300, 68)]


def _scallop(s, pts_d, color, r, n, seed, box):
    """Curl texture: small arcs scattered inside a box."""
    rnd = random.Random(seed)
    x0, y0, x1, y1 = box
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        a = rnd.uniform(0, 360)
        s.path('M%s %s a%s %s 0 0 1 %s %s' % (f(x), f(y), f(r), f(r), f(r * 1.4 * math.cos(math.radians(a))),
                                               f(r * 1.4 * math.sin(math.radians(a)))),
               stroke=color, sw=2, op=0.55)


class HairPaint:
    """Fill and detail colours for a rank."""

    def __init__(self, s, color, rank, color2=None, top=30, bottom=440):
        self.s = s
        self.c = color
        self.dark = darken(color, 0.35)
        self.line = darken(color, 0.45)
        self.light = lighten(color, 0.35)
        self.rank = rank
        stops = [(0, lighten(color, 0.18)), (0.25, color), (1, darken(color, 0.12))]
        if rank >= 2:
            stops = [(0, lighten(color, 0.25)), (0.2, color), (0.7, darken(color, 0.08)),
                     (1, darken(color, 0.22))]
        if color2 and rank >= 4:
            stops = [(0, lighten(color, 0.2)), (0.3, color), (0.65, mix(color, color2, 0.5)),
                     (1, color2)]
        self.fill = s.lin(0, top, 0, bottom, stops)

    def body(self, d):
        self.s.path(d, fill=self.fill, stroke=self.line, sw=2.2)

    def sheen(self, cx=300, cy=78, rx=60, ry=26):
        if self.rank >= 1:
            g = self.s.rad(cx, cy, rx, [(0, '#ffffff', 0.45 if self.rank >= 5 else 0.3),
                                        (1, '#ffffff', 0)])
            self.s.ellipse(cx, cy, rx, ry, fill=g)

    def strands(self, curves, sw=1.6):
        n = len(curves) if self.rank >= 3 else max(2, len(curves) // 2)
        for d in curves[:n]:
            self.s.path(d, stroke=self.dark, sw=sw, op=0.7)
        if self.rank >= 6:
            for d in curves[:n:2]:
                self.s.path(d, stroke=self.light, sw=sw * 0.8, op=0.5)


def _behind_neck(s, paint, y1=250, wide=344):
    """Darker hair visible behind the neck."""
    for sgn in (-1, 1):
        pts = [(CX + sgn * 316, 0)]
        p = [(317, 214), (332, 206), (wide - 2, 222), (wide - 6, y1 - 4), (331, y1 - 6), (318, 240)]
        p = p if sgn > 0 else mirror_pts(p)
        s.path(smooth(p), fill=paint.dark, op=0.22)


def _fringe(s, paint, kind, seed=0):
    if kind == 'straight':
        pts = [(246, 78), (300, 66), (354, 78), (358, 104, 'c'), (344, 110), (330, 104), (316, 110),
               (300, 104), (284, 110), (270, 104), (256, 110), (242, 104, 'c')]
        d = smooth(pts)
    elif kind == 'side':
        pts = [(246, 100), (252, 76), (290, 62), (336, 66), (358, 92), (360, 118, 'c'), (346, 106),
               (322, 94), (296, 86), (272, 90), (254, 106, 'c')]
        d = smooth(pts)
    elif kind == 'curtain':
        pts = [(300, 70), (330, 68), (354, 86), (360, 124, 'c'), (346, 104), (322, 88), (304, 86, 'c'),
               (300, 80, 'c'), (296, 86, 'c'), (278, 88), (254, 104), (240, 124, 'c'), (246, 86), (270, 68)]
        d = smooth(pts)
    elif kind == 'wisp':
        pts = [(250, 84), (300, 64), (350, 84), (356, 100, 'c'), (338, 96), (324, 106), (312, 96),
               (296, 104), (282, 94), (266, 104), (248, 100, 'c')]
        d = smooth(pts)
    else:
        return
    s.path(d, fill=paint.fill, stroke=paint.line, sw=2)
    if kind == 'straight':
        for x in (262, 282, 300, 318, 338):
            s.path('M%s 80 L%s 104' % (f(x), f(x + 2)), stroke=paint.dark, sw=1.2, op=0.6)
    elif kind == 'side':
        for k in range(4):
            s.path('M%s %s Q%s %s %s %s' % (f(258 + k * 10), f(82 + k * 2), f(300 + k * 8), f(78 + k * 3),
                                            f(344 + k * 3), f(100 + k * 3)), stroke=paint.dark, sw=1.2, op=0.6)
    elif kind == 'curtain':
        for sgn in (-1, 1):
            s.path('M%s 78 Q%s 90 %s 116' % (f(300 + sgn * 8), f(300 + sgn * 40), f(300 + sgn * 54)),
                   stroke=paint.dark, sw=1.2, op=0.6)


def _part_line(s, paint, x=300):
    s.path('M%s 40 Q%s 56 %s 72' % (f(x), f(x + 1), f(x)), stroke=paint.dark, sw=1.6, op=0.8)


def _long_strands(L, Wd):
    out = []
    for k, x in enumerate((352, 364, 376)):
        out.append('M%s 110 Q%s 240 %s %s' % (f(x + 8), f(x + 14), f(x + (Wd - 392) * 0.8), f(L - 30)))
        mx = 600 - x
        out.append('M%s 110 Q%s 240 %s %s' % (f(mx - 8), f(mx - 14), f(mx - (Wd - 392) * 0.8), f(L - 30)))
    out.append('M300 40 Q340 44 360 70')
    out.append('M300 40 Q260 44 240 70')
    return out


# ---------------------------------------------------------------- styles
def style_long(s, paint, L=430, Wd=394, wavy=0, fringe=None, seed=0):
    paint.body(smooth(sym(_long_right(L, Wd, wavy, seed))))
    _behind_neck(s, paint)
    _part_line(s, paint)
    paint.strands(_long_strands(L, Wd))
    paint.sheen()
    _fringe(s, paint, fringe)


def style_bob(s, paint, fringe='straight', L=218):
    paint.body(smooth(sym(_bob_right(L))))
    paint.strands(['M362 100 Q376 160 372 %s' % f(L - 6), 'M238 100 Q224 160 228 %s' % f(L - 6),
                   'M346 120 Q360 170 356 %s' % f(L - 8), 'M254 120 Q240 170 244 %s' % f(L - 8)])
    paint.sheen()
    _fringe(s, paint, fringe)


def style_pixie(s, paint, fringe='side'):
    paint.body(smooth(sym(_pixie_right())))
    paint.strands(['M300 42 Q340 48 364 74', 'M300 42 Q262 48 238 76', 'M372 100 Q378 130 370 160',
                   'M228 100 Q222 130 230 160'])
    paint.sheen()
    _fringe(s, paint, fringe)


def style_ponytail(s, paint, fringe='wisp', high=True):
    # the tail falls from the crown down the viewer's right, behind the shoulder line
    tail = [(352, 50), (392, 44), (420, 70), (428, 120), (424, 190), (416, 260), (404, 320),
            (392, 360), (384, 330), (392, 260), (398, 190), (396, 124), (382, 88), (362, 70)]
    s.path(smooth(tail), fill=paint.fill, stroke=paint.line, sw=2.2)
    for k in range(3):
        s.path('M%s 70 Q%s 200 %s 330' % (f(392 + k * 8), f(414 + k * 2), f(394 + k * 2)), stroke=paint.dark,
               sw=1.4, op=0.7)
    paint.body(smooth(sym(_cap_right(top=44, side=382))))
    paint.strands(['M300 46 Q344 50 370 80', 'M300 46 Q256 50 230 80', 'M300 46 Q320 60 356 58'])
    paint.sheen()
    s.ellipse(360, 58, 9, 13, fill=darken(paint.c, 0.5), rot=40)
    _fringe(s, paint, fringe)


def style_bun(s, paint, fringe=None, buns=1):
    if buns == 1:
        g = s.rad(300, 24, 40, [lighten(paint.c, 0.2), paint.c, darken(paint.c, 0.2)])
        s.circle(300, 26, 34, fill=g, stroke=paint.line, sw=2.2)
        for k in range(3):
            s.path('M%s 10 Q%s 26 %s 44' % (f(278 + k * 14), f(300 + k * 6), f(290 + k * 14)), stroke=paint.dark,
                   sw=1.4, op=0.7)
    else:
        for x in (246, 354):
            g = s.rad(x, 38, 34, [lighten(paint.c, 0.2), paint.c, darken(paint.c, 0.2)])
            s.circle(x, 40, 28, fill=g, stroke=paint.line, sw=2.2)
            s.path('M%s 24 Q%s 40 %s 58' % (f(x - 10), f(x + 6), f(x - 4)), stroke=paint.dark, sw=1.4, op=0.7)
    paint.body(smooth(sym(_cap_right(top=46, side=380))))
    paint.strands(['M300 48 Q342 52 368 82', 'M300 48 Q258 52 232 82', 'M300 48 L300 70'])
    paint.sheen()
    _fringe(s, paint, fringe)


def style_pigtails(s, paint, fringe='straight'):
    for sgn in (-1, 1):
        tail = [(372, 118), (400, 126), (414, 170), (416, 240), (408, 300), (396, 336), (384, 310),
                (388, 240), (386, 180), (374, 150)]
        tail = tail if sgn > 0 else mirror_pts(tail)
        s.path(smooth(tail), fill=paint.fill, stroke=paint.line, sw=2.2)
        for k in range(2):
            x = CX + sgn * (392 + k * 10 - CX)
            s.path('M%s 150 Q%s 240 %s 310' % (f(x), f(x + sgn * 8), f(x)), stroke=paint.dark, sw=1.4, op=0.7)
    paint.body(smooth(sym(_cap_right(top=40, side=384, down=150))))
    paint.strands(['M300 44 Q344 50 370 82', 'M300 44 Q256 50 230 82'])
    _part_line(s, paint)
    paint.sheen()
    for sgn in (-1, 1):
        s.ellipse(CX + sgn * 80, 128, 8, 12, fill=darken(paint.c, 0.5))
    _fringe(s, paint, fringe)


def style_curly(s, paint, L=330, seed=3, fringe=None):
    paint.body(smooth(sym(_curly_right(L))))
    _behind_neck(s, paint, wide=352)
    rnd = random.Random(seed)
    for _ in range(26):
        sgn = rnd.choice((-1, 1))
        x = CX + sgn * rnd.uniform(362, 410 - 0) - sgn * 300 + sgn * 0
        x = 300 + sgn * rnd.uniform(64, 108)
        y = rnd.uniform(70, L - 20)
        s.path('M%s %s a7 7 0 1 1 %s %s' % (f(x), f(y), f(sgn * 9), f(6)), stroke=paint.dark, sw=1.8, op=0.6)
    for _ in range(10):
        x = rnd.uniform(250, 350)
        y = rnd.uniform(28, 60)
        s.path('M%s %s a7 7 0 1 1 %s %s' % (f(x), f(y), f(9), f(5)), stroke=paint.dark, sw=1.8, op=0.6)
    paint.sheen(cy=50, rx=70)
    _fringe(s, paint, fringe)


def style_braid(s, paint, fringe='side'):
    paint.body(smooth(sym(_cap_right(top=40, side=386, down=156))))
    # braid over the viewer's right shoulder
    path = bez_pts((368, 150), (392, 250), (364, 440), 10)
    for i, (x, y) in enumerate(path):
        w = 20 - i * 0.8
        for sgn in (-1, 1):
            s.ellipse(x + sgn * w * 0.38, y, w * 0.62, 15, fill=paint.fill, stroke=paint.line, sw=1.8,
                      rot=sgn * 28)
    tx, ty = path[-1]
    s.ellipse(tx, ty + 10, 7, 6, fill=darken(paint.c, 0.5))
    s.path(smooth([(tx - 10, ty + 14), (tx, ty + 12), (tx + 10, ty + 14), (tx + 8, ty + 40), (tx, ty + 50),
                   (tx - 8, ty + 40)]), fill=paint.fill, stroke=paint.line, sw=1.8)
    paint.strands(['M300 44 Q344 50 372 90', 'M300 44 Q256 50 228 90', 'M300 44 Q330 70 366 150'])
    paint.sheen()
    _fringe(s, paint, fringe)


def style_updo(s, paint, fringe=None, tendrils=True):
    g = s.rad(300, 30, 60, [lighten(paint.c, 0.2), paint.c, darken(paint.c, 0.2)])
    s.ellipse(300, 34, 56, 30, fill=g, stroke=paint.line, sw=2.2)
    for k in range(4):
        s.path('M%s 12 Q%s 30 %s 56' % (f(262 + k * 24), f(272 + k * 24), f(258 + k * 24)), stroke=paint.dark,
               sw=1.4, op=0.6)
    paint.body(smooth(sym(_cap_right(top=44, side=382, down=146))))
    if tendrils:
        for sgn in (-1, 1):
            pts = [(358, 122), (368, 146), (358, 168), (370, 192), (360, 214), (368, 230)]
            pts = pts if sgn > 0 else mirror_pts(pts)
            s.path(smooth(pts, closed=False), stroke=paint.line, sw=9)
            s.path(smooth(pts, closed=False), stroke=paint.c, sw=6)
            s.path(smooth(pts, closed=False), stroke=paint.light, sw=1.6, op=0.6)
    paint.strands(['M300 50 Q340 54 366 84', 'M300 50 Q260 54 234 84', 'M290 50 Q300 64 300 72'])
    paint.sheen()
    _fringe(s, paint, fringe)


def style_halfup(s, paint, L=440, wavy=3, seed=5, fringe='curtain'):
    style_long(s, paint, L=L, Wd=392, wavy=wavy, fringe=None, seed=seed)
    g = s.rad(300, 30, 30, [lighten(paint.c, 0.2), paint.c, darken(paint.c, 0.2)])
    s.circle(300, 34, 22, fill=g, stroke=paint.line, sw=2)
    _fringe(s, paint, fringe)


STYLES = {
    'long': style_long,
    'bob': style_bob,
    'pixie': style_pixie,
    'ponytail': style_ponytail,
    'bun': style_bun,
    'pigtails': style_pigtails,
    'curly': style_curly,
    'braid': style_braid,
    'updo': style_updo,
    'halfup': style_halfup,
}


# ---------------------------------------------------------------- hair jewellery by rank
def hair_deco(s, kind, rank, accent, seed=0):
    if kind == 'clip':        # a small bow clip at the viewer's right temple
        x, y = 352, 86
        s.path(smooth([(x, y), (x + 16, y - 12), (x + 20, y + 2), (x + 16, y + 14)]), fill=accent,
               stroke=darken(accent, 0.35), sw=1.5)
        s.path(smooth([(x, y), (x - 16, y - 12), (x - 20, y + 2), (x - 16, y + 14)]), fill=accent,
               stroke=darken(accent, 0.35), sw=1.5)
        s.circle(x, y, 5, fill=lighten(accent, 0.3), stroke=darken(accent, 0.35), sw=1.2)
    elif kind == 'flower':
        flower(s, 354, 80, 22, accent, center=GOLD)
        if rank >= 8:
            flower(s, 336, 64, 14, lighten(accent, 0.4), center=GOLD)
            flower(s, 372, 104, 12, lighten(accent, 0.2), center=GOLD)
    elif kind == 'pearls':
        for i, (x, y) in enumerate([(262, 58), (280, 50), (300, 47), (320, 50), (338, 58)]):
            pearl(s, x, y, 5)
    elif kind == 'band':
        d = 'M236 94 Q300 28 364 94'
        s.path(d, stroke=darken(accent, 0.3), sw=11)
        s.path(d, stroke=accent, sw=8)
        if rank >= 7:
            for t in range(7):
                a = math.radians(200 + t * 23.3)
                s.circle(300 + 70 * math.cos(a) * 0.95, 98 + 62 * math.sin(a), 3.2, fill=GOLD, stroke=GOLD_DARK, sw=0.8)
    elif kind == 'jewel':
        for x, y, r in [(350, 82, 8), (362, 100, 5), (338, 66, 5)]:
            gem(s, x, y, r, accent)
        if rank >= 9:
            for x, y in [(372, 76), (330, 58)]:
                sparkle(s, x, y, 9, '#ffffff')
    elif kind == 'bow':
        x, y = 300, 40
        for sgn in (-1, 1):
            s.path(smooth([(x, y), (x + sgn * 30, y - 22), (x + sgn * 36, y + 2), (x + sgn * 26, y + 18)]),
                   fill=accent, stroke=darken(accent, 0.35), sw=1.6)
        s.circle(x, y, 7, fill=lighten(accent, 0.2), stroke=darken(accent, 0.35), sw=1.4)
    elif kind == 'roses':
        for x, y, r in [(346, 70, 13), (364, 90, 11), (330, 56, 10)]:
            rose(s, x, y, r, accent)


def hair_svg(style, color, rank=0, deco_seed=0, color2=None, deco=None, accent='#ff6fa5', **kw):
    s = Svg(W, H)
    draw_hair(s, style, color, rank, deco_seed, color2, deco, accent, **kw)
    return s.render()


def draw_hair(s, style, color, rank=0, deco_seed=0, color2=None, deco=None, accent='#ff6fa5', **kw):
    paint = HairPaint(s, color, rank, color2=color2)
    STYLES[style](s, paint, **kw)
    if rank >= 8:
        # glossy sparkle in the hair
        for x, y, r in [(270, 60, 6), (334, 70, 5), (246, 120, 4)]:
            sparkle(s, x, y, r, '#ffffff', 0.8)
    if deco:
        hair_deco(s, deco, rank, accent, deco_seed)
