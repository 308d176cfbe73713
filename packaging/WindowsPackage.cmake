# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Windows packages, per program of the table (cmake/DrillPrograms.cmake): an NSIS installer, an
# MSI and a portable .zip of the same folder, the program with every DLL and plugin it loads
# beside it.
#
#   cmake --build <build> --target package  ->  <build>/packages/ketral-1.0.0-win64.exe, .msi,
#                                               .zip, ...
#
# CPack's NSIS generator makes one installer of all components, so each program has a CPack
# configuration of its own (CPackConfig-<program>.cmake) that installs only its component; the
# settings they share are in the one CPack writes, CPackWindows.cmake. The package target runs
# them all. The MSI is made by CPack's External generator from the same staged files
# (msi/MsiPackage.cmake).
#
# Signing: given a certificate, the programs, the installers, their uninstallers and the MSIs
# are signed with Authenticode (signing/): -DDRILL_SIGN_PKCS12=<.p12 or .pfx file>
# -DDRILL_SIGN_PASSWORD_FILE=<file holding its password> [-DDRILL_SIGN_TIMESTAMP_URL=<RFC 3161
# service>], or the environment variables of these names when CMake first runs; `cpack -D
# CPACK_DRILL_SIGN_...` sets them for one run.

# The Windows Qt of scripts/build-qt-windows, whose prefix is named qt-<Debian source version>-<key>:
# the version of Debian's qt6-base that the DLLs shipped here were built from.
cmake_path(GET Qt6_DIR PARENT_PATH qt_cmake_dir)
cmake_path(GET qt_cmake_dir PARENT_PATH qt_lib_dir)
cmake_path(GET qt_lib_dir PARENT_PATH qt_prefix)
cmake_path(GET qt_prefix FILENAME qt_prefix_name)
if(NOT qt_prefix_name MATCHES "^qt-(.+)-[0-9a-f]+$")
    message(FATAL_ERROR "${qt_prefix}: not a Qt of scripts/build-qt-windows, whose name gives the "
        "Debian source version that the packages must name")
endif()
set(DRILL_QT_SOURCE_VERSION ${CMAKE_MATCH_1})

# Where the DLLs the programs and plugins import are found (WindowsDlls.cmake): Qt's own, GCC's
# runtime (libstdc++, libgcc_s) and MinGW-w64's (winpthread). Wine's copy of the system DLLs
# tells Windows' own from them.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
    OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
