#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/sanitizer-options.sh
# Sanitized, a test that computes in its own process runs 10 to 80 times slower than in Release, one
# that mostly waits on a device 2 to 3 times: each test program gets more time.
export TEST_TIMEOUT=${TEST_TIMEOUT:-900}
BUILD_DIR=${BUILD_DIR:-build-sanitize} bash scripts/test.sh -DQUORVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_BENCHMARKS=OFF
