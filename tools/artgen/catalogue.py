"""Per-mode item catalogues (assets/catalogues/<Mode>.json): strips in category enumeration
order, ten items each, lock state and prices, layer order and backgrounds."""
import json
from collections import OrderedDict

from .modes import CATEGORIES, LAYER_ORDER, MODES

# price scale per mode: payouts grow with the mode multiplier (Trendy 1 .. Pakistan 4)
PRICE_SCALE = {'TrendyDressUp': 1.0, 'StyleAndFashionDressUp': 1.1, 'SummerFashion': 1.2, 'PakistanOutfits': 1.2}
BASE_PRICE = [0, 0, 0, 300, 450, 600, 900, 1200, 1800, 2500]


def lock_plan(cat_index):
    """Unlock kind per item index: 'free', 'coins', 'video', 'both'. Items 0-2 are free; the
    video items move around between strips so that no two neighbouring strips look alike."""
    video = {0: (4, 7), 1: (5, 8), 2: (4, 8), 3: (6, 9)}[cat_index % 4]
    plan = []
    for i in range(10):
        if i < 3:
            plan.append('free')
        elif i in video:
            plan.append('both' if i == 9 or (i == 8 and cat_index % 3 == 0) else 'video')
        else:
            plan.append('coins')
    return plan


def price(mode, i):
    p = BASE_PRICE[i] * PRICE_SCALE[mode]
    return int(round(p / 50.0) * 50)


def catalogue(mode):
    cats = []
    for k, cat in enumerate(CATEGORIES[mode]):
        items = []
        for i, kind in enumerate(lock_plan(k)):
            items.append(OrderedDict([
                ('art', 'art/items/%s/%s/%02d.svg' % (mode, cat, i)),
                ('isLocked', kind != 'free'),
                ('videoUnlock', kind in ('video', 'both')),
                ('coinsUnlock', kind in ('coins', 'both')),
                ('requiredCoins', price(mode, i) if kind in ('coins', 'both') else 0),
            ]))
        cats.append(OrderedDict([('name', cat), ('icon', 'art/icons/%s.svg' % cat), ('items', items)]))
    bg = 'art/backgrounds/%s/' % mode
    return OrderedDict([
        ('mode', mode),
        ('body', 'art/figure/body.svg'),
        ('opponentBody', 'art/figure/body_opponent.svg'),
        ('defaultHair', 'art/figure/default_hair.svg'),
        ('layerOrder', LAYER_ORDER[mode]),
        ('categories', cats),
        ('backgrounds', OrderedDict([
            ('dressing', bg + 'dressing.svg'), ('submit', bg + 'submit.svg'), ('judging', bg + 'judging.svg'),
            ('result', bg + 'result.svg'), ('cycle', [bg + 'cycle_%d.svg' % i for i in range(3)])])),
    ])


def catalogue_json(mode):
    assert mode in MODES
    c = catalogue(mode)
    assert sorted(c['layerOrder']) == sorted(CATEGORIES[mode])
    return json.dumps(c, indent=2, ensure_ascii=False) + '\n'