cmake_path(GET libgcc PARENT_PATH gcc_runtime_dir)
set(mingw_runtime_dir /usr/${DRILL_MINGW_TRIPLET}/lib)
set(windows_system_dir /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
if(NOT EXISTS ${windows_system_dir}/kernel32.dll)
    message(FATAL_ERROR "${windows_system_dir}: no Windows system DLLs to tell Windows' own DLLs "
        "from those the packages carry (Debian's wine64, scripts/install-deps)")
endif()

set(licence_out ${CMAKE_CURRENT_BINARY_DIR}/licences)
configure_file(Qt-notice.txt.in ${licence_out}/Qt.txt @ONLY)
# Debian's copyright file of qt6-base (the host Qt's, from the same source version): Qt's
# copyright holders and the licences of the code from others that Qt compiles in. qt6-base-dev's
# copy, whose package name, unlike the libraries' (libqt6core6t64 in Debian 13), no release changes.
set(qt_copyright /usr/share/doc/qt6-base-dev/copyright)
# LGPL-3 is a set of permissions on top of GPL-3, which it refers to. The compiler's runtime DLLs
# that come along have notices of their own: GCC's runtime library exception (libstdc++,
# libgcc_s) and MinGW-w64's winpthreads licence, which asks for its notice with every copy.
string(REPLACE _ - mingw_package_arch ${CMAKE_SYSTEM_PROCESSOR})
set(licence_files
    ${licence_out}/Qt.txt
    /usr/share/common-licenses/LGPL-3
    /usr/share/common-licenses/GPL-3
    ${qt_copyright}
    /usr/share/doc/gcc-mingw-w64-${mingw_package_arch}-posix-runtime/copyright
    /usr/share/doc/mingw-w64-${mingw_package_arch}-dev/copyright)
set(licence_names Qt.txt LGPL-3.txt GPL-3.txt Qt-copyright.txt GCC-runtime-copyright.txt
    MinGW-w64-copyright.txt)

# The plugins Qt loads at start: the platform and the themed styles (qmodernwindowsstyle:
# windowsvista and windows11, of which Qt picks by the running Windows). No qt.conf: with
# Qt6Core.dll beside the program and no Qt import library in ../lib, Qt takes the program's folder
# for its prefix and its plugins folder for the plugins (measured: the .zip starts without one).
# Debian's Qt creates no plugin targets with Gui and Widgets (QT_SKIP_AUTO_PLUGIN_INCLUSION): they
# are asked for by name.
find_package(Qt6QWindowsIntegrationPlugin REQUIRED CONFIG HINTS ${Qt6Gui_DIR})
find_package(Qt6QModernWindowsStylePlugin REQUIRED CONFIG HINTS ${Qt6Widgets_DIR})
set(qt_plugins Qt6::QWindowsIntegrationPlugin Qt6::QModernWindowsStylePlugin)
set(qt_plugin_folders platforms styles)
foreach(program IN LISTS DRILL_PROGRAMS)
    install(TARGETS ${program} RUNTIME DESTINATION . COMPONENT ${program})
    set(binaries ${program}.exe)
    foreach(plugin folder IN ZIP_LISTS qt_plugins qt_plugin_folders)
        install(IMPORTED_RUNTIME_ARTIFACTS ${plugin}
            LIBRARY DESTINATION plugins/${folder}
            COMPONENT ${program})
        list(APPEND binaries plugins/${folder}/$<TARGET_FILE_NAME:${plugin}>)
    endforeach()
    install(CODE "
        include(\"${CMAKE_CURRENT_SOURCE_DIR}/WindowsDlls.cmake\")
        drill_install_dlls(BINARIES ${binaries}
            DIRECTORIES \"${qt_prefix}/bin\" \"${gcc_runtime_dir}\" \"${mingw_runtime_dir}\"
            SYSTEM \"${windows_system_dir}\"
            OBJDUMP \"${CMAKE_OBJDUMP}\" STRIP \"${CMAKE_STRIP}\")"
        COMPONENT ${program})
    # The program's own licences (Licences.cmake), then the notices of what it carries from others.
    drill_windows_licence_files(${program} files names)
    foreach(file name IN ZIP_LISTS files names)
        install(FILES ${file} DESTINATION licences RENAME ${name} COMPONENT ${program})
    endforeach()
    foreach(file name IN ZIP_LISTS licence_files licence_names)
        install(FILES ${file} DESTINATION licences RENAME ${name} COMPONENT ${program})
    endforeach()
endforeach()

set(CPACK_OUTPUT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackWindows.cmake)
set(CPACK_GENERATOR NSIS ZIP External)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
# Debian's makensis builds 32-bit installers by default, which a 64-bit-only Wine cannot run.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# The uninstaller removes the program's key under the maker's and leaves the maker's key, empty.
# Here, after that removal, it goes too unless another of the programs is installed.
set(CPACK_NSIS_DELETE_ICONS_EXTRA "DeleteRegKey /ifempty SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\"")
# The installer's script is the project's own (nsis/NSIS.template.in): CPack's is English in
# places and makes an "Uninstall" shortcut. The owl on the installer and the uninstaller, as on
# the programs; the maker in Russian in the version resource and the list of programs.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR}/nsis)
get_target_property(CPACK_NSIS_MUI_ICON owl_ico DRILL_ICON_FILE)
set(CPACK_NSIS_MUI_UNIICON ${CPACK_NSIS_MUI_ICON})
set(CPACK_DRILL_PUBLISHER ${DRILL_PUBLISHER_RU})
# The wizard's first and last pages show the owl on white where NSIS has a picture of its own.
find_program(DRILL_CONVERT convert REQUIRED)
set(wizard_owl ${PROJECT_SOURCE_DIR}/assets/icons/hicolor/128x128/apps/drill-owl.png)
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${CMAKE_CURRENT_BINARY_DIR}/wizard-owl.bmp)
add_custom_command(OUTPUT ${CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP}
    COMMAND ${DRILL_CONVERT} -size 164x314 xc:white ${wizard_owl} -geometry +18+48 -composite
        BMP3:${CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP}
    DEPENDS ${wizard_owl}
    COMMENT "Making the installer's wizard picture"
    VERBATIM)
add_custom_target(wizard_picture ALL DEPENDS ${CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP})
# The licence page shows the programs' own licence, the first of their list (Licences.cmake); the
# others are in the licences folder.
list(GET DRILL_WINDOWS_LICENCES 0 page_licence)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSES/${page_licence}.txt)

# The MSI's codes are name-based UUIDs (RFC 4122, SHA-1) in this namespace, fixed for good:
# the upgrade code of a program is that of its application id (msi/MsiPackage.cmake).
set(CPACK_DRILL_UUID_NAMESPACE 77bee279-623f-410a-844e-d374f04908cc)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_REQUESTED_VERSIONS 1.0)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/msi/MsiPackage.cmake)
set(CPACK_DRILL_MSI_TEMPLATE ${CMAKE_CURRENT_SOURCE_DIR}/msi/product.wxs.in)
set(CPACK_DRILL_MSI_SUMMARY ${CMAKE_CURRENT_SOURCE_DIR}/msi/set-summary.py)
find_program(DRILL_WIXL wixl REQUIRED)
find_package(Python3 3.9 REQUIRED COMPONENTS Interpreter)
set(CPACK_DRILL_WIXL ${DRILL_WIXL})
set(CPACK_DRILL_PYTHON ${Python3_EXECUTABLE})
# The MSI's custom action, built with the programs' compiler; linked statically, as Windows
# Installer loads it alone from the MSI.
add_library(drill_msi_actions MODULE msi/CloseRunningCopy.cpp)
target_link_libraries(drill_msi_actions PRIVATE msi)
target_link_options(drill_msi_actions PRIVATE -static)
set_target_properties(drill_msi_actions PROPERTIES PREFIX "" OUTPUT_NAME drill-msi-actions
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set(CPACK_DRILL_MSI_ACTIONS ${CMAKE_CURRENT_BINARY_DIR}/drill-msi-actions.dll)

# Signing, when a certificate is given; said once here either way.
set(DRILL_SIGN_PKCS12 "$ENV{DRILL_SIGN_PKCS12}" CACHE FILEPATH
    "PKCS#12 file of the certificate that signs the Windows files (none: unsigned)")
set(DRILL_SIGN_PASSWORD_FILE "$ENV{DRILL_SIGN_PASSWORD_FILE}" CACHE FILEPATH
    "File holding the password of DRILL_SIGN_PKCS12's key")
set(DRILL_SIGN_TIMESTAMP_URL "$ENV{DRILL_SIGN_TIMESTAMP_URL}" CACHE STRING
    "Time-stamping service (RFC 3161) for the signatures (none: no time stamp)")
find_program(DRILL_OSSLSIGNCODE osslsigncode)
if(DRILL_SIGN_PKCS12)
    if(NOT DRILL_OSSLSIGNCODE OR NOT EXISTS "${DRILL_SIGN_PASSWORD_FILE}")
        message(FATAL_ERROR "DRILL_SIGN_PKCS12 given: signing needs osslsigncode "
            "(scripts/install-deps) and DRILL_SIGN_PASSWORD_FILE, the file of its password")
    endif()
    message(STATUS "Windows files: signed with ${DRILL_SIGN_PKCS12}")
else()
    message(STATUS "Windows files: not signed (no certificate: DRILL_SIGN_PKCS12)")
endif()
set(CPACK_DRILL_SIGN_COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/signing/sign-authenticode)
set(CPACK_DRILL_SIGN_PKCS12 "${DRILL_SIGN_PKCS12}")
set(CPACK_DRILL_SIGN_PASSWORD_FILE "${DRILL_SIGN_PASSWORD_FILE}")
set(CPACK_DRILL_SIGN_TIMESTAMP_URL "${DRILL_SIGN_TIMESTAMP_URL}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/signing/SigningConfig.cmake)
# Between staging and packing: the staged programs signed, then every packed file's time set
# from SOURCE_DATE_EPOCH, so the same commit gives the same installer (signing writes the files).
# The release's test of that packs with the same scripts.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/signing/SignStaged.cmake
    ${CMAKE_CURRENT_SOURCE_DIR}/FileTimes.cmake)
set_property(GLOBAL PROPERTY DRILL_WINDOWS_PRE_BUILD_SCRIPTS ${CPACK_PRE_BUILD_SCRIPTS})

# The values above reach CPack as written, quotes and backslashes included.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)

# Per program: its component alone, under its own name, its shortcut captioned as its window.
set(package_configs)
foreach(program IN LISTS DRILL_PROGRAMS)
    set(config ${CMAKE_BINARY_DIR}/CPackConfig-${program}.cmake)
    set(summary "${DRILL_${program}_SUMMARY_RU}")
    set(caption "${DRILL_${program}_CAPTION}")
    set(app_id ${DRILL_${program}_APP_ID})
    string(UUID upgrade_code NAMESPACE ${CPACK_DRILL_UUID_NAMESPACE} NAME ${app_id} TYPE SHA1
        UPPER)
    file(CONFIGURE OUTPUT ${config} @ONLY CONTENT [[
include(@CPACK_OUTPUT_CONFIG_FILE@)
set(CPACK_INSTALL_CMAKE_PROJECTS "@CMAKE_BINARY_DIR@;@PROJECT_NAME@;@program@;/")
set(CPACK_PACKAGE_NAME "@program@")
set(CPACK_PACKAGE_FILE_NAME "@program@-@PROJECT_VERSION@-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "@program@")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "@program@")
# The wizard's name of the program, and the list of programs': its window caption and its own.
set(CPACK_NSIS_PACKAGE_NAME "«@caption@» (@program@)")
set(CPACK_NSIS_DISPLAY_NAME "@caption@ (@program@)")
set(CPACK_NSIS_INSTALLED_ICON_NAME "@program@.exe")
set(CPACK_PACKAGE_EXECUTABLES "@program@" "@caption@")
set(CPACK_DRILL_CAPTION "@caption@")
set(CPACK_DRILL_SUMMARY "@summary@")
set(CPACK_DRILL_APP_ID "@app_id@")
set(CPACK_DRILL_UPGRADE_CODE "@upgrade_code@")
# The synopsis, which Windows' list of installed programs shows beside the name.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "WriteRegStr SHCTX \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\@program@\" \"Comments\" \"@summary@\"")
]])
    list(APPEND package_configs ${config})
endforeach()
# The standard target, as on Linux; CPack's own would package all programs in one installer.
set(package_commands)
foreach(config IN LISTS package_configs)
    list(APPEND package_commands COMMAND ${CMAKE_CPACK_COMMAND} --config ${config})
endforeach()
add_custom_target(package ${package_commands} VERBATIM)
add_dependencies(package ${DRILL_PROGRAMS} drill_msi_actions)
