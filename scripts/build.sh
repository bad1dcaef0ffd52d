#!/usr/bin/env bash
# Sets up the machine and builds the project into ${BUILD_DIR:-build}.
# Usage: scripts/build.sh [--target NAME]... [CMake configure arguments, e.g. -DQUORVANE_SANITIZE=ON]
# BUILD_JOBS limits the parallel compile jobs (default: every core).
# Without --target everything is built: modules, programs, tests and benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=()
configure_args=()
while [ $# -gt 0 ]; do
  case $1 in
    --target) targets+=(--target "$2"); shift 2 ;;
    *) configure_args+=("$1"); shift ;;
  esac
done
bash scripts/setup.sh
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja "${configure_args[@]}" > "$build_dir.configure.log" 2>&1 ||
  { cat "$build_dir.configure.log"; exit 1; }

# Ninja's progress for a person: a line per linked library or program and one at every tenth of
# the steps; compiler messages and failures pass through whole.
export NINJA_STATUS='[%f/%t] '
cmake --build "$build_dir" --parallel "${BUILD_JOBS:-$(nproc)}" "${targets[@]}" | awk '
  /^\[[0-9]+\/[0-9]+\] / {
    split(substr($1, 2, length($1) - 2), step, "/")
    if ($2 == "Linking") { name = $NF; sub(/.*\//, "", name); print "build: linked " name }
    tenth = int(step[1] * 10 / step[2])
    if (tenth > shown) { printf "build: %d%% (%d of %d steps)\n", tenth * 10, step[1], step[2]; shown = tenth }
    fflush(); next
  }
  { print; fflush() }'
