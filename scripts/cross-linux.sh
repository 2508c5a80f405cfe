#!/usr/bin/env bash
# Builds the program for Linux on another architecture, from the same CMake
# tree, with Debian's cross compiler for it, against a sysroot of Debian's own
# packages for that architecture; runs every test through qemu; makes the
# Debian package by the same rules as the build machine's and tests it.
# Usage: scripts/cross-linux.sh [--package-only] ARCH   build, test, write dist/inductive-proof_<version>_ARCH.deb
#        scripts/cross-linux.sh --sysroot ARCH          print ARCH's sysroot (exit 1 if not made yet)
#        scripts/cross-linux.sh --packages [--package-only] ARCH   the Debian packages it installs, one a line
# ARCH: arm64 (64-bit ARM) or armhf (32-bit ARMv7); --package-only: the
# program and its package, no tests. Builds in build-ARCH/, made anew each run.
#
# The sysroot is made once by mmdebstrap from this machine's apt sources and
# kept in ${XDG_CACHE_HOME:-$HOME/.cache}/inductive-proof/sysroot-ARCH-SUITE-HASH,
# HASH naming its packages and how it is made. It is written only when
# complete: it is made in a temporary folder beside it and renamed into place.
set -euo pipefail

usage() {
    sed -n '6,8s/^# //p' "${BASH_SOURCE[0]}" >&2
    exit 2
}

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/inductive-proof"
jobs="$(nproc)"
started=$SECONDS

listing=0
if [[ "${1:-}" == --packages ]]; then
    listing=1
    shift
