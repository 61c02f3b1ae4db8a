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
# Something is left to play for: the share of colour variants and of collection prizes that the
# best player has not earned by the end of its run.
LEFT_SHARE = 0.25
# Coins nobody can spend: a balance above this while nothing it could buy is left ...
IDLE_COINS = 20000
# ... for at most this many contests in a row.
IDLE_RUN = 30
# A mode's prices carry its payout multiplier, so its coins per minute divided by the multiplier
# (what an hour there buys) is within this share of the four modes' mean.
PER_MINUTE_SPREAD = 0.25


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


def spread3(values):
    """'min / median / max' of per-run values."""
    v = sorted(values)
    return v[0], v[len(v) // 2] if len(v) % 2 else (v[len(v) // 2 - 1] + v[len(v) // 2]) / 2, v[-1]


def left_share(report, key):
    """The share of `key` (leftToEarn's items, variants, collectionPrizes) left at the run's end, or
    None when the report has none of them."""
    part = report.get('leftToEarn', {}).get(key)
    if not part or not part.get('total'):
        return None
    return part['left'] / part['total']


def longest_idle_run(report):
    run = longest = 0
    for coins in report.get('idleCoins', []):
        run = run + 1 if coins > IDLE_COINS else 0
        longest = max(longest, run)
    return longest


def per_minute(reports):
    """Per mode, coins paid per minute of play divided by the mode's payout multiplier, pooled over
    the reports (None for a mode without play)."""
    out = []
    for k, m in enumerate(MODES):
        paid = sum(r['modes'][m]['coinsPaid'] for r in reports)
        seconds = sum(r['modes'][m].get('secondsPlayed') or 0 for r in reports)
        out.append(paid / (seconds / 60) / (k + 1) if seconds > 0 else None)
    return out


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

    # What is left to play for, the coins nobody can spend and what an hour buys in each mode.
    ends = sorted({r['contests'] for r in best})
    at = 'contest %s' % '/'.join(str(e) for e in ends) if ends else 'the end'
    for key, name in (('variants', 'colour variants'), ('collectionPrizes', 'collection prizes')):
        shares = [left_share(r, key) for r in best]
        known = [x for x in shares if x is not None]
        if best and len(known) == len(best):
            lo, mid, hi = spread3(known)
            measured = '%.1f / %.1f / %.1f %%' % (100 * lo, 100 * mid, 100 * hi)
            ok = lo >= LEFT_SHARE
        else:
            measured, ok = 'n/a (none in the catalogues)' if best else 'n/a', False
        rows.append(('best, %s: %s left to earn (min/median/max)' % (at, name), measured,
                     '>= %d %%' % round(100 * LEFT_SHARE), ok))
    runs = [longest_idle_run(r) for r in best]
    if runs:
        lo, mid, hi = spread3(runs)
        measured, ok = '%d / %g / %d' % (lo, mid, hi), hi <= IDLE_RUN
    else:
        measured, ok = 'n/a', False
    rows.append(('best: longest run of contests idle above %s coins (min/median/max)' % format(IDLE_COINS, ','),
                 measured, '<= %d' % IDLE_RUN, ok))
    rates = per_minute(best)
    if best and None not in rates:
        mean = sum(rates) / len(rates)
        worst = max(abs(x / mean - 1) for x in rates)
        measured = '%+.1f %% (%s)' % (100 * max((x / mean - 1 for x in rates), key=abs),
                                       ', '.join('%.0f' % x for x in rates))
        ok = worst <= PER_MINUTE_SPREAD
    else:
        measured, ok = 'n/a', False
    rows.append(('best: coins a minute / payout multiplier per mode, widest from their mean', measured,
                 '+-%d %%' % round(100 * PER_MINUTE_SPREAD), ok))

    counts = ', '.join('%s %d x %d contests' % (s, len(rs), min(r['contests'] for r in rs))
                       for s, rs in sorted(groups.items()))
    print('balance goals, pooled over seeds (%s)' % counts)
    width = max(len(r[0]) for r in rows)
    for goal, measured, target, ok in rows:
        print('%-*s  %30s  %10s  %s' % (width, goal, measured, target, 'ok' if ok else 'MISSED'))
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
