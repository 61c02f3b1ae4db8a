"""Garment templates (dresses, tops, skirts, trousers, dupatta, sleeves) drawn on the figure.

A garment is described by a spec dict; the outline is built from right-half anchor points
mirrored about the figure's axis. Patterns are clipped by hand (point-in-polygon and polygon
clipping), because the renderer has no clip paths. 'rank' (0..9) drives richness."""
import math
import random

from .svg import (Svg, smooth, sym, mirror_pts, darken, lighten, mix, f, tube, along, flatten,
                  inside, inside_r, clip_convex, bbox, poly_d, gem, pearl, flower, sparkle, rose,
                  leaf, heart_d, star_d, sparkle_d, GOLD, GOLD_DARK, GOLD_LIGHT, SILVER, bez_pts)
from .figure import W, H, CX, ARM_C, ARM_W, leg_at, torso_at

# ------------------------------------------------------------------ necklines (R half)
NECKS = {
    'strapless': [(300, 300), (330, 295), (356, 299), (364, 306, 'c')],
    'sweetheart': [(300, 318, 'c'), (314, 300), (334, 292), (354, 296), (364, 306, 'c')],
    'scoop': [(300, 294), (316, 288), (326, 272), (329, 250, 'c'), (345, 252, 'c'), (350, 278),
              (364, 310, 'c')],
    'tank': [(300, 272), (314, 266), (322, 252), (324, 246, 'c'), (344, 250, 'c'), (350, 280),
             (364, 310, 'c')],
    'high': [(300, 254), (312, 251), (320, 244, 'c'), (340, 250), (362, 258), (376, 270),
             (382, 288, 'c'), (372, 302), (364, 314, 'c')],
    'round': [(300, 268), (314, 264), (323, 250), (326, 245, 'c'), (342, 250), (362, 258),
              (376, 270), (382, 288, 'c'), (372, 302), (364, 314, 'c')],
    'v': [(300, 322, 'c'), (312, 292), (321, 264), (325, 246, 'c'), (342, 250), (362, 258),
          (376, 270), (382, 288, 'c'), (372, 302), (364, 314, 'c')],
    'deepv': [(300, 345, 'c'), (314, 300), (324, 262), (327, 247, 'c'), (344, 251, 'c'),
              (350, 280), (364, 310, 'c')],
    'square': [(300, 298, 'c'), (326, 298, 'c'), (329, 252, 'c'), (347, 254, 'c'), (352, 282),
               (364, 310, 'c')],
    'boat': [(300, 262), (332, 257), (360, 259), (378, 268), (384, 288, 'c'), (372, 302),
             (364, 314, 'c')],
    'halter': [(300, 304), (310, 272), (313, 232, 'c'), (326, 234, 'c'), (334, 262), (350, 292),
               (364, 312, 'c')],
}
# edge of the neckline (for trims): the points above, up to the armpit
SIDE = [(366, 334), (359, 358), (347, 382), (341, 397)]


def arm_inner(y):
    """x of the inner edge of the R arm and hand at height y (the skirt must stay inside it)."""
    pts = [(312, 360), (328, 366), (362, 372), (400, 378), (436, 386), (484, 397), (520, 404),
           (546, 400), (560, 404), (572, 410), (590, 416)]
    if y <= pts[0][0]:
        return pts[0][1]
    for a, b in zip(pts, pts[1:]):
        if a[0] <= y <= b[0]:
            return a[1] + (b[1] - a[1]) * (y - a[0]) / float(b[0] - a[0])
    return 9999


def _clamp_hands(pts, margin=3):
    out = []
    for p in pts:
        x, y = p[0], p[1]
        if y < 600:
            x = min(x, arm_inner(y) - margin)
        out.append((x, y) + tuple(p[2:]))
    return out


def hem_points(hem, flare, curve=None, scallop=0, n=None):
    """Hem from the R outer corner to the centre (inclusive)."""
    if curve is None:
        curve = 4 + flare * 0.06
    if not scallop:
        return [(300 + flare, hem, 'c'), (300 + flare * 0.5, hem + curve * 0.8), (300, hem + curve)]
    n = n or max(3, int(flare / scallop))
    out = []
    for i in range(n + 1):
        u = i / float(n)
        x = 300 + flare * (1 - u)
        y = hem + curve * (1 - (1 - u) ** 2)
        out.append((x, y, 'c'))
        if i < n:
            u2 = (i + 0.5) / n
            out.append((300 + flare * (1 - u2), hem + curve * (1 - (1 - u2) ** 2) + scallop * 0.6))
    return out


def skirt_side(kind, hem, flare):
    """R side of a skirt from the hip down to just above the hem corner."""
    if kind == 'pencil':
        pts = [(353, 440), (370, 478), (372, 530), (368, 600), (364, hem - 40)]
    elif kind == 'column':
        pts = [(353, 440), (370, 478), (372, 540), (368, 640), (362, 740), (362, 840)]
        pts = [p for p in pts if p[1] < hem - 20]
    elif kind == 'aline':
        pts = [(352, 432), (368, 476)]
        for k in range(1, 5):
            u = k / 5.0
            pts.append((368 + (300 + flare - 368) * u, 476 + (hem - 476) * u))
    elif kind == 'skater':
        pts = [(352, 412), (374, 452)]
        for k in range(1, 4):
            u = k / 4.0
            pts.append((374 + (300 + flare - 374) * u, 452 + (hem - 452) * u))
    elif kind == 'ball':
        pts = [(356, 440), (372, 476), (386, 530), (395, 590), (420, 660)]
        pts.append((300 + flare * 0.86, hem - (hem - 660) * 0.35))
    elif kind == 'mermaid':
        pts = [(353, 440), (370, 478), (370, 540), (362, 620), (354, 700), (356, 760), (376, 830)]
        pts.append((300 + flare * 0.9, hem - 30))
        pts = [p for p in pts if p[1] < hem - 10]
    elif kind == 'straight':
        pts = [(353, 440), (370, 478), (374, 560)]
        if hem > 640:
            pts.append((374 + (flare - 74) * 0.6, (560 + hem) / 2.0))
    elif kind == 'flare':
        pts = [(350, 404), (366, 440), (382, 496), (394, 576), (300 + flare * 0.72, (590 + hem) / 2.0)]
    elif kind == 'peplum':
        pts = [(348, 412), (372, 440)]
    elif kind == 'tunic':
        pts = [(353, 440), (368, 476)]
    else:
        raise ValueError(kind)
    return _clamp_hands([p for p in pts if p[1] < hem - 6])


def top_side(hem):
    """R side of a top from the armpit to its hem."""
    pts = []
    for p in SIDE:
        if p[1] < hem - 8:
            pts.append(p)
    if hem > 420:
        pts.append((352, 438))
    if hem > 460:
        pts.append((366, 470))
    return pts


# ------------------------------------------------------------------ arm geometry
def _arm_len():
    tot = 0
    cum = [0]
    for a, b in zip(ARM_C, ARM_C[1:]):
        tot += math.hypot(b[0] - a[0], b[1] - a[1])
        cum.append(tot)
    return tot, cum


ARM_LEN, ARM_CUM = _arm_len()


