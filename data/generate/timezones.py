"""Time-zone tables TIME1 and TIME2 from the system's IANA database.

Every zone is read with `zdump -v -c 1850,2101 ZONE` (tzdata, libc-bin).
Each distinct zone history becomes one TIME2 table (TAB):

* its first row is dated 1000-01-01, hour 0 and gives the offset in force
  on 1 January 1850, so that any earlier date falls in it too;
* each transition adds a row dated with the local date and hour at which
  the old offset ends (local time before the change, to the nearest hour):
  a chart at that hour or later on that day takes the new offset, the
  repeated hour of an autumn change keeps the summer offset;
* ADJUST is the full UT offset minus the table's standard offset S (packed
  H.MM, west positive), so that the lookup's sum S + ADJUST is the exact
  offset of the period; periods of local mean time ("LMT") carry the code
  254, which makes the lookup take the zone from the chart's longitude.

S is the zone's present standard offset (the smallest UT offset of the
years 2020-2030, so daylight saving never counts as standard) when every
ADJUST over it lies inside -16..16 and gives the same sum whether S and
ADJUST are added as plain numbers (a fraction above .59 then rounded to the
hour) or as hours and minutes; otherwise (odd-minute mean times of the
past, zones that crossed the date line) S is 0 and ADJUST is the full
offset. TIME1 gives S and the TAB per country and state.
"""
import datetime
import functools
import re
import subprocess

FIRST_DATE = datetime.date(1000, 1, 1)
LMT_CODE = 254.0

_LINE = re.compile(
    r"^\S+\s+\w{3} (\w{3})\s+(\d+) (\d\d):(\d\d):(\d\d) (\d+) UT = "
    r"\w{3} (\w{3})\s+(\d+) (\d\d):(\d\d):(\d\d) (\d+) (\S+) isdst=(\d) gmtoff=(-?\d+)$")
