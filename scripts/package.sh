#!/usr/bin/env bash
# Makes the release files, the files that people download: the Debian
# package, built Release against the default Qt with Debian's hardening
# flags, the 32-bit Windows program (scripts/build-win32.sh brings it up to
# date, in seconds when it is) and the Windows installer around it, the
# Debian packages for ARM Linux (scripts/cross-linux.sh) and the web page
# (scripts/build-web.sh); then the list of their SHA-256 sums. The same
# commit gives the same bytes wherever and whenever it is built: every time
# stamp is the commit's (scripts/source-date-epoch.sh).
# Usage: scripts/package.sh
#        scripts/package.sh --sysroots   only make the ARM builds' cached sysroots, if not there yet
#        scripts/package.sh --packages   the Debian packages it installs, one a line
# Writes dist/ anew: <name>_<version>_<arch>.deb for amd64 and arm64, which
# serve Debian 12 and 13 alike, and <name>_<version>+deb12_armhf.deb and
# <name>_<version>+deb13_armhf.deb (Debian 13's 32-bit libraries have other names),
# win32/<name>.exe, win32/<name>-<version>-setup.exe, win32/<name>-<version>.msi
# (scripts/build-msi.sh), web/ and SHA256SUMS
# (for sha256sum -c, run in dist/); builds in build-package/, which it makes
# anew each run, and in the builders' own folders.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-package"
dist="$root/dist"
program="$dist/win32/inductive-proof.exe"
# The ARM packages, each by scripts/cross-linux.sh's options: the release
# it is built for alone, if any, and the architecture.
arm_builds=("arm64" "--release bookworm armhf" "--release trixie armhf")
started=$SECONDS

# What the build of the program needs, dpkg-dev's dpkg-buildflags and
# dpkg-shlibdeps, CPack's file and NSIS for the installer; and the packages
# of the builders it runs.
packages() {
    "$root/scripts/install-deps.sh" --packages run
    printf '%s\n' dpkg-dev file nsis
    "$root/scripts/build-win32.sh" --packages
    "$root/scripts/build-msi.sh" --packages
    for arm_build in "${arm_builds[@]}"; do
        # shellcheck disable=SC2086 # the build's words
        "$root/scripts/cross-linux.sh" --packages --package-only $arm_build
    done
    "$root/scripts/build-web.sh" --packages
}
if [[ "$*" == --packages ]]; then packages; exit 0; fi
if [[ "$*" == --sysroots ]]; then
    for arm_build in "${arm_builds[@]}"; do
        # shellcheck disable=SC2086 # the build's words
        "$root/scripts/cross-linux.sh" --make-sysroot $arm_build
    done
    exit 0
fi
(($# == 0)) || { echo "usage: $0 [--sysroots | --packages]" >&2; exit 2; }

step() { printf '\n==> %s (at %d s)\n' "$*" $((SECONDS - started)); }

SOURCE_DATE_EPOCH="$("$root/scripts/source-date-epoch.sh")"
export SOURCE_DATE_EPOCH
# The modes of the files and folders in the packages are not the caller's:
# this is the umask that Debian builds its own packages with.
umask 022
# Only this run's files: the checksum list covers all that dist/ holds.
rm -rf "$dist"

step "Tools"
# dpkg-architecture first: it names the cross compilers in the list.
"$root/scripts/install-missing.sh" dpkg-dev
"$root/scripts/install-missing.sh" "$(packages)"

step "The 32-bit Windows program"
"$root/scripts/build-win32.sh"

step "Configure"
rm -rf "$build"
# The preset package (CMakePresets.json: Release, Qt 6, no tests, the
# Windows program and installer in dist/win32/), with the flags that Debian
# builds its own packages with.
"$root/scripts/with-debian-flags.sh" "$(dpkg --print-architecture)" \
    cmake -S "$root" --preset package

step "Build"
cmake --build "$build" --parallel "$(nproc)"

step "Debian package"
(cd "$build" && cpack -B "$build/cpack")
cp "$build"/cpack/*.deb "$dist/"
ls -l "$dist"/*.deb

step "Windows installer"
cmake --build "$build" --target windows-installer
ls -l "$dist"/win32/*-setup.exe

step "Windows Installer package"
"$root/scripts/build-msi.sh" "$program" "$dist/win32"

step "The Debian packages for ARM Linux"
for arm_build in "${arm_builds[@]}"; do
    # shellcheck disable=SC2086 # the build's words
    "$root/scripts/cross-linux.sh" --package-only $arm_build
done

step "The web page"
"$root/scripts/build-web.sh"

step "Checksums"
# Every file in dist/, by its path from there, in one order whatever the locale.
(cd "$dist" && find . -type f ! -name SHA256SUMS -printf '%P\0' | LC_ALL=C sort -z |
    xargs -0 sha256sum --) >"$build/SHA256SUMS"
mv "$build/SHA256SUMS" "$dist/SHA256SUMS"
cat "$dist/SHA256SUMS"

echo
echo "package: done in $((SECONDS - started)) s"
