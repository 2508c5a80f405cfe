#!/usr/bin/env bash
# Builds Qt from Debian's own source package for a target platform and keeps
# the installed result in a cache outside the repository. A run that finds
# the cache takes seconds.
# Usage: scripts/build-qt.sh TARGET            build TARGET's Qt unless cached; the last line printed is its prefix
#        scripts/build-qt.sh --prefix TARGET   print where TARGET's Qt is installed (exit 1 if not built yet)
#        scripts/build-qt.sh --packages TARGET the Debian packages that building TARGET's Qt installs, one a line
# TARGET: win32 (static Qt 5.15 for 32-bit Windows, mingw-w64 i686, posix threads)
#
# The cache is ${XDG_CACHE_HOME:-$HOME/.cache}/inductive-proof/qt-TARGET-VERSION-HASH, HASH
# naming the configure options. It is written only when complete: the build
# goes to a temporary folder beside it and is renamed into place at the end.
set -euo pipefail

usage() {
    sed -n '5,8s/^# //p' "${BASH_SOURCE[0]}" >&2
    exit 2
}

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/inductive-proof"
jobs="$(nproc)"
started=$SECONDS

mode=build
case "${1:-}" in
--prefix) mode=prefix; shift ;;
--packages) mode=packages; shift ;;
esac
(($# == 1)) || usage
target=$1

# ---------------------------------------------------------------------------
# Targets: each says which source package holds its Qt, which Qt version that
# is, what its build needs from Debian, and how Qt is configured and built.
# Each defines:
#   source_package, qt_version, packages   (Debian packages the build needs)
#   configure_options                      (array; part of the cache key)
#   target_configure SRC BUILD PREFIX      (runs in BUILD)
#   target_build BUILD STAGE               (builds, installs to STAGE/PREFIX)
# ---------------------------------------------------------------------------

win32_reported_prefix=/qt-5.15.8-win32

target_win32() {
    source_package=qtbase-opensource-src
    qt_version=5.15.8
    # dpkg-dev unpacks the source package; g++ builds Qt's own tools (qmake,
    # moc, rcc) for this machine; perl runs its header generator.
    packages=(dpkg-dev make g++ perl g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686)
    configure_options=(
        -opensource -confirm-license
        -static -release
        -xplatform win32-g++
        -device-option CROSS_COMPILE=i686-w64-mingw32-
        # Debian's source has no src/3rdparty/wintab (its licence), which
        # tablet events and Direct2D need.
        -no-feature-tabletevent -no-direct2d
        # Qt's own copies of these, built into the libraries.
        -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre
        -no-libjpeg -no-gif
        -no-opengl -no-dbus -no-icu
        # Only Core, Gui, Widgets and Test are needed.
        -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent
        -no-feature-printer
        -nomake examples -nomake tests
        # The prefix that QtCore carries (QLibraryInfo), the same wherever the
        # cache is: the libraries are installed into the cache by -extprefix
        # (win32_configure). The program needs nothing from there: its
        # plugins are linked in, its translation is embedded.
        -prefix "$win32_reported_prefix"
    )
}

win32_tool_dir() {
    # Qt's win32-g++ mkspec calls i686-w64-mingw32-gcc and -g++: make them the
    # posix-threads variants, whose libstdc++ has std::mutex (Qt Test needs it).
    local dir=$1
    mkdir -p "$dir"
    ln -sf "$(command -v i686-w64-mingw32-gcc-posix)" "$dir/i686-w64-mingw32-gcc"
    ln -sf "$(command -v i686-w64-mingw32-g++-posix)" "$dir/i686-w64-mingw32-g++"
}

win32_configure() {
    local src=$1 build=$2 prefix=$3
    win32_tool_dir "$build/.tools"
    # The source and build folders lie in a temporary folder of a random
    # name: the file names that Qt's code keeps (__FILE__) name them from
    # "qt" instead, so that the programs linked with it do not depend on it.
    local map="-ffile-prefix-map=$work=qt"
    PATH="$build/.tools:$PATH" "$src/configure" "${configure_options[@]}" -extprefix "$prefix" \
        "QMAKE_CFLAGS+=$map" "QMAKE_CXXFLAGS+=$map"
}

win32_build() {
    local build=$1 stage=$2
    PATH="$build/.tools:$PATH" make -C "$build" -j"$jobs" >"$logs/make.log" 2>&1 || {
        tail -n 60 "$logs/make.log"
        return 1
    }
    PATH="$build/.tools:$PATH" make -C "$build" install INSTALL_ROOT="$stage" >"$logs/install.log" 2>&1 || {
        tail -n 60 "$logs/install.log"
        return 1
    }
}

case "$target" in
win32)
    target_win32
    target_configure() { win32_configure "$@"; }
    target_build() { win32_build "$@"; }
    ;;
*) usage ;;
esac

# ---------------------------------------------------------------------------
# Shared steps.
# ---------------------------------------------------------------------------

options_hash="$(printf '%s\n' "$target" "$source_package" "${configure_options[@]}" | sha256sum | cut -c1-12)"
prefix="$cache_root/qt-$target-$qt_version-$options_hash"

if [[ "$mode" == packages ]]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi
if [[ "$mode" == prefix ]]; then
    echo "$prefix"
    [[ -d "$prefix" ]]
    exit
fi