def arm_point(t):
    d = t * ARM_LEN
    for i in range(len(ARM_C) - 1):
        if d <= ARM_CUM[i + 1] or i == len(ARM_C) - 2:
            u = (d - ARM_CUM[i]) / (ARM_CUM[i + 1] - ARM_CUM[i])
            u = max(0, min(1.2, u))
            x = ARM_C[i][0] + (ARM_C[i + 1][0] - ARM_C[i][0]) * u
            y = ARM_C[i][1] + (ARM_C[i + 1][1] - ARM_C[i][1]) * u
            w = ARM_W[i] + (ARM_W[i + 1] - ARM_W[i]) * min(1, u)
            return (x, y), w
    return ARM_C[-1], ARM_W[-1]


def sleeve_outline(t0, t1, pad=4, puff=0, bell=0, side=1, n=8):
    c, w = [], []
    for k in range(n + 1):
        t = t0 + (t1 - t0) * k / float(n)
        p, wd = arm_point(t)
        u = k / float(n)
        extra = puff * math.sin(math.pi * min(1, u * 1.6)) if puff else 0
        extra += bell * u ** 1.6
        c.append(p)
        w.append(wd + pad + extra)
    if side < 0:
        c = mirror_pts(c)
    return c, w


def draw_sleeves(s, kind, fill, line, rank, trim=None, cuff=None):
    """Sleeves on both arms. kind: cap short puff elbow three long bell flutter."""
    spec = {
        'cap': (0.0, 0.16, 0, 4), 'short': (0.0, 0.28, 0, 3), 'puff': (0.0, 0.26, 10, 0),
        'elbow': (0.0, 0.5, 0, 3), 'three': (0.0, 0.74, 0, 6), 'long': (0.0, 1.03, 0, 2),
        'bell': (0.0, 0.98, 0, 26), 'flutter': (0.0, 0.24, 0, 16), 'bishop': (0.0, 0.98, 0, 14),
    }[kind]
    t0, t1, puff, bell = spec
    ends = []
    for side in (-1, 1):
        c, w = sleeve_outline(t0 - 0.06, t1, pad=4, puff=puff, bell=bell, side=side)
        s.path(tube(c, w, cap_start=True, cap_end=False), fill=fill, stroke=line, sw=1.8)
        ends.append((c, w))
        if kind in ('puff', 'flutter'):
            # gathers
            for k in (0.35, 0.6):
                p = c[int(len(c) * k)]
                s.path('M%s %s l%s %s' % (f(p[0] - 6 * side), f(p[1] - 4), f(8 * side), f(10)), stroke=line,
                       sw=1.2, op=0.5)
    if trim or cuff:
        for c, w in ends:
            a, b = c[-2], c[-1]
            dx, dy = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(dx, dy) or 1
            nx, ny = -dy / ln, dx / ln
            p1 = (b[0] + nx * w[-1], b[1] + ny * w[-1])
            p2 = (b[0] - nx * w[-1], b[1] - ny * w[-1])
            col = cuff or trim
            s.path('M%s %s L%s %s' % (f(p1[0]), f(p1[1]), f(p2[0]), f(p2[1])), stroke=col, sw=7 if cuff else 4)
            if rank >= 7:
                for k in range(1, 4):
                    q = (p1[0] + (p2[0] - p1[0]) * k / 4, p1[1] + (p2[1] - p1[1]) * k / 4)
                    s.circle(q[0], q[1], 2, fill=GOLD_LIGHT)
    return ends


def off_shoulder_band(s, fill, line, rank, trim=None):
    """A ruffled band across the upper arms for off-shoulder necklines."""
    for side in (-1, 1):
        c, w = sleeve_outline(0.06, 0.24, pad=6, puff=3, side=side)
        s.path(tube(c, w, cap_start=False, cap_end=False), fill=fill, stroke=line, sw=1.8)
        for k in (0.3, 0.6):
            p = c[int(len(c) * k)]
            s.path('M%s %s l%s %s' % (f(p[0] - 8), f(p[1] - 2), f(16), f(4)), stroke=line, sw=1.1, op=0.5)


# ------------------------------------------------------------------ patterns (clipped)
def pattern(s, poly, kind, color, rank, seed=0, scale=1.0, op=0.9):
    x0, y0, x1, y1 = bbox(poly)
    rnd = random.Random(seed)
    if kind in ('dots', 'polka'):
        step = (22 if kind == 'dots' else 34) * scale
        r = (3.2 if kind == 'dots' else 7) * scale
        row = 0
        y = y0 + step / 2
        while y < y1:
            x = x0 + (step / 2 if row % 2 else 0)
            while x < x1:
                if inside_r(poly, x, y, r + 1):
                    s.circle(x, y, r, fill=color, op=op)
                x += step
            y += step * 0.8
            row += 1
    elif kind in ('stripes', 'stripes_v', 'checks', 'bands'):
        step = 26 * scale
        if kind in ('stripes', 'checks', 'bands'):
            y = y0
            while y < y1:
                band = [(x0 - 5, y), (x1 + 5, y), (x1 + 5, y + step * 0.45), (x0 - 5, y + step * 0.45)]
                c = clip_convex(poly, band)
                if len(c) > 2:
                    s.path(poly_d(c), fill=color, op=op * (0.55 if kind == 'checks' else 1))
                y += step
        if kind in ('stripes_v', 'checks'):
            x = x0
            while x < x1:
                band = [(x, y0 - 5), (x + step * 0.45, y0 - 5), (x + step * 0.45, y1 + 5), (x, y1 + 5)]
                c = clip_convex(poly, band)
                if len(c) > 2:
                    s.path(poly_d(c), fill=color, op=op * (0.55 if kind == 'checks' else 1))
                x += step
    elif kind in ('floral', 'hearts', 'stars', 'leaves', 'paisley', 'sequins', 'daisies', 'shells'):
        step = {'sequins': 11, 'floral': 34, 'daisies': 30}.get(kind, 36) * scale
        y = y0 + step / 2
        row = 0
        while y < y1:
            x = x0 + (step / 2 if row % 2 else 0) + rnd.uniform(-3, 3)
            while x < x1:
                jx, jy = x + rnd.uniform(-4, 4), y + rnd.uniform(-4, 4)
                r = 8 * scale
                if kind == 'sequins':
                    r = 2.4
                if inside_r(poly, jx, jy, r + 1):
                    if kind == 'floral':
                        flower(s, jx, jy, r, color, center=lighten(color, 0.6), shade=False)
                    elif kind == 'daisies':
                        flower(s, jx, jy, r, '#ffffff', center=GOLD, petals=6, shade=False)
                    elif kind == 'hearts':
                        s.path(heart_d(jx, jy, r * 0.8), fill=color, op=op)
                    elif kind == 'stars':
                        s.path(star_d(jx, jy, r, r * 0.45), fill=color, op=op)
                    elif kind == 'leaves':
                        leaf(s, jx - 6, jy + 4, rnd.uniform(-60, -20), 18 * scale, color)
                    elif kind == 'paisley':
                        _paisley(s, jx, jy, r, color)
                    elif kind == 'shells':
                        _shell(s, jx, jy, r, color)
                    elif kind == 'sequins':
                        s.circle(jx, jy, r, fill=color, op=0.55 + 0.4 * rnd.random())
                x += step
            y += step * 0.82
            row += 1


def _paisley(s, x, y, r, color):
    d = 'M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z' % (
        f(x), f(y + r), f(x - r * 1.2), f(y + r * 0.6), f(x - r * 0.8), f(y - r * 1.2), f(x + r * 0.4),
        f(y - r * 1.1), f(x + r * 1.2), f(y - r * 0.6), f(x + r * 0.9), f(y + r * 0.6), f(x), f(y + r))
    s.path(d, fill='none', stroke=color, sw=1.6)
    s.circle(x, y - r * 0.2, r * 0.3, fill=color)


