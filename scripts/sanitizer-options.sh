# Sourced by the scripts that run sanitized programs: the sanitizers' options, the caller's own
# ASAN_OPTIONS and UBSAN_OPTIONS added after the defaults (a later option wins).
# intercept_tls_get_addr=0: the leak check otherwise guesses the bounds of each dlopen'ed module's
# thread-local block from the 16 bytes before it, which with this C library are the allocator's own
# chunk header, and its tracer crashes at exit. Without the guess those blocks stay roots of the leak
# check, as the dynamic loader allocates them.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
