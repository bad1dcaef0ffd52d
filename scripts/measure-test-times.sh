#!/usr/bin/env bash
# Runs the sharded test programs of a build (a sanitized one, as the long runs are) and writes each
# test's time to cmake/test-times/<program>.txt, by which CTest deals their tests into shards
# (cmake/TestShards.cmake). A test that did not report keeps the time it had; one no longer listed
# leaves the file.
# Usage: BUILD_DIR=build-sanitize scripts/measure-test-times.sh [ctest arguments, e.g. --parallel 6]
# SHARDS (a CTest regular expression) picks the shards, by default those of every sharded program.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build-sanitize}
reports=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$reports" "$home"' EXIT
. scripts/sanitizer-options.sh
# Each shard writes its own report (cmake/TestShards.cmake).
mkdir -p "$reports/out"
status=0
env HOME="$home" QT_QPA_PLATFORM=offscreen QUORVANE_TEST_REPORTS="$reports/out" \
  ctest --test-dir "$build_dir" --output-on-failure --timeout 900 -R "${SHARDS:-/[0-9]+\$}" "$@" || status=$?
python3 - "$reports/out" cmake/test-times "$build_dir" <<'PYTHON'
import glob, json, os, re, sys
reports, times_dir, build_dir = sys.argv[1:4]
measured = {}
for path in glob.glob(os.path.join(reports, "*.json")):
    program = re.sub(r"_\d+\.json$", "", os.path.basename(path))
    with open(path) as report:
        data = json.load(report)
    for suite in data.get("testsuites", []):
        for test in suite.get("testsuite", []):
            if test.get("result") != "COMPLETED" or "time" not in test:
                continue
            ms = round(float(test["time"].rstrip("s")) * 1000)
            measured.setdefault(program, {})[suite["name"] + "." + test["name"]] = ms
os.makedirs(times_dir, exist_ok=True)
for program, tests in sorted(measured.items()):
    path = os.path.join(times_dir, program + ".txt")
    listed = glob.glob(os.path.join(build_dir, "**", program + ".tests.txt"), recursive=True)
    names = set(open(listed[0]).read().split("\n")[1:]) - {""} if listed else set(tests)
    kept = {}
    if os.path.exists(path):
        for line in open(path):
            parts = line.split()
            if len(parts) == 2 and parts[0].isdigit() and parts[1] in names:
                kept[parts[1]] = int(parts[0])
    kept.update(tests)
    with open(path, "w") as out:
        out.write("# Milliseconds each test took in a sanitized run (scripts/measure-test-times.sh); CTest\n")
        out.write("# deals the program's tests into its shards by them. A test not listed weighs the mean.\n")
        for name in sorted(kept):
            out.write(f"{kept[name]} {name}\n")
    total = sum(kept.values()) / 1000
    print(f"measure: {program}: {len(tests)} tests measured, {len(kept)} listed, {total:.0f} s in all")
PYTHON
exit "$status"
