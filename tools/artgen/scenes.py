"""Backgrounds (720x1280 per mode and stage), avatars (256x256), flags (300x200) and mode
cards (400x520). Backgrounds keep their centre calm so the character reads in front."""
import math
import random

from .svg import (Svg, ClipView, circle_poly, round_rect_poly, smooth, sym, mirror_pts, darken, lighten, mix, f,
                  poly_d, star_d, sparkle_d, heart_d, sparkle, flower, rose, leaf, gem, pearl, arc_pts, GOLD,
                  GOLD_DARK, GOLD_LIGHT, SILVER)

BW, BH = 720, 1280


# ============================================================================ pieces
def sky(s, top, bottom, y0=0, y1=BH, mid=None):
    stops = [(0, top), (1, bottom)] if not mid else [(0, top), (0.55, mid), (1, bottom)]
    s.rect(0, y0, BW, y1 - y0, fill=s.lin(0, y0, 0, y1, stops))


def sun(s, x, y, r, color='#fff59d', glow='#ffcc80'):
    s.circle(x, y, r * 2.6, fill=s.rad(x, y, r * 2.6, [(0, glow, 0.6), (1, glow, 0)]))
    s.circle(x, y, r, fill=s.rad(x - r * 0.3, y - r * 0.3, r * 1.2, ['#ffffff', color, darken(color, 0.08)]))


def cloud(s, x, y, k=1.0, color='#ffffff', op=0.9):
    for dx, dy, r in ((0, 0, 34), (40, -14, 42), (84, 0, 32), (40, 12, 34), (-26, 10, 22), (112, 10, 22)):
        s.circle(x + dx * k, y + dy * k, r * k, fill=color, op=op)


def sea(s, y, deep='#1e88e5', light='#4fc3f7', h=180):
    s.rect(0, y, BW, h, fill=s.lin(0, y, 0, y + h, [light, deep]))
    for k in range(6):
        yy = y + 18 + k * 26
        d = 'M0 %s ' % f(yy) + ' '.join('Q%s %s %s %s' % (f(x + 30), f(yy - 6), f(x + 60), f(yy)) for x in range(0, BW, 60))
        s.path(d, stroke='#ffffff', sw=2.5, op=0.35 - k * 0.04)


def sand(s, y, c='#f6d7a7', c2='#e9bf80'):
    d = 'M0 %s Q360 %s 720 %s L720 1280 L0 1280 Z' % (f(y + 20), f(y - 30), f(y + 10))
    s.path(d, fill=s.lin(0, y, 0, BH, [c, c2]))
    rnd = random.Random(y)
    for _ in range(40):
        s.circle(rnd.uniform(0, BW), rnd.uniform(y + 40, BH), rnd.uniform(1, 2.5), fill=darken(c2, 0.1), op=0.5)


def palm(s, x, y, k=1.0, flip=1):
    trunk = [(x, y), (x + 12 * flip * k, y - 120 * k), (x + 34 * flip * k, y - 250 * k), (x + 60 * flip * k, y - 380 * k)]
    for i in range(len(trunk) - 1):
        a, b = trunk[i], trunk[i + 1]
        s.line(a[0], a[1], b[0], b[1], stroke='#8d6e63', sw=26 * k - i * 4 * k)
    for i in range(12):
        t = i / 12.0
        px = x + (60 * flip * k) * t ** 1.3
        py = y - 380 * k * t
        s.path('M%s %s q%s %s %s %s' % (f(px - 12 * k), f(py), f(12 * k), f(-8 * k), f(24 * k), f(0)), stroke='#6d4c41', sw=2)
    tx, ty = trunk[-1]
    for ang in (-170, -140, -110, -70, -40, -10, 20, 160):
        a = math.radians(ang)
        ln = 150 * k
        ex, ey = tx + math.cos(a) * ln, ty + math.sin(a) * ln * 0.6 + 40 * k
        mx, my = (tx + ex) / 2, (ty + ey) / 2 - 30 * k
        d = 'M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (f(tx), f(ty), f(mx), f(my - 14 * k), f(ex), f(ey), f(mx), f(my + 18 * k),
                                                  f(tx), f(ty))
        s.path(d, fill='#43a047', stroke='#2e7d32', sw=2)
        s.path('M%s %s Q%s %s %s %s' % (f(tx), f(ty), f(mx), f(my), f(ex), f(ey)), stroke='#2e7d32', sw=1.6)
    for dx in (-10, 10, 0):
        s.circle(tx + dx * k, ty + 14 * k, 11 * k, fill='#795548')


def beach_umbrella(s, x, y, colors, k=1.0):
    s.line(x, y, x + 10 * k, y - 220 * k, stroke='#eeeeee', sw=6 * k)
    cx, cy = x + 10 * k, y - 220 * k
    r = 130 * k
    n = 6
    for i in range(n):
        a0 = math.radians(180 + i * 180.0 / n)
        a1 = math.radians(180 + (i + 1) * 180.0 / n)
        d = 'M%s %s L%s %s Q%s %s %s %s Z' % (f(cx), f(cy - 50 * k), f(cx + r * math.cos(a0)), f(cy + 20 * k),
                                              f(cx + r * math.cos((a0 + a1) / 2)), f(cy + 36 * k), f(cx + r * math.cos(a1)),
                                              f(cy + 20 * k))
        s.path(d, fill=colors[i % len(colors)], stroke=darken(colors[i % len(colors)], 0.2), sw=1.5)


def building(s, x, w, top, color, win='#fff59d', rows=None, bottom=900, lit=0.5, seed=0):
    s.rect(x, top, w, bottom - top, fill=color)
    s.rect(x, top, w, 8, fill=darken(color, 0.2))
    rnd = random.Random(seed)
    wy = top + 24
    while wy < bottom - 40:
        wx = x + 12
        while wx < x + w - 24:
            on = rnd.random() < lit
            s.rect(wx, wy, 16, 22, rx=2, fill=win if on else darken(color, 0.18), op=0.9)
            wx += 28
        wy += 38


def shopfront(s, x, y, w, h, color, awning, glass='#b3e5fc'):
    s.rect(x, y, w, h, fill=color)
    s.rect(x + 16, y + 50, w - 32, h - 60, fill=s.lin(0, y + 50, 0, y + h, [glass, lighten(glass, 0.5)]))
    n = int(w / 30)
    for i in range(n):
        c = awning if i % 2 == 0 else '#ffffff'
        s.path('M%s %s L%s %s L%s %s Q%s %s %s %s Z' % (f(x + i * w / n), f(y), f(x + (i + 1) * w / n), f(y),
                                                       f(x + (i + 1) * w / n), f(y + 36), f(x + (i + 0.5) * w / n),
                                                       f(y + 48), f(x + i * w / n), f(y + 36)), fill=c,
               stroke=darken(awning, 0.2), sw=1)


def lamp(s, x, y, h=360, color='#37474f', light='#fff59d'):
    s.line(x, y, x, y - h, stroke=color, sw=8)
    s.path('M%s %s Q%s %s %s %s' % (f(x), f(y - h), f(x + 10), f(y - h - 30), f(x + 40), f(y - h - 20)), stroke=color, sw=6)
    s.circle(x + 40, y - h - 6, 40, fill=s.rad(x + 40, y - h - 6, 40, [(0, light, 0.7), (1, light, 0)]))
    s.ellipse(x + 40, y - h - 10, 14, 10, fill=light, stroke=color, sw=3)


def spotlight(s, x, y, bx, bw, by, color='#ffffff', op=0.22):
    d = 'M%s %s L%s %s L%s %s Z' % (f(x - 10), f(y), f(bx - bw), f(by), f(bx + bw), f(by))
    s.path(d, fill=s.lin(0, y, 0, by, [(0, color, op), (1, color, op * 0.3)]))
    s.ellipse(bx, by, bw, bw * 0.18, fill=color, op=op * 0.9)


