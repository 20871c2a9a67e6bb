#!/usr/bin/env bash
# Stores in the data folder DIR the preferences of a player who has read both
# first-game guides, so that a demo's new game starts at once instead of on
# the guide's first page. A folder that already has preferences keeps them.
# Usage: scripts/guides-read-prefs.sh DIR
set -euo pipefail
dir=$1
mkdir -p "$dir"
[ -e "$dir/prefs.json" ] || echo '{"ZAPH.Demo.v1.finishGuide": 1, "ZAPH.Demo.v1.finishHardGuide": 1}' > "$dir/prefs.json"
