"""Accessories: earrings, necklaces, bangles, crowns, caps, shoes, bags, bouquets and summer
hand-held things, each aligned to the figure's anchors."""
import math
import random

from .svg import (Svg, smooth, sym, mirror_pts, darken, lighten, mix, f, gem, pearl, sparkle, heart_d,
                  star_d, sparkle_d, flower, rose, leaf, bez_pts, poly_d, GOLD, GOLD_DARK, GOLD_LIGHT, SILVER,
                  SILVER_DARK, PEARL, arc_pts)
from .figure import (W, H, CX, EAR_X, LOBE_Y, NECK_Y, WRIST, WRIST_L, HAND, HAND_L, leg_at, SOLE_Y,
                     ANKLE_Y)


def metal_cols(metal):
    if metal == 'gold':
        return GOLD, GOLD_DARK, GOLD_LIGHT
    if metal == 'silver':
        return SILVER, SILVER_DARK, '#ffffff'
    if metal == 'rose':
        return '#f2b6a0', '#b0705a', '#ffe4da'
    return metal, darken(metal, 0.35), lighten(metal, 0.5)


def metal_fill(s, metal, x0, y0, x1, y1):
    m, d, l = metal_cols(metal)
    return s.lin(x0, y0, x1, y1, [l, m, d])


# ------------------------------------------------------------------ earrings
LOBES = [(600 - EAR_X - 1, LOBE_Y), (EAR_X + 1, LOBE_Y)]


def earrings(s, kind, rank=0, metal='gold', stone='#ff3d7f', color=None):
    m, md, ml = metal_cols(metal)
    for sgn, (x, y) in zip((-1, 1), LOBES):
        if kind == 'stud':
            gem(s, x, y, 5 + rank * 0.3, stone, outline=md)
        elif kind == 'hoop':
            r = 12 + rank * 0.8
            s.circle(x, y + r - 1, r, stroke=md, sw=4.6)
            s.circle(x, y + r - 1, r, stroke=m, sw=3.2)
            s.path('M%s %s A%s %s 0 0 1 %s %s' % (f(x - r * 0.7), f(y + r * 0.3), f(r), f(r), f(x), f(y - 1)),
                   stroke=ml, sw=1.2, op=0.8)
            if rank >= 5:
                for k in range(5):
                    a = math.radians(40 + k * 25)
                    gem(s, x + r * math.cos(a), y + r - 1 + r * math.sin(a), 2.2, stone, outline=md)
        elif kind == 'bighoop':
            r = 22
            s.circle(x, y + r - 2, r, stroke=md, sw=5)
            s.circle(x, y + r - 2, r, stroke=color or m, sw=3.4)
            if rank >= 6:
                for k in range(7):
                    a = math.radians(20 + k * 23)
                    s.circle(x + r * math.cos(a), y + r - 2 + r * math.sin(a), 2, fill=ml)
        elif kind == 'drop':
            s.line(x, y, x, y + 12, stroke=m, sw=2)
            s.circle(x, y, 3, fill=m, stroke=md, sw=0.8)
            gem(s, x, y + 20, 7 + rank * 0.3, stone, outline=md, shape='drop')
        elif kind == 'pearl':
            s.circle(x, y, 3, fill=m, stroke=md, sw=0.8)
            s.line(x, y, x, y + 10, stroke=m, sw=1.6)
            pearl(s, x, y + 16, 7)
            if rank >= 5:
                pearl(s, x, y + 30, 5)
        elif kind == 'heart':
            s.line(x, y, x, y + 8, stroke=m, sw=1.8)
            s.path(heart_d(x, y + 18, 10), fill=color or stone, stroke=md, sw=1.4)
            s.circle(x - 3, y + 14, 2, fill='#ffffff', op=0.8)
        elif kind == 'star':
            s.line(x, y, x, y + 8, stroke=m, sw=1.8)
            s.path(star_d(x, y + 20, 12, 5.4), fill=color or m, stroke=md, sw=1.4)
        elif kind == 'shell':
            s.circle(x, y, 2.5, fill=m)
            s.line(x, y, x, y + 8, stroke=m, sw=1.4)
            _shell_pendant(s, x, y + 20, 11, color or '#ffd1dc')
            if rank >= 4:
                pearl(s, x, y + 36, 4)
        elif kind == 'starfish':
            s.line(x, y, x, y + 6, stroke=m, sw=1.4)
            s.path(star_d(x, y + 18, 13, 6, rot=-90), fill=color or '#ff8a65', stroke=darken(color or '#ff8a65', 0.3),
                   sw=1.4)
            for k in range(5):
                a = math.radians(-90 + k * 72)
                s.circle(x + 6 * math.cos(a), y + 18 + 6 * math.sin(a), 1.1, fill='#ffffff')
        elif kind == 'tassel':
            s.circle(x, y, 3, fill=m)
            s.rect(x - 4, y + 4, 8, 6, rx=2, fill=m, stroke=md, sw=0.8)
            c = color or stone
            for k in range(-3, 4):
                s.line(x + k * 1.3, y + 10, x + k * 2.2, y + 38, stroke=darken(c, 0.2), sw=2)
                s.line(x + k * 1.3, y + 10, x + k * 2.2, y + 38, stroke=c, sw=1.2)
        elif kind == 'chandelier':
            s.circle(x, y, 3.5, fill=m, stroke=md, sw=0.8)
            d = 'M%s %s L%s %s L%s %s Z' % (f(x - 12), f(y + 12), f(x + 12), f(y + 12), f(x), f(y + 4))
            s.path(d, fill='none', stroke=m, sw=2)
            pts = arc_pts(x, y + 12, 13, 14, 10, 170, 4)
            s.path(smooth(pts, closed=False), stroke=m, sw=2.2)
            for k, (px, py) in enumerate(pts):
                s.line(px, py, px, py + 8, stroke=m, sw=1.2)
                gem(s, px, py + 11, 2.6, stone if k % 2 else '#ffffff', outline=md, shape='drop')
            gem(s, x, y + 22, 4.4, stone, outline=md, shape='drop')
        elif kind == 'jhumka':
            # stud on the lobe, bell-shaped dome and a fringe of beads
            gem(s, x, y, 4.4, stone, outline=md)
            s.line(x, y + 4, x, y + 10, stroke=m, sw=1.8)
            w = 11 + rank * 0.4
            hgt = 14 + rank * 0.4
            dome = 'M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (
                f(x - w), f(y + 10 + hgt), f(x - w * 0.6), f(y + 8), f(x), f(y + 9),
                f(x + w * 0.6), f(y + 8), f(x + w), f(y + 10 + hgt))
            s.path(dome, fill=metal_fill(s, metal, x - w, y + 8, x + w, y + 10 + hgt), stroke=md, sw=1.2)
            s.path('M%s %s Q%s %s %s %s' % (f(x - w), f(y + 10 + hgt), f(x), f(y + 14 + hgt), f(x + w), f(y + 10 + hgt)),
                   stroke=md, sw=2)
            for k in range(3):
                s.circle(x - 5 + k * 5, y + 16 + k % 2 * 2, 1.4, fill=ml)
            n = 5 if rank < 6 else 7
            for k in range(n):
                bx = x - w + 2 * w * (k + 0.5) / n
                by = y + 14 + hgt
                if rank >= 4:
                    pearl(s, bx, by, 1.9)
                else:
                    s.circle(bx, by, 1.7, fill=m, stroke=md, sw=0.4)
            if rank >= 7:
                gem(s, x, y + 16 + hgt + 5, 3, stone, outline=md, shape='drop')
        elif kind == 'chandbali':
            gem(s, x, y, 4, stone, outline=md)
            pts = arc_pts(x, y + 12, 16, 16, 10, 170, 10)
            d = smooth(pts + [(x, y + 16)], closed=True)
            s.path(d, fill=metal_fill(s, metal, x - 16, y + 10, x + 16, y + 30), stroke=md, sw=1.2)
            s.path(smooth(arc_pts(x, y + 14, 9, 8, 20, 160, 6), closed=False), fill='none', stroke=md, sw=1.2)
            for k, (px, py) in enumerate(pts[1:-1:2]):
                pearl(s, px, py + 4, 2.2)
            gem(s, x, y + 22, 3, '#2ecc71' if rank >= 6 else stone, outline=md)
        elif kind == 'feather':
            c = color or '#7bdff2'
            s.line(x, y, x, y + 8, stroke=m, sw=1.4)
            s.path(smooth([(x, y + 8), (x + 7, y + 20), (x + 5, y + 40), (x, y + 48), (x - 5, y + 40), (x - 7, y + 20)]),
                   fill=c, stroke=darken(c, 0.3), sw=1.2)
            s.line(x, y + 8, x, y + 48, stroke=darken(c, 0.35), sw=1)
        elif kind == 'geo':
            c = color or '#212121'
            s.circle(x, y, 3, fill=m)
            s.polygon([(x, y + 4), (x + 12, y + 22), (x, y + 40), (x - 12, y + 22)], fill=c, stroke=md, sw=1.4)
            s.polygon([(x, y + 12), (x + 6, y + 22), (x, y + 32), (x - 6, y + 22)], fill=m)
        elif kind == 'cherry':
            s.path('M%s %s Q%s %s %s %s' % (f(x), f(y), f(x + 6), f(y + 10), f(x - 4), f(y + 20)), stroke='#3e7b27', sw=1.8)
            s.path('M%s %s Q%s %s %s %s' % (f(x), f(y), f(x + 8), f(y + 12), f(x + 7), f(y + 22)), stroke='#3e7b27', sw=1.8)
            for bx in (x - 4, x + 7):
                g = s.rad(bx - 2, y + 24, 8, ['#ff8a80', '#e53935', '#8e0000'])
                s.circle(bx, y + 26, 6, fill=g)
                s.circle(bx - 2, y + 24, 1.6, fill='#ffffff', op=0.8)
        if rank >= 8:
            sparkle(s, x + sgn * 14, y + 8, 6, '#ffffff')


def _shell_pendant(s, x, y, r, color):
    d = 'M%s %s L%s %s A%s %s 0 0 1 %s %s Z' % (f(x), f(y + r * 0.9), f(x - r), f(y - r * 0.2), f(r), f(r * 0.95),
                                                f(x + r), f(y - r * 0.2))
    g = s.rad(x, y, r * 1.2, [lighten(color, 0.5), color, darken(color, 0.15)])
    s.path(d, fill=g, stroke=darken(color, 0.35), sw=1.2)
    for k in (-0.6, -0.3, 0, 0.3, 0.6):
        s.line(x, y + r * 0.9, x + k * r * 1.4, y - r * 0.7, stroke=darken(color, 0.3), sw=0.9)


# ------------------------------------------------------------------ necklaces
def chain_path(depth, spread=16, y0=226):
    """U-shaped chain around the neck: from behind the neck sides down to a centre depth."""
    return [(CX - spread, y0), (CX - spread - 4, y0 + depth * 0.55), (CX, y0 + depth),
            (CX + spread + 4, y0 + depth * 0.55), (CX + spread, y0)]


