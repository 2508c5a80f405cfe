#!/usr/bin/env bash
# Tests a Debian package of the program without installing anything on this
# machine: lintian, pedantic, finds no error and no warning; the .desktop
# file and the AppStream metainfo it carries validate; its Depends hold what
# dpkg-shlibdeps, strictly, finds for the program; apt-get resolves them
# (simulated); the program extracted from it passes the end-to-end test
# under Xvfb (its window's size, and a check under each rule, typed into it,
# whose transcript copied out of it is the rule's).
# A package for another architecture is tested against that architecture's
# sysroot (scripts/cross-linux.sh makes it): apt-get resolves it in the
# sysroot's package lists, and the program runs under qemu.
# Usage: tests/packages/test-deb.sh DEB [SYSROOT]
#        tests/packages/test-deb.sh --packages [DEB [SYSROOT]]   the Debian packages it installs, one a line
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# Its own tools, the end-to-end test's, and with a sysroot qemu's.
packages() {
    printf '%s\n' lintian appstream desktop-file-utils dpkg-dev
    "$root/tests/e2e/program_e2e.sh" --packages
    if [[ -n "${2:-}" ]]; then
        "$root/scripts/qemu-run.sh" --packages
    fi
}
if [[ "${1:-}" == --packages ]]; then
    shift
    packages "$@"
    exit 0
fi
if (($# < 1 || $# > 2)); then
    echo "usage: $0 DEB [SYSROOT]" >&2
    exit 2
fi
deb=$(realpath "$1")
sysroot=${2:-}
started=$SECONDS

step() { printf '\n==> %s (at %d s)\n' "$*" $((SECONDS - started)); }
fail() {
    echo "test-deb: $*" >&2
    exit 1
}

step "Tools"
"$root/scripts/install-missing.sh" "$(packages "$@")"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

arch=$(dpkg-deb --field "$deb" Architecture)
apt_options=(-o Debug::NoLocking=1)
emulator=()
library_dirs=()
if [[ "$arch" != "$(dpkg --print-architecture)" && "$arch" != all ]]; then
    [[ -d "$sysroot" ]] || fail "$(basename "$deb") is for $arch: give its sysroot"
    # The target's package lists and its (empty) dpkg database, not this
    # machine's; apt writes nothing into the sysroot.
    apt_options+=(
        -o Dir="$sysroot" -o Dir::State::status="$sysroot/var/lib/dpkg/status"
        -o APT::Architecture="$arch" -o APT::Architectures="$arch"
        -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o Dir::Log="$scratch/apt-log"
    )
    emulator=("$root/scripts/qemu-run.sh" "$arch" "$sysroot")
    multiarch=$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
    library_dirs=(-l"$sysroot/lib/$multiarch" -l"$sysroot/usr/lib/$multiarch")
fi

step "lintian --pedantic $(basename "$deb")"
lintian --pedantic --display-info --fail-on error,warning "$deb"

step "The package's files"
tree="$scratch/deb"
dpkg-deb -x "$deb" "$tree"
desktop_files=("$tree"/usr/share/applications/*.desktop)
metainfo_files=("$tree"/usr/share/metainfo/*.metainfo.xml)
desktop-file-validate "${desktop_files[@]}"
echo "desktop-file-validate: ${desktop_files[*]#"$tree"} valid"
appstreamcli validate --no-net "${metainfo_files[@]}"
# The tree as a whole: the metainfo's launchable names the .desktop file
# that is there, with an icon that is there.
appstreamcli validate-tree --no-net "$tree"

step "Depends"
# CPack lets dpkg-shlibdeps pass over a library whose package it cannot tell
# (--ignore-missing-info), which would leave it out of Depends unnoticed.
# Here every library must be accounted for, and each dependency found be in
# the package's Depends.
program="$tree/usr/bin/inductive-proof"
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
mkdir -p "$scratch/shlibdeps/debian" "$tree/DEBIAN"
: >"$scratch/shlibdeps/debian/control"
found=$(cd "$scratch/shlibdeps" &&
    DEB_HOST_ARCH=$arch dpkg-shlibdeps -O "${library_dirs[@]}" "$program" | sed -n 's/^shlibs:Depends=//p')
rmdir "$tree/DEBIAN"
echo "dpkg-shlibdeps: $found"
[[ -n "$found" ]] || fail "dpkg-shlibdeps found no dependency"
IFS=, read -ra found_items <<<"$found"
IFS=, read -ra depends_items <<<"$depends"
for item in "${found_items[@]}"; do
    printf '%s\n' "${depends_items[@]# }" | grep -qxF "${item# }" || fail "Depends lacks ${item# }"
done

step "apt-get install --simulate ($arch)"
# Debug::NoLocking: a simulation changes nothing, so it need not wait for
# the lock of another install running meanwhile.
simulation=$(apt-get install --simulate "${apt_options[@]}" "$deb")
echo "$simulation" | tail -n 3
grep -q '^Inst inductive-proof ' <<<"$simulation" || fail "apt-get would not install the package"

step "The extracted program under Xvfb"
"$root/tests/e2e/program_e2e.sh" "$program" 96 "${emulator[@]}"
