#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a
# plain build and once with AddressSanitizer and UndefinedBehaviorSanitizer;
# then the tests whose code crosses threads once more under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
JOBS=${EPOCHS_JOBS:-$(nproc)}   # EPOCHS_JOBS lowers it on a shared machine
export SDL_AUDIODRIVER=dummy
export EPOCHS_DATA_DIR="$(mktemp -d)"
export EPOCHS_CACHE_DIR="$EPOCHS_DATA_DIR/cache"  # windows the tests open keep your cache alone
trap 'rm -rf "$EPOCHS_DATA_DIR"' EXIT

echo "== build and test (release) =="
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j "$JOBS"
ctest --test-dir build-test --output-on-failure -j "$JOBS"

echo "== save store under real crashes (a short run; the README has the long one) =="
build-test/savecrash 300 2 "$EPOCHS_DATA_DIR/savecrash"

echo "== build and test (address and undefined-behaviour sanitizers) =="
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DEPOCHS_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$JOBS"

echo "== the tests that cross threads, under ThreadSanitizer =="
# Only the tests of threaded code are built (threaded_tests), and only those
# whose code runs on more than one thread are run: the store's worker, the
# compliance hand-over to the main thread and its listener list, the
# worker that synthesises sounds with the clips it fills, and the workers
# that rasterise pictures with the cache that takes their rasters.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEPOCHS_TSAN=ON >/dev/null
cmake --build build-tsan -j "$JOBS" --target threaded_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" \
  ctest --test-dir build-tsan --output-on-failure -j "$JOBS" \
  -R '^(LocalStoreTest|LocalStoreSessionTest|InitializerTest|LoginUITest|GuardTest|StoreScriptStepsTest|BackgroundWorkerTest|SoundBankBackgroundTest|WorkerPoolTest|PictureCacheTest)\.'

# The browser build, played in Chromium (scripts/web.sh builds it; the first
# run also builds the libraries into a cache folder). CI asks for it;
# elsewhere EPOCHS_WEB_TEST=1 or --web does.
if [ "${EPOCHS_WEB_TEST:-0}" = 1 ] || [ "${1:-}" = "--web" ]; then
  echo "== the browser build, played in Chromium =="
  scripts/web.sh
  (cd tests/web && npm ci --no-audit --no-fund --silent)
  node tests/web/browser-test.mjs "$PWD/build-web" "$EPOCHS_DATA_DIR/browser-test"
fi
