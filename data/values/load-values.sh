#!/usr/bin/env bash
# Loads the VAL rows (life-domain scores) of data/values into astro.adb:
#   data/values/load-values.sh BUILD_DIR
# replaces every row of the VAL table of
# BUILD_DIR/share/quintara/dbfiles/astro.adb, which must exist (the data
# set-up creates it). Firebird embedded: a plain path, user SYSDBA.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:?usage: load-values.sh BUILD_DIR}"
db="$build/share/quintara/dbfiles/astro.adb"
isql="${ISQL:-isql-fb}"
python="${PYTHON:-python3}"
[ -f "$db" ] || { echo "load-values.sh: $db not found" >&2; exit 1; }
db="$(cd "$(dirname "$db")" && pwd)/astro.adb"

script="$(mktemp)"
trap 'rm -f "$script"' EXIT
"$python" "$here/values.py" sql --out "$script"
{ printf "CONNECT '%s' USER 'SYSDBA';\n" "$db"; cat "$script"; } | "$isql" -q -b -e -m >/dev/null
