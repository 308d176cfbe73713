# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) once the files of a package are staged, before the
# installer, the .zip or the MSI is made of them: with a certificate (CPACK_DRILL_SIGN_PKCS12),
# signs the program there, so that every package holds the signed program.
if(NOT CPACK_DRILL_SIGN_PKCS12)
    return()
endif()
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_DIRECTORY}/*/${CPACK_PACKAGE_NAME}.exe"
    "${CPACK_TEMPORARY_DIRECTORY}/${CPACK_PACKAGE_NAME}.exe")
list(REMOVE_DUPLICATES programs)
if(NOT programs)
    message(FATAL_ERROR "${CPACK_PACKAGE_NAME}.exe is not in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
    execute_process(COMMAND "${CPACK_DRILL_SIGN_COMMAND}" "${CPACK_DRILL_SIGN_PKCS12}"
            "${CPACK_DRILL_SIGN_PASSWORD_FILE}" "${CPACK_DRILL_SIGN_TIMESTAMP_URL}" "${program}"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
