#!/usr/bin/env bash
# Runs a command (CMake's first configure, which takes its first flags from
# these) with CXXFLAGS and LDFLAGS set to what Debian builds its own packages
# with for the architecture given, with every hardening feature.
# Not with dpkg's maps of the folder it runs in (reproducible=+fixfilepath,
# +fixdebugpath): they map that folder by its name as a string, so that a
# checkout x would map x-cache beside it as well. CMakeLists.txt maps the
# source, build and sysroot folders, each up to the end of its name.
# Usage: scripts/with-debian-flags.sh ARCH COMMAND [ARGUMENT...]
set -euo pipefail

if (($# < 2)); then
    echo "usage: $0 ARCH COMMAND [ARGUMENT...]" >&2
    exit 2
fi
arch=$1
shift

flags() {
    DEB_HOST_ARCH=$arch DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath,-fixdebugpath" \
        dpkg-buildflags --get "$1"
}
CXXFLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)"
LDFLAGS=$(flags LDFLAGS)
export CXXFLAGS LDFLAGS
exec "$@"
