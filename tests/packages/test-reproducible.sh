#!/usr/bin/env bash
# Shows that the release files are reproducible: builds them twice with
# scripts/package.sh, side by side, from two clones of this tree in folders
# of different names and depths, with nothing in common but the commit, the
# Debian packages and the cached sysroots:
#   first   time zone UTC, locale C.UTF-8, umask 022, user "first";
#   second  a clock 10 h 17 min ahead (faketime), time zone UTC+13:45, locale
#           bg_BG.UTF-8, umask 077, user "second", another home folder, and
#           its cache folder named after the clone's, <clone>-cache beside
#           it (a link to the real one), so that a path map that ends
#           anywhere but at a folder's end shows in the sysroots' headers;
# and compares their dist/ trees, every file byte for byte, with diffoscope,
# whose report shows any difference (and then it fails). Then
# checks the checksum list: sha256sum -c accepts dist/SHA256SUMS, which
# names every file there, and rejects it once any one byte of a listed file
# is changed.
# The clones hold the tree as it is, changes not yet committed included.
# No compiler cache serves the builds. With --keep DIR the release files,
# once shown the same, are left in DIR (made anew), for the package tests.
# Both builds' Debian packages are installed before they start.
# Not reprotest: it runs the two builds one after the other (the stage took
# 118 s through it on 15 cores where it takes 55 s, and 151 s on 2 cores
# where it takes 112 s), and it copies the tree for each build with its
# files' modes as they are, its umask applying to the build alone, where
# package.sh sets Debian's own first: the checkout's umask would not vary.
# The clock, zone, locale, home and folder, which it varies, are varied
# here too.
# Usage: tests/packages/test-reproducible.sh [--keep DIR]
#        tests/packages/test-reproducible.sh --packages [...]   the Debian packages it installs, one a line
# Works in build-reproducible/ (made anew each run) and in a temporary folder.
set -euo pipefail

usage() {
    sed -n '/^# Usage: /{s/^# //p;n;s/^# //p}' "${BASH_SOURCE[0]}" >&2
    exit 2
}
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# Its own tools, the locale's and those of the builds.
packages() {
    printf '%s\n' git faketime diffoscope
    "$root/scripts/make-locale.sh" --packages
    "$root/scripts/package.sh" --packages
}
if [[ "${1:-}" == --packages ]]; then
    packages
    exit 0
