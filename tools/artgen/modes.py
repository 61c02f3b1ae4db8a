"""Per-mode item tables: for each mode and category, twelve designs in strip order (00 plain to
11 lavish). Each entry is a function that draws into an Svg; its richness is its index, up to
the top level 9 that items 09 to 11 share."""
import os
import re

from .svg import Svg, GOLD, SILVER, GOLD_LIGHT, lighten, darken
from .figure import W, H
from . import garments as G
from . import face as F
from . import accessories as A
from .hair import hair_svg

MODES = ['TrendyDressUp', 'StyleAndFashionDressUp', 'SummerFashion', 'PakistanOutfits']

# Each mode's categories in enumeration order, read from the game's own table so the art and the
# game cannot disagree.
_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'src', 'progress', 'ModeCategories.h')


def _categories_from_table(path=_TABLE):
    with open(path, encoding='utf-8') as f:
        text = f.read()
    out = {}
    for mode, body in re.findall(r'#define DD_CATEGORIES_(\w+)\(X\)((?:[ \t]*\\\n[ \t]*X\([^)]*\))+)', text):
        rows = re.findall(r'X\((\w+),\s*(\d+),', body)
        out[mode] = [name for name, _ in sorted(rows, key=lambda row: int(row[1]))]
    assert sorted(out) == sorted(MODES), 'the category table names other modes: %s' % sorted(out)
    return out


CATEGORIES = _categories_from_table()

# back to front; the body is beneath everything
LAYER_ORDER = {
    'SummerFashion': ['Shoes', 'Dress', 'Necklace', 'Eyeshade', 'Blush', 'Lips', 'Eyebrow', 'Hair', 'Earing', 'Cap',
                      'Bangle', 'Handthing'],
    'TrendyDressUp': ['Shoes', 'Bottom', 'Top', 'Dress', 'Necklace', 'Eyeshade', 'Blush', 'Lips', 'Eyebrow', 'Hair',
                      'Earing', 'Glasses', 'Cap'],
    'StyleAndFashionDressUp': ['Shoes', 'Bottom', 'Top', 'Dress', 'Necklace', 'Bangle', 'Eyeshade', 'Blush', 'Lips',
                               'Eyebrow', 'Hair', 'Earing', 'Crown', 'Bag', 'Bouqet'],
    'PakistanOutfits': ['Shoes', 'Dress', 'Necklace', 'Eyeshade', 'Blush', 'Lips', 'Eyebrow', 'Hair', 'Nosepin',
                        'Earing', 'Crown', 'Bag'],
}


def _svg(fn):
    s = Svg(W, H)
    fn(s)
    return s.render()


def dress(**kw):
    def fn(s, r):
        G.draw_dress(s, G._spec(rank=r, **kw))
    return fn


def outfit(*parts):
    """Several garment parts drawn back to front: ('trousers'|'skirt'|'top'|'dress'|'dupatta', spec)."""
    def fn(s, r):
        for kind, sp in parts:
            if kind == 'trousers':
                G.draw_trousers(s, dict(sp, rank=r))
            elif kind == 'skirt':
                G.draw_skirt(s, dict(sp, rank=r))
            elif kind == 'top':
                G.draw_top(s, dict(sp, rank=r))
            elif kind == 'dress':
                G.draw_dress(s, G._spec(rank=r, **sp))
            elif kind == 'dupatta':
                G.draw_dupatta(s, sp, r)
    return fn


def top(**kw):
    return lambda s, r: G.draw_top(s, dict(kw, rank=r))


def skirt(**kw):
    return lambda s, r: G.draw_skirt(s, dict(kw, rank=r))


def trousers(**kw):
    return lambda s, r: G.draw_trousers(s, dict(kw, rank=r))


def call(fn, *a, **kw):
    return lambda s, r: fn(s, *a, rank=r, **kw)


