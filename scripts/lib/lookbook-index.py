#!/usr/bin/env python3
# Writes the look-book's index page: for every flow of FLOWS (in name order)
# and every screenshot it takes (in script order), its versions side by side
# (each language rendered, at 1920 x 1080 and 1280 x 720), each linked to its
# picture and its dump, with the layout check's findings for that screen
# (overlaps, and texts that do not fit their boxes).
# Usage: lookbook-index.py FLOWS OUTDIR
import html
import json
import os
import sys

flows_dir, out = sys.argv[1], sys.argv[2]
language = {"zh": "中文", "en": "English", "de": "Deutsch", "qps": "Pseudo"}
versions = [(lang, size) for lang in language for size in ("1920x1080", "1280x720")
            if os.path.isdir(os.path.join(out, f"{lang}-{size}"))]

findings = {}
overflows = {}
try:
    with open(os.path.join(out, "overlaps.json")) as f:
        report = json.load(f)
    for finding in report.get("findings", []):
        findings.setdefault(finding["screen"], []).append(finding)
    for finding in report.get("overflows", []):
        overflows.setdefault(finding["screen"], []).append(finding)
except (OSError, ValueError):
    pass

rows = []
for name in sorted(os.listdir(flows_dir)):
    if not name.endswith(".json"):
        continue
    flow = name[: -len(".json")]
    with open(os.path.join(flows_dir, name)) as f:
        script = json.load(f)
    shots = [s["file"][: -len(".png")] for s in script["steps"] if s.get("do") == "screenshot"]
    rows.append(f'<h2 id="{html.escape(flow)}">{html.escape(flow)}</h2>')
    rows.append(f'<p class="about">{html.escape(script.get("about", ""))}</p>')
    for shot in shots:
        rows.append(f'<h3 id="{html.escape(flow)}-{html.escape(shot)}">{html.escape(shot)}</h3>')
        cells = []
        notes = []
        for lang, size in versions:
            base = f"{lang}-{size}/{flow}/{shot}"
            label = f"{language[lang]} {size.replace('x', ' × ')}"
            if os.path.exists(os.path.join(out, base + ".png")):
                cells.append(
                    f'<figure><a href="{base}.png"><img src="{base}.png" loading="lazy" alt="{html.escape(label)}"></a>'
                    f'<figcaption>{html.escape(label)} · <a href="{base}.json">dump</a></figcaption></figure>')
            else:
                cells.append(f'<figure class="missing"><figcaption>{html.escape(label)}: not rendered</figcaption></figure>')
            for finding in findings.get(base, []):
                notes.append(f"<li>{html.escape(label)}: {html.escape(finding['first'])} × "
                             f"{html.escape(finding['second'])}</li>")
            for finding in overflows.get(base, []):
                notes.append(f"<li>{html.escape(label)}: {html.escape(finding['path'])} {html.escape(finding['how'])} "
                             f"by {finding['excess']:g}: “{html.escape(finding['text'])}”</li>")
        rows.append('<div class="row">' + "".join(cells) + "</div>")
        if notes:
            rows.append('<ul class="overlaps">' + "".join(notes) + "</ul>")

total = sum(len(v) for v in findings.values())
summary = "no overlaps" if total == 0 else f"{total} overlaps found"
spilled = sum(len(v) for v in overflows.values())
summary += ", every text fits its box" if spilled == 0 else f", {spilled} texts that do not fit their boxes"
page = f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Epochs look-book</title>
<style>
body {{ font-family: sans-serif; background: #1d1b22; color: #eee; margin: 1em 2em; }}
a {{ color: #e8c27a; }}
.row {{ display: flex; gap: 12px; flex-wrap: wrap; align-items: flex-start; }}
figure {{ margin: 0; }}
figure img {{ width: 460px; border: 1px solid #555; display: block; }}
figure.missing {{ width: 460px; height: 259px; border: 1px dashed #555; }}
figcaption {{ font-size: 13px; padding: 2px 0 8px; }}
.about {{ color: #bbb; max-width: 80em; }}
.overlaps {{ color: #ff8f7a; }}
</style></head><body>
<h1>Epochs look-book</h1>
<p>Every screen in {', '.join(language[l] for l in dict.fromkeys(l for l, _ in versions))} at 1920 × 1080 and 1280 × 720; layout check: {summary}.</p>
{"".join(rows)}
</body></html>
"""
with open(os.path.join(out, "index.html"), "w") as f:
    f.write(page)
