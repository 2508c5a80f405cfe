#!/usr/bin/env bash
# Tests the packages that scripts/package.sh wrote, by installing, running and
# removing them, without installing anything on this machine:
# - the Debian package for this machine, by scripts/test-deb.sh: lintian
#   finds no error and no warning; the .desktop file and the AppStream
#   metainfo it carries validate; apt-get resolves its dependencies
#   (simulated); the program extracted from it passes the end-to-end test
#   under Xvfb;
# - the Windows installer, in a scratch Wine prefix, for every user and for
#   one user: the silent install puts the program, the Start-menu shortcut and
#   the registration in place; the installed program passes the end-to-end
#   test; the silent uninstall takes away all of it and nothing else.
# Usage: scripts/test-packages.sh
# Works in build-package-test/, which it makes anew each run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
scratch="$root/build-package-test"
dist="$root/dist"
e2e="$root/tests/e2e/program_e2e.sh"
started=$SECONDS

step() { printf '\n==> %s (at %d s)\n' "$*" $((SECONDS - started)); }
fail() {
    echo "test-packages: $*" >&2
    exit 1
}

summary() {
    local status=$?
    if [[ -n "${WINEPREFIX:-}" && -d "$WINEPREFIX" ]]; then
        wineserver -k 2>/dev/null || true
    fi
    echo
    if ((status == 0)); then
        echo "packages: PASSED ($((SECONDS - started)) s)"
    else
        echo "packages: FAILED (exit status $status) after $((SECONDS - started)) s"
    fi
    exit "$status"
}
trap summary EXIT

step "Tools"
"$root/scripts/install-missing.sh" xvfb xauth xdotool x11-utils python3 wine wine32:i386

