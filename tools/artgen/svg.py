"""SVG building blocks for the Dress Duel art generator.

Only what SDL2_image's nanosvg rasteriser handles: path/rect/circle/ellipse/line/polygon,
g with transform, fill/stroke/opacity attributes, linear and radial gradients in user space.
No text, use, image, filters, masks, clip paths, patterns or style sheets.
"""
import math
import random

# ----------------------------------------------------------------------------- colours


def hex2rgb(c):
    c = c.lstrip('#')
    if len(c) == 3:
        c = ''.join(ch * 2 for ch in c)
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb2hex(r, g, b):
    return '#%02x%02x%02x' % (max(0, min(255, int(round(r)))),
                              max(0, min(255, int(round(g)))),
                              max(0, min(255, int(round(b)))))


def mix(a, b, t):
    """Blend colour a toward b by t (0..1)."""
    ra, ga, ba = hex2rgb(a)
    rb, gb, bb = hex2rgb(b)
    return rgb2hex(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def lighten(c, t):
    return mix(c, '#ffffff', t)


def darken(c, t):
    return mix(c, '#000000', t)


GOLD = '#f2c14e'
GOLD_DARK = '#b8860b'
GOLD_LIGHT = '#fff1b0'
SILVER = '#d9dde6'
SILVER_DARK = '#8a92a6'
PEARL = '#fbf6ee'

# ----------------------------------------------------------------------------- numbers


def f(v):
    """Compact number for SVG text."""
    if abs(v - round(v)) < 0.005:
        return str(int(round(v)))
    return ('%.2f' % v).rstrip('0').rstrip('.')


def pts_str(pts):
    return ' '.join('%s,%s' % (f(p[0]), f(p[1])) for p in pts)


# ----------------------------------------------------------------------------- paths


def _cr_segment(p0, p1, p2, p3, k):
    c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
    c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
    return c1, c2


def smooth(pts, closed=True, k=1 / 6.0):
    """Catmull-Rom spline through pts as an SVG path. A point given as (x, y, 'c') is a
    corner: the curve passes through it with a kink."""
    n = len(pts)
    if n < 2:
        return ''
    P = [(p[0], p[1]) for p in pts]
    corner = [len(p) > 2 and p[2] == 'c' for p in pts]
    d = ['M%s %s' % (f(P[0][0]), f(P[0][1]))]
    segs = n if closed else n - 1
    for i in range(segs):
        i1 = (i + 1) % n
        p1, p2 = P[i], P[i1]
        if closed:
            p0 = P[(i - 1) % n]
            p3 = P[(i + 2) % n]
        else:
            p0 = P[i - 1] if i > 0 else p1
            p3 = P[i + 2] if i + 2 < n else p2
        if corner[i]:
            p0 = p1
        if corner[i1]:
            p3 = p2
        c1, c2 = _cr_segment(p0, p1, p2, p3, k)
        d.append('C%s %s %s %s %s %s' % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]),
                                         f(p2[0]), f(p2[1])))
    if closed:
        d.append('Z')
    return ''.join(d)


def poly_d(pts, closed=True):
    d = 'M' + ' L'.join('%s %s' % (f(p[0]), f(p[1])) for p in pts)
    return d + ('Z' if closed else '')


def mirror_pts(pts, cx=300):
    return [(2 * cx - p[0], p[1]) + tuple(p[2:]) for p in pts]


def sym(right, cx=300):
    """Closed outline from a right-half point list that starts and ends on the axis
    (top centre to bottom centre); the left half is the mirror image."""
    left = mirror_pts(list(reversed(right)), cx)
    # drop duplicated axis points
    if abs(left[0][0] - right[-1][0]) < 0.01 and abs(left[0][1] - right[-1][1]) < 0.01:
        left = left[1:]
    if left and abs(left[-1][0] - right[0][0]) < 0.01 and abs(left[-1][1] - right[0][1]) < 0.01:
        left = left[:-1]
    return right + left


