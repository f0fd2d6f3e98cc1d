#!/usr/bin/env bash
# Checks a built data set:
#   data/check-data.sh DBFILES_DIR [--counts-only]
# prints the row count of every table and, unless --counts-only, asserts
# that the tables are filled and that a few known places, countries and
# time-zone rows are there. Exits 1 on the first failed check.
set -euo pipefail
dir="${1:?usage: check-data.sh DBFILES_DIR [--counts-only]}"
astro="$dir/astro.adb"

q() { # database sql -> value(s), one per line
    printf 'SET HEADING OFF;\n%s\n' "$2" | isql-fb -q -b -ch ISO8859_1 "$1" |
        iconv -f ISO-8859-1 -t UTF-8 | sed 's/[[:space:]]*$//' | awk 'NF'
}

declare -A count
for t in COUNTRY STATE CITY TIME1 TIME2 PLANETS STARS VAL; do
    count[$t]="$(q "$astro" "SELECT COUNT(*) FROM $t;" | tr -d ' ')"
    printf 'data: astro.adb %-8s %7s rows\n' "$t" "${count[$t]}"
done
printf 'data: charts.adb CHARTS %7s rows\n' "$(q "$dir/charts.adb" "SELECT COUNT(*) FROM CHARTS;" | tr -d ' ')"
printf 'data: analysis.adb ANALYSIS %5s rows\n' "$(q "$dir/analysis.adb" "SELECT COUNT(*) FROM ANALYSIS;" | tr -d ' ')"
[ "${2:-}" = "--counts-only" ] && exit 0

failed=0
check() { # description expected actual
    if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAILED: $1: expected [$2], got [$3]"; failed=1; fi
}
atleast() { # description minimum actual
    if [ "$3" -ge "$2" ]; then echo "ok: $1 ($3)"; else echo "FAILED: $1: $3 < $2"; failed=1; fi
}

atleast "countries (English names)" 200 "$(q "$astro" "SELECT COUNT(*) FROM COUNTRY WHERE LANGUAGE = 1;" | tr -d ' ')"
atleast "localities" 150000 "${count[CITY]}"
atleast "states" 3000 "${count[STATE]}"
atleast "fixed stars" 40 "$(q "$astro" "SELECT COUNT(*) FROM STARS WHERE TYP = 2;" | tr -d ' ')"
atleast "time tables" 100 "$(q "$astro" "SELECT COUNT(DISTINCT TAB) FROM TIME2;" | tr -d ' ')"
check "Germany (49) named in French (33)" "Allemagne" "$(q "$astro" "SELECT COUNTRY FROM COUNTRY WHERE CODE = 49 AND LANGUAGE = 33;")"
check "Paris, packed, west positive" "48.51 -2.21" \
    "$(q "$astro" "SELECT CAST(LATITUDE AS NUMERIC(6,2)) || ' ' || CAST(LONGITUDE AS NUMERIC(6,2)) FROM CITY WHERE CITY = 'Paris' AND COUNTRY = 33;")"
check "Zürich in Latin-1" "1" "$(q "$astro" "SELECT COUNT(*) FROM CITY WHERE CITY = _ISO8859_1 'Z' || ASCII_CHAR(252) || 'rich' AND COUNTRY = 41;" | tr -d ' ')"
check "São Paulo in Latin-1" "1" "$(q "$astro" "SELECT COUNT(*) FROM CITY WHERE CITY = 'S' || ASCII_CHAR(227) || 'o Paulo' AND COUNTRY = 55;" | tr -d ' ')"
check "L'Aquila" "1" "$(q "$astro" "SELECT COUNT(*) FROM CITY WHERE CITY = 'L''Aquila' AND COUNTRY = 39;" | tr -d ' ')"
atleast "Kentucky split by zone" 2 "$(q "$astro" "SELECT COUNT(*) FROM STATE WHERE COUNTRY = 1 AND STATE STARTING WITH 'Kentucky (';" | tr -d ' ')"
check "Sun row" "Sun A Quintara" "$(q "$astro" "SELECT NAME || ' ' || FONTCHAR || ' ' || FONTNAME FROM PLANETS WHERE NUM = 1;")"
check "style rows 0 to -42" "43" "$(q "$astro" "SELECT COUNT(*) FROM PLANETS WHERE NUM BETWEEN -42 AND 0;" | tr -d ' ')"
exit $failed