# ============================================================================ SUMMER
SUMMER = {
    'Dress': [
        dress(neck='scoop', skirt='aline', hem=700, flare=110, color='#ffe066'),
        dress(neck='tank', skirt='straight', hem=650, flare=80, color='#26c6da', pattern='stripes', pcolor='#ffffff'),
        outfit(('trousers', dict(kind='wide', hem=575, color='#ff7f50', waist=392)),
               ('top', dict(neck='square', hem=476, color='#ff7f50', straps=True, belt=None))),
        dress(neck='halter', skirt='skater', hem=612, flare=96, color='#ff4f9a', pattern='daisies'),
        outfit(('top', dict(neck='sweetheart', hem=500, color='#2196f3', straps=True, pattern='dots', pcolor='#ffffff')),
               ('skirt', dict(skirt='aline', hem=740, flare=120, waist=440, color='#ffcc80', pattern='leaves',
                              pcolor='#66bb6a', trim='#ffffff', bow=True))),
        dress(neck='sweetheart', offshoulder=True, skirt='flare', hem=930, flare=165, color='#4dd0e1',
              color2='#1e88e5', tiers=2, trim='#ffffff', ruffle=False),
        dress(neck='v', straps='thin', skirt='flare', hem=935, flare=170, color='#fffde7', pattern='leaves',
              pcolor='#43a047', belt='#ff7043', trim='#ff7043'),
        dress(neck='sweetheart', straps='thin', skirt='aline', hem=770, flare=140, color='#ffee58', tiers=2,
              lace='#ffffff', bow=True, trim='#ffffff', pattern='floral', pcolor='#ff80ab'),
        dress(neck='boat', sleeves='bell', skirt='flare', hem=910, flare=160, color='#80deea', pattern='shells',
              pcolor='#fff3e0', border=GOLD, trim=GOLD),
        dress(neck='sweetheart', straps='beads', skirt='ball', hem=955, flare=195, color='#ff8a65', color2='#ff4f9a',
              tulle='#fff59d', belt=GOLD, trim=GOLD, sparkle=26, jewels='#ffffff', lace='#ffffff'),
    ],
    'Hair': [
        ('bob', '#5a3a2a', dict(fringe='straight')),
        ('ponytail', '#e2b86a', dict()),
        ('long', '#3b2418', dict(wavy=3, seed=2)),
        ('pigtails', '#a0522d', dict(), 'clip', '#ffeb3b'),
        ('braid', '#f0d59a', dict(), 'flower', '#ff7043'),
        ('bun', '#ff8fb8', dict(buns=2, fringe='straight'), 'clip', '#4dd0e1'),
        ('curly', '#7a3e22', dict(), 'flower', '#ffeb3b'),
        ('halfup', '#f5deb3', dict(), 'flower', '#ff4081', '#ffb74d'),
        ('long', '#26a8c9', dict(wavy=4, seed=5, fringe='curtain'), 'flower', '#fff176', '#b388ff'),
        ('updo', '#d4a373', dict(), 'flower', '#ff4f9a', '#ff8a65'),
    ],
    'Lips': [('#e8828a', 'full'), ('#ff6f61', 'smile'), ('#ff4f9a', 'full'), ('#ff8a65', 'heart'), ('#e53950', 'pout'),
             ('#ff5c8a', 'wide'), ('#f06292', 'bow', '#ffab91'), ('#ff1744', 'heart'), ('#ff6e40', 'full', '#ffd54f'),
             ('#ff2e93', 'bow', '#ff80ab')],
    'Earing': [('stud', 'silver', '#4dd0e1'), ('cherry', 'gold', None), ('hoop', 'silver', None), ('shell', 'gold', None),
               ('starfish', 'gold', None, '#ff8a65'), ('tassel', 'gold', '#ff4081', '#26c6da'), ('feather', 'gold', None, '#4dd0e1'),
               ('pearl', 'gold', None), ('chandelier', 'gold', '#ff7043'), ('hoop', 'gold', '#00e5ff')],
    'Necklace': [('beads', 'gold', None), ('shells', 'gold', None), ('chain', 'silver', '#4dd0e1'), ('heart', 'gold', '#ff4f9a'),
                 ('lei', 'gold', None), ('layered', 'gold', '#26c6da'), ('pearls', 'gold', '#ff7043'),
                 ('lei', 'gold', None, ['#ffffff', '#ff80ab', '#ffeb3b']), ('shells', 'gold', None, '#ffe0b2'),
                 ('diamonds', 'gold', '#40c4ff')],
    'Blush': [('#ff9e9e', 'round'), ('#ffab91', 'oval'), ('#ff8a80', 'freckles'), ('#f48fb1', 'wide'), ('#ff7043', 'lines'),
              ('#ff80ab', 'heart'), ('#ffab40', 'glow'), ('#ff6e9f', 'star'), ('#ff8fa3', 'heart'), ('#ff5c8a', 'glow')],
    'Cap': [('visor', '#4dd0e1', None), ('bucket', '#ffeb3b', '#ff7043'), ('bandana', '#e53950', '#ffffff'),
            ('baseball', '#26a69a', '#ffffff'), ('strawcap', '#e8c77a', None, '#1e88e5'), ('sailor', '#ffffff', '#1e88e5', '#1e88e5'),
            ('sunhat', '#e8c77a', None, '#ff4081'), ('fedora', '#f0d9a0', None, '#26a69a'), ('sunhat', '#f5e6c4', None, '#ff7043'),
            ('sunhat', '#ffe0ec', None, GOLD)],
    'Eyeshade': [('#80deea', 'lid'), ('#ffcc80', 'lid'), ('#a5d6a7', 'halo'), ('#ff8a65', 'wing'), ('#4fc3f7', 'cut'),
                 ('#ffab40', 'halo', '#fff59d'), ('#26c6da', 'wing', '#b2ff59'), ('#ff4f9a', 'smoky', '#ffd54f'),
                 ('#00b0ff', 'cut', '#ea80fc'), ('#ff6e40', 'wing', GOLD_LIGHT)],
    'Eyebrow': [('#6d4c41', 'soft', 0.9), ('#a1887f', 'straight', 1.0), ('#4e342e', 'arch', 1.0), ('#c8a165', 'round', 1.1),
                ('#3e2723', 'high', 1.0), ('#8d6e63', 'angled', 1.15), ('#5d4037', 'arch', 1.25), ('#795548', 'soft', 1.3),
                ('#4e342e', 'high', 1.2), ('#3e2723', 'arch', 1.35)],
    'Handthing': [('icecream', '#ff80ab'), ('lemonade', '#ff4081'), ('shell', '#ffd1dc'), ('fan', '#4dd0e1', '#ffffff'),
                  ('beachball', None), ('sunflower', None), ('coconut', '#26c6da'), ('surfboard', '#4dd0e1', '#ffffff'),
                  ('parasol', '#ff8fb8', '#ffffff'), ('laceparasol', '#ffe0ec', '#ff80ab')],
    'Shoes': [('flipflops', '#26c6da', '#ffffff'), ('jelly', '#ff80ab', '#ff80ab'), ('sandals', '#8d6e63', '#d7b377'),
              ('sneakers', '#ffffff', '#4dd0e1'), ('flats', '#ffeb3b', '#ff7043'), ('wedge', '#ff7043', '#e8c77a'),
              ('gladiator', '#c8a165', '#e0c08a'), ('platform', '#4dd0e1', '#ffffff'), ('sandals', GOLD, '#fff3e0'),
              ('wedge', '#ff4f9a', GOLD)],
    'Bangle': [('single', ['#ff4081']), ('beads', None), ('friend', None), ('shell', ['#ffd1dc']),
               ('stack', ['#26c6da', '#ffeb3b', '#ff7043', '#ff4081']), ('flowers', None), ('bold', ['#00e5ff']),
               ('charm', None), ('pearl', None), ('cuff', None)],
}

