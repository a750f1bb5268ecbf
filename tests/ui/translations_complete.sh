#!/usr/bin/env bash
# Every text that the window's sources give for translation is in each ui/translations/*.ts file as committed
# (lupdate would change none of them), and every language translates every one: a text added to the sources
# without its translations would show in English to a player of another language.
# Usage: translations_complete.sh <lupdate> <ui source folder>
set -euo pipefail
lupdate=$1
ui=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ui"/translations/kobaltix_*.ts "$work/"
"$lupdate" -silent -locations none -no-obsolete "$ui"/*.cpp "$ui"/*.h -ts "$work"/kobaltix_*.ts
failed=0
for ts in "$ui"/translations/kobaltix_*.ts; do
  if ! diff -u "$ts" "$work/$(basename "$ts")"; then
    echo "FAIL: $(basename "$ts") is not up to date with the sources (ninja update_translations)"
    failed=1
  fi
done
for ts in "$ui"/translations/kobaltix_*.ts; do
  if grep -q 'type="unfinished"' "$ts"; then
    echo "FAIL: $(basename "$ts") leaves texts untranslated"
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "every text of the sources is in every language, and every language translates all of them"
