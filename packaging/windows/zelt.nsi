; The Windows installer of ZELT Programmer (makensis, Debian's nsis package), made by
; make-packages.sh from the portable folder:
;   makensis -DVERSION=1.0.3 -DSTAGE=<portable folder> -DOUTFILE=<setup.exe> zelt.nsi
; It installs the portable folder's files into Program Files, adds a Start-menu entry, lets
; .dat files open with the program and registers an uninstaller. Installed there, the program
; keeps its settings in the user's roaming application data (the folder is not writable).
Unicode true
!include "x64.nsh"

!define APPNAME "ZELT Programmer"
!define PROGID "ZELT.Programmer.dat"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ZELT Programmer"

Name "${APPNAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APPNAME}"
InstallDirRegKey HKLM "${UNINSTKEY}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
    ${If} ${RunningX64}
        SetRegView 64
    ${Else}
        MessageBox MB_ICONSTOP "${APPNAME} needs 64-bit Windows."
        Abort
    ${EndIf}
FunctionEnd

Function un.onInit
    SetRegView 64
FunctionEnd

Section "Install"
    SetOutPath "$INSTDIR"
    File /r "${STAGE}/*.*"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    CreateShortcut "$SMPROGRAMS\${APPNAME}.lnk" "$INSTDIR\V100\zelt.exe"

    ; .dat files: the program is offered for every one, and opens them on a double click unless
    ; another program already does.
    WriteRegStr HKLM "Software\Classes\${PROGID}" "" "ZELT data file"
    WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\V100\zelt.exe,0"
    WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\V100\zelt.exe" "%1"'
    WriteRegStr HKLM "Software\Classes\.dat\OpenWithProgids" "${PROGID}" ""
    ReadRegStr $0 HKLM "Software\Classes\.dat" ""
    ${If} $0 == ""
        WriteRegStr HKLM "Software\Classes\.dat" "" "${PROGID}"
    ${EndIf}
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "${APPNAME}"
    WriteRegStr HKLM "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTKEY}" "Publisher" "${APPNAME}"
    WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\V100\zelt.exe"
    WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegDWORD HKLM "${UNINSTKEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTKEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${APPNAME}.lnk"
    ReadRegStr $0 HKLM "Software\Classes\.dat" ""
    ${If} $0 == "${PROGID}"
        DeleteRegValue HKLM "Software\Classes\.dat" ""
    ${EndIf}
    DeleteRegValue HKLM "Software\Classes\.dat\OpenWithProgids" "${PROGID}"
    DeleteRegKey HKLM "Software\Classes\${PROGID}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
    DeleteRegKey HKLM "${UNINSTKEY}"
    ; The installed files only: the user's settings and data files stay.
    RMDir /r "$INSTDIR\V100"
    RMDir /r "$INSTDIR\language"
    Delete "$INSTDIR\Version.ini"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
SectionEnd