def offset_polyline(center, widths):
    """Tube around a centre polyline: returns (leftside, rightside) point lists, where
    widths[i] is the half width at center[i]."""
    n = len(center)
    L, R = [], []
    for i in range(n):
        a = center[max(0, i - 1)]
        b = center[min(n - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln, dx / ln
        w = widths[i]
        wl, wr = (w if not isinstance(w, tuple) else w[0]), (w if not isinstance(w, tuple) else w[1])
        L.append((center[i][0] + nx * wl, center[i][1] + ny * wl))
        R.append((center[i][0] - nx * wr, center[i][1] - ny * wr))
    return L, R


def tube(center, widths, cap_start=True, cap_end=True):
    """Closed smooth outline of a tube around a centre polyline."""
    L, R = offset_polyline(center, widths)
    pts = []
    pts += L
    if cap_end:
        c = center[-1]
        pts.append(_cap_point(center[-2], c, widths[-1]))
    else:
        pts[-1] = pts[-1] + ('c',)
        R[-1] = R[-1] + ('c',)
    pts += list(reversed(R))
    if cap_start:
        pts.append(_cap_point(center[1], center[0], widths[0]))
    else:
        pts[-1] = pts[-1] + ('c',) if len(pts[-1]) == 2 else pts[-1]
        pts[0] = pts[0] + ('c',) if len(pts[0]) == 2 else pts[0]
    return smooth(pts)


def _cap_point(a, b, w, k=0.9):
    dx, dy = b[0] - a[0], b[1] - a[1]
    ln = math.hypot(dx, dy) or 1
    w = w if not isinstance(w, tuple) else (w[0] + w[1]) / 2
    return (b[0] + dx / ln * w * k, b[1] + dy / ln * w * k)


def lerp(a, b, t):
    return a + (b - a) * t


def lerp_pt(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def along(poly, t):
    """Point at fraction t of the length of a polyline."""
    segs = []
    total = 0
    for i in range(len(poly) - 1):
        ln = math.hypot(poly[i + 1][0] - poly[i][0], poly[i + 1][1] - poly[i][1])
        segs.append(ln)
        total += ln
    d = t * total
    for i, ln in enumerate(segs):
        if d <= ln or i == len(segs) - 1:
            u = d / ln if ln else 0
            return lerp_pt(poly[i], poly[i + 1], min(1, u))
        d -= ln
    return poly[-1]


def bez_pts(p0, p1, p2, n=12):
    """Points on a quadratic Bezier."""
    out = []
    for i in range(n + 1):
        t = i / n
        x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
        y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
        out.append((x, y))
    return out


def arc_pts(cx, cy, rx, ry, a0, a1, n=16):
    """Points on an elliptical arc, angles in degrees (0 = +x, 90 = +y downward)."""
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


# ----------------------------------------------------------------------------- document


class Svg:
    def __init__(self, w, h, vb=None):
        self.w, self.h = w, h
        self.vb = vb or (0, 0, w, h)
        self.defs = []
        self.items = []
        self._gid = 0
        self._grad_cache = {}
        self.stack = [self.items]

    # gradients ---------------------------------------------------------------
    def _stops(self, stops):
        out = []
        n = len(stops)
        for i, s in enumerate(stops):
            if isinstance(s, str):
                off, col, op = (i / (n - 1) if n > 1 else 0), s, None
            elif len(s) == 2:
                off, col, op = s[0], s[1], None
            else:
                off, col, op = s
            a = '<stop offset="%s" stop-color="%s"%s/>' % (
                f(off), col, '' if op is None else ' stop-opacity="%s"' % f(op))
            out.append(a)
        return ''.join(out)

    def lin(self, x1, y1, x2, y2, stops):
        key = ('l', x1, y1, x2, y2, repr(stops))
        if key in self._grad_cache:
            return self._grad_cache[key]
        self._gid += 1
        gid = 'g%d' % self._gid
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" '
                         'x2="%s" y2="%s">%s</linearGradient>' % (
                             gid, f(x1), f(y1), f(x2), f(y2), self._stops(stops)))
        ref = 'url(#%s)' % gid
        self._grad_cache[key] = ref
        return ref

    def rad(self, cx, cy, r, stops, fx=None, fy=None):
        key = ('r', cx, cy, r, fx, fy, repr(stops))
        if key in self._grad_cache:
            return self._grad_cache[key]
        self._gid += 1
        gid = 'g%d' % self._gid
        extra = ''
        if fx is not None:
            extra = ' fx="%s" fy="%s"' % (f(fx), f(fy))
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" '
                         'r="%s"%s>%s</radialGradient>' % (gid, f(cx), f(cy), f(r), extra,
                                                          self._stops(stops)))
        ref = 'url(#%s)' % gid
        self._grad_cache[key] = ref
        return ref

    # structure ---------------------------------------------------------------
    def begin(self, transform=None, opacity=None):
        """Open a group; everything drawn until end() goes inside it."""
        self.stack.append([])
        self._pending = getattr(self, '_pending', [])
        self._pending.append((transform, opacity))

    def end(self):
        grp = self.stack.pop()
        transform, opacity = self._pending.pop()
        attrs = ''
        if transform:
            attrs += ' transform="%s"' % transform
        if opacity is not None:
            attrs += ' opacity="%s"' % f(opacity)
        self.stack[-1].append('<g%s>%s</g>' % (attrs, ''.join(grp)))

    def raw(self, s):
        self.stack[-1].append(s)

    @staticmethod
    def _attrs(fill=None, stroke=None, sw=None, op=None, fop=None, sop=None, cap=None,
               join=None, rule=None):
        a = ''
        a += ' fill="%s"' % (fill if fill else 'none')
        if stroke:
            a += ' stroke="%s"' % stroke
            if sw is not None:
                a += ' stroke-width="%s"' % f(sw)
            a += ' stroke-linecap="%s"' % (cap or 'round')
            a += ' stroke-linejoin="%s"' % (join or 'round')
        if op is not None and op < 1:
            a += ' opacity="%s"' % f(op)
        if fop is not None:
            a += ' fill-opacity="%s"' % f(fop)
        if sop is not None:
            a += ' stroke-opacity="%s"' % f(sop)
        if rule:
            a += ' fill-rule="%s"' % rule
        return a

    def path(self, d, fill=None, stroke=None, sw=None, **kw):
        if not d:
            return
        self.raw('<path d="%s"%s/>' % (d, self._attrs(fill, stroke, sw, **kw)))

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=None, sw=None, **kw):
        r = ' rx="%s" ry="%s"' % (f(rx), f(rx)) if rx else ''
        self.raw('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
            f(x), f(y), f(w), f(h), r, self._attrs(fill, stroke, sw, **kw)))

    def circle(self, cx, cy, r, fill=None, stroke=None, sw=None, **kw):
        self.raw('<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r),
                                                         self._attrs(fill, stroke, sw, **kw)))

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, sw=None, rot=None, **kw):
        t = ''
        if rot:
            t = ' transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy))
        self.raw('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s%s/>' % (
            f(cx), f(cy), f(rx), f(ry), t, self._attrs(fill, stroke, sw, **kw)))

    def line(self, x1, y1, x2, y2, stroke='#000', sw=1, **kw):
        self.raw('<line x1="%s" y1="%s" x2="%s" y2="%s"%s/>' % (
            f(x1), f(y1), f(x2), f(y2), self._attrs(None, stroke, sw, **kw)))

    def polyline(self, pts, stroke='#000', sw=1, **kw):
        self.raw('<polyline points="%s"%s/>' % (pts_str(pts), self._attrs(None, stroke, sw, **kw)))

    def polygon(self, pts, fill=None, stroke=None, sw=None, **kw):
        self.raw('<polygon points="%s"%s/>' % (pts_str(pts), self._attrs(fill, stroke, sw, **kw)))

    def render(self):
        while len(self.stack) > 1:
            self.end()
        vb = ' '.join(f(v) for v in self.vb)
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s">' % (
            self.w, self.h, vb)]
        if self.defs:
            out.append('<defs>%s</defs>' % ''.join(self.defs))
        out.extend(self.items)
        out.append('</svg>\n')
        return '\n'.join(out)