# ============================================================================ TRENDY
TRENDY = {
    'Dress': [
        dress(neck='round', sleeves='short', skirt='straight', hem=630, flare=80, color='#b0bec5'),
        dress(neck='tank', skirt='column', hem=800, flare=62, color='#b388ff', sheen=True),
        dress(neck='square', skirt='straight', hem=650, flare=82, color='#5c7cbf', buttons=True, pockets=True,
              bodice_color='#4a6aa8', trim='#f2c14e'),
        dress(neck='v', sleeves='elbow', collar='#ffffff', skirt='aline', hem=700, flare=104, color='#ef9a9a',
              pattern='checks', pcolor='#ffffff', belt='#6d4c41', buttons=True),
        dress(neck='strapless', skirt='pencil', hem=600, flare=72, color='#ff2e93', trim='#212121'),
        dress(neck='v', sleeves='puff', skirt='skater', hem=605, flare=98, color='#212121', pattern='polka',
              pcolor='#ffffff', bow=True, trim='#ff2e93'),
        dress(neck='deepv', straps='thin', skirt='pencil', hem=625, flare=74, color='#cfd8dc', pattern='sequins',
              pcolor='#ffffff', sparkle=14, trim='#eceff1'),
        dress(neck='v', sleeves='long', skirt='pencil', hem=640, flare=74, color='#fafafa', belt='#212121',
              buttons=True, trim=GOLD, jacket=None, collar='#e0e0e0'),
        dress(neck='sweetheart', skirt='skater', hem=630, flare=100, color='#212121', tulle='#ff80ab', belt=GOLD,
              sparkle=12, trim=GOLD, jewels='#ff80ab'),
        dress(neck='halter', skirt='pencil', hem=640, flare=76, color='#b388ff', color2='#40c4ff', pattern='sequins',
              pcolor='#ffffff', sparkle=24, trim=GOLD, jewels='#ffffff', cape='#e1bee7', belt=GOLD),
    ],
    'Top': [
        top(neck='round', sleeves='short', hem=470, color='#fafafa'),
        top(neck='tank', hem=462, color='#212121', pattern='stripes_v', pcolor='#424242'),
        top(neck='round', sleeves='short', hem=372, color='#ff80ab', trim='#ffffff'),
        top(neck='boat', sleeves='long', hem=382, color='#1a237e', pattern='stripes', pcolor='#ffffff'),
        top(neck='strapless', offshoulder=True, hem=384, color='#ffeb3b', trim='#ffffff'),
        top(neck='round', sleeves='long', hem=404, color='#b39ddb', trim='#ffffff', cuff='#9575cd', pattern='hearts',
            pcolor='#ede7f6'),
        top(neck='round', sleeves='short', hem=440, color='#ffffff', pattern='stars', pcolor='#ff4081',
            jacket=dict(color='#5c7cbf', hem=474, buttons=True, cuff='#4a6aa8')),
        top(neck='sweetheart', sleeves='puff', hem=420, color='#ff4081', corset=True, trim='#ffffff', bow=False),
        top(neck='sweetheart', hem=404, color='#cfd8dc', pattern='sequins', pcolor='#ffffff', sparkle=12, trim='#eceff1',
            jewels='#ff80ab'),
        top(neck='sweetheart', hem=390, color='#ff2e93', pattern='sequins', pcolor='#fff59d', sparkle=10, trim=GOLD,
            jewels='#ffffff', jacket=dict(color='#212121', hem=478, buttons=True, cuff=GOLD)),
    ],
    'Bottom': [
        trousers(kind='straight', color='#5c7cbf', jeans=True),
        trousers(kind='skinny', color='#262626'),
        trousers(kind='straight', hem=572, color='#7e9ad4', jeans=True, cuff='#a8bde6'),
        skirt(skirt='skater', hem=585, flare=92, color='#c62828', pattern='checks', pcolor='#212121', waist=392),
        trousers(kind='cargo', color='#8d8d5a', pockets=True, belt='#5d4037'),
        trousers(kind='wide', color='#f8bbd0', belt='#ffffff'),
        trousers(kind='skinny', color='#3d5a99', jeans=True, rips=True, patches=True),
        trousers(kind='flare', color='#6f8fd0', jeans=True, stripe='#ffffff', pattern='daisies', pcolor='#ffffff'),
        skirt(skirt='pencil', hem=590, flare=66, color='#1c1c1c', belt=GOLD, sheen=True, trim=GOLD, waist=392),
        trousers(kind='flare', color='#e1bee7', sparkle=20, pattern='sequins', pcolor='#ffffff', belt=GOLD,
                 border=GOLD),
    ],
    'Hair': [
        ('long', '#3b2418', dict()),
        ('bob', '#1f1a1c', dict(fringe='straight')),
        ('ponytail', '#6d3b24', dict(fringe='side')),
        ('pixie', '#f0d59a', dict(fringe='side'), 'clip', '#ff2e93'),
        ('bun', '#1f1a1c', dict(buns=2), 'clip', '#b388ff'),
        ('long', '#b388ff', dict(wavy=3, seed=4, fringe='curtain'), None, None, '#ff80ab'),
        ('curly', '#4a2c20', dict(), 'band', '#ff2e93'),
        ('pigtails', '#ff80ab', dict(fringe='straight'), 'bow', '#212121', '#b388ff'),
        ('halfup', '#efe2c2', dict(), 'jewel', '#40c4ff', '#b388ff'),
        ('long', '#ff2e93', dict(wavy=4, seed=9, fringe='side'), 'jewel', '#ffffff', '#7c4dff'),
    ],
    'Lips': [('#d9828a', 'full'), ('#c2185b', 'thin'), ('#ff5c8a', 'smile'), ('#8e24aa', 'full'), ('#ff2e93', 'pout'),
             ('#b71c1c', 'bow'), ('#ff80ab', 'heart', '#ea80fc'), ('#6a1b9a', 'wide'), ('#ff1744', 'pout', '#ff80ab'),
             ('#d500f9', 'heart', '#40c4ff')],
    'Earing': [('stud', 'silver', '#ffffff'), ('hoop', 'silver', None), ('geo', 'gold', None, '#212121'),
               ('heart', 'silver', '#ff2e93'), ('star', 'gold', None), ('bighoop', 'gold', None),
               ('tassel', 'gold', '#ff2e93', '#c6ff00'), ('drop', 'silver', '#b388ff'), ('chandelier', 'silver', '#40c4ff'),
               ('bighoop', 'gold', '#40c4ff', '#ff2e93')],
    'Necklace': [('choker', 'silver', '#ffffff', '#212121'), ('chain', 'silver', '#b388ff'), ('name', 'gold', None),
                 ('layered', 'silver', '#ff2e93'), ('heart', 'gold', '#ff2e93'), ('beads', 'gold', None),
                 ('pendant', 'gold', '#40c4ff'), ('pearls', 'gold', '#ff80ab'), ('choker', 'gold', '#ff2e93', '#b388ff'),
                 ('diamonds', 'silver', '#e1f5fe')],
    'Blush': [('#f8a5a5', 'round'), ('#f48fb1', 'oval'), ('#ff80ab', 'lines'), ('#ea80fc', 'wide'), ('#ff8a80', 'heart'),
              ('#ff4081', 'star'), ('#b388ff', 'glow'), ('#ff80ab', 'heart'), ('#ff5c8a', 'star'), ('#e040fb', 'glow')],
    'Cap': [('beanie', '#9e9e9e', '#e0e0e0'), ('baseball', '#212121', '#ff2e93'), ('bucket', '#c6ff00', '#212121'),
            ('beret', '#c62828', None, '#ffffff'), ('bandana', '#1a237e', '#ffffff'), ('fedora', '#3e2723', None, '#c6a15b'),
            ('cowboy', '#f8bbd0', None, '#ff2e93'), ('baseball', '#b388ff', '#ffffff', '#ffeb3b'),
            ('beret', '#212121', None, '#ff2e93'), ('cowboy', '#e1bee7', None, GOLD)],
    'Eyeshade': [('#b0bec5', 'lid'), ('#ce93d8', 'lid'), ('#212121', 'smoky'), ('#ff80ab', 'wing'), ('#40c4ff', 'cut'),
                 ('#7c4dff', 'smoky', '#ea80fc'), ('#c6ff00', 'wing', '#00e5ff'), ('#ff2e93', 'halo', '#ffeb3b'),
                 ('#304ffe', 'smoky', '#ff80ab'), ('#d500f9', 'cut', GOLD_LIGHT)],
    'Eyebrow': [('#6d4c41', 'soft', 1.0), ('#212121', 'straight', 1.0), ('#4e342e', 'angled', 1.0), ('#c8a165', 'arch', 1.0),
                ('#1f1a1c', 'high', 1.2), ('#5d4037', 'straight', 1.35), ('#3e2723', 'angled', 1.3),
                ('#7b1fa2', 'arch', 1.2), ('#212121', 'high', 1.35), ('#ff2e93', 'angled', 1.3)],
    'Shoes': [('sneakers', '#fafafa', '#e0e0e0'), ('loafer', '#212121', '#424242'), ('hightops', '#c62828', '#ffffff'),
              ('ankleboots', '#5d4037', '#8d6e63'), ('mary', '#ff80ab', '#ffffff'), ('platform', '#212121', '#ffffff'),
              ('boots', '#212121', '#616161'), ('kneeboots', '#fafafa', '#e0e0e0'), ('heels', '#b388ff', '#ffffff'),
              ('platform', '#ff2e93', '#ffffff')],
    'Glasses': [('round', '#424242', None), ('square', '#212121', None), ('oval', '#8d6e63', '#ffb74d', 0.45),
                ('aviator', GOLD, '#5d4037', 0.7), ('cateye', '#212121', '#9e9e9e', 0.55), ('heart', '#ff2e93', '#ff80ab', 0.55),
                ('round', GOLD, '#40c4ff', 0.5), ('star', '#b388ff', '#ea80fc', 0.5), ('cateye', '#ffffff', '#ff80ab', 0.45),
                ('shield', '#e0e0e0', None)],
}

