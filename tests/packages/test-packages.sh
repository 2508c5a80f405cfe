#!/usr/bin/env bash
# Tests the packages that scripts/package.sh wrote, by installing, running and
# removing them, without installing anything on this machine:
# - the Debian package for this machine, by tests/packages/test-deb.sh: lintian
#   finds no error and no warning; the .desktop file and the AppStream
#   metainfo it carries validate; apt-get resolves its dependencies
#   (simulated); the program extracted from it passes the end-to-end test
#   under Xvfb;
# - every Debian package, installed, run and removed in fresh roots of each
#   release it is for (tests/packages/test-deb-roots.sh), and the README's first
#   command in a fresh Debian 13 root (tests/packages/test-first-command.sh);
# - the Windows installer, in scratch Wine prefixes, for every user and for
#   one user, into the default folder and into one given with /D= (Latin and
#   Cyrillic): the silent install puts the program, the Start-menu shortcut
#   and the registration in place and nothing else, once however often it
#   runs; the installed program passes the end-to-end test; the silent
#   uninstall takes away all of it and nothing else, leaving a file of the
#   user's in the program's folder, and the folder, where it finds one;
# - the Windows Installer package, by tests/packages/test-msi.sh.
# Most of that time is spent waiting on Wine, so the Debian package's test
# and the installer's cases run side by side: the cases in a few prefixes,
# each a copy of one made anew, one case after another within a prefix, so
# that each case still sees only its own changes. Each part's output is kept
# and shown whole, in order, once it is done.
# Usage: tests/packages/test-packages.sh
#        tests/packages/test-packages.sh --packages   the Debian packages it installs, one a line
# Works in build-package-test/, which it makes anew each run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# Python reads the shortcut; the rest is the tools of the scripts it runs.
packages() {
    echo python3
    "$root/tests/packages/test-deb.sh" --packages
    "$root/tests/packages/test-deb-roots.sh" --packages
    "$root/tests/packages/test-first-command.sh" --packages
    "$root/scripts/make-locale.sh" --packages
    "$root/scripts/wine-prefix.sh" --packages
    "$root/tests/e2e/program_e2e.sh" --packages inductive-proof.exe
    "$root/tests/packages/test-msi.sh" --packages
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

# Each case: the Wine prefix it runs in | for whom | the folder asked for with
# /D= (none: the default) | what else it does: run (the installed program,
# end to end), reinstall (the same install a second time, over the first),
# user-file (a file of the user's in the program's folder, which the
# uninstaller leaves there, and the folder). A prefix's cases run in order,
# each after the one before has uninstalled; the prefixes run side by side.
cases=(
    "default|all||run"
    "default|user||run"
    "cyrillic|all|C:\\Програми\\Индуктивно доказателство|run user-file"
    "cyrillic|user|C:\\Програми\\Индуктивно доказателство|run reinstall"
    "latin|all|C:\\Apps\\ip|reinstall"
    "latin|user|C:\\Apps\\ip|user-file"
)
prefix_names=()
for case in "${cases[@]}"; do
    [[ " ${prefix_names[*]} " == *" ${case%%|*} "* ]] || prefix_names+=("${case%%|*}")
done

# The parts that run side by side: their names, processes and logs.
# shellcheck source=scripts/side-by-side.sh
source "$root/scripts/side-by-side.sh"
# A part's log in the scratch folder, named by its place in the order.
part() {
    local name=$1
    shift
    beside "$name" "$scratch/part-${#part_pids[@]}.log" "$@"
}

# Ends what this run started in its own prefixes, and nothing else.
stop_wine_parts() {
    local wine
    stop_parts
    for wine in "$scratch/wine" "$scratch"/*/wine "$scratch"/msi-*/*/wine; do
        if [[ -d "$wine" ]]; then
            WINEPREFIX="$wine" wineserver -k 2>/dev/null || true
        fi
    done
}

summary() {
    local status=$?
    stop_wine_parts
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

step "$(basename "$deb"), beside the rest"
part "$(basename "$deb")" "$root/tests/packages/test-deb.sh" "$deb"
part "every .deb in fresh roots of its releases" "$root/tests/packages/test-deb-roots.sh" "$dist"/*.deb
part "./run.sh in a fresh Debian 13 root" "$root/tests/packages/test-first-command.sh" trixie

# --------------------------------------------------------------- Windows

# The CPUs this run may use, one a line.
allowed_cpus() {
    local ranges range
    IFS=, read -ra ranges < <(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status)
    for range in "${ranges[@]}"; do
        seq "${range%-*}" "${range#*-}"
    done
}
# Each prefix's Wine runs on one CPU: its server and its programs trade a
# great many small requests, and on separate CPUs each request waits for the
# other side to be woken (in a virtual machine, most of all), so that
# exporting the registry takes a second on one CPU and four to eight over
# several, with the more CPU time spent.
mapfile -t cpus < <(allowed_cpus)

step "A scratch Wine prefix"
# A Bulgarian Windows, as at the schools: its ANSI code page, 1251, has the
# Cyrillic letters of folder names, and Wine passes them to and from the
# files here as UTF-8.
eval "$("$root/scripts/make-locale.sh" "$scratch/locales" bg_BG.UTF-8)" 2>/dev/null
eval "$(taskset -c "${cpus[0]}" "$root/scripts/wine-prefix.sh" "$scratch/wine")"
unset DISPLAY WAYLAND_DISPLAY

# Runs a console command of Wine's, its output without the CRs.
wine_text() { wine "$@" </dev/null | tr -d '\r'; }
windows_path() { wine_text cmd /c echo "%$1%"; }
unix_path() { winepath -u "$1" 2>/dev/null; }

# Every file and folder of the prefix's drive C:, and its machine's and
# user's software registry, as text to compare before and after.
snapshot() {
    local name=$1
    (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort) >"$work/$name.files"
    local hive
    for hive in HKLM HKCU; do
        wine reg export "$hive\\Software" "$work/$name.$hive.utf16" /y >/dev/null
        iconv -f UTF-16 -t UTF-8 "$work/$name.$hive.utf16" | tr -d '\r' >"$work/$name.$hive.reg"
    done
}
snapshot_parts=(files HKLM.reg HKCU.reg)

# The value NAME of the registry key at KEY, from an export (which keeps
# every character, where reg query's console output would not).
registry_value() {
    local key=$1 name=$2 export="$work/key.utf16"
    wine reg export "$key" "$export" /y >/dev/null || return 1
    iconv -f UTF-16 -t UTF-8 "$export" | tr -d '\r' | sed -n "s/^\"$name\"=//p" |
        sed 's/^"\(.*\)"$/\1/; s/\\"/"/g; s/\\\\/\\/g'
}

# Waits until the file at the Windows path PATH is gone, up to SECONDS.
wait_until_gone() {
    local file limit=$((SECONDS + $2))
    file=$(unix_path "$1")
    while [[ -e "$file" ]]; do
        ((SECONDS < limit)) || fail "$1 is still there after $2 s"
        sleep 0.2
    done
}

expect() {
    local what=$1 actual=$2 expected=$3
    echo "  $what: $actual"
    [[ "$actual" == "$expected" ]] || fail "$what should be: $expected"
}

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

# Installs, checks and uninstalls as one case says (whom|asked|also), in the
# prefix WINEPREFIX, keeping its files in $work.
run_case() {
    IFS='|' read -r whom asked also <<<"$1"
    for_whom "$whom"
    install_dir=${asked:-$default_dir}
    key="$hive\\$uninstall_key"
    # /D= goes last and unquoted, a space in the folder and all: Wine joins
    # the words into one command line, as a command prompt passes it.
    command_line="$switches${asked:+ /D=$asked}"
    runs=1
    [[ " $also " == *" reinstall "* ]] && runs=2

    step "Silent install for $whom: $(basename "$installer") $command_line$( ((runs == 1)) || echo ", twice")"
    # What the case before left is what this one starts from: nothing has
    # run in the prefix since that case's last look at it.
    local part
    if [[ -e "$work/after.files" ]]; then
        for part in "${snapshot_parts[@]}"; do
            mv "$work/after.$part" "$work/before.$part"
        done
    else
        snapshot before
    fi
    for ((run = 0; run < runs; run++)); do
        # shellcheck disable=SC2086 # the switches are separate words
        wine "$installer" $command_line </dev/null
        # The installer may leave work to processes of its own: wait for all.
        wineserver -w
    done

    echo "files in $install_dir:"
    unix_install_dir=$(unix_path "$install_dir")
    # The look at the whole prefix, for what the install added, runs beside
    # the checks up to its use, which only read, as it does.
    snapshot installed &
    snapshot_pid=$!
    [[ -d "$unix_install_dir" ]] || fail "no folder $install_dir: the install went elsewhere"
    installed=$(cd "$unix_install_dir" && find . -mindepth 1 -maxdepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ')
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
    wait "$snapshot_pid" || fail "no look at the prefix after the install"
    install_path=./$(realpath --relative-to="$WINEPREFIX/drive_c" "$unix_install_dir")
    menu_path=./$(realpath --relative-to="$WINEPREFIX/drive_c" "$(dirname "$shortcut")")
    # What it may add: the folder, its three files and the shortcut, and the
    # folders that hold the install folder, when it had to make them.
    holders="$work/holders"
    holder=$install_path
    : >"$holders"
    while [[ "$holder" == ./*/* ]]; do
        holder=${holder%/*}
        echo "$holder" >>"$holders"
    done
    added=$(LC_ALL=C comm -13 "$work/before.files" "$work/installed.files" |
        grep -Fxv -e "$install_path" -e "$install_path/LICENSE.txt" -e "$install_path/inductive-proof.exe" \
            -e "$install_path/uninstall.exe" -e "$menu_path/$shortcut_name.lnk" |
        grep -Fxv -f "$holders" || true)
    [[ -z "$added" ]] || fail "the install added more to drive C: $added"
    entries=$(cat "$work"/installed.HK??.reg | grep -Fxc "\"DisplayName\"=\"$shortcut_name\"" || true)
    expect "entries named $shortcut_name in HKLM and HKCU" "$entries" 1
    grep -Fxq "\"DisplayName\"=\"$shortcut_name\"" "$work/installed.$hive.reg" ||
        fail "the entry is not in $hive"

    if [[ " $also " == *" run "* ]]; then
        step "The installed program under Wine on Xvfb"
        # A server started by the commands above knows no display: end it, so
        # that the program's starts one on the test's Xvfb. Only its own
        # processes are left (the installer's were waited for, the checks
        # only read), so there is nothing to wait for.
        wineserver -k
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
    uninstaller=${quiet_uninstall#\"}
    uninstaller=${uninstaller%%\"*}
    uninstall_switches=${quiet_uninstall#\""$uninstaller"\"}
    # shellcheck disable=SC2086 # the switches are separate words
    wine "$uninstaller" $uninstall_switches </dev/null
    # The uninstaller copies itself to %TEMP% and returns at once, leaving the
    # copy to do the work, which may not have reached the server yet when the
    # first process is gone: wait until the copy has taken its own file away
    # (it deletes the files first, then the shortcut and the registration),
    # then for every process of the prefix, the copy among them.
    wait_until_gone "$uninstaller" 120
    wineserver -w

    if ((keep_user_file)); then
        expect "left in $install_dir" "$(cd "$unix_install_dir" && find . -mindepth 1 -maxdepth 1 -printf '%P\n')" "$user_file"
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
    changes=$(diff "$work/before.files" "$work/after.files" | sed -n 's/^[<>] //p' |
        grep -Ev "$allowed_files" | grep -Fxv -f "$holders" || true)
    [[ -z "$changes" ]] || fail "the install and uninstall changed drive C: $changes"
    for hive in HKLM HKCU; do
        changes=$(diff "$work/before.$hive.reg" "$work/after.$hive.reg" | sed -n 's/^[<>] //p' |
            grep -Ev "$allowed_registry" || true)
        [[ -z "$changes" ]] || fail "the install and uninstall changed $hive\\Software: $changes"
    done
    echo "drive C: and the software registry are as before the install"
}

# Runs the cases of the prefix NAME, one after another, on the CPU given, in
# a copy of the scratch prefix of its own, in $scratch/NAME.
run_prefix() {
    local name=$1 cpu=$2 case
    taskset -p -c "$cpu" "$BASHPID" >/dev/null
    work="$scratch/$name"
    export WINEPREFIX="$work/wine"
    program_files=$(windows_path ProgramFiles)
    program_data=$(windows_path ProgramData)
    local_app_data=$(windows_path LOCALAPPDATA)
    app_data=$(windows_path APPDATA)
    # The code page of the strings that Windows keeps in ANSI, as in a shortcut.
    ansi_code_page=$(registry_value 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' ACP)
    for case in "${cases[@]}"; do
        if [[ "${case%%|*}" == "$name" ]]; then
            run_case "${case#*|}"
        fi
    done
}

step "The installer's cases in ${#prefix_names[*]} copies of it, side by side: ${prefix_names[*]}"
for i in "${!prefix_names[@]}"; do
    name=${prefix_names[$i]}
    mkdir "$scratch/$name"
    # Never a link: Wine rewrites a prefix's registry files in place.
    cp -a "$scratch/wine" "$scratch/$name/wine"
    cpu=${cpus[$((i % ${#cpus[@]}))]}
    part "installer cases in prefix $name (CPU $cpu)" run_prefix "$name" "$cpu"
done

# The Windows Installer package's cases, each in a fresh copy of the prefix,
# in two lanes.
msi_lanes=("install cyrillic" "upgrade downgrade with-setup")
for i in "${!msi_lanes[@]}"; do
    cpu=${cpus[$(((${#prefix_names[@]} + i) % ${#cpus[@]}))]}
    # shellcheck disable=SC2086 # the cases are separate words
    part "Windows Installer package: ${msi_lanes[$i]} (CPU $cpu)" \
        "$root/tests/packages/test-msi.sh" "$scratch/wine" "$scratch/msi-$i" "$cpu" ${msi_lanes[$i]}
done

# Each part's output whole, in the order they were started.
finish_parts
if ((${#failed_parts[@]} > 0)); then
    list=$(printf '%s; ' "${failed_parts[@]}")
    fail "failed: ${list%; }"
fi