# ----------------------------------------------------------------------------- ornaments


# The control-point distance of a quarter circle as a cubic, as nanosvg draws a rect's corners.
KAPPA90 = 0.5522847493


def _corner(x0, y0, x1, y1, vertical_first):
    """A quarter-circle corner from (x0, y0) to (x1, y1), as a cubic segment (no move-to)."""
    k = KAPPA90
    if vertical_first:  # leaves (x0, y0) along y, arrives at (x1, y1) along x
        return 'C%s %s %s %s %s %s' % (f(x0), f(y0 + (y1 - y0) * k), f(x1 + (x0 - x1) * k), f(y1), f(x1), f(y1))
    return 'C%s %s %s %s %s %s' % (f(x0 + (x1 - x0) * k), f(y0), f(x1), f(y1 + (y0 - y1) * k), f(x1), f(y1))


def rounded_bottom_d(x, y0, w, y1, r):
    """The part of a rounded rectangle of corner radius r from y0 down to its bottom edge y1
    (y0 at most y1 - r): straight sides above the two bottom corners."""
    return 'M%s %s L%s %s L%s %s %s L%s %s %s L%s %s Z' % (
        f(x), f(y0), f(x + w), f(y0), f(x + w), f(y1 - r), _corner(x + w, y1 - r, x + w - r, y1, True),
        f(x + r), f(y1), _corner(x + r, y1, x, y1 - r, False), f(x), f(y0))


