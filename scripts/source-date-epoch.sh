#!/usr/bin/env bash
# Prints the time that the release files are stamped with, in seconds since
# 1970 (SOURCE_DATE_EPOCH, as reproducible-builds.org defines it), so that the
# same commit gives the same files whenever it is built: SOURCE_DATE_EPOCH
# itself when it is set; else the time of the tree's last commit; else, in a
# tree without git (an unpacked source archive), the date of the newest entry
# of packaging/debian/changelog.
# Usage: scripts/source-date-epoch.sh
set -euo pipefail

if (($# != 0)); then
    echo "usage: $0" >&2
    exit 2
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [[ -n "${SOURCE_DATE_EPOCH:-}" ]]; then
    echo "$SOURCE_DATE_EPOCH"
elif [[ -e "$root/.git" ]]; then
    # A clone that git will not read (one of another user's, say) fails here
    # rather than fall back to a date that another clone would not have.
    git -C "$root" log -1 --format=%ct
else
    dpkg-parsechangelog -l "$root/packaging/debian/changelog" -STimestamp
fi