fi
mode=all
case "${1:-}" in
--package-only) mode=package; shift ;;
--sysroot) ((!listing)) || usage; mode=sysroot; shift ;;
esac
(($# == 1)) || usage
arch=$1
[[ "$arch" =~ ^[a-z0-9]+$ ]] || usage
# dpkg-dev's dpkg-architecture names the cross compiler.
if [[ "$mode" != sysroot ]] && ((!listing)); then
    "$root/scripts/install-missing.sh" dpkg-dev
fi
command -v dpkg-architecture >/dev/null || {
    echo "cross-linux: dpkg-architecture (dpkg-dev) is missing" >&2
    exit 1
}
triplet=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null) || usage
[[ "$arch" != "$(dpkg --print-architecture)" ]] || {
    echo "cross-linux: $arch is this machine's own architecture: scripts/package.sh builds for it" >&2
    exit 2
}

step() { printf '\n==> cross-linux %s: %s (at %d s)\n' "$arch" "$*" $((SECONDS - started)); }

# The tools: the cross compiler, mmdebstrap for the sysroot, dpkg-dev's
# dpkg-buildflags, CPack's file, qemu; the build machine's for a build (Qt's
# own tools among them), or for the tests and the package's tests.
packages() {
    printf '%s\n' "g++-$triplet" mmdebstrap dpkg-dev file
    "$root/scripts/qemu-run.sh" --packages
    if [[ "$mode" == all ]]; then
        "$root/scripts/install-deps.sh" --packages test
        "$root/scripts/test-deb.sh" --packages
    else
        "$root/scripts/install-deps.sh" --packages run
    fi
}
if ((listing)); then
    packages
    exit 0
fi

# ---------------------------------------------------------------------------
# The sysroot: what the program and its tests build against and run with,
# from the target's own Debian packages. Qt's platform plugins, fonts and
# fontconfig's settings are there for the tests and the program under qemu.
# ---------------------------------------------------------------------------

# shellcheck disable=SC1091 # the machine's own
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
sysroot_packages=(
    libc6-dev libstdc++-12-dev
    qt6-base-dev qt6-qpa-plugins libgl-dev libegl-dev
    libgtest-dev libfmt-dev libfast-float-dev
    fonts-liberation fontconfig-config
)

# Makes the sysroot in DIR (empty). mmdebstrap's extract variant unpacks the
# packages without running anything of theirs (this machine cannot run the
# target's programs but through qemu), which leaves dpkg's database empty.
# dpkg-shlibdeps, which gives the package's Depends, finds the package of a
# library that no installed package owns through the symbols and shlibs
# files in the DEBIAN folder of the tree the library is in: the sysroot's
# DEBIAN folder gets those of all its packages, taken from the very .deb
# files unpacked. The package lists are kept for a simulated install of the
# program's package.
make_sysroot() {
    local dir=$1 sources=() file deb part members
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [[ -s "$file" ]] && sources+=("$file")
    done
    mmdebstrap --arch="$arch" --variant=extract \
        --include="$(IFS=,; echo "${sysroot_packages[*]}")" \
        --skip=cleanup/apt/cache,cleanup/apt/lists \
        "$suite" "$dir" "${sources[@]}"
    mkdir "$dir/DEBIAN"
    : >"$dir/DEBIAN/symbols"
    : >"$dir/DEBIAN/shlibs"
    for deb in "$dir"/var/cache/apt/archives/*.deb; do
        members=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t)
        for part in symbols shlibs; do
            if grep -qx "./$part" <<<"$members"; then
                dpkg-deb --info "$deb" "$part" >>"$dir/DEBIAN/$part"
            fi
        done
    done
    rm -rf "$dir"/var/cache/apt
}

sysroot_hash="$( (printf '%s\n' "$arch" "$suite" "${sysroot_packages[@]}"; declare -f make_sysroot) |
    sha256sum | cut -c1-12)"
sysroot="$cache_root/sysroot-$arch-$suite-$sysroot_hash"

if [[ "$mode" == sysroot ]]; then
    echo "$sysroot"
    [[ -d "$sysroot" ]]
    exit
fi

step "tools"
"$root/scripts/install-missing.sh" "$(packages)"

step "sysroot"
if [[ ! -d "$sysroot" ]]; then
    mkdir -p "$cache_root"
    # One maker per sysroot at a time: a second caller waits, then finds it.
    exec 9>"$sysroot.lock"
    if ! flock -n 9; then
        echo "cross-linux $arch: another run makes this sysroot; waiting for it"
        flock 9
    fi
    if [[ ! -d "$sysroot" ]]; then
        work="$(mktemp -d "$cache_root/.making-sysroot-$arch-XXXXXX")"
        trap 'rm -rf "$work"' EXIT
        make_sysroot "$work"
        mv "$work" "$sysroot"
        trap - EXIT
        rm -f "$sysroot.lock"
    fi
    exec 9>&-
fi
echo "$sysroot ($(du -sh "$sysroot" | cut -f1))"

step "configure"
build="$root/build-$arch"
rm -rf "$build"
tests=ON
[[ "$mode" == package ]] && tests=OFF
# As scripts/package.sh builds the build machine's package: Release, with
# the flags that Debian builds its own packages with for this architecture.
# While CMake asks the cross compiler for its own include folders, ccache
# (if it serves the compilers) keeps their paths as they are: its base_dir
# takes any path whose name starts with the base folder's for one under it,
# and would write the sysroot's as relative (a cache x-cache beside a
# checkout x), which CMake then reads from another folder.
CCACHE_BASEDIR='' "$root/scripts/with-debian-flags.sh" "$arch" \
    cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-linux-cross.cmake" \
    -DINDUCTIVE_DEBIAN_ARCH="$arch" \
    -DCMAKE_SYSROOT="$sysroot" \
    -DCMAKE_BUILD_TYPE=Release \
    -DINDUCTIVE_QT_MAJOR=6 \
    -DINDUCTIVE_WERROR=ON \
    -DINDUCTIVE_BUILD_TESTS=$tests \
    -DINDUCTIVE_BUILD_BENCH=OFF

step "build"
cmake --build "$build" --parallel "$jobs"
file -L "$build/app/inductive-proof"

if [[ "$mode" == all ]]; then
    step "tests under qemu"
    ctest --test-dir "$build" --output-on-failure --parallel "$jobs"
fi

step "Debian package"
(cd "$build" && cpack -B "$build/cpack")
built=("$build"/cpack/*_"$arch".deb)
((${#built[@]} == 1)) || { echo "cross-linux: expected one .deb, CPack wrote: ${built[*]}" >&2; exit 1; }
mkdir -p "$root/dist"
rm -f "$root"/dist/inductive-proof_*_"$arch".deb
cp "${built[0]}" "$root/dist/"
deb="$root/dist/$(basename "${built[0]}")"
ls -l "$deb"
dpkg-deb --field "$deb" Depends

if [[ "$mode" == all ]]; then
    step "the package"
    "$root/scripts/test-deb.sh" "$deb" "$sysroot"
fi

echo
echo "cross-linux $arch: done in $((SECONDS - started)) s"
