# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack's External generator (CPACK_EXTERNAL_PACKAGE_SCRIPT) once it has staged a
# program's files, the ones its NSIS installer and .zip hold: makes of them the MSI
# PROGRAM-VERSION-win64.msi with msitools' wixl, from product.wxs.in.
#
# The codes (name-based UUIDs under CPACK_DRILL_UUID_NAMESPACE, WindowsPackage.cmake):
#   UpgradeCode   the application id: one per program, for every version (given as
#                 CPACK_DRILL_UPGRADE_CODE, which the NSIS installer knows too);
#   ProductCode   the application id and the version: a new one per version, as a major
#                 upgrade needs, and the same for two builds of one version;
#   PackageCode   the version and the files' digests: another package, another code;
#   component     the application id and the file's path: stable across versions.
# With SOURCE_DATE_EPOCH the files' times in the cabinet and the summary information's times
# are that time: two builds of one commit give one file.
cmake_policy(VERSION 3.25)

set(staged "${CPACK_TEMPORARY_DIRECTORY}")
set(program_file "${CPACK_PACKAGE_NAME}.exe")
if(NOT EXISTS "${staged}/${program_file}")
    message(FATAL_ERROR "${program_file} is not in ${staged}")
endif()
set(work "${CPACK_TOPLEVEL_DIRECTORY}/msi")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

function(drill_uuid out name)
    string(UUID uuid NAMESPACE ${CPACK_DRILL_UUID_NAMESPACE} NAME "${name}" TYPE SHA1 UPPER)
    set(${out} ${uuid} PARENT_SCOPE)
endfunction()