def _shell(s, x, y, r, color):
    d = 'M%s %s L%s %s A%s %s 0 0 1 %s %s Z' % (f(x), f(y + r * 0.8), f(x - r), f(y - r * 0.2), f(r), f(r),
                                                f(x + r), f(y - r * 0.2))
    s.path(d, fill=color, stroke=darken(color, 0.3), sw=1)
    for k in (-0.5, 0, 0.5):
        s.line(x, y + r * 0.8, x + k * r * 1.5, y - r * 0.6, stroke=darken(color, 0.3), sw=0.8)


# ------------------------------------------------------------------ trims
def trim_line(s, pts, color, width, rank, dots=None):
    d = smooth(pts, closed=False)
    s.path(d, stroke=darken(color, 0.35), sw=width + 2)
    s.path(d, stroke=color, sw=width)
    if rank >= 6:
        s.path(d, stroke=lighten(color, 0.5), sw=max(1, width * 0.25), op=0.7)
    if dots:
        poly = flatten(pts, closed=False)
        n = max(3, int(_plen(poly) / 14))
        for i in range(n):
            x, y = along(poly, (i + 0.5) / n)
            s.circle(x, y, width * 0.45, fill=dots)


def _plen(poly):
    return sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(poly, poly[1:]))


def embroidery_band(s, pts, color, rank, width=12, seed=0):
    """Gold embroidery along an edge: a band of dots, flowers and scallops."""
    poly = flatten(pts, closed=False)
    ln = _plen(poly)
    d = smooth(pts, closed=False)
    s.path(d, stroke=darken(color, 0.45), sw=width + 2, op=0.9)
    s.path(d, stroke=color, sw=width, op=0.95)
    n = max(3, int(ln / 16))
    for i in range(n):
        x, y = along(poly, (i + 0.5) / n)
        if rank >= 8 and i % 2 == 0:
            flower(s, x, y, width * 0.45, lighten(color, 0.4), center=darken(color, 0.2), petals=5, shade=False)
        else:
            s.circle(x, y, width * 0.18, fill=lighten(color, 0.6))
    if rank >= 7:
        for i in range(n * 2):
            x, y = along(poly, (i + 0.25) / (n * 2))
            s.circle(x, y - width * 0.62, 1.4, fill=lighten(color, 0.3))


def scatter_inside(s, poly, n, fn, seed=0, margin=6):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = bbox(poly)
    placed = 0
    tries = 0
    while placed < n and tries < n * 40:
        tries += 1
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if inside_r(poly, x, y, margin):
            fn(x, y, rnd)
            placed += 1


# ------------------------------------------------------------------ the dress builder
DEFAULT = dict(neck='scoop', sleeves=None, skirt='aline', hem=700, flare=110, waist=396,
               color='#f48fb1', color2=None, trim=None, pattern=None, pcolor='#ffffff', rank=0,
               straps=None, belt=None, bow=False, ruffle=False, lace=False, layers=0, sparkle=0,
               embroidery=None, slits=False, offshoulder=False, sheen=False, seed=0, overlay=None,
               folds=True, cuff=None, border=None, jewels=None, sash=None, gloss=False, buttons=False,
               collar=None, pockets=False, tiers=0, train=False, cape=None, dupatta=None, bottom=None,
               hemscallop=0, wrap=False, bodice_color=None, midriff=False, skirt_top=None, corset=False,
               straps_color=None, tulle=None, pscale=1.0, jacket=None, sleeve_color=None)


def _spec(**kw):
    d = dict(DEFAULT)
    d.update(kw)
    return d


def _main_fill(s, color, x0, x1, y0, y1, rank, sheen=False, color2=None):
    if rank == 0:
        return color
    dk = darken(color, 0.18)
    lt = lighten(color, 0.18 if rank < 5 else 0.28)
    if color2:
        return s.lin(0, y0, 0, y1, [(0, lighten(color, 0.1)), (0.45, color), (1, color2)])
    return s.lin(x0, 0, x1, 0, [(0, dk), (0.3, color), (0.5, lt), (0.7, color), (1, dk)])


def outline_dress(sp):
    neck = NECKS['strapless' if sp['offshoulder'] else sp['neck']]
    hem, flare = sp['hem'], sp['flare']
    right = list(neck) + SIDE + skirt_side(sp['skirt'], hem, flare) + \
        hem_points(hem, flare, scallop=sp['hemscallop'])
    return sym(right)