fi
keep=
while (($# > 0)); do
    (($# >= 2)) || usage
    case "$1" in
    --keep) keep=$2 ;;
    *) usage ;;
    esac
    shift 2
done

scratch="$root/build-reproducible"
started=$SECONDS

step() { printf '\n==> %s (at %d s)\n' "$*" $((SECONDS - started)); }
fail() {
    echo "reproducible: $*" >&2
    exit 1
}

# dpkg-architecture first: it names the cross compilers in the list.
"$root/scripts/install-missing.sh" dpkg-dev
"$root/scripts/install-missing.sh" "$(packages)"

rm -rf "$scratch"
mkdir -p "$scratch"
# The second clone lies elsewhere, at another depth, under another name; it
# is kept for a look when the builds differ.
elsewhere="$(mktemp -d "${TMPDIR:-/tmp}/inductive-proof-reproducible-XXXXXX")"
finish() {
    local status=$?
    if ((status == 0)); then
        rm -rf "$elsewhere"
    else
        echo "reproducible: FAILED after $((SECONDS - started)) s; the second build is kept in $elsewhere" >&2
    fi
    exit "$status"
}
trap finish EXIT
first="$scratch/first/inductive-proof"
second="$elsewhere/build/from/another/checkout"
# The cached sysroots, which both builds share.
cache="${XDG_CACHE_HOME:-$HOME/.cache}"

# A clone of this tree's commit, with the tree's changes that are not
# committed yet, to tracked and to new files alike.
clone_tree() {
    local dest=$1
    git clone --quiet "$root" "$dest" &&
        git -C "$root" diff HEAD --binary | git -C "$dest" apply --allow-empty &&
        git -C "$root" ls-files -z --others --exclude-standard |
        tar -C "$root" --null -T - -cf - | tar -C "$dest" -xf -
}

# Builds the release files in a clone made for it, with the umask given, the
# clock set ahead by OFFSET (faketime's +10h, say; none: the true time), in
# the environment given as NAME=VALUE words; the output goes to LOG. (Its
# caller tests its status, which turns set -e off in here: each step checks.)
build() {
    local dest=$1 log=$2 mask=$3 offset=$4
    shift 4
    (
        umask "$mask"
        clone_tree "$dest" || exit 1
        # The time stamp comes from the clone's commit, the locale from here.
        unset SOURCE_DATE_EPOCH LANGUAGE LC_CTYPE LC_COLLATE LC_MESSAGES LC_NUMERIC LC_TIME
        # (bash itself would warn that it cannot switch to a locale in LOCPATH.)
        # shellcheck disable=SC2163 # the words are NAME=VALUE
        export CCACHE_DISABLE=1 "$@" 2>/dev/null
        mkdir -p "$HOME" && cd "$dest" || exit 1
        local clock=()
        # Only the time of day is off; the monotonic clock runs true.
        [[ -z "$offset" ]] || clock=(env FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f "$offset")
        echo "built at $("${clock[@]}" date '+%a %H:%M %Z'), umask $(umask), locale $LC_ALL, user $USER, in $PWD"
        "${clock[@]}" scripts/package.sh
    ) >"$log" 2>&1
}

# The sysroots, made before the builds and under the true clock: a maker
# under faketime (whose library holds file descriptors of its own) gets
# descriptors above 9, which mmdebstrap's apt hooks, run by dash, cannot
# name ("Bad fd number"); and then each build finds them made.
step "The ARM builds' cached sysroots"
"$root/scripts/package.sh" --sysroots
step "Two builds of $(git -C "$root" log -1 --format=%h), side by side"
"$root/scripts/make-locale.sh" "$scratch/locales" bg_BG.UTF-8 >/dev/null
# The second build's cache folder: a string prefix of its name is the
# clone's folder.
second_cache="$second-cache"
mkdir -p "$(dirname "$second")"
ln -s "$cache" "$second_cache"
echo "first:  $first"
echo "second: $second, its cache $second_cache -> $cache"
show_build() {
    grep -E '^built at |^==> |package: done' "$scratch/$1.log" | sed "s/^/  $1: /"
}
build "$first" "$scratch/first.log" 022 "" \
    TZ=UTC0 LANG=C.UTF-8 LC_ALL=C.UTF-8 USER=first LOGNAME=first \
    HOME="$scratch/home-first" XDG_CACHE_HOME="$cache" &
declare -A builds=([first]=$!)
build "$second" "$scratch/second.log" 077 +10h17m \
    TZ=XYZ-13:45 LOCPATH="$scratch/locales" LANG=bg_BG.UTF-8 LC_ALL=bg_BG.UTF-8 \
    USER=second LOGNAME=second HOME="$elsewhere/home-second" \
    XDG_CACHE_HOME="$second_cache" &
builds[second]=$!
failed=
for name in first second; do
    if wait "${builds[$name]}"; then
        show_build "$name"
    else
        show_build "$name"
        tail -n 40 "$scratch/$name.log"
        failed+=" $name"
    fi
done
[[ -z "$failed" ]] || fail "the build failed:$failed"
# The second build's cross compilers were given their sysroots by that
# path, which starts with its clone's.
mapfile -t sysroots < <(sed -n 's/^CMAKE_SYSROOT:[A-Z]*=//p' "$second"/build-*/CMakeCache.txt)
((${#sysroots[@]} > 0)) || fail "the second build made no cross build"
echo "the second build's sysroots:"
for sysroot in "${sysroots[@]}"; do
    echo "  $sysroot"
    [[ "$sysroot" == "$second_cache/"* ]] || fail "that sysroot is not under $second_cache"
done

step "The two dist/ trees, byte for byte (diffoscope)"
report="$scratch/diffoscope.txt"
if ! timeout 900 diffoscope --no-progress --exclude-directory-metadata=yes \
    --max-text-report-size 2000000 --text "$report" "$first/dist" "$second/dist"; then
    head -n 150 "$report"
    echo "(the whole report: ${report#"$root"/})"
    fail "the builds differ (above: --- first, +++ second)"
fi
# Every file but the checksum list, in the order that sort gives.
listed_files() { (cd "$1" && find . -type f ! -path ./SHA256SUMS -printf '%P\n' | LC_ALL=C sort); }
expected="$(listed_files "$first/dist")"
echo "$(wc -l <<<"$expected") files and the checksum list, the same in both builds"

step "The checksum list"
dist="$second/dist"
listed="$(sed -E 's/^[0-9a-f]{64}  //' "$dist/SHA256SUMS")"
[[ "$listed" == "$expected" ]] || fail "SHA256SUMS should name every other file of dist/: $expected"
(cd "$dist" && sha256sum -c SHA256SUMS) || fail "sha256sum -c rejects the files just built"
write_byte() { printf '%b' "\\0$(printf '%03o' "$3")" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }
# Each listed file in turn, one byte in its middle changed, then restored.
while IFS= read -r file; do
    offset=$(($(stat -c %s "$dist/$file") / 2))
    byte=$(od -An -tu1 -j "$offset" -N1 "$dist/$file" | tr -d ' ')
    write_byte "$dist/$file" "$offset" $((byte ^ 0xff))
    if verdict=$(cd "$dist" && sha256sum -c --quiet SHA256SUMS 2>&1); then
        fail "sha256sum -c accepts $file with its byte $offset changed"
    fi
    [[ "$verdict" == "$file: FAILED"* ]] || fail "sha256sum -c should name $file: $verdict"
    echo "  byte $offset of $file changed: $(head -n 1 <<<"$verdict")"
    write_byte "$dist/$file" "$offset" "$byte"
done <<<"$listed"
(cd "$dist" && sha256sum -c --quiet SHA256SUMS) || fail "the files, restored, should pass again"

if [[ -n "$keep" ]]; then
    rm -rf "$keep"
    cp -a "$first/dist" "$keep"
    echo "the release files are in $keep"
fi

echo
echo "reproducible: PASSED, the same bytes from both builds ($((SECONDS - started)) s)"
