#!/usr/bin/env bash
# Sets up the machine, builds what the main job needs (the modules, the registration tool and the
# frame host dtmframe; no tests or benchmarks) and runs dtmframe.
# Extra arguments go to dtmframe (dtmframe --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh --target DtmCoreLib --target TxDevDesc --target qvregister --target dtmframe
build_dir=${BUILD_DIR:-build}
exec "$build_dir/bin/dtmframe" "$@"
