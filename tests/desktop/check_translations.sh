#!/usr/bin/env bash
# Every text the sources mark for translation has a finished translation in each shipped .ts file:
# lupdate over the sources finds nothing new in a copy of it, and lrelease finds nothing unfinished.
#   check_translations.sh LUPDATE LRELEASE SOURCE_FOLDER TS_FILE...
set -uo pipefail
lupdate=$1 lrelease=$2 sources=$3
shift 3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
for ts in "$@"; do
  copy=$tmp/$(basename "$ts")
  cp "$ts" "$copy"
  updated=$("$lupdate" -locations none -no-obsolete "$sources" -ts "$copy" 2>&1)
  found=$(grep -o 'Found [0-9]* source text(s) ([0-9]* new' <<< "$updated")
  [[ "$found" =~ \(0\ new$ ]] || { echo "FAIL: $(basename "$ts") lacks texts the sources mark: $found"; status=1; }
  released=$("$lrelease" "$copy" -qm "$tmp/out.qm" 2>&1)
  grep -q '(\([0-9]*\) finished and 0 unfinished)' <<< "$released" ||
    { echo "FAIL: $(basename "$ts") has unfinished translations: $released"; status=1; }
  grep -q 'Ignored' <<< "$released" && { echo "FAIL: $(basename "$ts"): $released"; status=1; }
  echo "$(basename "$ts"): $found; $(grep -o 'Generated.*' <<< "$released")"
done
exit $status
