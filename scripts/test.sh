#!/usr/bin/env bash
# Sets up the machine, builds the project and runs every test.
# The suite runs once as on a fresh account: an empty HOME (a temporary folder that must be empty
# again at the end), only the environment the tests need, the test programs in a shuffled order.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh "$@"
build_dir=${BUILD_DIR:-build}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
environment=(PATH="$PATH" HOME="$home" QT_QPA_PLATFORM=offscreen)
for name in TMPDIR ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
  if [ -n "${!name:-}" ]; then environment+=("$name=${!name}"); fi
done
run_tests() {
  env -i "${environment[@]}" ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" \
    --timeout "${TEST_TIMEOUT:-300}" --schedule-random "$@"
}
status=0
run_tests || status=$?
if [ -n "$(ls -A "$home")" ]; then
  echo "test: the tests wrote into their empty HOME:"
  (cd "$home" && find . -mindepth 1 | sort | head -20)
  status=1
fi
exit "$status"
