"""Face items: Lips, Eyeshade, Eyebrow, Blush, Nosepin, Glasses. Bold shapes, aligned to the
figure's face anchors; rank adds gloss, glitter, gems."""
import math
import random

from .svg import (Svg, smooth, sym, mirror_pts, darken, lighten, mix, f, gem, pearl, sparkle, heart_d,
                  star_d, sparkle_d, flower, GOLD, GOLD_DARK, GOLD_LIGHT, SILVER, SILVER_DARK)
from .figure import W, H, CX, EYE_Y, EYE_DX, EYE_RX, BROW_Y, NOSE_Y, MOUTH_Y, CHEEK_Y, CHEEK_DX, EAR_X, LOBE_Y


# ------------------------------------------------------------------ lips
def lips(s, color, shape='full', rank=0, color2=None, seed=0):
    y = MOUTH_Y
    w = {'full': 17, 'heart': 15, 'wide': 19, 'pout': 15, 'smile': 18, 'thin': 17, 'bow': 16}[shape]
    up = {'full': 7, 'heart': 8, 'wide': 6, 'pout': 8, 'smile': 5, 'thin': 4, 'bow': 8}[shape]
    lo = {'full': 11, 'heart': 10, 'wide': 10, 'pout': 13, 'smile': 10, 'thin': 7, 'bow': 11}[shape]
    lift = 4 if shape == 'smile' else 0
    cx = CX
    upper = 'M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Q%s %s %s %s Z' % (
        f(cx - w), f(y - lift), f(cx - w * 0.6), f(y - up * 1.1), f(cx - w * 0.35), f(y - up * 1.35), f(cx), f(y - up * 0.55),
        f(cx + w * 0.35), f(y - up * 1.35), f(cx + w * 0.6), f(y - up * 1.1), f(cx + w), f(y - lift),
        f(cx), f(y + 2.5), f(cx - w), f(y - lift))
    lower = 'M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (
        f(cx - w + 1), f(y - lift + 0.5), f(cx), f(y + lo * 2.05 - lift * 0.5), f(cx + w - 1), f(y - lift + 0.5),
        f(cx), f(y + 2.5), f(cx - w + 1), f(y - lift + 0.5))
    c2 = color2 or darken(color, 0.12)
    if rank >= 2:
        fu = s.lin(0, y - up * 1.4, 0, y + 2, [lighten(color, 0.15), darken(color, 0.1)])
        fl = s.lin(0, y, 0, y + lo, [color2 or color, darken(color, 0.18)])
    else:
        fu, fl = c2, color
    s.path(lower, fill=fl, stroke=darken(color, 0.35), sw=1.2)
    s.path(upper, fill=fu, stroke=darken(color, 0.35), sw=1.2)
    s.path('M%s %s Q%s %s %s %s' % (f(cx - w), f(y - lift), f(cx), f(y + 3.5), f(cx + w), f(y - lift)),
           stroke=darken(color, 0.5), sw=1.5)
    if rank >= 1:   # gloss
        s.ellipse(cx + 3, y + lo * 0.55, w * 0.35, 2.4, fill='#ffffff', op=0.55 if rank < 5 else 0.75)
    if rank >= 4:
        s.ellipse(cx - w * 0.45, y - up * 0.6, 3, 1.3, fill='#ffffff', op=0.6)
    if rank >= 6:   # glitter
        rnd = random.Random(seed)
        for _ in range(8 + rank):
            x = cx + rnd.uniform(-w * 0.8, w * 0.8)
            yy = y + rnd.uniform(1, lo * 0.9)
            s.circle(x, yy, rnd.uniform(0.6, 1.3), fill='#ffffff', op=0.85)
    if rank >= 8:
        sparkle(s, cx + w + 4, y - 6, 6, '#ffffff')
    if rank >= 9:
        gem(s, cx - w - 5, y + 2, 2.6, '#ffd1f0')


