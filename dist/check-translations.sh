#!/usr/bin/env bash
# Fails unless the built desktop entry and metadata speak every language of
# the catalogs: for each CODE given, the entry's Name, Comment and Keywords
# and the metadata's summary, each paragraph of its description, each item
# of its lists and each screenshot's caption have a translation into CODE.
# Usage: check-translations.sh DESKTOP METAINFO CODE...
set -euo pipefail
desktop=$1 metainfo=$2
shift 2
python3 - "$desktop" "$metainfo" "$@" <<'PY'
import sys
import xml.etree.ElementTree as ET
desktop, metainfo, codes = sys.argv[1], sys.argv[2], sys.argv[3:]
LANG = "{http://www.w3.org/XML/1998/namespace}lang"
keys = set()
with open(desktop, encoding="utf-8") as f:
    for line in f:
        if "=" in line and not line.startswith("#"):
            keys.add(line.split("=", 1)[0])
root = ET.parse(metainfo).getroot()
def translatable(parent, tag):
    """The untranslated elements of tag under parent, each with the languages of its translations."""
    found, last = [], None
    for child in parent:
        if child.tag != tag:
            continue
        if child.get(LANG) is None:
            last = (child.text or "").strip()
            found.append((last, set()))
        elif found:
            found[-1][1].add(child.get(LANG))
    return found
elements = translatable(root, "summary")
description = root.find("description")
elements += translatable(description, "p")
for ul in description.findall("ul"):
    elements += translatable(ul, "li")
for shot in root.iter("screenshot"):
    elements += translatable(shot, "caption")
missing = []
for code in codes:
    for key in ("Name", "Comment", "Keywords"):
        if f"{key}[{code}]" not in keys:
            missing.append(f"{desktop}: {key}[{code}]")
    for text, languages in elements:
        if code not in languages:
            missing.append(f"{metainfo}: \"{text[:60]}\" in {code}")
for m in missing:
    print("untranslated:", m)
sys.exit(1 if missing else 0)
PY
