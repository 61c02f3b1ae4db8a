"""UI art (pastel pink/purple/gold mobile-game look) and the category button pictograms."""
import math
import random

from .svg import (Svg, smooth, sym, mirror_pts, darken, lighten, mix, f, poly_d, star_d, sparkle_d, heart_d, sparkle, ring,
                  rounded_bottom_d,
                  flower, rose, leaf, gem, pearl, arc_pts, GOLD, GOLD_DARK, GOLD_LIGHT, SILVER)

PINK = '#ff6fa5'
PINK_D = '#c2185b'
PURPLE = '#9c6ade'
PURPLE_D = '#5e35b1'
INK = '#4a2466'


# ============================================================================ icons (128x128)
def _icon_fill(s, top=PINK, bottom=PURPLE):
    return s.lin(0, 10, 0, 118, [lighten(top, 0.25), top, bottom])


def _ink(s, d, fill, sw=5):
    s.path(d, fill=fill, stroke=INK, sw=sw)


def icon(name):
    s = Svg(128, 128)
    g = _icon_fill(s)
    gold = s.lin(0, 10, 0, 118, [GOLD_LIGHT, GOLD, GOLD_DARK])
    if name == 'Dress':
        d = smooth(sym([(64, 24), (74, 22, 'c'), (78, 10, 'c'), (86, 12, 'c'), (86, 36), (80, 56), (74, 62, 'c'),
                        (100, 108), (64, 116)], cx=64))
        _ink(s, d, g)
        s.path('M46 60 Q64 66 82 60', stroke=INK, sw=4)
        s.path(heart_d(64, 40, 7), fill='#ffffff', op=0.9)
    elif name == 'Hair':
        d = smooth([(64, 10), (96, 20), (110, 52), (108, 112), (92, 116, 'c'), (88, 60), (80, 44), (64, 40), (48, 44),
                    (40, 60), (36, 116, 'c'), (20, 112), (18, 52), (32, 20)])
        _ink(s, d, s.lin(0, 10, 0, 118, ['#a1887f', '#6d4c41', '#4e342e']))
        s.ellipse(64, 70, 22, 28, fill='#ffe0d0', stroke=INK, sw=4)
        s.path('M40 48 Q64 24 92 52 Q70 40 40 48 Z', fill='#6d4c41', stroke=INK, sw=3)
        s.path('M48 22 Q64 14 84 22', stroke='#ffffff', sw=4, op=0.6)
    elif name == 'Lips':
        up = 'M14 64 C30 40 50 34 64 50 C78 34 98 40 114 64 Q64 72 14 64 Z'
        lo = 'M16 64 Q64 72 112 64 Q96 100 64 102 Q32 100 16 64 Z'
        _ink(s, lo, s.lin(0, 60, 0, 104, ['#ff5c8a', '#c2185b']))
        _ink(s, up, s.lin(0, 36, 0, 68, ['#ff80ab', '#e91e63']))
        s.ellipse(70, 84, 16, 5, fill='#ffffff', op=0.7)
    elif name == 'Earing':
        s.path('M64 12 Q84 14 80 32 Q76 42 64 40', stroke=INK, sw=5)
        s.circle(64, 46, 8, fill=gold, stroke=INK, sw=4)
        s.line(64, 54, 64, 64, stroke=INK, sw=4)
        gem(s, 64, 88, 22, PINK, outline=INK, shape='drop')
    elif name == 'Necklace':
        s.path('M18 16 Q20 80 64 86 Q108 80 110 16', stroke=INK, sw=10)
        s.path('M18 16 Q20 80 64 86 Q108 80 110 16', stroke=GOLD, sw=5)
        for x, y in arc_pts(64, 20, 42, 62, 30, 150, 8):
            s.circle(x, y, 4.5, fill='#ffffff', stroke=INK, sw=2)
        gem(s, 64, 98, 16, PINK, outline=INK, shape='drop')
    elif name == 'Blush':
        s.circle(50, 78, 36, fill=s.lin(0, 42, 0, 114, [GOLD_LIGHT, GOLD, GOLD_DARK]), stroke=INK, sw=5)
        s.circle(50, 78, 26, fill=s.rad(44, 72, 30, ['#ffd1dc', '#ff80ab', '#f06292']), stroke=INK, sw=3)
        s.path('M78 50 L108 16', stroke=INK, sw=14)
        s.path('M78 50 L108 16', stroke='#8d6e63', sw=8)
        s.path(smooth([(70, 46), (80, 36), (92, 46), (84, 60), (68, 62)]), fill='#ffab91', stroke=INK, sw=4)
    elif name == 'Cap':
        dome = 'M18 78 C18 30 110 30 110 78 Z'
        _ink(s, dome, g)
        _ink(s, smooth([(10, 80), (64, 70), (120, 80), (112, 98), (64, 90), (16, 98)]), s.lin(0, 70, 0, 100, [PURPLE, PURPLE_D]))
        s.circle(64, 34, 6, fill=GOLD, stroke=INK, sw=3)
        s.path(star_d(64, 58, 11, 5), fill='#ffffff')
    elif name == 'Eyeshade':
        s.path('M14 74 Q64 14 114 74 Q64 62 14 74 Z', fill=s.lin(0, 30, 0, 74, ['#ea80fc', '#7c4dff']), stroke=INK, sw=5)
        s.path('M14 74 Q64 40 114 74 Q64 112 14 74 Z', fill='#ffffff', stroke=INK, sw=5)
        s.circle(64, 74, 18, fill=s.rad(60, 70, 20, ['#a1887f', '#5d4037']), stroke=INK, sw=3)
        s.circle(64, 74, 8, fill=INK)
        s.circle(70, 68, 5, fill='#ffffff')
        for x in (40, 54, 76, 90):
            sparkle(s, x, 44 if x in (54, 76) else 54, 5, '#ffffff')
    elif name == 'Eyebrow':
        s.path('M12 52 Q60 6 116 44 Q64 26 14 64 Z', fill=s.lin(0, 20, 0, 60, ['#8d6e63', '#4e342e']), stroke=INK, sw=5)
        s.path('M22 90 Q64 58 106 90 Q64 116 22 90 Z', fill='#ffffff', stroke=INK, sw=5)
        s.circle(64, 90, 14, fill='#6d4c41', stroke=INK, sw=3)
        s.circle(68, 86, 4, fill='#ffffff')
    elif name == 'Handthing':
        # ice cream
        s.path('M40 58 L88 58 L64 120 Z', fill=s.lin(0, 58, 0, 120, ['#ffcc80', '#e0a458']), stroke=INK, sw=5)
        for k in range(3):
            s.line(48 + k * 14, 60, 60 + k * 4, 100, stroke=INK, sw=2, op=0.5)
        s.circle(64, 44, 28, fill=s.rad(56, 36, 30, ['#ffd1dc', '#ff80ab', '#f06292']), stroke=INK, sw=5)
        s.circle(64, 14, 8, fill='#e53935', stroke=INK, sw=3)
    elif name == 'Shoes':
        d = ('M12 70 Q18 60 30 64 Q50 70 64 86 Q86 98 112 98 Q124 102 118 112 L44 112 Q36 100 30 96 '
             'L28 120 L19 120 L16 92 Z')
        _ink(s, d, g)
        s.path('M44 108 L114 106', stroke=GOLD, sw=3)
        s.path(heart_d(76, 96, 6), fill='#ffffff')
    elif name == 'Bangle':
        for k, (x, y, c) in enumerate(((46, 70, PINK), (64, 58, GOLD), (82, 70, PURPLE))):
            s.ellipse(x, y, 34, 34, stroke=INK, sw=14)
            s.ellipse(x, y, 34, 34, stroke=c, sw=8)
        s.circle(64, 24, 5, fill='#ffffff')
    elif name == 'Top':
        d = poly_d([(40, 16), (52, 22), (64, 24), (76, 22), (88, 16), (118, 38), (104, 60), (92, 52), (92, 112), (36, 112),
                    (36, 52), (24, 60), (10, 38)])
        _ink(s, d, g)
        s.path('M52 22 Q64 36 76 22', stroke=INK, sw=4)
        s.path(star_d(64, 72, 14, 6), fill='#ffffff', op=0.9)
    elif name == 'Glasses':
        for x in (36, 92):
            s.path('M%s 50 L%s 50 Q%s 90 %s 86 Q%s 90 %s 50 Z' % (f(x - 28), f(x + 28), f(x + 28), f(x), f(x - 28), f(x - 28)),
                   fill=s.lin(0, 50, 0, 90, ['#7c4dff', '#ea80fc']), stroke=INK, sw=6)
            s.line(x - 14, 58, x - 4, 66, stroke='#ffffff', sw=4, op=0.8)
        s.path('M62 54 Q64 46 66 54', stroke=INK, sw=6)
        s.line(8, 52, 2, 40, stroke=INK, sw=6)
        s.line(120, 52, 126, 40, stroke=INK, sw=6)
    elif name == 'Bottom':
        d = poly_d([(30, 14), (98, 14), (108, 116), (76, 116), (64, 50), (52, 116), (20, 116)])
        _ink(s, d, s.lin(0, 14, 0, 116, ['#7e9ad4', '#3d5a99']))
        s.line(30, 26, 98, 26, stroke=INK, sw=4)
        s.path('M36 30 Q44 44 56 40', stroke=GOLD, sw=3)
        s.path('M92 30 Q84 44 72 40', stroke=GOLD, sw=3)
    elif name == 'Bag':
        s.path('M38 56 Q38 12 64 12 Q90 12 90 56', stroke=INK, sw=9)
        s.path('M38 56 Q38 12 64 12 Q90 12 90 56', stroke=GOLD, sw=4)
        d = poly_d([(18, 48), (110, 48), (118, 116), (10, 116)])
        _ink(s, d, g)
        s.rect(52, 58, 24, 16, rx=4, fill=gold, stroke=INK, sw=3)
        s.path(heart_d(64, 94, 10), fill='#ffffff', op=0.9)
    elif name == 'Bouqet':
        for k in range(-2, 3):
            s.line(64 + k * 6, 70, 64 + k * 2, 120, stroke='#33691e', sw=5)
        for x, y, c in ((40, 44, '#ff80ab'), (88, 44, '#ffffff'), (64, 30, '#e91e63'), (50, 66, '#ce93d8'), (78, 66, '#ff80ab')):
            rose(s, x, y, 18, c)
        s.path(smooth([(46, 88), (82, 88), (76, 108), (52, 108)]), fill=PURPLE, stroke=INK, sw=4)
    elif name == 'Crown':
        d = poly_d([(14, 100), (10, 34), (40, 62), (64, 20), (88, 62), (118, 34), (114, 100)])
        _ink(s, d, gold)
        s.rect(12, 92, 104, 22, rx=6, fill=gold, stroke=INK, sw=5)
        for x, c in ((34, PINK), (64, '#40c4ff'), (94, PINK)):
            gem(s, x, 103, 7, c, outline=INK)
        for x, y in ((10, 32), (64, 18), (118, 32)):
            s.circle(x, y, 8, fill='#ffffff', stroke=INK, sw=3)
    elif name == 'Nosepin':
        s.path('M52 10 Q46 60 30 82 Q24 96 40 100 Q52 104 64 96 Q76 104 88 100 Q104 96 98 82', stroke=INK, sw=7,
               fill='#ffe0d0')
        s.circle(90, 96, 22, stroke=INK, sw=10)
        s.circle(90, 96, 22, stroke=GOLD, sw=5)
        gem(s, 84, 82, 8, PINK, outline=INK)
        for a in (40, 70, 100, 130):
            r = math.radians(a)
            s.circle(90 + 22 * math.cos(r), 96 + 22 * math.sin(r), 3.5, fill='#ffffff', stroke=INK, sw=1.5)
    else:
        raise KeyError(name)
    return s.render()


