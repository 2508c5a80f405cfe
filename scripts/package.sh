#!/usr/bin/env bash
# Makes the packages that people install: the Debian package, built Release
# against the default Qt with Debian's hardening flags, and the Windows
# installer around the 32-bit program, which scripts/build-win32.sh brings up
# to date first (in seconds when it is).
# Usage: scripts/package.sh
# Writes dist/<name>_<version>_<arch>.deb and dist/win32/<name>-<version>-setup.exe;
# builds in build-package/, which it makes anew each run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-package"
dist="$root/dist"
program="$dist/win32/inductive-proof.exe"
started=$SECONDS

step() { printf '\n==> %s (at %d s)\n' "$*" $((SECONDS - started)); }

step "Tools"
"$root/scripts/install-missing.sh" cmake ninja-build g++ qt6-base-dev qt6-translations-l10n \
    dpkg-dev file nsis

step "The 32-bit Windows program"
"$root/scripts/build-win32.sh"

step "Configure"
rm -rf "$build"
# CMake takes its first flags from these; dpkg-buildflags gives what Debian
# builds its own packages with, here with every hardening feature.
cd "$root"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DINDUCTIVE_QT_MAJOR=6 \
    -DINDUCTIVE_WERROR=ON \
    -DINDUCTIVE_BUILD_TESTS=OFF \
    -DINDUCTIVE_BUILD_BENCH=OFF \
    -DINDUCTIVE_WINDOWS_PROGRAM="$program" \
    -DINDUCTIVE_WINDOWS_INSTALLER_DIR="$dist/win32"

step "Build"
cmake --build "$build" --parallel "$(nproc)"

step "Debian package"
(cd "$build" && cpack -B "$build/cpack")
mkdir -p "$dist/win32"
# Only this run's packages: one of an older version would be taken for it.
rm -f "$dist"/inductive-proof_*.deb "$dist"/win32/inductive-proof-*-setup.exe
cp "$build"/cpack/*.deb "$dist/"
ls -l "$dist"/*.deb

step "Windows installer"
cmake --build "$build" --target windows-installer
ls -l "$dist"/win32/*-setup.exe

echo
echo "package: done in $((SECONDS - started)) s"
