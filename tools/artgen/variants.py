"""Colour variants of the items: for every garment, shoe, hair style and accessory, the base colour
plus three recolourings, each a palette of colour swaps ("#from>#to ...") that the game applies to
the item's SVG when it rasterises it, so no picture file is added.

A palette moves the item's main colour family (the colours within a few tens of degrees of its
dominant hue, gradient stops and shading included) to a named target colour and keeps the
offsets between them, so the shading still reads; accents of other hues (gold trim, green
leaves), white highlights, grey outlines and the figure's skin stay as drawn. Hair takes natural
shades, gold jewellery other metals, everything else fashion colours."""
import colorsys
import os
import re
from collections import Counter, OrderedDict

from .figure import SKINS

# Categories that get variants: garments, shoes, hair and accessories (make-up does not).
MAKEUP = ('Lips', 'Eyeshade', 'Blush', 'Eyebrow')
RECOLOURINGS = 3

# name, hue (degrees), saturation, lightness (None: keep the item's own)
FASHION = [
    ('Rose', 340, None, None), ('Coral', 10, None, None), ('Sunflower', 48, None, None),
    ('Emerald', 145, None, None), ('Teal', 180, None, None), ('Sky', 205, None, None),
    ('Royal', 228, None, None), ('Lilac', 270, None, None), ('Plum', 300, None, None),
]
HAIR = [
    ('Jet', 20, 0.18, 0.13), ('Chestnut', 22, 0.55, 0.30), ('Auburn', 8, 0.62, 0.38),
    ('Honey', 38, 0.62, 0.58), ('Platinum', 45, 0.30, 0.82), ('Pastel Pink', 335, 0.60, 0.72),
]
METAL = [
    ('Silver', 210, 0.06, 0.74), ('Rose Gold', 12, 0.48, 0.68), ('Bronze', 28, 0.55, 0.42),
    ('Gold', 44, 0.75, 0.52),
]

HEX = re.compile(r'#[0-9a-fA-F]{6}\b')
ATTR = re.compile(r'(fill|stroke|stop-color)="(#[0-9a-fA-F]{6})"')
NEUTRAL_KEEP = {'#ffffff', '#a6a6a6', '#000000'}
SKIN = {c.lower() for tones in SKINS.values() for c in tones.values() if isinstance(c, str) and c.startswith('#')}


NUMBER = re.compile(r'-?\d+(?:\.\d+)?')


def _box_area(numbers):
    xs, ys = numbers[0::2], numbers[1::2]
    if not xs or not ys:
        return 0.0
    return (max(xs) - min(xs)) * (max(ys) - min(ys))


def _painted_areas(svg_text):
    """How much of the picture each colour paints, roughly: every shape's bounding box shared among
    the colours of its fill (a gradient's stops share it), outlines by their length and width."""
    import xml.etree.ElementTree as ET
    root = ET.fromstring(svg_text)
    ns = '{http://www.w3.org/2000/svg}'
    stops = {}
    for g in root.iter():
        if g.tag in (ns + 'linearGradient', ns + 'radialGradient'):
            stops[g.get('id')] = [st.get('stop-color', '').lower() for st in g if st.get('stop-color')]
    areas = Counter()

    def paint(value, area):
        if not value or area <= 0:
            return
        value = value.strip().lower()
        if value.startswith('url(#'):
            colours = [c for c in stops.get(value[5:-1], []) if HEX.fullmatch(c)]
            for c in colours:
                areas[c] += area / len(colours)
        elif HEX.fullmatch(value):
            areas[value] += area

    for e in root.iter():
        tag = e.tag.replace(ns, '')
        try:
            if tag == 'path':
                d = e.get('d', '')
                nums = [float(n) for n in NUMBER.findall(d)]
                # arcs and relative steps are not plain points: such a path counts as a small one
                area = 100.0 if re.search(r'[Aalcqsmhvt]', d) else _box_area(nums)
            elif tag == 'circle':
                area = 3.14 * float(e.get('r', 0)) ** 2
            elif tag == 'ellipse':
                area = 3.14 * float(e.get('rx', 0)) * float(e.get('ry', 0))
            elif tag == 'rect':
                area = float(e.get('width', 0)) * float(e.get('height', 0))
            elif tag in ('polygon', 'polyline'):
                area = _box_area([float(n) for n in NUMBER.findall(e.get('points', ''))])
            elif tag == 'line':
                area = 0.0
            else:
                continue
        except ValueError:
            continue
        paint(e.get('fill'), area)
        width = float(e.get('stroke-width', 1) or 1) if NUMBER.fullmatch(e.get('stroke-width', '1') or '1') else 1.0
        paint(e.get('stroke'), 4.0 * max(area, 1.0) ** 0.5 * width)
    return areas


def has_variants(category):
    return category not in MAKEUP


def _hls(c):
    r, g, b = (int(c[i:i + 2], 16) / 255.0 for i in (1, 3, 5))
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    return h * 360.0, l, s