def curtains(s, color, top=0, bottom=BH, width=150):
    for side in (-1, 1):
        x0 = 0 if side < 0 else BW
        for k in range(4):
            xa = x0 - side * k * width / 4.0
            xb = x0 - side * (k + 1) * width / 4.0
            shade = darken(color, 0.25) if k % 2 else color
            d = 'M%s %s L%s %s Q%s %s %s %s L%s %s Z' % (
                f(xa), f(top), f(xb), f(top), f(xb + side * 14), f((top + bottom) / 2), f(xb - side * 10 * (k + 1)),
                f(bottom), f(xa), f(bottom))
            s.path(d, fill=s.lin(min(xa, xb), 0, max(xa, xb), 0, [darken(shade, 0.15), lighten(shade, 0.12), darken(shade, 0.1)]))
    # valance
    d = 'M0 0 L720 0 L720 70 ' + ' '.join('Q%s %s %s %s' % (f(x - 45), f(120), f(x - 90), f(70)) for x in range(720, 0, -90)) + ' Z'
    s.path(d, fill=s.lin(0, 0, 0, 120, [darken(color, 0.2), color]), stroke=darken(color, 0.35), sw=2)
    for x in range(45, 720, 90):
        s.circle(x, 112, 8, fill=GOLD, stroke=GOLD_DARK, sw=1.5)


def chandelier(s, x, y, k=1.0):
    s.line(x, 0, x, y - 40 * k, stroke=GOLD_DARK, sw=3)
    for r, yy in ((110, 30), (80, 0), (50, -30)):
        pts = arc_pts(x, y + yy * k, r * k, 24 * k, 0, 180, 14)
        s.path(smooth(pts, closed=False), stroke=GOLD, sw=4 * k)
        for px, py in pts[::2]:
            s.line(px, py, px, py + 22 * k, stroke='#ffffff', sw=1.2, op=0.8)
            s.path(sparkle_d(px, py + 26 * k, 6 * k), fill='#e1f5fe')
    for px, py in arc_pts(x, y - 40 * k, 110 * k, 20 * k, 180, 360, 8):
        s.line(px, py, px, py - 16 * k, stroke=GOLD, sw=3)
        s.circle(px, py - 22 * k, 14 * k, fill=s.rad(px, py - 22 * k, 14 * k, [(0, '#fff59d', 0.9), (1, '#fff59d', 0)]))
        s.ellipse(px, py - 20 * k, 4 * k, 7 * k, fill='#fff8e1')
    s.circle(x, y + 40 * k, 80 * k, fill=s.rad(x, y + 40 * k, 160 * k, [(0, '#fff8e1', 0.35), (1, '#fff8e1', 0)]))


def floor(s, y, c1, c2, lines=True):
    s.rect(0, y, BW, BH - y, fill=s.lin(0, y, 0, BH, [c1, c2]))
    if lines:
        for k in range(-8, 9):
            s.line(360 + k * 30, y, 360 + k * 170, BH, stroke=darken(c2, 0.15), sw=1.5, op=0.35)
        yy = y + 20
        step = 24
        while yy < BH:
            s.line(0, yy, BW, yy, stroke=darken(c2, 0.15), sw=1.5, op=0.3)
            step *= 1.35
            yy += step


def runway(s, y, color='#f8bbd0', edge=GOLD):
    d = 'M300 %s L420 %s L640 1280 L80 1280 Z' % (f(y), f(y))
    s.path(d, fill=s.lin(0, y, 0, BH, [lighten(color, 0.2), color]))
    for sgn in (-1, 1):
        for k in range(10):
            t = k / 9.0
            x = 360 + sgn * (60 + 220 * t)
            yy = y + (BH - y) * t
            s.circle(x, yy, 4 + 6 * t, fill=s.rad(x, yy, 10 + 12 * t, [(0, '#ffffff', 1), (1, edge, 0)]))
    s.line(300, y, 80, BH, stroke=edge, sw=4)
    s.line(420, y, 640, BH, stroke=edge, sw=4)


def arch_d(cx, base, w, h):
    """A pointed Mughal arch opening."""
    x0, x1 = cx - w / 2.0, cx + w / 2.0
    top = base - h
    spring = top + w * 0.55
    return ('M%s %s L%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s L%s %s Z' % (
        f(x0), f(base), f(x0), f(spring), f(x0), f(spring - w * 0.35), f(cx - w * 0.15), f(top + w * 0.08), f(cx), f(top),
        f(cx + w * 0.15), f(top + w * 0.08), f(x1), f(spring - w * 0.35), f(x1), f(spring), f(x1), f(base)))


def arches_wall(s, wall, opening, trim, y_base=900, n=3, h=560, w=200):
    s.rect(0, 0, BW, y_base, fill=s.lin(0, 0, 0, y_base, [lighten(wall, 0.1), wall]))
    xs = [BW * (i + 0.5) / n for i in range(n)]
    for x in xs:
        s.path(arch_d(x, y_base, w + 36, h + 30), fill=darken(wall, 0.12))
        s.path(arch_d(x, y_base, w, h), fill=opening, stroke=trim, sw=6)
    for x in [0] + [BW * i / n for i in range(1, n)] + [BW]:
        s.rect(x - 16, 240, 32, y_base - 240, fill=lighten(wall, 0.2), stroke=darken(wall, 0.15), sw=2)
        s.rect(x - 24, y_base - 30, 48, 30, fill=darken(wall, 0.1))
        s.rect(x - 24, 230, 48, 18, fill=darken(wall, 0.1))


def jali(s, x, y, w, h, color, op=0.5):
    for yy in range(int(y), int(y + h), 24):
        for xx in range(int(x), int(x + w), 24):
            s.path(star_d(xx + 12, yy + 12, 9, 4, n=8), fill=color, op=op)


def garland(s, x0, x1, y, sag, colors=('#ff9800', '#ffc107', '#ff5722'), n=20, r=9):
    pts = [(x0 + (x1 - x0) * k / n, y + sag * math.sin(math.pi * k / n)) for k in range(n + 1)]
    for i, (x, yy) in enumerate(pts):
        flower(s, x, yy, r, colors[i % len(colors)], center='#bf360c', petals=6, shade=False)
    for x, yy in pts[2:-1:4]:
        for j in range(4):
            flower(s, x, yy + 16 + j * 16, r * 0.8, colors[j % len(colors)], center='#bf360c', petals=6, shade=False)


def lantern(s, x, y, color='#ff7043', k=1.0):
    s.line(x, y - 60 * k, x, y - 26 * k, stroke=GOLD_DARK, sw=2)
    s.circle(x, y, 60 * k, fill=s.rad(x, y, 60 * k, [(0, '#fff59d', 0.55), (1, '#fff59d', 0)]))
    d = smooth([(x, y - 28 * k), (x + 22 * k, y - 16 * k), (x + 26 * k, y + 6 * k), (x + 14 * k, y + 26 * k), (x, y + 32 * k),
                (x - 14 * k, y + 26 * k), (x - 26 * k, y + 6 * k), (x - 22 * k, y - 16 * k)])
    s.path(d, fill=s.rad(x, y, 30 * k, ['#fff8e1', color, darken(color, 0.3)]), stroke=GOLD_DARK, sw=2)
    s.rect(x - 10 * k, y - 32 * k, 20 * k, 8 * k, fill=GOLD, stroke=GOLD_DARK, sw=1)
    s.line(x, y + 32 * k, x, y + 48 * k, stroke=GOLD, sw=2)
    s.circle(x, y + 50 * k, 4 * k, fill=GOLD)


def stars_field(s, n, box, seed=0, color='#ffffff'):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = box
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if rnd.random() < 0.15:
            sparkle(s, x, y, rnd.uniform(5, 10), color, 0.9)
        else:
            s.circle(x, y, rnd.uniform(1, 2.4), fill=color, op=rnd.uniform(0.5, 1))


def moon(s, x, y, r):
    s.circle(x, y, r * 2.2, fill=s.rad(x, y, r * 2.2, [(0, '#fff8e1', 0.4), (1, '#fff8e1', 0)]))
    s.circle(x, y, r, fill='#fff8e1')
    s.circle(x + r * 0.35, y - r * 0.15, r * 0.85, fill='#1a237e', op=0.0)
    for dx, dy, rr in ((-0.3, -0.2, 0.18), (0.25, 0.3, 0.12), (0.1, -0.4, 0.1)):
        s.circle(x + dx * r, y + dy * r, rr * r, fill='#f0e6c8')