def draw_dress(s, sp):
    """Draw a one-piece dress (optionally with trousers, dupatta) into s."""
    r = sp['rank']
    col = sp['color']
    line = darken(col, 0.4)
    hem, flare = sp['hem'], sp['flare']
    if sp['bottom']:
        draw_trousers(s, dict(sp['bottom'], rank=r))
    if sp['cape']:
        _cape(s, sp)
    if sp['train']:
        tr = [(300 + flare * 0.9, hem - 60), (300 + flare + 40, hem + 12), (300, hem + 26)]
        s.path(smooth(sym([(300, hem - 80)] + tr)), fill=darken(col, 0.08), stroke=line, sw=1.6)
    # sleeves under the bodice
    scol = sp['sleeve_color'] or col
    if sp['sleeves']:
        sf = _main_fill(s, scol, 180, 420, 0, 0, r) if not sp['overlay'] else scol
        draw_sleeves(s, sp['sleeves'], sf, darken(scol, 0.4), r, trim=sp['trim'] if r >= 3 else None,
                     cuff=sp['cuff'])
    pts = outline_dress(sp)
    poly = flatten(pts)
    x0, y0, x1, y1 = bbox(poly)
    fill = _main_fill(s, col, x0, x1, y0, y1, r, color2=sp['color2'])
    s.path(smooth(pts), fill=fill, stroke=line, sw=2)
    # bodice in another colour
    if sp['bodice_color']:
        bpts = sym(list(NECKS['strapless' if sp['offshoulder'] else sp['neck']]) + SIDE[:-1] +
                   [(341, sp['waist'], 'c'), (300, sp['waist'] + 2)])
        bf = _main_fill(s, sp['bodice_color'], 230, 370, 0, 0, r)
        s.path(smooth(bpts), fill=bf, stroke=darken(sp['bodice_color'], 0.4), sw=1.8)
    if sp['pattern']:
        pattern(s, poly, sp['pattern'], sp['pcolor'], r, seed=sp['seed'], scale=sp['pscale'])
    if sp['tiers']:
        for k in range(1, sp['tiers'] + 1):
            yy = sp['waist'] + (hem - sp['waist']) * k / (sp['tiers'] + 1.0)
            xs = [p[0] for p in poly if abs(p[1] - yy) < 6 and p[0] > 300]
            if xs:
                xr = max(xs)
                s.path('M%s %s Q300 %s %s %s' % (f(600 - xr + 2), f(yy), f(yy + 10), f(xr - 2), f(yy)),
                       stroke=line, sw=1.6, op=0.8)
                if r >= 5 and sp['trim']:
                    s.path('M%s %s Q300 %s %s %s' % (f(600 - xr + 3), f(yy + 3), f(yy + 13), f(xr - 3), f(yy + 3)),
                           stroke=sp['trim'], sw=3)
    if sp['folds'] and hem - sp['waist'] > 150 and sp['skirt'] not in ('pencil', 'column'):
        top = sp['waist'] + 40 if sp['skirt'] != 'mermaid' else 770
        for k in (-3, -1.6, -0.5, 0.6, 1.7, 3):
            xt = 300 + k * (12 if sp['skirt'] != 'mermaid' else 14)
            xb = 300 + k * (flare / 3.4)
            s.path('M%s %s Q%s %s %s %s' % (f(xt), f(top), f((xt + xb) / 2 + k * 2), f((top + hem) / 2),
                                            f(xb), f(hem - 4)), stroke=darken(col, 0.25), sw=1.6, op=0.35)
    if sp['sheen'] or r >= 6:
        g = s.lin(0, 300, 0, hem, [(0, '#ffffff', 0.0), (0.4, '#ffffff', 0.28), (1, '#ffffff', 0.0)])
        sh = [(318, 320), (330, 330), (326, 420), (300 + flare * 0.45, hem - 20), (300 + flare * 0.3, hem - 20),
              (312, 420)]
        s.path(smooth(sh), fill=g)
    if sp['overlay']:
        # sheer top layer (tulle/chiffon) slightly shorter and wider
        ov = sp['overlay']
        opts = sym(list(NECKS['strapless' if sp['offshoulder'] else sp['neck']]) + SIDE +
                   skirt_side(sp['skirt'], hem - 30, flare * 0.96) + hem_points(hem - 30, flare * 0.96,
                                                                               scallop=10 if r >= 6 else 0))
        s.path(smooth(opts), fill=ov, op=0.35, stroke=lighten(ov, 0.2), sw=1.2)
    if sp['tulle']:
        g = s.lin(0, sp['waist'], 0, hem, [(0, sp['tulle'], 0.1), (1, sp['tulle'], 0.55)])
        tp = [(300, sp['waist'] + 6)] + skirt_side(sp['skirt'], hem - 10, flare - 6)[1:] + \
            hem_points(hem - 10, flare - 6, scallop=14)
        s.path(smooth(sym(tp)), fill=g, op=0.9)
    # waist seam
    if sp['waist'] and hem - sp['waist'] > 80:
        wy = sp['waist']
        wx = torso_at(wy) + 4
        if sp['belt']:
            bw = 12 if r < 6 else 16
            bpts = [(600 - wx - 2, wy - bw / 2), (300, wy - bw / 2 + 3), (wx + 2, wy - bw / 2),
                    (wx + 3, wy + bw / 2, 'c'), (300, wy + bw / 2 + 3), (600 - wx - 3, wy + bw / 2, 'c')]
            bpts[0] = bpts[0] + ('c',)
            bpts[2] = bpts[2] + ('c',)
            bc = sp['belt']
            bf = s.lin(0, wy - bw, 0, wy + bw, [lighten(bc, 0.3), bc, darken(bc, 0.2)]) if r >= 3 else bc
            s.path(smooth(bpts), fill=bf, stroke=darken(bc, 0.4), sw=1.4)
            if r >= 7:
                for k in range(-4, 5):
                    if k:
                        s.circle(300 + k * 9, wy + 3, 2.2, fill=GOLD_LIGHT, stroke=GOLD_DARK, sw=0.6)
                gem(s, 300, wy + 3, 7, sp['jewels'] or '#ff4fa0', shape='diamond')
            elif r >= 4:
                s.rect(292, wy - bw / 2 + 1, 16, bw, rx=3, fill=GOLD if r >= 5 else lighten(bc, 0.4),
                       stroke=GOLD_DARK if r >= 5 else darken(bc, 0.4), sw=1.2)
        else:
            s.path('M%s %s Q300 %s %s %s' % (f(600 - wx), f(wy), f(wy + 6), f(wx), f(wy)), stroke=line, sw=1.4,
                   op=0.6)
    if sp['bow']:
        _bow(s, 300 if sp['bow'] is True else sp['bow'][0], (sp['waist'] or 396) + 3 if sp['bow'] is True else sp['bow'][1],
             sp['trim'] or darken(col, 0.2), r)
    if sp['buttons']:
        for k in range(5):
            y = 300 + k * 34
            if y < hem - 20:
                s.circle(300, y, 3.2, fill=sp['trim'] or lighten(col, 0.5), stroke=line, sw=0.8)
    if sp['collar']:
        _collar(s, sp['collar'], line)
    if sp['pockets']:
        for sgn in (-1, 1):
            s.path('M%s 450 Q%s 470 %s 480' % (f(300 + sgn * 40), f(300 + sgn * 54), f(300 + sgn * 66)), stroke=line,
                   sw=1.4, op=0.7)
    if sp['slits']:
        for sgn in (-1, 1):
            sx = 300 + sgn * (flare - 2)
            s.path('M%s %s L%s %s' % (f(sx - sgn * 4), f(hem - 150), f(sx), f(hem)), stroke=line, sw=1.6)
    neck = NECKS['strapless' if sp['offshoulder'] else sp['neck']]
    neck_edge = [p for p in sym(list(neck)) if p[1] < 316]
    # trims by rank
    trim = sp['trim']
    if trim and r >= 3:
        tw = 3 if r < 6 else 5
        edge = [(p[0], p[1] + 2) for p in neck_edge]
        trim_line(s, _unzip_neck(neck), trim, tw, r, dots=GOLD_LIGHT if r >= 8 else None)
        hem_edge = [(p[0], p[1] - 4) for p in sym(hem_points(hem, flare, scallop=sp['hemscallop'])) if True]
        hem_edge = [(300 - (p[0] - 300), p[1]) for p in reversed(hem_points(hem, flare))] + \
                   [p for p in hem_points(hem, flare)][::-1][1:]
        hp = _hem_poly(hem, flare, inset=5)
        trim_line(s, hp, trim, tw + (2 if r >= 6 else 0), r, dots=GOLD_LIGHT if r >= 8 else None)
    if sp['border']:
        hp = _hem_poly(hem, flare, inset=16)
        embroidery_band(s, hp, sp['border'], r, width=14 if r < 8 else 20, seed=sp['seed'])
    if sp['embroidery']:
        _embroider_bodice(s, sp, r)
    if sp['lace'] and r >= 2:
        _lace_hem(s, hem, flare, sp['lace'])
    if sp['ruffle']:
        hp = _hem_poly(hem, flare, inset=-2)
        for i in range(0, len(hp) - 1):
            a, b = hp[i], hp[i + 1]
            s.path('M%s %s Q%s %s %s %s' % (f(a[0]), f(a[1]), f((a[0] + b[0]) / 2), f(max(a[1], b[1]) + 10),
                                            f(b[0]), f(b[1])), fill=lighten(col, 0.2), stroke=line, sw=1.2)
    if sp['straps']:
        scl = sp['straps_color'] or darken(col, 0.1)
        for sgn in (-1, 1):
            if sp['straps'] == 'thin':
                s.path('M%s 298 Q%s 270 %s 250' % (f(300 + sgn * 30), f(300 + sgn * 32), f(300 + sgn * 34)),
                       stroke=darken(scl, 0.3), sw=5)
                s.path('M%s 298 Q%s 270 %s 250' % (f(300 + sgn * 30), f(300 + sgn * 32), f(300 + sgn * 34)),
                       stroke=scl, sw=3)
            elif sp['straps'] == 'beads':
                for k in range(7):
                    s.circle(300 + sgn * (30 + k * 0.7), 296 - k * 7.4, 3, fill=PEARL_FILL, stroke='#c9bba8', sw=0.6)
    if sp['offshoulder']:
        off_shoulder_band(s, _main_fill(s, col, 180, 420, 0, 0, r), line, r)
        band = [(236, 290), (300, 286), (364, 290), (366, 312), (300, 308), (234, 312)]
        s.path(smooth(band), fill=lighten(col, 0.1), stroke=line, sw=1.6)
    if sp['wrap']:
        s.path('M%s %s Q%s %s %s %s' % (f(276), f(262), f(320), f(360), f(340), f(396)), stroke=line, sw=1.6)
        s.path('M340 396 Q%s %s %s %s' % (f(348), f(520), f(300 + flare * 0.6), f(hem)), stroke=line, sw=1.4, op=0.6)
    if sp['corset']:
        for k in range(5):
            y = 322 + k * 14
            s.path('M292 %s L308 %s M292 %s L308 %s' % (f(y), f(y + 10), f(y + 10), f(y)),
                   stroke=sp['trim'] or GOLD, sw=1.4)
        s.path('M%s 312 Q%s 360 %s 396' % (f(272), f(278), f(282)), stroke=line, sw=1.2, op=0.6)
        s.path('M%s 312 Q%s 360 %s 396' % (f(328), f(322), f(318)), stroke=line, sw=1.2, op=0.6)
    if sp['jewels'] and r >= 7:
        nk = _unzip_neck(neck)
        poly_n = flatten(nk, closed=False)
        n = 9 if r >= 9 else 7
        for i in range(n):
            x, y = along(poly_n, (i + 0.5) / n)
            gem(s, x, y + 7, 3.6 if i % 2 else 4.6, sp['jewels'])
    if sp['sparkle']:
        def sp_fn(x, y, rnd):
            sparkle(s, x, y, rnd.uniform(4, 9), '#ffffff', 0.9)
        scatter_inside(s, poly, sp['sparkle'], sp_fn, seed=sp['seed'] + 7, margin=8)
    if sp['sash']:
        _sash(s, sp['sash'], r)
    if sp['dupatta']:
        draw_dupatta(s, sp['dupatta'], r, sp.get('seed', 0))
    if sp['jacket']:
        _jacket(s, sp['jacket'], r)


