#!/usr/bin/env python3
"""The English interpretation texts kept in data/texts: the exchange-file
reader (the same reading as the program's import of a section), the list
of keys every file must hold, and the checks a writer runs:

    texts.py required            writes required-keys.txt
    texts.py check [--missing]   reports malformed, duplicate, non-ASCII
                                 and unknown-macro records, and the
                                 number (or the list) of missing keys
    texts.py sql --out FILE      writes the rows as an isql script
                                 (used by load-texts.sh)

File names: s<section>-typ<TYP>-<words>.txt; all files are language 1.
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LANGUAGE = 1

SIGNS = range(1, 13)
HOUSES = range(1, 13)
MAJOR_KINDS = (1, 2, 3, 4, 5)  # conjunction, sextile, square, trine, opposition

# Points whose sign and house the birth-chart analysis looks up: the Sun to
# Pluto, Lilith, the node, the five asteroids and the Part of Fortune (the
# points that a fresh installation shows or can show).
NATAL_POINTS = list(range(1, 13)) + [25, 26, 27, 28, 29, 49]
# Points that take part in the birth chart's aspects by default.
NATAL_ASPECT_POINTS = list(range(1, 14)) + [22]
# Points whose meaning (TYP 6) is written.
MEANING_POINTS = list(range(1, 30)) + [49]
# Synastry: the Sun to Pluto, the node, the Ascendant and the Midheaven.
SYNASTRY_POINTS = list(range(1, 11)) + [12, 13, 22]
TRANSITING = range(1, 11)
NATAL_TARGETS = range(1, 25)
NUMEROLOGY_ITEMS = range(1, 9)
NUMEROLOGY_NUMBERS = list(range(1, 10)) + [11, 22]
ANIMALS = range(1, 13)
ELEMENTS = range(0, 6)  # 0: the animal alone

FILES = {
    "s0-typ0-section.txt": [(0, 0, 0, 0)],
    "s0-typ1-planet-in-sign.txt":
        [(1, 0, 0, 0)] + [(1, p, s, 0) for p in NATAL_POINTS for s in SIGNS],
    "s0-typ2-planet-in-house.txt":
        [(2, 0, 0, 0)] + [(2, p, h, 0) for p in NATAL_POINTS for h in HOUSES],
    "s0-typ3-aspects.txt":
        [(3, 0, 0, 0)] + [(3, a, b, k) for i, a in enumerate(NATAL_ASPECT_POINTS)
                          for b in NATAL_ASPECT_POINTS[i + 1:] for k in MAJOR_KINDS],
    "s0-typ4-cusp-in-sign.txt":
        [(4, 0, 0, 0)] + [(4, h, s, 0) for h in HOUSES for s in SIGNS],
    "s0-typ5-sun-rising.txt":
        [(5, 0, 0, 0)] + [(5, s, a, 0) for s in SIGNS for a in SIGNS],
    "s0-typ6-points.txt": [(6, p, 0, 0) for p in MEANING_POINTS],
    "s0-typ10-chinese.txt": [(10, a, e, 0) for a in ANIMALS for e in ELEMENTS],
    "s0-typ20-numerology.txt":
        [(20, i, n, 0) for i in NUMEROLOGY_ITEMS for n in NUMEROLOGY_NUMBERS],
    "s1-typ0-section.txt": [(0, 0, 0, 0)],
    "s1-typ1-transit-in-sign.txt": [(1, p, s, 0) for p in TRANSITING for s in SIGNS],
    "s1-typ2-transit-in-house.txt": [(2, p, h, 0) for p in TRANSITING for h in HOUSES],
    "s1-typ3-transits.txt":
        [(3, 0, 0, 0)] + [(3, p, n, k) for p in TRANSITING for n in NATAL_TARGETS
                          for k in MAJOR_KINDS if k in (1, 5) or p >= 5],
    "s2-typ0-section.txt": [(0, 0, 0, 0)],
    "s2-typ3-synastry.txt":
        [(3, 0, 0, 0)] + [(3, a, b, k) for i, a in enumerate(SYNASTRY_POINTS)
                          for b in SYNASTRY_POINTS[i:] for k in MAJOR_KINDS],
}

FILE_NAME = re.compile(r"^s(\d+)-typ(\d+)-[a-z0-9-]+\.txt$")


def section_of(name):
    m = FILE_NAME.match(name)
    return int(m.group(1)) if m else None


def key_text(key):
    return "%d.%d.%d.%d" % key


def read_number(line):
    """One number of a header: the run before the first character that is
    not part of a number; the line goes on after that character. An empty
    run (or a blank) leaves the line as it is and gives 0."""
    m = re.match(r"[+-]?\d*", line)
    run = m.group(0)
    if run in ("", "+", "-"):
        return 0, line
    return int(run), line[len(run) + 1:]


def parse_header(line):
    """A header line (first character "#" or "\\") to (key, first text line)."""
    old_form = line[0] == "\\"
    rest = line[1:][:200]
    typ, rest = read_number(rest)
    p1, rest = read_number(rest)
    p2, rest = read_number(rest)
    aspect = 0
    if typ == 3:
        if old_form:
            aspect = p2 % 2
            if aspect == 0 and p2 > 0:
                aspect = 5
            p2 = (p2 + 1) // 2
        else:
            aspect, rest = read_number(rest)
    rest = rest.lstrip("0").lstrip(" ")
    return (typ, p1, p2, aspect), rest


def read_records(path):
    """The records of one exchange file, in file order: (key, text, line
    number); the text as it is stored (lines joined by "<br>", braces as
    square brackets)."""
    records = []
    current = None
    with open(path, "rb") as f:
        data = f.read().decode("latin-1")
    lines = data.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for number, raw in enumerate(lines, 1):
        line = raw.rstrip("\r")
        if line.startswith("#") or line.startswith("\\"):
            key, first = parse_header(line)
            current = [key, [first], number]
            records.append(current)
        elif current is not None:
            current[1].append(line)
    result = []
    for key, text_lines, number in records:
        text = "".join(l + "\n" for l in text_lines)
        text = text.replace("{", "[").replace("}", "]")
        text = text.replace("\r", "").replace("\n", "<br>")
        result.append((key, text, number))
    return result


def text_files():
    return sorted(n for n in os.listdir(HERE) if FILE_NAME.match(n))


MACRO_FIELD = re.compile(r"^\$([NFBDT]|PS\d+|HS\d+)$")
MACRO_CONDITION = re.compile(r"^\?(PS|HS)\d+[ ,;]\d+[ ,;].*$", re.S)


def macro_problems(text):
    """Macro bodies the analysis cannot expand, and stray brackets."""
    problems = []
    depth = 0
    start = 0
    for i, ch in enumerate(text):
        if ch == "[":
            if depth == 0:
                start = i
            depth += 1
        elif ch == "]":
            if depth == 0:
                problems.append("a ']' without '['")
                continue
            depth -= 1
            if depth == 0:
                body = text[start + 1:i]
                if "[" in body:
                    problems.append("nested macro [%s]" % body)
                elif body.startswith("$"):
                    if not MACRO_FIELD.match(body):
                        problems.append("unknown field [%s]" % body)
                elif body.startswith("?"):
                    if not MACRO_CONDITION.match(body):
                        problems.append("malformed condition [%s]" % body)
                elif body.count("|") != 1:
                    problems.append("alternatives need one '|': [%s]" % body)
    if depth:
        problems.append("an unclosed '['")
    return problems


def cmd_required(_args):
    with open(os.path.join(HERE, "required-keys.txt"), "w") as f:
        f.write("; Keys each text file must hold: file name, then TYP.PLANET1.PLANET2.ASPECT.\n")
        f.write("; Written by texts.py required; the test suite reads it.\n")
        for name, keys in FILES.items():
            for key in keys:
                f.write("%s %s\n" % (name, key_text(key)))


def cmd_check(args):
    problems = 0
    present = {}
    for name in text_files():
        path = os.path.join(HERE, name)
        raw = open(path, "rb").read()
        try:
            raw.decode("ascii")
        except UnicodeDecodeError:
            print("%s: not plain ASCII" % name)
            problems += 1
        seen = present.setdefault(name, set())
        for key, text, line in read_records(path):
            where = "%s:%d %s" % (name, line, key_text(key))
            if key in seen:
                print("%s: key written twice" % where)
                problems += 1
            seen.add(key)
            if not text.endswith("<br><br>"):
                print("%s: no empty line after the record" % where)
                problems += 1
            for p in macro_problems(text):
                print("%s: %s" % (where, p))
                problems += 1
    missing = 0
    for name, keys in FILES.items():
        for key in keys:
            if key not in present.get(name, set()):
                missing += 1
                if args.missing:
                    print("missing %s %s" % (name, key_text(key)))
    total = sum(len(k) for k in FILES.values())
    print("%d problems; %d of %d required keys missing" % (problems, missing, total))
    return 1 if problems else 0


def sql_text(text):
    return "'" + text.replace("'", "''") + "'"


def cmd_sql(args):
    rows = {}
    for name in text_files():
        section = section_of(name)
        for key, text, line in read_records(os.path.join(HERE, name)):
            full = (LANGUAGE, section) + key
            if full in rows:
                print("%s:%d %s: key written twice, the last one is kept"
                      % (name, line, key_text(key)), file=sys.stderr)
            rows[full] = text
    with open(args.out, "w", encoding="latin-1") as out:
        out.write("SET AUTODDL OFF;\nSET TERM ^ ;\n")
        out.write("EXECUTE BLOCK AS BEGIN\nDELETE FROM ANALYSIS WHERE LANGUAGE = %d;\nEND^\n"
                  % LANGUAGE)
        pending = []

        def flush():
            if pending:
                out.write("EXECUTE BLOCK AS BEGIN\n" + "\n".join(pending) + "\nEND^\n")
                pending.clear()

        for full, text in sorted(rows.items()):
            pending.append("INSERT INTO ANALYSIS (LANGUAGE, SECTION, TYP, PLANET1, PLANET2, "
                           "ASPECT, TEXT) VALUES (%d, %d, %d, %d, %d, %d, %s);"
                           % (full + (sql_text(text),)))
            if len(pending) >= 200 or sum(len(s) for s in pending) > 40000:
                flush()
        flush()
        out.write("COMMIT^\nSET TERM ; ^\n")
    print("texts: %d rows" % len(rows), file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    sub.add_parser("required")
    check = sub.add_parser("check")
    check.add_argument("--missing", action="store_true")
    sql = sub.add_parser("sql")
    sql.add_argument("--out", required=True)
    args = parser.parse_args()
    return {"required": cmd_required, "check": cmd_check, "sql": cmd_sql}[args.command](args) or 0


if __name__ == "__main__":
    sys.exit(main())
