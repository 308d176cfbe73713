# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack between installing the files to pack and packing them (CPACK_PRE_BUILD_SCRIPTS):
# under SOURCE_DATE_EPOCH (scripts/release) every file gets that time. NSIS stores the time of
# each file it packs: the installed files, made anew by each build and stripped by the install,
# and the wizard's picture, which the installer and the uninstaller unpack for their pages.
# Without this two builds of one commit give two installers.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    return()
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(picture IN ITEMS "${CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP}"
        "${CPACK_NSIS_MUI_UNWELCOMEFINISHPAGE_BITMAP}" "${CPACK_NSIS_MUI_HEADERIMAGE}")
    if(picture AND EXISTS "${picture}")
        list(APPEND files "${picture}")
    endif()
endforeach()
if(files)
    execute_process(COMMAND touch -h -d @$ENV{SOURCE_DATE_EPOCH} ${files} COMMAND_ERROR_IS_FATAL ANY)
endif()