# ------------------------------------------------------------------ eyeshade
def eyeshade(s, color, style='lid', rank=0, color2=None, liner=False, seed=0):
    for sgn in (-1, 1):
        cx = CX + sgn * EYE_DX
        i = cx - sgn * EYE_RX
        o = cx + sgn * EYE_RX
        # along the lid, above the lash line, up toward the brow
        top = {'lid': 121, 'smoky': 117, 'wing': 121, 'halo': 119, 'cut': 120}[style]
        wing = {'lid': 4, 'smoky': 7, 'wing': 12, 'halo': 5, 'cut': 8}[style]
        d = 'M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z' % (
            f(i - sgn * 1), f(EYE_Y - 1), f(cx), f(EYE_Y - 20.5), f(o + sgn * 1), f(EYE_Y - 5),
            f(o + sgn * wing), f(EYE_Y - 5 - wing * 0.7),
            f(cx + sgn * 2), f(top - 10), f(i - sgn * 2), f(EYE_Y - 4))
        if rank >= 2 or color2:
            g = s.lin(0, EYE_Y - 4, 0, top - 2, [(0, color), (1, color2 or lighten(color, 0.45))])
        else:
            g = color
        s.path(d, fill=g, op=0.88, stroke=darken(color, 0.2), sw=0.8)
        if style == 'halo':
            s.ellipse(cx + sgn * 1, EYE_Y - 10, 6, 3, fill=lighten(color, 0.7), op=0.8)
        if style == 'cut':
            s.path('M%s %s Q%s %s %s %s' % (f(i), f(EYE_Y - 4), f(cx), f(EYE_Y - 22), f(o + sgn * 4), f(EYE_Y - 8)),
                   stroke=lighten(color, 0.7), sw=2, op=0.9)
        if liner or rank >= 5:
            s.path('M%s %s Q%s %s %s %s L%s %s' % (f(i), f(EYE_Y + 0.5), f(cx), f(EYE_Y - 19), f(o + sgn * 1), f(EYE_Y - 3),
                                                f(o + sgn * (wing + 3)), f(EYE_Y - 6 - wing * 0.7)),
                   stroke='#1b1220', sw=2.6)
        if rank >= 4:   # brow-bone highlight
            s.ellipse(cx + sgn * 8, top - 6, 7, 2.2, fill='#ffffff', op=0.55, rot=sgn * 10)
        if rank >= 6:
            rnd = random.Random(seed + sgn)
            for _ in range(6 + rank):
                x = cx + rnd.uniform(-11, 13) * sgn
                y = rnd.uniform(top - 4, EYE_Y - 8)
                s.circle(x, y, rnd.uniform(0.6, 1.4), fill=GOLD_LIGHT if rank >= 8 else '#ffffff', op=0.9)
        if rank >= 7:   # lashes
            for k in range(4):
                x0 = cx + sgn * (2 + k * 4)
                y0 = EYE_Y - 9 + k * 0.8
                s.line(x0, y0, x0 + sgn * 3, y0 - 6, stroke='#1b1220', sw=1.3)
        if rank >= 8:
            for k in range(3):
                s.circle(o + sgn * (2 + k * 3.5), EYE_Y + 2 + k * 2, 1.5, fill='#ffffff', stroke=GOLD_DARK, sw=0.4)
        if rank >= 9:
            sparkle(s, o + sgn * 10, EYE_Y - 18, 5, '#ffffff')


# ------------------------------------------------------------------ eyebrows
def eyebrows(s, color, shape='arch', rank=0, thick=1.0, seed=0):
    for sgn in (-1, 1):
        x0 = CX + sgn * 12
        x1 = CX + sgn * 44
        pk = {'arch': (CX + sgn * 32, BROW_Y - 8), 'soft': (CX + sgn * 28, BROW_Y - 5),
              'straight': (CX + sgn * 28, BROW_Y - 2), 'high': (CX + sgn * 33, BROW_Y - 11),
              'angled': (CX + sgn * 34, BROW_Y - 9), 'round': (CX + sgn * 27, BROW_Y - 9)}[shape]
        y0 = BROW_Y + (1 if shape != 'straight' else 0)
        y1 = BROW_Y + (2 if shape != 'high' else 0)
        th0 = 4.2 * thick
        th1 = 1.2 * thick
        # thick head tapering to a thin tail
        if shape == 'angled':
            d = smooth([(x0, y0 + th0 / 2, 'c'), (pk[0], pk[1] + th0 * 0.55, 'c'), (x1, y1, 'c'),
                         (pk[0], pk[1] - th0 * 0.55, 'c'), (x0, y0 - th0 / 2, 'c')])
        else:
            d = 'M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z' % (
                f(x0), f(y0 + th0 / 2), f(pk[0]), f(pk[1] + th0 * 0.9), f(x1), f(y1),
                f(x1 - sgn * 2), f(y1 - th1), f(x1 - sgn * 3), f(y1 - th1 * 0.6),
                f(pk[0]), f(pk[1] - th0 * 0.9), f(x0), f(y0 - th0 / 2))
        fill = color
        if rank >= 2:
            fill = s.lin(x0, 0, x1, 0, [darken(color, 0.1), color, lighten(color, 0.15)])
        s.path(d, fill=fill, stroke=darken(color, 0.3), sw=0.8)
        if rank >= 3:   # hair strokes
            for k in range(5):
                t = (k + 0.5) / 5
                x = x0 + (x1 - x0) * t
                y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * pk[1] + t * t * y1
                s.line(x - sgn * 1.5, y + 2, x + sgn * 2.5, y - 2.5, stroke=darken(color, 0.35), sw=0.9, op=0.8)
        if rank >= 6:
            s.path('M%s %s Q%s %s %s %s' % (f(x0 + sgn * 2), f(y0 + 5), f(pk[0]), f(pk[1] + 6), f(x1), f(y1 + 4)),
                   stroke='#ffffff', sw=1.3, op=0.6)
        if rank >= 7:
            gem(s, x1 + sgn * 3, y1 + 1, 2.4 if rank < 9 else 3, '#b3e5fc' if rank < 9 else '#ff80ab')
        if rank >= 8:
            for k in range(3):
                s.circle(x1 - sgn * (4 + k * 5), y1 - 5 - k * 1.2, 1.1, fill=GOLD_LIGHT)
        if rank >= 9:
            sparkle(s, pk[0], pk[1] - 6, 4.5, '#ffffff')


