#!/usr/bin/env bash
# Sets up the machine, builds the project and runs the main job: the frame host program dtmframe.
# Extra arguments go to dtmframe (dtmframe --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
build_dir=${BUILD_DIR:-build}
exec "$build_dir/bin/dtmframe" "$@"
