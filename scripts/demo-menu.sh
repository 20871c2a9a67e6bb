#!/usr/bin/env bash
# Plays the menu and settings scripts of tests/game/frontend/scripts headless,
# each with a data folder of its own (some start from stored preferences),
# and checks their dumps and exit status. Screenshots and dumps go to OUTDIR.
# Usage: scripts/demo-menu.sh [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/demo-menu}
scripts=tests/game/frontend/scripts
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source scripts/lib/demo-run.sh
# run NAME SCRIPT PREFS-JSON [ENV...]: at the driver's own size.
run() { local name=$1 script=$2; shift 2; demo_run "$name" "$script" "" "$@"; }

# Runs that reach a battle start as a player who has read both guides.
english='{"ZAPH.Demo.v1.firstOpen": 1, "ZAPH.Demo.v1.english": 1, "ZAPH.Demo.v1.finishGuide": 1, "ZAPH.Demo.v1.finishHardGuide": 1}'
run pointer menu_pointer.json "$english"
run difficulties menu_difficulties.json '{"ZAPH.Demo.v1.firstOpen": 1, "ZAPH.Demo.v1.english": 1, "ZAPH.Demo.v1.canHard": 1, "ZAPH.Demo.v1.finishGuide": 1, "ZAPH.Demo.v1.finishHardGuide": 1}'
run settings settings.json "$english" EPOCHS_PLATFORM=desktop
run touch settings_touch.json '{"ZAPH.Demo.v1.firstOpen": 1, "ZAPH.Demo.v1.english": 0}' EPOCHS_PLATFORM=touch
run stored-preset settings_stored_preset.json '{"ZAPH.Demo.v1.firstOpen": 1, "ZAPH.Demo.v1.screenNumber": 9}'
run keyboard menu_keyboard.json '{"ZAPH.Demo.v1.firstOpen": 1, "ZAPH.Demo.v1.english": 1, "ZAPH.Demo.v1.canHard": 1, "ZAPH.Demo.v1.finishGuide": 1, "ZAPH.Demo.v1.finishHardGuide": 1}' EPOCHS_PLATFORM=desktop

python3 - "$out" <<'PY'
import json, os, sys
out = sys.argv[1]
failures = 0
def state(run, name):
    with open(os.path.join(out, run, name)) as f:
        return json.load(f)["state"]
def check(what, ok):
    global failures
    print(("ok   " if ok else "FAIL ") + what)
    failures += 0 if ok else 1

m = lambda run, name: state(run, name)["mainMenu"]
check("Start Game shows the normal difficulties", m("pointer", "1-start-game.json")["eazySelect"])
check("locked Hero Mode selects nothing", m("pointer", "2-hero-mode-locked.json")["selection"] == 100)
d = m("pointer", "3-hero-mode-click.json")
check("a click on locked Hero Mode only closes the panels", not d["eazySelect"] and not d["hardSelect"])
d = state("pointer", "4-load-game.json")["saveGame"]
check("Load Game opens the slot screen in load mode", d["open"] and not d["save"])
check("Setting opens the settings panel", state("pointer", "5-setting.json")["esc"]["shown"])
d = m("pointer", "6-credit.json")
check("Credit shows its two-line text", d["credit"] and d["creditTitle"] == "Credit" and d["maker"].count("\n") == 1)
check("Exit ends the run before the last dump", not os.path.exists(os.path.join(out, "pointer", "never-written.json")))

check("unlocked Hero Mode is selected", m("difficulties", "0-hero-mode-unlocked.json")["selection"] == 2)
d = m("difficulties", "0-one-panel-hides-the-other.json")
check("one difficulty panel hides the other", d["eazySelect"] and not d["hardSelect"])
for name, hard, difficulty in (("1-easy", 0, 1), ("2-normal", 0, 2), ("3-hard", 1, 3), ("4-hell", 1, 4)):
    s = state("difficulties", name + ".json")
    check(f"{name} starts a battle with hard {hard}, difficulty {difficulty}",
          not s["inMenu"] and s["hard"] == hard and s["difficulty"] == difficulty)