def firework(s, x, y, r, color, n=16):
    for k in range(n):
        a = math.radians(k * 360.0 / n)
        s.line(x + r * 0.25 * math.cos(a), y + r * 0.25 * math.sin(a), x + r * math.cos(a), y + r * math.sin(a), stroke=color, sw=3,
               op=0.85)
        s.circle(x + r * 1.08 * math.cos(a), y + r * 1.08 * math.sin(a), 3.5, fill=lighten(color, 0.4))
    s.circle(x, y, 6, fill='#ffffff')


def confetti(s, n, box, seed=0, colors=('#ff4081', '#ffeb3b', '#40c4ff', '#b388ff', '#69f0ae', '#ff9100')):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = box
    for i in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        c = colors[i % len(colors)]
        kind = rnd.random()
        if kind < 0.5:
            a = rnd.uniform(0, 180)
            s.rect(x - 5, y - 2.5, 10, 5, fill=c, op=0.9) if False else \
                s.path(poly_d([(x + 6 * math.cos(math.radians(a)), y + 6 * math.sin(math.radians(a))),
                               (x + 6 * math.cos(math.radians(a + 160)), y + 6 * math.sin(math.radians(a + 160))),
                               (x + 6 * math.cos(math.radians(a + 180)), y + 6 * math.sin(math.radians(a + 180))),
                               (x + 6 * math.cos(math.radians(a + 340)), y + 6 * math.sin(math.radians(a + 340)))]), fill=c)
        elif kind < 0.75:
            s.circle(x, y, rnd.uniform(3, 5), fill=c)
        else:
            s.path('M%s %s q6 -8 12 0 q6 8 12 0' % (f(x - 12), f(y)), stroke=c, sw=3)


def rays(s, cx, cy, color, n=16, op=0.18, r=1400):
    for k in range(n):
        a0 = math.radians(k * 360.0 / n)
        a1 = math.radians((k + 0.5) * 360.0 / n)
        s.path(poly_d([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)), (cx + r * math.cos(a1), cy + r * math.sin(a1))]),
               fill=color, op=op)


def bunting(s, y, colors, sag=40):
    n = 12
    pts = [(BW * k / n, y + sag * math.sin(math.pi * k / n)) for k in range(n + 1)]
    s.path(smooth(pts, closed=False), stroke='#795548', sw=2)
    for i in range(n):
        a, b = pts[i], pts[i + 1]
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        s.polygon([a, b, (mx, my + 40)], fill=colors[i % len(colors)], stroke=darken(colors[i % len(colors)], 0.2), sw=1)


def hedge(s, y, color='#66bb6a'):
    rnd = random.Random(int(y))
    for x in range(-20, BW + 40, 50):
        s.circle(x, y + rnd.uniform(-10, 10), 46, fill=s.rad(x - 10, y - 16, 60, [lighten(color, 0.2), color, darken(color, 0.2)]))
    s.rect(0, y, BW, 60, fill=darken(color, 0.1))


def fountain(s, x, y):
    s.ellipse(x, y, 150, 34, fill='#b0bec5', stroke='#78909c', sw=3)
    s.ellipse(x, y - 6, 130, 24, fill='#4fc3f7')
    s.rect(x - 14, y - 120, 28, 110, fill='#cfd8dc', stroke='#90a4ae', sw=2)
    s.ellipse(x, y - 120, 60, 14, fill='#cfd8dc', stroke='#90a4ae', sw=2)
    for sgn in (-1, 1):
        s.path('M%s %s Q%s %s %s %s' % (f(x), f(y - 140), f(x + sgn * 60), f(y - 200), f(x + sgn * 100), f(y - 10)),
               stroke='#e1f5fe', sw=5, op=0.8)


def rose_vine(s, x, y0, y1, color):
    pts = [(x + 16 * math.sin(t / 40.0), t) for t in range(int(y0), int(y1), 20)]
    s.path(smooth(pts, closed=False), stroke='#558b2f', sw=4)
    for i, (px, py) in enumerate(pts[::3]):
        leaf(s, px, py, 30 if i % 2 else 150, 20, '#7cb342')
        rose(s, px + (10 if i % 2 else -10), py + 8, 12, color)


def crowd(s, y, color='#4a148c', seed=0):
    rnd = random.Random(seed)
    x = -20
    while x < BW + 20:
        r = rnd.uniform(26, 36)
        s.circle(x, y - r * 1.8, r * 0.7, fill=color)
        s.path('M%s %s Q%s %s %s %s Z' % (f(x - r * 1.1), f(y + 30), f(x), f(y - r * 2.2), f(x + r * 1.1), f(y + 30)), fill=color)
        if rnd.random() < 0.3:
            s.line(x + r * 0.6, y - r * 1.3, x + r * 1.2, y - r * 2.8, stroke=color, sw=8)
            s.circle(x + r * 1.2, y - r * 2.9, 7, fill='#fff59d', op=0.9)
        x += r * 1.5
    s.rect(0, y + 28, BW, BH - y, fill=color)


