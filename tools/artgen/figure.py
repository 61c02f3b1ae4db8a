"""The base figure: a slim fashion doll standing facing front on a 600x1000 canvas.

All item templates read their anchor points from this module, so every layer lines up
with the body. Coordinates are for the viewer; 'R' means the viewer's right (x > 300).
"""
from .svg import Svg, smooth, sym, mirror_pts, darken, lighten, mix, f, tube

W, H = 600, 1000
CX = 300

# ---------------------------------------------------------------- anchor points (viewer right)
HEAD_TOP = 62
CHIN = 208
EYE_Y = 142
EYE_DX = 25           # eye centre = CX +- EYE_DX
EYE_RX, EYE_RY = 15, 9
BROW_Y = 118
NOSE_Y = 170
MOUTH_Y = 189
CHEEK_Y = 172
CHEEK_DX = 35
EAR_X = 359           # outer ear centre (R); mirror 241
EAR_Y = 146
LOBE_Y = 164          # earring hook point
NECK_Y = 238          # base of the neck, centre of a necklace's chain top
SHOULDER_Y = 262
WAIST_Y = 392
HIP_Y = 478
CROTCH_Y = 542
KNEE_Y = 712
ANKLE_Y = 902
SOLE_Y = 970

WRIST = (413, 518)    # R wrist centre
HAND = (420, 556)     # R palm centre
WRIST_L = (600 - WRIST[0], WRIST[1])
HAND_L = (600 - HAND[0], HAND[1])

# arm centre line (R), from the shoulder joint to the wrist, and half widths
ARM_C = [(364, 276), (376, 318), (386, 360), (392, 398), (400, 440), (408, 480), (413, 518)]
ARM_W = [17, 14, 12, 10.5, 10, 9, 7.5]

# leg profile (R): y -> (outer x, inner x)
LEG = [(480, 366, 300), (520, 368, 302), (570, 364, 308), (630, 356, 313), (680, 348, 316),
       (712, 346, 317), (745, 347, 316), (780, 348, 316), (830, 342, 314), (870, 336, 312),
       (902, 330, 311)]


def leg_at(y):
    """(outer, inner) x of the R leg at height y (interpolated)."""
    if y <= LEG[0][0]:
        return LEG[0][1], LEG[0][2]
    for a, b in zip(LEG, LEG[1:]):
        if a[0] <= y <= b[0]:
            t = (y - a[0]) / float(b[0] - a[0])
            return a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t
    return LEG[-1][1], LEG[-1][2]


# torso side (R), y -> x of the body's edge
TORSO = [(312, 360), (330, 363), (356, 356), (380, 344), (396, 336), (420, 340), (448, 352),
         (478, 365), (500, 368)]


def torso_at(y):
    if y <= TORSO[0][0]:
        return TORSO[0][1]
    for a, b in zip(TORSO, TORSO[1:]):
        if a[0] <= y <= b[0]:
            t = (y - a[0]) / float(b[0] - a[0])
            return a[1] + (b[1] - a[1]) * t
    return TORSO[-1][1]


# ---------------------------------------------------------------- body outline
BODY_R = [
    (300, 200), (314, 200), (315, 222), (318, 238), (334, 248), (356, 255), (372, 265),
    (381, 283),
    # arm outer
    (386, 312), (392, 352), (399, 394), (407, 440), (416, 482), (421, 514),
    # hand
    (428, 530), (434, 550), (435, 570), (430, 586), (421, 592), (413, 586), (410, 572),
    (404, 560), (400, 546), (404, 530), (404, 520),
    # arm inner
    (397, 484), (386, 436), (378, 400), (372, 362), (366, 328), (360, 312, 'c'),
    # torso side
    (363, 332), (356, 356), (344, 380), (336, 396), (341, 422), (353, 450), (365, 478),
    (368, 500),
    # leg outer
    (368, 522), (364, 570), (356, 630), (348, 690), (346, 714), (347, 745), (348, 780),
    (342, 830), (336, 872), (331, 900),
    # foot
    (334, 916), (338, 936), (338, 955), (331, 968), (319, 972), (309, 966), (305, 948),
    (307, 925), (311, 904),
    # leg inner
    (312, 872), (314, 830), (316, 780), (317, 745), (317, 712), (316, 680), (313, 628),
    (308, 572), (303, 548), (300, 542, 'c'),
]

FACE_R = [(300, 62), (328, 66), (348, 82), (357, 108), (358, 136), (355, 160), (346, 182),
          (330, 199), (312, 207), (300, 209)]


def face_d():
    return smooth(sym(FACE_R))


def body_d():
    return smooth(sym(BODY_R))


