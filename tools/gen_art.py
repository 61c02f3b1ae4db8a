#!/usr/bin/env python3
"""Generates all of Dress Duel's SVG art and the per-mode item catalogues into assets/.

Standard library only. Run from anywhere:  python3 tools/gen_art.py [--only items|ui|...]
The output is committed; the game build does not run this script.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from artgen import figure, modes  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, '..', 'assets'))


def write(rel, text):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as fh:
        fh.write(text)


def gen_figure():
    write('art/figure/body.svg', figure.draw_body('player'))
    write('art/figure/body_opponent.svg', figure.draw_body('opponent'))
    write('art/figure/default_hair.svg', figure.draw_default_hair())


def gen_items(only_mode=None, only_cat=None):
    n = 0
    for mode in modes.MODES:
        if only_mode and mode != only_mode:
            continue
        for cat in modes.CATEGORIES[mode]:
            if only_cat and cat != only_cat:
                continue
            for i in range(modes.ITEMS_PER_STRIP):
                write('art/items/%s/%s/%02d.svg' % (mode, cat, i), modes.render_item(mode, cat, i))
                n += 1
    return n


def gen_rest(which):
    from artgen import catalogue
    if which in (None, 'catalogues'):
        for mode in modes.MODES:
            write('catalogues/%s.json' % mode, catalogue.catalogue_json(mode))
        if which == 'catalogues':
            return
    from artgen import scenes, ui
    if which in (None, 'icons'):
        for name, text in ui.icons().items():
            write('art/icons/%s.svg' % name, text)
    if which in (None, 'ui'):
        for name, text in ui.ui_art().items():
            write('art/ui/%s.svg' % name, text)
    if which in (None, 'backgrounds'):
        for mode in modes.MODES:
            for name, text in scenes.backgrounds(mode).items():
                write('art/backgrounds/%s/%s.svg' % (mode, name), text)
    if which in (None, 'avatars'):
        for i in range(8):
            write('art/avatars/avatar_%02d.svg' % i, scenes.avatar(i))
    if which in (None, 'flags'):
        for i in range(8):
            write('art/flags/flag_%02d.svg' % i, scenes.flag(i))
    if which in (None, 'cards'):
        for mode in modes.MODES:
            write('art/cards/%s.svg' % mode, scenes.card(mode))


ALLOWED = {'svg', 'defs', 'linearGradient', 'radialGradient', 'stop', 'g', 'path', 'rect', 'circle', 'ellipse',
           'line', 'polyline', 'polygon'}


def check():
    """Checks every generated SVG against the renderer's limits and every catalogue against
    the files on disk. Returns the number of problems found."""
    import json
    import xml.etree.ElementTree as ET
    problems = []
    ns = '{http://www.w3.org/2000/svg}'
    generated = ['art/figure', 'art/items', 'art/icons', 'art/backgrounds', 'art/avatars', 'art/flags', 'art/cards',
                 'art/ui']
    count = 0
    for top in generated:
        for root, _, files in os.walk(os.path.join(ASSETS, top)):
            for fn in files:
                if not fn.endswith('.svg'):
                    continue
                path = os.path.join(root, fn)
                rel = os.path.relpath(path, ASSETS)
                count += 1
                try:
                    tree = ET.parse(path)
                except ET.ParseError as e:
                    problems.append('%s: not well-formed XML (%s)' % (rel, e))
                    continue
                el = tree.getroot()
                for a in ('width', 'height', 'viewBox'):
                    if a not in el.attrib:
                        problems.append('%s: no %s' % (rel, a))
                ids = set()
                for e in el.iter():
                    tag = e.tag.replace(ns, '')
                    if tag not in ALLOWED:
                        problems.append('%s: element <%s> is not allowed' % (rel, tag))
                    if tag in ('linearGradient', 'radialGradient'):
                        if e.get('gradientUnits') != 'userSpaceOnUse':
                            problems.append('%s: gradient without userSpaceOnUse' % rel)
                        ids.add(e.get('id'))
                for e in el.iter():
                    for v in e.attrib.values():
                        if v.startswith('url(#') and v[5:-1] not in ids:
                            problems.append('%s: reference %s has no gradient' % (rel, v))
    for mode in modes.MODES:
        cpath = os.path.join(ASSETS, 'catalogues', mode + '.json')
        with open(cpath, encoding='utf-8') as fh:
            cat = json.load(fh)
        names = [c['name'] for c in cat['categories']]
        if names != modes.CATEGORIES[mode]:
            problems.append('%s: categories %s' % (mode, names))
        if sorted(cat['layerOrder']) != sorted(names):
            problems.append('%s: layerOrder does not list each category once' % mode)
        refs = [cat['body'], cat['opponentBody'], cat['defaultHair']]
        refs += [v for k, v in cat['backgrounds'].items() if k != 'cycle'] + cat['backgrounds']['cycle']
        for c in cat['categories']:
            refs.append(c['icon'])
            if len(c['items']) != modes.ITEMS_PER_STRIP:
                problems.append('%s/%s: %d items' % (mode, c['name'], len(c['items'])))
            for it in c['items']:
                refs.append(it['art'])
                # Free items carry one too: a save from another catalogue may hold them locked.
                if it['videoUnlock'] == it['coinsUnlock']:
                    problems.append('%s: %s unlock kind' % (it['art'], 'a second' if it['videoUnlock'] else 'no'))
                if it['coinsUnlock'] and it['requiredCoins'] <= 0:
                    problems.append('%s: coin unlock without a price' % it['art'])
        for r in refs:
            if not os.path.isfile(os.path.join(ASSETS, r)):
                problems.append('%s: missing %s' % (mode, r))
    for p in problems:
        print('problem:', p)
    print('checked %d SVG files and %d catalogues: %d problems' % (count, len(modes.MODES), len(problems)))
    return len(problems)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--only', choices=['figure', 'items', 'icons', 'ui', 'backgrounds', 'avatars', 'flags', 'cards',
                                       'catalogues'])
    ap.add_argument('--mode', help='items of one mode only')
    ap.add_argument('--cat', help='items of one category only')
    ap.add_argument('--check', action='store_true', help='only check the generated files')
    a = ap.parse_args()
    if a.check:
        sys.exit(1 if check() else 0)
    if a.only in (None, 'figure'):
        gen_figure()
    if a.only in (None, 'items'):
        print('items:', gen_items(a.mode, a.cat))
    if a.only not in ('figure', 'items'):
        gen_rest(a.only)


if __name__ == '__main__':
    main()