def ring(s, x, y, w, h, r, stroke, sw, overlap=2):
    """The outline of a rounded rectangle (as rect(..., stroke=...) draws it, with an opaque
    stroke) in four pieces, top, bottom and the two sides, which overlap by `overlap` units where
    they meet. nanosvg spends time on every pixel between the leftmost and rightmost edge of a
    shape on each row: drawn whole, the ring costs as much as a filled card; the pieces cost
    their own bands only."""
    top = 'M%s %s L%s %s %s L%s %s %s L%s %s' % (
        f(x), f(y + r + overlap), f(x), f(y + r), _corner(x, y + r, x + r, y, True), f(x + w - r), f(y),
        _corner(x + w - r, y, x + w, y + r, False), f(x + w), f(y + r + overlap))
    bottom = 'M%s %s L%s %s %s L%s %s %s L%s %s' % (
        f(x), f(y + h - r - overlap), f(x), f(y + h - r), _corner(x, y + h - r, x + r, y + h, True), f(x + w - r),
        f(y + h), _corner(x + w - r, y + h, x + w, y + h - r, False), f(x + w), f(y + h - r - overlap))
    for d in (top, bottom, 'M%s %s L%s %s' % (f(x), f(y + r), f(x), f(y + h - r)),
              'M%s %s L%s %s' % (f(x + w), f(y + r), f(x + w), f(y + h - r))):
        s.path(d, stroke=stroke, sw=sw, cap='butt')


