#!/usr/bin/env bash
# Makes the Debian packages of a build with cpack and checks them as a distribution would: the
# packages made and the files each holds, their dependencies, lintian, the desktop entry and the
# AppStream metainfo, the hardening of the programs, the man pages in English and Japanese, and
# the kanameda-cli found in the unpacked files, run once.
# Usage: package_test.sh BUILD_DIR with-gui|core-only VERSION
# The tools come from scripts/install-deps.sh.
set -euo pipefail

build=$1
kind=$2
version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in cpack dpkg-deb lintian desktop-file-validate appstreamcli readelf man; do
    command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh"
done

if ! (cd "$build" && cpack -G DEB -B "$scratch/out") >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    fail "cpack -G DEB did not make the packages"
fi

# Which packages, and what each holds: every file, so that one put in the wrong package or left
# out of both is caught.
packages=(kanameda-cli)
[ "$kind" = with-gui ] && packages+=(kanameda)
made=$(cd "$scratch/out" && ls -- *.deb | sort)
arch=$(dpkg-deb -f "$(ls "$scratch"/out/*.deb | head -n 1)" Architecture)
full_version=$(dpkg-deb -f "$(ls "$scratch"/out/*.deb | head -n 1)" Version)
[[ $full_version == "$version"-* ]] || fail "the package version $full_version is not $version-REVISION"
expected_debs=$(for p in "${packages[@]}"; do echo "${p}_${full_version}_${arch}.deb"; done | sort)
[ "$made" = "$expected_debs" ] || fail "cpack made:"$'\n'"$made"$'\n'"expected:"$'\n'"$expected_debs"