ICON_NAMES = ['Dress', 'Hair', 'Lips', 'Earing', 'Necklace', 'Blush', 'Cap', 'Eyeshade', 'Eyebrow', 'Handthing', 'Shoes',
              'Bangle', 'Top', 'Glasses', 'Bottom', 'Bag', 'Bouqet', 'Crown', 'Nosepin']


def icons():
    return {n: icon(n) for n in ICON_NAMES}


# ============================================================================ letters for the logo
# each letter is a list of strokes (polylines/quads) in a 0..60 x 0..80 box
LETTERS = {
    'D': ['M8 4 L8 76', 'M8 4 Q58 4 58 40 Q58 76 8 76'],
    'R': ['M8 76 L8 4', 'M8 4 Q54 4 54 24 Q54 44 8 44', 'M26 44 L56 76'],
    'E': ['M52 4 L8 4 L8 76 L52 76', 'M8 40 L44 40'],
    'S': ['M52 12 Q44 2 30 4 Q8 6 10 22 Q12 36 30 40 Q52 44 52 60 Q50 78 28 76 Q14 76 6 66'],
    'U': ['M8 4 L8 52 Q8 76 31 76 Q54 76 54 52 L54 4'],
    'L': ['M10 4 L10 76 L52 76'],
}


def word(s, text, x, y, k, fill_top, fill_bottom, outline=INK, sw=13, spacing=66):
    cx = x
    g = s.lin(0, y, 0, y + 80 * k, [fill_top, fill_bottom])
    strokes = []
    for ch in text:
        if ch == ' ':
            cx += spacing * 0.5 * k
            continue
        for d in LETTERS[ch]:
            strokes.append((cx, d))
        cx += spacing * k
    for layer, col, w in ((0, outline, sw + 8), (1, g, sw), (2, '#ffffff', sw * 0.28)):
        for ox, d in strokes:
            s.begin('translate(%s %s) scale(%s)' % (f(ox), f(y), f(k)))
            if layer == 2:
                s.begin('translate(-2 -3)')
                s.path(d, stroke=col, sw=w / k, op=0.6)
                s.end()
            else:
                s.path(d, stroke=col, sw=w / k)
            s.end()
    return cx


