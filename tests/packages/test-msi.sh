#!/usr/bin/env bash
# Tests the Windows Installer package under Wine's msiexec, each case in a
# fresh copy of the Wine prefix given, one case after another:
# - install: msiexec /i /qn puts the two files, the Start-menu shortcut and
#   one entry in the list of installed programs in place, and the installed
#   program passes the end-to-end test; msiexec /x /qn takes all of it away
#   but a file of the user's in the program's folder, and the folder;
# - cyrillic: INSTALLDIR= into a folder with a Cyrillic name, removed by its
#   product code, as Configuration Manager and Intune do;
# - upgrade: a later version (1.01, built here) replaces it, in the folder
#   that it was installed into: one entry, the new program;
# - downgrade: an earlier version (0.99, built here) is refused;
# - with-setup: the setup program installed after it, for all users (what a
#   school should not do, shown as the README tells it): two entries, one
#   folder; removing either takes the program away, and the other entry
#   stays until it is removed too.
# Wine's msiexec puts the shortcut of a per-machine package (ProgramMenuFolder)
# in the user's Start menu, where Windows uses the common one (ProgramData):
# the cases look for it where Wine puts it.
# Usage: tests/packages/test-msi.sh PREFIX WORK CPU [CASE...]
#        tests/packages/test-msi.sh --packages   the Debian packages it installs, one a line
# PREFIX: a fresh Wine prefix made by scripts/wine-prefix.sh (copied, never
# changed); WORK: a folder of its own, made anew; CPU: the one CPU to run on;
# the CASEs (install, cyrillic, upgrade, downgrade, with-setup) in that order
# (all when none is given).
# It tests dist/win32/inductive-proof-VERSION.msi and, beside it, the setup
# program, and expects WINEPREFIX's environment (wine-prefix.sh) but for
# WINEPREFIX itself.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
packages() {
    echo python3
    "$root/scripts/build-msi.sh" --packages
    "$root/scripts/wine-prefix.sh" --packages
    "$root/tests/e2e/program_e2e.sh" --packages inductive-proof.exe
}
if [[ "$*" == --packages ]]; then packages; exit 0; fi
(($# >= 3)) || { sed -n 's/^# Usage: //p' "${BASH_SOURCE[0]}" >&2; exit 2; }
fresh_prefix=$1
work=$2
taskset -p -c "$3" $$ >/dev/null
cases=("${@:4}")
((${#cases[@]} > 0)) || cases=(install cyrillic upgrade downgrade with-setup)
for case in "${cases[@]}"; do
    [[ " install cyrillic upgrade downgrade with-setup " == *" $case "* ]] || { echo "test-msi: no case $case" >&2; exit 2; }
done
started=$SECONDS

step() { printf '\n==> msi: %s (at %d s)\n' "$*" $((SECONDS - started)); }
fail() {
    echo "test-msi: $*" >&2
    exit 1
}
expect() {
    echo "  $1: $2"
    [[ "$2" == "$3" ]] || fail "$1 should be: $3"
}

dist="$root/dist/win32"
shopt -s nullglob
msis=("$dist"/inductive-proof-*.msi)
setups=("$dist"/inductive-proof-*-setup.exe)
shopt -u nullglob
((${#msis[@]} == 1 && ${#setups[@]} == 1)) || fail "expected one .msi and one setup program in $dist; run scripts/package.sh"
msi=${msis[0]}
setup=${setups[0]}
program_exe="$dist/inductive-proof.exe"
name="Математика - индуктивно доказателство"
user_file="бележки.txt"

rm -rf "$work"
mkdir -p "$work"
# Ends what runs in its own prefixes, and nothing else.
stop_wine() {
    local wine
    for wine in "$work"/*/wine; do
        WINEPREFIX="$wine" wineserver -k 2>/dev/null || true
    done
}
trap stop_wine EXIT
trap 'exit 143' TERM
# A later version with a program that differs (a byte appended past its
# end, which Windows does not load), and an earlier one.
cp "$program_exe" "$work/later.exe"
printf '\0' >>"$work/later.exe"
"$root/scripts/build-msi.sh" --version 1.01 "$work/later.exe" "$work" >/dev/null
"$root/scripts/build-msi.sh" --version 0.99 "$program_exe" "$work" >/dev/null
product_code() { msiinfo export "$1" Property | sed -n 's/^ProductCode\t\(.*\)\r\?$/\1/p' | tr -d '\r'; }

wine_text() { wine "$@" </dev/null | tr -d '\r'; }
windows() { winepath -w "$1" 2>/dev/null; }
unix_path() { winepath -u "$1" 2>/dev/null; }
# Reads the machine's and the user's uninstall entries, as text, into
# $work/entries for the two functions below (an export keeps every
# character, where reg query's console output would not).
read_entries() {
    local hive
    : >"$work/entries"
    for hive in HKLM HKCU; do
        if wine reg export "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" "$work/entries.utf16" /y \
            >/dev/null 2>&1; then
            iconv -f UTF-16 -t UTF-8 "$work/entries.utf16" | tr -d '\r' |
                sed "s/^\[HKEY_[A-Z_]*\\\\/[$hive\\\\/" >>"$work/entries"
        fi
    done
}
# The entries that carry the program's name: their keys, one a line.
named_entries() {
    awk -v want="\"DisplayName\"=\"$name\"" '/^\[/ { key = $0 } $0 == want { print key }' "$work/entries"
}
# The value NAME of the entry whose key ends in KEY.
entry_value() {
    awk -v key="$1]" -v want="\"$2\"=" '/^\[/ { inside = substr($0, length($0) - length(key) + 1) == key }
        inside && index($0, want) == 1 { print substr($0, length(want) + 1) }' "$work/entries" | sed 's/^"\(.*\)"$/\1/'
}

# msiexec's command line, run and waited for; its exit status is echoed
# (Wine gives Windows' 1603 as 1603 mod 256, 67).
msiexec() {
    local status=0
    wine msiexec "$@" </dev/null || status=$?
    wineserver -w
    echo "  msiexec $*: exit status $status"
    return "$status"
}

# A fresh prefix for a case, and where it keeps what the checks look at.
fresh() {
    step "case $1"
    export WINEPREFIX="$work/$1/wine"
    mkdir -p "$work/$1"
    cp -a "$fresh_prefix" "$WINEPREFIX"
    program_files=$(wine_text cmd /c echo %ProgramFiles%)
    default_dir="$program_files\\inductive-proof"
    app_data=$(wine_text cmd /c echo %APPDATA%)
    shortcut="$(unix_path "$app_data\\Microsoft\\Windows\\Start Menu\\Programs")/$name.lnk"
    code_page=$(wine_text reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP | sed -n 's/.*REG_SZ *//p')
}

# The install in FOLDER of the package with the product code and version
# given, holding PROGRAM: its files, shortcut and one entry.
check_installed() {
    local folder=$1 code=$2 version=$3 program=$4 dir
    dir=$(unix_path "$folder")
    expect "files in $folder" "$(cd "$dir" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ')" \
        "LICENSE.txt inductive-proof.exe "
    cmp "$dir/inductive-proof.exe" "$program" || fail "the installed program is not $(basename "$program")"
    cmp "$dir/LICENSE.txt" "$root/LICENSE" || fail "the installed LICENSE.txt differs"
    # Wine: the user's Start menu (Windows: the common one, ProgramData's).
    [[ -f "$shortcut" ]] || fail "no shortcut $shortcut"
    local link
    link=$(python3 "$root/tests/packages/read_lnk.py" "$shortcut" "$code_page")
    echo "  shortcut $(windows "$shortcut") (where Wine puts it):"
    expect "    target" "$(sed -n 's/^target=//p' <<<"$link")" "$folder\\inductive-proof.exe"
    expect "    icon" "$(sed -n 's/^icon=//p' <<<"$link")" "C:\\windows\\Installer\\$code\\program.ico,0"
    [[ -s "$(unix_path "C:\\windows\\Installer\\$code\\program.ico")" ]] || fail "no icon file"
    read_entries
    expect "entries named $name" "$(named_entries | tr '\n' ' ')" \
        "[HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$code] "
    expect "  DisplayVersion" "$(entry_value "$code" DisplayVersion)" "$version"
    expect "  Publisher" "$(entry_value "$code" Publisher)" "inductive-proof developers"
    expect "  InstallLocation" "$(entry_value "$code" InstallLocation | sed 's/\\\\/\\/g')" "$folder\\"
    expect "  NoModify, NoRepair" "$(entry_value "$code" NoModify) $(entry_value "$code" NoRepair)" \
        "dword:00000001 dword:00000001"
}

# Nothing of it left but, when given, the user's file in FOLDER.
check_removed() {
    local folder=$1 kept=${2:-} dir
    dir=$(unix_path "$folder")
    if [[ -n "$kept" ]]; then
        expect "left in $folder" "$(cd "$dir" && find . -mindepth 1 -printf '%P\n')" "$kept"
    else
        [[ ! -e "$dir" ]] || fail "$folder is still there: $(ls -A "$dir")"
    fi
    [[ ! -e "$shortcut" ]] || fail "the shortcut is still there"
    read_entries
    expect "entries named $name" "$(named_entries | tr '\n' ' ')" ""
    if wine reg query 'HKLM\Software\inductive-proof' </dev/null >/dev/null 2>&1; then
        fail "the remembered folder is still in the registry"
    fi
    echo "  program, shortcut, entry and remembered folder gone"
}

code=$(product_code "$msi")
later_code=$(product_code "$work/inductive-proof-1.01.msi")
earlier_code=$(product_code "$work/inductive-proof-0.99.msi")
echo "product codes: $(basename "$msi") $code, 1.01 $later_code, 0.99 $earlier_code"
[[ "$code" != "$later_code" && "$code" != "$earlier_code" ]] || fail "each version needs a product code of its own"

case_install() {
    fresh install
    msiexec /i "$(windows "$msi")" /qn
    check_installed "$default_dir" "$code" 1.00 "$program_exe"
    installed_program="$(unix_path "$default_dir")/inductive-proof.exe"
    # A server started by the commands above knows no display: end it, so that
    # the program's starts one on the test's Xvfb (once this one has gone).
    wineserver -k
    wineserver -w
    "$root/tests/e2e/program_e2e.sh" "$installed_program"
    echo "бележки за урока" >"${installed_program%/*}/$user_file"
    msiexec /x "$(windows "$msi")" /qn
    check_removed "$default_dir" "$user_file"
}

case_cyrillic() {
    fresh cyrillic
    folder="C:\\Програми\\Индуктивно доказателство"
    msiexec /i "$(windows "$msi")" /qn "INSTALLDIR=$folder"
    check_installed "$folder" "$code" 1.00 "$program_exe"
    msiexec /x "$code" /qn
    check_removed "$folder"
}

case_upgrade() {
    fresh upgrade
    # Into a folder of its own, which the later version finds and keeps.
    folder="C:\\Програми\\Индуктивно доказателство"
    msiexec /i "$(windows "$msi")" /qn "INSTALLDIR=$folder"
    msiexec /i "$(windows "$work/inductive-proof-1.01.msi")" /qn
    check_installed "$folder" "$later_code" 1.01 "$work/later.exe"
    msiexec /x "$later_code" /qn
    check_removed "$folder"
}

case_downgrade() {
    fresh downgrade
    msiexec /i "$(windows "$msi")" /qn
    status=0
    msiexec /i "$(windows "$work/inductive-proof-0.99.msi")" /qn || status=$?
    expect "the earlier version's exit status (1603, fatal error, mod 256)" "$status" 67
    check_installed "$default_dir" "$code" 1.00 "$program_exe"
    grep -q "Вече е инсталирана по-нова версия" <<<"$(msiinfo export "$work/inductive-proof-0.99.msi" LaunchCondition)" ||
        fail "the earlier package has no Bulgarian message for a downgrade"
}

case_with_setup() {
    fresh with-setup
    msiexec /i "$(windows "$msi")" /qn
    wine "$setup" /S </dev/null
    wineserver -w
    read_entries
    expect "entries named $name" "$(named_entries | LC_ALL=C sort | tr '\n' ' ')" \
        "[HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\inductive-proof] [HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$code] "
    dir=$(unix_path "$default_dir")
    expect "files in $default_dir, shared" "$(cd "$dir" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ')" \
        "LICENSE.txt inductive-proof.exe uninstall.exe "
    # The setup program's uninstaller takes the program away from under the
    # package's entry, which stays.
    wine "$dir/uninstall.exe" /AllUsers /S </dev/null
    limit=$((SECONDS + 120))
    while [[ -e "$dir/uninstall.exe" ]]; do
        ((SECONDS < limit)) || fail "the setup program's uninstaller did not end within 120 s"
        sleep 0.2
    done
    wineserver -w
    [[ ! -e "$dir/inductive-proof.exe" ]] || fail "the program should be gone with the setup program's uninstall"
    read_entries
    expect "entries named $name, the program gone" "$(named_entries | tr '\n' ' ')" \
        "[HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$code] "
    msiexec /x "$code" /qn
    check_removed "$default_dir"
}

for case in "${cases[@]}"; do
    "case_${case//-/_}"
done

echo
echo "msi: PASSED, ${#cases[@]} cases: ${cases[*]} ($((SECONDS - started)) s)"
