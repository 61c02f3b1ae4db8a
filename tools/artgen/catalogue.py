"""Per-mode item catalogues (assets/catalogues/<Mode>.json): strips in category enumeration
order, twelve items each, lock state and prices, layer order and backgrounds.

The plan follows the judging rules. An item scores by its position (the rank rule), and the
opponent draws uniformly from the whole strip, which averages 7 points in a strip of twelve
(positions 3, 4 and 5 score 5, 6 and 7; positions 8 to 11 score 10). So a new player's free items
sit in the middle of each strip, just under the opponent's average, and the coin items above them
are the way up; the plain items below the free ones come with a video. Categories that are scored
in every look (dress, hair, lips and eyebrows, ranked from the first frame, and the required
shoes) have items 3 and 4 free; the others items 4 and 5, the first as good as the opponent's
average, so wearing them costs nothing. Items 10 and 11 are the lavish extras of the top rank.

Every item carries an unlock kind, the free ones a video: a save made with another catalogue may
hold a free position locked (lock state belongs to positions and a saved entry wins), and such an
item must still be obtainable."""
import json
from collections import OrderedDict

import os

from .modes import CATEGORIES, ITEMS_PER_STRIP, LAYER_ORDER, MODES
from .variants import variants_of

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets'))

# Scored in every look: ranked from the first frame, or required before a look is accepted.
ALWAYS_SCORED = ('Dress', 'Hair', 'Lips', 'Eyebrow', 'Shoes')

# Coin price by position before the mode's scale; rises steeply, so early coins buy small steps.
BASE_PRICE = [0, 0, 0, 0, 0, 800, 1500, 2500, 4000, 6000, 8000, 10000]
# A contest pays its base amount times the mode's multiplier (its position in MODES plus one), so a
# mode's prices carry the same factor: an hour in any unlocked mode buys about as much of that mode.
PAYOUT_MULTIPLIER = {mode: i + 1 for i, mode in enumerate(MODES)}
# On top of it, a factor for the wardrobe's size, measured with the balance simulator (bench/run)
# so that a player who chooses well wins about as often in every mode: Style and Fashion has
# fifteen strips to fill with one purchase a visit, so its items cost less.
WARDROBE_SCALE = {'TrendyDressUp': 1.2, 'StyleAndFashionDressUp': 0.8, 'SummerFashion': 1.0, 'PakistanOutfits': 1.2}
PRICE_SCALE = {mode: PAYOUT_MULTIPLIER[mode] * WARDROBE_SCALE[mode] for mode in MODES}


# The background button's pictures, in order: each list starts with a picture unlike the dressing
# one (in some modes cycle_0 is drawn like it) and ends with the dressing one, so the first press
# always changes the scene and the third brings it back.
CYCLE = {
    'TrendyDressUp': ['cycle_0', 'cycle_2', 'dressing'],
    'StyleAndFashionDressUp': ['cycle_0', 'cycle_1', 'dressing'],
    'SummerFashion': ['cycle_1', 'cycle_2', 'dressing'],
    'PakistanOutfits': ['cycle_1', 'cycle_2', 'dressing'],
}


def lock_plan(cat, cat_index):
    """Unlock kind per item index: 'free' (unlocked, a video should a save hold it locked),
    'video' or 'coins'."""
    first_free = 3 if cat in ALWAYS_SCORED else 4
    # one coin step above the free items comes with a video instead, moving between strips
    video_step = first_free + 3 + cat_index % 4
    plan = []
    for i in range(ITEMS_PER_STRIP):
        if i < first_free:
            plan.append('video')
        elif i < first_free + 2:
            plan.append('free')
        elif i == video_step:
            plan.append('video')
        else:
            plan.append('coins')
    return plan


# The named sets of the collection book, per mode. Set k gathers six items from six different
# strips, around positions k+3 to k+8, so the sets climb from the free items to the lavish ones;
# each set holds coin or video items, so none is complete for a new player.
COLLECTION_NAMES = {
    'TrendyDressUp': ['Beach Day', 'City Stroll', 'Campus Cool', 'Weekend Brunch', 'Street Style', 'Concert Crowd',
                      'Gala Night', 'Red Carpet'],
    'StyleAndFashionDressUp': ['Garden Party', 'Office Chic', 'Spring Bloom', 'Wedding Guest', 'Royal Tea',
                               'Runway Ready', 'Gala Night', 'Ballroom Dream'],
    'SummerFashion': ['Beach Day', 'Pool Party', 'Picnic Time', 'Sunset Walk', 'Island Hop', 'Festival Fun',
                      'Boardwalk Night', 'Tropical Gala'],
    'PakistanOutfits': ['Bazaar Stroll', 'Eid Morning', 'Family Dinner', 'Dholki Fun', 'Mehndi Night',
                        'Walima Evening', 'Barat Day', 'Royal Bride'],
}
COLLECTION_SIZE = 6


