; The Windows setup program. packaging/windows/make-packages compiles it with
; makensis and defines:
;   VERSION, VERSION_QUAD   the game's version, and as four numbers
;   OUTFILE                 the setup program to write
;   FILES_NSH, UNFILES_NSH  generated from the staged files: what the
;                           installer puts in $INSTDIR, and what the
;                           uninstaller takes away again, file by file
;   ESTIMATED_SIZE_KB       the staged files' size, for "Apps & features"
;   ICON                    the game's icon, when the build has one
;
; Installs for the current user (the per-user programs folder, HKCU) unless
; asked for all users (Program Files, HKLM): /AllUsers and /CurrentUser on
; the command line, or the first page. The default is the current user in
; both the silent and the interactive case, so that /S never needs
; administrator rights and never lands somewhere else depending on who
; runs it.

Unicode true
Target amd64-unicode
ManifestDPIAware true
; The programs make up nearly all of it; one solid stream packs them best.
SetCompressor /SOLID lzma
; No file times in the setup program: the same files make the same program,
; and installed files carry the time they were installed.
SetDateSave off

!define PRODUCT "Rackmoor"
!define PUBLISHER "Rackmoor developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Rackmoor"
!define SHORTCUT "$SMPROGRAMS\Rackmoor.lnk"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Copyright 2026 The Rackmoor developers"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_FUNCTION InstallModeChosen
; The uninstaller finds its mode from the entry that names its folder
; (un.onInit), not from its command line.
!define MULTIUSER_NOUNINSTALL
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_ABORTWARNING

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\rackmoor.exe"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; The folder given with /D=, which NSIS sets before .onInit; empty without.
Var CommandLineFolder
; "AllUsers" or "CurrentUser" in the uninstaller; empty when no entry names
; its folder.
Var InstalledFor

Function .onInit
  StrCpy $CommandLineFolder $INSTDIR
  !insertmacro MULTIUSER_INIT
FunctionEnd

; MultiUser sets $INSTDIR to the mode's default folder whenever a mode is
; chosen; /D= wins over that, then the folder of an earlier installation in
; the same mode.
Function InstallModeChosen
  ${If} $CommandLineFolder != ""
    StrCpy $INSTDIR $CommandLineFolder
  ${Else}
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
      StrCpy $INSTDIR $0
    ${EndIf}
  ${EndIf}
FunctionEnd

Section
  ; An earlier installation in this mode goes first, by its own uninstaller,
  ; so that no file it had and this version lacks stays behind unlisted.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    DetailPrint "Removing the earlier installation in $0"
    ExecWait '"$0\uninstall.exe" /S _?=$0'
    Delete "$0\uninstall.exe"
    RMDir "$0"
  ${EndIf}

  !include "${FILES_NSH}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut starts the game in its folder, and takes its icon from it.
  SetOutPath "$INSTDIR"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\rackmoor.exe" "" "$INSTDIR\rackmoor.exe" 0

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\rackmoor.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${ESTIMATED_SIZE_KB}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; This installation is the one whose entry names the uninstaller's folder:
; all users' first, then the current user's. When neither does (the folder
; was moved, or another installation took the entry), only the files go,
; and the entry and shortcut of the other installation stay.
Function un.onInit
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    UserInfo::GetAccountType
    Pop $2
    ${If} $2 != "Admin"
    ${AndIf} $2 != "Power"
      MessageBox MB_OK|MB_ICONSTOP "$(^Name) was installed for all users; removing it needs administrator rights." /SD IDOK
      SetErrorLevel 5
      Quit
    ${EndIf}
    StrCpy $InstalledFor "AllUsers"
    SetShellVarContext all
  ${ElseIf} $1 == $INSTDIR
    StrCpy $InstalledFor "CurrentUser"
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ; Each installed file by name, then each folder only if nothing is left in
  ; it: files the user put there stay, and so do their folders.
  !include "${UNFILES_NSH}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  ${If} $InstalledFor != ""
    Delete "${SHORTCUT}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