_MONTHS = {m: i + 1 for i, m in enumerate(
    ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"])}


def _parse(line):
    m = _LINE.match(line.strip())
    if not m:
        return None
    g = m.groups()
    ut = datetime.datetime(int(g[5]), _MONTHS[g[0]], int(g[1]), int(g[2]), int(g[3]), int(g[4]))
    local = datetime.datetime(int(g[11]), _MONTHS[g[6]], int(g[7]), int(g[8]), int(g[9]), int(g[10]))
    return ut, local, g[12], int(g[13]), int(g[14])


def _fixed_offset(zone):
    out = subprocess.run(["date", "+%z"], env={"TZ": ":" + zone}, capture_output=True,
                         text=True, check=True).stdout.strip()
    sign = -1 if out[0] == "-" else 1
    return sign * (int(out[1:3]) * 3600 + int(out[3:5]) * 60)


@functools.lru_cache(maxsize=None)
def zone_periods(zone):
    """[(start UT, local time at which the old offset ends, utoff, isdst,
    abbreviation)], the first entry having no start (in force in 1850)."""
    out = subprocess.run(["zdump", "-v", "-c", "1850,2101", zone], capture_output=True,
                         text=True, check=True).stdout
    rows = [r for r in (_parse(line) for line in out.splitlines()) if r]
    if not rows:
        off = _fixed_offset(zone)
        return [(None, None, off, 0, "")]
    if len(rows) % 2:
        raise ValueError("zdump output of %s does not come in pairs" % zone)
    periods = []
    for before, after in zip(rows[0::2], rows[1::2]):
        if after[0] - before[0] != datetime.timedelta(seconds=1):
            raise ValueError("unexpected zdump pair for %s at %s" % (zone, after[0]))
        if not periods:
            periods.append((None, None, before[4], before[3], before[2]))
        periods.append((after[0], before[1] + datetime.timedelta(seconds=1),
                        after[4], after[3], after[2]))
    return periods


def standard_offset(periods):
    """Present standard offset in seconds east (see the module text)."""
    lo, hi = datetime.datetime(2020, 1, 1), datetime.datetime(2031, 1, 1)
    current = [p for p in periods if p[0] is not None and lo <= p[0] < hi]
    before = [p for p in periods if p[0] is None or p[0] < lo]
    if before:
        current.append(before[-1])
    return min(p[2] for p in current)


def packed_to_minutes(packed):
    a = abs(packed)
    whole = int(a + 1e-9)
    total = whole * 60 + int(round((a - whole) * 100))
    return -total if packed < 0 else total


def decimal_sum(s, a):
    """S + ADJUST as plain numbers, then a fraction above .59 rounded to the
    hour (the lookup's own rule)."""
    z = s + a
    if abs(z) - int(abs(z)) > 0.59 + 1e-9:
        z = float(round(z))
    return round(z, 2)


def minute_sum(s, a):
    """S + ADJUST added as hours and minutes."""
    from packed import packed_from_minutes
    return packed_from_minutes(packed_to_minutes(s) + packed_to_minutes(a))


def _sums_agree(s, a, total):
    """ADJUST a over S gives the offset total whether the two are added as
    plain numbers or as hours and minutes, and stays inside -16..16."""
    return abs(a) <= 16 and decimal_sum(s, a) == round(total, 2) == minute_sum(s, a)


def _adjust_over(s, total):
    """The ADJUST that gives total over S under both sums, or None."""
    from packed import packed_from_minutes
    for a in (packed_from_minutes(packed_to_minutes(total) - packed_to_minutes(s)),
              round(total - s, 2)):
        if _sums_agree(s, a, total):
            return a
    return None


def zone_table(zone):
    """(S packed, [(date, hour, ADJUST)]) of one zone."""
    from packed import packed_zone_from_utoff
    periods = zone_periods(zone)
    std = packed_zone_from_utoff(standard_offset(periods))

    def full(p):
        return LMT_CODE if p[4] == "LMT" else packed_zone_from_utoff(p[2])

    totals = [full(p) for p in periods]
    if any(_adjust_over(std, t) is None for t in totals if t != LMT_CODE):
        std = 0.0

    def adjust(total):
        return total if total == LMT_CODE else _adjust_over(std, total)

    rows = [(FIRST_DATE, 0, adjust(totals[0]))]
    for p, total in zip(periods[1:], totals[1:]):
        value = adjust(total)
        if value == rows[-1][2]:
            continue
        end = p[1]
        hour = end.hour + (1 if end.minute >= 30 else 0)
        day = end.date()
        if hour == 24:
            day, hour = day + datetime.timedelta(days=1), 0
        if day == rows[-1][0] and hour <= rows[-1][1]:
            rows[-1] = (day, rows[-1][1], value)
        else:
            rows.append((day, hour, value))
        # The lookup steps back at most one row within a day: keep the
        # first and the last change of a day.
        if len(rows) >= 3 and rows[-3][0] == rows[-2][0] == rows[-1][0]:
            del rows[-2]
        if len(rows) >= 2 and rows[-1][2] == rows[-2][2]:
            rows.pop()
    return std, rows


class ZoneTables:
    """Numbers the distinct zone histories as TIME2 tables 1, 2, ..."""

    def __init__(self):
        self.by_zone = {}      # zone -> (S, TAB)
        self.by_rows = {}      # (S, rows) -> TAB
        self.tables = []       # [(TAB, rows)]

    def tab(self, zone):
        if zone not in self.by_zone:
            std, rows = zone_table(zone)
            key = (std, tuple(rows))
            if key not in self.by_rows:
                self.by_rows[key] = len(self.tables) + 1
                self.tables.append((self.by_rows[key], rows))
            self.by_zone[zone] = (std, self.by_rows[key])
        return self.by_zone[zone]


def lookup(time1_rows, time2_rows, country, state, date, hour, longitude, minutes=False):
    """The reference lookup of the program, over plain row lists: the zone
    (packed, west positive) and whether it is sure. TIME1 rows are
    (COUNTRY, STATE, DT, ADJUST, TAB), TIME2 rows (TAB, DT, TM, ADJUST, ASK).
    Used by the generator's self-check and the data tests' expectations."""
    t1 = sorted(r for r in time1_rows if r[0] == country)
    i = next((k for k, r in enumerate(t1) if r[1] == state), None)
    by_state = i is not None
    if i is None:
        i = 0 if t1 else None
    if i is None:
        zone, sure, s = 255.0, False, 0.0
    else:
        if by_state:
            while i < len(t1) - 1 and t1[i][1] == state and t1[i][2] < date:
                i += 1
            if t1[i][1] != state:
                i -= 1
        else:
            while i < len(t1) - 1 and t1[i][2] < date:
                i += 1
        if t1[i][2] > date and i > 0:
            i -= 1
        s, tab = t1[i][3], t1[i][4]
        t2 = sorted((r for r in time2_rows if r[0] == tab), key=lambda r: (r[1], r[2]))
        j = 0
        while j < len(t2) - 1 and t2[j][1] <= date:
            j += 1
        if t2[j][1] > date and j > 0:
            j -= 1
        if t2[j][1] == date and t2[j][2] > hour and j > 0:
            j -= 1
        zone, sure = t2[j][3], t2[j][4] != -1
    if -16 <= zone <= 16:
        zone = minute_sum(s, zone) if minutes else s + zone
    elif round(zone) == 254:
        deg = int(longitude) + (longitude - int(longitude)) * 100 / 60
        hours = deg / 15
        zone = int(hours) + (hours - int(hours)) * 0.6
    else:
        zone, sure = float(round(longitude / 15)), False
    if abs(zone) - int(abs(zone)) > 0.59 + 1e-9:
        zone = float(round(zone))
    return round(zone, 2), sure
