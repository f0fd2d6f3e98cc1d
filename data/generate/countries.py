"""COUNTRY rows: every country of ISO 3166-1 under its dialling-code
number (data/countries/country-codes.tsv), named in English (language 1)
and in each language of data/countries/languages.tsv that spells it
differently, from Debian's iso-codes translations."""
import gettext
import json
import os

from packed import latin1_text

ISO_JSON = "/usr/share/iso-codes/json/iso_3166-1.json"
MO_PATH = "/usr/share/locale/%s/LC_MESSAGES/iso_3166-1.mo"


def read_tsv(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                yield line.split("\t")


def country_codes(data_dir):
    """iso2 -> (CODE, English name of the table), checking the sharing rule."""
    codes, first, count = {}, {}, {}
    for iso, dial, code, name in read_tsv(os.path.join(data_dir, "countries", "country-codes.tsv")):
        dial, code = int(dial), int(code)
        n = count.get(dial, 0)
        expected = dial if n == 0 else dial * 100 + n
        if code != expected:
            raise ValueError("country code of %s is %d, the rule gives %d" % (iso, code, expected))
        count[dial] = n + 1
        codes[iso] = (code, name)
    if len({c for c, _ in codes.values()}) != len(codes):
        raise ValueError("country codes are not unique")
    return codes


def country_rows(data_dir):
    """[(COUNTRY, CODE, LANGUAGE)] and the English name per iso2."""
    codes = country_codes(data_dir)
    iso = {c["alpha_2"]: c for c in json.load(open(ISO_JSON, encoding="utf-8"))["3166-1"]}
    english = {}
    rows = []
    for a2, (code, table_name) in codes.items():
        entry = iso.get(a2)
        name = entry.get("common_name", entry["name"]) if entry else table_name
        english[a2] = latin1_text(name, limit=50)
        rows.append((english[a2], code, 1))
    for locale, lang in read_tsv(os.path.join(data_dir, "countries", "languages.tsv")):
        path = MO_PATH % locale
        if not os.path.exists(path):
            continue
        with open(path, "rb") as f:
            tr = gettext.GNUTranslations(f)
        for a2, (code, _) in codes.items():
            entry = iso.get(a2)
            if not entry:
                continue
            msgid = entry.get("common_name", entry["name"])
            text = tr.gettext(msgid)
            if text == msgid and "common_name" in entry:
                text = tr.gettext(entry["name"])
                if text == entry["name"]:
                    text = msgid
            name = latin1_text(text, limit=50)
            if name and name != english[a2]:
                rows.append((name, code, int(lang)))
    return rows, english, {a2: c for a2, (c, _) in codes.items()}
