#!/usr/bin/env bash
# Set up what is missing, then start Quintara.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
exec "$here/build/bin/quintara" "$@"