# ============================================================================ UI pieces
def _pill(s, x, y, w, h, top, bottom, edge):
    r = h / 2.0
    s.rect(x, y + 6, w, h, rx=r, fill=darken(bottom, 0.25))
    s.rect(x, y, w, h, rx=r, fill=s.lin(0, y, 0, y + h, [lighten(top, 0.2), top, bottom]), stroke=edge, sw=4)
    s.rect(x + r * 0.5, y + 8, w - r, h * 0.34, rx=h * 0.17, fill='#ffffff', op=0.35)


def button(color):
    top, bottom, edge = {'pink': (PINK, '#e91e63', '#ad1457'), 'green': ('#69db7c', '#2fa84f', '#1b7a35'),
                         'blue': ('#5cc8ff', '#2e86de', '#1b5fa8')}[color]
    s = Svg(400, 120)
    _pill(s, 6, 6, 388, 102, top, bottom, edge)
    sparkle(s, 360, 30, 9, '#ffffff')
    return s.render()


def logo_svg():
    s = Svg(640, 440)
    s.ellipse(320, 220, 310, 210, fill=s.rad(320, 220, 310, [(0, '#ffffff', 0.8), (1, '#ffffff', 0)]))
    s.path('M320 24 Q342 24 340 44 Q338 58 320 64', stroke=GOLD_DARK, sw=9)
    s.path('M320 24 Q342 24 340 44 Q338 58 320 64', stroke=GOLD, sw=5)
    s.path('M320 64 L236 112 L404 112 Z', stroke=GOLD_DARK, sw=9)
    s.path('M320 64 L236 112 L404 112 Z', stroke=GOLD, sw=5)
    d = smooth(sym([(320, 92), (330, 90, 'c'), (336, 76, 'c'), (344, 78, 'c'), (342, 104), (336, 130), (330, 140, 'c'),
                    (368, 210), (320, 218)], cx=320))
    s.path(d, fill=s.lin(0, 80, 0, 218, ['#ffb3d1', PINK, '#d81b60']), stroke=INK, sw=5)
    s.path('M302 138 Q320 146 338 138', stroke=GOLD, sw=6)
    for x, y in ((306, 176), (334, 184), (320, 202), (312, 160), (330, 162)):
        sparkle(s, x, y, 6, '#ffffff')
    for x, y, r, c in ((210, 140, 30, PINK), (430, 140, 30, PURPLE)):
        s.path(heart_d(x, y, r + 4), fill=INK)
        s.path(heart_d(x, y, r), fill=s.rad(x - 8, y - 10, r * 1.6, [lighten(c, 0.5), c, darken(c, 0.2)]))
        s.ellipse(x - r * 0.4, y - r * 0.35, r * 0.25, r * 0.14, fill='#ffffff', op=0.8, rot=-30)
    k = 0.92
    adv = 66
    w1 = (5 * adv - 8) * k
    word(s, 'DRESS', 320 - w1 / 2.0, 236, k, '#ffc2e0', '#e91e63', spacing=adv)
    w2 = (4 * adv - 8) * k
    word(s, 'DUEL', 320 - w2 / 2.0, 336, k, GOLD_LIGHT, '#e09b1a', spacing=adv)
    for x, y, r in ((80, 260, 12), (560, 250, 14), (120, 380, 9), (530, 390, 10), (320, 12, 0)):
        if r:
            sparkle(s, x, y, r, '#ffffff')
            sparkle(s, x, y, r * 0.6, GOLD_LIGHT)
    return s.render()