PEARL_FILL = '#fbf6ee'


def _unzip_neck(neck):
    """The neckline edge left-to-right, as an open polyline above the armpits."""
    right = [p for p in neck]
    left = mirror_pts(list(reversed(right)))
    pts = left + right[1:] if abs(right[0][0] - 300) < 0.01 else left + right
    return [(p[0], p[1]) for p in pts]


def _hem_poly(hem, flare, inset=5):
    c = 4 + flare * 0.06
    pts = []
    n = 10
    for i in range(n + 1):
        u = i / float(n)
        x = 300 - flare + 2 * flare * u
        y = hem + c * (1 - (2 * u - 1) ** 2) - inset
        xf = (x - 300) * (1 - inset * 0.004) + 300
        pts.append((xf, y))
    return pts


def _lace_hem(s, hem, flare, color):
    hp = _hem_poly(hem, flare, inset=0)
    poly = flatten(hp, closed=False)
    n = max(6, int(flare * 2 / 14))
    for i in range(n):
        x, y = along(poly, (i + 0.5) / n)
        s.circle(x, y + 3, 7, fill=color, stroke=darken(color, 0.15), sw=1, op=0.95)
        s.circle(x, y + 3, 2.4, fill=darken(color, 0.12))


def _bow(s, x, y, color, r):
    for sgn in (-1, 1):
        s.path(smooth([(x, y), (x + sgn * 22, y - 14), (x + sgn * 26, y + 2), (x + sgn * 20, y + 14)]),
               fill=color, stroke=darken(color, 0.35), sw=1.4)
        s.path(smooth([(x + sgn * 3, y + 3), (x + sgn * 12, y + 34), (x + sgn * 4, y + 36, 'c'), (x, y + 6)]),
               fill=color, stroke=darken(color, 0.35), sw=1.2)
    s.ellipse(x, y, 6, 7, fill=lighten(color, 0.2), stroke=darken(color, 0.35), sw=1.2)
    if r >= 7:
        gem(s, x, y, 4, '#ffffff')


def _collar(s, color, line):
    for sgn in (-1, 1):
        pts = [(300, 258), (300 + sgn * 28, 248), (300 + sgn * 40, 262), (300 + sgn * 20, 286)]
        s.path(smooth(pts), fill=color, stroke=line, sw=1.4)


def _embroider_bodice(s, sp, r):
    col = sp['embroidery']
    neck = NECKS['strapless' if sp['offshoulder'] else sp['neck']]
    nk = _unzip_neck(neck)
    inner = [(p[0], p[1] + 10) for p in nk]
    embroidery_band(s, inner, col, r, width=10 if r < 7 else 14)
    if r >= 6:
        # a yoke of gold motifs down the centre front
        for k in range(4 if r < 8 else 6):
            y = 300 + k * 22
            flower(s, 300, y + 12, 7, col, center=lighten(col, 0.5), petals=6, shade=False)
            s.circle(290, y + 22, 2, fill=col)
            s.circle(310, y + 22, 2, fill=col)


def _sash(s, color, r):
    d = smooth([(352, 258), (364, 266), (270, 400), (248, 476), (236, 470), (256, 396), (344, 262)])
    s.path(d, fill=color, stroke=darken(color, 0.35), sw=1.4)
    if r >= 7:
        for k in range(6):
            x = 344 - k * 18
            y = 280 + k * 36
            gem(s, x, y, 3.4, '#ffffff')


def _cape(s, sp):
    c = sp['cape']
    pts = [(300, 246), (338, 248), (392, 276), (430, 360), (452, 520), (470, 700), (490, sp['hem'] - 20),
           (300, sp['hem'] - 10)]
    g = s.lin(0, 250, 0, sp['hem'], [(0, c, 0.45), (1, c, 0.7)])
    s.path(smooth(sym(pts)), fill=g, stroke=darken(c, 0.2), sw=1.2, op=0.8)
    if sp['rank'] >= 5:
        for sgn in (-1, 1):
            edge = [(300 + sgn * 38, 248), (300 + sgn * 92, 276), (300 + sgn * 130, 360), (300 + sgn * 152, 520),
                    (300 + sgn * 170, 700), (300 + sgn * 190, sp['hem'] - 20)]
            s.path(smooth(edge, closed=False), stroke=GOLD, sw=3, op=0.9)


def _jacket(s, jk, r):
    col = jk['color']
    line = darken(col, 0.4)
    hem = jk.get('hem', 480)
    draw_sleeves(s, jk.get('sleeves', 'long'), col, line, r, cuff=jk.get('cuff'))
    for sgn in (-1, 1):
        pts = [(312, 246), (342, 250), (364, 258), (378, 270), (384, 290), (372, 304), (366, 330), (360, 360),
               (352, 398), (360, 440), (372, hem - 10), (368, hem, 'c'), (318, hem + 4, 'c'), (316, 400),
               (314, 330), (312, 290)]
        pts = pts if sgn > 0 else mirror_pts(pts)
        fill = s.lin(200, 0, 400, 0, [darken(col, 0.15), col, lighten(col, 0.12)]) if r >= 1 else col
        s.path(smooth(pts), fill=fill, stroke=line, sw=1.8)
        lap = [(314, 252), (330, 262), (326, 300), (318, 340)]
        lap = lap if sgn > 0 else mirror_pts(lap)
        s.path(smooth(lap + [(lap[-1][0] - sgn * 2, lap[-1][1] - 30)]), fill=darken(col, 0.12), stroke=line, sw=1.2)
        if r >= 5:
            s.path(smooth([(p[0], p[1]) for p in pts[:3]], closed=False), stroke=GOLD, sw=2)
    if jk.get('buttons'):
        for k in range(3):
            s.circle(322, 372 + k * 30, 3.4, fill=GOLD if r >= 5 else darken(col, 0.3))