# ============================================================================ STYLE & FASHION
STYLE = {
    'Dress': [
        dress(neck='round', skirt='aline', hem=780, flare=118, color='#d8a7b1'),
        dress(neck='tank', skirt='column', hem=945, flare=64, color='#f3e0c0', sheen=True),
        dress(neck='v', wrap=True, sleeves='elbow', skirt='aline', hem=800, flare=124, color='#00897b', belt='#00695c'),
        dress(neck='sweetheart', offshoulder=True, skirt='skater', hem=650, flare=104, color='#283593', belt=GOLD,
              trim='#c5cae9'),
        dress(neck='halter', skirt='flare', hem=945, flare=172, color='#c62828', trim=GOLD, sheen=True),
        dress(neck='deepv', skirt='mermaid', hem=955, flare=150, color='#1a1a2e', trim=SILVER, sparkle=18,
              jewels='#e1f5fe', belt=SILVER),
        dress(neck='high', sleeves='long', skirt='aline', hem=950, flare=176, color='#f8bbd0', overlay='#ffffff',
              lace='#ffffff', trim='#ffffff', belt='#ffffff', pattern='floral', pcolor='#ffffff', pscale=0.8),
        dress(neck='sweetheart', skirt='ball', hem=958, flare=200, color='#b39ddb', tulle='#ffffff', belt=GOLD,
              jewels='#ffffff', trim=GOLD, sparkle=14),
        dress(neck='v', skirt='column', hem=955, flare=70, color='#e6be6a', pattern='sequins', pcolor='#fff8e1',
              cape='#fff3d6', sparkle=22, trim='#fff1b0', jewels='#ffffff', belt=GOLD),
        dress(neck='sweetheart', offshoulder=True, skirt='ball', hem=962, flare=205, color='#fffaf0', train=True,
              tulle='#ffffff', lace='#ffffff', jewels='#e1f5fe', belt=GOLD, trim=GOLD, sparkle=30,
              pattern='floral', pcolor='#f5e9dc', pscale=0.8),
    ],
    'Top': [
        top(neck='tank', straps=True, hem=450, color='#f3e0c0', sheen=True),
        top(neck='high', sleeves='long', hem=460, color='#ffffff', pattern='floral', pcolor='#f0f0f0', trim='#ffffff'),
        top(neck='v', sleeves='bishop', hem=462, color='#f8bbd0', collar='#fce4ec', bow=True, trim='#ec407a'),
        top(neck='strapless', offshoulder=True, hem=440, color='#283593', trim='#c5cae9'),
        top(neck='square', sleeves='puff', skirt='peplum', hem=470, color='#c62828', trim=GOLD, belt=GOLD),
        top(neck='sweetheart', hem=430, color='#1a1a2e', corset=True, trim=GOLD),
        top(neck='sweetheart', hem=400, color='#e6be6a', pattern='sequins', pcolor='#fff8e1', sparkle=10, trim=GOLD),
        top(neck='tank', straps=True, hem=440, color='#fafafa', sheen=True,
            jacket=dict(color='#1a1a2e', hem=480, buttons=True, cuff=GOLD)),
        top(neck='sweetheart', hem=420, color='#fce4ec', corset=True, trim='#ffffff', jewels='#ffffff', sparkle=10,
            pattern='sequins', pcolor='#ffffff'),
        top(neck='sweetheart', sleeves='flutter', hem=420, color='#b39ddb', corset=True, trim=GOLD, jewels='#e1f5fe',
            sparkle=16, pattern='sequins', pcolor='#fff1b0', sleeve_color='#e1d5f7'),
    ],
    'Bottom': [
        skirt(skirt='pencil', hem=720, flare=62, color='#5d4037', waist=392),
        trousers(kind='wide', color='#212121', belt='#212121'),
        skirt(skirt='aline', hem=800, flare=120, color='#d8a7b1', waist=392, tiers=0),
        skirt(skirt='flare', hem=940, flare=160, color='#00897b', waist=392, sheen=True),
        skirt(skirt='aline', hem=780, flare=136, color='#f8bbd0', waist=392, tulle='#ffffff', belt='#ec407a'),
        skirt(skirt='pencil', hem=700, flare=62, color='#1a1a2e', waist=392, belt=GOLD, sheen=True, trim=GOLD),
        trousers(kind='palazzo', color='#fafafa', belt=GOLD, pattern='stripes_v', pcolor='#eeeeee'),
        skirt(skirt='mermaid', hem=955, flare=150, color='#c62828', waist=392, trim=GOLD, sheen=True),
        skirt(skirt='column', hem=955, flare=66, color='#e6be6a', waist=392, pattern='sequins', pcolor='#fff8e1',
              sparkle=18, trim=GOLD, belt=GOLD),
        skirt(skirt='ball', hem=960, flare=205, color='#b39ddb', waist=392, tulle='#ffffff', belt=GOLD, sparkle=26,
              trim=GOLD, jewels='#ffffff', lace='#ffffff'),
    ],
    'Hair': [
        ('long', '#4a2c20', dict()),
        ('bob', '#1f1a1c', dict(fringe=None)),
        ('bun', '#6d3b24', dict(fringe=None), 'pearls', None),
        ('long', '#e2b86a', dict(wavy=4, seed=1, fringe='side')),
        ('updo', '#3b2418', dict(), 'pearls', None),
        ('halfup', '#8a4b2c', dict(), 'roses', '#c2185b'),
        ('long', '#1f1a1c', dict(wavy=5, seed=3, fringe='curtain'), 'jewel', '#e1f5fe'),
        ('curly', '#efe2c2', dict(L=360), 'flower', '#ffffff', '#e2b86a'),
        ('braid', '#a0412a', dict(fringe='side'), 'roses', '#ffffff'),
        ('updo', '#2b1a12', dict(), 'jewel', '#ff80ab', '#6d3b24'),
    ],
    'Lips': [('#c98a8a', 'full'), ('#e57373', 'thin'), ('#c2185b', 'full'), ('#ad1457', 'bow'), ('#b71c1c', 'full'),
             ('#d81b60', 'pout'), ('#880e4f', 'wide', '#c2185b'), ('#e91e63', 'bow', '#f8bbd0'), ('#b71c1c', 'heart', '#ff5252'),
             ('#c51162', 'bow', '#ff80ab')],
    'Earing': [('stud', 'gold', '#ffffff'), ('pearl', 'gold', None), ('hoop', 'gold', None), ('drop', 'gold', '#c2185b'),
               ('stud', 'silver', '#e1f5fe'), ('chandelier', 'gold', '#c2185b'), ('pearl', 'silver', None),
               ('drop', 'gold', '#00c853'), ('chandelier', 'silver', '#e1f5fe'), ('chandelier', 'gold', '#ff4081')],
    'Necklace': [('pearls', 'gold', None), ('pendant', 'gold', '#c2185b'), ('choker', 'gold', '#ffffff', '#1a1a2e'),
                 ('pearls', 'gold', '#ffffff'), ('heart', 'gold', '#c62828'), ('pendant', 'gold', '#00c853'),
                 ('layered', 'gold', '#ff4081'), ('diamonds', 'silver', '#e1f5fe'), ('collar', 'silver', '#e1f5fe'),
                 ('diamonds', 'gold', '#ff80ab')],
    'Blush': [('#e8a0a0', 'round'), ('#f48fb1', 'oval'), ('#e57373', 'wide'), ('#f06292', 'glow'), ('#ec407a', 'oval'),
              ('#ff80ab', 'heart'), ('#f48fb1', 'glow'), ('#e91e63', 'star'), ('#ff8fa3', 'glow'), ('#f06292', 'heart')],
    'Bangle': [('single', ['#d9dde6']), ('single', [GOLD]), ('pearl', None), ('charm', None), ('tennis', None),
               ('cuff', None), ('stack', [GOLD, '#f8bbd0', GOLD, '#ffffff']), ('pearl', None), ('kundan', None),
               ('cuff', None)],
    'Eyeshade': [('#d7b8a8', 'lid'), ('#bcaaa4', 'lid'), ('#a1887f', 'halo'), ('#8e24aa', 'wing'), ('#6d4c41', 'smoky'),
                 ('#c2185b', 'cut', '#f8bbd0'), ('#283593', 'smoky', '#b39ddb'), ('#00695c', 'wing', GOLD_LIGHT),
                 ('#4a148c', 'smoky', '#f8bbd0'), ('#b8860b', 'cut', GOLD_LIGHT)],
    'Eyebrow': [('#6d4c41', 'arch', 1.0), ('#4e342e', 'soft', 1.0), ('#3e2723', 'arch', 1.05), ('#a1887f', 'high', 1.0),
                ('#212121', 'arch', 1.1), ('#5d4037', 'round', 1.15), ('#3e2723', 'high', 1.15), ('#4e342e', 'arch', 1.25),
                ('#2b1a12', 'high', 1.25), ('#3e2723', 'arch', 1.35)],
    'Shoes': [('flats', '#d8a7b1', '#ffffff'), ('pumps', '#212121', '#424242'), ('mary', '#c62828', '#ffffff'),
              ('sandals', '#f3e0c0', '#e6be6a'), ('heels', '#1a1a2e', '#9e9e9e'), ('ankleboots', '#5d4037', '#8d6e63'),
              ('pumps', '#f8bbd0', '#ffffff'), ('heels', '#c2185b', GOLD), ('kneeboots', '#1a1a2e', GOLD),
              ('heels', '#e1f5fe', '#ffffff')],
    'Bag': [('tote', '#a1887f', '#d7ccc8'), ('clutch', '#212121', '#c2185b'), ('top', '#c62828', '#ef9a9a'),
            ('bucket', '#00897b', '#80cbc4'), ('shoulder', '#1a1a2e', None), ('box', '#f8bbd0', '#ffffff'),
            ('clutch', '#e6be6a', '#ffffff'), ('heart', '#ff4081', '#ffffff'), ('minaudiere', '#b39ddb', '#ffffff'),
            ('minaudiere', GOLD, '#ff80ab')],
    'Bouqet': [('small', ['#f8bbd0', '#ffffff']), ('tulips', ['#ff5252', '#ffeb3b', '#ff80ab']),
               ('daisies', ['#ffeb3b', '#ffffff']), ('wild', ['#b39ddb', '#ffffff', '#ffcc80']),
               ('lily', ['#ffffff', '#fce4ec']), ('mixed', ['#ff80ab', '#ffffff', '#ce93d8', '#fff59d']),
               ('peony', ['#f48fb1', '#fce4ec', '#f06292']), ('roses', ['#c2185b', '#e91e63', '#ffffff']),
               ('cascade', ['#ffffff', '#f8bbd0', '#fff8e1']), ('royal', ['#ffffff', '#ff80ab', '#b39ddb', '#fff1b0'])],
    'Crown': [('goldband', 'gold', '#ffffff'), ('pearl_band', 'gold', None), ('flowers', 'gold', None),
              ('tiara', 'silver', '#e1f5fe'), ('flowers', 'gold', None, ['#ffffff', '#f8bbd0', '#c2185b']),
              ('tiara', 'gold', '#c2185b'), ('pearl_band', 'silver', None), ('crown', 'gold', '#c2185b'),
              ('veil', 'silver', '#e1f5fe'), ('veil', 'gold', '#ff80ab')],
}