function(drill_xml out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# An identifier of the MSI's tables: letters, digits, "_" and "."; 72 characters at most,
# so a long path is named by its digest.
function(drill_msi_id out prefix path)
    string(MAKE_C_IDENTIFIER "${path}" id)
    string(LENGTH "${prefix}${id}" length)
    if(length GREATER 72)
        string(SHA1 digest "${path}")
        set(id ${digest})
    endif()
    set(${out} "${prefix}${id}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${staged}" "${staged}/*")
list(SORT files)
# The summary information's times: the commit's, not the build's. The cabinet keeps each file's
# time, which FileTimes.cmake has set from SOURCE_DATE_EPOCH before packing.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
    string(TIMESTAMP epoch "%s" UTC)
endif()

# The custom action that closes a running copy, signed as the program is.
set(actions_dll "${work}/drill-msi-actions.dll")
file(COPY_FILE "${CPACK_DRILL_MSI_ACTIONS}" "${actions_dll}")
if(CPACK_DRILL_SIGN_PKCS12)
    execute_process(COMMAND "${CPACK_DRILL_SIGN_COMMAND}" "${CPACK_DRILL_SIGN_PKCS12}"
            "${CPACK_DRILL_SIGN_PASSWORD_FILE}" "${CPACK_DRILL_SIGN_TIMESTAMP_URL}"
            "${actions_dll}"
        COMMAND_ERROR_IS_FATAL ANY)
endif()

# The folders and files, one component per file (the MSI's rule for programs and DLLs).
set(files_xml "")
set(component_refs "")
set(folders_open "")
set(contents "")
set(size 0)
foreach(file IN LISTS files)
    file(SIZE "${staged}/${file}" bytes)
    math(EXPR size "${size} + ${bytes}")
    file(SHA256 "${staged}/${file}" digest)
    string(APPEND contents "${file} ${digest}\n")
endforeach()
math(EXPR size_kib "${size} / 1024")

# The files grouped by folder, a folder's files before its subfolders.
set(indent "          ")
set(open_folders "")
foreach(file IN LISTS files)
    cmake_path(GET file PARENT_PATH folder)
    # Close the folders this file is not in, open the ones it is in.
    while(open_folders)
        list(GET open_folders -1 last)
        string(FIND "${folder}/" "${last}/" at)
        if(at EQUAL 0)
            break()
        endif()
        list(POP_BACK open_folders)
        list(LENGTH open_folders depth)
        string(REPEAT "  " ${depth} pad)
        string(APPEND files_xml "${indent}${pad}</Directory>\n")
    endwhile()
    if(folder)
        string(REPLACE "/" ";" parts "${folder}")
        set(path "")
        foreach(part IN LISTS parts)
            if(path)
                string(APPEND path "/${part}")
            else()
                set(path "${part}")
            endif()
            if(NOT path IN_LIST open_folders)
                list(LENGTH open_folders depth)
                string(REPEAT "  " ${depth} pad)
                drill_msi_id(dir_id "d_" "${path}")
                drill_xml(name "${part}")
                string(APPEND files_xml "${indent}${pad}<Directory Id=\"${dir_id}\" Name=\"${name}\">\n")
                list(APPEND open_folders "${path}")
            endif()
        endforeach()
    endif()
    list(LENGTH open_folders depth)
    string(REPEAT "  " ${depth} pad)
    if(file STREQUAL program_file)
        set(file_id program)
    else()
        drill_msi_id(file_id "f_" "${file}")
    endif()
    drill_msi_id(component_id "c_" "${file}")
    drill_uuid(guid "${CPACK_DRILL_APP_ID} component ${file}")
    cmake_path(GET file FILENAME name)
    drill_xml(name "${name}")
    drill_xml(source "${staged}/${file}")
    string(APPEND files_xml "${indent}${pad}<Component Id=\"${component_id}\" Guid=\"${guid}\">\n"
        "${indent}${pad}  <File Id=\"${file_id}\" Name=\"${name}\" Source=\"${source}\" KeyPath=\"yes\"/>\n"
        "${indent}${pad}</Component>\n")
    string(APPEND component_refs "      <ComponentRef Id=\"${component_id}\"/>\n")
endforeach()
while(open_folders)
    list(POP_BACK open_folders)
    list(LENGTH open_folders depth)
    string(REPEAT "  " ${depth} pad)
    string(APPEND files_xml "${indent}${pad}</Directory>\n")
endwhile()
string(REGEX REPLACE "\n$" "" files "${files_xml}")
string(REGEX REPLACE "\n$" "" component_refs "${component_refs}")

drill_uuid(product_code "${CPACK_DRILL_APP_ID} ${CPACK_PACKAGE_VERSION}")
string(SHA256 contents_digest "${contents}")
drill_uuid(package_code "${CPACK_DRILL_APP_ID} ${CPACK_PACKAGE_VERSION} ${contents_digest}")
drill_uuid(shortcut_guid "${CPACK_DRILL_APP_ID} component start-menu shortcut")
drill_xml(display_name "${CPACK_NSIS_DISPLAY_NAME}")
drill_xml(package_name "${CPACK_NSIS_PACKAGE_NAME}")
drill_xml(publisher "${CPACK_DRILL_PUBLISHER}")
drill_xml(summary "${CPACK_DRILL_SUMMARY}")
drill_xml(program_path "${staged}/${program_file}")
set(wxs "${work}/${CPACK_PACKAGE_NAME}.wxs")
configure_file("${CPACK_DRILL_MSI_TEMPLATE}" "${wxs}" @ONLY)

set(msi "${work}/${CPACK_PACKAGE_FILE_NAME}.msi")
# wixl's strings in the Cyrillic code page (set-summary.py).
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINDOWS_LANGUAGE=ru
        "${CPACK_DRILL_WIXL}" --arch x64 -o "${msi}" "${wxs}"
    RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "wixl failed (${status}) on ${wxs}:\n${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env WINDOWS_LANGUAGE=ru
        "${CPACK_DRILL_PYTHON}" -B "${CPACK_DRILL_MSI_SUMMARY}" "${msi}" ${package_code} ${epoch}
    COMMAND_ERROR_IS_FATAL ANY)
if(CPACK_DRILL_SIGN_PKCS12)
    execute_process(COMMAND "${CPACK_DRILL_SIGN_COMMAND}" "${CPACK_DRILL_SIGN_PKCS12}"
            "${CPACK_DRILL_SIGN_PASSWORD_FILE}" "${CPACK_DRILL_SIGN_TIMESTAMP_URL}" "${msi}"
        COMMAND_ERROR_IS_FATAL ANY)
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${msi}")
