#!/usr/bin/python3
"""The page's fonts: the DejaVu faces cut down to the characters the game can show.

The characters are every one in the program's string literals (src/) and in its content files
(assets/, the catalogues and the offline promo catalogue), plus what a player may type as a name
or meet in a downloaded catalogue: Latin letters with their accents, common punctuation, arrows and
currency signs. Uses Debian's fonttools (pyftsubset); the outlines and hinting are kept, so text
looks as it does with the whole fonts.

  subset-fonts.py OUT_DIR SRC_ROOT FONT...   writes OUT_DIR/<font name>, then checks each
  subset-fonts.py --chars SRC_ROOT           prints the characters the fonts keep, one per line
                                             as a hexadecimal code point
  subset-fonts.py --shown SRC_ROOT           the same for the characters of the game's strings
"""
import json
import pathlib
import re
import subprocess
import sys

# What a player can type, and what a downloaded catalogue may reasonably hold. The spacing
# modifiers and combining accents (U+02B0 to U+036F) also keep the text's shaping exactly that of
# the whole fonts: without them the same strings are laid out a pixel apart.
RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x2B0, 0x36F), (0x2010, 0x2027), (0x2030, 0x2044), (0x20AC, 0x20AC),
          (0x2122, 0x2122), (0x2190, 0x2199), (0x2212, 0x2212)]
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPE = re.compile(r'\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})')


def literal_chars(text):
    out = set()
    for m in LITERAL.finditer(text):
        body = m.group(1)
        for e in ESCAPE.finditer(body):
            out.add(int(e.group(1) or e.group(2), 16))
        out.update(ord(c) for c in ESCAPE.sub('', body))
    return out


def json_chars(value):
    if isinstance(value, str):
        return {ord(c) for c in value}
    if isinstance(value, dict):
        return set().union(*(json_chars(k) | json_chars(v) for k, v in value.items())) if value else set()
    if isinstance(value, list):
        return set().union(*(json_chars(v) for v in value)) if value else set()
    return set()


def shown_chars(root):
    """The characters of the program's strings and content files."""
    root = pathlib.Path(root)
    chars = set()
    for path in sorted((root / 'src').rglob('*')):
        if path.suffix in ('.cpp', '.h'):
            chars |= literal_chars(path.read_text(encoding='utf-8'))
    for path in sorted((root / 'assets').rglob('*.json')):
        chars |= json_chars(json.loads(path.read_text(encoding='utf-8')))
    # Control characters and escapes' leftovers draw nothing.
    return {c for c in chars if c >= 0x20 and not 0xD800 <= c <= 0xDFFF}


def needed_chars(root):
    chars = shown_chars(root)
    for lo, hi in RANGES:
        chars.update(range(lo, hi + 1))
    return sorted(chars)


def covered(font_path):
    from fontTools.ttLib import TTFont
    return set(TTFont(font_path).getBestCmap().keys())


def main(argv):
    if len(argv) == 2 and argv[0] in ('--chars', '--shown'):
        for c in (needed_chars(argv[1]) if argv[0] == '--chars' else sorted(shown_chars(argv[1]))):
            print('%04X' % c)
        return 0
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    out, root, fonts = pathlib.Path(argv[0]), argv[1], argv[2:]
    out.mkdir(parents=True, exist_ok=True)
    chars = needed_chars(root)
    unicodes = ','.join('%04X' % c for c in chars)
    for font in fonts:
        full = covered(font)
        target = out / pathlib.Path(font).name
        subprocess.run(['pyftsubset', font, '--unicodes=' + unicodes, '--output-file=' + str(target),
                        '--layout-features=*', '--legacy-kern', '--name-IDs=*', '--notdef-outline',
                        '--glyph-names', '--symbol-cmap'], check=True)
        # A character the whole font has must be in its subset; a string's character the whole
        # font lacks would show as a box, so the build stops and names it.
        missing = [c for c in chars if c in full and c not in covered(target)]
        if missing:
            print('%s: the subset lacks %s' % (target, ' '.join('U+%04X' % c for c in missing)), file=sys.stderr)
            return 1
        absent = sorted(c for c in shown_chars(root) if c not in full)
        if absent:
            print('%s has no glyph for %s' % (font, ' '.join('U+%04X' % c for c in absent)), file=sys.stderr)
            return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