def lock():
    s = Svg(128, 128)
    s.path('M38 60 L38 40 Q38 14 64 14 Q90 14 90 40 L90 60', stroke=INK, sw=18)
    s.path('M38 60 L38 40 Q38 14 64 14 Q90 14 90 40 L90 60', stroke=s.lin(0, 14, 0, 60, ['#eceff1', '#90a4ae']), sw=10)
    s.rect(22, 54, 84, 64, rx=14, fill=s.lin(0, 54, 0, 118, [GOLD_LIGHT, GOLD, GOLD_DARK]), stroke=INK, sw=5)
    s.circle(64, 80, 9, fill=INK)
    s.path('M60 84 L58 102 L70 102 L68 84 Z', fill=INK)
    s.rect(30, 60, 68, 10, rx=5, fill='#ffffff', op=0.4)
    return s.render()


def coin():
    s = Svg(128, 128)
    s.circle(64, 68, 56, fill=GOLD_DARK)
    s.circle(64, 62, 56, fill=s.lin(0, 6, 0, 118, [GOLD_LIGHT, GOLD, '#d89a1c']), stroke='#a8740a', sw=4)
    s.circle(64, 62, 42, fill='none', stroke='#fff1b0', sw=4, op=0.9)
    s.path(star_d(64, 64, 28, 12), fill=s.lin(0, 36, 0, 92, ['#fff8d6', '#f7cf5a']), stroke='#b8860b', sw=3)
    s.path('M26 44 Q40 16 72 12', stroke='#ffffff', sw=6, op=0.7)
    return s.render()


def video():
    s = Svg(128, 128)
    s.rect(8, 20, 112, 88, rx=24, fill='#7b1fa2')
    s.rect(8, 14, 112, 88, rx=24, fill=s.lin(0, 14, 0, 102, ['#ea80fc', PURPLE, PURPLE_D]), stroke='#ffffff', sw=5)
    s.path('M52 36 L90 58 L52 80 Z', fill='#ffffff', stroke='#ffffff', sw=6)
    s.rect(20, 22, 88, 20, rx=10, fill='#ffffff', op=0.3)
    return s.render()


def item_slot(selected):
    s = Svg(160, 160)
    if selected:
        s.rect(2, 2, 156, 156, rx=30, fill=s.rad(80, 80, 110, [(0, GOLD_LIGHT, 0.9), (1, GOLD, 0.9)]))
        s.rect(10, 10, 140, 140, rx=24, fill=s.lin(0, 10, 0, 150, ['#ffffff', '#ffe4f0']), stroke=GOLD_DARK, sw=4)
        for x, y in ((22, 22), (138, 22), (22, 138), (138, 138)):
            sparkle(s, x, y, 12, '#ffffff')
    else:
        s.rect(8, 12, 144, 144, rx=26, fill='#d7b8e8')
        s.rect(8, 6, 144, 144, rx=26, fill=s.lin(0, 6, 0, 150, ['#ffffff', '#f6ecfb']), stroke='#c9a3e0', sw=4)
    return s.render()