def star_d(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly_d(pts)


def sparkle_d(cx, cy, r, thin=0.22):
    """Four-point twinkle star."""
    k = r * thin
    return ('M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ' % (
        f(cx), f(cy - r), f(cx + k), f(cy - k), f(cx + r), f(cy),
        f(cx + k), f(cy + k), f(cx), f(cy + r),
        f(cx - k), f(cy + k), f(cx - r), f(cy),
        f(cx - k), f(cy - k), f(cx), f(cy - r)))


def sparkle(s, cx, cy, r, color='#ffffff', op=0.95):
    s.path(sparkle_d(cx, cy, r), fill=color, op=op)


def heart_d(cx, cy, r):
    """Heart centred on (cx, cy), about 2r wide."""
    return ('M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ' % (
        f(cx), f(cy + r * 0.95),
        f(cx - r * 0.3), f(cy + r * 0.65), f(cx - r * 1.05), f(cy + r * 0.2), f(cx - r), f(cy - r * 0.25),
        f(cx - r * 0.95), f(cy - r * 0.85), f(cx - r * 0.2), f(cy - r * 0.95), f(cx), f(cy - r * 0.4),
        f(cx + r * 0.2), f(cy - r * 0.95), f(cx + r * 0.95), f(cy - r * 0.85), f(cx + r), f(cy - r * 0.25),
        f(cx + r * 1.05), f(cy + r * 0.2), f(cx + r * 0.3), f(cy + r * 0.65), f(cx), f(cy + r * 0.95)))


def gem(s, cx, cy, r, color, outline=GOLD_DARK, shape='round'):
    """A faceted jewel with highlight."""
    if shape == 'round':
        g = s.rad(cx - r * 0.3, cy - r * 0.3, r * 1.3, [lighten(color, 0.6), color, darken(color, 0.35)])
        s.circle(cx, cy, r, fill=g, stroke=outline, sw=max(0.8, r * 0.18))
    elif shape == 'drop':
        d = ('M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ' % (
            f(cx), f(cy - r * 1.5),
            f(cx + r * 0.4), f(cy - r * 0.6), f(cx + r), f(cy - r * 0.1), f(cx + r * 0.95), f(cy + r * 0.4),
            f(cx + r * 0.8), f(cy + r * 1.3), f(cx - r * 0.8), f(cy + r * 1.3), f(cx - r * 0.95), f(cy + r * 0.4)))
        d = d[:-1] + 'C%s %s %s %s %s %sZ' % (f(cx - r), f(cy - r * 0.1), f(cx - r * 0.4), f(cy - r * 0.6),
                                             f(cx), f(cy - r * 1.5))
        g = s.rad(cx - r * 0.3, cy, r * 1.6, [lighten(color, 0.6), color, darken(color, 0.35)])
        s.path(d, fill=g, stroke=outline, sw=max(0.8, r * 0.15))
    elif shape == 'diamond':
        pts = [(cx, cy - r * 1.3), (cx + r, cy), (cx, cy + r * 1.3), (cx - r, cy)]
        g = s.lin(cx - r, cy - r, cx + r, cy + r, [lighten(color, 0.6), color, darken(color, 0.3)])
        s.polygon(pts, fill=g, stroke=outline, sw=max(0.8, r * 0.15))
        s.line(cx - r, cy, cx + r, cy, stroke=lighten(color, 0.5), sw=max(0.5, r * 0.1), op=0.7)
    elif shape == 'oval':
        g = s.rad(cx - r * 0.3, cy - r * 0.4, r * 1.6, [lighten(color, 0.6), color, darken(color, 0.35)])
        s.ellipse(cx, cy, r * 0.75, r * 1.1, fill=g, stroke=outline, sw=max(0.8, r * 0.15))
    s.circle(cx - r * 0.3, cy - r * 0.35, r * 0.28, fill='#ffffff', op=0.85)


def pearl(s, cx, cy, r):
    g = s.rad(cx - r * 0.35, cy - r * 0.35, r * 1.4, ['#ffffff', PEARL, '#d9cfc2'])
    s.circle(cx, cy, r, fill=g, stroke='#c9bba8', sw=max(0.5, r * 0.12))


def flower(s, cx, cy, r, color, center=GOLD, petals=5, rot=0, shade=True, op=None):
    pr = r * 0.55
    for i in range(petals):
        a = math.radians(rot + i * 360.0 / petals)
        px, py = cx + math.cos(a) * r * 0.5, cy + math.sin(a) * r * 0.5
        fill = color
        if shade:
            fill = s.rad(px, py, pr * 1.2, [lighten(color, 0.45), color])
        s.circle(px, py, pr, fill=fill, stroke=darken(color, 0.25), sw=max(0.6, r * 0.06), op=op)
    s.circle(cx, cy, r * 0.28, fill=center, stroke=darken(center, 0.3), sw=max(0.5, r * 0.05))


def rose(s, cx, cy, r, color):
    g = s.rad(cx - r * 0.2, cy - r * 0.2, r * 1.2, [lighten(color, 0.35), color, darken(color, 0.3)])
    s.circle(cx, cy, r, fill=g, stroke=darken(color, 0.35), sw=max(0.6, r * 0.08))
    dk = darken(color, 0.35)
    s.path('M%s %sQ%s %s %s %s' % (f(cx - r * 0.6), f(cy - r * 0.1), f(cx), f(cy - r * 0.9),
                                   f(cx + r * 0.6), f(cy - r * 0.05)), stroke=dk, sw=max(0.6, r * 0.09))
    s.path('M%s %sQ%s %s %s %s' % (f(cx - r * 0.45), f(cy + r * 0.35), f(cx + r * 0.1), f(cy + r * 0.75),
                                   f(cx + r * 0.55), f(cy + r * 0.25)), stroke=dk, sw=max(0.6, r * 0.09))
    s.path('M%s %sQ%s %s %s %s' % (f(cx - r * 0.25), f(cy), f(cx), f(cy - r * 0.4),
                                   f(cx + r * 0.25), f(cy + r * 0.05)), stroke=dk, sw=max(0.6, r * 0.09))


def leaf(s, x, y, ang, ln, color):
    a = math.radians(ang)
    ex, ey = x + math.cos(a) * ln, y + math.sin(a) * ln
    nx, ny = -math.sin(a) * ln * 0.3, math.cos(a) * ln * 0.3
    mx, my = (x + ex) / 2, (y + ey) / 2
    d = 'M%s %sQ%s %s %s %sQ%s %s %s %sZ' % (f(x), f(y), f(mx + nx), f(my + ny), f(ex), f(ey),
                                            f(mx - nx), f(my - ny), f(x), f(y))
    s.path(d, fill=color, stroke=darken(color, 0.3), sw=max(0.5, ln * 0.05))


def dots_along(s, poly, n, r, color, stroke=None, start=0.0, stop=1.0):
    for i in range(n):
        t = start + (stop - start) * (i + 0.5) / n
        x, y = along(poly, t)
        s.circle(x, y, r, fill=color, stroke=stroke, sw=r * 0.3 if stroke else None)


def scatter_sparkles(s, box, n, rmin, rmax, color='#ffffff', seed=1, op=0.9):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = box
    for _ in range(n):
        sparkle(s, rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(rmin, rmax), color, op)


# ----------------------------------------------------------------------------- geometry for
# patterns: the same Catmull-Rom curve as smooth(), flattened, so motifs can be kept inside a
# shape without clip paths (which the renderer lacks).


def flatten(pts, closed=True, k=1 / 6.0, steps=8):
    n = len(pts)
    P = [(p[0], p[1]) for p in pts]
    corner = [len(p) > 2 and p[2] == 'c' for p in pts]
    out = []
    segs = n if closed else n - 1
    for i in range(segs):
        i1 = (i + 1) % n
        p1, p2 = P[i], P[i1]
        if closed:
            p0, p3 = P[(i - 1) % n], P[(i + 2) % n]
        else:
            p0 = P[i - 1] if i > 0 else p1
            p3 = P[i + 2] if i + 2 < n else p2
        if corner[i]:
            p0 = p1
        if corner[i1]:
            p3 = p2
        c1, c2 = _cr_segment(p0, p1, p2, p3, k)
        for j in range(steps):
            t = j / float(steps)
            mt = 1 - t
            x = mt ** 3 * p1[0] + 3 * mt * mt * t * c1[0] + 3 * mt * t * t * c2[0] + t ** 3 * p2[0]
            y = mt ** 3 * p1[1] + 3 * mt * mt * t * c1[1] + 3 * mt * t * t * c2[1] + t ** 3 * p2[1]
            out.append((x, y))
    if not closed:
        out.append(P[-1])
    return out


def inside(poly, x, y):
    c = False
    n = len(poly)
    j = n - 1
    for i in range(n):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi + 1e-12) + xi:
            c = not c
        j = i
    return c