# ============================================================================ backgrounds
def _beach(s, variant):
    if variant == 'day':
        sky(s, '#4fc3f7', '#e1f5fe', 0, 620)
        sun(s, 560, 170, 60)
        cloud(s, 80, 160, 0.9)
        cloud(s, 420, 300, 0.6, op=0.8)
        sea(s, 600)
        sand(s, 780)
        palm(s, 40, 960, 1.2, 1)
        palm(s, 690, 900, 0.9, -1)
        beach_umbrella(s, 620, 1100, ['#ff4081', '#ffffff', '#ffeb3b'], 0.8)
    elif variant == 'sunset':
        sky(s, '#7e57c2', '#ffcc80', 0, 640, mid='#ff8a80')
        sun(s, 360, 560, 90, '#ffecb3', '#ff8a65')
        sea(s, 620, deep='#5e35b1', light='#ff8a65')
        sand(s, 800, '#f0c08a', '#d9a066')
        palm(s, 60, 1000, 1.2, 1)
        palm(s, 680, 980, 1.1, -1)
        for x in (120, 520, 600):
            s.path('M%s 300 q10 -10 20 0 q10 -10 20 0' % f(x), stroke='#4a148c', sw=3)
    elif variant == 'pool':
        # the character stands on the deck in front of the pool
        sky(s, '#80deea', '#e0f7fa', 0, 460)
        cloud(s, 420, 140, 0.8)
        s.rect(0, 420, BW, 280, fill='#fff3e0')
        for x in range(0, BW, 60):
            s.rect(x, 420, 58, 278, fill='#ffe0b2', op=0.4 if (x // 60) % 2 else 0)
        s.rect(0, 690, BW, 170, fill=s.lin(0, 690, 0, 860, ['#4dd0e1', '#0097a7']))
        for k in range(5):
            yy = 712 + k * 30
            d = 'M0 %s ' % f(yy) + ' '.join('Q%s %s %s %s' % (f(x + 20), f(yy - 8), f(x + 40), f(yy)) for x in range(0, BW, 40))
            s.path(d, stroke='#e0f7fa', sw=2.5, op=0.45)
        s.rect(0, 860, BW, 420, fill=s.lin(0, 860, 0, BH, ['#fafafa', '#e0e0e0']))
        s.rect(0, 852, BW, 12, fill='#b2ebf2')
        palm(s, 30, 700, 1.0, 1)
        palm(s, 700, 690, 0.9, -1)
        for x, c in ((150, '#ff80ab'), (570, '#ffeb3b')):
            s.ellipse(x, 770, 44, 16, fill=c, stroke=darken(c, 0.2), sw=3)
            s.ellipse(x, 770, 22, 7, fill='#4dd0e1')
    elif variant == 'stage':
        sky(s, '#4fc3f7', '#fff3e0', 0, 700)
        sun(s, 600, 150, 50)
        sea(s, 560, h=160)
        sand(s, 700)
        # boardwalk stage
        s.path('M120 900 L600 900 L700 1280 L20 1280 Z', fill=s.lin(0, 900, 0, BH, ['#d7a86e', '#a1887f']))
        for k in range(10):
            y = 900 + k * 40
            s.line(20 + (900 - y) * -0.26, y, 700 - (y - 900) * -0.26 - 0, y, stroke='#8d6e63', sw=2, op=0.6)
        bunting(s, 60, ['#ff4081', '#ffeb3b', '#40c4ff', '#69f0ae'])
        # the beams meet where the character waits out the count-down
        spotlight(s, 120, 0, 200, 135, 858, '#fff59d', 0.18)
        spotlight(s, 600, 0, 200, 135, 858, '#ffffff', 0.14)
        palm(s, 40, 900, 1.1, 1)
        palm(s, 690, 900, 1.0, -1)
    elif variant == 'night':
        sky(s, '#1a237e', '#7e57c2', 0, 700)
        stars_field(s, 60, (0, 0, BW, 500), seed=3)
        moon(s, 600, 230, 46)
        sea(s, 660, deep='#283593', light='#5c6bc0')
        sand(s, 850, '#c5a880', '#a1887f')
        # lantern strings at the sides, clear of the banner over the middle
        for x0, x1, sgn in ((0, 210, 1), (510, 720, -1)):
            s.path('M%s 60 Q%s 150 %s 90' % (f(x0 if sgn > 0 else x1), f((x0 + x1) / 2), f(x1 if sgn > 0 else x0)),
                   stroke='#fff59d', sw=2)
        for x, y in ((70, 150), (170, 140), (550, 140), (650, 150)):
            lantern(s, x, y, '#ff80ab', 0.7)
        palm(s, 40, 1000, 1.2, 1)
        palm(s, 690, 980, 1.0, -1)
        spotlight(s, 360, 0, 360, 200, 1060, '#ea80fc', 0.16)
    elif variant == 'party':
        sky(s, '#ff8a80', '#fff59d', 0, 700, mid='#ffab91')
        rays(s, 360, 560, '#ffffff', 20, 0.16)
        sun(s, 360, 560, 80, '#fff59d', '#ffffff')
        sea(s, 640, deep='#0288d1', light='#4fc3f7', h=140)
        sand(s, 760)
        palm(s, 40, 980, 1.2, 1)
        palm(s, 690, 960, 1.1, -1)
        confetti(s, 120, (0, 0, BW, BH), seed=5)
    elif variant == 'party_lost':  # the sun has set: no glow, no confetti
        sky(s, '#3949ab', '#ffccbc', 0, 700, mid='#9575cd')
        stars_field(s, 24, (0, 0, BW, 360), seed=14)
        s.circle(360, 660, 70, fill=s.rad(360, 640, 90, ['#ffe0b2', '#ffab91']), op=0.8)
        for x, y, k in ((80, 260, 0.8), (460, 200, 0.9)):
            cloud(s, x, y, k, '#d1c4e9', 0.6)
        sea(s, 640, deep='#303f9f', light='#7986cb', h=140)
        sand(s, 760, '#dcc3a1', '#b39777')
        palm(s, 40, 980, 1.2, 1)
        palm(s, 690, 960, 1.1, -1)


def _city(s, variant):
    if variant == 'day':
        sky(s, '#90caf9', '#fce4ec', 0, 800)
        cloud(s, 460, 120, 0.7)
        cols = ['#b39ddb', '#f48fb1', '#90a4ae', '#ce93d8', '#80cbc4', '#ffab91']
        xs = [(-20, 160, 260), (130, 150, 360), (270, 180, 200), (440, 140, 320), (570, 170, 240)]
        for i, (x, w, top) in enumerate(xs):
            building(s, x, w, top, cols[i % len(cols)], win='#e3f2fd', bottom=800, lit=0.9, seed=i)
        shopfront(s, 0, 610, 250, 260, '#f8bbd0', '#ec407a')
        shopfront(s, 470, 610, 250, 260, '#b2dfdb', '#26a69a')
        s.rect(0, 870, BW, 410, fill=s.lin(0, 870, 0, BH, ['#cfd8dc', '#90a4ae']))
        for x in range(0, BW, 90):
            s.line(x, 870, x - 200 + x * 0.5, BH, stroke='#b0bec5', sw=2, op=0.6)
        lamp(s, 60, 1000, 420)
    elif variant == 'night':
        sky(s, '#1a0033', '#4a148c', 0, 900)
        stars_field(s, 40, (0, 0, BW, 300), seed=8)
        cols = ['#311b92', '#4a148c', '#1a237e', '#38006b']
        for i, (x, w, top) in enumerate([(-20, 170, 220), (140, 140, 340), (270, 190, 160), (450, 150, 300), (590, 160, 200)]):
            building(s, x, w, top, cols[i % 4], win='#ffd54f', bottom=850, lit=0.45, seed=i + 10)
        # neon signs
        s.path(heart_d(120, 560, 40), stroke='#ff2e93', sw=7)
        s.path(heart_d(120, 560, 40), stroke='#ffc1e3', sw=2)
        s.path(star_d(600, 520, 44, 20), stroke='#40c4ff', sw=7)
        s.path(star_d(600, 520, 44, 20), stroke='#e1f5fe', sw=2)
        s.rect(0, 850, BW, 430, fill=s.lin(0, 850, 0, BH, ['#311b92', '#12005e']))
        for x in range(0, BW, 80):
            s.line(x, 850, x * 1.6 - 200, BH, stroke='#7c4dff', sw=2, op=0.4)
        spotlight(s, 360, 0, 360, 220, 1100, '#ea80fc', 0.16)
    elif variant == 'graffiti':
        s.rect(0, 0, BW, 870, fill=s.lin(0, 0, 0, 870, ['#ffcdd2', '#f8bbd0']))
        for y in range(0, 870, 44):
            for x in range(-40 if (y // 44) % 2 else 0, BW, 88):
                s.rect(x + 2, y + 2, 84, 40, rx=3, fill='#ef9a9a', op=0.4)
        blobs = [(120, 300, '#40c4ff'), (600, 240, '#ffeb3b'), (150, 700, '#b388ff'), (590, 680, '#69f0ae')]
        for x, y, c in blobs:
            s.path(smooth([(x - 80, y), (x - 40, y - 70), (x + 40, y - 60), (x + 90, y - 10), (x + 60, y + 60), (x - 30, y + 70)]),
                   fill=c, op=0.8, stroke='#ffffff', sw=5)
        s.path(heart_d(600, 240, 30), fill='#ff2e93')
        s.path(star_d(150, 700, 36, 16), fill='#ffffff')
        s.rect(0, 870, BW, 410, fill=s.lin(0, 870, 0, BH, ['#b0bec5', '#78909c']))
        s.rect(0, 860, BW, 16, fill='#90a4ae')
    elif variant == 'boutique':
        s.rect(0, 0, BW, 870, fill=s.lin(0, 0, 0, 870, ['#fce4ec', '#f3e5f5']))
        for x in range(0, BW, 60):
            s.rect(x, 0, 30, 870, fill='#ffffff', op=0.35)
        # clothes rails at the sides
        for x0 in (20, 520):
            s.line(x0, 300, x0 + 180, 300, stroke='#9e9e9e', sw=6)
            for k, c in enumerate(['#ff80ab', '#b388ff', '#40c4ff', '#ffeb3b', '#69f0ae']):
                x = x0 + 18 + k * 34
                s.path('M%s 300 L%s 316' % (f(x), f(x)), stroke='#757575', sw=2)
                s.path(smooth([(x - 14, 318), (x + 14, 318), (x + 16, 440, 'c'), (x - 16, 440, 'c')]), fill=c,
                       stroke=darken(c, 0.3), sw=1.5)
        # mirror with bulbs
        s.rect(250, 140, 220, 420, rx=110, fill=s.lin(250, 140, 470, 560, ['#e1f5fe', '#ffffff', '#e1f5fe']), stroke=GOLD, sw=10)
        for k in range(12):
            a = math.radians(180 + k * 15)
            s.circle(360 + 124 * math.cos(a), 250 + 124 * math.sin(a), 8, fill='#fff59d', stroke=GOLD_DARK, sw=1.5)
        floor(s, 870, '#f8bbd0', '#ec407a')
    elif variant == 'studio':
        s.rect(0, 0, BW, BH, fill=s.rad(360, 600, 900, ['#fafafa', '#e1bee7', '#7e57c2']))
        spotlight(s, 80, 0, 200, 165, 858, '#ffffff', 0.25)
        spotlight(s, 640, 0, 200, 165, 858, '#ffffff', 0.25)
        s.ellipse(200, 858, 195, 37.5, fill='#ffffff', op=0.5)
        for x in (60, 660):
            s.line(x, 1280, x, 860, stroke='#424242', sw=8)
            s.rect(x - 40, 800, 80, 60, rx=8, fill='#212121')
            s.circle(x, 830, 20, fill='#fff59d')
    elif variant in ('rooftop', 'rooftop_lost'):
        won = variant == 'rooftop'
        if won:
            sky(s, '#ff80ab', '#ffe0b2', 0, 900, mid='#ce93d8')
            rays(s, 360, 500, '#ffffff', 18, 0.14)
        else:  # dusk: no glow, no confetti
            sky(s, '#283593', '#9fa8da', 0, 900, mid='#5c6bc0')
            stars_field(s, 30, (0, 0, BW, 420), seed=21)
            for x, y, k in ((90, 200, 0.8), (470, 150, 0.7)):
                cloud(s, x, y, k, '#c5cae9', 0.55)
        for i, (x, w, top) in enumerate([(-20, 160, 600), (130, 120, 680), (250, 200, 560), (450, 130, 650), (570, 170, 590)]):
            building(s, x, w, top, '#7e57c2' if won else '#4527a0', win='#fff59d' if won else '#ffe082', bottom=900,
                     lit=0.5 if won else 0.3, seed=i + 20)
        s.rect(0, 880, BW, 400, fill=s.lin(0, 880, 0, BH, ['#d1c4e9', '#9575cd'] if won else ['#9fa8da', '#5c6bc0']))
        for x in range(0, BW + 1, 48):
            s.line(x, 820, x, 900, stroke='#ede7f6', sw=4, op=1 if won else 0.7)
        s.line(0, 820, BW, 820, stroke='#ede7f6', sw=6, op=1 if won else 0.7)
        bulb = '#fff59d' if won else '#fff9c4'
        for x0, x1 in ((0, 200), (520, 720)):
            s.path('M%s 110 Q%s 170 %s 120' % (f(x0), f((x0 + x1) / 2), f(x1)), stroke=bulb, sw=2, op=1 if won else 0.6)
            for k in range(5):
                t = (k + 0.5) / 5
                x = x0 + (x1 - x0) * t
                y = (1 - t) ** 2 * 110 + 2 * t * (1 - t) * 170 + t * t * 120
                s.circle(x, y + 6, 7, fill=bulb, op=1 if won else 0.6)
        if won:
            confetti(s, 110, (0, 0, BW, BH), seed=9)


def _ballroom(s, variant):
    if variant == 'ballroom':
        s.rect(0, 0, BW, 815, fill=s.lin(0, 0, 0, 815, ['#4a148c', '#ad1457']))
        for x in (90, 630):
            s.rect(x - 30, 160, 60, 655, fill=s.lin(x - 30, 0, x + 30, 0, ['#f3e5f5', '#ffffff', '#e1bee7']))
            s.rect(x - 44, 140, 88, 30, fill='#f3e5f5')
        s.path(arch_d(360, 815, 360, 640), fill='#6a1b9a', op=0.6)
        chandelier(s, 360, 200, 1.2)
        floor(s, 815, '#f8bbd0', '#ad1457')
        s.ellipse(360, 1000, 300, 70, fill='#ffffff', op=0.18)
    elif variant == 'dressing':
        s.rect(0, 0, BW, 815, fill=s.lin(0, 0, 0, 815, ['#fce4ec', '#f8bbd0']))
        for x in range(40, BW, 80):
            s.path('M%s 0 L%s 815' % (f(x), f(x)), stroke='#ffffff', sw=14, op=0.3)
        curtains(s, '#c2185b', bottom=815, width=130)
        chandelier(s, 360, 150, 0.9)
        s.rect(220, 250, 280, 460, rx=140, fill=s.lin(220, 250, 500, 710, ['#e1f5fe', '#ffffff', '#e1f5fe']), stroke=GOLD, sw=12)
        floor(s, 815, '#f3e5f5', '#ce93d8')
    elif variant in ('runway', 'runway_submit'):
        s.rect(0, 0, BW, BH, fill=s.lin(0, 0, 0, BH, ['#1a1a2e', '#4a148c']))
        stars_field(s, 50, (0, 0, BW, 600), seed=2, color='#fff8e1')
        if variant == 'runway_submit':  # the beams meet where the character waits out the count-down
            spotlight(s, 100, 0, 160, 150, 836, '#ffffff', 0.2)
            spotlight(s, 620, 0, 160, 150, 836, '#ffd1f0', 0.2)
        else:
            spotlight(s, 100, 0, 360, 200, 1000, '#ffffff', 0.2)
            spotlight(s, 620, 0, 360, 200, 1000, '#ffd1f0', 0.2)
        s.rect(0, 700, BW, 200, fill='#2d1b4e')
        crowd(s, 900, '#12061f', seed=1)
        runway(s, 760, '#f8bbd0')
    elif variant == 'judging':
        curtains(s, '#8e1b3a', bottom=850, width=160)
        s.rect(160, 120, 400, 730, fill=s.lin(0, 120, 0, 850, ['#311b92', '#6a1b9a']))
        spotlight(s, 250, 120, 192, 130, 900, '#fff8e1', 0.22)
        spotlight(s, 470, 120, 528, 130, 900, '#fff8e1', 0.22)
        s.rect(0, 850, BW, 430, fill=s.lin(0, 850, 0, BH, ['#4a148c', '#1a0033']))
        s.rect(0, 840, BW, 16, fill=GOLD)
        stars_field(s, 30, (170, 130, 550, 600), seed=4)
    elif variant == 'garden':
        sky(s, '#b3e5fc', '#fff8e1', 0, 700)
        cloud(s, 100, 150, 0.7)
        hedge(s, 700, '#66bb6a')
        for x in (70, 650):
            s.path(arch_d(x, 815, 120, 520), fill='#ffffff', stroke='#e0e0e0', sw=4)
            s.path(arch_d(x, 815, 90, 490), fill='#c8e6c9')
            rose_vine(s, x - 50, 340, 815, '#f06292')
            rose_vine(s, x + 50, 340, 815, '#ffffff')
        floor(s, 815, '#f5f5f5', '#d7ccc8', lines=False)
        for k in range(0, BW, 90):
            s.rect(k, 815, 88, 465, fill='#efebe9', op=0.4 if (k // 90) % 2 else 0)
        fountain(s, 360, 790)
    elif variant in ('gala', 'gala_lost'):
        won = variant == 'gala'
        if won:
            s.rect(0, 0, BW, BH, fill=s.rad(360, 500, 900, ['#fff3e0', '#ffcc80', '#bf360c']))
            rays(s, 360, 480, '#ffffff', 22, 0.15)
        else:  # the lights are low: no glow, no confetti
            s.rect(0, 0, BW, BH, fill=s.rad(360, 500, 900, ['#e8eaf6', '#9fa8da', '#283593']))
        for x in (110, 610):
            chandelier(s, x, 150, 0.6)
        floor(s, 920, '#ffe0b2', '#e65100') if won else floor(s, 920, '#c5cae9', '#3949ab')
        if won:
            confetti(s, 100, (0, 0, BW, BH), seed=11, colors=(GOLD, '#ffffff', '#ff80ab', '#ce93d8'))
            for x in (90, 630):
                for k in range(3):
                    sparkle(s, x + k * 20 - 20, 400 + k * 120, 16, '#ffffff')


def _palace(s, variant):
    if variant == 'courtyard':
        sky(s, '#ffe0b2', '#fff8e1', 0, 300)
        arches_wall(s, '#f5d6a0', '#ffe9c4', '#c77d1f', y_base=815, n=3, h=500)
        jali(s, 40, 300, 80, 420, '#d9a55b', 0.35)
        garland(s, 0, BW, 130, 60)
        s.rect(0, 815, BW, 465, fill=s.lin(0, 815, 0, BH, ['#f0c08a', '#c98a4b']))
        for x in range(-200, 900, 80):
            s.path(poly_d([(x, 815), (x + 40, 815), (x + 40 + (x - 360) * 0.8, BH), (x + (x - 360) * 0.8, BH)]), fill='#ffffff',
                   op=0.12)
        for x in (80, 640):
            s.ellipse(x, 1160, 40, 12, fill='#bf360c')
            s.path('M%s 1150 Q%s 1120 %s 1150' % (f(x - 20), f(x), f(x + 20)), fill='#ffb300')
            s.path('M%s 1150 Q%s 1110 %s 1140 Q%s 1130 %s 1150 Z' % (f(x - 6), f(x), f(x + 2), f(x + 6), f(x - 6)), fill='#fff59d')
    elif variant == 'mehndi':
        s.rect(0, 0, BW, BH, fill=s.lin(0, 0, 0, BH, ['#fff59d', '#ffb74d']))
        rays(s, 360, 420, '#ffffff', 20, 0.18)
        for k in range(7):
            x = k * 120
            s.path('M%s 0 Q%s 300 %s 900' % (f(x), f(x + 30), f(x)), stroke='#ff9800', sw=10, op=0.35)
        garland(s, 0, BW, 60, 80, colors=('#ff9800', '#ffc107', '#ff5722', '#e91e63'))
        garland(s, 0, BW, 20, 40, colors=('#ffffff', '#ffc107'))
        # low stage with cushions
        s.path('M60 940 L660 940 L720 1280 L0 1280 Z', fill=s.lin(0, 940, 0, BH, ['#e91e63', '#880e4f']))
        s.rect(40, 920, 640, 24, rx=8, fill=GOLD, stroke=GOLD_DARK, sw=2)
        for x, c in ((110, '#ffeb3b'), (610, '#4caf50')):
            s.ellipse(x, 900, 60, 34, fill=c, stroke=GOLD_DARK, sw=3)
            s.ellipse(x, 900, 30, 16, fill=GOLD, op=0.6)
    elif variant == 'hall':
        s.rect(0, 0, BW, BH, fill=s.lin(0, 0, 0, BH, ['#4a148c', '#880e4f']))
        for x in (110, 360, 610):
            s.path(arch_d(x, 850, 200, 640), fill='#311b92', stroke=GOLD, sw=5)
            jali(s, x - 80, 400, 160, 420, GOLD, 0.25)
        # lanterns hang at the sides, clear of the banner over the middle
        for x, y in ((50, 150), (170, 190), (550, 190), (670, 150)):
            lantern(s, x, y, '#ff7043', 0.9)
        floor(s, 850, '#ad1457', '#4a148c')
        spotlight(s, 360, 0, 360, 220, 1100, '#fff8e1', 0.14)
    elif variant == 'night':
        sky(s, '#0d1b4a', '#3949ab', 0, 760)
        stars_field(s, 50, (0, 0, BW, 420), seed=6, color='#fff8e1')
        for x, y, c in ((150, 180, '#ff4081'), (560, 140, '#ffd740'), (380, 90, '#69f0ae'), (620, 330, '#40c4ff')):
            firework(s, x, y, 70, c)
        # palace silhouette with domes
        s.rect(80, 520, 560, 260, fill='#1a237e')
        for x, r in ((360, 110), (180, 60), (540, 60)):
            s.path('M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (f(x - r), f(560), f(x - r), f(560 - r * 1.4), f(x), f(560 - r * 1.9),
                                                          f(x + r), f(560 - r * 1.4), f(x + r), f(560)), fill='#1a237e')
            s.line(x, 560 - r * 1.9, x, 560 - r * 2.3, stroke='#1a237e', sw=5)
        for x in (60, 660):
            s.rect(x - 14, 380, 28, 400, fill='#1a237e')
            s.path(arch_d(x, 380, 36, 60), fill='#1a237e')
        for x in range(120, 620, 50):
            s.path(arch_d(x + 15, 760, 26, 60), fill='#ffd54f', op=0.9)
        s.rect(0, 780, BW, 500, fill=s.lin(0, 780, 0, BH, ['#283593', '#0d1b4a']))
        for x in range(30, BW, 60):
            s.ellipse(x, 800, 10, 4, fill='#ffb300')
            s.path('M%s 796 Q%s 776 %s 796 Z' % (f(x - 4), f(x), f(x + 4)), fill='#fff59d')
    elif variant == 'garden':
        sky(s, '#b2ebf2', '#fff8e1', 0, 640)
        s.rect(0, 480, BW, 300, fill='#f5d6a0')
        for x in (120, 360, 600):
            s.path(arch_d(x, 780, 150, 300), fill='#fff8e1', stroke='#c77d1f', sw=5)
        hedge(s, 740, '#43a047')
        s.rect(0, 800, BW, 480, fill=s.lin(0, 800, 0, BH, ['#e6c9a8', '#c9a27a']))
        fountain(s, 360, 800)
        for x in (60, 660):
            for k in range(4):
                flower(s, x + (k % 2) * 30 - 15, 860 + k * 40, 16, ['#ff9800', '#e91e63', '#ffc107', '#ffffff'][k], center='#bf360c')
        garland(s, 0, BW, 40, 50, colors=('#e91e63', '#ffffff', '#ff9800'))
    elif variant in ('celebration', 'celebration_lost'):
        won = variant == 'celebration'
        if won:
            s.rect(0, 0, BW, BH, fill=s.rad(360, 520, 900, ['#fff8e1', '#ffb74d', '#c2185b']))
            rays(s, 360, 500, '#ffffff', 24, 0.16)
        else:  # evening after the party: no glow, no petals, no confetti
            s.rect(0, 0, BW, BH, fill=s.rad(360, 520, 900, ['#ede7f6', '#9575cd', '#4a148c']))
        colors = ('#ff9800', '#ffc107', '#ff5722') if won else ('#ffb74d', '#ffe082', '#ff8a65')
        garland(s, 0, 220, 50, 60, colors=colors, n=8)
        garland(s, 500, BW, 50, 60, colors=colors, n=8)
        for x in (90, 630):
            lantern(s, x, 260, '#e91e63' if won else '#ab47bc', 1.1)
        s.rect(0, 940, BW, 340, fill=s.lin(0, 940, 0, BH, ['#e91e63', '#880e4f'] if won else ['#7e57c2', '#4a148c']))
        s.rect(0, 930, BW, 16, fill=GOLD)
        if won:
            confetti(s, 110, (0, 0, BW, BH), seed=12, colors=(GOLD, '#ff5722', '#ffffff', '#e91e63', '#69f0ae'))
            for k in range(30):
                rnd = random.Random(k)
                x, y = rnd.uniform(0, BW), rnd.uniform(0, 900)
                s.path('M%s %s q4 -10 8 0 q-4 8 -8 0' % (f(x), f(y)), fill=['#ff9800', '#e91e63', '#ffeb3b'][k % 3])


THEMES = {
    'SummerFashion': (_beach, {'dressing': 'day', 'submit': 'stage', 'judging': 'night', 'result': 'party',
                               'result_lost': 'party_lost',
                               'cycle_0': 'day', 'cycle_1': 'sunset', 'cycle_2': 'pool'}),
    'TrendyDressUp': (_city, {'dressing': 'boutique', 'submit': 'studio', 'judging': 'night', 'result': 'rooftop',
                              'result_lost': 'rooftop_lost',
                              'cycle_0': 'day', 'cycle_1': 'night', 'cycle_2': 'graffiti'}),
    'StyleAndFashionDressUp': (_ballroom, {'dressing': 'dressing', 'submit': 'runway_submit', 'judging': 'judging',
                                           'result': 'gala', 'result_lost': 'gala_lost', 'cycle_0': 'ballroom',
                                           'cycle_1': 'garden',
                                           'cycle_2': 'runway'}),
    'PakistanOutfits': (_palace, {'dressing': 'courtyard', 'submit': 'mehndi', 'judging': 'hall',
                                  'result': 'celebration', 'result_lost': 'celebration_lost',
                                  'cycle_0': 'courtyard', 'cycle_1': 'night',
                                  'cycle_2': 'garden'}),
}


def background(mode, name):
    fn, table = THEMES[mode]
    s = Svg(BW, BH)
    s.rect(0, 0, BW, BH, fill='#c9a27a' if mode == 'PakistanOutfits' else '#f5f5f5')
    fn(s, table[name])
    return s.render()


def backgrounds(mode):
    return {name: background(mode, name) for name in THEMES[mode][1]}


# ============================================================================ avatars
AVATARS = [
    # skin, hair style, hair colour, top colour, bg colours, extras
    dict(skin='fair', hair='long', hc='#e2b86a', top='#ff80ab', bg=('#fce4ec', '#f8bbd0'), extra='earrings'),
    dict(skin='deep', hair='curly', hc='#1f1a1c', top='#ffd54f', bg=('#fff8e1', '#ffe082'), extra='hoops'),
    dict(skin='olive', hair='bob', hc='#2b1a12', top='#4dd0e1', bg=('#e0f7fa', '#80deea'), extra='glasses'),
    dict(skin='player', hair='ponytail', hc='#a0412a', top='#9ccc65', bg=('#f1f8e9', '#c5e1a5'), extra='clip'),
    dict(skin='golden', hair='bun', hc='#3b2418', top='#b388ff', bg=('#ede7f6', '#b39ddb'), extra='tiara'),
    dict(skin='opponent', hair='braid', hc='#1f1a1c', top='#ff7043', bg=('#fbe9e7', '#ffab91'), extra='tikka'),
    dict(skin='fair', hair='pigtails', hc='#ff8fb8', top='#40c4ff', bg=('#e3f2fd', '#90caf9'), extra='bow'),
    dict(skin='deep', hair='updo', hc='#4a2c20', top='#e91e63', bg=('#fce4ec', '#f48fb1'), extra='pearls'),
]


def avatar(i):
    from .figure import draw_body_into
    from .hair import draw_hair
    from . import garments as G
    from . import accessories as A
    from . import face as F
    a = AVATARS[i % len(AVATARS)]
    s = Svg(256, 256)
    cx, cy, R = 128, 128, 118
    s.circle(cx, cy, R + 8, fill=s.lin(0, 0, 256, 256, [GOLD_LIGHT, GOLD, GOLD_DARK]))
    s.circle(cx, cy, R, fill=s.rad(cx, cy - 30, R * 1.3, [a['bg'][0], a['bg'][1]]))
    # sparkles in the background
    for k, (x, y) in enumerate(((50, 70), (206, 64), (40, 170), (214, 170))):
        sparkle(s, x, y, 8 - k, '#ffffff', 0.8)
    k = 0.8
    tx, ty = cx - 300 * k, 128 - 172 * k
    # the clip circle in figure coordinates
    clip = circle_poly((cx - tx) / k, (cy - ty) / k, (R - 1) / k, 72)
    s.begin('translate(%s %s) scale(%s)' % (f(tx), f(ty), f(k)))
    cv = ClipView(s, clip)
    draw_body_into(cv, a['skin'], underwear=False)
    G.draw_top(cv, dict(neck='round' if i % 2 else 'v', sleeves='short', hem=470, color=a['top'], rank=3,
                        trim='#ffffff'))
    F.lips(cv, '#e05a7a' if a['skin'] != 'deep' else '#b03a5a', 'full', rank=3)
    F.blush(cv, '#ff8fa3', 'round', rank=0)
    style_kw = {'long': dict(), 'curly': dict(L=300), 'bob': dict(fringe='straight'), 'ponytail': dict(),
                'bun': dict(), 'braid': dict(), 'pigtails': dict(), 'updo': dict()}[a['hair']]
    draw_hair(cv, a['hair'], a['hc'], rank=4, **style_kw)
    ex = a['extra']
    if ex == 'earrings':
        A.earrings(cv, 'drop', rank=4, stone='#ff4081')
    elif ex == 'hoops':
        A.earrings(cv, 'bighoop', rank=3)
    elif ex == 'glasses':
        F.glasses(cv, 'round', '#e91e63', rank=3)
    elif ex == 'clip':
        from .hair import hair_deco
        hair_deco(cv, 'flower', 5, '#ffeb3b')
    elif ex == 'tiara':
        A.crown(cv, 'tiara', rank=5, stone='#b388ff')
    elif ex == 'tikka':
        A.crown(cv, 'tikka', rank=5)
        A.earrings(cv, 'jhumka', rank=4)
    elif ex == 'bow':
        from .hair import hair_deco
        hair_deco(cv, 'bow', 5, '#ffffff')
    elif ex == 'pearls':
        A.necklace(cv, 'pearls', rank=3)
        A.earrings(cv, 'pearl', rank=3)
    s.end()
    s.circle(cx, cy, R, stroke='#ffffff', sw=4)
    s.circle(cx, cy, R + 7, stroke=GOLD_DARK, sw=2)
    return s.render()


# ============================================================================ flags (made up)
def flag(i):
    s = Svg(300, 200)
    W_, H_ = 300, 200
    i = i % 8
    if i == 0:      # tricolour vertical with a star
        for k, c in enumerate(('#e91e63', '#ffffff', '#7c4dff')):
            s.rect(k * 100, 0, 100, 200, fill=c)
        s.path(star_d(150, 100, 36, 15), fill='#ffc107')
    elif i == 1:    # horizontal bands with a sun disc at the hoist
        for k, c in enumerate(('#00897b', '#ffeb3b', '#00897b')):
            s.rect(0, k * 66.7, 300, 66.7, fill=c)
        s.circle(80, 100, 40, fill='#ff7043')
        for k in range(12):
            a = math.radians(k * 30)
            s.line(80 + 46 * math.cos(a), 100 + 46 * math.sin(a), 80 + 58 * math.cos(a), 100 + 58 * math.sin(a), stroke='#ff7043', sw=5)
    elif i == 2:    # nordic-like cross
        s.rect(0, 0, 300, 200, fill='#1e88e5')
        s.rect(80, 0, 40, 200, fill='#ffffff')
        s.rect(0, 80, 300, 40, fill='#ffffff')
        s.rect(90, 0, 20, 200, fill='#ffca28')
        s.rect(0, 90, 300, 20, fill='#ffca28')
    elif i == 3:    # diagonal split with a crescent
        s.rect(0, 0, 300, 200, fill='#2e7d32')
        s.polygon([(0, 200), (300, 0), (300, 200)], fill='#c62828')
        s.circle(100, 80, 36, fill='#ffffff')
        s.circle(114, 72, 30, fill='#2e7d32')
        s.path(star_d(150, 66, 12, 5), fill='#ffffff')
    elif i == 4:    # chevron at the hoist, stripes
        for k, c in enumerate(('#ff80ab', '#ffffff', '#ff80ab', '#ffffff', '#ff80ab')):
            s.rect(0, k * 40, 300, 40, fill=c)
        s.polygon([(0, 0), (140, 100), (0, 200)], fill='#4a148c')
        s.path(heart_d(48, 100, 22), fill='#ffffff')
    elif i == 5:    # saltire
        s.rect(0, 0, 300, 200, fill='#ffb300')
        s.polygon([(0, 0), (40, 0), (300, 170), (300, 200), (260, 200), (0, 30)], fill='#3949ab')
        s.polygon([(300, 0), (260, 0), (0, 170), (0, 200), (40, 200), (300, 30)], fill='#3949ab')
        s.circle(150, 100, 34, fill='#ffffff', stroke='#3949ab', sw=6)
        flower(s, 150, 100, 24, '#e91e63', center='#ffb300', shade=False)
    elif i == 6:    # canton with stars, horizontal stripes
        for k in range(7):
            s.rect(0, k * 28.6, 300, 28.6, fill='#26c6da' if k % 2 == 0 else '#ffffff')
        s.rect(0, 0, 130, 100, fill='#6a1b9a')
        for r in range(2):
            for c in range(3):
                s.path(star_d(24 + c * 40, 28 + r * 44, 12, 5), fill='#ffffff')
    elif i == 7:    # concentric circles emblem
        s.rect(0, 0, 300, 200, fill='#ffffff')
        s.rect(0, 0, 300, 40, fill='#d81b60')
        s.rect(0, 160, 300, 40, fill='#d81b60')
        s.circle(150, 100, 48, fill='#ffca28', stroke='#d81b60', sw=6)
        s.path(star_d(150, 100, 30, 12, n=6), fill='#d81b60')
    # a thin edge and a subtle cloth sheen
    s.rect(0, 0, 300, 200, fill=s.lin(0, 0, 300, 200, [(0, '#ffffff', 0.18), (0.5, '#ffffff', 0), (1, '#000000', 0.12)]))
    s.rect(1, 1, 298, 198, stroke='#37474f', sw=2, op=0.6)
    return s.render()


# ============================================================================ mode cards
CARD_LOOKS = {
    'SummerFashion': {'Dress': 6, 'Hair': 8, 'Lips': 4, 'Earing': 4, 'Necklace': 4, 'Blush': 3, 'Cap': 6, 'Eyeshade': 3,
                      'Eyebrow': 2, 'Handthing': 7, 'Shoes': 5, 'Bangle': 4},
    'TrendyDressUp': {'Top': 6, 'Bottom': 6, 'Hair': 5, 'Lips': 4, 'Earing': 5, 'Necklace': 3, 'Blush': 3, 'Cap': 1,
                      'Eyeshade': 3, 'Eyebrow': 2, 'Shoes': 2, 'Glasses': 5},
    'StyleAndFashionDressUp': {'Dress': 7, 'Hair': 4, 'Lips': 4, 'Earing': 5, 'Necklace': 7, 'Blush': 3, 'Bangle': 4,
                               'Eyeshade': 3, 'Eyebrow': 2, 'Shoes': 4, 'Bouqet': 7, 'Crown': 5},
    'PakistanOutfits': {'Dress': 7, 'Hair': 7, 'Lips': 4, 'Earing': 7, 'Necklace': 5, 'Blush': 3, 'Nosepin': 6,
                        'Eyeshade': 3, 'Eyebrow': 2, 'Shoes': 4, 'Crown': 5},
}
CARD_BG = {
    'SummerFashion': ('#4fc3f7', '#fff3e0'),
    'TrendyDressUp': ('#ce93d8', '#fce4ec'),
    'StyleAndFashionDressUp': ('#4a148c', '#f8bbd0'),
    'PakistanOutfits': ('#ffb74d', '#fff8e1'),
}


def card(mode):
    from .figure import draw_body_into
    from .modes import LAYER_ORDER, TABLES
    from .hair import draw_hair
    s = Svg(400, 520)
    clip = round_rect_poly(8, 8, 384, 504, 36)
    s.rect(0, 0, 400, 520, rx=42, fill=s.lin(0, 0, 400, 520, [GOLD_LIGHT, GOLD, GOLD_DARK]))
    top, bottom = CARD_BG[mode]
    s.path(poly_d(clip), fill=s.lin(0, 0, 0, 520, [top, bottom]))
    cv = ClipView(s, clip)
    # theme motifs
    if mode == 'SummerFashion':
        sun(cv, 320, 90, 40)
        cv.rect(0, 300, 400, 90, fill=cv.lin(0, 300, 0, 390, ['#4fc3f7', '#1e88e5']))
        cv.path('M0 380 Q200 350 400 380 L400 520 L0 520 Z', fill=cv.lin(0, 360, 0, 520, ['#f6d7a7', '#e9bf80']))
        palm(cv, 30, 470, 0.75, 1)
        cloud(cv, 60, 90, 0.5)
    elif mode == 'TrendyDressUp':
        for i, (x, w, t) in enumerate([(0, 90, 120), (80, 80, 200), (300, 100, 140), (250, 60, 230)]):
            building(cv, x, w, t, ['#b39ddb', '#f48fb1', '#9575cd', '#ce93d8'][i], win='#fff59d', bottom=440, lit=0.6, seed=i)
        cv.rect(0, 430, 400, 90, fill='#b0bec5')
        cv.path(heart_d(330, 100, 26), stroke='#ff2e93', sw=6)
        cv.path(star_d(70, 80, 26, 12), stroke='#40c4ff', sw=5)
    elif mode == 'StyleAndFashionDressUp':
        for x, c in ((60, '#ffffff'), (340, '#ffd1f0')):
            d = 'M%s 0 L%s 0 L%s 500 L%s 500 Z' % (f(x - 10), f(x + 10), f(200 + (x - 200) * 0.1 + 90), f(200 + (x - 200) * 0.1 - 90))
            cv.path(d, fill=cv.lin(0, 0, 0, 500, [(0, c, 0.35), (1, c, 0.05)]))
        for x in (40, 360):
            cv.rect(x - 18, 100, 36, 340, fill=cv.lin(x - 18, 0, x + 18, 0, ['#f3e5f5', '#ffffff', '#e1bee7']))
        cv.path('M140 330 L260 330 L340 520 L60 520 Z', fill=cv.lin(0, 330, 0, 520, ['#fce4ec', '#f48fb1']))
        stars_field(cv, 16, (20, 20, 380, 300), seed=1)
    elif mode == 'PakistanOutfits':
        for x in (60, 200, 340):
            cv.path(arch_d(x, 440, 110, 330), fill='#fff3e0', stroke='#c77d1f', sw=4)
        cv.rect(0, 430, 400, 90, fill=cv.lin(0, 430, 0, 520, ['#f0c08a', '#c98a4b']))
        garland(cv, 14, 386, 26, 30, n=14, r=7)
        lantern(cv, 40, 250, '#e91e63', 0.6)
        lantern(cv, 360, 250, '#ff9800', 0.6)
    # the dressed figure, a full look of the mode
    k = 0.49
    tx, ty = 200 - 300 * k, 20
    s.begin('translate(%s %s) scale(%s)' % (f(tx), f(ty), f(k)))
    s.ellipse(300, 975, 150, 22, fill='#000000', op=0.18)
    draw_body_into(s, 'player')
    look = CARD_LOOKS[mode]
    for cat in LAYER_ORDER[mode]:
        if cat in look:
            if cat == 'Hair':
                e = TABLES[mode]['Hair'][look[cat]]
                kw = dict(e[2])
                draw_hair(s, e[0], e[1], rank=look[cat], deco=e[3] if len(e) > 3 else None,
                          accent=e[4] if len(e) > 4 and e[4] else '#ff6fa5', color2=e[5] if len(e) > 5 else None, **kw)
            else:
                _draw_item_into(s, mode, cat, look[cat])
    s.end()
    sparkle(s, 60, 60, 12, '#ffffff')
    sparkle(s, 350, 440, 10, '#ffffff')
    s.path(poly_d(clip), stroke='#ffffff', sw=4, op=0.9)
    return s.render()


def _draw_item_into(s, mode, cat, i):
    """Draw an item of a mode's table into an existing Svg (same code as the item files)."""
    from . import modes as M
    import re
    # render the item standalone and splice its body in: gradient ids are renumbered so they
    # do not collide with the host document's ids
    text = M.render_item(mode, cat, i)
    defs = re.search(r'<defs>(.*?)</defs>', text, re.S)
    body = re.sub(r'<defs>.*?</defs>', '', text, flags=re.S)
    body = re.sub(r'^<svg[^>]*>', '', body.strip()).replace('</svg>', '')
    prefix = 'c%s%s' % (cat[:3], i)
    if defs:
        d = defs.group(1).replace('id="g', 'id="%s' % prefix)
        s.defs.append(d)
        body = body.replace('url(#g', 'url(#%s' % prefix)
    s.raw(body)
