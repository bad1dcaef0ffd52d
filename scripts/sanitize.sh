#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
# Sanitized programs run about five times slower: each test program gets more time.
export TEST_TIMEOUT=${TEST_TIMEOUT:-900}
# LeakSanitizer's tracer now and then crashes at a program's exit; a program that ends so runs once more.
export TEST_RERUN_TRACER_CRASHES=1
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
BUILD_DIR=${BUILD_DIR:-build-sanitize} bash scripts/test.sh -DQUORVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_BENCHMARKS=OFF