def collections(mode, cats):
    """[{name, prize, items: [{category, index}]}]: the prize is 300 coins plus a tenth of what the
    set's coin items cost, rounded to 50."""
    names = COLLECTION_NAMES[mode]
    out = []
    for k, name in enumerate(names):
        items, cost, locked = [], 0, False
        for j in range(COLLECTION_SIZE):
            cat = cats[(k + 2 * j) % len(cats)]
            index = (3 + k + j) % ITEMS_PER_STRIP
            item = cat['items'][index]
            cost += item['requiredCoins']
            locked = locked or item['isLocked']
            items.append(OrderedDict([('category', cat['name']), ('index', index)]))
        assert locked, '%s/%s would be complete for a new player' % (mode, name)
        assert len({(i['category'], i['index']) for i in items}) == COLLECTION_SIZE
        out.append(OrderedDict([('name', name), ('prize', 300 + int(round(cost / 10.0 / 50.0)) * 50),
                                ('items', items)]))
    assert 6 <= len(out) <= 10 and len({c['name'] for c in out}) == len(out)
    return out


def price(mode, i):
    p = BASE_PRICE[i] * PRICE_SCALE[mode]
    return int(round(p / 50.0) * 50)


def catalogue(mode):
    cats = []
    for k, cat in enumerate(CATEGORIES[mode]):
        items = []
        for i, kind in enumerate(lock_plan(cat, k)):
            art = 'art/items/%s/%s/%02d.svg' % (mode, cat, i)
            item = OrderedDict([
                ('art', art),
                ('isLocked', kind != 'free'),
                ('videoUnlock', kind in ('video', 'free')),
                ('coinsUnlock', kind == 'coins'),
                ('requiredCoins', price(mode, i) if kind == 'coins' else 0),
            ])
            # The item's colours (the base first), read from its picture as drawn.
            colours = variants_of(ASSETS, art, cat, k * 5 + i)
            if colours:
                item['variants'] = _Compact(colours)
            items.append(item)
        cats.append(OrderedDict([('name', cat), ('icon', 'art/icons/%s.svg' % cat), ('items', items)]))
    bg = 'art/backgrounds/%s/' % mode
    head = [
        ('mode', mode),
        ('body', 'art/figure/body.svg'),
        ('opponentBody', 'art/figure/body_opponent.svg'),
        ('defaultHair', 'art/figure/default_hair.svg'),
    ]
    # A top worn alone shows a plain bottom garment (drawn by hand, not generated).
    if 'Bottom' in CATEGORIES[mode]:
        head.append(('defaultBottom', 'art/figure/default_bottom.svg'))
    return OrderedDict(head + [
        ('layerOrder', LAYER_ORDER[mode]),
        ('categories', cats),
        ('backgrounds', OrderedDict([
            ('dressing', bg + 'dressing.svg'), ('submit', bg + 'submit.svg'), ('judging', bg + 'judging.svg'),
            ('result', bg + 'result.svg'), ('cycle', [bg + name + '.svg' for name in CYCLE[mode]])])),
        ('collections', collections(mode, cats)),
    ])


class _Compact(list):
    """A list written on one line inside the indented catalogue (the colour palettes would
    otherwise take a line per field and triple the file)."""


def catalogue_json(mode):
    assert mode in MODES
    c = catalogue(mode)
    assert sorted(c['layerOrder']) == sorted(CATEGORIES[mode])
    compact = []

    def mark(o):
        if isinstance(o, _Compact):
            compact.append(json.dumps(list(o), separators=(',', ':'), ensure_ascii=False))
            return '@@compact%d@@' % (len(compact) - 1)
        if isinstance(o, dict):
            return OrderedDict((k, mark(v)) for k, v in o.items())
        if isinstance(o, list):
            return [mark(v) for v in o]
        return o

    text = json.dumps(mark(c), indent=2, ensure_ascii=False) + '\n'
    for i, raw in enumerate(compact):
        text = text.replace('"@@compact%d@@"' % i, raw)
    return text
