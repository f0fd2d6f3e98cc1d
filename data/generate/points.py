"""PLANETS rows from data/points/planets.tsv and STARS rows from the
fixed-star and Arabic-part tables of data/stars/."""
import math
import os

from countries import read_tsv

# Mean obliquity of the ecliptic at J2000.0: 23 deg 26' 21.448" (IAU 1976,
# J. H. Lieske et al., Astron. Astrophys. 58, 1977).
OBLIQUITY_J2000_DEG = 23.0 + 26.0 / 60 + 21.448 / 3600

PLANET_COLUMNS = ("NUM NAME SHORTNAME VISIBLE ASPECTS FONTCHAR FONTNAME FONTSIZE COLORNATAL "
                  "COLORUPPER COLORLOWER LINEWIDTH TYP PLUS1 PLUS2 MINUS DIVIDER VAL OFFSET "
                  "LONGITUDE LATITUDE ORB TRANSITORB COMPAREORB").split()
TEXT_COLUMNS = {"NAME", "SHORTNAME", "FONTCHAR", "FONTNAME"}
FLOAT_COLUMNS = {"VAL", "LONGITUDE", "LATITUDE"}

ARABIC_PART_FIRST_NUM = 100
FIXED_STAR_FIRST_NUM = 150


def ecliptic_from_equatorial(ra_deg, dec_deg, eps_deg=OBLIQUITY_J2000_DEG):
    """(longitude, latitude) in degrees; J. Meeus, Astronomical Algorithms,
    2nd ed. 1998, eq. 13.1 and 13.2."""
    a, d, e = (math.radians(x) for x in (ra_deg, dec_deg, eps_deg))
    lon = math.atan2(math.sin(a) * math.cos(e) + math.tan(d) * math.sin(e), math.cos(a))
    lat = math.asin(math.sin(d) * math.cos(e) - math.cos(d) * math.sin(e) * math.sin(a))
    return math.degrees(lon) % 360.0, math.degrees(lat)


def _sexagesimal(text):
    parts = text.split()
    sign = -1.0 if parts[0].startswith("-") else 1.0
    h, m, s = abs(float(parts[0])), float(parts[1]), float(parts[2])
    return sign * (h + m / 60 + s / 3600)


def fixed_stars(data_dir):
    """[(name, longitude, latitude, magnitude)] in catalogue order."""
    stars = []
    for name, _, ra, dec, mag in read_tsv(os.path.join(data_dir, "stars", "fixed-stars.tsv")):
        lon, lat = ecliptic_from_equatorial(_sexagesimal(ra) * 15.0, _sexagesimal(dec))
        stars.append((name, round(lon, 4), round(lat, 4), float(mag)))
    return stars


def star_rows(data_dir):
    """STARS rows: (NAME, NUM, TYP, PLUS1, PLUS2, MINUS, DIVIDER, VAL, OFFSET,
    LONGITUDE, LATITUDE, MAGNITUDE)."""
    rows = []
    parts = list(read_tsv(os.path.join(data_dir, "stars", "arabic-parts.tsv")))
    for i, (name, p1, p2, minus) in enumerate(parts):
        rows.append((name, ARABIC_PART_FIRST_NUM + i, 1, int(p1), int(p2), int(minus),
                     0, 0.0, 0, 0.0, 0.0, 0.0))
    for i, (name, lon, lat, mag) in enumerate(fixed_stars(data_dir)):
        rows.append((name, FIXED_STAR_FIRST_NUM + i, 2, 0, 0, 0, 0, 0.0, 0, lon, lat, mag))
    return rows


def _colour(text):
    """#RRGGBB -> 0x00BBGGRR."""
    r, g, b = int(text[1:3], 16), int(text[3:5], 16), int(text[5:7], 16)
    return r | (g << 8) | (b << 16)


def planet_rows(data_dir):
    """[dict column -> value] of PLANETS."""
    stars = {s[0]: s for s in fixed_stars(data_dir)}
    rows = []
    for cells in read_tsv(os.path.join(data_dir, "points", "planets.tsv")):
        if len(cells) != len(PLANET_COLUMNS):
            raise ValueError("planets.tsv: %d cells in row %s" % (len(cells), cells[0]))
        row = {}
        for col, cell in zip(PLANET_COLUMNS, cells):
            if col in TEXT_COLUMNS:
                row[col] = "" if cell == "-" else cell
            elif col.startswith("COLOR"):
                row[col] = _colour(cell)
            elif cell == "*":
                star = stars[row["NAME"]]
                row[col] = star[1] if col == "LONGITUDE" else star[2]
            elif col in FLOAT_COLUMNS:
                row[col] = float(cell)
            else:
                row[col] = int(cell)
        rows.append(row)
    nums = [r["NUM"] for r in rows]
    if len(set(nums)) != len(nums):
        raise ValueError("planets.tsv: NUM repeated")
    return rows
