#!/usr/bin/env bash
# Makes (or updates) a 32-bit Wine prefix for running the Windows program and
# its tests as on a Windows PC: quiet, with no offer to install Mono or Gecko,
# with Liberation Serif standing in for Times New Roman, and optionally with
# a screen resolution of DPI dots per inch (96 is Windows' default).
# With --no-window-manager, Wine hands its windows to no window manager:
# on a virtual display that has none, Wine would otherwise wait two seconds
# for one each time a window goes (the window tests make hundreds); the
# windows then have no size hints for an X client to read (the end-to-end
# test reads them).
# Prints the environment that runs programs in it, for eval:
#   eval "$(scripts/wine-prefix.sh build-win32/wine)"; wine program.exe
# Usage: scripts/wine-prefix.sh [--no-window-manager] PREFIX [DPI]
#        scripts/wine-prefix.sh --packages   the Debian packages it needs, one a line
set -euo pipefail

if [[ "${1:-}" == --packages ]]; then
    printf '%s\n' wine wine32:i386
    exit 0
fi

usage() {
    sed -n '/^# Usage: /,/^set /{/^set /d;s/^# //p}' "${BASH_SOURCE[0]}" >&2
    exit 2
}
managed=Y
if [[ "${1:-}" == --no-window-manager ]]; then
    managed=N
    shift
fi
if (($# < 1 || $# > 2)) || [[ $# == 2 && ! "$2" =~ ^[1-9][0-9]*$ ]]; then
    usage
fi
mkdir -p "$1"
prefix="$(cd "$1" && pwd)"
dpi="${2:-}"

environment=(
    "WINEPREFIX=$prefix"
    WINEARCH=win32
    WINEDEBUG=-all
    # No Mono and no Gecko: nothing here needs .NET or the HTML engine.
    "WINEDLLOVERRIDES=mscoree,mshtml="
)
export "${environment[@]}"

# Making a prefix needs no display; a display would only show its dialogs.
(
    unset DISPLAY WAYLAND_DISPLAY
    if [[ ! -f "$prefix/system.reg" ]]; then
        wineboot --init </dev/null >/dev/null 2>&1
    fi

    # Wine's own font replacement makes Times New Roman a family of its own
    # in the font list, as on Windows, where the Windows key FontSubstitutes
    # would only map the name. Liberation Serif is metric-compatible and has
    # Cyrillic letters.
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /t REG_SZ \
        /d 'Liberation Serif' /f </dev/null >/dev/null 2>&1
    if [[ -n "$dpi" ]]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
            </dev/null >/dev/null 2>&1
    fi
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$managed" /f \
        </dev/null >/dev/null 2>&1
    # The registry is written to disk when the server ends; wait for that, so
    # that every later process sees it whatever server it starts.
    wineserver -w
)

for assignment in "${environment[@]}"; do
    printf 'export %q\n' "$assignment"
done