def inside_r(poly, x, y, r):
    """Point and a ring of radius r around it all inside."""
    if not inside(poly, x, y):
        return False
    for a in range(0, 360, 45):
        if not inside(poly, x + r * math.cos(math.radians(a)), y + r * math.sin(math.radians(a))):
            return False
    return True


def clip_convex(subject, clip):
    """Sutherland-Hodgman: subject polygon clipped by a convex polygon (clockwise or not)."""
    def side(a, b, p):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
    area = sum(clip[i][0] * clip[(i + 1) % len(clip)][1] - clip[(i + 1) % len(clip)][0] * clip[i][1]
               for i in range(len(clip)))
    sgn = 1 if area > 0 else -1
    out = list(subject)
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]
        inp = out
        out = []
        if not inp:
            break
        s_ = inp[-1]
        for e in inp:
            ein = side(a, b, e) * sgn >= 0
            sin_ = side(a, b, s_) * sgn >= 0
            if ein:
                if not sin_:
                    out.append(_isect(s_, e, a, b))
                out.append(e)
            elif sin_:
                out.append(_isect(s_, e, a, b))
            s_ = e
    return out


def _isect(p1, p2, a, b):
    x1, y1 = p1
    x2, y2 = p2
    x3, y3 = a
    x4, y4 = b
    den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
    if abs(den) < 1e-12:
        return p2
    t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
    return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))


