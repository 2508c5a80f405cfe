#!/usr/bin/env bash
# Runs a command as root in a user and mount namespace of its own whose
# binfmt_misc has qemu-user-static's entries for 64- and 32-bit ARM, so that
# ARM programs in a chroot run under qemu as if native (apt, dpkg and their
# maintainer scripts among them). The entries are the namespace's alone
# (binfmt_misc mounted inside a user namespace is its own instance): this
# machine's binfmt_misc is left as it is.
# Usage: scripts/with-qemu-binfmt.sh COMMAND [ARGUMENT...]
#        scripts/with-qemu-binfmt.sh --packages   the Debian packages it needs, one a line
set -euo pipefail

if [[ "${1:-}" == --packages ]]; then
    echo qemu-user-static
    exit 0
fi
if (($# < 1)); then
    echo "usage: $0 COMMAND [ARGUMENT...]" >&2
    exit 2
fi

if [[ "${WITH_QEMU_BINFMT:-}" != inside ]]; then
    # The namespace's user and group ids 0-65535 are this machine's own, so
    # files keep their owners: root writes the maps for the namespace (no
    # /etc/subuid needed), once the process in it says it is there. A pid
    # namespace too, for a /proc of the namespace's own in a chroot.
    sync_dir=$(mktemp -d)
    trap 'rm -rf "$sync_dir"' EXIT
    mkfifo "$sync_dir/ready" "$sync_dir/mapped"
    WITH_QEMU_BINFMT=inside WITH_QEMU_BINFMT_SYNC=$sync_dir \
        unshare --user --mount --propagation private --pid --fork --kill-child -- "$0" "$@" &
    namespace=$!
    # Ended, the namespace takes all of its processes with it.
    trap 'kill "$namespace" 2>/dev/null || true; rm -rf "$sync_dir"' EXIT
    trap 'exit 143' TERM INT
    read -r _ <"$sync_dir/ready"
    echo '0 0 65536' >"/proc/$namespace/uid_map"
    echo '0 0 65536' >"/proc/$namespace/gid_map"
    echo mapped >"$sync_dir/mapped"
    status=0
    wait "$namespace" || status=$?
    exit "$status"
fi
echo ready >"$WITH_QEMU_BINFMT_SYNC/ready"
read -r _ <"$WITH_QEMU_BINFMT_SYNC/mapped"
unset WITH_QEMU_BINFMT_SYNC

binfmt=/proc/sys/fs/binfmt_misc
mount -t binfmt_misc binfmt_misc "$binfmt" || {
    echo "with-qemu-binfmt: this kernel has no binfmt_misc of a user namespace's own (Linux 6.7 and later have)" >&2
    exit 1
}
# Registered from qemu-user-static's own descriptions, with the emulator
# opened now (fix_binary, F), so that it need not be inside a chroot, and
# the program's name passed on as its wrapper expects (preserve, P).
for name in qemu-arm qemu-aarch64; do
    description=/usr/share/binfmts/$name
    [[ -f "$description" ]] || { echo "with-qemu-binfmt: no $description (qemu-user-static)" >&2; exit 1; }
    field() { sed -n "s/^$1 //p" "$description"; }
    flags=F
    [[ "$(field preserve)" == yes ]] && flags+=P
    echo ":$name:M:$(field offset):$(field magic):$(field mask):$(field interpreter):$flags" >"$binfmt/register"
done
unset WITH_QEMU_BINFMT
exec "$@"
