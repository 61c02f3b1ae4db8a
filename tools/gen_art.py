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
            for i in range(10):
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


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--only', choices=['figure', 'items', 'icons', 'ui', 'backgrounds', 'avatars', 'flags', 'cards',
                                       'catalogues'])
    ap.add_argument('--mode', help='items of one mode only')
    ap.add_argument('--cat', help='items of one category only')
    a = ap.parse_args()
    if a.only in (None, 'figure'):
        gen_figure()
    if a.only in (None, 'items'):
        print('items:', gen_items(a.mode, a.cat))
    if a.only not in ('figure', 'items'):
        gen_rest(a.only)


if __name__ == '__main__':
    main()
