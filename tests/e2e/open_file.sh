#!/usr/bin/env bash
# Runs the real program under Xvfb in a folder holding a file with spaces and shell characters in
# its name, double-clicks that file on the registration page, and checks that xdg-open was started
# once, detached, with the whole path as its one argument and the drive root as working folder.
set -u
app=$1
plugins=$2

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed: skipping"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/folder"
record="$work/xdg-open.record"
log="$work/driver.log"

cat >"$work/bin/xdg-open" <<SCRIPT
#!/usr/bin/env bash
{
    printf 'argc=%s\n' "\$#"
    for a in "\$@"; do printf 'arg=%s\n' "\$a"; done
    printf 'cwd=%s\n' "\$PWD"
} >"$record.part"
mv "$record.part" "$record"
SCRIPT
chmod +x "$work/bin/xdg-open"

name='計画 a;touch pwned $(id).txt'
printf 'x' >"$work/folder/$name"
printf 'y' >"$work/folder/other.txt"

cd "$work/folder"
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
    PATH="$work/bin:$PATH" QT_PLUGIN_PATH="$plugins" QT_STYLE_OVERRIDE=kanameda-e2e \
    KANAMEDA_E2E_OPEN="$name" KANAMEDA_E2E_RECORD="$record" KANAMEDA_E2E_LOG="$log" \
    timeout 90 xvfb-run -a -s "-screen 0 1024x768x24" "$app"
status=$?
cat "$log" 2>/dev/null

fail() {
    echo "FAIL: $*"
    exit 1
}
[ "$status" -eq 0 ] || fail "the program ended with $status"
grep -qx 'title: カナメダ　ver0.99' "$log" || fail "the window title"
[ -f "$record" ] || fail "xdg-open was not started"
cat "$record"
expected=$(printf 'argc=1\narg=%s\ncwd=/' "$work/folder/$name")
[ "$(cat "$record")" = "$expected" ] || fail "xdg-open was given something else"
[ ! -e "$work/folder/pwned" ] && [ ! -e "pwned" ] || fail "a file name ran a command"
echo "PASS"
