#!/usr/bin/env bash
# Plays the first-game guide, help window and age-rating notice scripts of
# tests/game/frontend/scripts headless, each from stored preferences of its
# own, in both languages at 1920 x 1080 and 1280 x 720, and checks their
# dumps, logs and the preferences they leave.
# Screenshots and dumps go to OUTDIR/<run>.
# Usage: scripts/demo-guide.sh [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/demo-guide}
scripts=tests/game/frontend/scripts
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source scripts/lib/demo-run.sh
run() { demo_run "$@"; }

for lang in english chinese; do
  flag=$([ $lang = english ] && echo 1 || echo 0)
  for size in 1920x1080 1280x720; do
    run "guide-$lang-$size" guide_normal.json "$size" "{\"ZAPH.Demo.v1.firstOpen\": 1, \"ZAPH.Demo.v1.english\": $flag}"
    run "hero-guide-$lang-$size" guide_hero.json "$size" "{\"ZAPH.Demo.v1.firstOpen\": 1, \"ZAPH.Demo.v1.english\": $flag, \"ZAPH.Demo.v1.canHard\": 1}"
    run "notice-$lang-$size" age_rating.json "$size" "{\"ZAPH.Demo.v1.firstOpen\": 1, \"ZAPH.Demo.v1.english\": $flag}"
    run "help-$lang-$size" help_window.json "$size" "{\"ZAPH.Demo.v1.firstOpen\": 1, \"ZAPH.Demo.v1.english\": $flag, \"ZAPH.Demo.v1.finishGuide\": 1}"
  done
done
run unfinished guide_unfinished.json 1920x1080 '{"ZAPH.Demo.v1.firstOpen": 1, "ZAPH.Demo.v1.english": 1}'
# A help page that cannot be read: a broken picture in the assets overlay.
overlay="$work/overlay"
mkdir -p "$overlay/UI/GameHelp"
echo "not a picture" > "$overlay/UI/GameHelp/help_page_2.svg"
run missing-page help_missing_page.json 1920x1080 '{"ZAPH.Demo.v1.firstOpen": 1, "ZAPH.Demo.v1.finishGuide": 1}' \
  EPOCHS_ASSETS_OVERLAY="$overlay"

python3 - "$out" <<'PY'
import json, os, sys
out = sys.argv[1]
failures = 0
def state(run, name):
    with open(os.path.join(out, run, name)) as f:
        return json.load(f)["state"]
def prefs(run):
    with open(os.path.join(out, run, "prefs-after.json")) as f:
        return json.load(f)
def check(what, ok):
    global failures
    print(("ok   " if ok else "FAIL ") + what)
    failures += 0 if ok else 1
def cell(s, x, y):
    return s["cells"][x + 10 * y]["kind"]

for lang in ("english", "chinese"):
    for size in ("1920x1080", "1280x720"):
        r = f"guide-{lang}-{size}"
        g = lambda name: state(r, name)["guide"]
        check(f"{r}: the first new game shows page 0", g("0-first-page.json")["shown"] and g("0-first-page.json")["page"] == 0)
        held = state(r, "0-drag-held.json")
        check(f"{r}: a press on a block picks nothing up", not held["drag"]["dragging"] and held["movingBlock"] is None)
        refused = state(r, "1-drag-refused.json")
        check(f"{r}: the drag moved nothing and took no turn",
              cell(refused, 0, 2) == 1 and cell(refused, 1, 2) == 0 and refused["calendar"]["turn"] == 0)
        for name, page, how in (("2-by-button.json", 2, "the continue button"), ("3-by-right-click.json", 3, "a right click"),
                                ("4-by-enter.json", 4, "Enter"), ("5-by-space.json", 5, "Space")):
            check(f"{r}: {how} turns to page {page}", g(name)["page"] == page)
        check(f"{r}: a tap on the last page ends the guide", not g("6-finished-by-tap.json")["shown"])
        check(f"{r}: \"finishGuide\" stored, \"finishHardGuide\" not",
              prefs(r).get("ZAPH.Demo.v1.finishGuide") == 1 and "ZAPH.Demo.v1.finishHardGuide" not in prefs(r))
        moved = state(r, "7-move-after-guide.json")
        check(f"{r}: once it is over the same drag is a move", cell(moved, 1, 2) == 1 and moved["calendar"]["turn"] == 1)
        check(f"{r}: the next new game has no guide", not g("8-next-game.json")["shown"])
        english = lang == "english"
        first = g("0-first-page.json")
        check(f"{r}: texts in the interface language",
              (first["title"] == "Right click to continue.") == english and first["text"].startswith("You can drag") == english)

        r = f"hero-guide-{lang}-{size}"
        h = lambda name: state(r, name)
        check(f"{r}: no hero choice on pages 0 and 1",
              all(h(n)["heroes"]["opened"] == 0 and not h(n)["heroes"]["shown"] for n in ("0-first-page.json", "1-second-page.json")))
        check(f"{r}: the choice opens with page 2", h("2-heroes-page.json")["guide"]["page"] == 2 and h("2-heroes-page.json")["heroes"]["shown"])
        check(f"{r}: it opened exactly once", h("4-finished.json")["heroes"]["opened"] == 1 and h("4-finished.json")["heroes"]["shown"])
        check(f"{r}: the same two heroes stay offered",
              h("2-heroes-page.json")["heroes"]["canPickHeros"] == h("4-finished.json")["heroes"]["canPickHeros"])
        check(f"{r}: \"finishHardGuide\" stored, \"finishGuide\" not",
              prefs(r).get("ZAPH.Demo.v1.finishHardGuide") == 1 and "ZAPH.Demo.v1.finishGuide" not in prefs(r))