# ============================================================================ PAKISTAN
_pk_d = dict(color='#f8bbd0', border=GOLD)

PAKISTAN = {
    'Dress': [
        dress(neck='round', sleeves='three', skirt='straight', hem=760, flare=80, color='#90caf9', slits=True,
              bottom=dict(kind='shalwar', color='#e3f2fd', hem=902), dupatta=dict(color='#e3f2fd', border='#90caf9')),
        dress(neck='v', sleeves='elbow', skirt='straight', hem=780, flare=82, color='#ffab91', pattern='floral',
              pcolor='#fff3e0', slits=True, bottom=dict(kind='churidar', color='#fff3e0', hem=902),
              dupatta=dict(color='#ffe0b2', border='#ff7043')),
        dress(neck='round', sleeves='long', skirt='straight', hem=720, flare=80, color='#f4b400', slits=True,
              border='#2e7d32', bottom=dict(kind='palazzo', color='#2e7d32', hem=902),
              dupatta=dict(color='#a5d6a7', border='#f4b400')),
        dress(neck='v', wrap=True, sleeves='long', skirt='straight', hem=800, flare=86, color='#00796b', trim=GOLD,
              slits=True, bottom=dict(kind='shalwar', color='#004d40', hem=902), dupatta=dict(color='#80cbc4', border=GOLD)),
        dress(neck='round', sleeves='long', skirt='flare', waist=366, hem=925, flare=170, color='#e91e63', border=GOLD,
              trim=GOLD, bottom=dict(kind='churidar', color='#f8bbd0', hem=902),
              dupatta=dict(color='#f8bbd0', border=GOLD)),
        outfit(('trousers', dict(kind='palazzo', hem=902, color='#80cbc4', border=GOLD, pattern='stripes_v',
                                 pcolor='#b2dfdb')),
               ('dress', dict(neck='v', sleeves='three', skirt='straight', hem=560, flare=78, color='#80cbc4', trim=GOLD,
                              embroidery=GOLD, border=GOLD)),
               ('dupatta', dict(color='#ffe082', border=GOLD, pattern='dots', pcolor='#fff8e1'))),
        dress(neck='v', sleeves='long', skirt='straight', hem=810, flare=88, color='#1e3a8a', embroidery=GOLD,
              border=GOLD, trim=GOLD, slits=True, cuff=GOLD, bottom=dict(kind='churidar', color='#c5cae9', hem=902),
              dupatta=dict(color='#9fa8da', border=GOLD, pattern='sequins', pcolor='#fff1b0')),
        outfit(('skirt', dict(skirt='ball', hem=955, flare=190, waist=410, color='#ff6f00', border=GOLD, trim=GOLD,
                              pattern='paisley', pcolor='#ffd54f', sparkle=10)),
               ('top', dict(neck='sweetheart', sleeves='short', hem=372, color='#e91e63', trim=GOLD, embroidery=GOLD,
                            jewels='#ffffff')),
               ('dupatta', dict(color='#f48fb1', border=GOLD, pattern='sequins', pcolor='#fff1b0'))),
        dress(neck='boat', sleeves='bell', skirt='flare', waist=366, hem=940, flare=182, color='#8e1b3a',
              embroidery=GOLD, border=GOLD, trim=GOLD, sparkle=18, pattern='paisley', pcolor='#e6be6a',
              bottom=dict(kind='churidar', color='#8e1b3a', hem=902),
              dupatta=dict(color='#d81b60', border=GOLD, pattern='sequins', pcolor='#fff1b0')),
        outfit(('skirt', dict(skirt='ball', hem=962, flare=206, waist=410, color='#c62828', border=GOLD, trim=GOLD,
                              pattern='paisley', pcolor='#ffd54f', sparkle=24, jewels='#ffffff')),
               ('top', dict(neck='sweetheart', sleeves='elbow', hem=372, color='#b71c1c', trim=GOLD, embroidery=GOLD,
                            jewels='#ffffff', sparkle=6, cuff=GOLD)),
               ('dupatta', dict(color='#e53935', border=GOLD, pattern='sequins', pcolor='#fff1b0', op=0.8))),
    ],
    'Hair': [
        ('long', '#1f1a1c', dict()),
        ('braid', '#2b1a12', dict(fringe=None)),
        ('bun', '#1f1a1c', dict(fringe=None)),
        ('long', '#5a2e1c', dict(wavy=3, seed=6), 'flower', '#ffffff'),
        ('braid', '#1f1a1c', dict(fringe='curtain'), 'flower', '#ffeb3b'),
        ('ponytail', '#3b2418', dict(fringe='curtain'), 'flower', '#ffffff', '#7a3e22'),
        ('halfup', '#4a2418', dict(), 'jewel', '#e53935'),
        ('long', '#1f1a1c', dict(wavy=4, seed=8, fringe='curtain'), 'roses', '#e53935', '#7a3e22'),
        ('curly', '#2b1a12', dict(L=340), 'roses', '#ffffff', '#8a4b2c'),
        ('updo', '#2b1a12', dict(), 'jewel', '#ff1744', '#4a2c20'),
    ],
    'Lips': [('#c9706f', 'full'), ('#d84315', 'thin'), ('#c2185b', 'full'), ('#b71c1c', 'bow'), ('#ad1457', 'pout'),
             ('#d50000', 'full'), ('#880e4f', 'bow', '#c2185b'), ('#e91e63', 'heart', '#ff80ab'), ('#b71c1c', 'wide', '#ff5252'),
             ('#c51162', 'bow', '#ff1744')],
    'Earing': [('hoop', 'gold', None), ('stud', 'gold', '#e53935'), ('jhumka', 'gold', '#e53935'), ('chandbali', 'gold', '#e91e63'),
               ('jhumka', 'gold', '#00c853'), ('tassel', 'gold', '#e53935', '#e53935'), ('chandbali', 'gold', '#e53935'),
               ('jhumka', 'gold', '#e91e63'), ('chandelier', 'gold', '#00c853'), ('jhumka', 'gold', '#ff1744')],
    'Necklace': [('chain', 'gold', '#e53935'), ('pendant', 'gold', '#00c853'), ('choker', 'gold', '#e53935', GOLD),
                 ('pearls', 'gold', '#e53935'), ('layered', 'gold', '#e91e63'), ('collar', 'gold', '#e53935'),
                 ('rani', 'gold', '#e53935'), ('collar', 'gold', '#00c853'), ('rani', 'gold', '#e91e63'),
                 ('collar', 'gold', '#ff1744')],
    'Blush': [('#e0907e', 'round'), ('#e57373', 'oval'), ('#f06292', 'round'), ('#ff8a65', 'wide'), ('#ec407a', 'glow'),
              ('#e91e63', 'oval'), ('#ff80ab', 'glow'), ('#f06292', 'heart'), ('#ff5c8a', 'glow'), ('#e91e63', 'star')],
    'Nosepin': [('stud', 'silver', '#ffffff'), ('stud', 'gold', '#e53935'), ('hoop_small', 'gold', None),
                ('flower', 'gold', '#e91e63'), ('ring', 'gold', '#e53935'), ('stud', 'gold', '#00c853'),
                ('nath', 'gold', '#e53935'), ('nath', 'gold', '#e91e63'), ('chainnath', 'gold', '#e53935'),
                ('chainnath', 'gold', '#ff1744')],
    'Eyeshade': [('#c8a08a', 'lid'), ('#a1887f', 'lid'), ('#8d6e63', 'wing'), ('#6a1b9a', 'wing'), ('#3e2723', 'smoky'),
                 ('#ad1457', 'cut', GOLD_LIGHT), ('#00695c', 'wing', GOLD_LIGHT), ('#b8860b', 'smoky', GOLD_LIGHT),
                 ('#880e4f', 'cut', GOLD_LIGHT), ('#c62828', 'wing', GOLD_LIGHT)],
    'Eyebrow': [('#3e2723', 'arch', 1.0), ('#212121', 'soft', 1.0), ('#2b1a12', 'arch', 1.1), ('#4e342e', 'high', 1.05),
                ('#1f1a1c', 'angled', 1.15), ('#3e2723', 'round', 1.2), ('#212121', 'arch', 1.25), ('#2b1a12', 'high', 1.25),
                ('#1f1a1c', 'arch', 1.35), ('#212121', 'high', 1.4)],
    'Shoes': [('khussa', '#c8a165', '#8d6e63'), ('sandals', '#8d6e63', '#c8a165'), ('khussa', '#c62828', GOLD),
              ('flats', GOLD, '#fff1b0'), ('khussa', '#00796b', GOLD), ('heels', '#e91e63', GOLD),
              ('khussa', '#1e3a8a', GOLD), ('wedge', '#8e1b3a', GOLD), ('khussa', GOLD, '#e53935'),
              ('khussa', '#b71c1c', GOLD)],
    'Bag': [('potli', '#bcaaa4', '#efebe9'), ('tote', '#f4b400', '#2e7d32'), ('clutch', '#c62828', GOLD),
            ('potli', '#00796b', GOLD), ('box', '#e91e63', GOLD), ('potli', '#1e3a8a', GOLD), ('clutch', '#8e1b3a', GOLD),
            ('minaudiere', '#e91e63', '#ffffff'), ('potli', '#b71c1c', GOLD), ('minaudiere', GOLD, '#e53935')],
    'Crown': [('tikka', 'silver', '#ffffff'), ('tikka', 'gold', '#e53935'), ('goldband', 'gold', '#e53935'),
              ('tikka', 'gold', '#00c853'), ('sheeshphool', 'gold', '#e91e63'), ('mathapatti', 'gold', '#e53935'),
              ('jhoomar', 'gold', '#e91e63'), ('mathapatti', 'gold', '#00c853'), ('dupatta_tiara', 'gold', '#e53935', '#e91e63'),
              ('dupatta_tiara', 'gold', '#ff1744', '#c62828')],
}