def _chain_pts(depth, spread=16, y0=226, n=24):
    a = (CX - spread, y0)
    c = (CX + spread, y0)
    ctrl1 = (CX - spread - 10 - depth * 0.35, y0 + depth * 1.2)
    ctrl2 = (CX + spread + 10 + depth * 0.35, y0 + depth * 1.2)
    out = []
    for i in range(n + 1):
        t = i / float(n)
        mt = 1 - t
        x = mt ** 3 * a[0] + 3 * mt * mt * t * ctrl1[0] + 3 * mt * t * t * ctrl2[0] + t ** 3 * c[0]
        y = mt ** 3 * a[1] + 3 * mt * mt * t * ctrl1[1] + 3 * mt * t * t * ctrl2[1] + t ** 3 * c[1]
        out.append((x, y))
    return out


def _draw_chain(s, pts, metal, sw=2.4):
    m, md, ml = metal_cols(metal)
    d = smooth(pts, closed=False)
    s.path(d, stroke=md, sw=sw + 1.4)
    s.path(d, stroke=m, sw=sw)


def necklace(s, kind, rank=0, metal='gold', stone='#ff3d7f', color=None, seed=0):
    m, md, ml = metal_cols(metal)
    if kind == 'chain':
        pts = _chain_pts(30)
        _draw_chain(s, pts, metal, 2.2)
        gem(s, CX, pts[12][1] + 7, 5 + rank * 0.3, stone, outline=md, shape='drop')
    elif kind == 'choker':
        c = color or '#212121'
        d = 'M%s 222 Q300 234 %s 222' % (f(284), f(316))
        s.path('M283 218 Q300 236 317 218 L317 226 Q300 244 283 226 Z', fill=c, stroke=darken(c, 0.4), sw=1.2)
        if rank >= 3:
            gem(s, CX, 232, 4.4, stone, outline=md)
        if rank >= 6:
            for k in (-12, -6, 6, 12):
                s.circle(CX + k, 228 + abs(k) * -0.25 + 2, 1.6, fill=ml)
    elif kind == 'pearls':
        pts = _chain_pts(34 + rank)
        n = 17 + rank
        for i in range(n):
            t = (i + 0.5) / n
            x, y = pts[int(t * (len(pts) - 1))]
            pearl(s, x, y, 3.6)
        if rank >= 5:
            gem(s, CX, pts[12][1] + 9, 6, stone, outline=md, shape='drop')
    elif kind == 'layered':
        for k, dep in enumerate((22, 40, 58)):
            pts = _chain_pts(dep, spread=15 + k * 3)
            _draw_chain(s, pts, metal, 1.8)
            if k == 1:
                s.circle(CX, pts[12][1] + 5, 4, fill=m, stroke=md, sw=1)
            if k == 2:
                gem(s, CX, pts[12][1] + 8, 5.5, stone, outline=md, shape='drop')
    elif kind == 'heart':
        pts = _chain_pts(34)
        _draw_chain(s, pts, metal, 2)
        c = color or stone
        g = s.rad(CX - 4, pts[12][1] + 8, 16, [lighten(c, 0.5), c, darken(c, 0.2)])
        s.path(heart_d(CX, pts[12][1] + 12, 11), fill=g, stroke=md, sw=1.6)
    elif kind == 'beads':
        pts = _chain_pts(36)
        cols = color if isinstance(color, list) else ['#ff6f91', '#ffc75f', '#4fc3f7', '#9ccc65', '#ba68c8']
        n = 19
        for i in range(n):
            x, y = pts[int((i + 0.5) / n * (len(pts) - 1))]
            c = cols[i % len(cols)]
            s.circle(x, y, 4.2, fill=c, stroke=darken(c, 0.3), sw=0.8)
    elif kind == 'shells':
        pts = _chain_pts(34)
        s.path(smooth(pts, closed=False), stroke='#8d6e63', sw=1.6)
        for i, t in enumerate((0.2, 0.35, 0.5, 0.65, 0.8)):
            x, y = pts[int(t * (len(pts) - 1))]
            _shell_pendant(s, x, y + 8, 8 if i != 2 else 11, color or ['#ffd1dc', '#fff3e0', '#ffe0b2'][i % 3])
    elif kind == 'lei':
        pts = _chain_pts(62, spread=22, y0=232)
        cols = color if isinstance(color, list) else ['#ff4081', '#ffeb3b', '#ff9800', '#e040fb']
        for i in range(16):
            x, y = pts[int((i + 0.5) / 16 * (len(pts) - 1))]
            flower(s, x, y, 11, cols[i % len(cols)], center='#fff59d', shade=rank >= 3)
    elif kind == 'collar':
        # a bib of gold with gems: the big bridal set
        outer = _chain_pts(70, spread=26, y0=230)
        inner = _chain_pts(24, spread=16, y0=224)
        d = smooth(outer, closed=False) + ' L' + ' L'.join('%s %s' % (f(x), f(y)) for x, y in reversed(inner)) + ' Z'
        s.path(d, fill=metal_fill(s, metal, 250, 224, 350, 300), stroke=md, sw=1.4)
        mid = _chain_pts(46, spread=21, y0=227)
        n = 9
        for i in range(n):
            x, y = mid[int((i + 0.5) / n * (len(mid) - 1))]
            gem(s, x, y, 4.2 if i % 2 else 5, stone if i % 2 == 0 else ('#2ecc71' if rank >= 6 else '#ffffff'),
                outline=md)
        for i in range(13):
            x, y = outer[int((i + 0.5) / 13 * (len(outer) - 1))]
            if rank >= 5:
                pearl(s, x, y + 3, 2.6)
            else:
                s.circle(x, y + 3, 2, fill=ml)
        if rank >= 7:
            gem(s, CX, outer[12][1] + 14, 7, stone, outline=md, shape='drop')
            for k in (-1, 1):
                x, y = outer[12 + k * 4]
                gem(s, x, y + 10, 4, stone, outline=md, shape='drop')
    elif kind == 'rani':
        # long layered rani haar
        for k, dep in enumerate((46, 74, 100)):
            pts = _chain_pts(dep, spread=18 + k * 5, y0=228)
            n = 15 + k * 4
            for i in range(n):
                x, y = pts[int((i + 0.5) / n * (len(pts) - 1))]
                if i % 3 == 1 and rank >= 6:
                    gem(s, x, y, 2.6, stone, outline=md)
                else:
                    pearl(s, x, y, 2.6) if k != 1 else s.circle(x, y, 2.4, fill=m, stroke=md, sw=0.5)
        pts = _chain_pts(100, spread=28, y0=228)
        x, y = pts[12]
        s.path(smooth([(x, y - 4), (x + 14, y + 6), (x, y + 26), (x - 14, y + 6)]),
               fill=metal_fill(s, metal, x - 14, y, x + 14, y + 26), stroke=md, sw=1.2)
        gem(s, x, y + 8, 5, stone, outline=md)
    elif kind == 'pendant':
        pts = _chain_pts(46)
        _draw_chain(s, pts, metal, 1.8)
        x, y = pts[12]
        s.path(smooth([(x, y - 2), (x + 12, y + 10), (x, y + 26), (x - 12, y + 10)]),
               fill=metal_fill(s, metal, x - 12, y, x + 12, y + 26), stroke=md, sw=1.2)
        gem(s, x, y + 11, 5.5, stone, outline=md, shape='oval')
    elif kind == 'diamonds':
        # a riviere of stones, graduated to a centre drop
        pts = _chain_pts(38)
        _draw_chain(s, pts, 'silver' if metal == 'silver' else metal, 1.4)
        n = 15
        for i in range(n):
            x, y = pts[int((i + 0.5) / n * (len(pts) - 1))]
            rr = 2.6 + 2.2 * (1 - abs(i - n // 2) / (n / 2.0))
            gem(s, x, y, rr, stone, outline=md)
        gem(s, CX, pts[12][1] + 14, 7, stone, outline=md, shape='drop')
        if rank >= 9:
            for k in (-1, 1):
                x, y = pts[12 + k * 5]
                gem(s, x, y + 9, 4, stone, outline=md, shape='drop')
    elif kind == 'name':
        pts = _chain_pts(30)
        _draw_chain(s, pts, metal, 1.6)
        x, y = pts[12]
        s.rect(x - 16, y, 32, 10, rx=5, fill=metal_fill(s, metal, x - 16, y, x + 16, y + 10), stroke=md, sw=1)
    if rank >= 8:
        sparkle(s, CX + 26, 262, 7, '#ffffff')
        sparkle(s, CX - 22, 276, 5, '#ffffff')


# ------------------------------------------------------------------ bangles
def _wrist_frame(sgn):
    if sgn > 0:
        (x, y), ang = WRIST, -10
        axis = (-0.17, -0.98)
    else:
        (x, y), ang = WRIST_L, 10
        axis = (0.17, -0.98)
    return x, y, ang, axis


def bangles(s, kind, rank=0, colors=None, metal='gold', stone='#ff3d7f', seed=0):
    m, md, ml = metal_cols(metal)
    rnd = random.Random(seed)
    for sgn in (-1, 1):
        x, y, ang, axis = _wrist_frame(sgn)
        if kind in ('stack', 'glass', 'single', 'bold', 'pearl', 'tennis', 'cuff', 'charm', 'beads', 'friend',
                    'shell', 'flowers', 'kundan'):
            pass
        if kind == 'single':
            c = (colors or [m])[0]
            _ring(s, x, y, ang, c, 4.2)
        elif kind == 'bold':
            c = (colors or ['#ff4081'])[0]
            _ring(s, x, y, ang, c, 7.5, rx=16)
        elif kind in ('stack', 'glass'):
            cols = colors or ['#e91e63', '#ffeb3b', '#2196f3', '#4caf50', '#9c27b0']
            n = 4 + min(rank, 5)
            for k in range(n):
                ox, oy = x + axis[0] * (k - n / 2.0) * 4.2, y + axis[1] * (k - n / 2.0) * 4.2
                c = cols[k % len(cols)]
                _ring(s, ox, oy, ang, c, 2.8 if kind == 'glass' else 3.4, shine=True)
                if kind == 'glass' and rank >= 5 and k % 2 == 0:
                    _ring(s, ox, oy, ang, GOLD, 1.2)
        elif kind == 'cuff':
            g = s.lin(x - 14, 0, x + 14, 0, [md, m, ml, m, md])
            s.ellipse(x, y, 16, 12, fill=g, stroke=md, sw=1.6, rot=ang)
            s.ellipse(x, y - 8, 13.5, 4, fill=darken(m, 0.2), rot=ang)
            if rank >= 5:
                gem(s, x, y + 2, 4.5, stone, outline=md)
                for k in (-8, 8):
                    s.circle(x + k, y + 2 - k * 0.17 * sgn, 2, fill=ml)
        elif kind == 'pearl':
            n = 2 if rank < 6 else 3
            for k in range(n):
                ox, oy = x + axis[0] * (k - (n - 1) / 2.0) * 7, y + axis[1] * (k - (n - 1) / 2.0) * 7
                for a in range(0, 360, 30):
                    rad = math.radians(a)
                    px = ox + 15 * math.cos(rad) * math.cos(math.radians(ang)) - 6 * math.sin(rad) * math.sin(math.radians(ang))
                    py = oy + 15 * math.cos(rad) * math.sin(math.radians(ang)) + 6 * math.sin(rad) * math.cos(math.radians(ang))
                    if math.sin(rad) > -0.2:
                        pearl(s, px, py, 3.8)
        elif kind == 'tennis':
            _ring(s, x, y, ang, SILVER, 2.4)
            for a in range(10, 180, 24):
                rad = math.radians(a)
                px = x + 15 * math.cos(rad) * math.cos(math.radians(ang)) - 6 * math.sin(rad) * math.sin(math.radians(ang))
                py = y + 15 * math.cos(rad) * math.sin(math.radians(ang)) + 6 * math.sin(rad) * math.cos(math.radians(ang))
                gem(s, px, py, 3.6, stone, outline=SILVER_DARK)
        elif kind == 'charm':
            _ring(s, x, y, ang, m, 2.4)
            for k, a in enumerate(range(30, 170, 35)):
                rad = math.radians(a)
                px = x + 15 * math.cos(rad)
                py = y + 6 * math.sin(rad)
                s.line(px, py, px, py + 6, stroke=m, sw=1)
                if k % 3 == 0:
                    s.path(heart_d(px, py + 10, 4.5), fill=stone, stroke=md, sw=0.8)
                elif k % 3 == 1:
                    s.path(star_d(px, py + 10, 5, 2.2), fill=ml, stroke=md, sw=0.8)
                else:
                    s.circle(px, py + 10, 3.4, fill=m, stroke=md, sw=0.8)
        elif kind == 'beads':
            cols = colors or ['#ff6f91', '#ffc75f', '#4fc3f7', '#9ccc65']
            for i, a in enumerate(range(0, 360, 30)):
                rad = math.radians(a)
                if math.sin(rad) < -0.3:
                    continue
                px = x + 15 * math.cos(rad)
                py = y + 6 * math.sin(rad) - 15 * math.cos(rad) * 0.17 * sgn
                c = cols[i % len(cols)]
                s.circle(px, py, 4.4, fill=c, stroke=darken(c, 0.3), sw=0.8)
        elif kind == 'friend':
            cols = colors or ['#ff4081', '#ffeb3b', '#00bcd4']
            for k, c in enumerate(cols):
                ox, oy = x + axis[0] * (k - 1) * 4, y + axis[1] * (k - 1) * 4
                _ring(s, ox, oy, ang, c, 3.2)
            s.line(x + 12, y + 2, x + 16, y + 16, stroke=cols[0], sw=2)
            s.line(x + 10, y + 3, x + 12, y + 17, stroke=cols[1], sw=2)
        elif kind == 'shell':
            _ring(s, x, y, ang, '#a1887f', 1.8)
            for a in (30, 70, 110, 150):
                rad = math.radians(a)
                px, py = x + 15 * math.cos(rad), y + 6 * math.sin(rad)
                _shell_pendant(s, px, py + 4, 4.6, (colors or ['#ffd1dc'])[0])
        elif kind == 'flowers':
            _ring(s, x, y, ang, '#66bb6a', 2.4)
            cols = colors or ['#ff4081', '#ffeb3b', '#ffffff']
            for i, a in enumerate((20, 70, 120, 165)):
                rad = math.radians(a)
                px, py = x + 15 * math.cos(rad), y + 6 * math.sin(rad)
                flower(s, px, py, 7, cols[i % len(cols)], center=GOLD, shade=rank >= 3)
        elif kind == 'kundan':
            g = s.lin(x - 14, 0, x + 14, 0, [md, m, ml, m, md])
            s.ellipse(x, y, 16, 10, fill=g, stroke=md, sw=1.4, rot=ang)
            s.ellipse(x, y - 6, 13.5, 3.6, fill=darken(m, 0.2), rot=ang)
            for k in range(-2, 3):
                gem(s, x + k * 5.4, y + 2 - k * 0.9 * sgn * 0.17 * 5, 2.3, stone if k % 2 == 0 else '#2ecc71', outline=md)
        if rank >= 8:
            sparkle(s, x + sgn * 16, y - 10, 6, '#ffffff')


def _ring(s, x, y, ang, color, sw, rx=15, shine=False):
    sw = sw * 1.3
    s.ellipse(x, y, rx, 6, stroke=darken(color, 0.35), sw=sw + 1.8, rot=ang)
    s.ellipse(x, y, rx, 6, stroke=color, sw=sw, rot=ang)
    if shine or sw > 3:
        s.path('M%s %s Q%s %s %s %s' % (f(x - rx * 0.7), f(y + 3), f(x), f(y + 6), f(x + rx * 0.5), f(y + 4)),
               stroke=lighten(color, 0.6), sw=max(0.8, sw * 0.3), op=0.8)


# ------------------------------------------------------------------ crowns & head jewellery
def crown(s, kind, rank=0, metal='gold', stone='#ff3d7f', color=None, seed=0):
    m, md, ml = metal_cols(metal)
    if kind == 'tiara':
        base = 'M246 78 Q300 52 354 78'
        pts = [(246, 78), (258, 54), (272, 62), (286, 40), (300, 22 - rank), (314, 40), (328, 62), (342, 54), (354, 78)]
        d = smooth([(246, 80), (262, 60), (276, 64), (288, 46), (300, 26 - rank), (312, 46), (324, 64), (338, 60),
                    (354, 80, 'c'), (300, 60), (246, 80, 'c')])
        s.path(d, fill=metal_fill(s, metal, 250, 20, 350, 80), stroke=md, sw=1.4)
        s.path(base, stroke=md, sw=5)
        s.path(base, stroke=m, sw=3)
        gem(s, 300, 46 - rank * 0.5, 5 + rank * 0.3, stone, outline=md, shape='drop')
        for x, y in ((276, 68), (324, 68)):
            gem(s, x, y, 3.2, '#ffffff', outline=md)
        if rank >= 5:
            for x in (262, 288, 312, 338):
                pearl(s, x, 72 - abs(300 - x) * 0.12 - 8, 2.4)
    elif kind == 'crown':
        d = poly_d([(250, 86), (250, 40), (268, 58), (284, 26), (300, 50), (316, 26), (332, 58), (350, 40), (350, 86)])
        s.path(d, fill=metal_fill(s, metal, 250, 26, 350, 86), stroke=md, sw=1.6)
        s.rect(248, 76, 104, 14, rx=4, fill=metal_fill(s, metal, 248, 76, 352, 90), stroke=md, sw=1.4)
        for k, x in enumerate((262, 281, 300, 319, 338)):
            gem(s, x, 83, 3.6, stone if k % 2 == 0 else '#2196f3', outline=md)
        for x, y in ((250, 38), (284, 24), (316, 24), (350, 38)):
            pearl(s, x, y, 3.6)
        gem(s, 300, 58, 6, stone, outline=md)
    elif kind == 'flowers':
        cols = color if isinstance(color, list) else ['#ff80ab', '#fff59d', '#ffffff', '#ce93d8']
        arc = arc_pts(300, 96, 66, 52, 190, 350, 9)
        for i, (x, y) in enumerate(arc):
            leaf(s, x, y, -90 + (i - 4) * 20 + 40, 14, '#66bb6a')
        for i, (x, y) in enumerate(arc):
            if rank >= 4 and i % 2 == 0:
                rose(s, x, y, 10, cols[i % len(cols)])
            else:
                flower(s, x, y, 12, cols[i % len(cols)], center=GOLD, shade=rank >= 2)
    elif kind == 'pearl_band':
        arc = arc_pts(300, 98, 66, 56, 195, 345, 14)
        s.path(smooth(arc, closed=False), stroke=md, sw=3)
        for x, y in arc:
            pearl(s, x, y, 4)
        for i, (x, y) in enumerate(arc[3:-3:2]):
            s.line(x, y, x, y - 8 - (6 - abs(i - 2) * 2), stroke=m, sw=1.4)
            pearl(s, x, y - 10 - (6 - abs(i - 2) * 2), 3)
    elif kind == 'veil':
        c = color or '#fffafc'
        g = s.lin(0, 40, 0, 700, [(0, c, 0.78), (0.5, '#f8eef8', 0.55), (1, '#f3e5f5', 0.4)])
        pts = [(300, 34), (346, 40), (392, 80), (430, 300), (452, 560), (460, 700), (400, 710), (390, 520),
               (380, 300), (362, 120, 'c'), (300, 58), (238, 120, 'c'), (220, 300), (210, 520), (200, 710),
               (140, 700), (148, 560), (170, 300), (208, 80), (254, 40)]
        s.path(smooth(pts), fill=g, stroke='#d9c8e6', sw=2)
        # lace edge and scattered pearls
        from .svg import along
        for edge in ([(208, 80), (170, 300), (148, 560), (140, 700)], [(392, 80), (430, 300), (452, 560), (460, 700)]):
            for k in range(14):
                x, y = along(edge, (k + 0.5) / 14)
                s.circle(x, y, 4.2, fill='#ffffff', stroke='#d9c8e6', sw=1)
        s.path('M140 700 Q170 716 200 710', stroke='#d9c8e6', sw=3)
        s.path('M400 710 Q430 716 460 700', stroke='#d9c8e6', sw=3)
        rnd = random.Random(seed)
        for _ in range(10 + rank * 2):
            sgn = rnd.choice((-1, 1))
            pearl(s, 300 + sgn * rnd.uniform(96, 140), rnd.uniform(160, 660), 2.4)
        crown(s, 'tiara', rank, metal, stone)
        if rank >= 8:
            for _ in range(14):
                sgn = rnd.choice((-1, 1))
                sparkle(s, 300 + sgn * rnd.uniform(90, 150), rnd.uniform(200, 650), rnd.uniform(3, 6), '#ffffff')
    elif kind == 'tikka':
        # maang tikka: chain along the parting and a pendant on the forehead
        s.path('M300 40 L300 84', stroke=md, sw=3)
        s.path('M300 40 L300 84', stroke=m, sw=1.8)
        for y in range(46, 84, 8):
            s.circle(300, y, 1.8, fill=ml)
        _tikka_pendant(s, 300, 90, 10 + rank * 0.6, metal, stone, rank)
    elif kind == 'mathapatti':
        s.path('M300 40 L300 82', stroke=md, sw=3)
        s.path('M300 40 L300 82', stroke=m, sw=1.8)
        for sgn in (-1, 1):
            for k, dep in enumerate((0, 12) if rank < 6 else (0, 12, 24)):
                d = 'M300 %s Q%s %s %s %s' % (f(66 + k * 4), f(300 + sgn * 36), f(82 + dep), f(300 + sgn * 62), f(96 + dep))
                s.path(d, stroke=md, sw=3)
                s.path(d, stroke=m, sw=1.8)
                for t in (0.25, 0.5, 0.75):
                    px = (1 - t) ** 2 * 300 + 2 * (1 - t) * t * (300 + sgn * 36) + t * t * (300 + sgn * 62)
                    py = (1 - t) ** 2 * (66 + k * 4) + 2 * (1 - t) * t * (82 + dep) + t * t * (96 + dep)
                    if rank >= 5:
                        pearl(s, px, py, 2.3)
                    else:
                        s.circle(px, py, 2, fill=ml)
            gem(s, 300 + sgn * 62, 98, 4, stone, outline=md, shape='drop')
        _tikka_pendant(s, 300, 88, 11 + rank * 0.6, metal, stone, rank)
    elif kind == 'jhoomar':
        # side ornament (passa) on the viewer's left plus a tikka
        cx, cy = 244, 80
        for k in range(5):
            ang = math.radians(180 + k * 22)
            s.path('M%s %s L%s %s' % (f(cx), f(cy - 24), f(cx + 26 * math.cos(ang)), f(cy + 10 + 16 * math.sin(ang) * -1)),
                   stroke=m, sw=1.4)
        fan = [(cx - 26, cy + 8), (cx - 14, cy - 18), (cx + 10, cy - 24), (cx + 18, cy - 6), (cx + 4, cy + 20),
               (cx - 16, cy + 22)]
        s.path(smooth(fan), fill=metal_fill(s, metal, cx - 26, cy - 24, cx + 18, cy + 22), stroke=md, sw=1.2)
        for k in range(5):
            x = cx - 16 + k * 7
            s.line(x, cy + 20, x, cy + 30, stroke=m, sw=1)
            pearl(s, x, cy + 32, 2.4)
        gem(s, cx - 2, cy, 5, stone, outline=md)
        crown(s, 'tikka', rank, metal, stone)
    elif kind == 'dupatta_tiara':
        # bridal dupatta over the head with a golden border and a tikka
        c = color or '#e53935'
        g = s.lin(0, 30, 0, 520, [(0, c, 0.8), (1, c, 0.45)])
        d = smooth([(300, 26), (350, 32), (394, 70), (412, 200), (420, 360), (424, 480), (396, 486), (392, 360),
                    (384, 200), (364, 104, 'c'), (300, 64), (236, 104, 'c'), (216, 200), (208, 360), (204, 486),
                    (176, 480), (180, 360), (188, 200), (206, 70), (250, 32)])
        s.path(d, fill=g, stroke=darken(c, 0.3), sw=1.4)
        edge = [(206, 470), (212, 300), (222, 150), (246, 90), (300, 66), (354, 90), (378, 150), (388, 300), (394, 470)]
        s.path(smooth(edge, closed=False), stroke=darken(GOLD, 0.3), sw=9, op=0.95)
        s.path(smooth(edge, closed=False), stroke=GOLD, sw=7)
        for t in range(18):
            from .svg import along
            x, y = along(edge, (t + 0.5) / 18)
            s.circle(x, y, 1.8, fill=GOLD_LIGHT)
        rnd = random.Random(seed)
        for _ in range(26):
            sgn = rnd.choice((-1, 1))
            x = 300 + sgn * rnd.uniform(94, 112)
            y = rnd.uniform(160, 460)
            s.circle(x, y, 1.8, fill=GOLD_LIGHT, op=0.9)
        crown(s, 'mathapatti', rank, metal, stone)
    elif kind == 'sheeshphool':
        # round head ornament with a fringe, on the crown of the head
        cx, cy = 300, 50
        s.circle(cx, cy, 20, fill=metal_fill(s, metal, cx - 20, cy - 20, cx + 20, cy + 20), stroke=md, sw=1.4)
        for k in range(12):
            a = math.radians(k * 30)
            s.circle(cx + 15 * math.cos(a), cy + 15 * math.sin(a), 2.4, fill=ml if k % 2 else stone)
        gem(s, cx, cy, 7, stone, outline=md)
        for sgn in (-1, 1):
            d = 'M%s %s Q%s %s %s %s' % (f(cx + sgn * 18), f(cy + 6), f(cx + sgn * 50), f(cy + 20), f(cx + sgn * 64), f(cy + 48))
            s.path(d, stroke=md, sw=3)
            s.path(d, stroke=m, sw=1.8)
            pearl(s, cx + sgn * 64, cy + 50, 3)
        _tikka_pendant(s, 300, 90, 10 + rank * 0.5, metal, stone, rank)
    elif kind == 'goldband':
        arc = arc_pts(300, 100, 68, 58, 195, 345, 12)
        s.path(smooth(arc, closed=False), stroke=md, sw=9)
        s.path(smooth(arc, closed=False), stroke=m, sw=6.5)
        for i, (x, y) in enumerate(arc[1:-1]):
            gem(s, x, y, 2.8, stone if i % 2 else '#ffffff', outline=md)
    if rank >= 8:
        sparkle(s, 360, 40, 8, '#ffffff')
        sparkle(s, 240, 56, 6, '#ffffff')


def _tikka_pendant(s, x, y, r, metal, stone, rank):
    m, md, ml = metal_cols(metal)
    d = smooth([(x, y - r * 0.9), (x + r * 0.9, y), (x + r * 0.6, y + r * 0.7), (x, y + r * 1.1),
                (x - r * 0.6, y + r * 0.7), (x - r * 0.9, y)])
    s.path(d, fill=metal_fill(s, metal, x - r, y - r, x + r, y + r), stroke=md, sw=1.2)
    gem(s, x, y + r * 0.05, r * 0.45, stone, outline=md)
    if rank >= 4:
        for k in range(-1, 2):
            pearl(s, x + k * r * 0.5, y + r * 1.25 + abs(k) * -2, r * 0.2)
    if rank >= 7:
        for k in range(8):
            a = math.radians(k * 45)
            s.circle(x + r * 0.72 * math.cos(a), y + r * 0.72 * math.sin(a), 1.2, fill=ml)


# ------------------------------------------------------------------ caps & hats
def cap(s, kind, color, rank=0, color2=None, band=None, seed=0):
    dk = darken(color, 0.35)
    c2 = color2 or lighten(color, 0.3)
    if kind == 'sunhat':
        # wide straw brim and a round crown
        brim = smooth([(178, 104), (200, 84), (250, 70), (300, 66), (350, 70), (400, 84), (422, 104),
                       (404, 118), (350, 112), (300, 108), (250, 112), (196, 118)])
        g = s.rad(300, 60, 130, [lighten(color, 0.25), color, darken(color, 0.15)]) if rank >= 1 else color
        crown_d = smooth([(238, 92), (240, 50), (266, 24), (300, 18), (334, 24), (360, 50), (362, 92, 'c'), (300, 98),
                          (238, 92, 'c')])
        s.path(brim, fill=g, stroke=dk, sw=1.8)
        s.path(crown_d, fill=g, stroke=dk, sw=1.8)
        if rank >= 2:
            for k in range(5):
                y = 34 + k * 12
                s.path('M%s %s Q300 %s %s %s' % (f(250 - k * 1), f(y + 10), f(y + 16), f(350 + k), f(y + 10)),
                       stroke=darken(color, 0.15), sw=1, op=0.6)
        b = band or '#ff4081'
        s.path('M240 80 Q300 92 360 80 L361 92 Q300 102 239 92 Z', fill=b, stroke=darken(b, 0.3), sw=1.2)
        if rank >= 4:
            flower(s, 348, 84, 15, lighten(b, 0.2), center=GOLD)
        if rank >= 7:
            flower(s, 326, 88, 11, '#ffffff', center=GOLD)
            for k in range(6):
                s.circle(250 + k * 10, 88 + abs(k - 2.5) * 0.3, 2, fill=GOLD_LIGHT)
    elif kind == 'baseball':
        g = s.lin(240, 0, 360, 0, [darken(color, 0.1), color, lighten(color, 0.15)]) if rank >= 1 else color
        dome = smooth([(238, 98), (240, 56), (266, 28), (300, 22), (334, 28), (360, 56), (362, 98, 'c'), (300, 94),
                       (238, 98, 'c')])
        s.path(dome, fill=g, stroke=dk, sw=1.8)
        s.path('M300 24 L300 94', stroke=dk, sw=1.2, op=0.6)
        s.path('M270 32 Q262 60 262 96', stroke=dk, sw=1, op=0.5)
        s.path('M330 32 Q338 60 338 96', stroke=dk, sw=1, op=0.5)
        s.circle(300, 24, 4, fill=c2, stroke=dk, sw=1)
        visor = smooth([(232, 96), (300, 88), (368, 96), (360, 114), (300, 108), (240, 114)])
        s.path(visor, fill=c2, stroke=dk, sw=1.8)
        if rank >= 3:
            s.path(star_d(300, 62, 12, 5), fill=band or '#ffffff', stroke=dk, sw=1)
        if rank >= 6:
            for k in range(7):
                s.circle(250 + k * 16.5, 100 - abs(k - 3) * 0.8, 2, fill=GOLD_LIGHT)
    elif kind == 'bucket':
        g = s.lin(220, 0, 380, 0, [darken(color, 0.1), color, lighten(color, 0.15)]) if rank >= 1 else color
        body = smooth([(228, 100), (242, 44), (300, 30), (358, 44), (372, 100, 'c'), (300, 104), (228, 100, 'c')])
        brim = smooth([(210, 112), (230, 92), (300, 88), (370, 92), (390, 112), (370, 122), (300, 116), (230, 122)])
        s.path(brim, fill=g, stroke=dk, sw=1.8)
        s.path(body, fill=g, stroke=dk, sw=1.8)
        if band:
            pass
        if rank >= 2:
            pattern_pts = [(260, 60), (300, 52), (340, 60), (280, 80), (320, 80)]
            for x, y in pattern_pts:
                s.path(heart_d(x, y, 6) if rank >= 5 else star_d(x, y, 6, 2.6), fill=c2)
    elif kind == 'beret':
        g = s.rad(290, 40, 90, [lighten(color, 0.2), color, darken(color, 0.2)]) if rank >= 1 else color
        d = smooth([(222, 84), (232, 46), (274, 26), (330, 26), (376, 46), (382, 74), (360, 92), (300, 94), (244, 96)])
        s.path(d, fill=g, stroke=dk, sw=1.8)
        s.line(300, 26, 304, 14, stroke=dk, sw=3)
        if rank >= 5:
            s.path(heart_d(350, 70, 9), fill=band or '#ff4081', stroke=dk, sw=1)
    elif kind == 'visor':
        s.path('M238 84 Q300 60 362 84 L364 96 Q300 74 236 96 Z', fill=color, stroke=dk, sw=1.6)
        visor = smooth([(226, 96), (300, 80), (374, 96), (364, 118), (300, 106), (236, 118)])
        g = s.lin(0, 80, 0, 118, [(0, c2, 0.95), (1, c2, 0.7)])
        s.path(visor, fill=g, stroke=dk, sw=1.8)
        if rank >= 4:
            s.path('M250 102 Q300 90 350 102', stroke='#ffffff', sw=2, op=0.7)
    elif kind == 'beanie':
        d = smooth([(236, 100), (238, 52), (270, 24), (300, 20), (330, 24), (362, 52), (364, 100, 'c'), (300, 96),
                    (236, 100, 'c')])
        s.path(d, fill=color, stroke=dk, sw=1.8)
        for x in range(248, 356, 10):
            s.line(x, 40 if abs(x - 300) < 40 else 56, x, 84, stroke=dk, sw=1, op=0.5)
        s.path('M234 80 Q300 74 366 80 L366 102 Q300 96 234 102 Z', fill=c2, stroke=dk, sw=1.6)
        s.circle(300, 16, 14, fill=c2, stroke=dk, sw=1.4)
    elif kind == 'fedora':
        body = smooth([(240, 94), (246, 44), (276, 28), (300, 36), (324, 28), (354, 44), (360, 94, 'c'), (300, 98),
                       (240, 94, 'c')])
        brim = smooth([(200, 104), (226, 88), (300, 84), (374, 88), (400, 104), (374, 116), (300, 110), (226, 116)])
        g = s.lin(220, 0, 380, 0, [darken(color, 0.15), color, lighten(color, 0.15)]) if rank >= 1 else color
        s.path(brim, fill=g, stroke=dk, sw=1.8)
        s.path(body, fill=g, stroke=dk, sw=1.8)
        b = band or '#212121'
        s.path('M242 80 Q300 88 358 80 L359 92 Q300 100 241 92 Z', fill=b, stroke=darken(b, 0.3), sw=1.2)
        if rank >= 5:
            s.path('M352 84 Q372 50 380 40 Q366 70 356 88 Z', fill='#ff7043', stroke='#bf360c', sw=1)
    elif kind == 'cowboy':
        body = smooth([(242, 92), (244, 46), (270, 30), (300, 38), (330, 30), (356, 46), (358, 92, 'c'), (300, 96),
                       (242, 92, 'c')])
        brim = smooth([(180, 78), (214, 100), (300, 104), (386, 100), (420, 78), (410, 100), (380, 118), (300, 114),
                       (220, 118), (190, 100)])
        g = s.lin(220, 0, 380, 0, [darken(color, 0.15), color, lighten(color, 0.15)]) if rank >= 1 else color
        s.path(brim, fill=g, stroke=dk, sw=1.8)
        s.path(body, fill=g, stroke=dk, sw=1.8)
        b = band or '#6d4c41'
        s.path('M244 80 Q300 90 356 80 L357 90 Q300 100 243 90 Z', fill=b, stroke=darken(b, 0.3), sw=1.2)
        if rank >= 5:
            s.path(star_d(300, 88, 8, 3.6), fill=GOLD, stroke=GOLD_DARK, sw=1)
    elif kind == 'sailor':
        d = smooth([(236, 96), (240, 64), (300, 52), (360, 64), (364, 96, 'c'), (300, 100), (236, 96, 'c')])
        s.path(d, fill=color, stroke=dk, sw=1.8)
        s.path('M230 92 Q300 82 370 92 L372 106 Q300 96 228 106 Z', fill=c2, stroke=dk, sw=1.6)
        s.path('M232 70 Q300 58 368 70', stroke=band or '#1565c0', sw=4)
    elif kind == 'bandana':
        d = smooth([(234, 98), (240, 56), (270, 34), (300, 30), (330, 34), (360, 56), (366, 98, 'c'), (300, 90),
                    (234, 98, 'c')])
        s.path(d, fill=color, stroke=dk, sw=1.8)
        for x, y in ((262, 58), (300, 48), (338, 58), (280, 76), (320, 76)):
            s.circle(x, y, 3.4, fill=c2)
        s.path(smooth([(364, 84), (392, 96), (388, 116), (370, 104)]), fill=color, stroke=dk, sw=1.4)
        s.path(smooth([(364, 90), (384, 120), (374, 132), (362, 104)]), fill=color, stroke=dk, sw=1.4)
    elif kind == 'strawcap':
        # summer straw boater
        brim = smooth([(204, 100), (230, 84), (300, 80), (370, 84), (396, 100), (372, 114), (300, 110), (228, 114)])
        body = smooth([(246, 92), (248, 48), (300, 40), (352, 48), (354, 92, 'c'), (300, 96), (246, 92, 'c')])
        g = s.lin(220, 0, 380, 0, [darken(color, 0.1), color, lighten(color, 0.2)])
        s.path(brim, fill=g, stroke=dk, sw=1.6)
        s.path(body, fill=g, stroke=dk, sw=1.6)
        s.path('M248 48 Q300 58 352 48', stroke=dk, sw=1.2, op=0.7)
        b = band or '#1e88e5'
        s.path('M247 74 Q300 84 353 74 L354 88 Q300 98 246 88 Z', fill=b, stroke=darken(b, 0.3), sw=1.2)
    if rank >= 8:
        rnd = random.Random(seed)
        for _ in range(5):
            sparkle(s, rnd.uniform(240, 360), rnd.uniform(30, 90), rnd.uniform(4, 7), '#ffffff')
    if rank >= 9:
        gem(s, 300, 60 if kind not in ('sunhat',) else 40, 6, '#ff4fa0')


# ------------------------------------------------------------------ shoes
# right foot outline (viewer's right); the left is the mirror image
FOOT_R = [(311, 900), (331, 900), (334, 916), (338, 936), (338, 955), (331, 968), (320, 972), (309, 966),
          (305, 948), (307, 925)]


def _foot_side(y, pad):
    """(inner x, outer x) of the padded R foot at height y."""
    prof = [(900, 311, 331), (916, 308, 334), (936, 305, 338), (955, 305, 338), (968, 309, 331)]
    if y <= prof[0][0]:
        return prof[0][1] - pad, prof[0][2] + pad
    for a, b in zip(prof, prof[1:]):
        if a[0] <= y <= b[0]:
            t = (y - a[0]) / float(b[0] - a[0])
            return a[1] + (b[1] - a[1]) * t - pad, a[2] + (b[2] - a[2]) * t + pad
    return prof[-1][1] - pad, prof[-1][2] + pad


def _shoe_outline(top, pad=4, point=0, toe=976, leg_top=None):
    pts = []
    if leg_top is not None:
        # boot shaft following the leg
        y = leg_top
        ys = []
        while y < 900:
            ys.append(y)
            y += 40
        for y in ys:
            o, i = leg_at(y)
            pts.append((o + pad, y))
        top = 900
    pts += [(_foot_side(top, pad)[1], top)] if leg_top is None else []
    for y in (916, 936, 955):
        if y > top:
            pts.append((_foot_side(y, pad)[1], y))
    pts.append((332 + pad * 0.6 - point * 0.4, 968 + pad * 0.5))
    pts.append((320, toe + point))
    pts.append((308 - pad * 0.6 + point * 0.4, 968 + pad * 0.5))
    for y in (955, 936, 916):
        if y > top:
            pts.append((_foot_side(y, pad)[0], y))
    if leg_top is not None:
        for y in reversed(ys):
            o, i = leg_at(y)
            pts.append((i - pad * 0.6, y))
        pts[0] = pts[0] + ('c',)
        pts[-1] = pts[-1] + ('c',)
    else:
        pts.append((_foot_side(top, pad)[0], top))
        pts[0] = pts[0] + ('c',)
        pts[-1] = pts[-1] + ('c',)
    return pts


def shoes(s, kind, color, rank=0, color2=None, seed=0):
    dk = darken(color, 0.4)
    c2 = color2 or lighten(color, 0.4)
    for sgn in (-1, 1):
        def M(pts):
            return pts if sgn > 0 else mirror_pts(pts)
        g = s.lin(300 + sgn * 5, 0, 300 + sgn * 40, 0, [darken(color, 0.1), lighten(color, 0.2), color]) if rank >= 1 else color
        cx = 300 + sgn * 20
        if kind in ('flats', 'pumps', 'heels', 'mary', 'khussa', 'loafer', 'jelly'):
            top = {'flats': 928, 'pumps': 922, 'heels': 918, 'mary': 930, 'khussa': 914, 'loafer': 912, 'jelly': 926}[kind]
            point = {'heels': 7, 'pumps': 4, 'khussa': 5}.get(kind, 0)
            pts = _shoe_outline(top, pad=4, point=point)
            if kind in ('heels', 'pumps'):
                # a glimpse of the heel behind the foot, outside edge
                hx = 300 + sgn * 339
                s.path('M%s 930 L%s 930 L%s 982 L%s 982 Z' % (f(300 + sgn * 33), f(300 + sgn * 40), f(300 + sgn * 38),
                                                              f(300 + sgn * 35)), fill=darken(color, 0.25), stroke=dk, sw=1)
            s.path(smooth(M(pts)), fill=g, stroke=dk, sw=1.8)
            # opening of the shoe
            s.path(smooth(M([(_foot_side(top, 3)[0] + 2, top + 1), (320, top + 8 - (6 if kind == 'khussa' else 0)),
                             (_foot_side(top, 3)[1] - 2, top + 1)]), closed=False), stroke=dk, sw=1.4)
            s.path(smooth(M([(304, 966), (320, 980), (338, 966)]), closed=False), stroke=darken(color, 0.3), sw=3.4)
            if kind == 'flats' and rank >= 2:
                for bs in (-1, 1):
                    s.path(smooth(M([(320, 934), (320 + bs * 8, 928), (320 + bs * 9, 938)])), fill=c2, stroke=dk, sw=1)
                s.circle(cx, 934, 2.4, fill=c2, stroke=dk, sw=0.8)
            if kind == 'mary':
                s.path(smooth(M([(308, 912), (320, 908), (334, 912)]), closed=False), stroke=darken(color, 0.2), sw=4)
                s.circle(300 + sgn * 33, 912, 2.4, fill=c2, stroke=dk, sw=0.6)
            if kind == 'khussa':
                # curled toe and embroidery
                s.path('M%s 976 Q%s 962 %s 956' % (f(cx), f(cx + sgn * 9), f(cx + sgn * 3)), stroke=dk, sw=3.4)
                s.path('M%s 976 Q%s 962 %s 956' % (f(cx), f(cx + sgn * 9), f(cx + sgn * 3)), stroke=c2, sw=2)
                emb = c2
                for k in range(6 if rank < 5 else 9):
                    a = math.radians(200 + k * (140 / (5 if rank < 5 else 8)))
                    s.circle(cx + 12 * math.cos(a) * 0.9, 948 + 16 * math.sin(a) * -1 + 4, 1.6 if rank < 5 else 2.1,
                             fill=emb)
                if rank >= 3:
                    flower(s, cx, 946, 6 + rank * 0.3, c2, center=lighten(c2, 0.5), shade=False)
                if rank >= 7:
                    gem(s, cx, 946, 2.4, '#ff3d7f')
            if kind == 'loafer':
                s.rect(cx - 9, 918, 18, 6, rx=2, fill=darken(color, 0.2))
                if rank >= 4:
                    s.rect(cx - 6, 918, 12, 5, rx=2, fill=GOLD, stroke=GOLD_DARK, sw=0.6)
            if kind == 'jelly':
                for k in range(3):
                    s.line(cx - 10 + k * 10, 934, cx - 10 + k * 10, 964, stroke=lighten(color, 0.5), sw=2, op=0.8)
            if kind in ('heels', 'pumps') and rank >= 3:
                s.path(smooth(M([(309, 930), (320, 940), (332, 930)]), closed=False), stroke=c2, sw=2.4)
            if kind == 'heels':
                s.path('M%s 906 Q%s 900 %s 906' % (f(300 + sgn * 8), f(cx), f(300 + sgn * 33)), stroke=color, sw=3.4)
        elif kind in ('sneakers', 'hightops', 'platform'):
            top = 912 if kind != 'hightops' else 870
            pts = _shoe_outline(top, pad=7, toe=978)
            if kind == 'hightops':
                pts = _shoe_outline(0, pad=6, leg_top=860, toe=978)
            s.path(smooth(M(pts)), fill=g, stroke=dk, sw=1.8)
            sole_c = c2 if kind != 'platform' else (color2 or '#ffffff')
            sh = 8 if kind != 'platform' else 18
            sole = smooth(M([(298, 968 - sh), (320, 972 - sh), (346, 966 - sh), (347, 972, 'c'), (340, 982 + sh * 0.3),
                             (320, 986 + sh * 0.3), (300, 982 + sh * 0.3), (295, 972, 'c')]))
            s.path(sole, fill=sole_c, stroke=dk, sw=1.6)
            # laces
            for k in range(4):
                y = 918 + k * 8 if kind != 'hightops' else 872 + k * 18
                s.path('M%s %s L%s %s' % (f(cx - 7), f(y), f(cx + 7), f(y + 4)), stroke=c2 if kind != 'platform' else '#ffffff',
                       sw=2)
            # swoosh / stripe
            s.path('M%s 950 Q%s 958 %s 940' % (f(300 + sgn * 8), f(cx), f(300 + sgn * 40)), stroke=c2, sw=3)
            if rank >= 5:
                s.path(star_d(300 + sgn * 32, 946, 5, 2.2), fill=GOLD, stroke=GOLD_DARK, sw=0.6)
            if rank >= 7:
                for k in range(4):
                    s.circle(cx - 12 + k * 8, 972, 1.8, fill=lighten(sole_c, 0.5) if sole_c != '#ffffff' else '#ff80ab')
        elif kind in ('sandals', 'flipflops', 'gladiator', 'wedge'):
            # sole under the foot, straps over it; the foot shows between straps
            sole_c = c2 if kind != 'wedge' else (color2 or '#d7b377')
            sole = smooth(M([(302, 946), (320, 942), (341, 946), (342, 966), (334, 980), (320, 984), (306, 980),
                             (298, 966)]))
            if kind == 'wedge':
                sole = smooth(M([(300, 940), (320, 936), (344, 940), (346, 980, 'c'), (320, 990), (296, 980, 'c')]))
            s.path(sole, fill=sole_c, stroke=darken(sole_c, 0.35), sw=1.4)
            if kind == 'flipflops':
                s.path(smooth(M([(306, 930), (320, 950), (334, 930)]), closed=False), stroke=dk, sw=5.6)
                s.path(smooth(M([(306, 930), (320, 950), (334, 930)]), closed=False), stroke=color, sw=4)
                if rank >= 3:
                    flower(s, cx, 950, 7 + rank * 0.3, color2 or '#ffeb3b', center='#ff9800', shade=False)
            else:
                straps = [(912, 4), (934, 6)] if kind != 'gladiator' else [(870, 4), (886, 4), (902, 5), (920, 5), (938, 6)]
                for y, wd in straps:
                    if kind == 'gladiator' and y < 900:
                        o, i = leg_at(y)
                        xa, xb = i - 2, o + 2
                    else:
                        xa, xb = _foot_side(y, 3)
                    p = M([(xa, y), (320, y + 3), (xb, y)])
                    s.path(smooth(p, closed=False), stroke=dk, sw=wd + 2)
                    s.path(smooth(p, closed=False), stroke=color, sw=wd)
                if kind == 'gladiator':
                    s.path('M%s 870 L%s 940' % (f(cx), f(cx)), stroke=color, sw=3)
                s.path(smooth(M([(309, 902), (320, 898), (332, 902)]), closed=False), stroke=color, sw=3)
                if rank >= 3:
                    flower(s, cx, 934, 6 + rank * 0.35, color2 or '#ffffff', center=GOLD, shade=rank >= 5)
            if rank >= 6:
                for k in range(3):
                    gem(s, cx - 8 + k * 8, 912, 1.8, '#ffffff', outline=GOLD_DARK)
        elif kind in ('boots', 'ankleboots', 'kneeboots'):
            leg_top = {'boots': 780, 'ankleboots': 860, 'kneeboots': 720}[kind]
            pts = _shoe_outline(0, pad=5, leg_top=leg_top, toe=978)
            s.path(smooth(M(pts)), fill=g, stroke=dk, sw=1.8)
            o, i = leg_at(leg_top)
            s.path(smooth(M([(i - 3, leg_top + 2), (320, leg_top + 6), (o + 5, leg_top + 2)]), closed=False),
                   stroke=c2, sw=4)
            s.path(smooth(M([(302, 968), (320, 984), (342, 968)]), closed=False), stroke=darken(color, 0.3), sw=5)
            if rank >= 4:
                for k in range(4):
                    y = leg_top + 20 + k * 24
                    if y < 920:
                        o2, i2 = leg_at(y)
                        s.circle(300 + sgn * (o2 + 1 - 300), y, 2.2, fill=GOLD if rank >= 5 else c2)
            if rank >= 6:
                s.path(smooth(M([(306, 910), (320, 916), (336, 910)]), closed=False), stroke=GOLD, sw=3)
        # sparkles & bows for the richest
        if rank >= 7 and kind not in ('sandals', 'flipflops', 'gladiator', 'wedge'):
            gem(s, cx, 940 if kind not in ('boots', 'kneeboots') else 930, 3.2 + (rank - 7), '#ffffff', outline=GOLD_DARK)
        if rank >= 8:
            sparkle(s, 300 + sgn * 44, 930, 6, '#ffffff')
        if rank >= 9:
            sparkle(s, 300 + sgn * 12, 960, 4.5, '#ffffff')


# ------------------------------------------------------------------ bags (viewer's left hand)
def bag(s, kind, color, rank=0, color2=None, metal='gold', seed=0):
    hx, hy = HAND_L
    dk = darken(color, 0.4)
    c2 = color2 or lighten(color, 0.35)
    m, md, ml = metal_cols(metal)
    g = s.lin(hx - 60, 0, hx + 60, 0, [darken(color, 0.15), lighten(color, 0.15), color]) if rank >= 1 else color
    if kind == 'tote':
        s.path('M%s %s Q%s %s %s %s' % (f(hx - 24), f(hy + 40), f(hx - 20), f(hy - 26), f(hx), f(hy - 22)), stroke=dk, sw=6)
        s.path('M%s %s Q%s %s %s %s' % (f(hx - 24), f(hy + 40), f(hx - 20), f(hy - 26), f(hx), f(hy - 22)), stroke=c2, sw=4)
        s.path('M%s %s Q%s %s %s %s' % (f(hx + 24), f(hy + 40), f(hx + 20), f(hy - 26), f(hx), f(hy - 22)), stroke=dk, sw=6)
        s.path('M%s %s Q%s %s %s %s' % (f(hx + 24), f(hy + 40), f(hx + 20), f(hy - 26), f(hx), f(hy - 22)), stroke=c2, sw=4)
        body = poly_d([(hx - 44, hy + 36), (hx + 44, hy + 36), (hx + 52, hy + 130), (hx - 52, hy + 130)])
        s.path(body, fill=g, stroke=dk, sw=2)
        if rank >= 2:
            s.rect(hx - 20, hy + 60, 40, 30, rx=4, fill=c2, stroke=dk, sw=1.2)
        if rank >= 5:
            s.path(heart_d(hx, hy + 74, 9), fill=GOLD, stroke=GOLD_DARK, sw=1)
    elif kind == 'clutch':
        body = smooth([(hx - 52, hy - 8, 'c'), (hx + 52, hy - 8, 'c'), (hx + 54, hy + 38, 'c'), (hx - 54, hy + 38, 'c')])
        s.path(body, fill=g, stroke=dk, sw=2)
        flap = poly_d([(hx - 52, hy - 8), (hx + 52, hy - 8), (hx, hy + 22)])
        s.path(flap, fill=darken(color, 0.1), stroke=dk, sw=1.6)
        gem(s, hx, hy + 18, 4 + rank * 0.4, c2 if rank < 5 else '#ffffff', outline=md)
        if rank >= 6:
            for k in range(-4, 5):
                s.circle(hx + k * 11, hy + 32, 2.2, fill=ml)
    elif kind == 'shoulder':
        # a chain strap crossing from the viewer's right shoulder to the bag at the left hip
        s.path('M354 256 Q300 340 %s %s' % (f(hx + 36), f(470)), stroke=md, sw=4)
        s.path('M354 256 Q300 340 %s %s' % (f(hx + 36), f(470)), stroke=m if rank >= 3 else c2, sw=2.6)
        body = smooth([(hx + 4, 470, 'c'), (hx + 76, 470, 'c'), (hx + 80, 530, 'c'), (hx, 530, 'c')])
        body = smooth([(hx - 6, 468, 'c'), (hx + 70, 468, 'c'), (hx + 74, 528, 'c'), (hx - 10, 528, 'c')])
        s.path(body, fill=g, stroke=dk, sw=2)
        s.path(poly_d([(hx - 6, 468), (hx + 70, 468), (hx + 72, 496), (hx - 8, 496)]), fill=darken(color, 0.1), stroke=dk,
               sw=1.4)
        s.circle(hx + 32, 496, 5, fill=m, stroke=md, sw=1.2)
    elif kind == 'bucket':
        s.path('M%s %s Q%s %s %s %s' % (f(hx - 30), f(hy + 40), f(hx), f(hy - 40), f(hx + 30), f(hy + 40)), stroke=dk, sw=5)
        s.path('M%s %s Q%s %s %s %s' % (f(hx - 30), f(hy + 40), f(hx), f(hy - 40), f(hx + 30), f(hy + 40)), stroke=c2, sw=3)
        body = smooth([(hx - 38, hy + 36, 'c'), (hx + 38, hy + 36, 'c'), (hx + 42, hy + 110), (hx, hy + 124),
                       (hx - 42, hy + 110)])
        s.path(body, fill=g, stroke=dk, sw=2)
        s.ellipse(hx, hy + 38, 38, 7, fill=darken(color, 0.2), stroke=dk, sw=1.4)
        for k in range(-2, 3):
            s.circle(hx + k * 15, hy + 50, 2, fill=m)
    elif kind == 'top':
        # top-handle handbag
        s.path('M%s %s Q%s %s %s %s' % (f(hx - 26), f(hy + 36), f(hx), f(hy - 34), f(hx + 26), f(hy + 36)), stroke=dk, sw=7)
        s.path('M%s %s Q%s %s %s %s' % (f(hx - 26), f(hy + 36), f(hx), f(hy - 34), f(hx + 26), f(hy + 36)), stroke=color, sw=5)
        body = smooth([(hx - 48, hy + 34, 'c'), (hx + 48, hy + 34, 'c'), (hx + 54, hy + 110, 'c'), (hx - 54, hy + 110, 'c')])
        s.path(body, fill=g, stroke=dk, sw=2)
        s.path('M%s %s L%s %s' % (f(hx - 48), f(hy + 54), f(hx + 48), f(hy + 54)), stroke=dk, sw=1.4)
        s.rect(hx - 10, hy + 48, 20, 14, rx=3, fill=m, stroke=md, sw=1.2)
        if rank >= 5:
            pattern_x = [hx - 30, hx, hx + 30]
            for x in pattern_x:
                for y in (hy + 76, hy + 96):
                    s.path(star_d(x, y, 5, 2.2) if rank < 7 else sparkle_d(x, y, 6), fill=ml)
    elif kind == 'heart':
        s.path('M%s %s Q%s %s %s %s' % (f(hx - 20), f(hy + 40), f(hx), f(hy - 30), f(hx + 20), f(hy + 40)), stroke=md, sw=4)
        s.path('M%s %s Q%s %s %s %s' % (f(hx - 20), f(hy + 40), f(hx), f(hy - 30), f(hx + 20), f(hy + 40)), stroke=m, sw=2.6)
        gh = s.rad(hx - 14, hy + 60, 70, [lighten(color, 0.4), color, darken(color, 0.2)])
        s.path(heart_d(hx, hy + 82, 46), fill=gh, stroke=dk, sw=2)
        if rank >= 6:
            scatter = [(hx - 20, hy + 70), (hx + 16, hy + 64), (hx, hy + 96), (hx + 26, hy + 90), (hx - 28, hy + 92)]
            for x, y in scatter:
                s.circle(x, y, 2.2, fill='#ffffff', op=0.9)
    elif kind == 'potli':
        # drawstring pouch hanging from the wrist
        s.path('M%s %s Q%s %s %s %s' % (f(hx - 8), f(hy - 30), f(hx - 18), f(hy + 10), f(hx - 6), f(hy + 40)), stroke=md, sw=3)
        s.path('M%s %s Q%s %s %s %s' % (f(hx + 8), f(hy - 30), f(hx + 18), f(hy + 10), f(hx + 6), f(hy + 40)), stroke=md, sw=3)
        body = smooth([(hx - 14, hy + 40), (hx + 14, hy + 40), (hx + 40, hy + 80), (hx + 36, hy + 120), (hx, hy + 132),
                       (hx - 36, hy + 120), (hx - 40, hy + 80)])
        s.path(body, fill=g, stroke=dk, sw=2)
        s.path('M%s %s Q%s %s %s %s' % (f(hx - 18), f(hy + 46), f(hx), f(hy + 54), f(hx + 18), f(hy + 46)), stroke=m, sw=4)
        for k in range(6 if rank < 5 else 9):
            a = math.radians(200 + k * (140 / (5 if rank < 5 else 8)))
            s.circle(hx + 26 * math.cos(a), hy + 96 - 20 * math.sin(a), 2.2, fill=ml)
        if rank >= 3:
            flower(s, hx, hy + 92, 10, c2, center=m, shade=False)
        if rank >= 6:
            for k in range(5):
                x = hx - 16 + k * 8
                s.line(x, hy + 126, x, hy + 140, stroke=m, sw=1.4)
                pearl(s, x, hy + 142, 2.4)
    elif kind == 'box':
        s.path('M%s %s Q%s %s %s %s' % (f(hx - 18), f(hy + 30), f(hx), f(hy - 28), f(hx + 18), f(hy + 30)), stroke=md, sw=4)
        s.path('M%s %s Q%s %s %s %s' % (f(hx - 18), f(hy + 30), f(hx), f(hy - 28), f(hx + 18), f(hy + 30)), stroke=m, sw=2.6)
        s.rect(hx - 42, hy + 28, 84, 62, rx=8, fill=g, stroke=dk, sw=2)
        s.rect(hx - 42, hy + 28, 84, 16, rx=6, fill=darken(color, 0.12), stroke=dk, sw=1.4)
        gem(s, hx, hy + 44, 5, c2, outline=md)
    elif kind == 'minaudiere':
        # jewelled egg-shaped evening bag
        s.path('M%s %s Q%s %s %s %s' % (f(hx - 16), f(hy + 26), f(hx), f(hy - 22), f(hx + 16), f(hy + 26)), stroke=md, sw=4)
        s.path('M%s %s Q%s %s %s %s' % (f(hx - 16), f(hy + 26), f(hx), f(hy - 22), f(hx + 16), f(hy + 26)), stroke=m, sw=2.6)
        ge = s.rad(hx - 12, hy + 50, 60, [lighten(color, 0.55), color, darken(color, 0.25)])
        s.ellipse(hx, hy + 62, 40, 34, fill=ge, stroke=md, sw=2.2)
        s.path('M%s %s Q%s %s %s %s' % (f(hx - 40), f(hy + 58), f(hx), f(hy + 66), f(hx + 40), f(hy + 58)), stroke=m, sw=4)
        rnd = random.Random(seed)
        for _ in range(12 + rank * 2):
            a = rnd.uniform(0, math.pi * 2)
            rr = rnd.uniform(4, 30)
            gem(s, hx + rr * math.cos(a), hy + 64 + rr * 0.8 * math.sin(a), rnd.uniform(1.6, 3), c2, outline=md)
        gem(s, hx, hy + 30, 5, '#ffffff', outline=md)
    elif kind == 'backpackmini':
        for sgn in (-1, 1):
            s.path('M%s %s Q%s %s %s %s' % (f(hx + sgn * 12), f(hy + 30), f(hx + sgn * 20), f(hy - 20), f(hx), f(hy - 22)),
                   stroke=dk, sw=5)
        body = smooth([(hx - 38, hy + 40), (hx, hy + 24), (hx + 38, hy + 40), (hx + 42, hy + 120, 'c'), (hx - 42, hy + 120, 'c')])
        s.path(body, fill=g, stroke=dk, sw=2)
        s.rect(hx - 26, hy + 80, 52, 32, rx=8, fill=c2, stroke=dk, sw=1.4)
        s.path('M%s %s Q%s %s %s %s' % (f(hx - 30), f(hy + 50), f(hx), f(hy + 40), f(hx + 30), f(hy + 50)), stroke=dk, sw=1.4)
    if rank >= 7:
        rnd = random.Random(seed + 3)
        for _ in range(rank - 5):
            sparkle(s, hx + rnd.uniform(-50, 50), hy + rnd.uniform(10, 110), rnd.uniform(4, 7), '#ffffff')


# ------------------------------------------------------------------ bouquets (viewer's right hand)
def bouquet(s, kind, colors, rank=0, ribbon='#ff80ab', seed=0):
    hx, hy = HAND
    rnd = random.Random(seed)
    top = (hx + 4, hy - 56)
    # stems
    for k in range(-3, 4):
        s.line(top[0] + k * 4, top[1] + 20, hx + k * 2.4, hy + 70, stroke='#4e8a3a', sw=3.2)
    cols = colors
    n = {'small': 5, 'roses': 7, 'tulips': 6, 'daisies': 8, 'mixed': 9, 'peony': 7, 'lily': 5, 'cascade': 11,
         'wild': 8, 'royal': 12}[kind] + (rank // 3)
    cx, cy = top
    rad = 36 + rank * 2.4
    # leaves around
    for k in range(7):
        a = -160 + k * 23
        leaf(s, cx + rad * 0.7 * math.cos(math.radians(a)), cy + rad * 0.6 * math.sin(math.radians(a)), a, 22, '#5c9e45')
    placed = []
    for i in range(n):
        a = i * 2.39996 + rnd.uniform(-0.3, 0.3)
        rr = rad * math.sqrt((i + 0.5) / n) * 0.78
        x, y = cx + rr * math.cos(a), cy + rr * math.sin(a) * 0.85
        placed.append((y, x, i))
    placed.sort()
    for y, x, i in placed:
        c = cols[i % len(cols)]
        fr = rnd.uniform(14, 18) + rank * 0.35
        if kind in ('roses', 'royal', 'peony'):
            rose(s, x, y, fr, c)
        elif kind == 'tulips':
            d = 'M%s %s Q%s %s %s %s L%s %s L%s %s L%s %s L%s %s Q%s %s %s %s Z' % (
                f(x - fr * 0.8), f(y - fr * 0.6), f(x - fr * 0.9), f(y + fr), f(x), f(y + fr),
                f(x), f(y + fr), f(x + fr * 0.8), f(y - fr * 0.6), f(x + fr * 0.3), f(y - fr * 0.1), f(x), f(y - fr * 0.8),
                f(x + fr * 0.9), f(y + fr), f(x), f(y + fr))
            gt = s.lin(0, y - fr, 0, y + fr, [lighten(c, 0.3), c, darken(c, 0.2)])
            s.path(smooth([(x - fr * 0.8, y - fr * 0.7), (x - fr * 0.3, y - fr * 0.2), (x, y - fr * 0.9),
                           (x + fr * 0.3, y - fr * 0.2), (x + fr * 0.8, y - fr * 0.7, 'c'), (x + fr * 0.75, y + fr * 0.4),
                           (x, y + fr), (x - fr * 0.75, y + fr * 0.4), (x - fr * 0.8, y - fr * 0.7, 'c')][:-1]),
                   fill=gt, stroke=darken(c, 0.3), sw=1.2)
        elif kind == 'daisies':
            flower(s, x, y, fr, '#ffffff' if i % 2 else c, center=GOLD, petals=8, shade=rank >= 3)
        elif kind == 'lily':
            for k in range(6):
                a2 = math.radians(k * 60 + 30)
                leaf(s, x, y, math.degrees(a2), fr * 1.2, c)
            s.circle(x, y, 3, fill=GOLD)
        else:
            if i % 3 == 0 and rank >= 4:
                rose(s, x, y, fr, c)
            else:
                flower(s, x, y, fr, c, center=GOLD if i % 2 else lighten(c, 0.6), petals=5 + i % 2, shade=rank >= 2)
    if rank >= 4:   # baby's breath
        for _ in range(10 + rank):
            a = rnd.uniform(0, math.pi * 2)
            rr = rad * rnd.uniform(0.7, 1.05)
            s.circle(cx + rr * math.cos(a), cy + rr * math.sin(a) * 0.85, 2.6, fill='#ffffff', stroke='#d0d0d0', sw=0.5)
    if kind in ('cascade', 'royal'):
        for k in range(5):
            x = cx - 16 + k * 8
            for j in range(4):
                y = cy + rad * 0.6 + j * 16
                if j % 2:
                    flower(s, x + rnd.uniform(-3, 3), y, 7, cols[(k + j) % len(cols)], center=GOLD, shade=False)
                else:
                    leaf(s, x, y, 90 + rnd.uniform(-20, 20), 14, '#5c9e45')
    # ribbon wrap at the hand and a bow
    rc = ribbon
    s.rect(hx - 13, hy - 18, 26, 30, rx=6, fill=s.lin(hx - 13, 0, hx + 13, 0, [darken(rc, 0.15), lighten(rc, 0.2), rc]),
           stroke=darken(rc, 0.35), sw=1.4)
    for sgn in (-1, 1):
        s.path(smooth([(hx, hy - 14), (hx + sgn * 18, hy - 26), (hx + sgn * 22, hy - 12), (hx + sgn * 10, hy - 8)]),
               fill=rc, stroke=darken(rc, 0.35), sw=1.2)
        s.path(poly_d([(hx + sgn * 2, hy - 10), (hx + sgn * 12, hy + 26), (hx + sgn * 6, hy + 22), (hx + sgn * 1, hy + 28)]),
               fill=rc, stroke=darken(rc, 0.35), sw=1)
    s.circle(hx, hy - 12, 4.5, fill=lighten(rc, 0.2), stroke=darken(rc, 0.35), sw=1)
    if rank >= 5:
        for k in range(5):
            pearl(s, hx - 8 + k * 5, hy - 4 + (k % 2), 2)
    if rank >= 7:
        for _ in range(rank - 4):
            sparkle(s, cx + rnd.uniform(-rad, rad), cy + rnd.uniform(-rad, rad), rnd.uniform(4, 8), '#ffffff')


# ------------------------------------------------------------------ summer things in the R hand
def handthing(s, kind, rank=0, color='#ff80ab', color2=None, seed=0):
    hx, hy = HAND
    small = kind in ('icecream', 'lemonade', 'shell', 'fan', 'coconut', 'beachball', 'sunflower')
    if small:
        # hand-sized things are drawn a little larger than life so they read on the figure
        s.begin('translate(%s %s) scale(1.35) translate(%s %s)' % (f(hx), f(hy), f(-hx), f(-hy)))
    _handthing(s, kind, rank, color, color2, seed)
    if small:
        s.end()


def _handthing(s, kind, rank, color, color2, seed):
    hx, hy = HAND
    rnd = random.Random(seed)
    c2 = color2 or lighten(color, 0.4)
    if kind == 'icecream':
        cone = poly_d([(hx - 14, hy - 26), (hx + 16, hy - 26), (hx + 2, hy + 30)])
        s.path(cone, fill='#e0a458', stroke='#9c6b30', sw=1.6)
        for k in range(3):
            s.line(hx - 10 + k * 9, hy - 24, hx + 2 + k * 4, hy + 8, stroke='#9c6b30', sw=1, op=0.7)
        for k, (dx, dy, c) in enumerate([(0, -38, color), (0, -58, c2)][:1 + (rank >= 2)]):
            g = s.rad(hx + dx - 5, hy + dy - 5, 22, [lighten(c, 0.4), c, darken(c, 0.15)])
            s.circle(hx + 1 + dx, hy + dy, 17, fill=g, stroke=darken(c, 0.3), sw=1.4)
        if rank >= 1:
            s.circle(hx + 1, hy - 76 if rank >= 2 else hy - 56, 5, fill='#e53935', stroke='#8e0000', sw=1)
    elif kind == 'lemonade':
        glass = poly_d([(hx - 18, hy - 40), (hx + 20, hy - 40), (hx + 16, hy + 24), (hx - 14, hy + 24)])
        g = s.lin(0, hy - 40, 0, hy + 24, [(0, '#fff59d', 0.9), (1, '#fbc02d', 0.95)])
        s.path(glass, fill=g, stroke='#9e9e9e', sw=1.6)
        s.path(poly_d([(hx - 18, hy - 40), (hx + 20, hy - 40), (hx + 19, hy - 32), (hx - 17, hy - 32)]), fill='#ffffff', op=0.6)
        s.line(hx + 6, hy - 40, hx + 16, hy - 74, stroke=color, sw=4)
        s.circle(hx - 16, hy - 40, 12, fill='#fff176', stroke='#f9a825', sw=1.6)
        s.circle(hx - 16, hy - 40, 8, stroke='#f9a825', sw=1)
        for k in range(3):
            s.rect(hx - 8 + k * 8, hy - 10 + k * 6, 7, 7, rx=1.5, fill='#ffffff', op=0.6)
    elif kind == 'shell':
        _shell_pendant(s, hx + 4, hy - 6, 30, color)
        if rank >= 2:
            pearl(s, hx + 4, hy - 10, 6)
    elif kind == 'fan':
        cx, cy = hx + 2, hy - 6
        ribs = 9
        pts = arc_pts(cx, cy, 64, 64, -160, -20, 18)
        d = 'M%s %s ' % (f(cx), f(cy)) + ' '.join('L%s %s' % (f(x), f(y)) for x, y in pts) + ' Z'
        g = s.rad(cx, cy, 64, [(0, lighten(color, 0.5)), (0.6, color), (1, darken(color, 0.1))])
        s.path(d, fill=g, stroke=darken(color, 0.35), sw=1.6)
        for k in range(ribs + 1):
            a = math.radians(-160 + k * 140.0 / ribs)
            s.line(cx, cy, cx + 64 * math.cos(a), cy + 64 * math.sin(a), stroke=darken(color, 0.3), sw=1.1, op=0.8)
        s.path(smooth(arc_pts(cx, cy, 52, 52, -160, -20, 10), closed=False), stroke=c2, sw=3)
        if rank >= 3:
            for x, y in arc_pts(cx, cy, 40, 40, -150, -30, 5):
                flower(s, x, y, 7, c2, center=GOLD, shade=False)
        s.circle(cx, cy, 4, fill=GOLD, stroke=GOLD_DARK, sw=1)
    elif kind == 'beachball':
        cx, cy, r = hx + 26, hy - 26, 42
        cols = ['#f44336', '#ffeb3b', '#2196f3', '#ffffff', '#4caf50', '#ff9800']
        for k in range(6):
            a0 = math.radians(-90 + k * 60)
            a1 = math.radians(-90 + (k + 1) * 60)
            d = 'M%s %s L%s %s A%s %s 0 0 1 %s %s Z' % (f(cx), f(cy), f(cx + r * math.cos(a0)), f(cy + r * math.sin(a0)), f(r),
                                                        f(r), f(cx + r * math.cos(a1)), f(cy + r * math.sin(a1)))
            s.path(d, fill=cols[k], stroke='#9e9e9e', sw=0.8)
        s.circle(cx, cy, r, stroke='#757575', sw=1.6)
        g = s.rad(cx - 14, cy - 16, 30, [(0, '#ffffff', 0.7), (1, '#ffffff', 0)])
        s.circle(cx - 12, cy - 14, 24, fill=g)
        s.circle(cx, cy, 6, fill='#ffffff', stroke='#9e9e9e', sw=1)
    elif kind == 'sunflower':
        s.path('M%s %s Q%s %s %s %s' % (f(hx), f(hy + 34), f(hx + 4), f(hy - 40), f(hx + 10), f(hy - 110)), stroke='#558b2f', sw=5)
        leaf(s, hx + 4, hy - 40, -30, 34, '#689f38')
        leaf(s, hx + 6, hy - 60, -150, 30, '#689f38')
        cx, cy = hx + 10, hy - 124
        for k in range(16):
            a = math.radians(k * 22.5)
            leaf(s, cx + 14 * math.cos(a), cy + 14 * math.sin(a), k * 22.5, 26, '#ffca28')
        g = s.rad(cx, cy, 18, ['#8d6e63', '#5d4037', '#3e2723'])
        s.circle(cx, cy, 17, fill=g, stroke='#3e2723', sw=1.4)
        for k in range(10):
            a = rnd.uniform(0, 6.28)
            rr = rnd.uniform(3, 13)
            s.circle(cx + rr * math.cos(a), cy + rr * math.sin(a), 1.4, fill='#a1887f')
    elif kind == 'coconut':
        cx, cy = hx + 2, hy - 22
        s.path('M%s %s A30 30 0 0 0 %s %s Z' % (f(cx - 30), f(cy), f(cx + 30), f(cy)), fill='#795548', stroke='#4e342e', sw=1.6)
        s.ellipse(cx, cy, 30, 8, fill='#fff8e1', stroke='#4e342e', sw=1.4)
        for k in range(5):
            s.path('M%s %s Q%s %s %s %s' % (f(cx - 24 + k * 10), f(cy + 6), f(cx - 22 + k * 10), f(cy + 16), f(cx - 20 + k * 9),
                                            f(cy + 24)), stroke='#5d4037', sw=1, op=0.7)
        s.line(cx + 8, cy, cx + 26, cy - 46, stroke='#ff4081', sw=4)
        # paper umbrella
        ux, uy = cx - 18, cy - 38
        s.line(ux + 10, uy + 30, ux, uy, stroke='#8d6e63', sw=2)
        ud = 'M%s %s Q%s %s %s %s Z' % (f(ux - 24), f(uy + 6), f(ux), f(uy - 30), f(ux + 24), f(uy + 6))
        s.path(ud, fill=color, stroke=darken(color, 0.3), sw=1.4)
        for k in (-12, 0, 12):
            s.line(ux, uy - 14, ux + k, uy + 5, stroke=darken(color, 0.3), sw=1)
        flower(s, cx + 24, cy - 4, 12, '#e91e63', center=GOLD)
    elif kind in ('parasol', 'laceparasol'):
        # handle from the hand up to a canopy over the shoulder
        top = (hx + 40, hy - 330)
        s.line(hx, hy + 30, top[0], top[1] + 10, stroke='#6d4c41' if kind == 'parasol' else GOLD_DARK, sw=5)
        s.path('M%s %s Q%s %s %s %s' % (f(hx), f(hy + 30), f(hx - 10), f(hy + 50), f(hx + 6), f(hy + 52)),
               stroke='#6d4c41' if kind == 'parasol' else GOLD_DARK, sw=5)
        cx, cy, r = top[0], top[1] + 40, 120
        pts = arc_pts(cx, cy, r, r * 0.62, 180, 360, 20)
        n = 8
        # scalloped rim
        rim = []
        for k in range(n + 1):
            a = math.radians(180 + k * 180.0 / n)
            rim.append((cx + r * math.cos(a), cy + r * 0.62 * math.sin(a) * 0 + 0))
        d = 'M%s %s ' % (f(cx - r), f(cy)) + ' '.join('L%s %s' % (f(x), f(y)) for x, y in pts[1:]) + ' '
        for k in range(n, 0, -1):
            x0 = cx - r + 2 * r * k / n
            x1 = cx - r + 2 * r * (k - 1) / n
            d += 'Q%s %s %s %s ' % (f((x0 + x1) / 2), f(cy + 18), f(x1), f(cy))
        d += 'Z'
        g = s.rad(cx, cy - 30, r * 1.1, [lighten(color, 0.45), color, darken(color, 0.15)])
        s.path(d, fill=g, stroke=darken(color, 0.35), sw=1.8, op=0.96)
        for k in range(1, n):
            x = cx - r + 2 * r * k / n
            s.path('M%s %s Q%s %s %s %s' % (f(cx), f(cy - r * 0.62), f((cx + x) / 2), f(cy - r * 0.3), f(x), f(cy + 2)),
                   stroke=darken(color, 0.25), sw=1.2, op=0.7)
        if kind == 'parasol':
            for k in range(n):
                x = cx - r + 2 * r * (k + 0.5) / n
                flower(s, x, cy - 18, 9, c2, center=GOLD, shade=False)
        else:
            for k in range(n):
                x0 = cx - r + 2 * r * (k + 0.5) / n
                s.path('M%s %s a11 11 0 0 0 22 0' % (f(x0 - 11), f(cy + 10)), fill='#ffffff', stroke='#e0e0e0', sw=1, op=0.95)
                s.circle(x0, cy + 14, 2.2, fill=GOLD)
            s.path(smooth(arc_pts(cx, cy, r * 0.8, r * 0.5, 190, 350, 12), closed=False), stroke=GOLD, sw=4)
            for x, y in arc_pts(cx, cy, r * 0.8, r * 0.5, 195, 345, 8):
                gem(s, x, y, 3.6, '#ff4fa0')
            rosepts = [(hx - 6, hy + 10), (hx + 12, hy + 6)]
            for k, (x, y) in enumerate(rosepts):
                rose(s, x, y - 30, 9, '#ff80ab')
            for sgn in (-1, 1):
                s.path(smooth([(hx + 2, hy - 28), (hx + sgn * 22, hy + 20), (hx + sgn * 14, hy + 26, 'c'), (hx + 4, hy - 20)]),
                       fill=c2, stroke=darken(c2, 0.3), sw=1.2)
        s.circle(cx, cy - r * 0.62 - 6, 6, fill=GOLD, stroke=GOLD_DARK, sw=1.2)
    elif kind == 'surfboard':
        cx = hx + 52
        d = smooth([(cx, 300), (cx + 30, 360), (cx + 38, 560), (cx + 30, 800), (cx, 900), (cx - 30, 800), (cx - 38, 560),
                    (cx - 30, 360)])
        g = s.lin(cx - 38, 0, cx + 38, 0, [darken(color, 0.1), lighten(color, 0.3), color])
        s.path(d, fill=g, stroke=darken(color, 0.4), sw=2)
        s.path('M%s 320 L%s 880' % (f(cx), f(cx)), stroke=c2, sw=4)
        for y in (420, 520, 640, 760):
            flower(s, cx + (10 if y % 200 else -10), y, 16, '#ff5252' if y % 200 else '#ffffff', center=GOLD)
        s.path(smooth([(cx - 20, 300 + 30), (cx + 20, 330)], closed=False), stroke='#ffffff', sw=3, op=0.6)
    if rank >= 7:
        for _ in range(rank - 5):
            sparkle(s, hx + rnd.uniform(-40, 70), hy + rnd.uniform(-160, 20), rnd.uniform(4, 8), '#ffffff')
    if rank >= 9:
        for _ in range(4):
            sparkle(s, hx + rnd.uniform(-60, 120), hy + rnd.uniform(-380, -220), rnd.uniform(6, 10), '#fff59d')
