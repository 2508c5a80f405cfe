#!/usr/bin/env bash
# Makes the Windows Installer package around the 32-bit program, from
# packaging/windows/inductive-proof.wxs with Debian's msitools: wixl builds
# it, msibuild then sets what wixl 0.101 leaves out. The same commit gives
# the same bytes: the product code is fixed per version, the package code is
# derived from the version and the commit, and every time stamp in it (the
# summary's dates, the files' in the cabinet) is SOURCE_DATE_EPOCH's.
# Usage: scripts/build-msi.sh [--version VERSION] PROGRAM FOLDER
#        scripts/build-msi.sh --packages   the Debian packages it installs, one a line
# Writes FOLDER/inductive-proof-VERSION.msi; VERSION is the project's
# (CMakeLists.txt) unless given (the tests build a later and an earlier one).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The tools' output (msiinfo's dates) in one form, whatever the caller's locale.
export LC_ALL=C.UTF-8
packages() { printf '%s\n' wixl msitools faketime python3; }
if [[ "$*" == --packages ]]; then packages; exit 0; fi
usage() {
    sed -n '/^# Usage: /{s/^# //p;n;s/^# //p}' "${BASH_SOURCE[0]}" >&2
    exit 2
}
version=$(sed -n '/^project(/,/)/s/^ *VERSION \([0-9.]*\)$/\1/p' "$root/CMakeLists.txt")
if [[ "${1:-}" == --version ]]; then
    (($# >= 2)) || usage
    version=$2
    shift 2
fi
(($# == 2)) || usage
program=$1
output="$2/inductive-proof-$version.msi"
[[ -f "$program" ]] || { echo "build-msi: no program $program" >&2; exit 1; }

"$root/scripts/install-missing.sh" "$(packages)"

# The names in one place each: the publisher is the Debian package's, the
# program's name the setup program's.
publisher=$(sed -n 's/^set(INDUCTIVE_PUBLISHER "\(.*\)")$/\1/p' "$root/cmake/packaging.cmake")
name=$(sed -n 's/^!define APP_NAME "\(.*\)"$/\1/p' "$root/packaging/windows/installer.nsi")
[[ -n "$version" && -n "$publisher" && -n "$name" ]] || { echo "build-msi: version, publisher or name not found" >&2; exit 1; }
# shellcheck disable=SC1111 # Bulgarian quotation marks, meant
downgrade_message="Вече е инсталирана по-нова версия на „$name“. За да инсталирате версия $version, първо премахнете по-новата."

SOURCE_DATE_EPOCH="$("$root/scripts/source-date-epoch.sh")"
commit=$(git -C "$root" rev-parse HEAD 2>/dev/null || echo "source $SOURCE_DATE_EPOCH")
# The UpgradeCode (in the .wxs) is every version's; the product code one
# version's; the package code one build's of one commit.
upgrade_code=$(sed -n 's/.*UpgradeCode="\([0-9A-F-]*\)".*/\1/p' "$root/packaging/windows/inductive-proof.wxs")
guid() { python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' "$upgrade_code" "$1"; }
product_code=$(guid "product $version")
package_code=$(guid "package $version $commit")

work=$(mktemp -d "${TMPDIR:-/tmp}/build-msi-XXXXXX")
trap 'rm -rf "$work"' EXIT
# The files under fixed names, with the commit's time: the cabinet keeps both.
cp "$program" "$work/inductive-proof.exe"
cp "$root/LICENSE" "$work/LICENSE.txt"
cp "$root/ui/icons/inductive-proof.ico" "$work/inductive-proof.ico"
touch -d "@$SOURCE_DATE_EPOCH" "$work"/*

# wixl and msibuild stamp the package with the time they run, in the local
# zone: their clock stopped at the commit's time (faketime -f with an
# absolute time: without -f, faketime starts the clock there and lets it run,
# so that a build crossing a second's boundary stamps another second), in UTC
# (the monotonic clock runs true, for GLib's waits). A faketime that this
# runs under (the reproducibility test's) is left out: two would add up.
frozen=(env -u LD_PRELOAD -u FAKETIME -u FAKETIME_SHARED TZ=UTC0 FAKETIME_DONT_FAKE_MONOTONIC=1
    faketime -f "$(TZ=UTC0 date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')")
msi="$work/package.msi"
(cd "$work" && "${frozen[@]}" wixl --arch x86 -o "$msi" \
    -D Version="$version" -D ProductCode="$product_code" -D PackageCode="$package_code" \
    -D Manufacturer="$publisher" \
    -D Program=inductive-proof.exe -D Icon=inductive-proof.ico -D License=LICENSE.txt \
    "$root/packaging/windows/inductive-proof.wxs" 2> >(grep -v 'unimplemented' >&2))

# The texts in Cyrillic, in the database's code page, which wixl left at 0
# (neutral, ASCII only); a short name beside the shortcut's long one;
# INSTALLDIR secure, so that a folder given or remembered reaches the part of
# the install that runs as the system (wixl has no Secure attribute). The
# summary (what Explorer shows of the file) stays ASCII: msibuild writes its
# strings in UTF-8 whatever code page it declares.
quote() { printf '%s' "${1//\'/\'\'}"; }
printf '\n\n1251\t_ForceCodepage\n' >"$work/_ForceCodepage.idt"
"${frozen[@]}" msibuild "$msi" -i "$work/_ForceCodepage.idt" \
    -q "UPDATE Property SET Value='$(quote "$name")' WHERE Property='ProductName'" \
    -q "UPDATE Shortcut SET Name='MATEMA~1|$(quote "$name")' WHERE Shortcut='StartMenu'" \
    -q "UPDATE Property SET Value='WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED;INSTALLDIR' WHERE Property='SecureCustomProperties'" \
    -q "UPDATE LaunchCondition SET Description='$(quote "$downgrade_message")' WHERE Condition='NOT WIX_DOWNGRADE_DETECTED'" \
    -s inductive-proof "$publisher" "Intel;1026" "{$package_code}"

# What Windows reads, read back: fail rather than ship a blank name.
check() {
    local table=$1 pattern=$2
    # (Read whole first: grep -q would end the pipe early.)
    grep -Fq -- "$pattern" <<<"$(msiinfo export "$msi" "$table" | tr -d '\0')" ||
        { echo "build-msi: the $table table lacks: $pattern" >&2; exit 1; }
}
check Property "ProductName	$name"
check Property "ProductVersion	$version"
check Property "SecureCustomProperties	WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED;INSTALLDIR"
check Shortcut "|$name	Program"
check LaunchCondition "$downgrade_message"
check _ForceCodepage "1251	_ForceCodepage"
summary=$(msiinfo suminfo "$msi")
grep -Fxq "Revision number (UUID): {$package_code}" <<<"$summary" ||
    { echo "build-msi: the package code is not $package_code" >&2; exit 1; }
grep -Fxq "Template: Intel;1026" <<<"$summary" || { echo "build-msi: the summary's language is not 1026" >&2; exit 1; }
if LC_ALL=C grep -q '[^ -~]' <<<"$summary"; then
    echo "build-msi: the summary has text outside ASCII, which Windows would read in another code page" >&2
    exit 1
fi

mkdir -p "$2"
mv "$msi" "$output"
echo "build-msi: wrote $output, $(stat -c %s "$output") bytes; version $version, product code {$product_code}, package code {$package_code}"
