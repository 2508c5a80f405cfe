#!/usr/bin/env bash
# Tests the packages that scripts/package.sh wrote, by installing, running and
# removing them, without installing anything on this machine:
# - the Debian package for this machine, by scripts/test-deb.sh: lintian
#   finds no error and no warning; the .desktop file and the AppStream
#   metainfo it carries validate; apt-get resolves its dependencies
#   (simulated); the program extracted from it passes the end-to-end test
#   under Xvfb;
# - the Windows installer, in a scratch Wine prefix, for every user and for
#   one user, into the default folder and into one given with /D= (Latin and
#   Cyrillic): the silent install puts the program, the Start-menu shortcut
#   and the registration in place and nothing else, once however often it
#   runs; the installed program passes the end-to-end test; the silent
#   uninstall takes away all of it and nothing else, leaving a file of the
#   user's in the program's folder, and the folder, where it finds one.
# Usage: scripts/test-packages.sh
#        scripts/test-packages.sh --packages   the Debian packages it installs, one a line
# Works in build-package-test/, which it makes anew each run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Python reads the shortcut; the rest is the tools of the scripts it runs.
packages() {
    echo python3
    "$root/scripts/test-deb.sh" --packages
    "$root/scripts/make-locale.sh" --packages
    "$root/scripts/wine-prefix.sh" --packages
    "$root/tests/e2e/program_e2e.sh" --packages inductive-proof.exe
}
if [[ "$*" == --packages ]]; then packages; exit 0; fi
(($# == 0)) || { echo "usage: $0 [--packages]" >&2; exit 2; }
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
"$root/scripts/install-missing.sh" "$(packages)"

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
# A Bulgarian Windows, as at the schools: its ANSI code page, 1251, has the
# Cyrillic letters of folder names, and Wine passes them to and from the
# files here as UTF-8.
eval "$("$root/scripts/make-locale.sh" "$scratch/locales" bg_BG.UTF-8)" 2>/dev/null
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
# The code page of the strings that Windows keeps in ANSI, as in a shortcut.
ansi_code_page=$(registry_value 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' ACP)
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\inductive-proof'
shortcut_name="Математика - индуктивно доказателство"
# A file of the user's own, left in the program's folder.
user_file="бележки.txt"

# Sets what an install for all users or for one user means: its switches, its
# default folder, its Start-menu programs folder and its registry root.
for_whom() {
    case $1 in
    all)
        switches=/S default_dir="$program_files\\inductive-proof" hive=HKLM
        menu_dir="$program_data\\Microsoft\\Windows\\Start Menu\\Programs"
        ;;
    user)
        switches="/S /CurrentUser" default_dir="$local_app_data\\Programs\\inductive-proof" hive=HKCU
        menu_dir="$app_data\\Microsoft\\Windows\\Start Menu\\Programs"
        ;;
    esac
}

# Each case: for whom | the folder asked for with /D= (none: the default) | what
# else it does: run (the installed program, end to end), reinstall (the same
# install a second time, over the first), user-file (a file of the user's in
# the program's folder, which the uninstaller leaves there, and the folder).
cases=(
    "all||run"
    "user||run"
    "all|C:\\Apps\\ip|reinstall"
    "user|C:\\Apps\\ip|user-file"
    "all|C:\\Програми\\Индуктивно доказателство|run user-file"
    "user|C:\\Програми\\Индуктивно доказателство|run reinstall"
)

for case in "${cases[@]}"; do
    IFS='|' read -r whom asked also <<<"$case"
    for_whom "$whom"
    install_dir=${asked:-$default_dir}
    key="$hive\\$uninstall_key"
    # /D= goes last and unquoted, a space in the folder and all: Wine joins
    # the words into one command line, as a command prompt passes it.
    command_line="$switches${asked:+ /D=$asked}"
    runs=1
    [[ " $also " == *" reinstall "* ]] && runs=2

    step "Silent install for $whom: $(basename "$installer") $command_line$( ((runs == 1)) || echo ", twice")"
    snapshot before
    for ((run = 0; run < runs; run++)); do
        # shellcheck disable=SC2086 # the switches are separate words
        wine "$installer" $command_line </dev/null
        # The installer may leave work to processes of its own: wait for all.
        wineserver -w
    done

    echo "files in $install_dir:"
    unix_install_dir=$(unix_path "$install_dir")
    [[ -d "$unix_install_dir" ]] || fail "no folder $install_dir: the install went elsewhere"
    installed=$(cd "$unix_install_dir" && ls -A | LC_ALL=C sort | tr '\n' ' ')
    expect "files" "$installed" "LICENSE.txt inductive-proof.exe uninstall.exe "
    cmp "$unix_install_dir/inductive-proof.exe" "$program_exe" || fail "the installed program differs from $program_exe"
    cmp "$unix_install_dir/LICENSE.txt" "$root/LICENSE" || fail "the installed LICENSE.txt differs"

    shortcut="$(unix_path "$menu_dir")/$shortcut_name.lnk"
    echo "shortcut $menu_dir\\$shortcut_name.lnk:"
    [[ -f "$shortcut" ]] || fail "no shortcut"
    link=$(python3 "$root/tests/packages/read_lnk.py" "$shortcut" "$ansi_code_page")
    expect "target" "$(sed -n 's/^target=//p' <<<"$link")" "$install_dir\\inductive-proof.exe"
    expect "icon" "$(sed -n 's/^icon=//p' <<<"$link")" "$install_dir\\inductive-proof.exe,0"

    echo "registration $key:"
    wine_text reg query "$key" /v DisplayVersion | grep -q 'DisplayVersion *REG_SZ *1\.00$' ||
        fail "reg query finds no DisplayVersion 1.00"
    expect "DisplayName" "$(registry_value "$key" DisplayName)" "$shortcut_name"
    expect "DisplayVersion" "$(registry_value "$key" DisplayVersion)" "1.00"
    expect "DisplayIcon" "$(registry_value "$key" DisplayIcon)" "$install_dir\\inductive-proof.exe,0"
    expect "InstallLocation" "$(registry_value "$key" InstallLocation)" "$install_dir"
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

    # Nothing besides: one program in one folder, one shortcut, one entry in
    # the list of installed programs, however often it was installed.
    snapshot installed
    install_path=./$(realpath --relative-to="$WINEPREFIX/drive_c" "$unix_install_dir")
    menu_path=./$(realpath --relative-to="$WINEPREFIX/drive_c" "$(dirname "$shortcut")")
    # What it may add: the folder, its three files and the shortcut, and the
    # folders that hold the install folder, when it had to make them.
    holders="$scratch/holders"
    holder=$install_path
    : >"$holders"
    while [[ "$holder" == ./*/* ]]; do
        holder=${holder%/*}
        echo "$holder" >>"$holders"
    done
    added=$(LC_ALL=C comm -13 "$scratch/before.files" "$scratch/installed.files" |
        grep -Fxv -e "$install_path" -e "$install_path/LICENSE.txt" -e "$install_path/inductive-proof.exe" \
            -e "$install_path/uninstall.exe" -e "$menu_path/$shortcut_name.lnk" |
        grep -Fxv -f "$holders" || true)
    [[ -z "$added" ]] || fail "the install added more to drive C: $added"
    entries=$(cat "$scratch"/installed.HK??.reg | grep -Fxc "\"DisplayName\"=\"$shortcut_name\"" || true)
    expect "entries named $shortcut_name in HKLM and HKCU" "$entries" 1
    grep -Fxq "\"DisplayName\"=\"$shortcut_name\"" "$scratch/installed.$hive.reg" ||
        fail "the entry is not in $hive"

    if [[ " $also " == *" run "* ]]; then
        step "The installed program under Wine on Xvfb"
        # A server started by the commands above knows no display: let it end,
        # so that the program's starts one on the test's Xvfb.
        wineserver -w
        "$e2e" "$unix_install_dir/inductive-proof.exe"
    fi

    keep_user_file=0
    if [[ " $also " == *" user-file "* ]]; then
        keep_user_file=1
        echo "the user's own file: $install_dir\\$user_file"
        echo "бележки за урока" >"$unix_install_dir/$user_file"
    fi

    step "Silent uninstall: $quiet_uninstall"
    # Run as Windows runs it: the quoted program, then its switches.
    uninstaller=$(sed 's/^"\([^"]*\)".*/\1/' <<<"$quiet_uninstall")
    uninstall_switches=$(sed 's/^"[^"]*" *//' <<<"$quiet_uninstall")
    # shellcheck disable=SC2086
    wine "$uninstaller" $uninstall_switches </dev/null
    # The uninstaller copies itself to %TEMP% and returns at once, leaving the
    # copy to do the work: wait for every process of the prefix.
    wineserver -w

    if ((keep_user_file)); then
        expect "left in $install_dir" "$(cd "$unix_install_dir" && ls -A)" "$user_file"
        # The user clears up their own; what follows compares the rest.
        rm -r "$unix_install_dir"
    fi
    [[ ! -e "$unix_install_dir" ]] || fail "$install_dir is still there: $(ls -A "$unix_install_dir")"
    [[ ! -e "$shortcut" ]] || fail "the shortcut is still there"
    if wine reg query "$key" </dev/null >/dev/null 2>&1; then
        fail "the registration is still there"
    fi
    echo "program folder, shortcut and registration gone"

    snapshot after
    # What may differ: the empty folder %TEMP%\~nsu*.tmp that the
    # uninstaller's copy of itself ran from (Windows empties %TEMP%), and the
    # shared places that an install makes: the folders that hold the install
    # folder (the uninstaller cannot tell whether it made them or they hold
    # other programs too, so it leaves them) and the user's Uninstall key.
    allowed_files='^\./users/[^/]*/Temp/~nsu[^/]*\.tmp$'
    allowed_registry='^\[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\]$|^$'
    changes=$(diff "$scratch/before.files" "$scratch/after.files" | sed -n 's/^[<>] //p' |
        grep -Ev "$allowed_files" | grep -Fxv -f "$holders" || true)
    [[ -z "$changes" ]] || fail "the install and uninstall changed drive C: $changes"
    for hive in HKLM HKCU; do
        changes=$(diff "$scratch/before.$hive.reg" "$scratch/after.$hive.reg" | sed -n 's/^[<>] //p' |
            grep -Ev "$allowed_registry" || true)
        [[ -z "$changes" ]] || fail "the install and uninstall changed $hive\\Software: $changes"
    done
    echo "drive C: and the software registry are as before the install"
done