# ------------------------------------------------------------------ trousers & skirts
def draw_trousers(s, sp):
    """Trousers / shorts. sp: kind, hem, color, rank, waist, ... (see DEFAULT_T)."""
    sp = dict(DEFAULT_T, **sp)
    r = sp['rank']
    col = sp['color']
    line = darken(col, 0.4)
    wy = sp['waist']
    hem = sp['hem']
    kind = sp['kind']
    right = [(300, wy), (torso_at(wy) + 5, wy, 'c'), (354, 440), (371, 478)]
    ys = [520, 570, 630, 690, 750, 810, 860]
    outer, inner = [], []
    for y in ys + [hem]:
        if y > hem:
            continue
        o, i = leg_at(y)
        c = (o + i) / 2.0
        hw = (o - i) / 2.0 + 5
        u = max(0.0, (y - 540) / max(1.0, (hem - 540)))
        if kind == 'skinny':
            hw = (o - i) / 2.0 + 4
        elif kind == 'straight':
            hw = max(hw, 30)
        elif kind == 'wide':
            hw = max(hw, 32 + 16 * u)
        elif kind == 'palazzo':
            hw = max(hw, 36 + 30 * u)
        elif kind == 'flare':
            hw = (o - i) / 2.0 + 5 if y < 712 else max(hw, 20 + 32 * ((y - 712) / max(1.0, hem - 712)))
        elif kind == 'shalwar':
            hw = max(hw, 40) if y < hem - 40 else max(hw, 20)
        elif kind == 'cargo':
            hw = max(hw, 34)
        elif kind == 'churidar':
            hw = (o - i) / 2.0 + 3
        outer.append((min(c + hw, 440 if y >= 600 else 9999), y))
        inner.append((max(c - hw, 301.2), y))
    outer = _clamp_hands(outer, margin=3)
    # shalwar gathers at the ankle: narrow cuff
    if kind == 'shalwar':
        o, i = leg_at(hem)
        c = (o + i) / 2.0
        outer[-1] = (c + 16, hem)
        inner[-1] = (max(c - 16, 301.2), hem)
    hem_o = outer[-1]
    hem_i = inner[-1]
    right += outer[:-1] + [(hem_o[0], hem_o[1], 'c'), (hem_i[0], hem_i[1] + 2, 'c')] + \
        list(reversed(inner[:-1])) + [(302, 560), (300, 554, 'c')]
    pts = sym(right)
    poly = flatten(pts)
    x0, y0, x1, y1 = bbox(poly)
    fill = col
    if r >= 1:
        fill = s.lin(x0, 0, x1, 0, [(0, darken(col, 0.15)), (0.28, col), (0.4, lighten(col, 0.12)),
                                    (0.5, darken(col, 0.06)), (0.6, lighten(col, 0.12)), (0.72, col),
                                    (1, darken(col, 0.15))])
    s.path(smooth(pts), fill=fill, stroke=line, sw=2)
    if sp['pattern']:
        pattern(s, poly, sp['pattern'], sp['pcolor'], r, seed=3)
    # waistband, fly, seams
    s.path('M%s %s Q300 %s %s %s' % (f(600 - torso_at(wy) - 5), f(wy + 12), f(wy + 15), f(torso_at(wy) + 5),
                                     f(wy + 12)), stroke=line, sw=1.5, op=0.8)
    if kind not in ('shalwar', 'churidar', 'palazzo'):
        s.path('M300 %s L300 %s' % (f(wy + 14), f(520)), stroke=line, sw=1.3, op=0.7)
        s.path('M300 %s Q314 %s 312 %s' % (f(wy + 20), f(wy + 60), f(wy + 90)), stroke=line, sw=1.2, op=0.6)
    if sp['jeans']:
        st = sp['stitch']
        for sgn in (-1, 1):
            s.path('M%s %s Q%s %s %s %s' % (f(300 + sgn * 30), f(wy + 14), f(300 + sgn * 44), f(wy + 38),
                                            f(300 + sgn * 62), f(wy + 34)), stroke=st, sw=1.4)
        s.path('M%s %s Q300 %s %s %s' % (f(600 - torso_at(wy) - 4), f(wy + 5), f(wy + 8), f(torso_at(wy) + 4),
                                         f(wy + 5)), stroke=st, sw=1.2)
        for sgn in (-1, 1):
            yy = [y for y in ys if y < hem - 10]
            seam = [(300 + sgn * ((leg_at(y)[0] + leg_at(y)[1]) / 2 - 300), y) for y in yy]
            if len(seam) > 1:
                s.path(smooth(seam, closed=False), stroke=st, sw=1.1, op=0.6)
        if sp['rips']:
            for sgn in (-1, 1):
                x = 300 + sgn * 31
                for k in range(3):
                    y = 690 + k * 8
                    s.path('M%s %s L%s %s' % (f(x - 9), f(y), f(x + 9), f(y + 1)), stroke='#f3f0ea', sw=2.2)
    if kind == 'churidar':
        for sgn in (-1, 1):
            for k in range(5):
                y = hem - 8 - k * 9
                o, i = leg_at(y)
                x0_, x1_ = 300 + sgn * (o - 300 + 3), 300 + sgn * (max(i - 3, 301) - 300)
                s.path('M%s %s Q%s %s %s %s' % (f(x0_), f(y), f((x0_ + x1_) / 2), f(y + 5), f(x1_), f(y)), stroke=line,
                       sw=1.2, op=0.7)
    if kind == 'shalwar':
        for sgn in (-1, 1):
            o, i = leg_at(hem)
            c = 300 + sgn * ((o + i) / 2 - 300)
            for k in (-14, -5, 4, 13):
                s.path('M%s %s Q%s %s %s %s' % (f(c + k * 2.2), f(hem - 160), f(c + k * 2.6), f(hem - 80), f(c + k * 0.8),
                                                f(hem - 4)), stroke=line, sw=1.2, op=0.5)
            cuffc = sp['cuff'] or darken(col, 0.1)
            s.rect(c - 17, hem - 14, 34, 14, rx=3, fill=cuffc, stroke=line, sw=1)
            if r >= 5:
                for k in range(5):
                    s.circle(c - 12 + k * 6, hem - 7, 1.8, fill=GOLD_LIGHT)
    if sp['cuff'] and kind not in ('shalwar',):
        for sgn in (-1, 1):
            a = (300 + sgn * (hem_o[0] - 300), hem_o[1])
            b = (300 + sgn * (hem_i[0] - 300), hem_i[1])
            s.path('M%s %s L%s %s' % (f(a[0]), f(a[1] - 5), f(b[0]), f(b[1] - 4)), stroke=sp['cuff'], sw=8)
    if sp['stripe']:
        for sgn in (-1, 1):
            pts_s = [(300 + sgn * (leg_at(y)[0] - 300 + 2), y) for y in ys if y < hem]
            s.path(smooth([(300 + sgn * 68, 480)] + pts_s, closed=False), stroke=sp['stripe'], sw=5)
    if sp['belt']:
        bc = sp['belt']
        s.path('M%s %s Q300 %s %s %s' % (f(600 - torso_at(wy) - 5), f(wy + 6), f(wy + 9), f(torso_at(wy) + 5), f(wy + 6)),
               stroke=darken(bc, 0.3), sw=11)
        s.path('M%s %s Q300 %s %s %s' % (f(600 - torso_at(wy) - 5), f(wy + 6), f(wy + 9), f(torso_at(wy) + 5), f(wy + 6)),
               stroke=bc, sw=8)
        s.rect(291, wy + 1, 18, 13, rx=2, fill=GOLD if r >= 4 else SILVER, stroke=GOLD_DARK, sw=1.2)
    if sp['pockets']:
        for sgn in (-1, 1):
            x = 300 + sgn * 46
            s.rect(x - 13, 610, 26, 30, rx=3, fill=darken(col, 0.06), stroke=line, sw=1.2)
            s.path('M%s 618 L%s 618' % (f(x - 13), f(x + 13)), stroke=line, sw=1)
    if sp['patches'] and r >= 5:
        patch_cols = ['#ff6fa5', '#ffd23f', '#7bdff2', '#b388ff']
        for k, (x, y) in enumerate([(258, 600), (342, 680), (262, 780)]):
            if y < hem - 20:
                if k % 2:
                    s.path(star_d(x, y, 11, 5), fill=patch_cols[k % 4], stroke='#ffffff', sw=1.5)
                else:
                    s.path(heart_d(x, y, 10), fill=patch_cols[k % 4], stroke='#ffffff', sw=1.5)
    if sp['sparkle']:
        def sp_fn(x, y, rnd):
            sparkle(s, x, y, rnd.uniform(4, 8), '#ffffff', 0.9)
        scatter_inside(s, poly, sp['sparkle'], sp_fn, seed=11, margin=6)
    if sp['border'] and kind != 'shalwar':
        for sgn in (-1, 1):
            a = (300 + sgn * (hem_o[0] - 300), hem_o[1] - 10)
            b = (300 + sgn * (hem_i[0] - 300), hem_i[1] - 9)
            embroidery_band(s, [a, b], sp['border'], r, width=12)
    return poly


