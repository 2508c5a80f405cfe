#!/usr/bin/env bash
# Shows that scripts/install-missing.sh waits for apt's locks rather than
# failing, by really installing a package that nothing of the project needs
# (hello, 53 kB) while another process holds a lock as apt takes it (fcntl):
# - past a short limit (APT_LOCK_WAIT=2) it fails, naming the process that
#   holds the lock, for each of apt's locks: the package lists', dpkg's two
#   and the downloaded archives';
# - while the package lists' lock is held for 30 s it waits, and installs
#   once the lock is let go;
# - two installs started at the same moment both succeed.
# hello is purged again afterwards (left installed if it was before). Needs
# root, or sudo.
# Usage: tests/scripts/test-install-missing.sh [--packages]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
install_missing="$root/scripts/install-missing.sh"
package=hello
# The holder of the locks: Debian's own Python.
python=/usr/bin/python3
if [[ "${1:-}" == --packages ]]; then
    echo python3
    exit 0
fi
(($# == 0)) || { echo "usage: $0 [--packages]" >&2; exit 2; }

started=$SECONDS
step() { printf '\n==> %s (at %d s)\n' "$*" $((SECONDS - started)); }
fail() {
    echo "test-install-missing: $*" >&2
    exit 1
}

sudo=()
((EUID == 0)) || sudo=(sudo)
installed() { dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; }
apt_get() {
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 -y -qq "$@" </dev/null >/dev/null
}

scratch=$(mktemp -d)
# Takes an fcntl write lock on a file, as apt does (waiting while a real apt
# holds it), says its process id once it holds it, and keeps it for a while.
cat >"$scratch/hold-lock.py" <<'END'
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o640)
fcntl.lockf(fd, fcntl.LOCK_EX)
print(os.getpid(), flush=True)
time.sleep(float(sys.argv[2]))
END
holder=
was_installed=0
finish() {
    local status=$?
    release
    if ((was_installed)); then
        installed || "$install_missing" "$package" >/dev/null
    elif installed; then
        apt_get purge "$package"
    fi
    rm -rf "$scratch"
    echo
    if ((status == 0)); then
        echo "install-missing: PASSED ($((SECONDS - started)) s)"
    else
        echo "install-missing: FAILED (exit status $status) after $((SECONDS - started)) s"
    fi
    exit "$status"
}
trap finish EXIT

# Holds FILE's lock for SECONDS; returns once it is held, with holder (the
# job) and holder_pid (the process that holds the lock) set.
hold() {
    local file=$1 seconds=$2
    : >"$scratch/pid"
    "${sudo[@]}" "$python" "$scratch/hold-lock.py" "$file" "$seconds" >"$scratch/pid" &
    holder=$!
    while [[ ! -s "$scratch/pid" ]]; do
        kill -0 "$holder" 2>/dev/null || fail "the process that was to hold $file ended"
        sleep 0.1
    done
    holder_pid=$(<"$scratch/pid")
    held_at=$EPOCHREALTIME
}
# Ends the holder early, if it still runs.
release() {
    if [[ -n "$holder" ]]; then
        kill "$holder" 2>/dev/null || true
        wait "$holder" 2>/dev/null || true
        holder=
    fi
}
seconds_since() { awk -v from="$1" -v to="$EPOCHREALTIME" 'BEGIN { printf "%.1f", to - from }'; }

step "Tools"
"$install_missing" python3
if installed; then
    was_installed=1
    echo "$package is installed: it is removed for the test and installed again after it"
    apt_get remove "$package"
fi

step "Past a limit of 2 s, the install fails and names the holder of each of apt's locks"
for file in /var/lib/apt/lists/lock /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/cache/apt/archives/lock; do
    hold "$file" 60
    status=0
    output=$(APT_LOCK_WAIT=2 "$install_missing" "$package" 2>&1) || status=$?
    release
    expected="install-missing: gave up after waiting 2 s: $file is held by process $holder_pid ($python $scratch/hold-lock.py $file 60)"
    echo "  $file: exit status $status; $(grep 'gave up' <<<"$output" || echo "$output")"
    ((status != 0)) || fail "the install went ahead while $file was held"
    grep -qF "$expected" <<<"$output" || fail "no message naming the holder, which should start: $expected"
    ! installed || fail "$package was installed while $file was held"
done

step "The package lists' lock held for 30 s: the install waits, then installs"
hold /var/lib/apt/lists/lock 30
echo "  held by process $holder_pid"
output=$("$install_missing" "$package" 2>&1) || fail "the install failed: $output"
echo "  installed $(seconds_since "$held_at") s after the lock was taken"
wait "$holder" || fail "the holder of the lock failed"
holder=
grep -F "waiting" <<<"$output" | sed 's/^/  /'
grep -qF "/var/lib/apt/lists/lock is held by process $holder_pid" <<<"$output" ||
    fail "the install did not say what it was waiting for: $output"
installed || fail "$package is not installed"
apt_get purge "$package"

step "Two installs started at the same moment"
declare -A installs=()
for name in first second; do
    "$install_missing" "$package" >"$scratch/$name.log" 2>&1 &
    installs[$name]=$!
done
for name in first second; do
    wait "${installs[$name]}" || fail "the $name install failed: $(cat "$scratch/$name.log")"
    echo "  $name: installed"
    grep -h 'waiting' "$scratch/$name.log" | sed 's/^/    /' || true
done
installed || fail "$package is not installed"