# ------------------------------------------------------------------ blush
def blush(s, color, style='round', rank=0, seed=0):
    for sgn in (-1, 1):
        cx = CX + sgn * (CHEEK_DX - 2)
        cy = CHEEK_Y
        if style in ('round', 'oval', 'wide'):
            rx = {'round': 13, 'oval': 14, 'wide': 14.5}[style]
            ry = {'round': 12, 'oval': 9, 'wide': 10}[style]
            g = s.rad(cx, cy, rx * 1.2, [(0, color, 0.85), (0.6, color, 0.55), (1, color, 0)])
            s.ellipse(cx, cy, rx * 1.2, ry * 1.2, fill=g, rot=-sgn * 12 if style == 'oval' else 0)
        elif style == 'heart':
            g = s.rad(cx, cy, 14, [(0, lighten(color, 0.2), 0.95), (1, color, 0.8)])
            s.path(heart_d(cx, cy, 10), fill=g, stroke=darken(color, 0.2), sw=0.8)
        elif style == 'lines':
            g = s.rad(cx, cy, 17, [(0, color, 0.6), (1, color, 0)])
            s.ellipse(cx, cy, 17, 12, fill=g)
            for k in range(-1, 2):
                s.line(cx + k * 7 - 3, cy + 4, cx + k * 7 + 3, cy - 4, stroke=darken(color, 0.25), sw=1.8)
        elif style == 'star':
            g = s.rad(cx, cy, 17, [(0, color, 0.6), (1, color, 0)])
            s.ellipse(cx, cy, 17, 13, fill=g)
            s.path(star_d(cx, cy, 8, 3.6), fill=lighten(color, 0.35), stroke=darken(color, 0.25), sw=0.8)
        elif style == 'freckles':
            g = s.rad(cx, cy, 17, [(0, color, 0.6), (1, color, 0)])
            s.ellipse(cx, cy, 17, 13, fill=g)
            rnd = random.Random(seed + sgn)
            for _ in range(7):
                s.circle(cx + rnd.uniform(-12, 12), cy + rnd.uniform(-7, 5), 1.3, fill='#8d5a3b', op=0.7)
        elif style == 'glow':
            g = s.rad(cx, cy - 2, 18, [(0, '#ffffff', 0.55), (0.3, color, 0.7), (1, color, 0)])
            s.ellipse(cx, cy - 2, 18, 15, fill=g)
        if rank >= 3:
            s.ellipse(cx - sgn * 3, cy - 5, 4, 2, fill='#ffffff', op=0.6)
        if rank >= 5:
            rnd = random.Random(seed + 10 + sgn)
            for _ in range(rank):
                s.circle(cx + rnd.uniform(-14, 14), cy + rnd.uniform(-8, 8), rnd.uniform(0.6, 1.3), fill='#ffffff',
                         op=0.9)
        if rank >= 7:
            sparkle(s, cx + sgn * 11, cy - 12, 4 + (rank - 7) * 1.2, '#ffffff')
        if rank >= 9:
            s.path(heart_d(cx + sgn * 10, cy + 9, 4), fill='#ff4f9a', stroke='#ffffff', sw=0.8)


