#!/usr/bin/env python3
"""The VAL rows of astro.adb: a score for each of the eight life domains
(INTELLECT, ACT, SENSIBILITY, LOVE, HEALTH, SOCIAL, JOB, MONEY) for each
point in a sign (TYP 1), point in a house (TYP 2) and aspect (TYP 3) of
section 0, by the rule described in README.md.

    values.py rows               writes val-rows.tsv (the readable table)
    values.py sql --out FILE     writes val-rows.tsv's rows as an isql script
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SECTION = 0
DOMAINS = ("INTELLECT", "ACT", "SENSIBILITY", "LOVE", "HEALTH", "SOCIAL", "JOB", "MONEY")
I, A, S, L, H, SO, J, M = range(8)

# What each point stands for: its weight (1 to 3) in the domains it rules,
# after the meanings astrology gives it.
AFFINITY = {
    1:  {A: 2, H: 3, SO: 2, J: 2},          # Sun: vitality, will, recognition
    2:  {S: 3, L: 1, H: 2, SO: 1},          # Moon: feelings, family, body rhythms
    3:  {I: 3, SO: 1, J: 2, M: 1},          # Mercury: mind, exchange, trade
    4:  {L: 3, S: 2, SO: 2, M: 2},          # Venus: love, taste, pleasure, goods
    5:  {A: 3, H: 2, J: 1, L: 1},           # Mars: action, energy, desire
    6:  {I: 1, SO: 2, J: 2, M: 3, H: 1},    # Jupiter: growth, fortune, standing
    7:  {J: 3, A: 1, I: 1, M: 1},           # Saturn: duty, structure, effort
    8:  {I: 2, A: 2, SO: 1},                # Uranus: originality, change
    9:  {S: 3, I: 1, L: 1},                 # Neptune: imagination, ideals
    10: {A: 2, S: 2, M: 1, L: 1},           # Pluto: power, transformation
    11: {L: 2, S: 2},                       # Lilith: desire, the refused
    12: {SO: 2, J: 1, I: 1},                # node: direction, encounters
    13: {A: 2, H: 2, SO: 1},                # Ascendant: body, manner
    22: {J: 3, SO: 2, M: 1},                # Midheaven: vocation, standing
    25: {H: 2, S: 2, I: 1},                 # Chiron: wound and healing
    26: {H: 2, S: 1, M: 1},                 # Ceres: nourishment, care
    27: {I: 3, J: 1},                       # Pallas: wisdom, strategy
    28: {L: 3, SO: 1},                      # Juno: partnership
    29: {J: 2, H: 1},                       # Vesta: dedication, focus
    49: {M: 2, H: 1, J: 1},                 # Part of Fortune: ease, prosperity
}

# Nature of a point in a house: +2 the benefics, +1 the lights and the
# neutral points, 0 the slow transformers, -1 the malefics.
NATURE = {1: 1, 2: 1, 3: 1, 4: 2, 5: -1, 6: 2, 7: -1, 8: 0, 9: 0, 10: 0, 11: -1, 12: 1,
          13: 1, 22: 1, 25: 0, 26: 1, 27: 1, 28: 1, 29: 1, 49: 2}

# Dignities of the Sun to Pluto (traditional rulerships and exaltations;
# Uranus, Neptune and Pluto by their modern rulerships): sign numbers.
DOMICILE = {1: (5,), 2: (4,), 3: (3, 6), 4: (2, 7), 5: (1, 8), 6: (9, 12), 7: (10, 11),
            8: (11,), 9: (12,), 10: (8,)}
EXALTATION = {1: 1, 2: 2, 4: 12, 5: 10, 6: 4, 7: 7}


def opposite(sign):
    return (sign + 5) % 12 + 1


def dignity(point, sign):
    """+2 domicile, +1 exaltation, -1 detriment, -2 fall, 0 otherwise."""
    if sign in DOMICILE.get(point, ()):
        return 2
    if EXALTATION.get(point) == sign:
        return 1
    if any(opposite(s) == sign for s in DOMICILE.get(point, ())):
        return -1
    if point in EXALTATION and opposite(EXALTATION[point]) == sign:
        return -2
    return 0


# The element of a sign favours two domains: fire action and health, earth
# work and money, air intellect and social life, water sensibility and love.
ELEMENT_DOMAINS = {0: (A, H), 1: (J, M), 2: (I, SO), 3: (S, L)}


def element_favours(sign, domain):
    return domain in ELEMENT_DOMAINS[(sign - 1) % 4]


# The domains of the houses: 2 the house's main matter, 1 a secondary one.
HOUSE_DOMAINS = {
    1: {A: 2, H: 2}, 2: {M: 2, S: 1}, 3: {I: 2, SO: 1}, 4: {S: 2, L: 1},
    5: {L: 2, A: 1}, 6: {H: 2, J: 2}, 7: {L: 2, SO: 2}, 8: {M: 2, S: 1},
    9: {I: 2, SO: 1}, 10: {J: 2, SO: 1}, 11: {SO: 2, I: 1}, 12: {S: 2, H: 1},
}
# The traditionally difficult houses take one point off their main matters.
DIFFICULT_HOUSES = (6, 8, 12)

# Harmony of the aspect kinds 1 to 12: the conjunction takes the sign of
# the two points' natures (positive when they add up to 0 or more).
HARMONY = {1: None, 2: 1, 3: -2, 4: 2, 5: -2, 6: 1, 7: -1, 8: 1, 9: -1, 10: -1, 11: 1, 12: 0}

SIGN_POINTS = [p for p in sorted(AFFINITY)]
ASPECT_POINTS = list(range(1, 14)) + [22, 25, 26, 27, 28, 29]


def clamp(v):
    return max(-9, min(9, v))


def sign_row(point, sign):
    d = dignity(point, sign)
    row = []
    for domain in range(8):
        base = AFFINITY[point].get(domain, 0)
        row.append(clamp(base + d + (1 if element_favours(sign, domain) else 0)) if base else 0)
    return row


def house_row(point, house):
    row = []
    for domain in range(8):
        weight = HOUSE_DOMAINS[house].get(domain, 0)
        v = weight * NATURE[point]
        if weight:
            v += AFFINITY[point].get(domain, 0)
        if house in DIFFICULT_HOUSES and weight == 2:
            v -= 1
        row.append(clamp(v))
    return row


def aspect_row(p, q, kind):
    h = HARMONY[kind]
    if h is None:
        h = 2 if NATURE[p] + NATURE[q] >= 0 else -2
    return [clamp(h * max(AFFINITY[p].get(d, 0), AFFINITY[q].get(d, 0))) for d in range(8)]


def rows():
    for p in SIGN_POINTS:
        for s in range(1, 13):
            yield (SECTION, 1, p, s, 0, sign_row(p, s))
    for p in SIGN_POINTS:
        for h in range(1, 13):
            yield (SECTION, 2, p, h, 0, house_row(p, h))
    for i, p in enumerate(ASPECT_POINTS):
        for q in ASPECT_POINTS[i + 1:]:
            for k in range(1, 13):
                yield (SECTION, 3, p, q, k, aspect_row(p, q, k))


COLUMNS = ("SECTION", "TYP", "PLANET1", "PLANET2", "ASPECT") + DOMAINS


def cmd_rows(_args):
    with open(os.path.join(HERE, "val-rows.tsv"), "w") as f:
        f.write("# The VAL rows of astro.adb, written by values.py from the rule in README.md.\n")
        f.write("\t".join(COLUMNS) + "\n")
        for section, typ, p1, p2, aspect, values in rows():
            f.write("\t".join(str(v) for v in (section, typ, p1, p2, aspect, *values)) + "\n")


def read_table(path):
    with open(path) as f:
        lines = [l.rstrip("\n") for l in f if l.strip() and not l.startswith("#")]
    header = lines[0].split("\t")
    if tuple(header) != COLUMNS:
        raise SystemExit("%s: unexpected columns %s" % (path, header))
    return [[int(c) for c in l.split("\t")] for l in lines[1:]]


def cmd_sql(args):
    table = read_table(os.path.join(HERE, "val-rows.tsv"))
    with open(args.out, "w") as out:
        out.write("SET AUTODDL OFF;\nSET TERM ^ ;\n")
        out.write("EXECUTE BLOCK AS BEGIN\nDELETE FROM VAL;\nEND^\n")
        for start in range(0, len(table), 200):
            out.write("EXECUTE BLOCK AS BEGIN\n")
            for r in table[start:start + 200]:
                out.write("INSERT INTO VAL (%s) VALUES (%s);\n"
                          % (", ".join(COLUMNS), ", ".join(str(v) for v in r)))
            out.write("END^\n")
        out.write("COMMIT^\nSET TERM ; ^\n")
    print("values: %d rows" % len(table), file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    sub.add_parser("rows")
    sql = sub.add_parser("sql")
    sql.add_argument("--out", required=True)
    args = parser.parse_args()
    return {"rows": cmd_rows, "sql": cmd_sql}[args.command](args) or 0


if __name__ == "__main__":
    sys.exit(main())