DEFAULT_T = dict(kind='straight', hem=902, color='#5b7fbf', rank=0, waist=392, jeans=False,
                 stitch='#e8b04a', rips=False, cuff=None, stripe=None, belt=None, pockets=False,
                 patches=False, pattern=None, pcolor='#ffffff', sparkle=0, border=None)


def draw_skirt(s, sp):
    """A skirt for the Bottom category, from the waist down."""
    sp = _spec(**sp)
    r = sp['rank']
    col = sp['color']
    line = darken(col, 0.4)
    wy = sp['waist']
    hem, flare = sp['hem'], sp['flare']
    side = skirt_side(sp['skirt'], hem, flare)
    side = [p for p in side if p[1] > wy + 10]
    right = [(300, wy), (torso_at(wy) + 5, wy, 'c')] + side + hem_points(hem, flare, scallop=sp['hemscallop'])
    pts = sym(right)
    poly = flatten(pts)
    x0, y0, x1, y1 = bbox(poly)
    fill = _main_fill(s, col, x0, x1, y0, y1, r, color2=sp['color2'])
    s.path(smooth(pts), fill=fill, stroke=line, sw=2)
    if sp['pattern']:
        pattern(s, poly, sp['pattern'], sp['pcolor'], r, seed=sp['seed'], scale=sp['pscale'])
    if sp['folds'] and sp['skirt'] not in ('pencil', 'column'):
        top = wy + 24 if sp['skirt'] != 'mermaid' else 770
        for k in (-3, -1.5, 0, 1.5, 3):
            xt = 300 + k * (12 if sp['skirt'] != 'mermaid' else 14)
            xb = 300 + k * (flare / 3.4)
            s.path('M%s %s Q%s %s %s %s' % (f(xt), f(top), f((xt + xb) / 2), f((top + hem) / 2), f(xb), f(hem - 4)),
                   stroke=darken(col, 0.25), sw=1.5, op=0.35)
    if sp['tiers']:
        for k in range(1, sp['tiers'] + 1):
            yy = wy + (hem - wy) * k / (sp['tiers'] + 1.0)
            xs = [p[0] for p in poly if abs(p[1] - yy) < 6 and p[0] > 300]
            if xs:
                xr = max(xs)
                s.path('M%s %s Q300 %s %s %s' % (f(600 - xr + 2), f(yy), f(yy + 10), f(xr - 2), f(yy)), stroke=line,
                       sw=1.6, op=0.8)
    s.path('M%s %s Q300 %s %s %s' % (f(600 - torso_at(wy) - 5), f(wy + 10), f(wy + 13), f(torso_at(wy) + 5),
                                     f(wy + 10)), stroke=line, sw=1.4, op=0.8)
    if sp['tulle']:
        g = s.lin(0, wy, 0, hem, [(0, sp['tulle'], 0.15), (1, sp['tulle'], 0.6)])
        tp = [(300, wy + 8), (torso_at(wy) + 4, wy + 8, 'c')] + [p for p in skirt_side(sp['skirt'], hem - 8, flare - 6) if p[1] > wy + 16] + \
            hem_points(hem - 8, flare - 6, scallop=12)
        s.path(smooth(sym(tp)), fill=g)
    if sp['trim'] and r >= 3:
        trim_line(s, _hem_poly(hem, flare, inset=5), sp['trim'], 3 if r < 6 else 5, r,
                  dots=GOLD_LIGHT if r >= 8 else None)
    if sp['belt']:
        bc = sp['belt']
        d = 'M%s %s Q300 %s %s %s' % (f(600 - torso_at(wy) - 5), f(wy + 6), f(wy + 9), f(torso_at(wy) + 5), f(wy + 6))
        s.path(d, stroke=darken(bc, 0.3), sw=12)
        s.path(d, stroke=bc, sw=9)
        if r >= 6:
            gem(s, 300, wy + 7, 7, sp['jewels'] or '#ff4fa0', shape='diamond')
        else:
            s.rect(291, wy + 1, 18, 12, rx=2, fill=GOLD if r >= 4 else SILVER, stroke=GOLD_DARK, sw=1.2)
    if sp['bow']:
        _bow(s, 300, wy + 8, sp['trim'] or darken(col, 0.2), r)
    if sp['buttons']:
        for k in range(4):
            y = wy + 30 + k * 40
            if y < hem - 20:
                s.circle(300, y, 3.4, fill=sp['trim'] or GOLD, stroke=line, sw=0.8)
    if sp['ruffle']:
        hp = _hem_poly(hem, flare, inset=-2)
        for i in range(len(hp) - 1):
            a, b = hp[i], hp[i + 1]
            s.path('M%s %s Q%s %s %s %s' % (f(a[0]), f(a[1]), f((a[0] + b[0]) / 2), f(max(a[1], b[1]) + 10), f(b[0]),
                                            f(b[1])), fill=lighten(col, 0.2), stroke=line, sw=1.2)
    if sp['lace']:
        _lace_hem(s, hem, flare, sp['lace'])
    if sp['border']:
        embroidery_band(s, _hem_poly(hem, flare, inset=14), sp['border'], r, width=14)
    if sp['sparkle']:
        def sp_fn(x, y, rnd):
            sparkle(s, x, y, rnd.uniform(4, 9), '#ffffff', 0.9)
        scatter_inside(s, poly, sp['sparkle'], sp_fn, seed=sp['seed'] + 5, margin=8)
    if sp['sheen'] or r >= 6:
        g = s.lin(0, wy, 0, hem, [(0, '#ffffff', 0.0), (0.4, '#ffffff', 0.25), (1, '#ffffff', 0.0)])
        sh = [(318, wy + 20), (328, wy + 30), (300 + flare * 0.45, hem - 20), (300 + flare * 0.3, hem - 20)]
        s.path(smooth(sh), fill=g)
    return poly


