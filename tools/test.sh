#!/usr/bin/env bash
# All set-up, then every test: a sanitizer build in build-tests/, run by CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/build.sh" build-tests -DQEL_SANITIZE=ON
cd "$root/build-tests"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Mesa's software rasteriser draws on the test's own thread: its worker threads, still winding
# down when a GL test program exits, can make the leak checker's stop-the-world fail under load.
export LP_NUM_THREADS=0
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
