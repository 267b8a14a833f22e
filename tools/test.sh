#!/usr/bin/env bash
# All set-up, then every test: a sanitizer build in build-tests/, run by CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/build.sh" build-tests -DQEL_SANITIZE=ON
cd "$root/build-tests"
# intercept_tls_get_addr=0: the sanitizer's own record of dynamic TLS guesses a block's bounds
# from a header that today's C library no longer writes, and the leak check's tracer then faults
# reading from near address zero ("Tracer caught signal 11") after GL tests, whose driver uses
# dynamic TLS. Those blocks are heap memory reached from the thread's own TLS, so the check
# still sees everything they hold.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Mesa's software rasteriser draws on the test's own thread: its worker threads, still winding
# down when a GL test program exits, can make the leak checker's stop-the-world fail under load.
export LP_NUM_THREADS=0
# Tests that need a display start their own X server. An inherited display that is gone makes
# SDL's D-Bus start-up leak in every test that starts SDL's audio or events.
unset DISPLAY
# Two more tests than cores: part of the suite's time is spent waiting on X servers, child
# processes and sockets.
ctest --output-on-failure --parallel "$(( $(nproc) + 2 ))" --timeout 600
