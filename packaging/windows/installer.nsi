; The Windows setup program: installs the 32-bit program into Program Files
; (or, for a user without administrator rights, into that user's own programs
; folder), puts a shortcut in the Start menu and registers an uninstaller in
; the list of installed programs. /S installs silently, for many PCs at once;
; /CurrentUser or /AllUsers chooses for whom; /D=FOLDER (last, unquoted) into
; which folder, as the directory page does.
;
; Built by the windows-installer target of the CMake tree, which passes:
;   VERSION, PUBLISHER, PROGRAM (the .exe), ICON (its .ico), LICENSE, OUTFILE
; e.g. makensis -INPUTCHARSET UTF8 -DVERSION=1.00 ... installer.nsi

Unicode true
ManifestDPIAware true
SetCompressor /SOLID lzma
; The files' own times are not kept: they are those of the build, and the same
; source must give the same setup program.
SetDateSave off

!define APP_NAME "Математика - индуктивно доказателство"
!define PROGRAM_FILE "inductive-proof.exe"
!define UNINSTALLER_FILE "uninstall.exe"
!define LICENSE_FILE "LICENSE.txt"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\inductive-proof"

Name "${APP_NAME}"
OutFile "${OUTFILE}"
BrandingText "inductive-proof ${VERSION}"

; Administrators install for every user of the PC, everyone else for
; themselves; a reinstall and the uninstaller find the earlier choice in the
; registration.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "inductive-proof"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "UninstallString"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The program's name is long: the welcome and finish titles need three lines.
!define MUI_WELCOMEPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_TITLE_3LINES

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM_FILE}"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Bulgarian"

VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_BULGARIAN} "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=${LANG_BULGARIAN} "FileDescription" "${APP_NAME}: инсталиране"
VIAddVersionKey /LANG=${LANG_BULGARIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_BULGARIAN} "LegalCopyright" "GPL-3.0-or-later"
VIAddVersionKey /LANG=${LANG_BULGARIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_BULGARIAN} "ProductVersion" "${VERSION}"

; The folder given with /D= (NSIS sets $INSTDIR from it before .onInit) wins
; over the default that MultiUser sets for the install mode.
Var RequestedFolder

Function .onInit
    StrCpy $RequestedFolder $INSTDIR
    !insertmacro MULTIUSER_INIT
    StrCmp $RequestedFolder "" +2
        StrCpy $INSTDIR $RequestedFolder
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Install"
    SetOutPath "$INSTDIR"
    File "/oname=${PROGRAM_FILE}" "${PROGRAM}"
    File "/oname=${LICENSE_FILE}" "${LICENSE}"
    WriteUninstaller "$INSTDIR\${UNINSTALLER_FILE}"

    CreateShortCut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\${PROGRAM_FILE}" "" "$INSTDIR\${PROGRAM_FILE}" 0

    ; SHCTX is HKLM for every user, HKCU for one, as MultiUser chose.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM_FILE},0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER_FILE}" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER_FILE}" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes exactly what the installer put there: a folder that holds anything
; else (files of the user's own) stays.
Section "Uninstall"
    Delete "$INSTDIR\${PROGRAM_FILE}"
    Delete "$INSTDIR\${LICENSE_FILE}"
    ; This is the uninstaller's copy in %TEMP%: the uninstaller that started it
    ; may still be ending, its file still in use (on a busy PC most of all).
    ; Try again, for up to 10 s.
    StrCpy $0 0
    delete_uninstaller:
        Delete "$INSTDIR\${UNINSTALLER_FILE}"
        IfFileExists "$INSTDIR\${UNINSTALLER_FILE}" 0 uninstaller_deleted
        IntOp $0 $0 + 1
        IntCmp $0 100 uninstaller_deleted
        Sleep 100
        Goto delete_uninstaller
    uninstaller_deleted:
    RMDir "$INSTDIR"

    Delete "$SMPROGRAMS\${APP_NAME}.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
