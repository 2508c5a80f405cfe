#!/usr/bin/env bash
# Builds the program for Linux on another architecture, from the same CMake
# tree, with Debian's cross compiler for it, against a sysroot of Debian's own
# packages for that architecture; runs every test through qemu; makes the
# Debian package by the same rules as the build machine's and tests it.
# Usage: scripts/cross-linux.sh [--package-only] [--release SUITE] ARCH   build, test, write dist/inductive-proof_<version>_ARCH.deb
#        scripts/cross-linux.sh --sysroot [--release SUITE] ARCH          print ARCH's sysroot (exit 1 if not made yet)
#        scripts/cross-linux.sh --make-sysroot [--release SUITE] ARCH     make ARCH's sysroot if it is not there yet, print it
#        scripts/cross-linux.sh --packages [--package-only] [--release SUITE] ARCH   the Debian packages it installs
# ARCH: arm64 (64-bit ARM) or armhf (32-bit ARMv7); --package-only: the
# program and its package, no tests. --release SUITE (bookworm, trixie):
# built against that Debian release's packages, for it alone, the version
# <version>+debNN (NN its number); without it, against this machine's
# release, the version plain. Builds in build-ARCH/ (build-ARCH-SUITE/ with
# --release), made anew each run.
#
# The sysroot is made once by mmdebstrap from this machine's apt sources
# (another release's from Debian's mirror) and
# kept in ${XDG_CACHE_HOME:-$HOME/.cache}/inductive-proof/sysroot-ARCH-SUITE-HASH,
# HASH naming its packages and how it is made. It is written only when
# complete: it is made in a temporary folder beside it and renamed into place.
set -euo pipefail

usage() {
    sed -n '6,9s/^# //p' "${BASH_SOURCE[0]}" >&2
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
--make-sysroot) ((!listing)) || usage; mode=make-sysroot; shift ;;
esac
release=
if [[ "${1:-}" == --release ]]; then
    (($# >= 2)) || usage
    release=$2
    shift 2
fi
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
        "$root/tests/packages/test-deb.sh" --packages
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

# The releases a package can be built for alone, by their numbers.
declare -A release_numbers=([bookworm]=12 [trixie]=13)
# The releases whose 32-bit architectures have a 64-bit time_t.
declare -A time64_releases=([trixie]=1)
# shellcheck disable=SC1091 # the machine's own
machine_suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
suite=${release:-$machine_suite}
version_suffix=
if [[ -n "$release" ]]; then
    [[ -n "${release_numbers[$release]:-}" ]] || usage
    version_suffix=+deb${release_numbers[$release]}
fi
# The C++ library's development files of the release's own compiler: only
# its libstdc++.so is used, to link with (the cross compiler has the
# headers of its own).
declare -A libstdcxx_dev=([bookworm]=libstdc++-12-dev [trixie]=libstdc++-14-dev)
sysroot_packages=(
    libc6-dev "${libstdcxx_dev[$suite]}"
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
# program's package. This machine's release comes from its own apt sources;
# another from Debian's mirror, with its updates and security archives
# (mmdebstrap's default).
make_sysroot() {
    local dir=$1 sources=() file deb part members
    if [[ "$suite" == "$machine_suite" ]]; then
        for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
            [[ -s "$file" ]] && sources+=("$file")
        done
    fi
    mmdebstrap --arch="$arch" --variant=extract \
        --include="$(IFS=,; echo "${sysroot_packages[*]}")" \
        --skip=cleanup/apt/cache,cleanup/apt/lists \
        "$suite" "$dir" "${sources[@]}"
    # Debian 13's packages keep their files under /usr alone: the links of
    # a merged /usr that its base-files would make (the linker and qemu
    # look for /lib/...).
    for part in bin lib sbin; do
        [[ -e "$dir/$part" ]] || ln -s "usr/$part" "$dir/$part"
    done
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
# shellcheck source=scripts/make-once.sh
source "$root/scripts/make-once.sh"
make_once folder "$sysroot" "cross-linux $arch: the sysroot" make_sysroot
echo "$sysroot ($(du -sh "$sysroot" | cut -f1))"
[[ "$mode" != make-sysroot ]] || exit 0

step "configure"
build="$root/build-$arch${release:+-$release}"
rm -rf "$build"
tests=ON
[[ "$mode" == package ]] && tests=OFF
# Another release than this machine's: the cross compiler is this
# machine's, with its own C and C++ libraries, which the program links
# against the sysroot's instead (and Qt's libraries find theirs there), so
# that it needs no newer versions than the release has; Qt's build tools are
# this machine's older ones (the tests under qemu show that they serve).
# Where that release's 32-bit ABI has a 64-bit time_t, so does the program,
# as Debian builds it there (dpkg-buildflags' abi=+time64, which this
# machine's dpkg lacks).
cross_options=()
if [[ "$suite" != "$machine_suite" ]]; then
    multiarch=$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH)
    gcc_dir=$(find "$sysroot/usr/lib/gcc/$multiarch" -mindepth 1 -maxdepth 1 -type d | sort -V | tail -n 1)
    library_dirs=("$gcc_dir" "$sysroot/lib/$multiarch" "$sysroot/usr/lib/$multiarch")
    link_flags=$(printf -- '-L%s ' "${library_dirs[@]}")
    DEB_LDFLAGS_MAINT_APPEND="$link_flags-Wl,-rpath-link=$(IFS=:; echo "${library_dirs[*]}")"
    export DEB_LDFLAGS_MAINT_APPEND
    cross_options+=(-DQT_NO_PACKAGE_VERSION_CHECK=ON -DQT_NO_PACKAGE_VERSION_INCOMPATIBLE_WARNING=ON)
fi
if [[ -n "${time64_releases[$suite]:-}" && "$(dpkg-architecture -a"$arch" -qDEB_HOST_ARCH_BITS)" == 32 ]]; then
    export DEB_CPPFLAGS_MAINT_APPEND="-D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64"
fi
# As scripts/package.sh builds the build machine's package: the preset of
# the architecture (CMakePresets.json: Release, Qt 6, the sysroot named by
# INDUCTIVE_SYSROOT_<ARCH>), with the flags that Debian builds its own
# packages with for this architecture.
# While CMake asks the cross compiler for its own include folders, ccache
# (if it serves the compilers) keeps their paths as they are: its base_dir
# takes any path whose name starts with the base folder's for one under it,
# and would write the sysroot's as relative (a cache x-cache beside a
# checkout x), which CMake then reads from another folder.
sysroot_variable=INDUCTIVE_SYSROOT_${arch^^}
export "$sysroot_variable=$sysroot"
CCACHE_BASEDIR='' "$root/scripts/with-debian-flags.sh" "$arch" \
    cmake -S "$root" --preset "$arch" -B "$build" \
    -DINDUCTIVE_BUILD_TESTS=$tests \
    -DINDUCTIVE_DEBIAN_VERSION_SUFFIX="$version_suffix" \
    "${cross_options[@]}"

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
# An earlier version's package for the same release goes; another release's stays.
shopt -s extglob
rm -f "$root"/dist/inductive-proof_+([0-9.])"$version_suffix"_"$arch".deb
shopt -u extglob
cp "${built[0]}" "$root/dist/"
deb="$root/dist/$(basename "${built[0]}")"
ls -l "$deb"
dpkg-deb --field "$deb" Depends

if [[ "$mode" == all ]]; then
    step "the package"
    "$root/tests/packages/test-deb.sh" "$deb" "$sysroot"
fi

echo
echo "cross-linux $arch: done in $((SECONDS - started)) s"
