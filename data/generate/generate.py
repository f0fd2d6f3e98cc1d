#!/usr/bin/env python3
"""Writes the rows of astro.adb as one isql script (ISO 8859-1):

    generate.py --data DATA_DIR --atlas NODE_MODULES --out astro-data.sql

and checks, for places all over the atlas and dates from 1850 to 2100,
that the program's time-zone lookup over the generated TIME1/TIME2 rows
gives the UT offset of the place's zone."""
import argparse
import datetime
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import atlas        # noqa: E402
import countries    # noqa: E402
import points       # noqa: E402
import timezones    # noqa: E402
from packed import packed_zone_from_utoff, sql_num, sql_text  # noqa: E402

BATCH = 250  # statements per EXECUTE BLOCK (at most 256 contexts, 64 KB of text)


def log(text):
    print(text, file=sys.stderr)


class Script:
    """Collects INSERT statements and writes them in EXECUTE BLOCKs."""

    def __init__(self, path):
        self.f = open(path, "w", encoding="latin-1")
        self.f.write("SET AUTODDL OFF;\nSET TERM ^ ;\n")
        self.pending = []
        self.count = {}

    def insert(self, table, columns, values):
        if any(isinstance(v, str) and "^" in v for v in values):
            raise ValueError("%s: text with the block terminator ^: %r" % (table, values))
        cells = ", ".join(sql_text(v) if isinstance(v, str)
                          else "DATE '%s'" % v.isoformat() if isinstance(v, datetime.date)
                          else sql_num(v) for v in values)
        self.pending.append("INSERT INTO %s (%s) VALUES (%s);" % (table, ", ".join(columns), cells))
        self.count[table] = self.count.get(table, 0) + 1
        if len(self.pending) >= BATCH or sum(len(s) for s in self.pending) > 48000:
            self.flush()

    def flush(self):
        if self.pending:
            self.f.write("EXECUTE BLOCK AS BEGIN\n" + "\n".join(self.pending) + "\nEND^\n")
            self.pending = []

    def close(self):
        self.flush()
        self.f.write("COMMIT^\nSET TERM ; ^\n")
        self.f.close()


def check_zones(places, time1, time2, samples, seed=2026):
    """The lookup over the generated rows against the offsets of Python's
    own reading of the system's zone files (zoneinfo), at random places and
    moments from 1850 to 2100 that lie at least two hours from a change and
    outside local mean time. Both ways of summing S and ADJUST must agree.
    Returns the number of misses."""
    from zoneinfo import ZoneInfo
    rng = random.Random(seed)
    t2, t1 = {}, {}
    for r in time2:
        t2.setdefault(r[0], []).append(r)
    for r in time1:
        t1.setdefault(r[0], []).append(r)
    misses = checked = 0
    while checked < samples:
        name, country, state, lon, zone = rng.choice(places)
        day = datetime.date(1850, 1, 1) + datetime.timedelta(days=rng.randrange(0, 91310))
        hour = rng.randrange(0, 24)
        tz = ZoneInfo(zone)
        local = datetime.datetime(day.year, day.month, day.day, hour, 30, tzinfo=tz)
        ut = local.astimezone(datetime.timezone.utc)
        around = {(ut + datetime.timedelta(hours=k)).astimezone(tz).utcoffset() for k in (-2, -1, 0, 1, 2)}
        if len(around) > 1 or local.tzname() == "LMT":
            continue
        checked += 1
        expected = packed_zone_from_utoff(local.utcoffset().total_seconds())
        rows1 = t1.get(country, [])
        rows2 = [r for tab in {x[4] for x in rows1} for r in t2[tab]]
        plain, _ = timezones.lookup(rows1, rows2, country, state, day, hour, lon)
        by_minutes, _ = timezones.lookup(rows1, rows2, country, state, day, hour, lon, minutes=True)
        if abs(plain - expected) > 0.005 or abs(by_minutes - expected) > 0.005:
            misses += 1
            if misses <= 10:
                log("zone check: %s (%s) %s %02d h: lookup %.2f / %.2f, zone files %.2f"
                    % (name, zone, day, hour, plain, by_minutes, expected))
    return misses


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--data", required=True)
    ap.add_argument("--atlas", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--check-samples", type=int, default=4000)
    args = ap.parse_args()

    out = Script(args.out)
    rows, english, codes = countries.country_rows(args.data)
    for r in rows:
        out.insert("COUNTRY", ("COUNTRY", "CODE", "LANGUAGE"), r)

    zones = timezones.ZoneTables()
    states, cities, city_zones, time1, n_places = atlas.build(args.atlas, codes, english, zones, log)
    for r in states:
        out.insert("STATE", ("CODE", "COUNTRY", "STATE"), r)
    for r in cities:
        out.insert("CITY", ("CITY", "COUNTRY", "STATE", "LATITUDE", "LONGITUDE", "POPULATION"), r)
    for r in time1:
        out.insert("TIME1", ("COUNTRY", "STATE", "DT", "ADJUST", "TAB"), r)
    time2 = []
    for tab, trows in zones.tables:
        for day, hour, adjust in trows:
            time2.append((tab, day, hour, adjust, 0))
    for r in time2:
        out.insert("TIME2", ("TAB", "DT", "TM", "ADJUST", "ASK"), r)

    for row in points.planet_rows(args.data):
        cols = points.PLANET_COLUMNS
        out.insert("PLANETS", tuple('"OFFSET"' if c == "OFFSET" else c for c in cols),
                   tuple(row[c] for c in cols))
    for r in points.star_rows(args.data):
        out.insert("STARS", ("NAME", "NUM", "TYP", "PLUS1", "PLUS2", "MINUS", "DIVIDER", "VAL",
                             '"OFFSET"', "LONGITUDE", "LATITUDE", "MAGNITUDE"), r)
    out.close()

    log("generate: %d GeoNames places read, %d zones in %d time tables"
        % (n_places, len(zones.by_zone), len(zones.tables)))
    for table, n in sorted(out.count.items()):
        log("generate: %-8s %7d rows" % (table, n))

    if args.check_samples:
        picks = [(c[0], c[1], c[2], c[4], z) for c, z in zip(cities, city_zones)]
        misses = check_zones(picks, time1, time2, args.check_samples)
        log("generate: zone check of %d places and dates, %d misses" % (args.check_samples, misses))
        if misses:
            sys.exit(1)


if __name__ == "__main__":
    main()
