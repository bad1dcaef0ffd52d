#!/usr/bin/env bash
# Which failed runs the sanitizer run takes again: only those that LeakSanitizer's tracer ended at exit.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# section NAME OUTPUT...: one test's entry of CTest's log, failed, with its output lines.
section() {
  local name=$1; shift
  printf '%s\n' "1/2 Testing: $name" "1/2 Test: $name" "\"$name\" start time: Dec 19 13:25 UTC" "Output:" \
    "----------------------------------------------------------" "$@" "<end of output>" "Test time =   1.00 sec" \
    "----------------------------------------------------------" "Test Failed." "\"$name\" end time: Dec 19 13:25 UTC"
}

# check NAME EXPECTED FAILED-LIST: the log written before the call, EXPECTED rerun or stand.
check() {
  local name=$1 expected=$2 status=rerun
  printf '%s\n' $3 > "$work/Testing/Temporary/LastTestsFailed.log"
  bash "$here/only-tracer-crashes.sh" "$work" || status=stand
  if [ "$status" != "$expected" ]; then
    echo "FAILED: $name: expected $expected, got $status"
    failures=$((failures + 1))
  fi
}

mkdir -p "$work/Testing/Temporary"
passed=("[==========] 19 tests from 18 test suites ran. (77833 ms total)" "[  PASSED  ] 19 tests.")
crash=("Tracer caught signal 11: addr=0x1988 pc=0x7f87032e80f0 sp=0x7f86e0697d10"
  "==24273==LeakSanitizer has encountered a fatal error.")
{
  section "e2e/1" "${passed[@]}" "${crash[@]}"
  section "e2e/11" "${passed[@]}" "${crash[@]}"
  section "leaks" "${passed[@]}" "==1==ERROR: LeakSanitizer: detected memory leaks" "${crash[@]}"
  section "failed" "[  FAILED  ] 1 test, listed below:" "${crash[@]}"
  section "ub" "a.cpp:3:5: runtime error: signed integer overflow" "${crash[@]}"
  section "plain" "[  FAILED  ] 1 test, listed below:"
  section "e2e/21" "[  FAILED  ] 1 test, listed below:"
  section "e2e/2" "${passed[@]}" "${crash[@]}"
} > "$work/Testing/Temporary/LastTest.log"

check "a tracer crash after every test passed" rerun "1:e2e/11"
check "two such crashes" rerun "1:e2e/1 2:e2e/11"
check "a leak report beside the crash" stand "3:leaks"
check "a failed test beside the crash (a program it ran crashed so)" rerun "4:failed"
check "undefined behaviour beside the crash" stand "5:ub"
check "a failed test alone" stand "6:plain"
check "one of two failures not the tracer's" stand "1:e2e/11 6:plain"
check "a crash whose name starts a failed test's" rerun "8:e2e/2"
check "a test with no entry in the log" stand "7:missing"
check "nothing failed" stand ""
rm "$work/Testing/Temporary/LastTest.log"
check "no log" stand "1:e2e/11"

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all cases passed"