# ============================================================================ the strips' last two items
# Every strip closes with two more lavish designs (items 10 and 11); with twelve items a strip's
# positions 8 to 11 share the top rank, so these are drawn at the richness of item 09.
EXTRA = {
    'SummerFashion': {
        'Dress': [
            dress(neck='halter', skirt='ball', hem=950, flare=190, color='#4dd0e1', color2='#b388ff', tulle='#e0f7fa',
                  belt=GOLD, trim=GOLD, sparkle=24, jewels='#ffffff', pattern='shells', pcolor='#fff3e0', lace='#ffffff'),
            dress(neck='sweetheart', offshoulder=True, skirt='flare', hem=960, flare=200, color='#fff59d',
                  color2='#ff8a65', tiers=2, lace='#ffffff', belt=GOLD, trim=GOLD, sparkle=30, jewels='#ff4f9a',
                  pattern='floral', pcolor='#ff80ab', train=True),
        ],
        'Hair': [
            ('long', '#ffcc80', dict(wavy=5, seed=7, fringe='side'), 'flower', '#ff4f9a', '#ff8a65'),
            ('curly', '#7a3e22', dict(L=360), 'roses', '#ffeb3b', '#ff4f9a'),
        ],
        'Lips': [('#ff4081', 'heart', '#ffd54f'), ('#ff7043', 'bow', '#ff80ab')],
        'Earing': [('chandelier', 'gold', '#00e5ff'), ('starfish', 'gold', '#ff4f9a', '#ffd54f')],
        'Necklace': [('layered', 'gold', '#00e5ff'), ('diamonds', 'gold', '#ff80ab')],
        'Blush': [('#ff6e9f', 'heart'), ('#ff8a65', 'star')],
        'Cap': [('sunhat', '#fff3e0', None, '#00bcd4'), ('sunhat', '#ffd1dc', None, '#ff4f9a')],
        'Eyeshade': [('#00e5ff', 'halo', GOLD_LIGHT), ('#ff4f9a', 'wing', '#fff59d')],
        'Eyebrow': [('#5d4037', 'high', 1.35), ('#4e342e', 'round', 1.4)],
        'Handthing': [('parasol', '#4dd0e1', '#ffffff'), ('laceparasol', '#fff59d', '#ff8a65')],
        'Shoes': [('platform', GOLD, '#ff4f9a'), ('gladiator', GOLD, '#4dd0e1')],
        'Bangle': [('stack', ['#00e5ff', GOLD, '#ff4f9a', GOLD]), ('pearl', None)],
    },
    'TrendyDressUp': {
        'Dress': [
            dress(neck='deepv', straps='thin', skirt='pencil', hem=650, flare=76, color='#ff2e93', color2='#b388ff',
                  pattern='sequins', pcolor='#ffffff', sparkle=26, trim=GOLD, jewels='#ffffff', belt=GOLD),
            dress(neck='sweetheart', skirt='skater', hem=640, flare=104, color='#40c4ff', tulle='#e1bee7', belt=GOLD,
                  sparkle=28, trim=GOLD, jewels='#ff80ab', cape='#b388ff', pattern='sequins', pcolor='#ffffff'),
        ],
        'Top': [
            top(neck='sweetheart', sleeves='puff', hem=404, color='#b388ff', corset=True, pattern='sequins',
                pcolor='#ffffff', sparkle=14, trim=GOLD, jewels='#ff80ab'),
            top(neck='strapless', offshoulder=True, hem=396, color='#212121', pattern='sequins', pcolor='#ff2e93',
                sparkle=14, trim=GOLD, jewels='#ffffff', jacket=dict(color='#ff2e93', hem=478, buttons=True, cuff=GOLD)),
        ],
        'Bottom': [
            skirt(skirt='skater', hem=600, flare=100, color='#b388ff', waist=392, pattern='sequins', pcolor='#ffffff',
                  belt=GOLD, trim=GOLD, sheen=True),
            trousers(kind='flare', color='#212121', sparkle=24, pattern='sequins', pcolor='#ff80ab', belt=GOLD,
                     border=GOLD),
        ],
        'Hair': [
            ('long', '#b388ff', dict(wavy=5, seed=11, fringe='curtain'), 'jewel', '#ffffff', '#ff80ab'),
            ('pigtails', '#40c4ff', dict(fringe='straight'), 'bow', '#ff2e93', '#b388ff'),
        ],
        'Lips': [('#ff2e93', 'pout', '#ea80fc'), ('#7c4dff', 'bow', '#40c4ff')],
        'Earing': [('chandelier', 'gold', '#ff2e93'), ('tassel', 'gold', '#40c4ff', '#b388ff')],
        'Necklace': [('layered', 'gold', '#40c4ff'), ('diamonds', 'gold', '#ff2e93')],
        'Blush': [('#ff4081', 'heart'), ('#ea80fc', 'star')],
        'Cap': [('fedora', '#212121', None, GOLD), ('baseball', '#ff2e93', '#ffffff', GOLD)],
        'Eyeshade': [('#ff2e93', 'cut', GOLD_LIGHT), ('#40c4ff', 'halo', '#ea80fc')],
        'Eyebrow': [('#3e2723', 'arch', 1.4), ('#7b1fa2', 'high', 1.35)],
        'Shoes': [('heels', '#ff2e93', GOLD), ('kneeboots', '#b388ff', GOLD)],
        'Glasses': [('cateye', GOLD, '#ff80ab', 0.5), ('heart', GOLD, '#ea80fc', 0.5)],
    },
    'StyleAndFashionDressUp': {
        'Dress': [
            dress(neck='sweetheart', skirt='ball', hem=962, flare=206, color='#f8bbd0', color2='#c2185b',
                  tulle='#ffffff', belt=GOLD, jewels='#ffffff', trim=GOLD, sparkle=30, lace='#ffffff', train=True),
            dress(neck='deepv', skirt='mermaid', hem=960, flare=160, color='#283593', color2='#7c4dff', trim=GOLD,
                  sparkle=30, jewels='#e1f5fe', belt=GOLD, cape='#c5cae9', pattern='sequins', pcolor='#fff1b0'),
        ],
        'Top': [
            top(neck='sweetheart', sleeves='flutter', hem=420, color='#f8bbd0', corset=True, trim=GOLD,
                jewels='#ffffff', sparkle=16, pattern='sequins', pcolor='#ffffff', sleeve_color='#fce4ec'),
            top(neck='sweetheart', hem=410, color='#1a1a2e', corset=True, trim=GOLD, jewels='#e1f5fe', sparkle=18,
                pattern='sequins', pcolor='#fff1b0', jacket=dict(color='#c62828', hem=480, buttons=True, cuff=GOLD)),
        ],
        'Bottom': [
            skirt(skirt='mermaid', hem=958, flare=160, color='#283593', waist=392, trim=GOLD, sheen=True, sparkle=22,
                  jewels='#e1f5fe', belt=GOLD),
            skirt(skirt='ball', hem=962, flare=208, color='#f8bbd0', waist=392, tulle='#ffffff', belt=GOLD,
                  sparkle=30, trim=GOLD, jewels='#ffffff', lace='#ffffff'),
        ],
        'Hair': [
            ('updo', '#e2b86a', dict(), 'pearls', None),
            ('long', '#6d3b24', dict(wavy=5, seed=12, fringe='side'), 'roses', '#ffffff', '#c2185b'),
        ],
        'Lips': [('#d81b60', 'heart', '#ff80ab'), ('#880e4f', 'bow', '#f8bbd0')],
        'Earing': [('chandelier', 'gold', '#00c853'), ('drop', 'gold', '#e1f5fe')],
        'Necklace': [('collar', 'gold', '#ff80ab'), ('diamonds', 'silver', '#b39ddb')],
        'Blush': [('#ec407a', 'glow'), ('#f48fb1', 'heart')],
        'Bangle': [('kundan', None), ('tennis', None)],
        'Eyeshade': [('#4a148c', 'cut', GOLD_LIGHT), ('#c2185b', 'smoky', GOLD_LIGHT)],
        'Eyebrow': [('#2b1a12', 'arch', 1.4), ('#4e342e', 'high', 1.35)],
        'Shoes': [('heels', GOLD, '#ffffff'), ('pumps', '#c2185b', GOLD)],
        'Bag': [('minaudiere', '#e1f5fe', GOLD), ('clutch', GOLD, '#c2185b')],
        'Bouqet': [('royal', ['#c2185b', '#ffffff', '#f8bbd0', '#fff1b0']), ('cascade', ['#b39ddb', '#ffffff', '#f8bbd0'])],
        'Crown': [('crown', 'gold', '#00c853'), ('tiara', 'gold', '#ff80ab')],
    },
    'PakistanOutfits': {
        'Dress': [
            dress(neck='v', sleeves='long', skirt='flare', waist=366, hem=945, flare=190, color='#004d40',
                  embroidery=GOLD, border=GOLD, trim=GOLD, sparkle=22, pattern='paisley', pcolor='#e6be6a', cuff=GOLD,
                  bottom=dict(kind='churidar', color='#004d40', hem=902),
                  dupatta=dict(color='#00796b', border=GOLD, pattern='sequins', pcolor='#fff1b0')),
            outfit(('skirt', dict(skirt='ball', hem=962, flare=208, waist=410, color='#880e4f', border=GOLD, trim=GOLD,
                                  pattern='paisley', pcolor='#ffd54f', sparkle=28, jewels='#ffffff')),
                   ('top', dict(neck='sweetheart', sleeves='elbow', hem=372, color='#ad1457', trim=GOLD, embroidery=GOLD,
                                jewels='#ffffff', sparkle=8, cuff=GOLD)),
                   ('dupatta', dict(color='#ec407a', border=GOLD, pattern='sequins', pcolor='#fff1b0', op=0.8))),
        ],
        'Hair': [
            ('halfup', '#1f1a1c', dict(), 'jewel', '#00c853', '#4a2c20'),
            ('long', '#2b1a12', dict(wavy=5, seed=13, fringe='curtain'), 'flower', '#ffffff', '#e53935'),
        ],
        'Lips': [('#d50000', 'heart', '#ff5252'), ('#ad1457', 'bow', '#ff80ab')],
        'Earing': [('chandbali', 'gold', '#00c853'), ('chandelier', 'gold', '#ff1744')],
        'Necklace': [('rani', 'gold', '#00c853'), ('rani', 'gold', '#ff1744')],
        'Blush': [('#ec407a', 'heart'), ('#ff5c8a', 'star')],
        'Nosepin': [('chainnath', 'gold', '#00c853'), ('nath', 'gold', '#ff1744')],
        'Eyeshade': [('#00695c', 'cut', GOLD_LIGHT), ('#ad1457', 'smoky', GOLD_LIGHT)],
        'Eyebrow': [('#2b1a12', 'arch', 1.4), ('#1f1a1c', 'high', 1.45)],
        'Shoes': [('khussa', '#00796b', '#e53935'), ('heels', GOLD, '#e53935')],
        'Bag': [('potli', GOLD, '#00c853'), ('minaudiere', '#b71c1c', GOLD)],
        'Crown': [('jhoomar', 'gold', '#00c853'), ('mathapatti', 'gold', '#ff1744')],
    },
}

