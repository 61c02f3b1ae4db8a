#!/usr/bin/env python3
"""The balance goals, measured from the autoplay reports of bench/run and printed beside their
targets. Usage: balance_goals.py REPORT.json... (any mix of strategies and seeds; each strategy's
reports are pooled: wins and contests summed over its seeds). Prints one row per goal and exits 1
when a goal is missed or a needed strategy has no report. Standard library only."""
import json
import sys

MODES = ['TrendyDressUp', 'StyleAndFashionDressUp', 'SummerFashion', 'PakistanOutfits']
# The longest losing streak in which no upgrade could be bought; longer is a dead end.
DEAD_END = 8


def pooled(reports, first, last, mode=None):
    """Wins and contests of the contests numbered first..last, summed over the reports."""
    wins = contests = 0
    for r in reports:
        part = r['modes'][mode] if mode else r['overall']
        for b in part['winRateByContestNumber']:
            if b['from'] >= first and b['to'] <= last:
                wins += b['wins']
                contests += b['contests']
    return wins, contests


def rate(reports, first, last, mode=None):
    wins, contests = pooled(reports, first, last, mode)
    return wins / contests if contests else None


def main(paths):
    groups = {}
    for p in paths:
        with open(p, encoding='utf-8') as fh:
            r = json.load(fh)
        groups.setdefault(r['strategy'], []).append(r)
    rows = []  # (goal, measured text, target text, ok)

    def pct(v):
        return 'n/a' if v is None else '%.1f %%' % (100 * v)

    best, random = groups.get('best', []), groups.get('random', [])
    v = rate(best, 1, 20)
    rows.append(('best, contests 1-20: wins', pct(v), '35-60 %', v is not None and 0.35 <= v <= 0.60))
    v = rate(best, 81, 100)
    rows.append(('best, contests 81-100: wins', pct(v), '>= 60 %', v is not None and v >= 0.60))
    v = rate(random, 1, 20)
    rows.append(('random, contests 1-20: wins', pct(v), '>= 15 %', v is not None and v >= 0.15))
    # The modes' early odds under best: the first hundred contests, where the wardrobes differ.
    by_mode = [rate(best, 1, 100, m) for m in MODES]
    known = [x for x in by_mode if x is not None]
    spread = (max(known) - min(known)) if len(known) == len(MODES) else None
    detail = '' if spread is None else ' (%s)' % ', '.join('%.0f' % (100 * x) for x in by_mode)
    rows.append(('best, contests 1-100: widest gap between two modes',
                 'n/a' if spread is None else '%.1f points%s' % (100 * spread, detail), '<= 10 points',
                 spread is not None and spread <= 0.10))
    whole = [rate(best, 1, 10 ** 9, m) for m in MODES]
    gap = (max(whole) - min(whole)) if best and None not in whole else None
    rows.append(('best, every contest: widest gap between two modes',
                 'n/a' if gap is None else '%.1f points' % (100 * gap), '<= 10 points', gap is not None and gap <= 0.10))
    for strategy in ('random', 'best', 'saver'):
        reports = groups.get(strategy, [])
        worst = max((r['overall']['longestLosingStreakWithoutAffordableUpgrade'] for r in reports), default=None)
        rows.append(('%s: longest losing streak without an affordable upgrade' % strategy,
                     'n/a' if worst is None else str(worst), '<= %d' % DEAD_END,
                     worst is not None and worst <= DEAD_END))

    counts = ', '.join('%s %d x %d contests' % (s, len(rs), min(r['contests'] for r in rs))
                       for s, rs in sorted(groups.items()))
    print('balance goals, pooled over seeds (%s)' % counts)
    width = max(len(r[0]) for r in rows)
    for goal, measured, target, ok in rows:
        print('%-*s  %28s  %14s  %s' % (width, goal, measured, target, 'ok' if ok else 'MISSED'))
    # What else the reports say, for the README's balance section.
    for s, rs in sorted(groups.items()):
        firsts = [r['overall']['contestsUntilFirstCoinPurchase'] for r in rs]
        streak = max(r['overall']['longestLosingStreak'] for r in rs)
        wins = sum(r['overall']['wins'] for r in rs)
        played = sum(r['overall']['contests'] for r in rs)
        print('  %s: %s of all contests won, longest losing streak %d, first coin purchase in contest %s'
              % (s, pct(wins / played if played else None), streak, '/'.join(str(f) for f in firsts)))
    missed = sum(1 for r in rows if not r[3])
    print('%d balance goal(s) missed' % missed)
    return 1 if missed else 0


if __name__ == '__main__':
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
