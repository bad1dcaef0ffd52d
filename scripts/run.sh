#!/usr/bin/env bash
# Sets up the machine, builds what the main job needs (the modules, the registration tool and the
# frame host dtmframe; no tests or benchmarks) and runs it: without arguments, dtmframe uploads the
# simulated transmitter's whole data set into build/q480.ds and shows it. Arguments go to dtmframe
# instead (dtmframe --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh --target DtmCoreLib --target TxDevDesc --target qvregister --target dtmframe
build_dir=${BUILD_DIR:-build}
if [ "$#" -gt 0 ]; then
  exec "$build_dir/bin/dtmframe" "$@"
fi
"$build_dir/bin/dtmframe" upload -o "$build_dir/q480.ds"
exec "$build_dir/bin/dtmframe" show "$build_dir/q480.ds"