def bbox(poly):
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    return min(xs), min(ys), max(xs), max(ys)


# ----------------------------------------------------------------------------- clipping view
_TOK = None


def parse_path(d):
    """Flatten an SVG path of absolute M/L/H/V/C/Q/Z commands (what this generator writes)
    into subpaths: list of (points, closed). Returns None for anything else (arcs etc.)."""
    import re
    toks = re.findall(r'[MLHVCQZmlhvcqzAa]|-?\d*\.?\d+(?:e-?\d+)?', d)
    out = []
    cur = []
    x = y = 0.0
    i = 0
    cmd = None

    def num():
        nonlocal i
        v = float(toks[i])
        i += 1
        return v
    while i < len(toks):
        t = toks[i]
        if t.isalpha():
            cmd = t
            i += 1
            if cmd in 'Zz':
                if cur:
                    out.append((cur, True))
                cur = []
                continue
        if cmd is None or cmd in 'mhvcqaA':
            return None
        if cmd == 'M':
            if cur:
                out.append((cur, False))
            x, y = num(), num()
            cur = [(x, y)]
            cmd = 'L'
        elif cmd == 'L':
            x, y = num(), num()
            cur.append((x, y))
        elif cmd == 'l':
            x, y = x + num(), y + num()
            cur.append((x, y))
        elif cmd == 'H':
            x = num()
            cur.append((x, y))
        elif cmd == 'V':
            y = num()
            cur.append((x, y))
        elif cmd == 'C':
            x1, y1, x2, y2, x3, y3 = num(), num(), num(), num(), num(), num()
            for k in range(1, 9):
                t_ = k / 8.0
                mt = 1 - t_
                cur.append((mt ** 3 * x + 3 * mt * mt * t_ * x1 + 3 * mt * t_ * t_ * x2 + t_ ** 3 * x3,
                            mt ** 3 * y + 3 * mt * mt * t_ * y1 + 3 * mt * t_ * t_ * y2 + t_ ** 3 * y3))
            x, y = x3, y3
        elif cmd == 'Q':
            x1, y1, x2, y2 = num(), num(), num(), num()
            for k in range(1, 7):
                t_ = k / 6.0
                mt = 1 - t_
                cur.append((mt * mt * x + 2 * mt * t_ * x1 + t_ * t_ * x2, mt * mt * y + 2 * mt * t_ * y1 + t_ * t_ * y2))
            x, y = x2, y2
        else:
            return None
    if cur:
        out.append((cur, False))
    return out


