#!/usr/bin/env bash
# Creates the three databases with their schema and no rows:
#   data/schema/create-empty.sh OUT_DIR
# gives OUT_DIR/astro.adb, OUT_DIR/charts.adb (with the empty chart file
# CHARTS) and OUT_DIR/analysis.adb. Existing files are replaced.
# Firebird embedded: a plain path, user SYSDBA, no password needed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:?usage: create-empty.sh OUT_DIR}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
isql="${ISQL:-isql-fb}"

create() { # file charset-clause schema-text
    rm -f "$out/$1"
    { printf "SET SQL DIALECT 3;\nCREATE DATABASE '%s' USER 'SYSDBA' PAGE_SIZE 16384 %s;\n" "$out/$1" "$2"
      printf '%s\n' "$3"; } | "$isql" -q -b -e -m >/dev/null
}

create astro.adb "DEFAULT CHARACTER SET ISO8859_1" "$(cat "$here/astro.sql")"
create charts.adb "DEFAULT CHARACTER SET ISO8859_1" \
    "$(sed 's/\$\$\$/CHARTS/' "$here/chart-table.sql");
$(cat "$here/charts.sql")"
create analysis.adb "" "$(cat "$here/analysis.sql")"
