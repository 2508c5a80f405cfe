#!/usr/bin/env bash
# Installs those of the given Debian packages that are not installed yet, in
# one apt-get call (after apt-get update), through sudo when not root.
# While another process holds one of apt's locks (the package lists', dpkg's
# two, the downloaded archives'), it waits, up to APT_LOCK_WAIT seconds (900
# unless set), then fails naming the process that holds the lock.
# apt's own DPkg::Lock::Timeout (given below too) is not enough: in
# bookworm's apt (2.6) it covers dpkg's locks, not the package lists' lock
# that apt-get update takes, which fails within a second while another
# process holds it (-o DPkg::Lock::Timeout=20: "Could not get lock
# /var/lib/apt/lists/lock"). Hence the wait for each lock here, which also
# names its holder.
# Usage: scripts/install-missing.sh PACKAGE...
# An argument may name several packages separated by white space, as a
# script's --packages prints them: scripts/install-missing.sh "$(scripts/fuzz.sh --packages)"
set -euo pipefail

usage() {
    sed -n '/^# Usage: /,/^set /{/^set /d;s/^# //p}' "${BASH_SOURCE[0]}" >&2
    exit 2
}
wait_limit=${APT_LOCK_WAIT:-900}
[[ "$wait_limit" =~ ^[0-9]+$ ]] || usage

# Each package once, in the order given.
declare -A seen=()
missing=()
read -r -d '' -a packages <<<"$*" || true
for package in "${packages[@]}"; do
    [[ -z "${seen[$package]:-}" ]] || continue
    seen[$package]=1
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

sudo=()
if ((EUID != 0)); then
    sudo=(sudo)
fi

# apt's locks, where this machine's apt keeps them. apt and dpkg take them
# with fcntl(2), which /proc/locks lists by device and inode with the
# holder's process id.
eval "$(apt-config shell lists Dir::State::lists/d archives Dir::Cache::archives/d status Dir::State::status/f)"
admin=${status%/*}
lock_files=("${lists}lock" "$admin/lock-frontend" "$admin/lock" "${archives}lock")

# Prints "FILE is held by process PID (COMMAND)" for the first of apt's
# locks that a process holds, or nothing when none is held.
lock_holder() {
    local file key pid command major minor inode
    for file in "${lock_files[@]}"; do
        [[ -e "$file" ]] || continue
        read -r major minor inode < <(stat -c '%Hd %Ld %i' "$file")
        printf -v key '%02x:%02x:%s' "$major" "$minor" "$inode"
        # Holders only ("->" marks a process waiting for the lock).
        pid=$(awk -v key="$key" '($2 == "POSIX" || $2 == "OFDLCK") && $6 == key { print $5; exit }' /proc/locks)
        [[ -n "$pid" ]] || continue
        command=$(tr '\0\n' '  ' <"/proc/$pid/cmdline" 2>/dev/null) || true
        command=${command% }
        echo "$file is held by process $pid (${command:-command unknown})"
        return
    done
}

deadline=$((SECONDS + wait_limit))

# Returns once no lock of apt's is held; fails, naming the holder, when one
# still is at the deadline.
wait_for_locks() {
    local holder told=
    while holder=$(lock_holder) && [[ -n "$holder" ]]; do
        if ((SECONDS >= deadline)); then
            echo "install-missing: gave up after waiting ${wait_limit} s: $holder" >&2
            return 1
        fi
        if [[ "$holder" != "$told" ]]; then
            echo "install-missing: waiting (up to $((deadline - SECONDS)) s more): $holder"
            told=$holder
        fi
        sleep 1
    done
}

# Runs apt-get with the arguments given once apt's locks are free, and again
# when another process took one in the moment between. Inside apt-get, dpkg's
# lock is waited for by apt itself until the deadline.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
apt_get() {
    local status left
    while :; do
        wait_for_locks || return 1
        left=$((deadline - SECONDS))
        ((left > 0)) || left=0
        status=0
        # LC_ALL=C: apt's own words, to tell a lock from another failure.
        "${sudo[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive \
            apt-get -o DPkg::Lock::Timeout="$left" "$@" </dev/null 2>"$errors" || status=$?
        cat "$errors" >&2
        if ((status != 0)) && grep -q 'Could not get lock' "$errors"; then
            if ((SECONDS < deadline)); then
                echo "install-missing: another process took apt's lock first; waiting for it"
                continue
            fi
            # Past the deadline: names the holder, if it still holds the lock.
            wait_for_locks
        fi
        return "$status"
    done
}

# A package of another architecture (wine32:i386) needs that architecture
# known to dpkg before apt-get update reads its lists.
for package in "${missing[@]}"; do
    if [[ "$package" == *:* ]]; then
        architecture=${package##*:}
        if [[ "$architecture" != "$(dpkg --print-architecture)" ]] &&
            ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
            "${sudo[@]}" dpkg --add-architecture "$architecture"
        fi
    fi
done
echo "Installing: ${missing[*]}"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