TABLES = {'SummerFashion': SUMMER, 'TrendyDressUp': TRENDY, 'StyleAndFashionDressUp': STYLE,
          'PakistanOutfits': PAKISTAN}
for _mode, _cats in EXTRA.items():
    for _cat, _items in _cats.items():
        TABLES[_mode][_cat] = TABLES[_mode][_cat] + _items

# Items in every strip: the rank rule gives positions 8 to 11 the top rank.
ITEMS_PER_STRIP = 12
# Richness levels the drawing functions know (0 plain .. 9 lavish).
TOP_RICHNESS = 9


# ============================================================================ rendering
def render_item(mode, cat, i):
    entry = TABLES[mode][cat][i]
    r = min(i, TOP_RICHNESS)
    seed = hash((mode, cat, i)) % 1000 if False else (len(mode) * 31 + len(cat) * 7 + i * 13)
    if cat == 'Hair':
        style, color, kw = entry[0], entry[1], dict(entry[2])
        deco = entry[3] if len(entry) > 3 else None
        accent = entry[4] if len(entry) > 4 and entry[4] else '#ff6fa5'
        color2 = entry[5] if len(entry) > 5 else None
        return hair_svg(style, color, rank=r, deco_seed=seed, color2=color2, deco=deco if r >= 3 else None, accent=accent, **kw)
    s = Svg(W, H)
    if cat in ('Dress', 'Top', 'Bottom'):
        entry(s, r)
    elif cat == 'Lips':
        F.lips(s, entry[0], entry[1], rank=r, color2=entry[2] if len(entry) > 2 else None, seed=seed)
    elif cat == 'Eyeshade':
        F.eyeshade(s, entry[0], entry[1], rank=r, color2=entry[2] if len(entry) > 2 else None, seed=seed)
    elif cat == 'Eyebrow':
        F.eyebrows(s, entry[0], entry[1], rank=r, thick=entry[2], seed=seed)
    elif cat == 'Blush':
        F.blush(s, entry[0], entry[1], rank=r, seed=seed)
    elif cat == 'Nosepin':
        F.nosepin(s, entry[0], rank=r, color=GOLD if entry[1] == 'gold' else SILVER, stone=entry[2] or '#ff3d7f')
    elif cat == 'Glasses':
        F.glasses(s, entry[0], entry[1], lens=entry[2], lens_op=entry[3] if len(entry) > 3 else 0.45, rank=r, seed=seed)
    elif cat == 'Earing':
        A.earrings(s, entry[0], rank=r, metal=entry[1], stone=entry[2] or '#ff3d7f',
                   color=entry[3] if len(entry) > 3 else None)
    elif cat == 'Necklace':
        A.necklace(s, entry[0], rank=r, metal=entry[1], stone=entry[2] or '#ff3d7f',
                   color=entry[3] if len(entry) > 3 else None, seed=seed)
    elif cat == 'Bangle':
        A.bangles(s, entry[0], rank=r, colors=entry[1], seed=seed)
    elif cat == 'Crown':
        A.crown(s, entry[0], rank=r, metal=entry[1], stone=entry[2] or '#ff3d7f',
                color=entry[3] if len(entry) > 3 else None, seed=seed)
    elif cat == 'Cap':
        A.cap(s, entry[0], entry[1], rank=r, color2=entry[2], band=entry[3] if len(entry) > 3 else None, seed=seed)
    elif cat == 'Shoes':
        A.shoes(s, entry[0], entry[1], rank=r, color2=entry[2], seed=seed)
    elif cat == 'Bag':
        A.bag(s, entry[0], entry[1], rank=r, color2=entry[2], seed=seed)
    elif cat == 'Bouqet':
        A.bouquet(s, entry[0], entry[1], rank=r, ribbon=['#ff80ab', '#ffffff', '#ce93d8', GOLD][r % 4] if r < 7 else GOLD,
                  seed=seed)
    elif cat == 'Handthing':
        A.handthing(s, entry[0], rank=r, color=entry[1] or '#ff80ab', color2=entry[2] if len(entry) > 2 else None,
                    seed=seed)
    else:
        raise KeyError(cat)
    return s.render()