def _hex(h, l, s):
    r, g, b = colorsys.hls_to_rgb((h % 360.0) / 360.0, min(1.0, max(0.0, l)), min(1.0, max(0.0, s)))
    return '#%02x%02x%02x' % tuple(int(round(v * 255)) for v in (r, g, b))


def _hue_gap(a, b):
    d = abs(a - b) % 360.0
    return min(d, 360.0 - d)


def _chromatic(c):
    h, l, s = _hls(c)
    return s >= 0.15 and 0.06 < l < 0.97


def _family(counts):
    """The item's main colours (with their counts) and its dominant colour."""
    usable = {c: n for c, n in counts.items() if c not in SKIN and c not in NEUTRAL_KEEP}
    chroma = {c: n for c, n in usable.items() if _chromatic(c)}
    greys = sum(n for c, n in usable.items() if not _chromatic(c) and 0.06 < _hls(c)[1] < 0.99)
    # a grey or white item with a few coloured stones: its own greys are its colour
    if chroma and sum(chroma.values()) * 1.5 >= greys:
        # the hue with the most colour around it
        def weight(c):
            return sum(n for o, n in chroma.items() if _hue_gap(_hls(c)[0], _hls(o)[0]) <= 30)
        centre = max(sorted(chroma), key=lambda c: (weight(c), chroma[c]))
        hc = _hls(centre)[0]
        family = {c: n for c, n in chroma.items() if _hue_gap(_hls(c)[0], hc) <= 40}
    else:
        # a black, white or grey item: its own greys are tinted
        family = {c: n for c, n in usable.items() if not _chromatic(c) and 0.06 < _hls(c)[1] < 0.99} or usable
    dominant = max(sorted(family), key=lambda c: family[c])
    return family, dominant


def _targets(category, dominant):
    h, l, s = _hls(dominant)
    if category == 'Hair':
        return HAIR
    metallic = 32 <= h <= 56 and s > 0.45 and category not in ('Dress', 'Top', 'Bottom', 'Shoes')
    return METAL if metallic else FASHION


def _recolour(c, dominant, target, tinting):
    _, th, ts, tl = target
    h, l, s = _hls(c)
    dh, dl, ds = _hls(dominant)
    if tinting:
        # greys have no hue to keep: take the target's, with a fashion saturation
        if tl is None and dl > 0.86:
            tl = 0.8
        elif tl is None and dl < 0.22:
            tl = 0.3  # a black item takes a deep shade of the colour, not a near-black
        return _hex(th, l if tl is None else l + (tl - dl), 0.55 if ts is None else ts)
    nh = th + (h - dh + 180.0) % 360.0 - 180.0
    ns = s if ts is None else s * ts / max(ds, 0.05)
    if tl is None and dl > 0.86:
        tl = 0.78  # a pale item takes a visible pastel of the colour, not a faint tint
    nl = l if tl is None else l + (tl - dl)
    return _hex(nh, nl, ns)


def _name_of(dominant, table):
    h, l, s = _hls(dominant)
    if s < 0.15:
        return 'Pearl' if l > 0.6 else 'Graphite' if l > 0.25 else 'Noir'
    return min(table, key=lambda t: (_hue_gap(h, t[1]) + (0 if t[3] is None else 200 * abs(l - t[3]))))[0]


def item_variants(category, svg_text, seed):
    """[{name, dot, swaps}] for one item: the base first (no swaps), then the recolourings."""
    counts = _painted_areas(svg_text)
    if not counts:
        return []
    family, dominant = _family(counts)
    tinting = not _chromatic(dominant)
    table = _targets(category, dominant)
    dh, dl, _ = _hls(dominant)
    # targets far enough from the base colour to look new, in an order that moves along the strip
    def distance(t):
        gap = _hue_gap(dh, t[1])
        return gap + (0 if t[3] is None else 150 * abs(dl - t[3]))
    far = [t for t in table if tinting or distance(t) >= 45]
    if len(far) < RECOLOURINGS:
        far = sorted(table, key=distance, reverse=True)[:RECOLOURINGS]
    start = seed % len(far)
    picked = [far[(start + k * max(1, len(far) // RECOLOURINGS)) % len(far)] for k in range(len(far))]
    chosen = []
    for t in picked:
        if t not in chosen:
            chosen.append(t)
        if len(chosen) == RECOLOURINGS:
            break
    out = [OrderedDict([('name', _name_of(dominant, FASHION if table is FASHION else table)), ('dot', dominant),
                        ('swaps', '')])]
    for t in chosen:
        swaps = []
        for c in sorted(family):
            to = _recolour(c, dominant, t, tinting)
            if to != c:
                swaps.append('%s>%s' % (c, to))
        out.append(OrderedDict([('name', t[0]), ('dot', _recolour(dominant, dominant, t, tinting)),
                                ('swaps', ' '.join(swaps))]))
    names = [v['name'] for v in out]
    if len(set(names)) != len(names):
        out[0]['name'] = 'Original'
    return out


def variants_of(assets, art, category, seed):
    if not has_variants(category):
        return []
    with open(os.path.join(assets, art), encoding='utf-8') as fh:
        return item_variants(category, fh.read(), seed)