u = lambda name: state("unfinished", name)
check("unfinished: on page 2 when the player leaves", u("1-third-page.json")["guide"]["page"] == 2)
check("unfinished: the settings panel over the guide takes Enter", u("2-settings-over-guide.json")["guide"]["page"] == 2
      and u("2-settings-over-guide.json")["openMenu"] == "Esc")
check("unfinished: back in the menu", u("3-menu.json")["inMenu"])
check("unfinished: the next new game shows the guide from page 0",
      u("4-shown-again.json")["guide"]["shown"] and u("4-shown-again.json")["guide"]["page"] == 0)
check("unfinished: no flag stored", "ZAPH.Demo.v1.finishGuide" not in prefs("unfinished"))
for lang in ("english", "chinese"):
    for size in ("1920x1080", "1280x720"):
        r = f"help-{lang}-{size}"
        h = lambda name: state(r, name)
        check(f"{r}: no help window in the menu", "help" not in h("0-menu.json"))
        check(f"{r}: the battle builds it closed", h("1-battle.json")["help"]["open"] is False)
        d = h("2-page-1.json")
        check(f"{r}: the help button opens \"1 / 2\", previous disabled",
              d["help"]["open"] and d["help"]["indicator"] == "1 / 2" and not d["help"]["previous"] and d["help"]["next"])
        check(f"{r}: the window is the open panel", d["openMenu"] == "GameHelpWindow")
        d = h("3-page-2.json")["help"]
        check(f"{r}: next shows \"2 / 2\", next disabled", d["indicator"] == "2 / 2" and d["previous"] and not d["next"])
        check(f"{r}: next on the last page stays there", h("4-next-at-the-end.json")["help"]["currentPage"] == 1)
        check(f"{r}: the close button closes it", not h("5-closed.json")["help"]["open"] and h("5-closed.json")["openMenu"] is None)
        check(f"{r}: reopened after page 2 it shows page 1", h("6-reopened.json")["help"]["indicator"] == "1 / 2")
        d = h("7-drag-behind-help.json")
        check(f"{r}: a drag behind the window moves nothing", d["cells"][1 + 10 * 2]["kind"] == 0 and d["calendar"]["turn"] == 0)
        d = h("8-escape-closes.json")
        check(f"{r}: Escape closes it and opens nothing", not d["help"]["open"] and not d["esc"]["shown"])
        check(f"{r}: the next Escape opens the settings", h("9-escape-opens-settings.json")["esc"]["shown"])
        check(f"{r}: a new battle load builds it again", h("10-battle-again.json")["help"]["open"] is False)

for lang, title in (("english", "Age rating: 8+"), ("chinese", "适龄提示：8+")):
    for size in ("1920x1080", "1280x720"):
        r = f"notice-{lang}-{size}"
        n = lambda name: state(r, name)["mainMenu"]["notice"]
        check(f"{r}: the notice is closed in the menu", not n("0-menu.json")["shown"])
        d = n("1-open.json")
        check(f"{r}: the picture opens it with its title, 1024 x 720", d["shown"] and d["title"] == title and d["size"] == [1024, 720])
        check(f"{r}: the menu behind it takes no press", not state(r, "2-menu-behind.json")["mainMenu"]["eazySelect"])
        check(f"{r}: the close button closes it", not n("3-closed.json")["shown"])
        check(f"{r}: it opens again", n("4-open-again.json")["shown"])

m = lambda name: state("missing-page", name)["help"]
check("missing page: page 2 shows no picture", m("1-missing-page-2.json")["picture"] == "" and m("1-missing-page-2.json")["indicator"] == "2 / 2")
check("missing page: page 1 still shows", m("2-page-1.json")["picture"] == "UI/GameHelp/help_page_1")
with open(os.path.join(out, "missing-page", "epochs.log")) as f:
    logged = f.read().count("[GameHelpOverlay] Help page is missing: Resources/UI/GameHelp/help_page_2")
check(f"missing page: logged each time it was shown (2 times: {logged})", logged == 2)
print(f"checks failed: {failures}")
sys.exit(1 if failures else 0)
PY