# ------------------------------------------------------------------ nose pin
NOSTRIL = (307, 173)


def nosepin(s, kind, rank=0, color=GOLD, stone='#ff3d7f'):
    x, y = NOSTRIL
    metal = color
    mdark = GOLD_DARK if color == GOLD else SILVER_DARK
    if kind == 'stud':
        gem(s, x, y, 4.6 + rank * 0.2, stone, outline=mdark)
    elif kind == 'flower':
        for k in range(6):
            a = math.radians(k * 60)
            s.circle(x + 4.4 * math.cos(a), y + 4.4 * math.sin(a), 2.8, fill=metal, stroke=mdark, sw=0.5)
        gem(s, x, y, 3.2, stone, outline=mdark)
    elif kind in ('ring', 'nath', 'chainnath'):
        rr = {'ring': 9, 'nath': 12, 'chainnath': 13}[kind]
        cx, cy = x + rr * 0.78, y + rr * 0.5
        s.circle(cx, cy, rr, stroke=darken(metal, 0.35), sw=3.4)
        s.circle(cx, cy, rr, stroke=metal, sw=2.2)
        if kind != 'ring' or rank >= 3:
            # beads on the lower arc
            for k in range(5 if kind == 'ring' else 7):
                a = math.radians(30 + k * (120 / (4 if kind == 'ring' else 6)))
                bx, by = cx + rr * math.cos(a), cy + rr * math.sin(a)
                if rank >= 5 and k % 2 == 0:
                    pearl(s, bx, by, 2.4)
                else:
                    s.circle(bx, by, 1.8, fill=GOLD_LIGHT, stroke=mdark, sw=0.5)
        if kind in ('nath', 'chainnath') and rank >= 4:
            gem(s, cx + rr * 0.7, cy - rr * 0.7, 3, stone, outline=mdark)
        if kind == 'nath' and rank >= 6:
            for k in range(3):
                bx = cx - 4 + k * 4
                s.line(bx, cy + rr, bx, cy + rr + 6, stroke=metal, sw=1)
                gem(s, bx, cy + rr + 8, 1.8, stone, outline=mdark)
        if kind == 'chainnath':
            # chain up to the hair above the viewer's right ear
            pts = [(cx + rr * 0.9, cy - rr * 0.4), (350, 176), (372, 140)]
            d = 'M%s %s Q%s %s %s %s' % (f(pts[0][0]), f(pts[0][1]), f(pts[1][0]), f(pts[1][1] + 8), f(pts[2][0]), f(pts[2][1]))
            s.path(d, stroke=darken(metal, 0.3), sw=2.4)
            s.path(d, stroke=metal, sw=1.4)
            for k in range(6):
                t = (k + 0.5) / 6
                px = (1 - t) ** 2 * pts[0][0] + 2 * (1 - t) * t * pts[1][0] + t * t * pts[2][0]
                py = (1 - t) ** 2 * pts[0][1] + 2 * (1 - t) * t * (pts[1][1] + 8) + t * t * pts[2][1]
                pearl(s, px, py, 2.2) if k % 2 else s.circle(px, py, 1.7, fill=GOLD_LIGHT)
            gem(s, 372, 140, 4, stone, outline=mdark)
        if rank >= 8:
            sparkle(s, x + 20, y - 2, 5, '#ffffff')
    elif kind == 'hoop_small':
        s.circle(x + 3, y + 5, 6.5, stroke=darken(metal, 0.3), sw=3.4)
        s.circle(x + 3, y + 5, 6.5, stroke=metal, sw=2.2)


