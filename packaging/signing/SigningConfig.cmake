# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Read by CPack for each generator (CPACK_PROJECT_CONFIG_FILE), after `cpack -D` has set its
# values: with a certificate, the NSIS installer signs itself and its uninstaller as makensis
# writes them (the uninstaller inside the installer, so that the copy installed is signed).
set(CPACK_DRILL_NSIS_SIGNING "")
if(CPACK_DRILL_SIGN_PKCS12)
    foreach(file PKCS12 PASSWORD_FILE)
        if(NOT EXISTS "${CPACK_DRILL_SIGN_${file}}")
            message(FATAL_ERROR "CPACK_DRILL_SIGN_${file}: no file ${CPACK_DRILL_SIGN_${file}}")
        endif()
    endforeach()
    set(command "\"${CPACK_DRILL_SIGN_COMMAND}\" \"${CPACK_DRILL_SIGN_PKCS12}\" \"${CPACK_DRILL_SIGN_PASSWORD_FILE}\" \"${CPACK_DRILL_SIGN_TIMESTAMP_URL}\" \"%1\"")
    set(CPACK_DRILL_NSIS_SIGNING "  !finalize '${command}' = 0\n  !uninstfinalize '${command}' = 0")
endif()