def draw_top(s, sp):
    """A top (upper-body garment) ending at sp['hem'] (crop ~372, hip ~470)."""
    sp = _spec(**sp)
    r = sp['rank']
    col = sp['color']
    line = darken(col, 0.4)
    hem = sp['hem']
    if sp['sleeves']:
        scol = sp['sleeve_color'] or col
        draw_sleeves(s, sp['sleeves'], _main_fill(s, scol, 180, 420, 0, 0, r), darken(scol, 0.4), r,
                     trim=sp['trim'] if r >= 3 else None, cuff=sp['cuff'])
    neck = NECKS['strapless' if sp['offshoulder'] else sp['neck']]
    if sp['skirt'] == 'peplum':
        side = top_side(400) + [(350, 404, 'c'), (376, 430), (392, hem - 6)]
        flare = 96
    else:
        side = top_side(hem)
        flare = torso_at(hem) - 300 + 6 if hem < 470 else 70
    right = list(neck) + side + [(300 + flare, hem, 'c'), (300 + flare * 0.5, hem + 3), (300, hem + 4)]
    pts = sym(right)
    poly = flatten(pts)
    x0, y0, x1, y1 = bbox(poly)
    fill = _main_fill(s, col, x0, x1, y0, y1, r, color2=sp['color2'])
    s.path(smooth(pts), fill=fill, stroke=line, sw=2)
    if sp['pattern']:
        pattern(s, poly, sp['pattern'], sp['pcolor'], r, seed=sp['seed'], scale=sp['pscale'])
    if sp['trim'] and r >= 3:
        trim_line(s, _unzip_neck(neck), sp['trim'], 3 if r < 6 else 4, r, dots=GOLD_LIGHT if r >= 8 else None)
        hy = hem - 3
        trim_line(s, [(300 - flare + 3, hy), (300, hy + 4), (300 + flare - 3, hy)], sp['trim'], 3 if r < 6 else 4, r)
    if sp['offshoulder']:
        off_shoulder_band(s, _main_fill(s, col, 180, 420, 0, 0, r), line, r)
        band = [(236, 290), (300, 286), (364, 290), (366, 312), (300, 308), (234, 312)]
        s.path(smooth(band), fill=lighten(col, 0.1), stroke=line, sw=1.6)
    if sp['straps']:
        for sgn in (-1, 1):
            s.path('M%s 298 Q%s 270 %s 250' % (f(300 + sgn * 30), f(300 + sgn * 32), f(300 + sgn * 34)),
                   stroke=darken(col, 0.3), sw=5)
            s.path('M%s 298 Q%s 270 %s 250' % (f(300 + sgn * 30), f(300 + sgn * 32), f(300 + sgn * 34)),
                   stroke=sp['straps_color'] or col, sw=3)
    if sp['collar']:
        _collar(s, sp['collar'], line)
    if sp['buttons']:
        for k in range(5):
            y = 282 + k * 32
            if y < hem - 10:
                s.circle(300, y, 3, fill=sp['trim'] or lighten(col, 0.5), stroke=line, sw=0.8)
        s.path('M300 262 L300 %s' % f(hem), stroke=line, sw=1, op=0.6)
    if sp['corset']:
        for k in range(5):
            y = 318 + k * 14
            if y < hem - 10:
                s.path('M292 %s L308 %s M292 %s L308 %s' % (f(y), f(y + 10), f(y + 10), f(y)), stroke=sp['trim'] or GOLD, sw=1.4)
    if sp['bow']:
        _bow(s, 300, 300 if sp['neck'] in ('sweetheart', 'strapless') else 276, sp['trim'] or darken(col, 0.2), r)
    if sp['embroidery']:
        embroidery_band(s, [(p[0], p[1] + 9) for p in _unzip_neck(neck)], sp['embroidery'], r, width=10)
    if sp['jewels'] and r >= 7:
        poly_n = flatten(_unzip_neck(neck), closed=False)
        for i in range(7):
            x, y = along(poly_n, (i + 0.5) / 7)
            gem(s, x, y + 7, 4, sp['jewels'])
    if sp['sparkle']:
        def sp_fn(x, y, rnd):
            sparkle(s, x, y, rnd.uniform(4, 8), '#ffffff', 0.9)
        scatter_inside(s, poly, sp['sparkle'], sp_fn, seed=sp['seed'] + 3, margin=7)
    if sp['sheen'] or r >= 6:
        g = s.lin(0, 280, 0, hem, [(0, '#ffffff', 0.0), (0.4, '#ffffff', 0.25), (1, '#ffffff', 0.0)])
        s.path(smooth([(316, 300), (330, 310), (330, hem - 10), (316, hem - 10)]), fill=g)
    if sp['jacket']:
        _jacket(s, sp['jacket'], r)
    return poly


# ------------------------------------------------------------------ dupatta
def draw_dupatta(s, dp, r, seed=0):
    """A sheer stole: across the chest from the viewer's right shoulder to the left hip, with the
    long end hanging from the right shoulder between the arm and the body."""
    col = dp['color']
    bord = dp.get('border', GOLD)
    op = dp.get('op', 0.72)
    drape = [(344, 250), (368, 262), (372, 300), (330, 372), (286, 440), (250, 494), (232, 500),
             (236, 470), (270, 412), (312, 340), (340, 286)]
    hang = [(352, 256), (372, 264), (384, 300), (392, 380), (396, 470), (398, 560), (394, 660),
            (372, 668, 'c'), (366, 560), (366, 460), (362, 360), (356, 300)]
    hang = _clamp_hands(hang, margin=1)
    g = s.lin(230, 0, 400, 0, [(0, lighten(col, 0.15)), (0.5, col), (1, darken(col, 0.1))])
    for pts in (hang, drape):
        s.path(smooth(pts), fill=g, op=op, stroke=darken(col, 0.3), sw=1.2)
        if dp.get('pattern'):
            poly = flatten(pts)
            pattern(s, poly, dp['pattern'], dp.get('pcolor', GOLD_LIGHT), r, seed=seed, scale=0.7, op=0.8)
    # borders
    bw = 4 if r < 5 else 7
    edge1 = [(340, 286), (312, 340), (270, 412), (236, 470)]
    edge2 = [(372, 300), (330, 372), (286, 440), (250, 494)]
    edge3 = [(366, 560), (366, 460), (362, 360)]
    edge4 = [(398, 560), (396, 470), (392, 380)]
    for e in (edge1, edge2, edge3, edge4):
        s.path(smooth(e, closed=False), stroke=darken(bord, 0.3), sw=bw + 2, op=0.9)
        s.path(smooth(e, closed=False), stroke=bord, sw=bw, op=0.95)
    s.path('M372 664 L394 656', stroke=bord, sw=bw + 2)
    if r >= 6:
        for e in (edge1, edge2, edge3, edge4):
            poly = flatten(e, closed=False)
            for i in range(8):
                x, y = along(poly, (i + 0.5) / 8)
                s.circle(x, y, 1.8, fill=GOLD_LIGHT)
    if r >= 5:
        # tassels on the hanging end
        for k in range(4):
            x = 374 + k * 6.5
            s.line(x, 664, x, 682, stroke=bord, sw=2)
            s.circle(x, 684, 2.6, fill=bord)