SKINS = {
    'player': dict(skin='#f7d5c0', shade='#e8b397', line='#c98f74', lip='#e3a39a',
                   iris='#6b4a2b', brow='#8a6048', cheek='#f2a7a0'),
    'opponent': dict(skin='#c68a63', shade='#a86e4b', line='#8a5a3c', lip='#b7705f',
                     iris='#2f5f3a', brow='#3b2618', cheek='#c9766a'),
    # extra tones for the avatars
    'fair': dict(skin='#fde3d3', shade='#efc0a8', line='#d39a82', lip='#e99aa0', iris='#3f7fbf',
                 brow='#b08a5a', cheek='#f6a6ad'),
    'olive': dict(skin='#dcb48c', shade='#c4966b', line='#a0744e', lip='#c9857a', iris='#5a3d22',
                  brow='#4a3020', cheek='#d98a7c'),
    'deep': dict(skin='#8d5a3b', shade='#70432a', line='#55311e', lip='#9a5449', iris='#2b1a10',
                 brow='#1e120a', cheek='#a8594f'),
    'golden': dict(skin='#eec39a', shade='#d9a277', line='#b98158', lip='#d98c84', iris='#4a6b2f',
                   brow='#5a3a22', cheek='#ee9c90'),
}


def draw_eye(s, cx, cy, iris, line, mirror=False):
    """Big doll eye: white almond, iris, pupil, highlight, upper lash line."""
    rx, ry = EYE_RX, EYE_RY
    sgn = -1 if mirror else 1
    # almond (outer corner slightly up)
    o = cx + rx * sgn
    i = cx - rx * sgn
    white = 'M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (
        f(i), f(cy + 1), f(cx), f(cy - ry * 2.0), f(o), f(cy - 2),
        f(cx), f(cy + ry * 1.7), f(i), f(cy + 1))
    s.path(white, fill='#ffffff', stroke=darken(line, 0.1), sw=1)
    g = s.rad(cx, cy + 1, 8, [lighten(iris, 0.35), iris, darken(iris, 0.4)])
    s.circle(cx, cy, 7.8, fill=g)
    s.circle(cx, cy, 3.8, fill='#1d1420')
    s.circle(cx + 2.6, cy - 2.8, 2.2, fill='#ffffff')
    s.circle(cx - 2.5, cy + 2.5, 1.1, fill='#ffffff', op=0.8)
    # upper lid line with a flick of lashes at the outer corner
    lid = 'M%s %s Q%s %s %s %s' % (f(i - sgn * 1), f(cy + 1), f(cx), f(cy - ry * 2.05),
                                    f(o + sgn * 2), f(cy - 3))
    s.path(lid, stroke='#2b1d22', sw=2.6)
    s.path('M%s %s L%s %s' % (f(o), f(cy - 3), f(o + sgn * 6), f(cy - 8)), stroke='#2b1d22', sw=2)
    s.path('M%s %s L%s %s' % (f(o - sgn * 3), f(cy - 5), f(o + sgn * 2), f(cy - 11)), stroke='#2b1d22',
           sw=1.6)
    # lower lid hint
    s.path('M%s %s Q%s %s %s %s' % (f(i + sgn * 3), f(cy + 3), f(cx), f(cy + ry * 1.35),
                                    f(o - sgn * 2), f(cy + 1)), stroke=line, sw=0.9, op=0.6)


def draw_face(s, skin):
    p = SKINS[skin]
    # eyes
    draw_eye(s, CX - EYE_DX, EYE_Y, p['iris'], p['line'], mirror=True)
    draw_eye(s, CX + EYE_DX, EYE_Y, p['iris'], p['line'])
    # faint default brows
    for sgn in (-1, 1):
        x0, x1 = CX + sgn * 13, CX + sgn * 40
        s.path('M%s %s Q%s %s %s %s' % (f(x0), f(BROW_Y + 3), f(CX + sgn * 27), f(BROW_Y - 4),
                                        f(x1), f(BROW_Y + 2)), stroke=p['brow'], sw=2.2, op=0.45)
    # nose
    s.path('M%s %s Q%s %s %s %s' % (f(CX + 2), f(NOSE_Y - 16), f(CX + 5), f(NOSE_Y - 4),
                                    f(CX + 3), f(NOSE_Y + 1)), stroke=p['line'], sw=1.3, op=0.55)
    s.path('M%s %s Q%s %s %s %s' % (f(CX - 6), f(NOSE_Y + 2), f(CX), f(NOSE_Y + 6), f(CX + 6),
                                    f(NOSE_Y + 2)), stroke=p['line'], sw=1.6, op=0.75)
    # neutral mouth
    lip = p['lip']
    upper = 'M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z' % (
        f(CX - 13), f(MOUTH_Y), f(CX - 6), f(MOUTH_Y - 5), f(CX), f(MOUTH_Y - 3),
        f(CX + 6), f(MOUTH_Y - 5), f(CX + 13), f(MOUTH_Y),
        f(CX), f(MOUTH_Y + 1.5), f(CX - 13), f(MOUTH_Y))
    lower = 'M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (
        f(CX - 12), f(MOUTH_Y), f(CX), f(MOUTH_Y + 10), f(CX + 12), f(MOUTH_Y),
        f(CX), f(MOUTH_Y + 2), f(CX - 12), f(MOUTH_Y))
    s.path(upper, fill=darken(lip, 0.08))
    s.path(lower, fill=lip)
    s.path('M%s %s Q%s %s %s %s' % (f(CX - 13), f(MOUTH_Y), f(CX), f(MOUTH_Y + 2), f(CX + 13),
                                    f(MOUTH_Y)), stroke=darken(lip, 0.35), sw=1.2)
    # soft natural cheeks
    for sgn in (-1, 1):
        g = s.rad(CX + sgn * CHEEK_DX, CHEEK_Y, 18, [(0, p['cheek'], 0.35), (1, p['cheek'], 0)])
        s.circle(CX + sgn * CHEEK_DX, CHEEK_Y, 18, fill=g)


