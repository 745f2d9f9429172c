; The Windows setup program of the plug-in: a 64-bit installer that puts the VST3 bundle into the
; 64-bit Common Files\VST3 folder, where every Windows VST3 host looks, and an uninstaller beside
; the program files that is listed among the installed programs.
;
; packaging/windows/make-setup.sh builds it with Debian's NSIS and passes in, from the project's
; identity: PRODUCT, MAKER, VERSION, VERSION_QUAD (four numbers), DESCRIPTION (and
; DESCRIPTION_IN_TEXT, the same for the middle of a sentence), COPYRIGHT, WEBSITE, OUTFILE, ICON,
; SIDE_PICTURE (the first and last pages' picture), ESTIMATED_SIZE_KB, and the generated lists
; INSTALL_LIST (the bundle's folders and files) and REMOVE_LIST (the same files and folders to
; remove, deepest first).
;
; The uninstaller removes exactly the files the setup installed, then each of their folders if
; nothing else is left in it. The presets, the manual copy and the settings that the plug-in
; keeps in the user's own folders belong to the user and are never touched.

Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include LogicLib.nsh

!define BUNDLE_FOLDER "$COMMONFILES64\VST3\${PRODUCT}.vst3"
!define MANUAL_IN_BUNDLE "${BUNDLE_FOLDER}\Contents\Resources\${PRODUCT} Manual.pdf"
!define UNINSTALLER "Uninstall ${PRODUCT}.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${MAKER} ${PRODUCT}"
!define MENU_FOLDER "$SMPROGRAMS\${MAKER}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
; The uninstaller's folder; the bundle itself always goes to the VST3 folder.
InstallDir "$PROGRAMFILES64\${MAKER}\${PRODUCT}"
BrandingText "${MAKER} ${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show
AllowSkipFiles off

VIProductVersion ${VERSION_QUAD}
VIFileVersion ${VERSION_QUAD}
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${MAKER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} Setup: ${DESCRIPTION} (VST3 plug-in, 64-bit)"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=1033 "OriginalFilename" "${PRODUCT}-${VERSION}-Windows-x64-Setup.exe"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE_PICTURE}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "This installs ${PRODUCT} ${VERSION} by ${MAKER}, a ${DESCRIPTION_IN_TEXT}, as a 64-bit VST3 plug-in in$\r$\n$\r$\n$COMMONFILES64\VST3$\r$\n$\r$\nwhere your DAW finds it when it scans for plug-ins.$\r$\n$\r$\nThe first time a DAW loads ${PRODUCT}, it puts its factory presets and its user manual into your Documents\${MAKER} folder. Uninstalling leaves that folder alone."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "${PRODUCT} is installed. Let your DAW rescan its plug-ins and insert ${PRODUCT} (${MAKER}, Fx|EQ) on a track or bus."
!define MUI_FINISHPAGE_SHOWREADME "${MANUAL_IN_BUNDLE}"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Open the user manual"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "This removes ${PRODUCT} ${VERSION} from $COMMONFILES64\VST3, its Start menu entry, and its uninstaller from the folder below.$\r$\n$\r$\nYour presets, the copy of the manual and the settings in your Documents\${MAKER} folder stay."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Function .onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Function un.onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Section "${PRODUCT} VST3"
    SectionIn RO

    ; An earlier version's files are overwritten.
    !include "${INSTALL_LIST}"

    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    CreateDirectory "${MENU_FOLDER}"
    CreateShortcut "${MENU_FOLDER}\${PRODUCT} Manual.lnk" "${MANUAL_IN_BUNDLE}"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${MAKER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${UNINSTALLER},0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "${BUNDLE_FOLDER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBSITE}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "HelpLink" "${WEBSITE}"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${ESTIMATED_SIZE_KB}
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    !include "${REMOVE_LIST}"

    Delete "${MENU_FOLDER}\${PRODUCT} Manual.lnk"
    RMDir "${MENU_FOLDER}"

    DeleteRegKey HKLM "${UNINSTALL_KEY}"

    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    RMDir "$PROGRAMFILES64\${MAKER}"
SectionEnd
