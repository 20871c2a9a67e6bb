# Shared by the headless demo scripts; source it after setting
#   out      the folder the runs write to (OUTDIR/<run>)
#   work     a scratch folder for the runs' data folders
#   scripts  the folder the headless scripts are read from
# The game played is $EPOCHS_GAME, or build/epochs.
#
# demo_run NAME SCRIPT SIZE PREFS-JSON [ENV...]
#   plays SCRIPT headless (seed 1, silent) into $out/NAME from a data folder of
#   its own whose preferences are PREFS-JSON; SIZE is WxH, or "" for the
#   driver's own size; ENV (VAR=value) goes to the game's environment. Keeps
#   the run's output, the preferences it leaves and its log beside the
#   screenshots. Returns the game's exit status (a run that fails still keeps
#   what it wrote).
demo_run() {
  local name=$1 script=$2 size=$3 prefs=$4
  shift 4
  local data="$work/$name"
  local size_flag=()
  [ -n "$size" ] && size_flag=(--size "$size")
  mkdir -p "$data" "$out/$name"
  echo "$prefs" > "$data/prefs.json"
  local status=0
  env EPOCHS_DATA_DIR="$data" SDL_AUDIODRIVER=dummy "$@" \
    "${EPOCHS_GAME:-build/epochs}" --headless --seed 1 "${size_flag[@]}" --script "$scripts/$script" --out "$out/$name" \
    > "$out/$name/run.log" || status=$?
  echo "$name: exit $status"
  cp "$data/prefs.json" "$out/$name/prefs-after.json"
  cp "$data/epochs.log" "$out/$name/epochs.log" 2>/dev/null || true
  return $status
}