def draw_body(skin='player'):
    s = Svg(W, H)
    draw_body_into(s, skin)
    return s.render()


def draw_body_into(s, skin='player', underwear=True):
    p = SKINS[skin]
    sk, sh, ln = p['skin'], p['shade'], p['line']
    # ears (behind the head)
    for sgn in (-1, 1):
        ex = CX + sgn * (EAR_X - CX)
        s.ellipse(ex, EAR_Y, 9, 18, fill=sk, stroke=ln, sw=1.5, rot=sgn * 8)
        s.path('M%s %s Q%s %s %s %s' % (f(ex - sgn * 1), f(EAR_Y - 10), f(ex + sgn * 5), f(EAR_Y),
                                        f(ex - sgn * 1), f(EAR_Y + 10)), stroke=sh, sw=1.5)
    # the body silhouette with a soft side shading
    body = body_d()
    g = s.lin(180, 0, 420, 0, [(0, sh), (0.18, sk), (0.5, lighten(sk, 0.12)), (0.82, sk), (1, sh)])
    s.path(body, fill=g, stroke=ln, sw=2)
    # neck shadow under the chin
    s.path('M286 206 Q300 226 314 206 L314 214 Q300 232 286 214 Z', fill=sh, op=0.55)
    # collarbones
    s.path('M282 250 Q262 254 246 252', stroke=sh, sw=1.6, op=0.8)
    s.path('M318 250 Q338 254 354 252', stroke=sh, sw=1.6, op=0.8)
    # knees, elbows, fingers hints
    for sgn in (-1, 1):
        kx = CX + sgn * 31
        s.path('M%s 716 Q%s 724 %s 716' % (f(kx - 7), f(kx), f(kx + 7)), stroke=sh, sw=1.5, op=0.8)
        hx = CX + sgn * (HAND[0] - CX)
        for k in (-4, 2, 8):
            s.path('M%s %s L%s %s' % (f(hx + sgn * k), f(575), f(hx + sgn * (k + 1)), f(588)),
                   stroke=sh, sw=1.1, op=0.7)
    # navel
    s.ellipse(CX, 420, 1.8, 3, fill=sh)
    # underwear: bandeau and shorts, neutral pale
    if not underwear:
        _head(s, p, skin)
        return
    uw, uwl = '#efe6ea', '#c7b8c0'
    band = smooth([(300, 304), (330, 300), (358, 306, 'c'), (363, 330), (357, 352, 'c'),
                   (330, 356), (300, 350, 'c'), (270, 356), (243, 352, 'c'), (237, 330),
                   (242, 306, 'c'), (270, 300)])
    gu = s.lin(0, 300, 0, 360, [lighten(uw, 0.4), uw, darken(uw, 0.06)])
    s.path(band, fill=gu, stroke=uwl, sw=1.6)
    s.path('M300 306 L300 348', stroke=uwl, sw=1.2, op=0.8)
    shorts = smooth(sym([(300, 466), (340, 462), (362, 470, 'c'), (367, 500), (368, 530, 'c'),
                         (336, 536), (306, 552), (300, 556, 'c')]))
    gs = s.lin(0, 460, 0, 556, [lighten(uw, 0.35), uw, darken(uw, 0.08)])
    s.path(shorts, fill=gs, stroke=uwl, sw=1.6)
    s.path('M262 472 Q300 480 338 472', stroke=uwl, sw=1.2, op=0.8)
    _head(s, p, skin)


def _head(s, p, skin):
    sk, sh, ln = p['skin'], p['shade'], p['line']
    gf = s.rad(CX, 130, 95, [(0, lighten(sk, 0.1)), (0.75, sk), (1, sh)])
    s.path(face_d(), fill=gf, stroke=ln, sw=2)
    draw_face(s, skin)


# ---------------------------------------------------------------- default hair
def draw_default_hair():
    from .hair import hair_svg
    return hair_svg('pixie', '#5a3a2a', rank=0)