def category_button(selected):
    s = Svg(128, 128)
    if selected:
        s.circle(64, 64, 62, fill=s.rad(64, 64, 62, [(0, GOLD_LIGHT, 1), (1, GOLD, 1)]))
        s.circle(64, 64, 52, fill=s.lin(0, 12, 0, 116, ['#ffd1e6', PINK]), stroke='#ffffff', sw=5)
    else:
        s.circle(64, 68, 56, fill='#b98ad6')
        s.circle(64, 62, 56, fill=s.lin(0, 6, 0, 118, ['#f3e5ff', '#d9b8f0']), stroke='#ffffff', sw=5)
    s.ellipse(64, 30, 36, 12, fill='#ffffff', op=0.45)
    return s.render()


def button_round():
    s = Svg(128, 128)
    s.circle(64, 70, 56, fill='#ad1457')
    s.circle(64, 62, 56, fill=s.lin(0, 6, 0, 118, ['#ffb3d1', PINK, '#e91e63']), stroke='#ffffff', sw=5)
    s.ellipse(64, 30, 34, 12, fill='#ffffff', op=0.45)
    return s.render()


def panel(ribbon=True):
    """A card; with `ribbon`, a title ribbon across its top (x 60 to 540, y 0 to 92), for cards
    that carry a title there. Cards without a title use the plain one."""
    s = Svg(600, 700)
    # The shadow shows only below the card (which is opaque), so only its bottom is drawn; the
    # outlines are drawn in pieces (see ring): the same picture for a third of the time.
    s.path(rounded_bottom_d(10, 600, 580, 690, 56), fill='#7b4fa0', op=0.5)
    s.rect(10, 10, 580, 668, rx=56, fill=s.lin(0, 10, 0, 678, ['#fff5fb', '#fbe3f1']))
    ring(s, 10, 10, 580, 668, 56, '#c77dff', 8)
    ring(s, 26, 26, 548, 636, 44, '#ffffff', 4)
    if ribbon:
        s.rect(60, 0, 480, 92, rx=46, fill=s.lin(0, 0, 0, 92, ['#ffb3d1', PINK, '#d81b60']), stroke='#ffffff', sw=5)
        s.rect(90, 10, 420, 26, rx=13, fill='#ffffff', op=0.35)
    for x, y in ((60, 120), (540, 120), (60, 640), (540, 640)):
        sparkle(s, x, y, 14, GOLD)
    return s.render()


def bar_frame():
    s = Svg(600, 40)
    s.rect(2, 2, 596, 36, rx=18, fill='#5b2a7a', stroke='#ffffff', sw=4)
    s.rect(8, 8, 584, 24, rx=12, fill='#3c1a52')
    return s.render()


def bar_fill():
    s = Svg(600, 40)
    s.rect(8, 8, 584, 24, rx=12, fill=s.lin(0, 8, 0, 32, ['#ffd1e6', PINK, '#d81b60']))
    s.rect(16, 10, 568, 7, rx=3.5, fill='#ffffff', op=0.5)
    for x in range(40, 600, 60):
        s.path(poly_d([(x, 8), (x + 20, 8), (x - 4, 32), (x - 24, 32)]), fill='#ffffff', op=0.15)
    return s.render()


def vs():
    s = Svg(400, 300)
    s.path(star_d(200, 150, 150, 96, n=12), fill=s.rad(200, 150, 150, [GOLD_LIGHT, GOLD, '#ff9100']), stroke=INK, sw=6)
    # V and S built from thick strokes
    V = 'M70 80 L130 220 L190 80'
    S = 'M320 96 Q300 74 270 78 Q236 84 240 116 Q244 144 280 150 Q320 158 316 190 Q310 224 270 222 Q244 220 228 200'
    for col, w in ((INK, 50), ('#ff2e6e', 34), ('#ffffff', 8)):
        if col == '#ffffff':
            s.begin('translate(-3 -5)')
        s.path(V, stroke=col, sw=w, op=0.7 if col == '#ffffff' else None)
        s.path(S, stroke=col if col != '#ff2e6e' else '#7c4dff', sw=w, op=0.7 if col == '#ffffff' else None)
        if col == '#ffffff':
            s.end()
    s.path(poly_d([(206, 30), (176, 150), (210, 146), (186, 272), (238, 128), (204, 134), (228, 30)]), fill='#ffffff',
           stroke=INK, sw=4)
    return s.render()