# ------------------------------------------------------------------ glasses
def glasses(s, kind, frame, lens=None, lens_op=0.45, rank=0, seed=0):
    ly = EYE_Y - 1
    fd = darken(frame, 0.35)
    for sgn in (-1, 1):
        cx = CX + sgn * (EYE_DX + 1)
        if kind == 'round':
            shape = ('c', cx, ly, 19)
        elif kind == 'cateye':
            pts = [(cx - sgn * 18, ly - 8), (cx + sgn * 4, ly - 14), (cx + sgn * 24, ly - 18, 'c'), (cx + sgn * 20, ly + 6),
                   (cx + sgn * 4, ly + 15), (cx - sgn * 14, ly + 10)]
            shape = ('p', smooth(pts))
        elif kind == 'aviator':
            pts = [(cx - sgn * 19, ly - 12), (cx + sgn * 2, ly - 14), (cx + sgn * 20, ly - 12), (cx + sgn * 18, ly + 6),
                   (cx + sgn * 6, ly + 18), (cx - sgn * 10, ly + 15), (cx - sgn * 19, ly + 2)]
            shape = ('p', smooth(pts))
        elif kind == 'square':
            shape = ('r', cx - 21, ly - 16, 42, 32, 7)
        elif kind == 'heart':
            shape = ('p', heart_d(cx, ly + 1, 19))
        elif kind == 'star':
            shape = ('p', star_d(cx, ly + 2, 24, 12))
        elif kind == 'oval':
            shape = ('e', cx, ly, 21, 14)
        elif kind == 'shield':
            shape = None
        else:
            shape = ('c', cx, ly, 18)
        if shape is None:
            continue
        lf = 'none'
        if lens:
            lf = s.lin(0, ly - 18, 0, ly + 18, [(0, darken(lens, 0.25)), (1, lighten(lens, 0.25))]) if rank >= 2 else lens
        sw = 4.2 if rank < 5 else 5
        if shape[0] == 'c':
            s.circle(shape[1], shape[2], shape[3], fill=lf, fop=lens_op if lens else None, stroke=fd, sw=sw + 1.6)
            s.circle(shape[1], shape[2], shape[3], stroke=frame, sw=sw)
        elif shape[0] == 'e':
            s.ellipse(shape[1], shape[2], shape[3], shape[4], fill=lf, fop=lens_op if lens else None, stroke=fd, sw=sw + 1.6)
            s.ellipse(shape[1], shape[2], shape[3], shape[4], stroke=frame, sw=sw)
        elif shape[0] == 'r':
            s.rect(*shape[1:5], rx=shape[5], fill=lf, fop=lens_op if lens else None, stroke=fd, sw=sw + 1.6)
            s.rect(*shape[1:5], rx=shape[5], stroke=frame, sw=sw)
        else:
            s.path(shape[1], fill=lf, fop=lens_op if lens else None, stroke=fd, sw=sw + 1.6)
            s.path(shape[1], stroke=frame, sw=sw)
        # lens glint
        s.path('M%s %s L%s %s' % (f(cx - 9), f(ly - 4), f(cx - 3), f(ly - 10)), stroke='#ffffff', sw=2.4, op=0.8)
        # temple arm to the ear
        s.line(cx + sgn * 20, ly - 5, CX + sgn * 60, ly - 4, stroke=fd, sw=4)
        s.line(cx + sgn * 20, ly - 5, CX + sgn * 60, ly - 4, stroke=frame, sw=2.6)
        if rank >= 6:
            for k in range(3 if rank < 8 else 5):
                a = math.radians(-150 + k * 22) if sgn < 0 else math.radians(-30 - k * 22)
                gx, gy = cx + 20 * math.cos(a), ly + 16 * math.sin(a)
                gem(s, gx, gy, 2.4, '#ffffff' if k % 2 else '#ff80ab', outline=fd)
        if rank >= 9:
            sparkle(s, cx + sgn * 24, ly - 20, 6, '#ffffff')
    if kind == 'shield':
        d = smooth([(CX - 48, ly - 16), (CX, ly - 20), (CX + 48, ly - 16), (CX + 44, ly + 10), (CX + 22, ly + 16),
                    (CX + 6, ly + 6), (CX, ly + 4), (CX - 6, ly + 6), (CX - 22, ly + 16), (CX - 44, ly + 10)])
        lf = s.lin(CX - 50, 0, CX + 50, 0, ['#ff5fa2', '#ffd23f', '#4fc3f7', '#b388ff'])
        s.path(d, fill=lf, fop=0.7, stroke=fd, sw=4.5)
        s.path(d, stroke=frame, sw=3)
        for sgn in (-1, 1):
            s.line(CX + sgn * 46, ly - 10, CX + sgn * 60, ly - 6, stroke=frame, sw=3)
        s.path('M270 130 L282 124', stroke='#ffffff', sw=2.5, op=0.8)
    else:
        # bridge
        s.path('M%s %s Q%s %s %s %s' % (f(CX - 8), f(ly - 3), f(CX), f(ly - 9), f(CX + 8), f(ly - 3)), stroke=fd, sw=5)
        s.path('M%s %s Q%s %s %s %s' % (f(CX - 8), f(ly - 3), f(CX), f(ly - 9), f(CX + 8), f(ly - 3)), stroke=frame, sw=3.2)
    if rank >= 8:
        gem(s, CX, ly - 8, 3, '#b3e5fc', outline=fd)