step_started=$SECONDS
step() {
    printf '==> build-qt %s: %s\n' "$target" "$*"
    step_started=$SECONDS
}
step_done() {
    printf '    took %d s\n' $((SECONDS - step_started))
}

if [[ -d "$prefix" ]]; then
    echo "build-qt $target: Qt $qt_version found in the cache"
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache_root"
# One build per cache entry at a time: a second caller waits, then finds it.
exec 9>"$prefix.lock"
if ! flock -n 9; then
    echo "build-qt $target: another build of this Qt runs; waiting for it"
    flock 9
fi
if [[ -d "$prefix" ]]; then
    echo "build-qt $target: Qt $qt_version found in the cache"
    echo "$prefix"
    exit 0
fi

step "packages"
"$repo/scripts/install-missing.sh" "${packages[@]}"
step_done

work="$(mktemp -d "$cache_root/.building-qt-$target-XXXXXX")"
# The logs of a failed build are kept beside the cache entry's name.
logs="$work/logs"
failed_logs="$prefix.failed-logs"
mkdir -p "$logs"
cleanup() {
    local status=$?
    if ((status != 0)); then
        rm -rf "$failed_logs"
        cp "$work/build/config.log" "$logs/" 2>/dev/null || true
        mv "$logs" "$failed_logs" 2>/dev/null && echo "build-qt $target: FAILED; logs in $failed_logs" >&2
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

# Writes deb-src entries for every deb entry of the machine's apt sources:
# the same mirrors, suites, components and keyrings.
write_source_entries() {
    local out=$1 file
    : >"$out/sources.list"
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$file" ]] || continue
        sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$file" >>"$out/sources.list"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$file" ]] || continue
        # deb822 stanzas, blank-line separated; continuation lines start
        # with white space and belong to the field before them.
        awk '
            function flush() {
                if (types ~ /(^|[[:space:]])deb([[:space:]]|$)/ && tolower(enabled) != "no" && uris != "") {
                    print "Types: deb-src"
                    print "URIs: " uris
                    print "Suites: " suites
                    if (components != "") print "Components: " components
                    if (signed != "") print "Signed-By: " signed
                    print ""
                }
                types = uris = suites = components = signed = enabled = field = ""
            }
            /^[[:space:]]*#/ { next }
            /^[[:space:]]*$/ { flush(); next }
            /^[[:space:]]/ {
                if (field == "signed-by") signed = signed "\n" $0
                next
            }
            {
                field = tolower(substr($0, 1, index($0, ":") - 1))
                value = substr($0, index($0, ":") + 1)
                sub(/^[[:space:]]+/, "", value)
                sub(/[[:space:]]+$/, "", value)
                if (field == "types") types = value
                else if (field == "uris") uris = value
                else if (field == "suites") suites = value
                else if (field == "components") components = value
                else if (field == "signed-by") signed = value
                else if (field == "enabled") enabled = value
            }
            END { flush() }
        ' "$file" >"$out/sources.list.d/$(basename "$file")"
    done
}

step "source package $source_package, through a private apt configuration"
apt_dir="$work/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$work/source"
write_source_entries "$apt_dir"
apt_options=(
    -o Dir::Etc::SourceList="$apt_dir/sources.list"
    -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
    -o Dir::State::Lists="$apt_dir/lists"
    -o Dir::Cache="$apt_dir/cache"
    -o APT::Sandbox::User=root
)
apt-get "${apt_options[@]}" update -qq </dev/null
(cd "$work/source" && apt-get "${apt_options[@]}" source -qq "$source_package" </dev/null >"$logs/source.log" 2>&1) || {
    cat "$logs/source.log"
    exit 1
}
src="$(find "$work/source" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
# Qt 5 names its version in .qmake.conf, Qt 6 in .cmake.conf.
found_version="$(sed -nE 's/^MODULE_VERSION[[:space:]]*=[[:space:]]*([0-9.]+).*/\1/p' "$src/.qmake.conf" 2>/dev/null || true)"
if [[ -z "$found_version" ]]; then
    found_version="$(sed -nE 's/^set\(QT_REPO_MODULE_VERSION "([0-9.]+)"\).*/\1/p' "$src/.cmake.conf" 2>/dev/null || true)"
fi
if [[ "$found_version" != "$qt_version" ]]; then
    echo "build-qt $target: $source_package holds Qt ${found_version:-?}, not $qt_version" >&2
    exit 1
fi
echo "    $(basename "$src")"
# Time stamps that the build writes (rcc's, in the resources of the
# libraries) are the source package's date, not the time of the build.
SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l "$src/debian/changelog" -STimestamp)"
export SOURCE_DATE_EPOCH
step_done

step "configure"
mkdir -p "$work/build"
(cd "$work/build" && target_configure "$src" "$work/build" "$prefix") >"$logs/configure.log" 2>&1 || {
    tail -n 80 "$logs/configure.log"
    exit 1
}
# qmake writes a Makefile.
if [[ ! -f "$work/build/Makefile" ]]; then
    tail -n 80 "$logs/configure.log"
    exit 1
fi
step_done

step "build and install ($jobs jobs)"
target_build "$work/build" "$work/stage"
step_done

# The staged tree is the prefix as installed; moving it to its name makes the
# cache entry appear whole at once.
mv "$work/stage$prefix" "$prefix"
rm -f "$prefix.lock"
echo "build-qt $target: done in $((SECONDS - started)) s"
echo "$prefix"