files_of_kanameda_cli="./usr/bin/kanameda-cli
./usr/share/doc/kanameda-cli/changelog.Debian.gz
./usr/share/doc/kanameda-cli/copyright
./usr/share/lintian/overrides/kanameda-cli
./usr/share/man/ja/man1/kanameda-cli.1.gz
./usr/share/man/man1/kanameda-cli.1.gz"
files_of_kanameda="./usr/bin/kanameda
./usr/share/applications/kanameda.desktop
./usr/share/doc/kanameda/changelog.Debian.gz
./usr/share/doc/kanameda/copyright
./usr/share/icons/hicolor/scalable/apps/kanameda.svg
./usr/share/lintian/overrides/kanameda
./usr/share/man/ja/man1/kanameda.1.gz
./usr/share/man/man1/kanameda.1.gz
./usr/share/metainfo/io.github.kanameda.metainfo.xml"
for p in "${packages[@]}"; do
    deb=$scratch/out/${p}_${full_version}_${arch}.deb
    held=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
    wanted=files_of_${p//-/_}
    [ "$held" = "${!wanted}" ] || fail "$p holds:"$'\n'"$held"$'\n'"expected:"$'\n'"${!wanted}"
done

# kanameda-cli needs QtCore alone; kanameda needs the widgets and kanameda-cli of its own version.
cli_depends=$(dpkg-deb -f "$scratch/out/kanameda-cli_${full_version}_${arch}.deb" Depends)
grep -q 'libqt6core6' <<<"$cli_depends" || fail "kanameda-cli names no Qt core library: '$cli_depends'"
if grep -Eq 'libqt6(gui|widgets)|libgl|libx11|kanameda[^-]' <<<"$cli_depends"; then
    fail "kanameda-cli depends on more than QtCore: '$cli_depends'"
fi
if [ "$kind" = with-gui ]; then
    gui_depends=$(dpkg-deb -f "$scratch/out/kanameda_${full_version}_${arch}.deb" Depends)
    grep -q 'libqt6widgets6' <<<"$gui_depends" || fail "kanameda names no Qt widgets library: '$gui_depends'"
    grep -qF "kanameda-cli (= $full_version)" <<<"$gui_depends" ||
        fail "kanameda does not depend on kanameda-cli (= $full_version): '$gui_depends'"
fi

# lintian: no error and no warning on any package (information tags are shown, not failed).
if ! lintian --fail-on error,warning --display-info "$scratch"/out/*.deb >"$scratch/lintian.log" 2>&1; then
    cat "$scratch/lintian.log" >&2
    fail "lintian found errors or warnings"
fi
# Information tags for faults these packages once had, which lintian shows but does not fail.
once=$(grep -E '^I: [^:]+: (desktop-entry-lacks-keywords-entry|hardening-no-(bindnow|relro|pie)|binary-has-unneeded-section|no-md5sums-control-file)' "$scratch/lintian.log" || true)
[ -z "$once" ] || fail "lintian says:"$'\n'"$once"

root=$scratch/root
for p in "${packages[@]}"; do
    dpkg-deb -x "$scratch/out/${p}_${full_version}_${arch}.deb" "$root"
done
while IFS= read -r -d '' gz; do
    gzip -t "$gz" || fail "$gz is not a whole gzip file"
done < <(find "$root" -name '*.gz' -print0)

# The programs: position independent, relocations read-only and bound at start, the stack
# protector, and stripped of symbols, debug information and the compiler's notes. (Whether the
# checked C library functions are used depends on the calls the compiler could not check itself:
# lintian tells it as information, hardening-no-fortify-functions.)
programs=(kanameda-cli)
[ "$kind" = with-gui ] && programs+=(kanameda)
for program in "${programs[@]}"; do
    binary=$root/usr/bin/$program
    header=$(readelf -h "$binary")
    dynamic=$(readelf -d "$binary")
    segments=$(readelf -lW "$binary")
    sections=$(readelf -SW "$binary")
    symbols=$(readelf --dyn-syms -W "$binary")
    grep -q 'Type: *DYN' <<<"$header" || fail "$program is not position independent"
    grep -q 'GNU_RELRO' <<<"$segments" || fail "$program has no read-only relocations"
    grep -Eq 'BIND_NOW|FLAGS.*\bNOW\b' <<<"$dynamic" || fail "$program does not bind at start-up"
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program has no stack protector"
    if grep -Eq '\.symtab|\.debug_|\.comment|\] \.note +' <<<"$sections"; then
        fail "$program is not stripped: $(grep -Eo '\.symtab|\.debug_[a-z]+|\.comment|\.note ' <<<"$sections" | sort -u | tr '\n' ' ')"
    fi
done

if [ "$kind" = with-gui ]; then
    desktop-file-validate "$root/usr/share/applications/kanameda.desktop" ||
        fail "the desktop entry does not validate"
    appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/io.github.kanameda.metainfo.xml" ||
        fail "the AppStream metainfo does not validate"
fi

# The man pages: English where no language is asked for (LANG=C), written in ASCII alone so that
# no character shows as "?" there; Japanese in ja.
for program in "${programs[@]}"; do
    page=$root/usr/share/man/man1/$program.1.gz
    if zcat "$page" | LC_ALL=C grep -q '[^[:print:][:space:]]'; then
        fail "the English page of $program holds characters LANG=C cannot show:"$'\n'"$(zcat "$page" | LC_ALL=C grep -n '[^[:print:][:space:]]' | head -n 3)"
    fi
    english=$(LANG=C LC_ALL=C MANWIDTH=80 man -M "$root/usr/share/man" "$program" 2>&1) ||
        fail "man $program under LANG=C failed: $english"
    grep -q '^NAME' <<<"$english" || fail "man $program under LANG=C shows no English page: $english"
    # Which page man picks under a Japanese locale depends on that locale being installed; the
    # page itself must render, in Japanese.
    japanese=$(LANG=C.UTF-8 LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/ja/man1/$program.1.gz" 2>&1) ||
        fail "man ja/man1/$program failed: $japanese"
    grep -q '^名前' <<<"$japanese" || fail "ja/man1/$program shows no Japanese page: $japanese"
done

said=$("$root/usr/bin/kanameda-cli" --version) || fail "the unpacked kanameda-cli --version failed"
[ "$said" = "kanameda-cli $version" ] || fail "the unpacked kanameda-cli --version said '$said'"

cat "$scratch/lintian.log"
echo "packages $made: lintian clean (output above);" \
    "kanameda-cli Depends: $cli_depends; kanameda-cli --version: $said"
