# The Windows packages: the installer Mirel-<version>-win64.exe (NSIS;
# win32 for the 32-bit build) and a portable zip of the same files. The
# desktop program and its help page, which it opens from beside itself, are
# at the top with the licence; the command is alone in bin\, the folder that the installer
# offers to add to PATH, since Windows does not tell Mirel.exe and mirel.exe
# apart within one folder.
install(TARGETS Mirel RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/app/help/Mirel.html DESTINATION .)
install(TARGETS mirel RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples)
# Windows text: the licence with its lines ended as Notepad expects.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REPLACE "\n" "\r\n" licence "${licence}")
file(WRITE ${PROJECT_BINARY_DIR}/LICENSE.txt "${licence}")
install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)

list(APPEND CPACK_GENERATOR NSIS ZIP)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_PACKAGE_FILE_NAME Mirel-${PROJECT_VERSION}-win64)
  # A 64-bit installer: it writes to the 64-bit Program Files and registry.
  set(CPACK_NSIS_DEFINES "Target amd64-unicode")
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
else()
  set(CPACK_PACKAGE_FILE_NAME Mirel-${PROJECT_VERSION}-win32)
endif()
set(CPACK_PACKAGE_INSTALL_DIRECTORY Mirel)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Mirel)

# Apps & features lists "Mirel" with the program's icon; an earlier
# installation is removed first.
set(CPACK_NSIS_PACKAGE_NAME Mirel)
set(CPACK_NSIS_DISPLAY_NAME Mirel)
set(CPACK_NSIS_INSTALLED_ICON_NAME Mirel.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/res/Mirel.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/app/res/Mirel.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The installer shows the licence (CPACK_RESOURCE_FILE_LICENSE) on a page of
# its own.

# Start menu: the program, its help page and the uninstaller; a desktop
# shortcut on request; bin\ added to PATH on request.
set(CPACK_PACKAGE_EXECUTABLES Mirel Mirel)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_CREATE_DESKTOP_LINKS Mirel)
set(CPACK_NSIS_MENU_LINKS Mirel.html "Mirel Help")
set(CPACK_NSIS_MODIFY_PATH ON)

# The uninstaller also removes what the desktop program writes for the user
# at every start (the automation class "Mirel.Document", whose CLSID is
# CLSID_MirelDocument in app/Mirel.cpp, and its profile key), and the
# vendor's key once the template's own key in it is gone: these commands
# run before the template removes that key, so it goes here first.
# CPackConfig.cmake holds the text in quotes, so its quotes and backslashes are escaped once more.
string(JOIN "\n" CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
  "  DeleteRegKey HKCU \\\"Software\\\\Classes\\\\Mirel.Document\\\""
  "  DeleteRegKey HKCU \\\"Software\\\\Classes\\\\CLSID\\\\{C8A66287-BFE9-4232-8653-D0742BFBD116}\\\""
  "  DeleteRegKey HKCU \\\"Software\\\\Local AppWizard-Generated Applications\\\\Mirel\\\""
  "  DeleteRegKey /ifempty HKCU \\\"Software\\\\Local AppWizard-Generated Applications\\\""
  "  DeleteRegKey SHCTX \\\"Software\\\\${CPACK_PACKAGE_VENDOR}\\\\Mirel\\\""
  "  DeleteRegKey /ifempty SHCTX \\\"Software\\\\${CPACK_PACKAGE_VENDOR}\\\"")
