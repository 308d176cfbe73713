# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A CPack pre-build script for package-twice's second run: every staged file, and the installer's
# wizard picture, one second later than the first run saw it, as a second build of the same
# commit would leave them. Run before the packaging's own pre-build scripts.
file(GLOB_RECURSE files LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(picture IN ITEMS "${CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP}"
        "${CPACK_NSIS_MUI_UNWELCOMEFINISHPAGE_BITMAP}")
    if(picture AND EXISTS "${picture}")
        list(APPEND files "${picture}")
    endif()
endforeach()
if(files)
    execute_process(COMMAND sh -c "for f; do touch -h -r \"$f\" -d '+1 second' \"$f\"; done" sh
        ${files} COMMAND_ERROR_IS_FATAL ANY)
endif()
