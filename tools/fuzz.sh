#!/usr/bin/env bash
# The fuzz targets in the two fuzz builds, clang's (build-fuzz-clang/) and g++'s
# (build-fuzz-gcc/), both with AddressSanitizer and UndefinedBehaviorSanitizer: installs what
# they need, configures and builds them, then runs every target for the given time, a few at a
# time, each from its seed folders, and keeps going after a finding. A table of the runs ends it:
# target, build, seconds, executions, coverage features, the runs that ended in out-of-memory, a
# time-out or a crash (a leak or sanitizer report included), and the inputs kept of those
# findings, which stay in build-fuzz-*/fuzz-runs/<target>/findings/ with the log beside them.
#
# usage: tools/fuzz.sh [-c clang|gcc|both] [-j runs at once] [-b build jobs] SECONDS [TARGET...]
#   -c  the builds to make and run (default: both)
#   -j  targets fuzzed at the same time, one core each (default: 3)
#   -b  build jobs (default: 4)
#   TARGET  fuzz target names (fuzz_model_import ...); default: every target of the build
#   QEL_FUZZ_TIMEOUT=<s>  seconds after which one input counts as a time-out (default: 25)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
compilers=both
runs_at_once=3
build_jobs=4
while getopts "c:j:b:" option; do
  case $option in
    c) compilers=$OPTARG ;;
    j) runs_at_once=$OPTARG ;;
    b) build_jobs=$OPTARG ;;
    *) sed -n '10,15p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  sed -n '10,15p' "$0" >&2
  exit 2
fi
seconds=$1
shift
wanted=("$@")
timeout=${QEL_FUZZ_TIMEOUT:-25}
case $compilers in
  both) builds=(clang gcc) ;;
  clang | gcc) builds=("$compilers") ;;
  *) echo "fuzz: -c takes clang, gcc or both" >&2; exit 2 ;;
esac

"$root/tools/install-deps.sh"
# clang with its libFuzzer runtime; the g++ build links that runtime too.
packages=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Configures and builds one fuzz build; prints the lines of its target list that are asked for.
build() {
  local compiler=$1 dir=$root/build-fuzz-$1
  local env=()
  [ "$compiler" = clang ] && env=(CC=clang CXX=clang++)
  if [ ! -f "$dir/build.ninja" ]; then
    env "${env[@]}" cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQEL_SANITIZE=ON -DQEL_FUZZ=ON >&2
  else
    cmake "$dir" >&2
  fi
  local targets=()
  while IFS=$'\t' read -r name _; do
    if [ ${#wanted[@]} -eq 0 ] || [[ " ${wanted[*]} " == *" $name "* ]]; then targets+=("$name"); fi
  done <"$dir/fuzz-targets.txt"
  if [ ${#targets[@]} -eq 0 ]; then
    echo "fuzz: no such target in the $compiler build: ${wanted[*]}" >&2
    exit 2
  fi
  nice cmake --build "$dir" --parallel "$build_jobs" --target "${targets[@]}" >&2
  grep -E "^($(IFS='|'; echo "${targets[*]}"))"$'\t' "$dir/fuzz-targets.txt"
}

# One run: the target's own corpus folder first (where new inputs go), then its seeds. Fork mode
# with findings ignored keeps the run going to its end; every finding is written as an input.
fuzz() {
  local compiler=$1 name=$2 program=$3
  shift 3
  local work=$root/build-fuzz-$compiler/fuzz-runs/$name
  mkdir -p "$work/corpus" "$work/findings"
  # Mesa's software renderer on the calling thread and SDL without devices: one core a run.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LP_NUM_THREADS=0 SDL_AUDIODRIVER=dummy \
    SDL_VIDEODRIVER=offscreen \
    "$program" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds" \
    -timeout="$timeout" -rss_limit_mb=2560 -artifact_prefix="$work/findings/" "$work/corpus" "$@" \
    >"$work/log.txt" 2>&1 || true
  # The fork mode's last status line: "#<runs>: cov: <n> ft: <n> corp: <n> exec/s <n>
  # oom/timeout/crash: <o>/<t>/<c> time: <s>s ...". g++'s coverage counts as features only.
  local status runs features ended kept
  status=$(grep -E '^#[0-9]+: cov:' "$work/log.txt" | tail -1 || true)
  runs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$status")
  features=$(sed -E 's/.* ft: ([0-9]+).*/\1/' <<<"$status")
  ended=$(sed -E 's#.* oom/timeout/crash: ([0-9/]+).*#\1#' <<<"$status")
  kept=$(find "$work/findings" -type f | wc -l)
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$compiler" "$seconds" "${runs:-0}" "${features:-0}" \
    "${ended:-0/0/0}" "$kept" >"$work/summary.txt"
}

list=$(mktemp /tmp/qel-fuzz.XXXXXX)
trap 'rm -f "$list"' EXIT
for compiler in "${builds[@]}"; do
  build "$compiler" | sed "s/^/$compiler\t/" >>"$list"
done

running=0
while IFS=$'\t' read -r compiler name program seeds; do
  read -r -a seed_folders <<<"${seeds//$'\t'/ }"
  echo "fuzz: $name ($compiler) for ${seconds}s"
  fuzz "$compiler" "$name" "$program" "${seed_folders[@]}" &
  running=$((running + 1))
  if [ "$running" -ge "$runs_at_once" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done <"$list"
wait || true

printf '\n%-34s %-6s %8s %12s %9s %18s %6s\n' target build seconds executions features \
  oom/timeout/crash kept
while IFS=$'\t' read -r compiler name _; do
  IFS=$'\t' read -r n c s runs features ended kept <"$root/build-fuzz-$compiler/fuzz-runs/$name/summary.txt"
  printf '%-34s %-6s %8s %12s %9s %18s %6s\n' "$n" "$c" "$s" "$runs" "$features" "$ended" "$kept"
done <"$list"
