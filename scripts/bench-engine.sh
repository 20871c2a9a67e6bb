#!/usr/bin/env bash
# Builds the release programs and runs the engine benchmark: the game beside
# the bare SDL floor program, in real windows on a private Xvfb server.
# Options go to enginebench (--rounds N). Build output goes to standard
# error, so standard output ends with the "name: value" figures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >&2
build=${EPOCHS_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DEPOCHS_BENCH_SCENES=ON >&2
cmake --build "$build" --target epochs framefloor enginebench bot -j "${EPOCHS_JOBS:-4}" >&2
exec "$build/enginebench" "$@"
