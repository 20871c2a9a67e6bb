#!/usr/bin/env bash
# Writes the catalogs' template, po/epochs.pot, from every text the code marks
# (Tr, TrC, TrN and N_ in engine/, game/ and app/) and the desktop entry's
# and the metadata's texts (dist/*.in), and brings every
# po/CODE.po up to date with it (msgmerge: new texts come in untranslated,
# texts gone from the code are dropped). Run it after adding,
# changing or removing a text; commit the template and the catalogs with the code.
# (Texts gone from the code are dropped from the catalogs: git keeps them.)
set -euo pipefail
cd "$(dirname "$0")/.."
pot=po/epochs.pot
sources=$(git ls-files -- 'engine/*.cpp' 'engine/*.h' 'game/*.cpp' 'game/*.h' 'app/*.cpp' 'app/*.h' | sort)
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
python3 scripts/lib/table-texts.py assets po/tables.json --template po/.tables.pot
msgcat --use-first --no-wrap --add-location=file -o "$pot.new" "$pot.new" po/.tables.pot
rm -f po/.tables.pot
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
for po in po/*.po; do
  [ -e "$po" ] || continue
  msgmerge --quiet --update --backup=none --no-fuzzy-matching --add-location=file --no-wrap "$po" "$pot"
  msgattrib --no-obsolete --no-wrap -o "$po" "$po"
done
# The tables' Chinese is the Chinese catalog's, always as the tables hold it.
if [ -f po/zh_CN.po ]; then
  python3 scripts/lib/table-texts.py assets po/tables.json --chinese po/.tables-zh.po po/zh_CN.po
  msgcat --use-first --no-wrap --add-location=file -o po/zh_CN.po.new po/.tables-zh.po po/zh_CN.po
  msgmerge --quiet --no-fuzzy-matching --add-location=file --no-wrap -o po/zh_CN.po po/zh_CN.po.new "$pot"
  rm -f po/zh_CN.po.new po/.tables-zh.po
fi
# English is the language of the texts in code: a new text's English
# translation is the text itself until the English catalog says otherwise.
if [ -f po/en.po ]; then
  msgen --no-wrap "$pot" -o po/.en-ids.po
  msgmerge --quiet --no-fuzzy-matching --add-location=file --no-wrap --compendium=po/.en-ids.po -o po/en.po.new po/en.po "$pot"
  mv po/en.po.new po/en.po
  rm -f po/.en-ids.po
fi