e = lambda name: state("settings", name)["esc"]
check("Escape opens the panel in the menu", e("1-menu-escape.json")["shown"])
d = e("2-music-muted.json")
check("the music slider dragged all the way left reaches the mixer as -100", d["music"] == 0 and d["mixerMusic"] == -100)
check("size up from the native entry wraps to the first preset", e("3-size-up-wraps.json")["screenNumber"] == 0 and e("3-size-up-wraps.json")["screen"] == "1280*720")
# A 1920 x 1080 display: of the presets only 1280 x 720 and 1600 x 900 fit
# beside the display's own size, the native entry that follows them.
native = e("1-menu-escape.json")["presets"]
check("only the presets smaller than the display are offered", native == 2)
check("size down from the first preset goes to the native entry", e("4-size-down-native.json")["screenNumber"] == native)
check("size down from the native entry goes to the last preset", e("5-size-down-last.json")["screenNumber"] == native - 1 and e("5-size-down-last.json")["screen"] == "1600*900")
d = state("settings", "6-full-screen.json")
check("the mode button switches to full screen", d["esc"]["full"] == "Full Screen" and d["screen"]["fullscreen"])
check("Escape closes the panel", not e("7-closed.json")["shown"])
check("Escape opens the panel in the battle", e("8-battle-escape.json")["shown"])
check("the battle's corner button opens the panel", e("9-battle-button.json")["shown"])
check("Back to menu loads the menu", state("settings", "10-back-to-menu.json")["inMenu"])
check("Exit from the panel ends the run", not os.path.exists(os.path.join(out, "settings", "never-written.json")))
prefs = json.load(open(os.path.join(out, "settings", "prefs-after.json")))
check("the panel stored size, mode and volumes", all(("ZAPH.Demo.v1." + k) in prefs for k in ("screenNumber", "wide", "hight", "window", "music", "sound")))

d = state("touch", "1-touch.json")["esc"]
check("touch: size and mode buttons disabled", not any(b["interactable"] for b in d["displayButtons"]))
check("touch: the device's own size and \"跟随设备\"", d["full"] == "跟随设备" and d["screen"] == "1920*1080")
check("touch: the size button does nothing", state("touch", "2-size-refused.json")["esc"]["screenNumber"] == d["screenNumber"])
prefs = json.load(open(os.path.join(out, "touch", "prefs-after.json")))
check("touch: no display preference stored, volumes stored",
      not any(("ZAPH.Demo.v1." + k) in prefs for k in ("screenNumber", "wide", "hight", "window")) and "ZAPH.Demo.v1.music" in prefs)

check("a stored screenNumber of 9 is read as the native entry", state("stored-preset", "1-stored-preset.json")["esc"]["screenNumber"] == native)

k = lambda name: state("keyboard", name)
focus = lambda name: k(name)["keyboard"]["focus"]
check("keys: Down highlights Start Game as the pointer does", focus("01-start-focused.json") == "StartGame" and k("01-start-focused.json")["mainMenu"]["scaled"] == [0])
check("keys: Enter opens the normal difficulties", k("02-easy-panel.json")["mainMenu"]["eazySelect"])
check("keys: the panel's items follow their item", focus("03-normal-focused.json") == "Normal")
d = k("04-hero-panel.json")["mainMenu"]
check("keys: Enter on Hero Mode swaps the panels", d["hardSelect"] and not d["eazySelect"])
check("keys: Enter on Setting, Tab to the music slider", focus("06-music-focused.json") == "MusicSlider" and k("06-music-focused.json")["esc"]["shown"])
d = k("07-music-muted.json")["esc"]
check("keys: each Left takes a twentieth off the slider, still heard", abs(d["music"] - 0.45) < 1e-4 and -20 < d["mixerMusic"] < -10)
check("keys: the size buttons by Enter", k("08-size-down.json")["esc"]["screenNumber"] == native - 1 and k("09-size-up.json")["esc"]["screenNumber"] == native)
check("keys: Space on the mode button", k("10-full-screen.json")["esc"]["full"] == "Full Screen")
check("keys: Shift+Tab goes back", focus("11-shift-tab-back.json") == "SizeDown")
check("keys: Escape closes the panel", not k("12-closed.json")["esc"]["shown"])
check("keys: Up from nothing wraps to the last items, Credit opens", k("13-credit.json")["mainMenu"]["credit"])
check("keys: the credits' close button by Enter", not k("14-credit-closed.json")["mainMenu"]["credit"])
d = k("15-hard-by-keys.json")
check("keys: Hard starts a Hero Mode game", not d["inMenu"] and d["hard"] == 1 and d["difficulty"] == 3)
check("keys: the battle's panel by Escape and Down", focus("16-battle-panel.json") == "MusicSlider")
check("keys: Back to menu by Enter", focus("17-back-focused.json") == "Back" and k("18-menu-again.json")["inMenu"])
check("keys: Exit by Enter ends the run", not os.path.exists(os.path.join(out, "keyboard", "never-written.json")))
print(f"checks failed: {failures}")
sys.exit(1 if failures else 0)
PY