def winner():
    """Trophy over a "YOU WIN!" ribbon (the label is the layout's): the ray fan, the sparkles and the
    two stars stay inside the canvas, and a solid medallion backs the trophy so that nothing of
    the scene behind shows through the banner."""
    s = Svg(600, 460)
    cx, cy = 300, 250
    # rays: a fan that fades out well inside the canvas
    fan = s.rad(cx, cy, 236, [(0, '#ffffff', 1), (0.6, GOLD_LIGHT, 0.9), (0.85, GOLD_LIGHT, 0.45), (1, GOLD_LIGHT, 0)])
    for k in range(15):
        a0 = math.radians(-180 + k * 12)
        a1 = math.radians(-180 + k * 12 + 6)
        s.path(poly_d([(cx, cy), (cx + 236 * math.cos(a0), cy + 236 * math.sin(a0)),
                       (cx + 236 * math.cos(a1), cy + 236 * math.sin(a1))]), fill=fan)
    # medallion behind the trophy
    s.circle(cx, 184, 130, fill='#7b1fa2')
    s.circle(cx, 180, 126, fill=s.rad(cx, 150, 150, ['#ffe0f0', '#ff8fc0', '#c2185b']), stroke='#ffffff', sw=6)
    s.circle(cx, 180, 108, stroke=GOLD, sw=5)
    # ribbon banner
    for sgn in (-1, 1):
        s.path(poly_d([(300 + sgn * 180, 330), (300 + sgn * 290, 330), (300 + sgn * 250, 370), (300 + sgn * 290, 410),
                       (300 + sgn * 180, 410)]), fill='#ad1457', stroke=INK, sw=4)
    s.path('M110 310 Q300 350 490 310 L490 390 Q300 430 110 390 Z', fill=s.lin(0, 310, 0, 420, ['#ffb3d1', PINK, '#d81b60']),
           stroke=INK, sw=5)
    s.path('M130 322 Q300 356 470 322', stroke='#ffffff', sw=5, op=0.5)
    # trophy
    g = s.lin(200, 0, 400, 0, [GOLD_DARK, GOLD, GOLD_LIGHT, GOLD, GOLD_DARK])
    s.path('M226 90 L374 90 Q374 210 300 236 Q226 210 226 90 Z', fill=g, stroke=INK, sw=5)
    for sgn in (-1, 1):
        s.path('M%s 110 Q%s 110 %s 150 Q%s 190 %s 196' % (f(300 + sgn * 74), f(300 + sgn * 124), f(300 + sgn * 118),
                                                      f(300 + sgn * 110), f(300 + sgn * 60)), stroke=INK, sw=14)
        s.path('M%s 110 Q%s 110 %s 150 Q%s 190 %s 196' % (f(300 + sgn * 74), f(300 + sgn * 124), f(300 + sgn * 118),
                                                      f(300 + sgn * 110), f(300 + sgn * 60)), stroke=GOLD, sw=7)
    s.rect(284, 232, 32, 40, fill=g, stroke=INK, sw=4)
    s.rect(244, 268, 112, 34, rx=8, fill=g, stroke=INK, sw=5)
    s.path(star_d(300, 150, 34, 15), fill='#ffffff', op=0.95)
    # crown on top
    s.path(poly_d([(252, 92), (248, 44), (274, 66), (300, 30), (326, 66), (352, 44), (348, 92)]),
           fill=s.lin(0, 30, 0, 92, [GOLD_LIGHT, GOLD]), stroke=INK, sw=4)
    for x in (266, 300, 334):
        gem(s, x, 80, 7, PINK, outline=INK)
    # bright stars at the ribbon's ends and sparkles in the fan
    for x in (118, 482):
        s.path(star_d(x, 300, 40, 17), fill=s.rad(x, 292, 40, ['#ffffff', '#fff59d', '#ffd54f']), stroke='#ffffff', sw=5)
        s.path(star_d(x, 300, 40, 17), stroke='#f9a825', sw=2)
    for x, y, r in ((150, 150, 18), (450, 140, 16), (100, 232, 11), (500, 226, 12)):
        sparkle(s, x, y, r, '#ffffff')
        sparkle(s, x, y, r * 0.5, '#fff59d')
    return s.render()


