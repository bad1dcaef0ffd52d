#!/usr/bin/env bash
# Sets up the machine and builds the project into ${BUILD_DIR:-build}.
# Extra arguments go to CMake's configure step (for example -DQUORVANE_SANITIZE=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja "$@" > "$build_dir.configure.log" 2>&1 || { cat "$build_dir.configure.log"; exit 1; }
cmake --build "$build_dir" --parallel "$(nproc)"
