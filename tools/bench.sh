#!/usr/bin/env bash
# Runs every benchmark program of a Release build made with -DQEL_BENCH=ON, pinned to a few cores,
# with its cases interleaved in random order over five repetitions, and prints one table of the
# medians: each case of ours beside its reference and their ratio.
#
#   tools/bench.sh [-c CORES] [-b BUILD] [-o FOLDER] [PROGRAM...]
#
# CORES is a taskset list (default: the last two cores, all of them on a machine of two or fewer);
# BUILD the build folder (default build-rel); FOLDER keeps each program's JSON output and log
# (tools/bench_table.py FOLDER/*.json prints the table again); PROGRAM names such as RenderBench
# (default: all).
# Without a display, the run gets an X server of its own for the GL benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cores=""
build="$root/build-rel"
kept=""
while getopts "c:b:o:" option; do
    case $option in
        c) cores=$OPTARG ;;
        b) build=$(realpath "$OPTARG") ;;
        o) kept=$(realpath "$OPTARG") ;;
        *) sed -n '6,11p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [[ -z $cores ]]; then
    count=$(nproc)
    if (( count > 2 )); then cores="$((count - 2)),$((count - 1))"; else cores="0-$((count - 1))"; fi
fi
if [[ -z ${DISPLAY:-} ]]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" -c "$cores" -b "$build" ${kept:+-o "$kept"} "$@"
fi

programs=("$@")
if (( ${#programs[@]} == 0 )); then
    for program in "$build"/bench/bench_*; do programs+=("$(basename "$program" | sed 's/^bench_//')"); done
fi
if [[ -n $kept ]]; then
    results=$kept
    mkdir -p "$results"
else
    results=$(mktemp -d "${TMPDIR:-/tmp}/qel-bench-XXXXXX")
    trap 'rm -rf "$results"' EXIT
fi
for name in "${programs[@]}"; do
    program="$build/bench/bench_$name"
    [[ -x $program ]] || { echo "no $program: build with -DQEL_BENCH=ON" >&2; exit 1; }
    echo "running $name on cores $cores" >&2
    start=$SECONDS
    if ! taskset -c "$cores" "$program" --benchmark_enable_random_interleaving=true \
        --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_out="$results/$name.json" --benchmark_out_format=json \
        > "$results/$name.log" 2>&1; then
        echo "$name failed; its output:" >&2
        tail -20 "$results/$name.log" >&2
    fi
    echo "  $name took $((SECONDS - start)) s" >&2
done
outputs=()
for name in "${programs[@]}"; do outputs+=("$results/$name.json"); done
python3 "$root/tools/bench_table.py" "${outputs[@]}"
