#!/usr/bin/env bash
# Checks that every text of the windows has its translation in every language: lupdate, run
# over the sources (the windows' and the BMP reader's) into copies of translations/*.ts,
# finds no text left unfinished (a text new or changed in the code shows up so until someone
# translates it).
# Usage: check-complete.sh <lupdate> <source folder>
set -euo pipefail
lupdate=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source"/translations/*.ts "$work"/
"$lupdate" -silent -no-obsolete -locations none -extensions cpp,h "$source/ui" "$source/imaging" \
  -ts "$work"/*.ts
if grep -B2 'type="unfinished"' "$work"/*.ts; then
  echo "Texts without a translation, above: translate them (see the README, Languages)" >&2
  exit 1
fi
echo "every text translated in: $(cd "$work" && echo *.ts)"
