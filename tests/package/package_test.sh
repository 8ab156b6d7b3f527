#!/usr/bin/env bash
# Makes the Debian package of a build with cpack, checks what it holds and the dependencies worked
# out for it, unpacks it into a scratch folder and runs the kanameda-cli found there.
# Usage: package_test.sh BUILD_DIR with-gui|core-only VERSION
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

if ! (cd "$build" && cpack -G DEB -B "$scratch/out") >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    fail "cpack -G DEB did not make the package"
fi
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(./usr/bin/kanameda-cli ./usr/share/man/man1/kanameda-cli.1.gz)
if [ "$kind" = with-gui ]; then
    expected+=(./usr/bin/kanameda
        ./usr/share/applications/kanameda.desktop
        ./usr/share/icons/hicolor/scalable/apps/kanameda.svg
        ./usr/share/man/man1/kanameda.1.gz
        ./usr/share/metainfo/io.github.kanameda.metainfo.xml)
fi
for file in "${expected[@]}"; do
    grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done

depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6core6' <<<"$depends" || fail "Depends names no Qt core library: '$depends'"
if [ "$kind" = with-gui ]; then
    grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends names no Qt widgets library: '$depends'"
fi

dpkg-deb -x "$deb" "$scratch/root"
for page in "$scratch"/root/usr/share/man/man1/*.gz; do
    gzip -t "$page" || fail "$page is not a whole gzip file"
done
said=$("$scratch/root/usr/bin/kanameda-cli" --version) || fail "the unpacked kanameda-cli --version failed"
[ "$said" = "kanameda-cli $version" ] || fail "the unpacked kanameda-cli --version said '$said'"

if [ "$kind" = with-gui ] && command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/io.github.kanameda.metainfo.xml" ||
        fail "the AppStream metainfo does not validate"
fi
echo "package $(basename "$deb"): ${#expected[@]} files, Depends: $depends, kanameda-cli --version: $said"
