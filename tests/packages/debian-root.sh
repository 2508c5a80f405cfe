#!/usr/bin/env bash
# Fresh Debian roots, as a new machine of that release and architecture has
# them, to install and run things in: unpacked from a base root that
# mmdebstrap makes once (apt, Debian's required packages and the
# certificates that every networked Debian has, as mmdebstrap leaves them:
# without package lists), and entered with chroot, ARM ones under qemu
# (scripts/with-qemu-binfmt.sh).
# Usage: tests/packages/debian-root.sh SUITE ARCH DIR      a fresh root of SUITE (bookworm, trixie) for ARCH in DIR (new)
#        tests/packages/debian-root.sh --run DIR COMMAND [ARGUMENT...]   run COMMAND as root in it
#        tests/packages/debian-root.sh --packages   the Debian packages it needs, one a line
# The base roots are kept as tarballs in ${XDG_CACHE_HOME:-$HOME/.cache}/inductive-proof,
# root-SUITE-ARCH-HASH.tar, HASH naming how they are made; each is made once,
# in a temporary file renamed into place when complete. The .debs that apt
# downloads in a root are kept there too (apt-archives-SUITE-ARCH/), for the
# next root: each root starts with links to them in its own apt cache (so
# that apt in one root never waits for another's lock), and each command
# run in it adds what apt downloaded. In a root, /proc, /dev and /sys are this machine's (/proc the
# namespace's), and so are the X displays' sockets and the name servers.
# Not piuparts' or autopkgtest's roots: tests/packages/test-deb-roots.sh
# says why.
set -euo pipefail

usage() {
    sed -n '/^# Usage: /,/^# The base/{/^# The base/d;s/^# \{0,7\}//p}' "${BASH_SOURCE[0]}" >&2
    exit 2
}
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/inductive-proof"

if [[ "${1:-}" == --packages ]]; then
    printf '%s\n' mmdebstrap arch-test uidmap
    "$root/scripts/with-qemu-binfmt.sh" --packages
    exit 0
fi

if [[ "${1:-}" == --run ]]; then
    (($# >= 3)) || usage
    dir=$(realpath "$2")
    shift 2
    [[ -x "$dir/usr/bin/apt-get" ]] || { echo "debian-root: $dir is no root made by $0" >&2; exit 1; }
    if [[ "${DEBIAN_ROOT_MOUNTED:-}" != "$dir" ]]; then
        # The mounts are the namespace's: they go when it ends.
        DEBIAN_ROOT_MOUNTED=$dir exec "$root/scripts/with-qemu-binfmt.sh" "$0" --run "$dir" "$@"
    fi
    unset DEBIAN_ROOT_MOUNTED
    mount -t proc proc "$dir/proc"
    mount --rbind /dev "$dir/dev"
    mount --rbind /sys "$dir/sys"
    mkdir -p "$dir/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$dir/tmp/.X11-unix"
    cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
    # A fresh machine's environment, not this one's (the test run's compiler
    # cache, say, is not there): only the display goes in.
    display=()
    for name in DISPLAY XAUTHORITY; do
        if [[ -n "${!name:-}" ]]; then display+=("$name=${!name}"); fi
    done
    status=0
    chroot "$dir" env -i HOME=/root TERM="${TERM:-dumb}" DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "${display[@]}" "$@" || status=$?
    if [[ -L "$dir.apt-archives" ]]; then
        archives=$(readlink "$dir.apt-archives")
        for deb in "$dir"/var/cache/apt/archives/*.deb; do
            name=$(basename "$deb")
            if [[ -f "$deb" && ! -e "$archives/$name" ]]; then
                # Whole or not at all, whoever else adds it meanwhile.
                cp -l "$deb" "$archives/.$name.$$" 2>/dev/null || cp "$deb" "$archives/.$name.$$"
                mv -f "$archives/.$name.$$" "$archives/$name"
            fi
        done
    fi
    exit "$status"
fi

(($# == 3)) || usage
suite=$1 arch=$2 dir=$3
[[ "$suite" =~ ^[a-z]+$ && "$arch" =~ ^[a-z0-9]+$ ]] || usage
[[ ! -e "$dir" ]] || { echo "debian-root: $dir is there already" >&2; exit 1; }

# Makes the base root as the tarball FILE. ca-certificates is there as on
# any Debian machine that downloads (its set-up, a process for each
# certificate, would take minutes under qemu in each root). Another
# release's comes from
# Debian's mirror, with its updates and security archives (mmdebstrap's
# default), this machine's from its own apt sources.
make_base() {
    local file=$1 sources=() source
    # shellcheck disable=SC1091 # the machine's own
    if [[ "$suite" == "$(. /etc/os-release && echo "$VERSION_CODENAME")" ]]; then
        for source in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
            [[ -s "$source" ]] && sources+=("$source")
        done
    fi
    "$root/scripts/with-qemu-binfmt.sh" mmdebstrap --arch="$arch" --variant=apt --format=tar \
        --include=ca-certificates \
        "$suite" "$file" "${sources[@]}"
}
hash="$( (printf '%s\n' "$suite" "$arch"; declare -f make_base) | sha256sum | cut -c1-12)"
base="$cache_root/root-$suite-$arch-$hash.tar"
# shellcheck source=scripts/make-once.sh
source "$root/scripts/make-once.sh"
make_once file "$base" "debian-root: the base root of $suite for $arch" make_base >&2

mkdir -p "$dir"
# The device files are this machine's, bound in when the root is entered.
tar -C "$dir" --exclude='./dev/*' -xf "$base"
archives="$cache_root/apt-archives-$suite-$arch"
mkdir -p "$archives"
ln -sfn "$archives" "$dir.apt-archives"
mkdir -p "$dir/var/cache/apt/archives/partial"
shopt -s nullglob
kept=("$archives"/*.deb)
if ((${#kept[@]} > 0)); then
    cp -l "${kept[@]}" "$dir/var/cache/apt/archives/" 2>/dev/null || cp "${kept[@]}" "$dir/var/cache/apt/archives/"
fi