class ClipView:
    """Draws into a parent Svg, clipping every shape to a convex polygon (in the current user
    coordinates). Fills are clipped as polygons; open strokes segment by segment."""

    def __init__(self, parent, clip):
        self.p = parent
        self.clip = clip

    def __getattr__(self, name):      # lin, rad, begin, end, raw, render
        return getattr(self.p, name)

    def _inside_all(self, pts):
        return all(inside(self.clip, x, y) for x, y in pts)

    def _emit_poly(self, pts, closed, **kw):
        if closed:
            if self._inside_all(pts):
                self.p.path(poly_d(pts), **kw)
                return
            c = clip_convex(pts, self.clip)
            if len(c) > 2:
                self.p.path(poly_d(c), **kw)
        else:
            run = []
            for a, b in zip(pts, pts[1:]):
                ia, ib = inside(self.clip, *a), inside(self.clip, *b)
                if ia and ib:
                    if not run:
                        run = [a]
                    run.append(b)
                else:
                    if run:
                        self.p.path(poly_d(run, closed=False), **kw)
                        run = []
                    if ia != ib:
                        seg = clip_segment(a, b, self.clip)
                        if seg:
                            self.p.path(poly_d(seg, closed=False), **kw)
            if len(run) > 1:
                self.p.path(poly_d(run, closed=False), **kw)

    def path(self, d, fill=None, stroke=None, sw=None, **kw):
        subs = parse_path(d)
        if subs is None:
            return  # arcs: decorative only, dropped when clipping
        for pts, closed in subs:
            if fill and not closed and len(pts) > 2:
                closed = True
            self._emit_poly(pts, closed, fill=fill, stroke=stroke, sw=sw, **kw)

    def circle(self, cx, cy, r, **kw):
        self.ellipse(cx, cy, r, r, **kw)

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, sw=None, rot=None, **kw):
        a = math.radians(rot or 0)
        pts = []
        for k in range(28):
            t = k * 2 * math.pi / 28
            x, y = rx * math.cos(t), ry * math.sin(t)
            pts.append((cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)))
        if self._inside_all(pts):
            self.p.ellipse(cx, cy, rx, ry, fill=fill, stroke=stroke, sw=sw, rot=rot, **kw)
        else:
            self._emit_poly(pts, True, fill=fill, stroke=stroke, sw=sw, **kw)

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=None, sw=None, **kw):
        pts = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
        if self._inside_all(pts):
            self.p.rect(x, y, w, h, rx=rx, fill=fill, stroke=stroke, sw=sw, **kw)
        else:
            self._emit_poly(pts, True, fill=fill, stroke=stroke, sw=sw, **kw)

    def line(self, x1, y1, x2, y2, stroke='#000', sw=1, **kw):
        self._emit_poly([(x1, y1), (x2, y2)], False, fill=None, stroke=stroke, sw=sw, **kw)

    def polyline(self, pts, stroke='#000', sw=1, **kw):
        self._emit_poly(list(pts), False, fill=None, stroke=stroke, sw=sw, **kw)

    def polygon(self, pts, fill=None, stroke=None, sw=None, **kw):
        self._emit_poly(list(pts), True, fill=fill, stroke=stroke, sw=sw, **kw)


def clip_segment(a, b, poly):
    """Cyrus-Beck: the part of segment ab inside a convex polygon, or None."""
    n = len(poly)
    area = sum(poly[i][0] * poly[(i + 1) % n][1] - poly[(i + 1) % n][0] * poly[i][1] for i in range(n))
    sgn = 1 if area > 0 else -1
    t0, t1 = 0.0, 1.0
    dx, dy = b[0] - a[0], b[1] - a[1]
    for i in range(n):
        p, q = poly[i], poly[(i + 1) % n]
        # inward normal
        nx, ny = -(q[1] - p[1]) * sgn, (q[0] - p[0]) * sgn
        num_ = nx * (a[0] - p[0]) + ny * (a[1] - p[1])
        den = nx * dx + ny * dy
        if abs(den) < 1e-12:
            if num_ < 0:
                return None
            continue
        t = -num_ / den
        if den > 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
        if t0 > t1:
            return None
    return [(a[0] + dx * t0, a[1] + dy * t0), (a[0] + dx * t1, a[1] + dy * t1)]


def circle_poly(cx, cy, r, n=64):
    return [(cx + r * math.cos(2 * math.pi * k / n), cy + r * math.sin(2 * math.pi * k / n)) for k in range(n)]


def round_rect_poly(x, y, w, h, r, n=6):
    pts = []
    for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
        for k in range(n + 1):
            a = math.radians(a0 + 90.0 * k / n)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts
