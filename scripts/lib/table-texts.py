#!/usr/bin/env python3
"""Writes the display texts of the designer's tables as entries of a catalog.

Each table holds its texts in Chinese and English side by side; that stays
their only home. This reads them (po/tables.json says which files and
fields) and writes, for every text, an entry whose context is the table and
field ("newtech name", as the game asks for it) and whose id is the English
text: as a template (--template, the Chinese given to translators as a
comment) or as a catalog with the Chinese as translation (--chinese), which
scripts/update-po.sh merges into po/zh_CN.po.

Usage: table-texts.py ASSETS TABLES.json --template|--chinese OUT.po [HEADER.po]
(HEADER.po: a catalog whose header the output takes, so that a merge keeps it)
"""
import json
import os
import sys


def quote(text):
    text = text.replace("\\", "\\\\").replace('"', '\\"').replace("\r", "").replace("\t", "\\t")
    return '"' + text.replace("\n", "\\n") + '"'


def rows(assets, table):
    with open(os.path.join(assets, table["file"]), encoding="utf-8") as f:
        data = json.load(f)
    for key in table.get("path", []):
        data = data[key]
    # A list of lists (pages of captions) is read page by page.
    for row in data:
        if isinstance(row, list):
            yield from row
        elif isinstance(row, dict):
            yield row


def main():
    assets, tables_file, mode, out = sys.argv[1:5]
    header = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', ""]
    if len(sys.argv) > 5:
        with open(sys.argv[5], encoding="utf-8") as f:
            lines = f.read().split("\n")
        start = lines.index('msgid ""')
        end = lines.index("", start)
        header = lines[:end] + [""]
    with open(tables_file, encoding="utf-8") as f:
        tables = json.load(f)["tables"]
    seen = {}
    for table in tables:
        for row in rows(assets, table):
            for context, chinese_key, english_key in table["fields"]:
                english = row.get(english_key) or ""
                chinese = row.get(chinese_key) or ""
                if not english:
                    continue
                key = (context, english.replace("\r", ""))
                # The first row's Chinese wins where two rows share an English text.
                seen.setdefault(key, (table["file"], chinese))
    lines = list(header)
    for (context, english), (source, chinese) in seen.items():
        if mode == "--template":
            if chinese:
                lines.append("#. " + chinese.replace("\r", "").replace("\n", " "))
            lines.append("#: assets/" + source)
        lines.append("msgctxt " + quote(context))
        lines.append("msgid " + quote(english))
        lines.append("msgstr " + (quote(chinese) if mode == "--chinese" else '""'))
        lines.append("")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
