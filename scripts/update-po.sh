#!/usr/bin/env bash
# Writes the catalogs' template, po/epochs.pot, from every text the code marks
# (Tr, TrC, TrN and N_ in engine/, game/ and app/) and the desktop entry's
# and the metadata's texts (dist/*.in), and brings every
# po/CODE.po up to date with it (msgmerge: new texts come in untranslated,
# texts gone from the code are dropped). Run it after adding,
# changing or removing a text; commit the template and the catalogs with the code.
# (Texts gone from the code are dropped from the catalogs: git keeps them.)
# --check writes nothing: it fails when the template or a catalog differs from
# what this would write, or the Chinese or English catalog lacks a text.
set -euo pipefail
cd "$(dirname "$0")/.."
source_po=po
if [ "${1:-}" = "--check" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp -r po "$work/po"
  "$0" --into "$work/po"
  status=0
  for file in po/epochs.pot po/*.po; do
    if ! diff -u <(grep -v '^"POT-Creation-Date:' "$file") <(grep -v '^"POT-Creation-Date:' "$work/$file"); then
      echo "$file is not what scripts/update-po.sh writes: run it and commit the result"
      status=1
    fi
  done
  for code in zh_CN en; do
    missing=$(msgattrib --untranslated --no-wrap "po/$code.po" | grep -c '^msgid ' || true)
    # The header is the one untranslated entry allowed.
    if [ "$missing" -gt 1 ]; then
      echo "po/$code.po leaves $((missing - 1)) texts untranslated"
      status=1
    fi
  done
  exit $status
fi
if [ "${1:-}" = "--into" ]; then source_po=$2; fi
cd_po() { echo "$source_po/$1"; }
pot=$(cd_po epochs.pot)
sources=$(find engine game app -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
# shellcheck disable=SC2086
xgettext --language=C++ --from-code=UTF-8 --sort-by-file --add-comments=TRANSLATORS: \
  --keyword= --keyword=Tr:2 --keyword=TrC:2c,3 --keyword=TrN:2,3 --keyword=N_ \
  --package-name=epochs --msgid-bugs-address="https://github.com/epochsgame/epochs/issues" \
  --add-location=file --no-wrap -o "$pot.new" $sources
# The desktop entry's and the metadata's texts, whose translations the build
# merges back into them (msgfmt --desktop and --xml).
xgettext --from-code=UTF-8 --add-location=file --no-wrap --join-existing -o "$pot.new" \
  --package-name=epochs --msgid-bugs-address="https://github.com/epochsgame/epochs/issues" \
  dist/io.github.epochsgame.Epochs.desktop.in dist/io.github.epochsgame.Epochs.metainfo.xml.in
# The tables' texts join the code's: their Chinese stays in the tables, and
# the Chinese catalog takes it from there.
python3 scripts/lib/table-texts.py assets po/tables.json --template "$source_po/.tables.pot"
msgcat --use-first --no-wrap --add-location=file -o "$pot.new" "$pot.new" "$source_po/.tables.pot"
rm -f "$source_po/.tables.pot"
sed -i -e 's/charset=CHARSET/charset=UTF-8/' -e '1,4c\
# The texts of Epochs, as the code writes them: the template of every catalog.\
# This file is distributed under the same license as the epochs package.\
# Written by scripts/update-po.sh; do not edit.' "$pot.new"
# The date of a template that did not change stays as it was, so that an
# unchanged run leaves the tree clean.
if [ -f "$pot" ] && diff -q <(grep -v '^"POT-Creation-Date:' "$pot") <(grep -v '^"POT-Creation-Date:' "$pot.new") >/dev/null; then
  rm "$pot.new"
else
  mv "$pot.new" "$pot"
fi
for po in "$source_po"/*.po; do
  [ -e "$po" ] || continue
  msgmerge --quiet --update --backup=none --no-fuzzy-matching --add-location=file --no-wrap "$po" "$pot"
  msgattrib --no-obsolete --no-wrap -o "$po" "$po"
done
# The tables' Chinese is the Chinese catalog's, always as the tables hold it.
zh=$source_po/zh_CN.po
if [ -f "$zh" ]; then
  python3 scripts/lib/table-texts.py assets po/tables.json --chinese "$zh.tables" "$zh"
  msgcat --use-first --no-wrap --add-location=file -o "$zh.new" "$zh.tables" "$zh"
  msgmerge --quiet --no-fuzzy-matching --add-location=file --no-wrap -o "$zh" "$zh.new" "$pot"
  rm -f "$zh.new" "$zh.tables"
fi
# English is the language of the texts in code: a new text's English
# translation is the text itself until the English catalog says otherwise.
en=$source_po/en.po
if [ -f "$en" ]; then
  msgen --no-wrap "$pot" -o "$en.ids"
  msgmerge --quiet --no-fuzzy-matching --add-location=file --no-wrap --compendium="$en.ids" -o "$en.new" "$en" "$pot"
  mv "$en.new" "$en"
  rm -f "$en.ids"
fi
