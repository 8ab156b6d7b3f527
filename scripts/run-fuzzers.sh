#!/usr/bin/env bash
# Runs every fuzz_<name> in FUZZ_DIR for SECONDS, from the seed corpus CORPUS/<name>, two at a time.
# The seeds are copied, so the corpus in the repository stays as it is. Any finding (a crash, a
# sanitizer report, a broken invariant, a timeout, running out of memory) fails the run and leaves
# the input that caused it in the work folder, whose path is printed.
set -uo pipefail
fuzz_dir=$1
corpus=$2
seconds=$3

work=$(mktemp -d)
# The files the fuzzers write go to a memory file system where there is one.
if [ -d /dev/shm ]; then
    scratch=$(mktemp -d /dev/shm/kanameda-fuzz-XXXXXX)
else
    scratch="$work/scratch"
    mkdir -p "$scratch"
fi
export KANAMEDA_FUZZ_SCRATCH=$scratch
trap 'rm -rf "$scratch"' EXIT
echo "fuzzing for ${seconds}s each; work folder $work"

run_one() {
    local name=$1
    mkdir -p "$work/$name/corpus" "$work/$name/findings"
    "$fuzz_dir/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/$name/findings/" "$work/$name/corpus" "$corpus/$name" \
        >"$work/$name/log" 2>&1
}

names=()
for binary in "$fuzz_dir"/fuzz_*; do
    [ -f "$binary" ] && [ -x "$binary" ] || continue
    names+=("$(basename "$binary" | sed 's/^fuzz_//')")
done
[ ${#names[@]} -gt 0 ] || { echo "no fuzzers in $fuzz_dir"; exit 1; }

failed=0
pids=()
for name in "${names[@]}"; do
    run_one "$name" &
    pids+=("$!:$name")
    if [ ${#pids[@]} -eq 2 ]; then
        for entry in "${pids[@]}"; do
            wait "${entry%%:*}" || { failed=1; echo "FINDING in ${entry#*:}"; tail -40 "$work/${entry#*:}/log"; }
        done
        pids=()
    fi
done
for entry in "${pids[@]}"; do
    wait "${entry%%:*}" || { failed=1; echo "FINDING in ${entry#*:}"; tail -40 "$work/${entry#*:}/log"; }
done

for name in "${names[@]}"; do
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name/log" | grep -o '[0-9]*$')
    echo "fuzz_$name: ${runs:-?} runs"
done
if [ $failed -ne 0 ]; then
    echo "the fuzzers found something: inputs in $work/*/findings"
    exit 1
fi
rm -rf "$work"
echo "fuzzers: no finding"
