#!/usr/bin/env bash
# Starts the real program offscreen and checks that it ignores SIGXFSZ, so that a write past the
# file-size limit fails with EFBIG and is reported instead of ending the program.
set -u
app=$1

work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
QT_QPA_PLATFORM=offscreen "$app" >/dev/null 2>&1 &
pid=$!

# SIGXFSZ is signal 25: bit 24 of the SigIgn mask. The program sets it first thing, so it shows
# as soon as the process does.
xfsz_bit=$((1 << 24))
for _ in $(seq 1 100); do
    mask=$(awk '/^SigIgn:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    if [ -n "$mask" ] && [ $((0x$mask & xfsz_bit)) -ne 0 ]; then
        echo "PASS"
        exit 0
    fi
    sleep 0.1
done
echo "FAIL: SIGXFSZ is not ignored (SigIgn ${mask:-unknown})"
exit 1
