#!/usr/bin/env bash
# only-tracer-crashes.sh BUILD_DIR: exits 0 when every test that failed in CTest's last run there ended
# with LeakSanitizer's own tracer crashing at the program's exit ("LeakSanitizer has encountered a fatal
# error"), with no leak or sanitizer error reported beside it. That crash is the sanitizer's, and comes
# and goes from run to run; when it ends a program a test runs, that test fails beside it, and the run
# once more must pass.
set -uo pipefail
log="$1/Testing/Temporary/LastTest.log"
failed="$1/Testing/Temporary/LastTestsFailed.log"
[ -s "$failed" ] && [ -f "$log" ] || exit 1
while IFS= read -r name; do
  name=${name#*:}
  awk -v name="$name" '
    index($0, " Testing: " name) && substr($0, length($0) - length(name) + 1) == name { inside = 1; next }
    inside && index($0, "\"" name "\" end time:") == 1 { exit }
    inside && /LeakSanitizer has encountered a fatal error/ { crash = 1 }
    inside && /ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:|Timeout/ { other = 1 }
    END { exit !(crash && !other) }' "$log" || exit 1
done <"$failed"
