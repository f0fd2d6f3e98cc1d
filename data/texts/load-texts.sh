#!/usr/bin/env bash
# Loads the English interpretation texts of data/texts into the texts table
# of the analysis database:
#   data/texts/load-texts.sh BUILD_DIR
# fills BUILD_DIR/share/quintara/dbfiles/analysis.adb (created with its
# schema when missing). The rows of language 1 are replaced; other
# languages stay. Firebird embedded: a plain path, user SYSDBA.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:?usage: load-texts.sh BUILD_DIR}"
dbdir="$build/share/quintara/dbfiles"
db="$(mkdir -p "$dbdir" && cd "$dbdir" && pwd)/analysis.adb"
isql="${ISQL:-isql-fb}"
python="${PYTHON:-python3}"

if [ ! -f "$db" ]; then
    { printf "SET SQL DIALECT 3;\nCREATE DATABASE '%s' USER 'SYSDBA' PAGE_SIZE 16384;\n" "$db"
      cat "$here/../schema/analysis.sql"; } | "$isql" -q -b -e -m >/dev/null
fi

script="$(mktemp)"
trap 'rm -f "$script"' EXIT
"$python" "$here/texts.py" sql --out "$script"
{ printf "CONNECT '%s' USER 'SYSDBA';\n" "$db"; cat "$script"; } | "$isql" -q -b -e -m >/dev/null