def loser():
    """A rain cloud over a plaque wide and tall enough for "SO CLOSE!" (the label is the layout's),
    on a solid backing so the scene behind never shows through it."""
    s = Svg(600, 460)
    # grey cloud with rain drops
    puffs = ((0, 0, 80), (90, -30, 96), (190, 0, 76), (90, 40, 80), (-40, 40, 50), (230, 40, 50))
    for dx, dy, r in puffs:
        s.circle(210 + dx, 150 + dy, r + 6, fill=INK)
    for dx, dy, r in puffs:
        s.circle(210 + dx, 150 + dy, r, fill=s.lin(0, 40, 0, 240, ['#eceff1', '#b0bec5']))
    # sad face
    for x in (262, 338):
        s.ellipse(x, 148, 10, 14, fill=INK)
        s.circle(x + 3, 143, 3, fill='#ffffff')
    s.path('M266 202 Q300 176 334 202', stroke=INK, sw=7)
    s.path('M236 166 Q240 186 232 194 Q224 186 236 166 Z', fill='#4fc3f7', stroke=INK, sw=2)
    for x, y in ((170, 262), (230, 290), (370, 290), (430, 262)):
        s.path('M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (f(x), f(y), f(x + 10), f(y + 20), f(x), f(y + 26), f(x - 10), f(y + 20),
                                                      f(x), f(y)), fill='#81d4fa', stroke='#0288d1', sw=2)
    # plaque in muted tones, with folded ends
    for sgn in (-1, 1):
        s.path(poly_d([(300 + sgn * 200, 352), (300 + sgn * 290, 352), (300 + sgn * 256, 392), (300 + sgn * 290, 432),
                       (300 + sgn * 200, 432)]), fill='#5e35b1', stroke=INK, sw=4)
    s.path('M96 334 Q300 366 504 334 L504 424 Q300 456 96 424 Z', fill=s.lin(0, 334, 0, 456, ['#d1c4e9', '#9575cd', '#673ab7']),
           stroke=INK, sw=5)
    s.path('M116 346 Q300 374 484 346', stroke='#ffffff', sw=5, op=0.45)
    # broken heart on the cloud's edge
    hx, hy = 478, 226
    s.path(heart_d(hx, hy, 36), fill=INK)
    s.path(heart_d(hx, hy, 32), fill=s.rad(hx - 8, hy - 8, 50, ['#ff8fb8', '#e91e63']))
    s.path('M%s %s L%s %s L%s %s L%s %s L%s %s' % (f(hx), f(hy - 13), f(hx - 8), f(hy), f(hx + 6), f(hy + 10), f(hx - 5),
                                                  f(hy + 19), f(hx), f(hy + 30)), stroke='#ffffff', sw=6)
    s.path('M%s %s L%s %s L%s %s L%s %s L%s %s' % (f(hx), f(hy - 13), f(hx - 8), f(hy), f(hx + 6), f(hy + 10), f(hx - 5),
                                                  f(hy + 19), f(hx), f(hy + 30)), stroke=INK, sw=3)
    return s.render()


def burst_star():
    """A bright star for the winner's star bursts: pale gold with a white core and a soft glow, so
    that it stays light while it fades over a dark scene."""
    s = Svg(128, 128)
    s.circle(64, 64, 62, fill=s.rad(64, 64, 62, [(0, '#fffde7', 0.85), (0.5, '#fff59d', 0.35), (1, '#fff59d', 0)]))
    s.path(star_d(64, 66, 50, 22), fill=s.rad(64, 58, 52, ['#ffffff', '#fff8c4', '#ffe066']), stroke='#ffffff', sw=4)
    s.path(star_d(64, 66, 26, 11), fill='#ffffff', op=0.8)
    return s.render()


def sparkle_svg():
    s = Svg(64, 64)
    s.circle(32, 32, 30, fill=s.rad(32, 32, 30, [(0, '#ffffff', 0.9), (0.4, GOLD_LIGHT, 0.4), (1, GOLD_LIGHT, 0)]))
    s.path(sparkle_d(32, 32, 28, 0.18), fill='#ffffff')
    s.path(sparkle_d(32, 32, 14, 0.3), fill=GOLD_LIGHT)
    return s.render()


def _round_icon(draw):
    s = Svg(128, 128)
    s.circle(64, 70, 58, fill='#8e44ad')
    s.circle(64, 64, 58, fill=s.lin(0, 6, 0, 122, ['#e1b3ff', PURPLE, PURPLE_D]), stroke='#ffffff', sw=5)
    s.ellipse(64, 28, 36, 12, fill='#ffffff', op=0.35)
    draw(s)
    return s.render()


def back():
    def d(s):
        s.path('M80 36 L44 64 L80 92', stroke=INK, sw=22)
        s.path('M80 36 L44 64 L80 92', stroke='#ffffff', sw=12)
    return _round_icon(d)


def forward():
    def d(s):
        s.path('M48 36 L84 64 L48 92', stroke=INK, sw=22)
        s.path('M48 36 L84 64 L48 92', stroke='#ffffff', sw=12)
    return _round_icon(d)


def camera():
    def d(s):
        s.rect(28, 44, 72, 52, rx=10, fill='#ffffff', stroke=INK, sw=5)
        s.rect(48, 34, 32, 14, rx=4, fill='#ffffff', stroke=INK, sw=4)
        s.circle(64, 70, 17, fill=s.rad(60, 66, 18, ['#b3e5fc', '#4fc3f7', '#1565c0']), stroke=INK, sw=5)
        s.circle(88, 56, 4, fill=PINK)
    return _round_icon(d)


def share():
    def d(s):
        for a, b in (((44, 64), (82, 42)), ((44, 64), (82, 88))):
            s.line(a[0], a[1], b[0], b[1], stroke='#ffffff', sw=8)
        for x, y in ((44, 64), (84, 40), (84, 88)):
            s.circle(x, y, 13, fill='#ffffff', stroke=INK, sw=4)
    return _round_icon(d)


def home():
    def d(s):
        s.path(poly_d([(64, 28), (100, 60), (90, 60), (90, 98), (38, 98), (38, 60), (28, 60)]), fill='#ffffff', stroke=INK, sw=5)
        s.rect(56, 72, 16, 26, rx=3, fill=PINK, stroke=INK, sw=3)
    return _round_icon(d)


