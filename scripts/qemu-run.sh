#!/usr/bin/env bash
# Runs a Linux program built for another architecture on this machine under
# qemu-user-static, with the shared libraries, Qt plugins, fonts and settings
# of that architecture's sysroot (scripts/cross-linux.sh makes it).
# Usage: scripts/qemu-run.sh ARCH SYSROOT PROGRAM [ARGUMENT...]
#        scripts/qemu-run.sh --packages   the Debian packages it needs, one a line
# ARCH: a Debian architecture (arm64, armhf).
set -euo pipefail

if [[ "${1:-}" == --packages ]]; then
    printf '%s\n' qemu-user-static dpkg-dev
    exit 0
fi

if (($# < 3)); then
    echo "usage: $0 ARCH SYSROOT PROGRAM [ARGUMENT...]" >&2
    exit 2
fi
arch=$1
sysroot=$2
shift 2

# Debian's names for the architecture: qemu's is the GNU CPU's.
cpu=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_CPU 2>/dev/null)
multiarch=$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)

# -L makes the program's file names point into the sysroot first. Qt tests
# its plugin folder with faccessat2, which -L does not redirect, so the
# folder is named by its path on this machine.
exec "qemu-$cpu-static" -L "$sysroot" \
    -E "QT_PLUGIN_PATH=$sysroot/usr/lib/$multiarch/qt6/plugins" "$@"