shopt -s nullglob
debs=("$dist"/inductive-proof_*_"$(dpkg --print-architecture)".deb)
installers=("$dist"/win32/inductive-proof-*-setup.exe)
shopt -u nullglob
((${#debs[@]} == 1)) || fail "expected one .deb in $dist, found ${#debs[@]}; run scripts/package.sh"
((${#installers[@]} == 1)) || fail "expected one installer in $dist/win32, found ${#installers[@]}"
deb=${debs[0]}
installer=${installers[0]}
program_exe="$dist/win32/inductive-proof.exe"

rm -rf "$scratch"
mkdir -p "$scratch"

# ---------------------------------------------------------------- Debian

step "$(basename "$deb")"
"$root/scripts/test-deb.sh" "$deb"

# --------------------------------------------------------------- Windows

step "A scratch Wine prefix"
eval "$("$root/scripts/wine-prefix.sh" "$scratch/wine")"
unset DISPLAY WAYLAND_DISPLAY

# Runs a console command of Wine's, its output without the CRs.
wine_text() { wine "$@" </dev/null | tr -d '\r'; }
windows_path() { wine_text cmd /c echo "%$1%"; }
unix_path() { winepath -u "$1" 2>/dev/null; }

# Every file and folder of the prefix's drive C:, and its machine's and
# user's software registry, as text to compare before and after.
snapshot() {
    local name=$1
    (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort) >"$scratch/$name.files"
    local hive
    for hive in HKLM HKCU; do
        wine reg export "$hive\\Software" "$scratch/$name.$hive.utf16" /y >/dev/null
        iconv -f UTF-16 -t UTF-8 "$scratch/$name.$hive.utf16" | tr -d '\r' >"$scratch/$name.$hive.reg"
    done
}

# The value NAME of the registry key at KEY, from an export (which keeps
# every character, where reg query's console output would not).
registry_value() {
    local key=$1 name=$2 export="$scratch/key.utf16"
    wine reg export "$key" "$export" /y >/dev/null || return 1
    iconv -f UTF-16 -t UTF-8 "$export" | tr -d '\r' | sed -n "s/^\"$name\"=//p" |
        sed 's/^"\(.*\)"$/\1/; s/\\"/"/g; s/\\\\/\\/g'
}

expect() {
    local what=$1 actual=$2 expected=$3
    echo "  $what: $actual"
    [[ "$actual" == "$expected" ]] || fail "$what should be: $expected"
}

program_files=$(windows_path ProgramFiles)
program_data=$(windows_path ProgramData)
local_app_data=$(windows_path LOCALAPPDATA)
app_data=$(windows_path APPDATA)
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\inductive-proof'
shortcut_name="Математика - индуктивно доказателство"

# Each case: switches | install folder | Start-menu programs folder | registry root.
cases=(
    "/S|$program_files\\inductive-proof|$program_data\\Microsoft\\Windows\\Start Menu\\Programs|HKLM"
    "/S /CurrentUser|$local_app_data\\Programs\\inductive-proof|$app_data\\Microsoft\\Windows\\Start Menu\\Programs|HKCU"
)

for case in "${cases[@]}"; do
    IFS='|' read -r switches install_dir menu_dir hive <<<"$case"
    key="$hive\\$uninstall_key"

    step "Silent install: $(basename "$installer") $switches"
    snapshot before
    # shellcheck disable=SC2086 # the switches are separate words
    wine "$installer" $switches </dev/null
    # The installer may leave work to processes of its own: wait for all.
    wineserver -w

    echo "files in $install_dir:"
    unix_install_dir=$(unix_path "$install_dir")
    installed=$(cd "$unix_install_dir" && ls -A | LC_ALL=C sort | tr '\n' ' ')
    expect "files" "$installed" "LICENSE.txt inductive-proof.exe uninstall.exe "
    cmp "$unix_install_dir/inductive-proof.exe" "$program_exe" || fail "the installed program differs from $program_exe"
    cmp "$unix_install_dir/LICENSE.txt" "$root/LICENSE" || fail "the installed LICENSE.txt differs"

    shortcut="$(unix_path "$menu_dir")/$shortcut_name.lnk"
    echo "shortcut $menu_dir\\$shortcut_name.lnk:"
    [[ -f "$shortcut" ]] || fail "no shortcut"
    link=$(python3 "$root/tests/packages/read_lnk.py" "$shortcut")
    expect "target" "$(sed -n 's/^target=//p' <<<"$link")" "$install_dir\\inductive-proof.exe"
    expect "icon" "$(sed -n 's/^icon=//p' <<<"$link")" "$install_dir\\inductive-proof.exe,0"

    echo "registration $key:"
    wine_text reg query "$key" /v DisplayVersion | grep -q 'DisplayVersion *REG_SZ *1\.00$' ||
        fail "reg query finds no DisplayVersion 1.00"
    expect "DisplayName" "$(registry_value "$key" DisplayName)" "$shortcut_name"
    expect "DisplayVersion" "$(registry_value "$key" DisplayVersion)" "1.00"
    expect "DisplayIcon" "$(registry_value "$key" DisplayIcon)" "$install_dir\\inductive-proof.exe,0"
    publisher=$(registry_value "$key" Publisher)
    echo "  Publisher: $publisher"
    [[ -n "$publisher" ]] || fail "no Publisher"
    # In KiB, as a DWORD: the three files, at least the size of the program.
    size_kib=$((16#$(registry_value "$key" EstimatedSize | sed 's/^dword://')))
    program_kib=$(($(stat -c %s "$program_exe") / 1024))
    echo "  EstimatedSize: $size_kib KiB"
    ((size_kib >= program_kib)) || fail "EstimatedSize is below the program's own $program_kib KiB"
    uninstall=$(registry_value "$key" UninstallString)
    quiet_uninstall=$(registry_value "$key" QuietUninstallString)
    echo "  UninstallString: $uninstall"
    echo "  QuietUninstallString: $quiet_uninstall"
    [[ "$quiet_uninstall" == "\"$install_dir\\uninstall.exe\" "*"/S" ]] ||
        fail "QuietUninstallString should run uninstall.exe from the install folder with /S"

    step "The installed program under Wine on Xvfb"
    # A server started by the commands above knows no display: let it end,
    # so that the program's starts one on the test's Xvfb.
    wineserver -w
    "$e2e" "$unix_install_dir/inductive-proof.exe"

    step "Silent uninstall: $quiet_uninstall"
    # Run as Windows runs it: the quoted program, then its switches.
    uninstaller=$(sed 's/^"\([^"]*\)".*/\1/' <<<"$quiet_uninstall")
    uninstall_switches=$(sed 's/^"[^"]*" *//' <<<"$quiet_uninstall")
    # shellcheck disable=SC2086
    wine "$uninstaller" $uninstall_switches </dev/null
    # The uninstaller copies itself to %TEMP% and returns at once, leaving the
    # copy to do the work: wait for every process of the prefix.
    wineserver -w

    [[ ! -e "$unix_install_dir" ]] || fail "$install_dir is still there: $(ls -A "$unix_install_dir")"
    [[ ! -e "$shortcut" ]] || fail "the shortcut is still there"
    if wine reg query "$key" </dev/null >/dev/null 2>&1; then
        fail "the registration is still there"
    fi
    echo "program folder, shortcut and registration gone"

    snapshot after
    # What may differ: the empty folder %TEMP%\~nsu*.tmp that the
    # uninstaller's copy of itself ran from (Windows empties %TEMP%), and the
    # shared places that the first per-user install makes: the user's
    # programs folder and the user's Uninstall key, both empty again.
    allowed_files="^\./users/[^/]*/(Temp/~nsu[^/]*\.tmp|AppData/Local/Programs)$"
    allowed_registry='^\[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\]$|^$'
    changes=$(diff "$scratch/before.files" "$scratch/after.files" | sed -n 's/^[<>] //p' |
        grep -Ev "$allowed_files" || true)
    [[ -z "$changes" ]] || fail "the install and uninstall changed drive C: $changes"
    for hive in HKLM HKCU; do
        changes=$(diff "$scratch/before.$hive.reg" "$scratch/after.$hive.reg" | sed -n 's/^[<>] //p' |
            grep -Ev "$allowed_registry" || true)
        [[ -z "$changes" ]] || fail "the install and uninstall changed $hive\\Software: $changes"
    done
    echo "drive C: and the software registry are as before the install"
done