def star():
    s = Svg(128, 128)
    s.path(star_d(64, 68, 58, 26), fill=GOLD_DARK)
    s.path(star_d(64, 64, 58, 26), fill=s.lin(0, 6, 0, 122, [GOLD_LIGHT, GOLD, '#e09b1a']), stroke='#a8740a', sw=4)
    s.path(star_d(64, 66, 34, 15), fill='#fff8d6', op=0.6)
    return s.render()


# The strip's colour dots: the game recolours the two greys to each variant's colour and a
# darker shade of it (see DOT_FILL, DOT_EDGE in src/dressup/ColourDots.cpp).
DOT_FILL = '#808080'
DOT_EDGE = '#404040'


def colour_dot():
    s = Svg(64, 64)
    s.circle(32, 32, 27, fill=DOT_FILL, stroke=DOT_EDGE, sw=4)
    s.path('M17 26 Q21 15 32 13', stroke='#ffffff', sw=5, op=0.75)
    return s.render()


def colour_ring():
    s = Svg(64, 64)
    s.circle(32, 32, 28, fill='none', stroke=INK, sw=6)
    s.circle(32, 32, 23, fill='none', stroke='#ffffff', sw=3)
    return s.render()


def confetti_svg():
    s = Svg(256, 256)
    rnd = random.Random(4)
    cols = [PINK, GOLD, '#40c4ff', PURPLE, '#69f0ae', '#ff9100']
    for i in range(40):
        x, y = rnd.uniform(10, 246), rnd.uniform(10, 246)
        c = cols[i % len(cols)]
        a = rnd.uniform(0, 180)
        if i % 3 == 0:
            s.circle(x, y, rnd.uniform(4, 7), fill=c)
        elif i % 3 == 1:
            ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
            s.polygon([(x + 9 * ca - 4 * sa, y + 9 * sa + 4 * ca), (x - 9 * ca - 4 * sa, y - 9 * sa + 4 * ca),
                       (x - 9 * ca + 4 * sa, y - 9 * sa - 4 * ca), (x + 9 * ca + 4 * sa, y + 9 * sa - 4 * ca)], fill=c)
        else:
            s.path('M%s %s q6 -10 12 0 q6 10 12 0' % (f(x - 12), f(y)), stroke=c, sw=4)
    return s.render()


def settings():
    def d(s):
        pts = []
        for k in range(16):
            r = 34 if k % 2 == 0 else 26
            a = math.radians(k * 22.5)
            pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
        s.path(smooth([p + ('c',) for p in pts]), fill='#ffffff', stroke=INK, sw=5)
        s.circle(64, 64, 11, fill=PURPLE, stroke=INK, sw=4)
    return _round_icon(d)


def profile():
    def d(s):
        s.circle(64, 50, 17, fill='#ffffff', stroke=INK, sw=5)
        s.path('M32 100 Q32 72 64 72 Q96 72 96 100 Z', fill='#ffffff', stroke=INK, sw=5)
        s.path(heart_d(64, 88, 6), fill=PINK)
    return _round_icon(d)


def gift():
    def d(s):
        s.rect(34, 58, 60, 42, rx=5, fill=PINK, stroke=INK, sw=5)
        s.rect(28, 44, 72, 18, rx=5, fill=lighten(PINK, 0.3), stroke=INK, sw=5)
        s.rect(58, 44, 12, 56, fill=GOLD, stroke=INK, sw=3)
        s.path('M64 44 C52 24 34 30 44 42 Z', fill=GOLD, stroke=INK, sw=4)
        s.path('M64 44 C76 24 94 30 84 42 Z', fill=GOLD, stroke=INK, sw=4)
    return _round_icon(d)


def book():
    def d(s):
        s.path('M64 42 Q46 32 28 38 L28 92 Q46 86 64 96 Z', fill='#ffffff', stroke=INK, sw=5)
        s.path('M64 42 Q82 32 100 38 L100 92 Q82 86 64 96 Z', fill='#ffffff', stroke=INK, sw=5)
        s.path(heart_d(46, 66, 7), fill=PINK)
        s.path(star_d(82, 64, 11, 5), fill=GOLD)
    return _round_icon(d)


def ui_art():
    return {
        'logo': logo_svg(), 'lock': lock(), 'coin': coin(), 'video': video(),
        'item_slot': item_slot(False), 'item_slot_selected': item_slot(True),
        'category_button': category_button(False), 'category_button_selected': category_button(True),
        'button_pink': button('pink'), 'button_green': button('green'), 'button_blue': button('blue'),
        'button_round': button_round(), 'panel': panel(), 'panel_plain': panel(ribbon=False), 'bar_frame': bar_frame(), 'bar_fill': bar_fill(),
        'vs': vs(), 'winner': winner(), 'loser': loser(), 'sparkle': sparkle_svg(), 'back': back(), 'forward': forward(), 'camera': camera(),
        'share': share(), 'home': home(), 'star': star(), 'burst_star': burst_star(), 'confetti': confetti_svg(), 'settings': settings(),
        'profile': profile(), 'gift': gift(), 'book': book(), 'colour_dot': colour_dot(), 'colour_ring': colour_ring(),
    }
